/*
 * Shows one tab's records and picks which view stands in front. The tab's observable values and
 * the connection status all call scheduleRefresh, which queues one refresh. refresh chooses among
 * the offline view, the skeleton, the empty or error view and the rows, and syncRows keeps rows
 * already built when a page is appended. Reaching the end of the list, by scroll or because a
 * short page leaves it in view, runs runEndOfPageStep, which fetches the next page when the tab
 * has more data.
 */
#include "app/lockedFiles/lists/tab_display_area.h"

#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/skeleton.h"
#include "platform/ui/virtual_list.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

constexpr int kSearchRowMargin = 12;
constexpr int kFilterGap = 16;
constexpr int kFilterSide = 48;

// Null when no ConnectivityState is registered; the area then never shows the offline view.
const state::Observable<qint64> *connectionStatusSource()
{
    const ConnectivityState *connectivity = state::Registry::instance().find<ConnectivityState>();
    return connectivity ? &connectivity->connectionStatus : nullptr;
}

}  // namespace

// controller.tab(shownTab) is dereferenced, so that tab must exist. m_controllerAlive watches the
// tab's data object and becomes null once it is destroyed.
BaseTabDisplayArea::BaseTabDisplayArea(int shownTab, TabbedListController &controller, bool showSearch, bool showFilter,
                                       const ui::Glyph &filterIcon, std::function<void()> onFilter, int tabIndex,
                                       QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_tab(*controller.tab(shownTab)),
      m_shownTab(shownTab),
      m_tabIndex(tabIndex),
      m_controllerAlive(&m_tab.data),
      m_connectionStatus(connectionStatusSource())
{
    setObjectName(QStringLiteral("tabDisplayArea%1").arg(shownTab));
    m_pages = new QStackedLayout(this);
    m_offlineView = new EmptyFailureNoInternetView(QStringLiteral("Network Error"),
                                                   QStringLiteral("Internet not found !!"), kNoInternetAnimation, this);
    m_offlineView->setObjectName(QStringLiteral("offlineView"));
    m_skeleton = buildSkeletonLoader();
    m_skeleton->setObjectName(QStringLiteral("skeletonLoader"));

    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (showSearch)
        column->addWidget(buildSearchRow(showFilter, filterIcon, std::move(onFilter)));
    m_body = new QStackedWidget(m_content);
    ui::presentAsGroup(m_body);
    m_emptyView = new EmptyFailureNoInternetView(QStringLiteral("Content unavailable"),
                                                 QStringLiteral("Content not found"), kEmptyContentAnimation, m_body);
    m_emptyView->setObjectName(QStringLiteral("emptyView"));
    m_list = new ui::VirtualList(m_body);
    m_list->setObjectName(QStringLiteral("tabRows%1").arg(shownTab));
    m_list->setEndDistance(kEndDistance);
    // Rows are built on demand by the controller for the shown tab, not by this area.
    m_list->setRowBuilder(
        [this](QWidget *context, int index) { return m_controller.buildRow(m_shownTab, context, index); });
    m_body->addWidget(m_emptyView);
    m_body->addWidget(m_list);
    column->addWidget(m_body, 1);

    // Pages in order: offline, skeleton, content; refresh switches among them by widget, not by
    // index.
    m_pages->addWidget(m_offlineView);
    m_pages->addWidget(m_skeleton);
    m_pages->addWidget(m_content);

    // Each of these values only schedules a refresh; a reply that changes several of them is drawn
    // once.
    for (state::ObservableBase *value :
         {static_cast<state::ObservableBase *>(&m_tab.isLoading), static_cast<state::ObservableBase *>(&m_tab.usePage),
          static_cast<state::ObservableBase *>(&m_tab.moreData),
          static_cast<state::ObservableBase *>(&m_tab.pageError)})
        connect(value, &state::ObservableBase::changed, this, &BaseTabDisplayArea::scheduleRefresh);
    // Only a change of the records marks them changed, which allows an end-of-page step without a
    // scroll.
    connect(&m_tab.data, &state::ObservableBase::changed, this, [this] {
        m_recordsChanged = true;
        scheduleRefresh();
    });
    if (m_connectionStatus)
        connect(m_connectionStatus, &state::ObservableBase::changed, this, &BaseTabDisplayArea::scheduleRefresh);
    connect(m_list, &ui::VirtualList::endReached, this, [this] { runEndOfPageStep(true); });
    // Draws the starting state at once, without waiting for a queued refresh.
    refresh();
}

QWidget *BaseTabDisplayArea::buildSearchRow(bool showFilter, const ui::Glyph &filterIcon,
                                            std::function<void()> onFilter)
{
    auto *row = new QWidget(m_content);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(kSearchRowMargin, kSearchRowMargin, kSearchRowMargin, kSearchRowMargin);
    line->setSpacing(kFilterGap);

    auto *box = new QFrame(row);
    box->setObjectName(QStringLiteral("searchBox"));
    box->setProperty("themeRole", QStringLiteral("searchBox"));
    box->setStyleSheet(QStringLiteral("QFrame#searchBox { border-radius: 8px; }"));
    auto *boxLine = new QHBoxLayout(box);
    boxLine->setContentsMargins(8, 0, 8, 0);
    const ui::Glyph searchGlyph = theme::icons::search();
    auto *icon = new QLabel(searchGlyph.text(), box);
    icon->setFont(searchGlyph.font(20));
    // The field beside it is named for the search.
    ui::presentAsDecoration(icon);
    boxLine->addWidget(icon);

    auto *field = new QLineEdit(box);
    m_searchField = field;
    field->setObjectName(QStringLiteral("searchTab%1").arg(m_tabIndex));
    field->setAccessibleName(QStringLiteral("Search..."));
    field->setPlaceholderText(QStringLiteral("Search..."));
    field->setFrame(false);
    // A style sheet of its own would draw the hint in the text colour half faded, which
    // does not read on the box: the palette gives the box's colours.
    ThemeService::follow(field, [field](const AppTheme &shown) {
        QPalette onBox = field->palette();
        onBox.setColor(QPalette::Base, shown.colors.surfaceVariant);
        onBox.setColor(QPalette::Text, shown.colors.onSurface);
        onBox.setColor(QPalette::PlaceholderText, shown.colors.onSurfaceVariant);
        field->setPalette(onBox);
    });
    field->setMinimumHeight(40);
    // The field's starting text comes from the tab at m_tabIndex, which may differ from the shown
    // tab.
    if (const auto searched = m_controller.tab(m_tabIndex))
        field->setText(searched->searchText);
    connect(field, &QLineEdit::textChanged, this, &BaseTabDisplayArea::searchTextChanged);
    connect(field, &QLineEdit::returnPressed, this, [this] { resetThenFetchNewData(m_controller, m_tabIndex); });
    boxLine->addWidget(field, 1);
    line->addWidget(box, 1);

    if (showFilter) {
        m_filterButton = new QToolButton(row);
        m_filterButton->setObjectName(QStringLiteral("filterTab%1").arg(m_tabIndex));
        m_filterButton->setAccessibleName(QStringLiteral("Filter"));
        m_filterButton->setText(filterIcon.text());
        m_filterButton->setFont(filterIcon.font(22));
        m_filterButton->setFixedSize(kFilterSide, kFilterSide);
        m_filterButton->setProperty("themeRole", QStringLiteral("outlinedIcon"));
        m_filterButton->setStyleSheet(QStringLiteral("QToolButton { border-radius: 10px; }"));
        // A filter button with an empty onFilter does nothing when clicked.
        connect(m_filterButton, &QToolButton::clicked, this, [onFilter = std::move(onFilter)] {
            if (onFilter)
                onFilter();
        });
        line->addWidget(m_filterButton);
    }
    return row;
}

// Typing only keeps the text; emptying the field reloads, as Enter does.
void BaseTabDisplayArea::searchTextChanged(const QString &text)
{
    // Typing after the controller's values are gone is ignored.
    if (!m_controllerAlive)
        return;
    const auto searched = m_controller.tab(m_tabIndex);
    if (!searched)
        return;
    searched->searchText = text;
    if (text.isEmpty())
        resetThenFetchNewData(m_controller, m_tabIndex);
    // The progress row shows only while no search text is given.
    scheduleRefresh();
}

void BaseTabDisplayArea::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleRefresh();
}

// A reply changes several values in a row; they are drawn once, after it.
void BaseTabDisplayArea::scheduleRefresh()
{
    // Example: isLoading, data and moreData all changing in one reply queue a single refresh; the
    // flag is cleared when that refresh runs.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &BaseTabDisplayArea::refresh, Qt::QueuedConnection);
}

void BaseTabDisplayArea::refresh()
{
    m_refreshPending = false;
    if (!m_controllerAlive)
        return;
    // Status 0 wins over everything else; rows are not even synced while offline.
    if (m_connectionStatus && m_connectionStatus->get() == 0) {
        m_shown = Shown::Offline;
        m_pages->setCurrentWidget(m_offlineView);
        return;
    }
    syncRows();
    const bool loading = m_tab.isLoading.get();
    // The skeleton appears only while the first page loads; a later page keeps the rows and their
    // progress row in view.
    if (loading && m_tab.usePage.get() == 1) {
        m_shown = Shown::Skeleton;
        m_pages->setCurrentWidget(m_skeleton);
        return;
    }
    m_pages->setCurrentWidget(m_content);
    // An empty, finished tab shows the error view when pageError holds a reason, else the empty
    // view.
    if (!loading && m_tab.data.get().isEmpty()) {
        const QString &reason = m_tab.pageError.get();
        if (reason.isEmpty()) {
            m_shown = Shown::Empty;
            m_body->setCurrentWidget(m_emptyView);
        } else {
            m_shown = Shown::PageError;
            showPageError(reason);
        }
        return;
    }
    m_shown = Shown::Rows;
    m_body->setCurrentWidget(m_list);
    // A finished load releases the hold and checks, without a scroll, whether a short page leaves
    // the end in view.
    if (!loading) {
        m_stepHeld = false;
        runEndOfPageStep(false);
    }
}

void BaseTabDisplayArea::syncRows()
{
    const RecordList &records = m_tab.data.get();
    const qsizetype recordCount = records.size();
    // The extra progress row appears only while more data is expected and no search text is set.
    const bool progressRow = m_tab.moreData.get() && m_tab.searchText.isEmpty();
    const int rowCount = int(recordCount) + (progressRow ? 1 : 0);
    // Example: 20 records were shown and a page makes 40 with the same first and 20th record, so
    // the start matches and setRows keeps the 20 built rows. A new first record, or a freed one
    // whose lock is null, rebuilds from row 0.
    const bool sameStart = m_shownRecords == 0
                           || (recordCount >= m_shownRecords && records.first() == m_firstShown.lock()
                               && records.at(m_shownRecords - 1) == m_lastShown.lock());
    // Same records and the same row count: nothing to redraw.
    if (sameStart && recordCount == m_shownRecords && rowCount == m_list->rowCount())
        return;
    // Rows from the first new record on are built anew: the progress row stood there.
    m_list->setRows(rowCount, sameStart ? int(m_shownRecords) : 0);
    m_shownRecords = recordCount;
    // Weak pointers avoid holding the shown records alive; 0 records clears both.
    m_firstShown = recordCount > 0 ? records.first() : nullptr;
    m_lastShown = recordCount > 0 ? records.last() : nullptr;
}

void BaseTabDisplayArea::showPageError(const QString &reason)
{
    // The error view is made again only when the reason changes; the same reason reuses it.
    if (!m_errorView || m_errorShown != reason) {
        delete m_errorView;
        m_errorView = new EmptyFailureNoInternetView(QStringLiteral("Something Went Wrong"), reason,
                                                     kEmptyContentAnimation, m_body);
        m_errorView->setObjectName(QStringLiteral("pageErrorView"));
        m_body->addWidget(m_errorView);
        m_errorShown = reason;
    }
    m_body->setCurrentWidget(m_errorView);
}

// Runs once per arrival at the end: not while the tab loads, and not again until the area
// was drawn with the tab not loading. Without a scroll (the end came into view because a
// page was shorter than the view) it runs only when the records changed since its last
// run, so that a failed page is not asked for again and again.
void BaseTabDisplayArea::runEndOfPageStep(bool byScroll)
{
    // Held steps wait for refresh to see the tab not loading. Any view other than the rows also
    // blocks the step.
    if (!m_controllerAlive || m_shown != Shown::Rows || m_stepHeld || m_tab.isLoading.get())
        return;
    if (!byScroll && !m_recordsChanged)
        return;
    if (!m_list->endInView())
        return;
    m_stepHeld = true;
    m_recordsChanged = false;
    // Without more data the step still holds, so a later end-of-list arrival does nothing until
    // the next finished load.
    if (m_tab.moreData.get())
        async::spawn(m_controller.fetchData(m_shownTab));
}

// Reads tab 0.
MyTab1DisplayArea::MyTab1DisplayArea(TabbedListController &controller, bool showSearch, bool showFilter,
                                     const ui::Glyph &filterIcon, std::function<void()> onFilter, int tabIndex,
                                     QWidget *parent)
    : BaseTabDisplayArea(0, controller, showSearch, showFilter, filterIcon, std::move(onFilter), tabIndex, parent)
{}

// Reads tab 1.
MyTab2DisplayArea::MyTab2DisplayArea(TabbedListController &controller, bool showSearch, bool showFilter,
                                     const ui::Glyph &filterIcon, std::function<void()> onFilter, int tabIndex,
                                     QWidget *parent)
    : BaseTabDisplayArea(1, controller, showSearch, showFilter, filterIcon, std::move(onFilter), tabIndex, parent)
{}

// Reads tab 0, like the first tab's area.
SinglePageDisplayArea::SinglePageDisplayArea(TabbedListController &controller, bool showSearch, bool showFilter,
                                             const ui::Glyph &filterIcon, std::function<void()> onFilter, int tabIndex,
                                             QWidget *parent)
    : BaseTabDisplayArea(0, controller, showSearch, showFilter, filterIcon, std::move(onFilter), tabIndex, parent)
{}

}  // namespace ferrowin
