#pragma once

#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/ui/glyph.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QStackedLayout;
class QStackedWidget;
class QToolButton;

namespace ferrowin {

class EmptyFailureNoInternetView;

namespace ui {
class ShimmerSkeleton;
class VirtualList;
}  // namespace ui

// The visible list of one tab: the offline view, the skeleton while the first page
// loads, or the search row over the empty view (an error view when the last page did
// not read) or the rows, which the controller's row builder makes as they come into
// view. Scrolling near the end asks for the next page.
class BaseTabDisplayArea : public QWidget {
    Q_OBJECT
public:
    enum class Shown { Offline, Skeleton, Empty, PageError, Rows };

    static constexpr int kEndDistance = 100;

    Shown shown() const { return m_shown; }
    int tabIndex() const { return m_tabIndex; }
    ui::VirtualList *list() const { return m_list; }
    QLineEdit *searchField() const { return m_searchField; }      // nullptr without the search row
    QToolButton *filterButton() const { return m_filterButton; }  // nullptr without a filter

protected:
    // shownTab: whose members the area reads (0 for tab 1, 1 for tab 2).
    BaseTabDisplayArea(int shownTab, TabbedListController &controller, bool showSearch, bool showFilter,
                       const ui::Glyph &filterIcon, std::function<void()> onFilter, int tabIndex, QWidget *parent);

    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSearchRow(bool showFilter, const ui::Glyph &filterIcon, std::function<void()> onFilter);
    void searchTextChanged(const QString &text);
    void scheduleRefresh();
    void refresh();
    void syncRows();
    void showPageError(const QString &reason);
    void runEndOfPageStep(bool byScroll);

    TabbedListController &m_controller;
    ListTab &m_tab;
    int m_shownTab;
    int m_tabIndex;
    // The controller's values go with the controller; a queued redraw after that is dropped.
    QPointer<state::ObservableBase> m_controllerAlive;
    // 1 online, 0 offline; none while no connectivity state is registered.
    QPointer<const state::Observable<qint64>> m_connectionStatus;

    QStackedLayout *m_pages;
    EmptyFailureNoInternetView *m_offlineView;
    ui::ShimmerSkeleton *m_skeleton;
    QWidget *m_content;
    QStackedWidget *m_body;
    EmptyFailureNoInternetView *m_emptyView;
    EmptyFailureNoInternetView *m_errorView = nullptr;
    QString m_errorShown;
    ui::VirtualList *m_list;
    QLineEdit *m_searchField = nullptr;
    QToolButton *m_filterButton = nullptr;
    Shown m_shown = Shown::Skeleton;
    bool m_refreshPending = false;

    // The records the list shows, known by their count and ends, so that a page added
    // behind them keeps the rows already built.
    qsizetype m_shownRecords = 0;
    std::weak_ptr<const models::Record> m_firstShown;
    std::weak_ptr<const models::Record> m_lastShown;

    // The end-of-page watcher's marks: the step ran and waits for a redraw with the tab
    // not loading; the records changed since the step last ran, so the end coming into
    // view without a scroll (a page shorter than the view) may run it again.
    bool m_stepHeld = false;
    bool m_recordsChanged = true;
};

// The list area of the first tab.
class MyTab1DisplayArea : public BaseTabDisplayArea {
    Q_OBJECT
public:
    MyTab1DisplayArea(TabbedListController &controller, bool showSearch, bool showFilter, const ui::Glyph &filterIcon,
                      std::function<void()> onFilter, int tabIndex = 0, QWidget *parent = nullptr);
};

// The list area of the second tab.
class MyTab2DisplayArea : public BaseTabDisplayArea {
    Q_OBJECT
public:
    MyTab2DisplayArea(TabbedListController &controller, bool showSearch, bool showFilter, const ui::Glyph &filterIcon,
                      std::function<void()> onFilter, int tabIndex = 1, QWidget *parent = nullptr);
};

// The one list of a member sub-page, without a tab bar.
class SinglePageDisplayArea : public BaseTabDisplayArea {
    Q_OBJECT
public:
    SinglePageDisplayArea(TabbedListController &controller, bool showSearch, bool showFilter,
                          const ui::Glyph &filterIcon, std::function<void()> onFilter, int tabIndex = 0,
                          QWidget *parent = nullptr);
};

}  // namespace ferrowin
