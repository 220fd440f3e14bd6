/*
 * Builds the staff and levels screen from its own widgets. A page stack shows a skeleton loader at
 * index 0 while isLoading is true, and at index 1 a scaffold with the tab bar as app bar and a tab
 * stack as body. The tab stack follows selectedTab: index 1 shows the levels list and any other
 * value shows the staff list. The end drawer holds the access-level drop-down, which the staff
 * list's filter icon opens through scaffoldKey. The drop-down reads its choice from
 * GlobalController's accessLevelFilter and writes it back through chooseAccessLevel.
 */
#include "app/modules/login_controls/views/login_controls_view.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/add_new_button.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/my_tab_bar.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/login_controls/controllers/login_controls_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "platform/forms/fields.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/skeleton.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ferrowin::loginControls {
namespace {

// Width given to the end drawer that holds the filters.
constexpr int kFiltersWidth = 300;

}  // namespace

// m_tabs and m_addNew are parented to m_body here, so m_body must stay declared before them in the
// header, since members are built in declaration order.
LoginControlsView::LoginControlsView(LoginControlsController &controller, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_page(new QStackedWidget(this)),
      m_scaffold(new ui::Scaffold),
      m_tabBar(new MyTabBar(controller, true)),
      m_body(new QWidget),
      m_tabs(new QStackedWidget(m_body)),
      m_staff(new MyTab1DisplayArea(controller, true, true, theme::icons::filterList(),
                                    [&controller] {
                                        // currentState is null until the scaffold is attached to
                                        // the key, and then the filter icon does nothing.
                                        if (ui::Scaffold *frame = controller.scaffoldKey.currentState())
                                            frame->endDrawer().open();
                                    })),
      m_levels(new MyTab2DisplayArea(controller, true, false, {}, {})),
      m_addNew(new AddNewButton(controller, m_body, [&controller] {
          // Opens a new-record form for whichever tab is selected: index 0 for staff, 1 for
          // levels.
          prepareInputForm(controller, FormMode::New, controller.selectedTab.get());
      }))
{
    setObjectName(QStringLiteral("loginControlsView"));
    setAccessibleName(QStringLiteral("Login Controls"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    // The skeleton must be added first and the scaffold second, because followLoading picks index
    // 0 or 1.
    m_page->addWidget(buildSkeletonLoader());
    m_page->addWidget(m_scaffold);

    m_scaffold->setObjectName(QStringLiteral("loginControlsScaffold"));
    m_scaffold->setAppBar(m_tabBar, MyTabBar::kPreferredHeight);
    m_tabs->setObjectName(QStringLiteral("loginControlsTabs"));
    m_tabs->addWidget(m_staff);
    m_tabs->addWidget(m_levels);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_tabs);
    m_scaffold->setBody(m_body);
    m_scaffold->endDrawer().setPanelWidth(kFiltersWidth);
    m_scaffold->endDrawer().setContent(buildFilters());
    // Attached so that scaffoldKey.currentState, used by the filter icon, finds this scaffold.
    controller.scaffoldKey.attach(m_scaffold);

    const auto followLoading = [this] { m_page->setCurrentIndex(m_controller.isLoading.get() ? 0 : 1); };
    connect(&controller.isLoading, &state::ObservableBase::changed, this, followLoading);
    connect(&controller.selectedTab, &state::ObservableBase::changed, this, &LoginControlsView::showSelectedTab);
    connect(&controller.tab2Data, &state::ObservableBase::changed, this, &LoginControlsView::showLevels);
    // When find returns null, changes to the filter are not followed, and showLevels selects
    // "All".
    if (GlobalController *global = GlobalController::find())
        connect(&global->accessLevelFilter, &state::ObservableBase::changed, this, &LoginControlsView::showLevels);
    // Run once now, so the first state shows without waiting for a change.
    followLoading();
    showSelectedTab();
}

QWidget *LoginControlsView::buildFilters()
{
    auto *filters = new FiltersPanel;
    QVBoxLayout *column = filters->column();

    m_accessLevel = new forms::DropDownField(QStringLiteral("filter1AccessLevel"), QStringLiteral("Access Level"), {},
                                             filters);
    m_accessLevel->setObjectName(QStringLiteral("filter1AccessLevel"));
    column->addWidget(m_accessLevel);
    column->addStretch(1);
    // activated is emitted only for a user's choice, so setValue in showLevels does not loop back
    // into chooseAccessLevel.
    connect(m_accessLevel->comboBox(), &QComboBox::activated, this, [this] {
        const QVariant chosen = m_accessLevel->value();
        m_controller.chooseAccessLevel(chosen.isNull() ? QString() : chosen.toString());
    });
    showLevels();
    return filters;
}

// Any value but 1 (for example 0 or 2) shows the staff list.
void LoginControlsView::showSelectedTab() { m_tabs->setCurrentIndex(m_controller.selectedTab.get() == 1 ? 1 : 0); }

// "All" and the listed levels, with the filter in force chosen.
void LoginControlsView::showLevels()
{
    // Does nothing until buildFilters has made the field, since a change can arrive before it
    // exists.
    if (!m_accessLevel)
        return;
    QList<forms::DropDownField::Item> items{{QString(), QStringLiteral("All")}};
    items.append(m_controller.accessLevelItems());
    m_accessLevel->setItems(items);
    const GlobalController *global = GlobalController::find();
    // Selects the filter in force, or the "All" item (null id) when there is no GlobalController.
    m_accessLevel->setValue(global ? global->accessLevelFilter.get() : QString());
}

}  // namespace ferrowin::loginControls
