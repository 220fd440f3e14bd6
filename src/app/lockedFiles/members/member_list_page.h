#pragma once

#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/observable.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QStackedLayout;
class QToolButton;

namespace ferrowin {

class SinglePageDisplayArea;

namespace ui {
class FitTextLabel;
class ScaffoldKey;
}  // namespace ui

// Puts the skeleton into stack (the layout of page) while isPageLoading is set; once it
// is clear (at once when it is already), showPage runs, which builds the page proper.
void showAfterPageLoading(QWidget *page, QStackedLayout *stack, const state::Observable<bool> &isPageLoading,
                          std::function<void()> showPage);

// The app bar's content of a member sub-page.
struct MemberPageBar {
    QToolButton *back;
    ui::FitTextLabel *title;
};

// Lays the back arrow ("backButton", pressed: onBack) and the centred tab-1 title
// ("pageTitle") into bar, with room after the title as wide as the arrow so that the title
// stands in the middle; the title follows the tab's title, and when namedTitle is set its
// accessible name does too.
MemberPageBar addMemberPageBar(QHBoxLayout *bar, QWidget *parent, TabbedListController &controller, bool namedTitle,
                               std::function<void()> onBack);

// What tells one member sub-page's frame from another's.
struct MemberPageFrame {
    // The start of the frame's object names: "...Scaffold", "...AppBar" and "...Body".
    QString namePrefix = QStringLiteral("memberPage");
    // Attached to the frame's scaffold when given.
    ui::ScaffoldKey *scaffoldKey = nullptr;
    // The title's accessible name follows its text.
    bool namedTitle = false;
};

// The frame of a member sub-page with a form: the skeleton while isPageLoading is set,
// then an app bar with the back arrow and the centred tab-1 title over the page's single
// list, and the floating "Add New" button that opens a new record's form, drawn as a
// placeholder while the list loads.
class MemberListPage : public QWidget {
    Q_OBJECT
public:
    MemberListPage(TabbedListController &controller, const state::Observable<bool> &isPageLoading,
                   std::function<void()> onBack, QWidget *parent = nullptr, MemberPageFrame frame = {});

    QToolButton *backButton() const { return m_back; }
    QToolButton *addNewButton() const { return m_addNew; }
    ui::FitTextLabel *title() const { return m_title; }
    SinglePageDisplayArea *listArea() const { return m_list; }

private:
    void showPage();

    TabbedListController &m_controller;
    std::function<void()> m_onBack;
    MemberPageFrame m_frame;
    QStackedLayout *m_stack;
    QWidget *m_body = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_addNew = nullptr;
    ui::FitTextLabel *m_title = nullptr;
    SinglePageDisplayArea *m_list = nullptr;
};

}  // namespace ferrowin
