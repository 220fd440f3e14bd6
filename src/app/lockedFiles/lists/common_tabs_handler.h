#pragma once

#include "app/dataModels/record_kit.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/server/reply_rows.h"
#include "platform/state/observable.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>
#include <simdjson.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ferrowin {

class JsonReply;

// The records of one tab, of whatever record class the screen lists. Rows read them
// back as their own class with recordAt<R>().
using RecordList = QList<std::shared_ptr<const models::Record>>;

// Reads a reply page's records, row by row as the reply arrives or from its whole "docs"
// array; throws models::RecordError naming the record and the key (and the element, for an
// array) when one of them does not read.
class ListDecoder {
public:
    using ReadRow = std::shared_ptr<const models::Record> (*)(simdjson::dom::element row);

    ListDecoder() = default;
    ListDecoder(ReadRow readRow, std::string_view recordName) : m_readRow(readRow), m_recordName(recordName) {}

    explicit operator bool() const { return m_readRow != nullptr; }
    // The records of an array, each in the shared block the screens keep it in.
    RecordList operator()(simdjson::dom::element docs) const;
    // The record of the array's element at index.
    std::shared_ptr<const models::Record> row(simdjson::dom::element row, std::size_t index) const;

private:
    ReadRow m_readRow = nullptr;
    std::string_view m_recordName;
};

// A tab's decoder from a record file's list converter (memberInfoFromJson, ...).
template <class Converter>
ListDecoder listDecoder(Converter)
{
    using R = typename Converter::Record;
    return ListDecoder(
        [](simdjson::dom::element row) -> std::shared_ptr<const models::Record> {
            auto record = std::make_shared<R>();
            models::kit::readFields(*record, row);
            return record;
        },
        R::kRecordName);
}

// The records of a page read row by row while its reply arrived: every row up to the first
// that did not read, and that row's error.
struct ArrivedRows {
    RecordList records;
    std::optional<std::string> error;
};
// The row reader of a list request that puts each row's record into rows. The decoder is
// copied, so the reader holds nothing of the screen that asked.
ReplyRowReader arrivingRows(ListDecoder decoder, ArrivedRows &rows);

// Selects the tab that the route argument "tab" names (a number or its text); an index
// the screen does not have (of `tabs`) keeps the tab shown.
void selectTabFromArguments(state::Observable<int> &selectedTab, const QVariantMap &arguments, int tabs);

// The record at a row index as the class the tab's decoder made.
template <class R>
const R &recordAt(const RecordList &records, qsizetype index)
{
    return static_cast<const R &>(*records.at(index));
}

// The record of a tab with this "_id", as the class the tab's decoder made; nullptr when
// the tab holds none.
template <class R>
std::shared_ptr<const R> recordWithId(const RecordList &records, const QString &id)
{
    for (const auto &record : records) {
        if (auto typed = std::dynamic_pointer_cast<const R>(record); typed && typed->id() == id)
            return typed;
    }
    return nullptr;
}

void warnNoRecordToEdit(const char *kind, const QString &id);

// The record a form opens on, into stored: none for a new record, the tab's record with
// the "_id" editReference for an edit. false, with a warning naming the record kind, when
// the tab holds no such record: the form does not open then.
template <class R>
bool findFormRecord(const RecordList &records, FormMode formMode, const QString &editReference, const char *kind,
                    std::shared_ptr<const R> &stored)
{
    stored = nullptr;
    if (formMode != FormMode::Edit)
        return true;
    stored = recordWithId<R>(records, editReference);
    if (!stored)
        warnNoRecordToEdit(kind, editReference);
    return stored != nullptr;
}

// The picture slots of a form; the image uploader writes them.
struct FormImageSlots {
    state::Observable<bool> isFileSelected{false};
    state::Observable<bool> isFileUploading{false};
    QString firstImageName;   // stored name of the "firstImage" slot's picture; "" for none
    QString secondImageName;  // stored name of the "secondImage" slot's picture; "" for none
};

// One tab of a list screen: its title, the records shown so far and the paging.
struct ListTab {
    using Json = nlohmann::ordered_json;

    state::Observable<QString> title;
    // The records shown so far, page after page.
    state::Observable<RecordList> data;
    // Reads a page's records; set by the controller when it starts.
    ListDecoder dataModel;
    // The server has a further page.
    state::Observable<bool> moreData{true};
    // The page to ask for next, from 1.
    state::Observable<int> usePage{1};
    // A request of the tab is running.
    state::Observable<bool> isLoading{false};
    // What the tab's search field holds.
    QString searchText;
    // The tab's base request body, then the last body sent; form saves copy it.
    Json fetchBody = Json::object();
    // A sentence for the user when the tab's last page could not be read ("" when it
    // could): a page with a record that does not read is an error to show, never an
    // empty list.
    state::Observable<QString> pageError;
};

// What the list machinery reaches of a list screen's controller: its tabs by index,
// each with its row builder and its page fetch. A one-tab screen uses tab 0 only.
class TabbedListController : public ListFormContract, public FormImageSlots {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int kMaxTabs = 2;

    // The screen's number of tabs, 1 or 2; the tab bar shows a second tab from 2 on.
    int totalTabs = 1;
    // The tab shown, 0 or 1.
    state::Observable<int> selectedTab{0};

    std::array<ListTab, kMaxTabs> tabs;

    // Each tab's values by the names the screens give them.
    state::Observable<QString> &tab1Title = tabs[0].title;
    state::Observable<QString> &tab2Title = tabs[1].title;
    state::Observable<RecordList> &tab1Data = tabs[0].data;
    state::Observable<RecordList> &tab2Data = tabs[1].data;
    ListDecoder &tab1DataModel = tabs[0].dataModel;
    ListDecoder &tab2DataModel = tabs[1].dataModel;
    state::Observable<bool> &tab1MoreData = tabs[0].moreData;
    state::Observable<bool> &tab2MoreData = tabs[1].moreData;
    state::Observable<int> &tab1UsePage = tabs[0].usePage;
    state::Observable<int> &tab2UsePage = tabs[1].usePage;
    state::Observable<bool> &isLoadingTab1 = tabs[0].isLoading;
    state::Observable<bool> &isLoadingTab2 = tabs[1].isLoading;
    QString &tab1SearchText = tabs[0].searchText;
    QString &tab2SearchText = tabs[1].searchText;
    Json &fetchTab1 = tabs[0].fetchBody;
    Json &fetchTab2 = tabs[1].fetchBody;
    state::Observable<QString> &tab1PageError = tabs[0].pageError;
    state::Observable<QString> &tab2PageError = tabs[1].pageError;

    TabbedListController() = default;
    TabbedListController(const TabbedListController &) = delete;
    TabbedListController &operator=(const TabbedListController &) = delete;

    // The row at an index: the progress row at or past the last record while the tab's
    // search text is empty, otherwise the screen's own row.
    virtual QWidget *tab1builder(QWidget *context, int index) = 0;
    virtual QWidget *tab2builder(QWidget *context, int index);
    // Sends the request of the tab's next page.
    virtual QCoro::Task<> fetchDataTab1() = 0;
    virtual QCoro::Task<> fetchDataTab2();

    // A tab by its index; nullptr for an index that is no tab.
    ListTab *tab(int index);
    // The tab's row builder and page fetch by the tab's index; nothing for an index that
    // is no tab.
    QWidget *buildRow(int tab, QWidget *context, int index);
    QCoro::Task<> fetchData(int tab);
};

// A member list that other pages reload after they changed its members: the five
// member-list controllers. Member sub-pages receive it as the route argument
// "rootController".
class MemberListController : public TabbedListController {
public:
    // Reloads the screen's lists.
    virtual void initPageData() = 0;
};

// The expired and in-active members' list, as other code finds it by type. Its controller
// registers itself under this type while its route is open.
class ExpiredNonactiveList : public MemberListController {
public:
    // The registered list; throws state::MissingDependency when its route is not open.
    static ExpiredNonactiveList &to();
};

// Moves reply pages into a tab.
class PageDataHelper {
public:
    // What the user is told of a page that does not read; the decoder's detail (record,
    // element, key) goes to the crash report and the request log only.
    static inline const QString kUnreadablePage =
        QStringLiteral("This list could not be read. Please try again later.");

    // Empties the tab's records, sets its page to 1, its more-data flag and its loading
    // flag to true, in this order.
    static void prepareVariables(TabbedListController &controller, int tab);
    // Appends the page's records and moves the paging on; reply is a paged read
    // ({"data": {"docs", "hasNextPage", "nextPage"}}). A page that does not read changes
    // neither the records nor the paging: kUnreadablePage is shown as an error banner and
    // kept in the tab's page error, and the detail is reported and logged.
    // rows: the page's records as they were read while the reply arrived (its "docs" is
    // then empty).
    static void prepareData(TabbedListController &controller, int tab, const JsonReply &reply, ArrivedRows rows = {});
    // A page that did not read, or a reply that was no JSON at all: kUnreadablePage as the
    // tab's page error and as an error banner, so that the tab never looks merely empty.
    static void showUnreadablePage(TabbedListController &controller, int tab);
};

// Reloads a tab from its first page, unless the tab is loading. Completes once the tab is
// reset; the fetch it starts runs on. Any other tab than 0 and 1 does nothing.
void resetThenFetchNewData(TabbedListController &controller, int tab);

// The end of a list screen's start, for the screens whose start loads only some of their
// tabs: the tab shown (the one the route argument "tab" chose, which a form or member page
// returns to) is loaded as a tap on it would load it, unless the start asked for it
// already. Without it a list left for a form on its second tab comes back to an empty view.
void loadShownTab(TabbedListController &controller);

// Every page of a list request (body with its "useLimit"; "usePage" is set here) from
// page 1 on, as one list in the server's order: for the forms that must offer a whole
// collection, whatever a tab has loaded or searched. Nothing when a page failed (the
// failure road has shown it) or did not read (shown and reported as a tab's page is).
// At most bounds::kMaxListPages pages are read: past them the pages read so far are
// given, and kListCutShort is shown as a warning banner.
// It holds nothing of its caller: a caller that can go away checks its own lifeline.
inline const QString kListCutShort =
    QStringLiteral("This list is longer than can be loaded at once; only its first part is shown.");
QCoro::Task<std::optional<RecordList>> fetchEveryPage(ListDecoder decoder, nlohmann::ordered_json body,
                                                      QString useApi = QStringLiteral("common/getAll"));

// The row-builder rule of every list, for the screens' tab1builder and tab2builder: the
// progress row at or past the tab's last record, otherwise the screen's own row for the
// index. (The list area asks for the index past the last record only while more pages
// exist and the search text is empty; a later index never reaches the screen's row.)
QWidget *listRowOrProgress(TabbedListController &controller, int tab, QWidget *context, int index,
                           const std::function<QWidget *(QWidget *context, int index)> &screenRow);
// listRowOrProgress of a screen whose rows show one record each: the screen's row is a
// Row(controller, the tab's record at the index as a Record, parent).
template <class Row, class Record, class Controller>
QWidget *recordRowOrProgress(Controller &controller, int tab, QWidget *context, int index)
{
    return listRowOrProgress(controller, tab, context, index, [&controller, tab](QWidget *parent, int at) {
        return new Row(controller, recordAt<Record>(controller.tabs[tab].data.get(), at), parent);
    });
}

// The progress row: a centred circular progress indicator.
QWidget *buildProgressRow(QWidget *context);

}  // namespace ferrowin

Q_DECLARE_METATYPE(ferrowin::MemberListController *)
