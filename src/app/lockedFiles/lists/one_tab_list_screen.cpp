/*
 * Builds a one-tab list screen: a scaffold with a MyTabBar as its app bar, set to reload on tap,
 * and a body holding the list area for tab 1 plus a floating add-new button. The add-new button
 * opens the form in New mode for the selected tab. The scaffold is attached to scaffoldKey only
 * after its app bar and body are set.
 */
#include "app/lockedFiles/lists/one_tab_list_screen.h"

#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/lists/add_new_button.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "platform/ui/scaffold.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {

OneTabListScreen::OneTabListScreen(TabbedListController &controller, ui::ScaffoldKey &scaffoldKey, const QString &name,
                                   const QString &title, QWidget *parent)
    : QWidget(parent),
      m_scaffold(new ui::Scaffold(this)),
      m_body(new QWidget),
      m_list(new MyTab1DisplayArea(controller, true, false, {}, {})),
      m_addNew(new AddNewButton(controller, m_body, [&controller] {
          prepareInputForm(controller, FormMode::New, controller.selectedTab.get());
      }))
{
    setObjectName(name + QStringLiteral("View"));
    setAccessibleName(title);
    m_scaffold->setObjectName(name + QStringLiteral("Scaffold"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    m_scaffold->setAppBar(new MyTabBar(controller, true), MyTabBar::kPreferredHeight);
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The list ends above the floating button, so that no card lies under it.
    bodyLayout->setContentsMargins(0, 0, 0, AddNewButton::kSize + 2 * AddNewButton::kMargin);
    bodyLayout->addWidget(m_list);
    m_scaffold->setBody(m_body);
    // The key is attached last, after the scaffold has its app bar and body.
    scaffoldKey.attach(m_scaffold);
}

}  // namespace ferrowin
