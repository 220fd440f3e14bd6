#pragma once

#include "app/lockedFiles/common_tabs_handler.h"
#include "platform/state/observable.h"

#include <QWidget>

#include <functional>

class QStackedLayout;
class QToolButton;

namespace ferrowin {

class SinglePageDisplayArea;

namespace ui {
class FitTextLabel;
}

// The frame of a member sub-page with a form: the skeleton while isPageLoading is set,
// then an app bar with the back arrow and the centred tab-1 title over the page's single
// list, and the floating "Add New" button that opens a new record's form, drawn as a
// placeholder while the list loads.
class MemberListPage : public QWidget {
    Q_OBJECT
public:
    MemberListPage(TabbedListController &controller, const state::Observable<bool> &isPageLoading,
                   std::function<void()> onBack, QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    QToolButton *addNewButton() const { return m_addNew; }
    ui::FitTextLabel *title() const { return m_title; }
    SinglePageDisplayArea *listArea() const { return m_list; }

private:
    void showPage();

    TabbedListController &m_controller;
    const state::Observable<bool> &m_isPageLoading;
    std::function<void()> m_onBack;
    QStackedLayout *m_stack;
    QWidget *m_body = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_addNew = nullptr;
    ui::FitTextLabel *m_title = nullptr;
    SinglePageDisplayArea *m_list = nullptr;
};

}  // namespace ferrowin
