/*
 * Builds the two-tab list screen over its controller and fills the end drawer with one
 * duration-unit dropdown and its clear button. Choices from the dropdown or the clear button go to
 * the controller. The view keeps the dropdown showing the controller's chosenDurationUnit, both
 * when it is built and whenever that observable changes.
 */
#include "app/modules/packPayments/views/pack_payments_view.h"

#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/packPayments/controllers/pack_payments_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin::packPayments {

// Only the package tab's area carries the filter icon, which opens the end drawer through the
// scaffold key; the methods tab gets no icon and no action.
PackPaymentsView::PackPaymentsView(PackPaymentsController &controller, QWidget *parent)
    : TwoTabListScreen(
        controller, controller.scaffoldKey, QStringLiteral("packPayments"), QStringLiteral("Pack & Payment"),
        new MyTab1DisplayArea(controller, true, true, theme::icons::filterList(), drawerOpener(controller.scaffoldKey)),
        new MyTab2DisplayArea(controller, true, false, {}, {}), nullptr, parent),
      m_controller(controller)
{
    setFilters(scaffold()->endDrawer(), buildFilters());
    // A unit set elsewhere, such as a cleared choice the controller reads as "Months", reaches the
    // dropdown through this connection.
    connect(&controller.chosenDurationUnit(), &state::ObservableBase::changed, this,
            &PackPaymentsView::showDurationUnit);
}

QWidget *PackPaymentsView::buildFilters()
{
    auto *filters = new FiltersPanel;
    QVBoxLayout *column = filters->column();

    QList<forms::DropDownField::Item> units;
    // Each unit in kDurationUnits is both the item's value and its label.
    for (const QString &unit : PackPaymentsController::kDurationUnits)
        units.append({unit, unit});
    m_durationUnit = new forms::DropDownField(QStringLiteral("filter1DurationUnit"), QStringLiteral("Package Duration"),
                                              {}, filters);
    m_durationUnit->setObjectName(QStringLiteral("filter1DurationUnit"));
    m_durationUnit->setItems(units);
    QToolButton *clear = materialIconButton(QStringLiteral("filter1DurationUnitClear"), QStringLiteral("Clear"),
                                            theme::icons::clear(), 20, filters);
    auto *choice = new QHBoxLayout;
    choice->addWidget(m_durationUnit, 1);
    choice->addWidget(clear, 0, Qt::AlignBottom);
    column->addLayout(choice);
    column->addStretch(1);

    // QComboBox::activated fires only on a user's pick, not when showDurationUnit sets the value,
    // so writing the field never loops back into the controller.
    connect(m_durationUnit->comboBox(), &QComboBox::activated, this,
            [this] { m_controller.chooseDurationUnit(m_durationUnit->value().toString()); });
    connect(clear, &QToolButton::clicked, this, [this] {
        // The field is emptied first, so that the value the controller settles on is what fills it
        // again.
        m_durationUnit->setValue(QVariant());
        m_controller.chooseDurationUnit(QString());
        // The filter in force shows, also when it was "Months" already.
        showDurationUnit();
    });
    // The field shows the unit in force before the drawer is first opened.
    showDurationUnit();
    return filters;
}

void PackPaymentsView::showDurationUnit()
{
    // Guards a change signal that comes before buildFilters has made the field.
    if (m_durationUnit)
        m_durationUnit->setValue(m_controller.chosenDurationUnit().get());
}

}  // namespace ferrowin::packPayments
