#pragma once

#include "app/dataModels/record_kit.h"
#include "app/lockedFiles/form_helpers.h"
#include "platform/state/observable.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>
#include <simdjson.h>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ferrowin {

class JsonReply;

// The records of one tab, of whatever record class the screen lists. Rows read them
// back as their own class with recordAt<R>().
using RecordList = QList<std::shared_ptr<const models::Record>>;

// Reads the "docs" array of a reply page into records; throws models::RecordError
// naming the record and the key when one of them does not read.
using ListDecoder = std::function<RecordList(simdjson::dom::element docs)>;

// A tab's decoder from a record file's list converter (memberInfoFromJson, ...).
template <class Converter>
ListDecoder listDecoder(Converter convert)
{
    return [convert](simdjson::dom::element docs) {
        auto typed = convert(docs);
        RecordList records;
        records.reserve(typed.size());
        for (auto &record : typed)
            records.append(std::make_shared<const std::decay_t<decltype(record)>>(std::move(record)));
        return records;
    };
}

// The record at a row index as the class the tab's decoder made.
template <class R>
const R &recordAt(const RecordList &records, qsizetype index)
{
    return static_cast<const R &>(*records.at(index));
}

// The picture slots of a form; the image uploader writes them.
struct FormImageSlots {
    state::Observable<bool> isFileSelected{false};
    state::Observable<bool> isFileUploading{false};
    QString firstImageName;   // stored name of the "firstImage" slot's picture; "" for none
    QString secondImageName;  // stored name of the "secondImage" slot's picture; "" for none
};

// What the list machinery reaches of a list screen's controller. Tab index 0 is the
// tab-1 members, index 1 the tab-2 members; a one-tab screen uses the tab-1 members only.
class TabbedListController : public ListFormContract, public FormImageSlots {
public:
    using Json = nlohmann::ordered_json;

    // The screen's number of tabs, 1 or 2; the tab bar shows a second tab from 2 on.
    int totalTabs = 1;
    // The tab shown, 0 or 1.
    state::Observable<int> selectedTab{0};

    state::Observable<QString> tab1Title;
    state::Observable<QString> tab2Title;
    // The records shown so far, page after page.
    state::Observable<RecordList> tab1Data;
    state::Observable<RecordList> tab2Data;
    // Set by the controller when it starts.
    ListDecoder tab1DataModel;
    ListDecoder tab2DataModel;
    // The server has a further page.
    state::Observable<bool> tab1MoreData{true};
    state::Observable<bool> tab2MoreData{true};
    // The page to ask for next, from 1.
    state::Observable<int> tab1UsePage{1};
    state::Observable<int> tab2UsePage{1};
    // A request of the tab is running.
    state::Observable<bool> isLoadingTab1{false};
    state::Observable<bool> isLoadingTab2{false};
    // What the tab's search field holds.
    QString tab1SearchText;
    QString tab2SearchText;
    // The tab's base request body, then the last body sent; form saves copy it.
    Json fetchTab1 = Json::object();
    Json fetchTab2 = Json::object();
    // Why the tab's last page could not be read ("" when it could): a page with a record
    // that does not read is an error to show, never an empty list.
    state::Observable<QString> tab1PageError;
    state::Observable<QString> tab2PageError;

    // The row at an index: the progress row at or past the last record while the tab's
    // search text is empty, otherwise the screen's own row.
    virtual QWidget *tab1builder(QWidget *context, int index) = 0;
    virtual QWidget *tab2builder(QWidget *context, int index);
    // Sends the request of the tab's next page.
    virtual QCoro::Task<> fetchDataTab1() = 0;
    virtual QCoro::Task<> fetchDataTab2();

    // One tab's members, reached by the tab's index.
    struct TabMembers {
        state::Observable<QString> &title;
        state::Observable<RecordList> &data;
        ListDecoder &dataModel;
        state::Observable<bool> &moreData;
        state::Observable<int> &usePage;
        state::Observable<bool> &isLoading;
        QString &searchText;
        Json &fetchBody;
        state::Observable<QString> &pageError;
        std::function<QWidget *(QWidget *context, int index)> builder;
        std::function<QCoro::Task<>()> fetchData;
    };
    // Nothing for an index other than 0 and 1.
    std::optional<TabMembers> tab(int index);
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
    // Empties the tab's records, sets its page to 1, its more-data flag and its loading
    // flag to true, in this order.
    static void prepareVariables(TabbedListController &controller, int tab);
    // Appends the page's records and moves the paging on; reply is a paged read
    // ({"data": {"docs", "hasNextPage", "nextPage"}}). A page that does not read changes
    // neither the records nor the paging: it is shown as an error banner, reported, and
    // kept in the tab's page error.
    static void prepareData(TabbedListController &controller, int tab, const JsonReply &reply);
};

// Reloads a tab from its first page, unless the tab is loading. Completes once the tab is
// reset; the fetch it starts runs on. Any other tab than 0 and 1 does nothing.
void resetThenFetchNewData(TabbedListController &controller, int tab);

// The row-builder rule of every list, for the screens' tab1builder and tab2builder: the
// progress row at or past the tab's last record, otherwise the screen's own row for the
// index. (The list area asks for the index past the last record only while more pages
// exist and the search text is empty; a later index never reaches the screen's row.)
QWidget *listRowOrProgress(TabbedListController &controller, int tab, QWidget *context, int index,
                           const std::function<QWidget *(QWidget *context, int index)> &screenRow);
// The progress row: a centred circular progress indicator.
QWidget *buildProgressRow(QWidget *context);

}  // namespace ferrowin

Q_DECLARE_METATYPE(ferrowin::MemberListController *)
