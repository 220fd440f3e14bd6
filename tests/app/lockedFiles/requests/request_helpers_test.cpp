/*
 * Exercises the request helpers through a signed-in test client against a test server. The checks
 * cover the exact method, endpoint and body each helper sends; occupation suggestions with typed
 * text escaped for regex; and the PDF and SMS calls. They also cover marking a member not
 * interested, which reloads the expired list only when one is registered, the sidebar's loading
 * flag, and strict decoding of paged and single replies. Failures are checked for the banners they
 * show, what they throw and what they leave untouched. Fixture members such as `server`,
 * `banners`, `navigator`, `reports` and `token` come from `SignedInClient`.
 */
#include "app/dataModels/gym_packages.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "platform/state/registry.h"
#include "support/case_name.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QRegularExpression>

#include <functional>

using namespace ferrowin;
using Json = nlohmann::ordered_json;

namespace {

// What the helpers reach of the expired and in-active list: its reload.
class RecordingExpiredList : public QObject, public ExpiredNonactiveList {
public:
    // The helpers find the list through the registry, so it is reachable only while this object
    // lives and is removed when it goes out of scope.
    RecordingExpiredList() { state::Registry::instance().put<ExpiredNonactiveList>(this); }
    ~RecordingExpiredList() override { state::Registry::instance().remove<ExpiredNonactiveList>(this); }
    // Counts reloads; the other overrides do nothing, as the helpers under test reach only the
    // reload.
    void initPageData() override { ++reloads; }
    QWidget *tab1builder(QWidget *, int) override { return nullptr; }
    QCoro::Task<> fetchDataTab1() override { co_return; }
    void myFormTab1(ferrowin::FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }
    int reloads = 0;
};

// A dashboard that does nothing; the tests use only its `isLoadingSideBarTab1` state, which it
// inherits.
class PanelDashboard : public QObject, public DashboardContract {
public:
    void closeOpenDrawer() override {}
    void selectMainTab(int) override {}
};

// One helper call: what it sends, byte for byte, and where.
struct WireCase {
    const char *name;
    // Runs the helper for the member id the test looked up.
    std::function<void(const QString &memberId)> call;
    const char *endpoint;
    const char *method;
    // Builds the expected bytes from the same id, so bodies that hold the id can be compared
    // exactly.
    std::function<QByteArray(const QString &memberId)> body;
};

void PrintTo(const WireCase &c, std::ostream *out)
{
    *out << c.name;
}

// Wraps a body that does not depend on the member id.
QByteArray fixed(const char *body)
{
    return QByteArray(body);
}

const WireCase kWireCases[] = {
    {"occupationSuggestions",
     [](const QString &) {
         ::test::finish(searchTypeaHead({{"memberOccupation", searchPattern(QStringLiteral("Eng"))}}));
     },
     "common/typeData", "POST",
     [](const QString &) {
         // The typed text is sent as a case-insensitive `$regex` on the field; "Eng" holds no
         // regex characters, so it is sent unchanged.
         return fixed(R"({"textId":"memberOccupation","useModel":"MemberInfo",)"
                      R"("useWhere":{"memberOccupation":{"$regex":"Eng","$options":"i"}},"useMessage":"Type Data"})");
     }},
    {"document",
     [](const QString &id) {
         ::test::finish(getPdfBuffer({{"selectedType", "profile"}, {"selectedId", id.toStdString()}}));
     },
     "share/getPdf", "POST",
     [](const QString &id) { return R"({"selectedType":"profile","selectedId":")" + id.toUtf8() + R"("})"; }},
    {"reminder",
     [](const QString &) {
         ::test::finish(sendSms({{"selectedType", "followUp"}, {"useContact", "919812345678"}, {"useName", "Asha"}}));
     },
     "share/sendSms", "POST",
     [](const QString &) {
         return fixed(R"({"selectedType":"followUp","useContact":"919812345678","useName":"Asha"})");
     }},
    {"markInactive", [](const QString &id) { ::test::finish(markNotInterested(id)); }, "common/updateOne", "PUT",
     [](const QString &id) {
         // The update names the member by id alone and sends the flag as given; the second
         // argument of `markNotInterested` flips it to false.
         return R"({"useModel":"MemberInfo","useMessage":"Member Info","useData":{"isNotInterested":true},)"
                R"("useUpdateWhere":")"
                + id.toUtf8() + R"(","skipMiddleWare":true})";
     }},
    {"markInterestedAgain", [](const QString &id) { ::test::finish(markNotInterested(id, false)); }, "common/updateOne",
     "PUT",
     [](const QString &id) {
         return R"({"useModel":"MemberInfo","useMessage":"Member Info","useData":{"isNotInterested":false},)"
                R"("useUpdateWhere":")"
                + id.toUtf8() + R"(","skipMiddleWare":true})";
     }},
};

class WireTest : public ::test::SignedInClient, public ::testing::WithParamInterface<WireCase> {};

class RequestHelpersTest : public ::test::SignedInClient {
protected:
    // The id of the first MemberInfo record the server holds.
    QString memberId() const { return QString::fromStdString(firstRecord("MemberInfo").at("_id").get<std::string>()); }
};

}  // namespace

TEST_P(WireTest, SendsExactlyThisBodyThere)
{
    const WireCase &c = GetParam();
    const QString member = QString::fromStdString(firstRecord("MemberInfo").at("_id").get<std::string>());
    // Resetting after the lookup means the count below covers only what the helper sent.
    server.reset();
    c.call(member);
    const auto request = onlyRequestTo(QString::fromLatin1(c.endpoint));
    EXPECT_EQ(request.method, QString::fromLatin1(c.method));
    EXPECT_EQ(request.body, c.body(member));
    // A 200 shows the request carried the token the server accepts.
    EXPECT_EQ(request.status, 200) << "the server accepts it, token included";
    EXPECT_EQ(server.requests().size(), 1u) << "nothing else is sent";
}

INSTANTIATE_TEST_SUITE_P(RequestHelpers, WireTest, ::testing::ValuesIn(kWireCases), ::test::caseName);

TEST_F(RequestHelpersTest, OccupationSuggestionsComeInTheServersOrder)
{
    const Json member = firstRecord("MemberInfo");
    const std::string occupation = member.at("memberOccupation").get<std::string>();
    ASSERT_GE(occupation.size(), 3u);
    // An empty `useWhere` asks the server itself for every occupation, giving the order the helper
    // must keep.
    const auto expected = server.call(QStringLiteral("common/typeData"),
                                      {{"textId", "memberOccupation"},
                                       {"useModel", "MemberInfo"},
                                       {"useWhere", Json::object()},
                                       {"useMessage", "Type Data"}},
                                      token);
    QStringList all;
    for (const auto &text : expected.body.at("data"))
        all << QString::fromStdString(text.get<std::string>());
    EXPECT_EQ(::test::finish(searchTypeaHead(Json::object())), all);

    // The first three letters of a real occupation, lower-cased, must still find it, as the
    // pattern ignores case.
    const QString typed = QString::fromStdString(occupation.substr(0, 3)).toLower();
    const QStringList matching = ::test::finish(searchTypeaHead({{"memberOccupation", searchPattern(typed)}}));
    EXPECT_TRUE(matching.contains(QString::fromStdString(occupation)));
    for (const QString &text : matching)
        EXPECT_TRUE(text.contains(typed, Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(RequestHelpersTest, TypedRegexCharactersMatchThemselves)
{
    // Unescaped, "(" is a broken pattern and "." would match anything.
    EXPECT_TRUE(
        ::test::finish(searchTypeaHead({{"memberOccupation", searchPattern(QStringLiteral("(eng"))}})).isEmpty());
    EXPECT_TRUE(
        ::test::finish(searchTypeaHead({{"memberOccupation", searchPattern(QStringLiteral("...."))}})).isEmpty());
    // An unescaped "(" would fail on the server, and a failure would leave a banner.
    EXPECT_TRUE(banners.banners.empty());
}

TEST(SearchPattern, EscapesEveryRegexCharacterAndNothingElse)
{
    // Every regex metacharacter, mixed with a hyphen, a slash, a space and a non-ASCII sign, none
    // of which may be escaped.
    const QString typed = QStringLiteral(R"(a.b*c+d?e^f$g|h(i)j[k]l{m}n\o Ravi-Kumar/9 ₹)");
    const QString escaped = escapeRegex(typed);
    EXPECT_EQ(escaped, QStringLiteral(R"(a\.b\*c\+d\?e\^f\$g\|h\(i\)j\[k\]l\{m\}n\\o Ravi-Kumar/9 ₹)"));
    // Anchored at both ends, the escaped text must match the typed text as a literal whole.
    const QRegularExpression pattern(QLatin1Char('^') + escaped + QLatin1Char('$'));
    ASSERT_TRUE(pattern.isValid());
    EXPECT_TRUE(pattern.match(typed).hasMatch());
    // The pattern holds the escaped text with the "i" option; `dump` doubles its backslash for
    // JSON.
    EXPECT_EQ(searchPattern(QStringLiteral("a.b")).dump(), R"({"$regex":"a\\.b","$options":"i"})");
}

TEST_F(RequestHelpersTest, FailedSuggestionsShowTheBannerButStayOnThePage)
{
    server.failWith(QStringLiteral("common/typeData"), 500, QStringLiteral("Search is down"));
    // A failing suggestion call throws ApiError and shows the server's message in one banner; the
    // navigator records no call.
    EXPECT_THROW(::test::finish(searchTypeaHead(Json::object())), ApiError);
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Search is down"));
    EXPECT_TRUE(navigator.calls.empty());
}

TEST_F(RequestHelpersTest, DocumentIsTheRenderedPdfsBytes)
{
    const QByteArray pdf =
        ::test::finish(getPdfBuffer({{"selectedType", "profile"}, {"selectedId", memberId().toStdString()}}));
    // The bytes are the raw PDF, from its header to its end marker.
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}

TEST_F(RequestHelpersTest, FailedDocumentIsPassedOn)
{
    // An id that finds no document makes the call fail, and the helper passes that failure to its
    // caller.
    EXPECT_THROW(
        ::test::finish(getPdfBuffer({{"selectedType", "profile"}, {"selectedId", "000000000000000000000000"}})),
        ApiError);
}

TEST_F(RequestHelpersTest, ReminderShowsTheServersAnswer)
{
    ::test::finish(sendSms({{"selectedType", "followUp"}, {"useContact", "919812345678"}, {"useName", "Asha"}}));
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Success);
    // On success, the banner shows the server's message.
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Message Sent Successfully"));
}

TEST_F(RequestHelpersTest, FailedReminderIsOnlyTheFailureRoad)
{
    // The helper returns normally on failure; the single error banner shows the message with the
    // "NotAcceptableError: " prefix removed.
    server.failWith(QStringLiteral("share/sendSms"), 400, QStringLiteral("NotAcceptableError: Low WhatsApp Balance"));
    ::test::finish(sendSms({{"selectedType", "followUp"}, {"useContact", "919812345678"}, {"useName", "Asha"}}));
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Error);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("Low WhatsApp Balance"));
}

TEST_F(RequestHelpersTest, MarkingInactiveUpdatesTheMemberAndReloadsTheOpenExpiredList)
{
    const QString id = memberId();
    RecordingExpiredList expired;
    ::test::finish(markNotInterested(id));
    // Marking reloads the registered expired list once, and the server then holds the flag as
    // true.
    EXPECT_EQ(expired.reloads, 1);
    const auto stored = server.call(QStringLiteral("common/getOne"),
                                    {{"useModel", "MemberInfo"}, {"useWhere", {{"_id", id.toStdString()}}}}, token);
    EXPECT_EQ(stored.body.at("data").at("isNotInterested"), true);

    ::test::finish(markNotInterested(id, false));
    // Clearing the mark sends false and reloads nothing.
    EXPECT_EQ(expired.reloads, 1) << "clearing the mark reloads no list";
    EXPECT_TRUE(banners.banners.empty()) << "no banner on success";
}

TEST_F(RequestHelpersTest, MarkingInactiveWithTheExpiredListClosedOnlyUpdates)
{
    ::test::finish(markNotInterested(memberId()));
    // With no list registered, the update still goes through, and nothing is reported or bannered.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).status, 200);
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_TRUE(banners.banners.empty());
}

TEST_F(RequestHelpersTest, FailedMarkReloadsNoList)
{
    RecordingExpiredList expired;
    server.failWith(QStringLiteral("common/updateOne"), 500, QStringLiteral("Busy"));
    ::test::finish(markNotInterested(memberId()));
    // A failed update does not throw and reloads nothing.
    EXPECT_EQ(expired.reloads, 0);
}

TEST_F(RequestHelpersTest, NotificationPanelAsksOnlyForABodyAndNeverStaysLoading)
{
    PanelDashboard dashboard;
    std::vector<bool> flags;
    QObject::connect(&dashboard.isLoadingSideBarTab1, &state::ObservableBase::changed, &dashboard,
                     [&] { flags.push_back(dashboard.isLoadingSideBarTab1.get()); });
    // This set records the first false; the helper then sets true while it runs and false when it
    // ends.
    dashboard.isLoadingSideBarTab1.set(false);
    ::test::finish(fetchSideBarBodyData(dashboard, 0, Json::object()));
    // An empty body sends no request at all.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));

    ::test::finish(fetchSideBarBodyData(dashboard, 0, {{"useModel", "GymPackage"}, {"useLimit", 1}}));
    const auto request = onlyRequestTo(QStringLiteral("common/getAll"));
    // A body is sent to common/getAll exactly as given.
    EXPECT_EQ(request.body, QByteArray(R"({"useModel":"GymPackage","useLimit":1})"));
    EXPECT_FALSE(dashboard.isLoadingSideBarTab1.get());

    server.failWith(QStringLiteral("common/getAll"), 500, QStringLiteral("Busy"));
    ::test::finish(fetchSideBarBodyData(dashboard, 0, {{"useModel", "GymPackage"}}));
    // A failing request still clears the loading flag.
    EXPECT_FALSE(dashboard.isLoadingSideBarTab1.get());
}

TEST_F(RequestHelpersTest, PagedAndSingleRepliesAreDecodedStrictly)
{
    namespace packages = models::gym_packages;
    const ApiReply page = ::test::finish(BasicApiProvider::instance().jsonApi(
        QStringLiteral("common/getAll"), HttpVerb::Post,
        {{"useModel", "GymPackage"}, {"useSort", "packageName"}, {"useLimit", 2}}));
    // `apiJsonHelper` decodes each row of data.docs with the given decoder; the server sorted them
    // by name.
    const QList<packages::GymPackages> two = apiJsonHelper(packages::gymPackagesFromJson, *page);
    ASSERT_EQ(two.size(), 2);
    EXPECT_LE(two[0].packageName(), two[1].packageName());

    const ApiReply broken = JsonReply::parse(R"({"data":{"docs":[{"_id":"p1"}]},"message":"x"})");
    try {
        // A row missing the record's keys throws RecordError naming the key.
        apiJsonHelper(packages::gymPackagesFromJson, *broken);
        FAIL() << "a record without its keys must not read";
    } catch (const models::RecordError &error) {
        EXPECT_NE(std::string(error.what()).find("packageName"), std::string::npos) << error.what();
    }
    // A data object without docs, or a single reply without data, is a JsonError.
    EXPECT_THROW(apiJsonHelper(packages::gymPackagesFromJson, *JsonReply::parse(R"({"data":{}})")), JsonError);
    EXPECT_THROW(apiSingleJsonHelper(packages::gymPackagesFromJson, *JsonReply::parse(R"({"message":"x"})")),
                 JsonError);
}
