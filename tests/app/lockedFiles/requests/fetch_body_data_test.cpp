/*
 * Tests paging of tabbed lists. fetchBodyData reads one page for a tab into a
 * TabbedListController: it appends the records, moves the page counter, keeps the body sent and
 * sets the loading flag around the request. resetThenFetchNewData starts a tab over from page 1. A
 * two-tab controller backed by the signed-in test server plays the screen. The server is made to
 * fail, to send malformed or oversized replies, or to send replies with odd keys; in every case a
 * page that does not read must leave the shown rows untouched and give one error banner and one
 * report. Further tests check that the row-by-row reader jsonListApi handles pages of several
 * megabytes and finds the same rows as a parse of the whole reply, and that fetchEveryPage follows
 * nextPage correctly.
 */
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/payment_methods.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "support/case_name.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QLabel>
#include <QLoggingCategory>

#include <memory>

using namespace ferrowin;
using Json = nlohmann::ordered_json;
namespace packages = models::gym_packages;
namespace methods = models::payment_methods;

namespace {

// A two-tab list as a screen writes it: packages on tab 1 and payment methods on tab 2,
// two to a page, each fetch building on the tab's base body.
class PackListController : public QObject, public TabbedListController {
public:
    // Sets the members that fetchBodyData reads: the tab count, one decoder per tab, and one base
    // body per tab. Each base body asks for 2 rows a page, so the demo data spans several pages.
    PackListController()
    {
        totalTabs = 2;
        tab1DataModel = listDecoder(packages::gymPackagesFromJson);
        tab2DataModel = listDecoder(methods::paymentMethodsFromJson);
        fetchTab1 = {{"useModel", "GymPackage"},
                     {"useWhere", {{"status", 1}}},
                     {"useSort", "packageName"},
                     {"useLimit", 2},
                     {"useMessage", "Packages"}};
        fetchTab2 = {{"useModel", "PaymentMethod"},
                     {"useWhere", {{"status", 1}}},
                     {"useSort", "methodName"},
                     {"useLimit", 2},
                     {"useMessage", "Payment Methods"}};
    }

    // Builds a label from the package name of row index on tab 1, using recordAt to read that row
    // as a package.
    QWidget *tab1builder(QWidget *context, int index) override
    {
        return new QLabel(recordAt<packages::GymPackages>(tab1Data.get(), index).packageName(), context);
    }
    // Counts every call, including one that sends nothing. It fetches only while tab1MoreData is
    // true, sending the base body with usePage set to the tab's current page. Tab 1 is index 0.
    QCoro::Task<> fetchDataTab1() override
    {
        ++fetches;
        if (tab1MoreData.get())
            co_await fetchBodyData(*this, 0, withPage(fetchTab1, tab1UsePage.get()));
    }
    // The same fetch for tab 2, which is index 1, using the tab 2 flag, page and base body.
    QCoro::Task<> fetchDataTab2() override
    {
        ++fetches;
        if (tab2MoreData.get())
            co_await fetchBodyData(*this, 1, withPage(fetchTab2, tab2UsePage.get()));
    }
    // The forms are not under test, so both form members do nothing.
    void myFormTab1(ferrowin::FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }

    // Lets tests see whether a reset started a fetch.
    int fetches = 0;

private:
    // Takes the body by value, so this helper never changes the stored base body. The usePage that
    // later appears in fetchTab1 is written back by fetchBodyData.
    static Json withPage(Json body, int page)
    {
        body["usePage"] = page;
        return body;
    }
};

// Reads the package names of a record list in order, for comparison with the server's names.
QStringList packageNames(const RecordList &records)
{
    QStringList names;
    for (qsizetype i = 0; i < records.size(); ++i)
        names << recordAt<packages::GymPackages>(records, i).packageName();
    return names;
}

class FetchBodyDataTest : public ::test::SignedInClient {
protected:
    // The names of the active packages on the server, in packageName order, read in one call with
    // no limit; these are the expected contents of all pages together. This call is also the first
    // common/getAll request in the server log.
    QStringList serverPackageNames() const
    {
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "GymPackage"}, {"useWhere", {{"status", 1}}}, {"useSort", "packageName"}}, token);
        QStringList names;
        for (const auto &doc : reply.body.at("data").at("docs"))
            names << QString::fromStdString(doc.at("packageName").get<std::string>());
        return names;
    }

    PackListController controller;
};

}  // namespace

// With 2 rows to a page, the first fetch moves tab1UsePage from 1 to 2, and the loading flag
// changes exactly twice, first to true and then to false.
TEST_F(FetchBodyDataTest, PagesAreAppendedUntilTheLastAndTheTabNeverStaysLoading)
{
    const QStringList all = serverPackageNames();
    ASSERT_GE(all.size(), 5) << "the demo club has packages for three pages";

    std::vector<bool> loading;
    QObject::connect(&controller.isLoadingTab1, &state::ObservableBase::changed, &controller,
                     [&] { loading.push_back(controller.isLoadingTab1.get()); });
    ::test::finish(controller.fetchDataTab1());
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(packageNames(controller.tab1Data.get()), all.mid(0, 2));
    EXPECT_TRUE(controller.tab1MoreData.get());
    EXPECT_EQ(controller.tab1UsePage.get(), 2);
    EXPECT_EQ(controller.fetchTab1.dump(),
              R"({"useModel":"GymPackage","useWhere":{"status":1},"useSort":"packageName",)"
              R"("useLimit":2,"useMessage":"Packages","usePage":1})")
        << "the last body sent is kept for the form saves";

    // Follows the remaining pages until the server says none follow. The bound of 10 turns endless
    // paging into a failure instead of a hang.
    int page = 2;
    while (controller.tab1MoreData.get()) {
        ::test::finish(controller.fetchDataTab1());
        ASSERT_LE(++page, 10);
    }
    EXPECT_EQ(packageNames(controller.tab1Data.get()), all);
    // The last page asked for is the package count divided by two, rounded up; with 5 packages
    // that is 3. After the last page the counter stays at 3 instead of moving on.
    const int lastAsked = (int(all.size()) + 1) / 2;
    EXPECT_EQ(controller.tab1UsePage.get(), lastAsked) << "the last page keeps the page that was asked for";
    EXPECT_FALSE(controller.isLoadingTab1.get());
    const auto requests = server.requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(int(requests.size()), lastAsked + 1);  // the test's own read first
    // Pages are asked for in order 1, 2, and so on, with none repeated or skipped.
    for (int i = 1; i <= lastAsked; ++i)
        EXPECT_EQ(requests[std::size_t(i)].json().at("usePage"), i);
}

// fetchBodyData with index 1 fills only the tab 2 members and leaves tab 1 empty.
TEST_F(FetchBodyDataTest, SecondTabUsesItsOwnMembers)
{
    ::test::finish(fetchBodyData(controller, 1, controller.fetchTab2));
    EXPECT_EQ(controller.tab2Data.get().size(), 2);
    EXPECT_EQ(recordAt<methods::PaymentMethods>(controller.tab2Data.get(), 0).methodName(),
              QStringLiteral("Bank Transfer"));
    EXPECT_TRUE(controller.tab1Data.get().isEmpty());
    EXPECT_FALSE(controller.isLoadingTab2.get());
    EXPECT_EQ(controller.fetchTab2.at("useMessage"), "Payment Methods");
}

// A 500 on the second page keeps the two rows, the page counter and the more-data flag, so the
// same page is asked for again on the next fetch. The server's message is the only banner, and the
// page error stays empty.
TEST_F(FetchBodyDataTest, FailedPageKeepsTheRowsShown)
{
    ::test::finish(controller.fetchDataTab1());
    ASSERT_EQ(controller.tab1Data.get().size(), 2);
    server.failWith(QStringLiteral("common/getAll"), 500, QStringLiteral("Database busy"));
    ::test::finish(controller.fetchDataTab1());
    EXPECT_EQ(controller.tab1Data.get().size(), 2);
    EXPECT_EQ(controller.tab1UsePage.get(), 2);
    EXPECT_TRUE(controller.tab1MoreData.get());
    EXPECT_FALSE(controller.isLoadingTab1.get());
    EXPECT_TRUE(controller.tab1PageError.get().isEmpty()) << "the failure road told the user already";
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Database busy"));
}

// A reply that is no JSON at all says no more that the list is empty than a record that
// does not read: the tab shows the same page error, and the report says the reply did not read.
TEST_F(FetchBodyDataTest, ReplyThatIsNoJsonIsThePageErrorToo)
{
    ::test::finish(controller.fetchDataTab1());
    // A copy of what was shown, to prove that the bad reply adds nothing.
    const RecordList shown = controller.tab1Data.get();
    ASSERT_EQ(shown.size(), 2);
    banners.banners.clear();
    reports.reports.clear();
    server.malformed(QStringLiteral("common/getAll"), 1);
    ::test::finish(controller.fetchDataTab1());

    EXPECT_EQ(controller.tab1Data.get(), shown);
    EXPECT_EQ(controller.tab1UsePage.get(), 2);
    EXPECT_FALSE(controller.isLoadingTab1.get());
    // Unlike a server failure, an unreadable reply also sets the tab's page error to
    // kUnreadablePage, in addition to showing the banner.
    EXPECT_EQ(controller.tab1PageError.get(), PageDataHelper::kUnreadablePage);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Error);
    EXPECT_EQ(banners.banners[0].message, PageDataHelper::kUnreadablePage);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].errorType, QStringLiteral("ReplyDecodeError"));
}

// A reply with status 200 that parses as JSON but not as a page, together with the key that makes
// it unreadable.
struct BadPageCase {
    const char *name;
    const char *reply;
    const char *named;  // what the report and the request log must name
};

// The request log's lines while it lives, with the log turned on.
class RequestLogCapture {
public:
    // Turns on the debug output of the ferrowin.http category and installs a handler that keeps
    // only that category's lines. The list is reached through a static pointer because a message
    // handler is a plain function and cannot capture.
    RequestLogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("ferrowin.http.debug=true"));
        s_lines = &lines;
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &line) {
            if (context.category && QLatin1String(context.category) == QLatin1String("ferrowin.http"))
                s_lines->append(line);
        });
    }
    // Puts the previous handler back, clears the filter rules and drops the pointer, so that no
    // later message is written into a list that no longer exists.
    ~RequestLogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_lines = nullptr;
    }
    QStringList lines;

private:
    // Only one capture may exist at a time, because a second one would repoint this.
    static inline QStringList *s_lines = nullptr;
    QtMessageHandler m_previous;
};

void PrintTo(const BadPageCase &c, std::ostream *out)
{
    *out << c.name;
}

class BadPageTest : public FetchBodyDataTest, public ::testing::WithParamInterface<BadPageCase> {};

// Each reply differs from a readable page in one key. A package lacks updatedAt; packageDuration
// is written as 3.0 where a whole number is read; data lacks hasNextPage; data lacks docs; and
// nextPage is too large for a 32-bit counter.
const BadPageCase kBadPages[] = {
    {"recordWithoutAKey",
     R"({"data":{"docs":[{"_id":"p9","packageName":"Gold","packageDetails":"","packageDurationUnit":"Months",)"
     R"("packageDuration":3,"packagePrice":1500,"packageGst":"NA","profileImage":"","hsn":"","status":1,)"
     R"("createdAt":"2024-01-01T00:00:00.000Z"}],"hasNextPage":false,"nextPage":null},"message":"ok"})",
     "updatedAt"},
    {"wholeNumberAsReal",
     R"({"data":{"docs":[{"_id":"p9","packageName":"Gold","packageDetails":"","packageDurationUnit":"Months",)"
     R"("packageDuration":3.0,"packagePrice":1500,"packageGst":"NA","profileImage":"","hsn":"","status":1,)"
     R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-01T00:00:00.000Z"}],"hasNextPage":false,)"
     R"("nextPage":null},"message":"ok"})",
     "packageDuration"},
    {"pageWithoutPaging", R"({"data":{"docs":[]},"message":"ok"})", "hasNextPage"},
    {"replyWithoutDocs", R"({"data":{"hasNextPage":false},"message":"ok"})", "docs"},
    // Cut to 32 bits it would be page 2 again.
    {"nextPageBeyondAPageCounter", R"({"data":{"docs":[],"hasNextPage":true,"nextPage":4294967298},"message":"ok"})",
     "nextPage"},
};

// The user sees only the plain unreadable-page message. The report's text, and exactly one log
// line saying the list page was not read, both name the key at fault.
TEST_P(BadPageTest, IsAPlainErrorForTheUserWithTheDetailInTheReportAndTheLog)
{
    ::test::finish(controller.fetchDataTab1());
    const RecordList shown = controller.tab1Data.get();
    ASSERT_EQ(shown.size(), 2);
    banners.banners.clear();
    server.failWithBody(QStringLiteral("common/getAll"), 200, GetParam().reply);
    // Created after the first fetch, so that only the bad page's log lines are captured.
    RequestLogCapture log;
    ::test::finish(controller.fetchDataTab1());

    EXPECT_EQ(controller.tab1Data.get(), shown) << "no record of the page is added";
    EXPECT_EQ(controller.tab1UsePage.get(), 2);
    EXPECT_TRUE(controller.tab1MoreData.get());
    EXPECT_FALSE(controller.isLoadingTab1.get());
    EXPECT_EQ(controller.tab1PageError.get(), PageDataHelper::kUnreadablePage);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Error);
    EXPECT_EQ(banners.banners[0].message, PageDataHelper::kUnreadablePage);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(reports.reports[0].errorText.contains(QLatin1String(GetParam().named)));
    const QStringList detail = log.lines.filter(QStringLiteral("list page not read"));
    ASSERT_EQ(detail.size(), 1) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(detail[0].contains(QLatin1String(GetParam().named))) << detail[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(FetchBodyData, BadPageTest, ::testing::ValuesIn(kBadPages), ::test::caseName);

// A reset clears the records, sets the page to 1, clears the page error and fetches again. Records
// and page notify first, then loading; more-data sends nothing because it was already true. While
// that fetch is loading, further resets are dropped, both for index 0 and for index 2.
TEST_F(FetchBodyDataTest, ResetReloadsFromTheFirstPageUnlessTheTabIsLoading)
{
    ::test::finish(controller.fetchDataTab1());
    ::test::finish(controller.fetchDataTab1());
    ASSERT_EQ(controller.tab1Data.get().size(), 4);
    // Set by hand so that the reset can be seen clearing it.
    controller.tab1PageError.set(QStringLiteral("earlier failure"));

    std::vector<QString> steps;
    const auto watch = [&](state::ObservableBase &value, const char *name) {
        QObject::connect(&value, &state::ObservableBase::changed, &controller,
                         [&steps, name] { steps.push_back(QString::fromLatin1(name)); });
    };
    watch(controller.tab1Data, "records");
    watch(controller.tab1UsePage, "page");
    watch(controller.tab1MoreData, "more");
    watch(controller.isLoadingTab1, "loading");

    const int fetchesBefore = controller.fetches;
    resetThenFetchNewData(controller, 0);
    EXPECT_EQ(steps, (std::vector<QString>{"records", "page", "loading"})) << "more-data was already true";
    EXPECT_TRUE(controller.tab1Data.get().isEmpty());
    EXPECT_EQ(controller.tab1UsePage.get(), 1);
    EXPECT_TRUE(controller.isLoadingTab1.get());
    EXPECT_TRUE(controller.tab1PageError.get().isEmpty());
    EXPECT_EQ(controller.fetches, fetchesBefore + 1);

    resetThenFetchNewData(controller, 0);
    EXPECT_EQ(controller.fetches, fetchesBefore + 1) << "a reset while loading is dropped";
    resetThenFetchNewData(controller, 2);
    EXPECT_EQ(controller.fetches, fetchesBefore + 1);

    ASSERT_EVENTUALLY(!controller.isLoadingTab1.get());
    EXPECT_EQ(controller.tab1Data.get().size(), 2);
}

// The controller is destroyed while its fetch is still waiting for a reply; finishing the task
// afterwards must raise no banner and no report.
TEST_F(FetchBodyDataTest, ReplyAfterTheScreenClosedDoesNothing)
{
    auto closing = std::make_unique<PackListController>();
    auto fetch = closing->fetchDataTab1();
    closing.reset();
    ::test::finish(std::move(fetch));
    EXPECT_TRUE(banners.banners.empty());
    EXPECT_TRUE(reports.reports.empty());
}

namespace {

// A page of `count` packages whose names hold what could end a row early; row `broken`
// (if any) is no JSON.
QByteArray largePackagePage(int count, int broken = -1)
{
    // Rows are separated by a comma, and every seventh separator also holds a newline and spaces,
    // so the reader meets whitespace between rows.
    std::string page = R"({"data":{"docs":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            page += i % 7 == 0 ? ",\n  " : ",";
        // Each name holds an escaped quote, a brace, a bracket, a backslash and a non-ASCII mark.
        // A reader that looked for the end of a row without following strings would take these as
        // that end.
        page += R"({"_id":"p)" + std::to_string(i) + R"(","packageName":"Pack \")" + std::to_string(i)
                + R"(\" }],\\ ✓","packageDetails":"","packageDurationUnit":"Months","packageDuration":3,)"
                + R"("packagePrice":)" + (i == broken ? std::string("15x0") : std::to_string(1000 + i))
                + R"(,"packageGst":"NA","profileImage":"","hsn":"","status":1,)"
                + R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-01T00:00:00.000Z"})";
    }
    // The page says another follows, so the tab should keep its more-data flag and move to page 2.
    page += R"(],"hasNextPage":true,"nextPage":2},"message":"Packages"})";
    return QByteArray::fromStdString(page);
}

// Larger than the pieces in which the transport reads a list reply, so that rows are broken
// between pieces.
constexpr int kLargePage = 8000;

}  // namespace

// 8000 rows make a page larger than 2 MiB. useLimit is raised to match, because a page with more
// rows than were asked for is refused. Rows at the start, at 6999 and at the end are checked for
// both name and price, to show that no row was cut where pieces of the reply meet.
TEST_F(FetchBodyDataTest, ALargePageIsReadRowByRowAsItArrives)
{
    const QByteArray page = largePackagePage(kLargePage);
    ASSERT_GT(page.size(), 2 * 1024 * 1024);
    // Asked for as many as come: a page larger than asked for does not read.
    controller.fetchTab1["useLimit"] = kLargePage;
    server.failWithBody(QStringLiteral("common/getAll"), 200, page);
    ::test::finish(controller.fetchDataTab1());

    const RecordList &records = controller.tab1Data.get();
    ASSERT_EQ(records.size(), kLargePage);
    for (int i : {0, 1, 6999, kLargePage - 1}) {
        const auto &package = recordAt<packages::GymPackages>(records, i);
        EXPECT_EQ(package.packageName(), QStringLiteral("Pack \"%1\" }],\\ ✓").arg(i));
        EXPECT_EQ(package.packagePrice(), 1000 + i);
    }
    EXPECT_TRUE(controller.tab1MoreData.get());
    EXPECT_EQ(controller.tab1UsePage.get(), 2);
    EXPECT_TRUE(controller.tab1PageError.get().isEmpty());
    EXPECT_TRUE(banners.banners.empty());
}

// jsonListApi hands each row to the callback and keeps only the rest of the reply, with docs left
// empty and the paging keys and message kept. receivedSize still counts every byte received.
TEST_F(FetchBodyDataTest, AListReplyKeepsOnlyWhatIsNotItsRows)
{
    const QByteArray page = largePackagePage(kLargePage);
    controller.fetchTab1["useLimit"] = kLargePage;
    server.failWithBody(QStringLiteral("common/getAll"), 200, page);
    int rows = 0;
    const ApiReply rest = ::test::finish(
        BasicApiProvider::instance().jsonListApi(QStringLiteral("common/getAll"), HttpVerb::Post, controller.fetchTab1,
                                                 [&rows](simdjson::dom::element) { ++rows; }));
    EXPECT_EQ(rows, kLargePage);
    EXPECT_EQ(rest->receivedSize(), std::size_t(page.size()));
    EXPECT_EQ(rest->bytes(), R"({"data":{"docs":[],"hasNextPage":true,"nextPage":2},"message":"Packages"})");
    EXPECT_EQ(rest->message(), QStringLiteral("Packages"));
}

// A row that is no JSON, far into a reply read as it arrives, is a reply that does not read,
// as it is when the reply is read whole: nothing of the page is shown.
TEST_F(FetchBodyDataTest, ARowThatIsNoJsonLeavesThePageUnread)
{
    ::test::finish(controller.fetchDataTab1());
    const RecordList shown = controller.tab1Data.get();
    ASSERT_EQ(shown.size(), 2);
    banners.banners.clear();
    reports.reports.clear();
    controller.fetchTab1["useLimit"] = kLargePage;
    // Row 5000 of 8000 is broken, far past the first pieces of the reply, yet none of the rows
    // read before it is added to the tab.
    server.failWithBody(QStringLiteral("common/getAll"), 200, largePackagePage(kLargePage, 5000));
    ::test::finish(controller.fetchDataTab1());

    EXPECT_EQ(controller.tab1Data.get(), shown);
    EXPECT_EQ(controller.tab1UsePage.get(), 2);
    EXPECT_EQ(controller.tab1PageError.get(), PageDataHelper::kUnreadablePage);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, PageDataHelper::kUnreadablePage);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].errorType, QStringLiteral("ReplyDecodeError"));
}

// A failure's body is left whole to the failure road, however long it is.
TEST_F(FetchBodyDataTest, AFailedListReplyIsReadWholeByTheFailureRoad)
{
    ::test::finish(controller.fetchDataTab1());
    banners.banners.clear();
    // A message of 3 MiB. The failure body is not split into rows, and the banner's message begins
    // with the server's text.
    const std::string message(3 * 1024 * 1024, 'x');
    server.failWithBody(QStringLiteral("common/getAll"), 500,
                        QByteArray::fromStdString(R"({"message":"Busy )" + message + R"("})"));
    ::test::finish(controller.fetchDataTab1());
    EXPECT_EQ(controller.tab1Data.get().size(), 2);
    EXPECT_FALSE(controller.isLoadingTab1.get());
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_TRUE(banners.banners[0].message.startsWith(QStringLiteral("Busy xxx")));
}

namespace {

// The server's packages as rows, for replies made up around them.
std::string packageRows(const ferrowin::test::StandinServer &server, const QString &token, int first, int count)
{
    // Reads all packages sorted by name and returns rows first to first + count - 1 as JSON array
    // text. The at calls throw if the server holds fewer rows.
    const auto reply =
        server.call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}, {"useSort", "packageName"}}, token);
    Json rows = Json::array();
    for (int i = first; i < first + count; ++i)
        rows.push_back(reply.body.at("data").at("docs").at(std::size_t(i)));
    return rows.dump();
}

}  // namespace

// Two "docs" in "data", the first written with an escape: a parser of the whole reply finds
// the first, and so must the road that reads the rows as they arrive.
TEST_F(FetchBodyDataTest, TheRowRoadReadsTheRowsALookupOfTheWholeReplyFinds)
{
    // Two different sets of rows, so a reader that took the wrong docs key gives names that differ
    // from the expected ones.
    const std::string first = packageRows(server, token, 0, 2);
    const std::string second = packageRows(server, token, 2, 1);
    const struct {
        const char *what;
        std::string reply;
    } cases[] = {
        {"escaped docs, then plain",
         R"({"data":{"d\u006fcs":)" + first + R"(,"docs":)" + second + R"(,"hasNextPage":false},"message":"ok"})"},
        {"escaped in capitals", R"({"data":{"\u0064\u006F\u0063\u0073":)" + first + R"(,"docs":)" + second
                                    + R"(,"hasNextPage":false},"message":"ok"})"},
        {"escaped data, then plain", R"({"d\u0061ta":{"docs":)" + first + R"(,"hasNextPage":false},"data":{"docs":)"
                                         + second + R"(,"hasNextPage":false},"message":"ok"})"},
        {"an escape that is no letter of the name",
         R"({"data":{"d\u00f6cs":)" + second + R"(,"docs":)" + first + R"(,"hasNextPage":false},"message":"ok"})"},
    };
    // The expected names come from passing a reply that holds only the first rows through the
    // whole-reply parser. In the last case the escape spells a different key, so the plain docs
    // key, which holds first, is the one read.
    const QStringList expected = packageNames(apiJsonHelper(
        listDecoder(packages::gymPackagesFromJson),
        *JsonReply::parse(QByteArray::fromStdString(R"({"data":{"docs":)" + first + R"(,"hasNextPage":false}})"))));
    ASSERT_EQ(expected.size(), 2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        server.failWithBody(QStringLiteral("common/getAll"), 200, QByteArray::fromStdString(c.reply));
        // Each case is read both as a whole through jsonApi and row by row through a reset of tab
        // 1, and both reads must give the expected names.
        const ApiReply whole = ::test::finish(BasicApiProvider::instance().jsonApi(
            QStringLiteral("common/getAll"), HttpVerb::Post, controller.fetchTab1));
        EXPECT_EQ(packageNames(apiJsonHelper(controller.tab1DataModel, *whole)), expected);

        resetThenFetchNewData(controller, 0);
        ASSERT_EVENTUALLY(!controller.isLoadingTab1.get());
        EXPECT_EQ(packageNames(controller.tab1Data.get()), expected);
        EXPECT_TRUE(controller.tab1PageError.get().isEmpty());
    }
}

// The read of every page (a member's whole ledger, for the balance) follows the pages the
// server names, and takes a reply that names none as the whole list.
TEST_F(FetchBodyDataTest, EveryPageIsReadUntilTheReplySaysItIsTheLast)
{
    const std::string rows = packageRows(server, token, 0, 3);
    const struct {
        const char *what;
        std::string reply;
        int rows;  // -1: the read fails, with the unreadable-page banner
    } cases[] = {
        {"a reply without paging keys", R"({"data":{"docs":)" + rows + R"(},"message":"ok"})", 3},
        {"the last page", R"({"data":{"docs":)" + rows + R"(,"hasNextPage":false,"nextPage":null},"message":"ok"})", 3},
        {"a next page beyond a page counter",
         R"({"data":{"docs":)" + rows + R"(,"hasNextPage":true,"nextPage":4294967298},"message":"ok"})", -1},
        {"a next page without a number", R"({"data":{"docs":)" + rows + R"(,"hasNextPage":true},"message":"ok"})", -1},
        {"a next page number alone", R"({"data":{"docs":)" + rows + R"(,"nextPage":2},"message":"ok"})", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        banners.banners.clear();
        server.failWithBody(QStringLiteral("common/getAll"), 200, QByteArray::fromStdString(c.reply), 1);
        const std::optional<RecordList> read = ::test::finish(fetchEveryPage(
            listDecoder(packages::gymPackagesFromJson), {{"useModel", "GymPackage"}, {"useMessage", "Packages"}}));
        // Each case makes exactly one request. A last page, or a reply with no paging keys, ends
        // the read, and a page whose next page cannot be read stops it without a retry.
        EXPECT_EQ(server.requestsTo(QStringLiteral("common/getAll")).size(), 1u) << "no page is asked for twice";
        // A failed read returns no list at all, not even the rows of the page already received.
        if (c.rows < 0) {
            EXPECT_FALSE(read.has_value());
            ASSERT_EQ(banners.banners.size(), 1u);
            EXPECT_EQ(banners.banners[0].message, PageDataHelper::kUnreadablePage);
        } else {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->size(), c.rows);
            EXPECT_TRUE(banners.banners.empty());
        }
    }
}
