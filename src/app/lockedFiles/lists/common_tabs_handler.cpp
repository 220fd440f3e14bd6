#include "app/lockedFiles/lists/common_tabs_handler.h"

#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/json_reply.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/lockedFiles/widgets/banners.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/input_bounds.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/ui/circular_progress.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QWidget>

#include <limits>

namespace ferrowin {
namespace {

struct Page {
    RecordList records;
    bool hasNextPage = false;
    std::optional<int> nextPage;
};

// A tab's page must say whether another follows. A read of every page also takes a reply
// without any paging key, from a server that answers the whole list at once, as the last.
enum class Paging { Required, MayBeAbsent };

Page readPage(const ListDecoder &decoder, const JsonReply &reply, ArrivedRows rows, Paging paging = Paging::Required)
{
    if (!decoder)
        throw JsonError("the tab has no record decoder");
    const simdjson::dom::element data = replyData(reply.root());
    if (rows.error)
        throw models::RecordError(*rows.error);
    Page page;
    page.records = std::move(rows.records);
    // A reply whose rows could not be read on arrival still holds them.
    page.records.append(apiJsonHelper(decoder, reply));
    const auto hasNext = data["hasNextPage"];
    if (paging == Paging::MayBeAbsent && hasNext.error() == simdjson::NO_SUCH_FIELD
        && data["nextPage"].error() == simdjson::NO_SUCH_FIELD)
        return page;
    bool hasNextPage = false;
    if (hasNext.get_bool().get(hasNextPage) != simdjson::SUCCESS)
        throw JsonError(R"(reply: key "hasNextPage": missing or not a boolean)");
    page.hasNextPage = hasNextPage;
    if (hasNextPage) {
        int64_t nextPage = 0;
        if (data["nextPage"].get_int64().get(nextPage) != simdjson::SUCCESS)
            throw JsonError(R"(reply: key "nextPage": missing or not an integer)");
        // A page number that a page counter cannot hold would be cut to another page.
        if (nextPage < 1 || nextPage > std::numeric_limits<int>::max())
            throw JsonError(R"(reply: key "nextPage": not a page number)");
        page.nextPage = int(nextPage);
    }
    return page;
}

// Where the detail of a page that does not read goes: the request log and the crash report,
// never the user's banner.
void reportUnreadablePage(const std::exception &error)
{
    qCDebug(lcHttp).noquote() << "list page not read:" << QString::fromUtf8(error.what());
    services::CrashReporter::instance().captureException(error, QStringLiteral("list page"));
}

}  // namespace

RecordList ListDecoder::operator()(simdjson::dom::element docs) const
{
    RecordList records;
    if (simdjson::dom::array array; docs.get_array().get(array) == simdjson::SUCCESS)
        records.reserve(qsizetype(array.size()));
    models::kit::readEach(docs, m_recordName, [&](simdjson::dom::element item) { records.append(m_readRow(item)); });
    return records;
}

std::shared_ptr<const models::Record> ListDecoder::row(simdjson::dom::element row, std::size_t index) const
{
    return models::kit::readElement(index, [&] { return m_readRow(row); });
}

ReplyRowReader arrivingRows(ListDecoder decoder, ArrivedRows &rows)
{
    return [decoder, &rows](simdjson::dom::element row) {
        // The page is refused at its first row that does not read; the rest need no reading.
        if (!decoder || rows.error)
            return;
        try {
            rows.records.append(decoder.row(row, std::size_t(rows.records.size())));
        } catch (const models::RecordError &error) {
            rows.error = error.what();
        }
    };
}

QWidget *TabbedListController::tab2builder(QWidget *, int)
{
    return nullptr;
}

QCoro::Task<> TabbedListController::fetchDataTab2()
{
    co_return;
}

ListTab *TabbedListController::tab(int index)
{
    return index >= 0 && index < kMaxTabs ? &tabs[std::size_t(index)] : nullptr;
}

QWidget *TabbedListController::buildRow(int tab, QWidget *context, int index)
{
    switch (tab) {
    case 0:
        return tab1builder(context, index);
    case 1:
        return tab2builder(context, index);
    default:
        return nullptr;
    }
}

QCoro::Task<> TabbedListController::fetchData(int tab)
{
    switch (tab) {
    case 0:
        return fetchDataTab1();
    case 1:
        return fetchDataTab2();
    default:
        return []() -> QCoro::Task<> { co_return; }();
    }
}

ExpiredNonactiveList &ExpiredNonactiveList::to()
{
    return state::Registry::instance().get<ExpiredNonactiveList>();
}

void PageDataHelper::prepareVariables(TabbedListController &controller, int tab)
{
    auto members = controller.tab(tab);
    if (!members)
        return;
    members->data.set({});
    members->usePage.set(1);
    members->moreData.set(true);
    members->isLoading.set(true);
    members->pageError.set({});
}

void PageDataHelper::showUnreadablePage(TabbedListController &controller, int tab)
{
    if (auto members = controller.tab(tab)) {
        members->pageError.set(kUnreadablePage);
        myMaterialBanner(kUnreadablePage, BannerType::Error);
    }
}

void PageDataHelper::prepareData(TabbedListController &controller, int tab, const JsonReply &reply, ArrivedRows rows)
{
    auto members = controller.tab(tab);
    if (!members)
        return;
    Page page;
    try {
        page = readPage(members->dataModel, reply, std::move(rows));
    } catch (const std::exception &error) {
        showUnreadablePage(controller, tab);
        reportUnreadablePage(error);
        return;
    }
    members->moreData.set(page.hasNextPage);
    if (page.nextPage)
        members->usePage.set(*page.nextPage);
    if (!page.records.isEmpty())
        members->data.update([&page](RecordList &records) { records.append(page.records); });
    members->pageError.set({});
    members->isLoading.set(false);
}

void resetThenFetchNewData(TabbedListController &controller, int tab)
{
    auto members = controller.tab(tab);
    if (!members || members->isLoading.get())
        return;
    PageDataHelper::prepareVariables(controller, tab);
    async::spawn(controller.fetchData(tab));
}

void loadShownTab(TabbedListController &controller)
{
    const ListTab *shown = controller.tab(controller.selectedTab.get());
    if (!shown || shown->isLoading.get() || !shown->data.get().isEmpty())
        return;
    resetThenFetchNewData(controller, controller.selectedTab.get());
}

QCoro::Task<std::optional<RecordList>> fetchEveryPage(ListDecoder decoder, nlohmann::ordered_json body, QString useApi)
{
    RecordList records;
    int page = 1;
    int pagesRead = 0;
    while (true) {
        body["usePage"] = page;
        ArrivedRows rows;
        std::optional<ApiReply> reply;
        try {
            reply = co_await BasicApiProvider::instance().jsonListApi(useApi, HttpVerb::Post, body,
                                                                      arrivingRows(decoder, rows));
        } catch (const ApiError &error) {
            // A failed request has been shown by the failure road; one whose reply did not
            // read (it came whole or was refused while it arrived) is shown here.
            if (!error.clientError())
                myMaterialBanner(PageDataHelper::kUnreadablePage, BannerType::Error);
            co_return std::nullopt;
        }
        Page read;
        try {
            read = readPage(decoder, **reply, std::move(rows), Paging::MayBeAbsent);
            // A server that points back would keep this loop going for ever.
            if (read.hasNextPage && (!read.nextPage || *read.nextPage <= page))
                throw JsonError(R"(reply: key "nextPage": not after the page asked for)");
        } catch (const std::exception &error) {
            myMaterialBanner(PageDataHelper::kUnreadablePage, BannerType::Error);
            reportUnreadablePage(error);
            co_return std::nullopt;
        }
        records.append(read.records);
        if (!read.hasNextPage)
            co_return records;
        // A server that always has a next page would be followed for ever: the pages read
        // so far are what the form offers, and the user is told the list goes on.
        if (++pagesRead >= bounds::kMaxListPages) {
            myMaterialBanner(kListCutShort, BannerType::Warning);
            qCWarning(lcHttp).noquote() << "list cut short after" << pagesRead << "pages of" << useApi;
            co_return records;
        }
        page = *read.nextPage;
    }
}

QWidget *listRowOrProgress(TabbedListController &controller, int tab, QWidget *context, int index,
                           const std::function<QWidget *(QWidget *context, int index)> &screenRow)
{
    const auto members = controller.tab(tab);
    if (!members || index >= members->data.get().size())
        return buildProgressRow(context);
    return screenRow(context, index);
}

QWidget *buildProgressRow(QWidget *context)
{
    auto *row = new QWidget(context);
    row->setObjectName(QStringLiteral("progressRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 12, 0, 12);
    line->addWidget(new ui::CircularProgress(36, row), 0, Qt::AlignCenter);
    return row;
}

void warnNoRecordToEdit(const char *kind, const QString &id)
{
    qWarning().nospace() << "No " << kind << " to edit under the id " << id;
}

void selectTabFromArguments(state::Observable<int> &selectedTab, const QVariantMap &arguments, int tabs)
{
    bool isNumber = false;
    const int tab = arguments.value(QStringLiteral("tab")).toString().toInt(&isNumber);
    if (isNumber && tab >= 0 && tab < tabs)
        selectedTab.set(tab);
}

}  // namespace ferrowin
