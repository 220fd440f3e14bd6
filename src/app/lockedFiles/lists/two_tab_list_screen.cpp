/*
 * Builds a screen that shows one of two tab lists at a time, chosen by the controller's
 * selectedTab. With placeholderWhile, the screen wraps the scaffold in a stack whose first page is
 * a skeleton, and the stack follows that value.
 */
#include "app/lockedFiles/lists/two_tab_list_screen.h"

#include "app/lockedFiles/lists/add_new_button.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/skeleton.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace ferrowin {

TwoTabListScreen::TwoTabListScreen(TabbedListController &controller, ui::ScaffoldKey &scaffoldKey, const QString &name,
                                   const QString &title, BaseTabDisplayArea *first, BaseTabDisplayArea *second,
                                   const state::Observable<bool> *placeholderWhile, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_page(placeholderWhile ? new QStackedWidget(this) : nullptr),
      m_scaffold(m_page ? new ui::Scaffold : new ui::Scaffold(this)),
      m_tabBar(new MyTabBar(controller, true)),
      m_body(new QWidget),
      m_tabs(new QStackedWidget(m_body)),
      m_first(first),
      m_second(second),
      m_addNew(new AddNewButton(controller, m_body, [&controller] {
          // Reads the selected tab when pressed, so the new form matches the shown tab.
          prepareInputForm(controller, FormMode::New, controller.selectedTab.get());
      }))
{
    setObjectName(name + QStringLiteral("View"));
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_page) {
        ui::presentAsGroup(m_page);
        layout->addWidget(m_page);
        m_page->addWidget(buildSkeletonLoader());
        m_page->addWidget(m_scaffold);
    } else {
        layout->addWidget(m_scaffold);
    }

    m_scaffold->setObjectName(name + QStringLiteral("Scaffold"));
    m_scaffold->setAppBar(m_tabBar, MyTabBar::kPreferredHeight);
    m_tabs->setObjectName(name + QStringLiteral("Tabs"));
    ui::presentAsGroup(m_tabs);
    m_tabs->addWidget(m_first);
    m_tabs->addWidget(m_second);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_tabs);
    m_scaffold->setBody(m_body);
    scaffoldKey.attach(m_scaffold);

    if (placeholderWhile) {
        const auto followLoading = [this, placeholderWhile] {
            // Skeleton at index 0 while true, scaffold at 1 otherwise; called once at once for the
            // starting page.
            m_page->setCurrentIndex(placeholderWhile->get() ? 0 : 1);
        };
        connect(placeholderWhile, &state::ObservableBase::changed, this, followLoading);
        followLoading();
    }
    connect(&controller.selectedTab, &state::ObservableBase::changed, this, &TwoTabListScreen::showSelectedTab);
    showSelectedTab();
}

std::function<void()> TwoTabListScreen::drawerOpener(ui::ScaffoldKey &key, bool endDrawer)
{
    // key is captured by reference and must outlive the opener; with no current scaffold nothing
    // opens.
    return [&key, endDrawer] {
        if (ui::Scaffold *frame = key.currentState())
            (endDrawer ? frame->endDrawer() : frame->drawer()).open();
    };
}

void TwoTabListScreen::setFilters(ui::Drawer &drawer, QWidget *filters)
{
    drawer.setPanelWidth(kFiltersWidth);
    drawer.setContent(filters);
}

void TwoTabListScreen::showSelectedTab()
{
    // Any value other than 1, such as 0 or 2, shows the first list.
    m_tabs->setCurrentIndex(m_controller.selectedTab.get() == 1 ? 1 : 0);
}

}  // namespace ferrowin
