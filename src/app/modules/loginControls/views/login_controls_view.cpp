/*
 * Builds the staff and levels screen on TwoTabListScreen. The staff list gets a filter icon that
 * opens the end drawer through the controller's scaffoldKey, the levels list gets none, and
 * isLoading drives the placeholder. The drawer holds one drop-down of access levels, refilled
 * whenever the listed levels or the chosen filter change, and passes the user's choice back to
 * chooseAccessLevel.
 */
#include "app/modules/loginControls/views/login_controls_view.h"

#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/loginControls/controllers/login_controls_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "platform/forms/fields.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace ferrowin::loginControls {

LoginControlsView::LoginControlsView(LoginControlsController &controller, QWidget *parent)
    : TwoTabListScreen(
        controller, controller.scaffoldKey, QStringLiteral("loginControls"), QStringLiteral("Login Controls"),
        new MyTab1DisplayArea(controller, true, true, theme::icons::filterList(), drawerOpener(controller.scaffoldKey)),
        new MyTab2DisplayArea(controller, true, false, {}, {}), &controller.isLoading, parent),
      m_controller(controller)
{
    // buildFilters runs here, before the connections below, so the drop-down exists before the
    // first change arrives.
    setFilters(scaffold()->endDrawer(), buildFilters());
    connect(&controller.tab2Data, &state::ObservableBase::changed, this, &LoginControlsView::showLevels);
    connect(&controller.chosenAccessLevel(), &state::ObservableBase::changed, this, &LoginControlsView::showLevels);
}

QWidget *LoginControlsView::buildFilters()
{
    auto *filters = new FiltersPanel;
    QVBoxLayout *column = filters->column();

    m_accessLevel =
        new forms::DropDownField(QStringLiteral("filter1AccessLevel"), QStringLiteral("Access Level"), {}, filters);
    m_accessLevel->setObjectName(QStringLiteral("filter1AccessLevel"));
    column->addWidget(m_accessLevel);
    column->addStretch(1);
    // activated is emitted only for a choice the user makes, not for setValue in showLevels, so
    // refilling the list never feeds back into chooseAccessLevel.
    connect(m_accessLevel->comboBox(), &QComboBox::activated, this, [this] {
        const QVariant chosen = m_accessLevel->value();
        // A null value is the "All" item and becomes "", the controller's "all levels".
        m_controller.chooseAccessLevel(chosen.isNull() ? QString() : chosen.toString());
    });
    showLevels();
    return filters;
}

// "All" and the listed levels, with the filter in force chosen.
void LoginControlsView::showLevels()
{
    // Does nothing until buildFilters has made the field.
    if (!m_accessLevel)
        return;
    // "All" carries a null id, so setValue("") selects it when no level is chosen.
    QList<forms::DropDownField::Item> items{{QString(), QStringLiteral("All")}};
    items.append(m_controller.accessLevelItems());
    m_accessLevel->setItems(items);
    m_accessLevel->setValue(m_controller.chosenAccessLevel().get());
}

}  // namespace ferrowin::loginControls
