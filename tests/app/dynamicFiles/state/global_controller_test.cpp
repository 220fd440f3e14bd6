/*
 * Tests the global controller's start-up load, which reads the signed-in staff record and then
 * asks for the master lists and the business record together. Each part keeps its own loading
 * flag, and isLoadingData is their OR. WorkingDataTest runs against a signed-in client and a test
 * server; its helpers run a load to completion, ask the server directly for the ids a list should
 * hold, and check all four flags at once. Parameterised suites inject one fault at a time and
 * check what is stored, what stays flagged and what is reported. Other tests cover refills of the
 * master lists, late replies after a sign-in has ended, and the package dropdown builders.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/server/json_reply.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/stores/storage_helper.h"
#include "platform/services/crash_reporter.h"
#include "support/case_name.h"
#include "support/ctest_labels.h"
#include "support/program_screens.h"
#include "support/signed_in_client.h"
#include "support/tokens.h"
#include "support/wait.h"

#include <functional>

using namespace ferrowin;
using Json = nlohmann::ordered_json;
using Server = ferrowin::test::StandinServer;

namespace {

// The exact bytes the load must send to common/getMultipleAll: four live-record queries, in the
// order payment methods, purposes, packages, exercise plans. The bytes are compared with the raw
// request body, so key order and spacing both matter.
const QByteArray kMasterListsBody =
    R"({"useData":[{"useModel":"PaymentMethod","useWhere":{"status":1},"useSort":"methodName"},)"
    R"({"useModel":"Purpose","useWhere":{"$and":[{"entryType":"MASTER"},{"status":1}]},"useSort":"purposeName"},)"
    R"({"useModel":"GymPackage","useWhere":{"status":1},"useSort":"packageName"},)"
    R"({"useModel":"ExercisePlan","useWhere":{"status":1},"useSort":"exercisePlanName"}]})";
// The business record request, compared byte for byte with the second getOne request of a load.
const QByteArray kBusinessBody = R"({"useModel":"BusinessInfo","useWhere":{"status":1},"useMessage":"Business Info"})";

// The staff id the token carries, or an empty string when decoding yields no id. It builds the
// expected staff request and is compared with the stored staffInfo.
QString claimedStaffId(const QString &token)
{
    return AuthHelper::decodeToken(token).id.value_or(QString());
}

class WorkingDataTest : public ::test::SignedInClient {
protected:
    // Runs fetchInitData to its end and answers what the load answered: true only when every part
    // loaded.
    bool load() { return ::test::finish(global.fetchInitData()); }

    QStringList packageNames() const
    {
        QStringList result;
        for (const auto &package : global.gymPackages)
            result << package.packageName();
        return result;
    }

    // The ids of a live collection at the demo club in the order the load asks for.
    QStringList serverIds(const char *model, const char *sort, Json where = {{"status", 1}}) const
    {
        // Asks the server itself with the same model, filter and sort the load uses, so the
        // expected order is the server's and is not rebuilt here. The filter defaults to status 1.
        const auto reply = server.call(QStringLiteral("common/getAll"),
                                       {{"useModel", model}, {"useWhere", std::move(where)}, {"useSort", sort}}, token);
        QStringList ids;
        // at() throws if the reply has no data.docs, which fails the calling test outright.
        for (const auto &doc : reply.body.at("data").at("docs"))
            ids << QString::fromStdString(doc.at("_id").get<std::string>());
        return ids;
    }

    // Works for any record type that offers id(), and keeps the list's order.
    template <class Record>
    static QStringList idsOf(const QList<Record> &records)
    {
        QStringList ids;
        for (const auto &record : records)
            ids << record.id();
        return ids;
    }

    // isLoadingData must equal the OR of the three part flags in every state checked.
    void expectFlags(bool staff, bool records, bool business) const
    {
        EXPECT_EQ(global.isLoadingStaff.get(), staff);
        EXPECT_EQ(global.isLoadingRecords.get(), records);
        EXPECT_EQ(global.isLoadingBusiness.get(), business);
        EXPECT_EQ(global.isLoadingData.get(), staff || records || business);
    }
};

}  // namespace

TEST_F(WorkingDataTest, LoadsStaffThenMenusListsAndBusinessInOrder)
{
    // Set before the load so the test can see the load clear it afterwards.
    global.selectedSideKey.set(QStringLiteral("attendance"));
    ASSERT_TRUE(load());

    // The staff record first; the master lists and the business record are then asked
    // together, so they may reach the server in either order.
    const auto requests = server.requests();
    // Exactly three requests go out: the staff getOne, the getMultipleAll and the business getOne.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, QStringLiteral("/ferrowin/_api/common/getOne"));
    EXPECT_EQ(requests[0].body,
              R"({"useModel":"AdminStaff","useWhere":{"_id":")" + claimedStaffId(token).toUtf8() + R"("}})");
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/getMultipleAll")).body, kMasterListsBody);
    // The first getOne is the staff request, since it went out before the other two, so the second
    // one has to be the business record.
    const auto getOne = server.requestsTo(QStringLiteral("common/getOne"));
    ASSERT_EQ(getOne.size(), 2u);
    EXPECT_EQ(getOne[1].body, kBusinessBody);
    for (const auto &request : requests)
        EXPECT_EQ(request.status, 200);
    // A load that succeeds clears every part flag, and so clears isLoadingData too.
    expectFlags(false, false, false);
    EXPECT_EQ(global.syncDate.get(), myTodayDate());
    EXPECT_EQ(global.selectedSideKey.get(), QString());
    ASSERT_TRUE(global.staffInfo.has_value());
    EXPECT_EQ(global.staffInfo->id(), claimedStaffId(token));
    ASSERT_TRUE(global.businessInfo.has_value());
    EXPECT_EQ(global.whatsAppBalance.get(), global.businessInfo->smsLimit());
    // The demo club's business record has an smsLimit of 100, and the balance is taken from it.
    EXPECT_EQ(global.whatsAppBalance.get(), 100);
    EXPECT_TRUE(global.isDesktopSideBarShown.get());

    EXPECT_EQ(idsOf(global.paymentMethods), serverIds("PaymentMethod", "methodName"));
    EXPECT_EQ(idsOf(global.purposes), serverIds("Purpose", "purposeName",
                                                {{"$and", Json::array({{{"entryType", "MASTER"}}, {{"status", 1}}})}}));
    EXPECT_EQ(idsOf(global.gymPackages), serverIds("GymPackage", "packageName"));
    EXPECT_EQ(idsOf(global.exercisePlans), serverIds("ExercisePlan", "exercisePlanName"));
    EXPECT_EQ(global.packageSearchItems.get().size(), global.gymPackages.size());
    // The search list has one item per package; the menu has one more, the leading "All" entry
    // with an empty id.
    EXPECT_EQ(global.packageMenuItems.get().size(), global.gymPackages.size() + 1);
    EXPECT_TRUE(banners.banners.empty());
    EXPECT_TRUE(reports.reports.empty());

    // The client starts them in the order staff, master lists, business record.
    services::CrashReporter::instance().capture({});
    ASSERT_EQ(reports.reports.size(), 1u);
    QStringList sent;
    for (const auto &crumb : reports.reports[0].breadcrumbs) {
        if (crumb.message == u"API Request")
            sent << QString::fromStdString(crumb.data.at("url").get<std::string>()).section(u'/', -2);
    }
    // Only the last three crumbs are compared, because the sign-in before the test may have left
    // earlier request crumbs.
    ASSERT_GE(sent.size(), 3);
    EXPECT_EQ(sent.mid(sent.size() - 3),
              (QStringList{QStringLiteral("common/getOne"), QStringLiteral("common/getMultipleAll"),
                           QStringLiteral("common/getOne")}));
}

// The user signs out (or another staff member signs in) while a load is held at the
// server: its late reply writes nothing into the state of the sign-in there is now. After a
// sign-out the load is over all the same: its flags are as they were before it began, so
// nothing waits for it.
TEST_F(WorkingDataTest, ALateReplyOfAnEndedSignInWritesNothing)
{
    // Each case names the endpoint to hold, how to start the load, and how to tell whether its
    // reply was stored. signedInAgain chooses between a new sign-in and a plain sign-out.
    const struct {
        const char *name;
        const char *endpoint;
        std::function<QCoro::Task<>(GlobalController &)> load;
        std::function<bool(const GlobalController &)> written;
        bool signedInAgain;
    } cases[] = {
        {"staff record after sign-out", "common/getOne",
         [](GlobalController &g) -> QCoro::Task<> { co_await g.fetchInitData(); },
         [](const GlobalController &g) { return g.staffInfo.has_value(); }, false},
        {"staff record after another sign-in", "common/getOne",
         [](GlobalController &g) -> QCoro::Task<> { co_await g.fetchInitData(); },
         [](const GlobalController &g) { return g.staffInfo.has_value(); }, true},
        {"master lists", "common/getMultipleAll", [](GlobalController &g) { return g.fetchRecords(); },
         [](const GlobalController &g) { return !g.gymPackages.isEmpty(); }, true},
        {"master lists after sign-out", "common/getMultipleAll", [](GlobalController &g) { return g.fetchRecords(); },
         [](const GlobalController &g) { return !g.gymPackages.isEmpty(); }, false},
        {"business record", "common/getOne",
         [](GlobalController &g) { return g.fetchBusinessDetails(QStringLiteral("init")); },
         [](const GlobalController &g) { return g.businessInfo.has_value(); }, false},
    };
    // Every case starts from empty state and clear flags, because the previous case ended its
    // sign-in.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        global.staffInfo.reset();
        global.gymPackages.clear();
        global.businessInfo.reset();
        for (state::Observable<bool> *flag :
             {&global.isLoadingStaff, &global.isLoadingRecords, &global.isLoadingBusiness})
            flag->set(false);
        global.isLoadingComplete();
        // Puts the fixture's token back, since the previous case erased it or replaced it with
        // another staff member's.
        StorageHelper::write(QStringLiteral("token"), token);
        server.reset();
        // Holds the next request to this endpoint at the server, so its reply arrives only after
        // the sign-in has changed.
        server.delay(QString::fromLatin1(c.endpoint), 60000, 1);
        auto load = c.load(global);
        // Waits until the held request has really reached the server, so the sign-in ends while
        // the reply is still outstanding.
        ASSERT_EVENTUALLY(!server.requestsTo(QString::fromLatin1(c.endpoint)).empty());
        // Either the demo account's admin contact signs in with a token of its own, or the sign-in
        // store is erased.
        if (c.signedInAgain)
            StorageHelper::write(QStringLiteral("token"), server.signIn(server.demoAccount().adminContact));
        else
            StorageHelper::erase(kSignInStore);
        server.reset();  // the held request goes on and is answered
        ::test::finish(std::move(load));
        // Neither a new sign-in nor a sign-out lets the late reply be stored.
        EXPECT_FALSE(c.written(global));
        // Flags are checked only after a sign-out; after another sign-in the load still belongs to
        // the new session's state.
        if (!c.signedInAgain)
            expectFlags(false, false, false);
    }
}

// Labels the test "timezone", because it compares against today's date.
FERROWIN_TEST_LABEL(WorkingDataTest, LoadDateIsTodayBeforeAnyRequestIsAnswered, timezone);

TEST_F(WorkingDataTest, LoadDateIsTodayBeforeAnyRequestIsAnswered)
{
    // Stale dates and a clear flag, so the test can see fetchInitData overwrite them before its
    // first suspension.
    global.syncDate.set(QString());
    global.fromDate.set(QStringLiteral("2020-01-01"));
    global.toDate.set(QStringLiteral("2020-01-31"));
    global.selectedAttendanceDate.set(QStringLiteral("2020-01-15"));
    global.isLoadingData.set(false);
    // The task starts at once and runs up to its first await before control comes back here.
    auto loading = global.fetchInitData();
    // No event has been handled yet, so no reply can have arrived.
    EXPECT_EQ(global.syncDate.get(), myTodayDate());
    EXPECT_EQ(global.fromDate.get(), myTodayDate());
    EXPECT_EQ(global.toDate.get(), myTodayDate());
    EXPECT_EQ(global.selectedAttendanceDate.get(), myTodayDate());
    EXPECT_TRUE(global.isLoadingData.get());
    EXPECT_TRUE(::test::finish(std::move(loading)));
    EXPECT_EQ(global.syncDate.get(), myTodayDate());
}

TEST_F(WorkingDataTest, TokenWithoutStaffIdAsksForNobody)
{
    // The token has a database name but no staff id. The staff request is still sent, with a null
    // _id, the load answers false, and the master lists are never asked for.
    StorageHelper::write(QStringLiteral("token"), ::test::makeToken({{"newDbName", "ferrowin_demo"}, {"iat", 1}}));
    EXPECT_FALSE(load());
    const auto request = onlyRequestTo(QStringLiteral("common/getOne"));
    EXPECT_EQ(request.body, QByteArray(R"({"useModel":"AdminStaff","useWhere":{"_id":null}})"));
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getMultipleAll")).empty());
}

// One part of the load fails; the load answers false, that part's flag stays set and the
// shell is not entered on it, while the parts that could still load did.
struct FailedPartCase {
    // The name gtest prints for the parameter, through PrintTo.
    const char *name;
    // Runs before the load and may change the server's answers or the stored sign-in.
    std::function<void(Server &, const QString &token)> fault;
    bool staff, records, business;  // loading flags after the load
    std::size_t requests;           // requests sent
    const char *reportTag;          // a report carries this "section", tag or context; "" for none
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FailedPartCase &c, std::ostream *out)
{
    *out << c.name;
}

class FailedPartTest : public WorkingDataTest, public ::testing::WithParamInterface<FailedPartCase> {};

// Four list replies in which the third list, the packages, holds a document with nothing but an
// _id. The cases that use it expect the whole reply to be refused as unreadable.
const char kBadList[] =
    R"({"data":[{"data":{"docs":[]}},{"data":{"docs":[]}},{"data":{"docs":[{"_id":"p1"}]}},{"data":{"docs":[]}}],)"
    R"("message":"ok"})";

// unreadableToken sends nothing. A failed or malformed staff reply sends only that one request and
// leaves all three flags set. The other cases let all three requests go out and expect only the
// failing part's flag, if any, to stay set.
const FailedPartCase kFailedParts[] = {
    {"unreadableToken", [](Server &, const QString &) { StorageHelper::write(QStringLiteral("token"), "garbage"); },
     true, true, true, 0, ""},
    {"staffRequestFails",
     [](Server &s, const QString &) { s.failWith(QStringLiteral("common/getOne"), 500, QStringLiteral("Busy"), 1); },
     true, true, true, 1, ""},
    {"staffReplyMalformed",
     [](Server &s, const QString &) {
         // A reply of status 200 whose staff document holds only an _id; the load reports it under
         // fetch_init_data.
         s.failWithBody(QStringLiteral("common/getOne"), 200, R"({"data":{"_id":"s1"},"message":"ok"})", 1);
     },
     true, true, true, 1, "fetch_init_data"},
    {"menuCannotBePrepared", [](Server &, const QString &) { StorageHelper::erase(kStyleStore); }, false, false, false,
     3, "fetch_init_data"},
    {"masterListsFail",
     [](Server &s, const QString &) {
         // No count is given here, so every getMultipleAll request fails for the rest of the test.
         s.failWith(QStringLiteral("common/getMultipleAll"), 500, QStringLiteral("Busy"));
     },
     false, true, false, 3, "fetch_records"},
    {"masterListMalformed",
     [](Server &s, const QString &) { s.failWithBody(QStringLiteral("common/getMultipleAll"), 200, kBadList); }, false,
     true, false, 3, "fetch_records"},
    {"businessRecordMissing",
     [](Server &s, const QString &token) {
         // Finds the live business record and sets its status to 0, so the load's status-1 query
         // finds nothing.
         const auto business = s.call(QStringLiteral("common/getOne"),
                                      {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}}, token);
         const Json body = {{"useModel", "BusinessInfo"},
                            {"useData", {{"status", 0}}},
                            {"useUpdateWhere", business.body.at("data").at("_id")}};
         ASSERT_EQ(s.call(QStringLiteral("common/updateOne"), body, token, QStringLiteral("PUT")).status, 200);
         // Clears the request log, so the count checked later covers only the load's requests.
         s.reset();
     },
     false, false, true, 3, "fetch_business_details"},
};

// Even on failure, every part that could load is expected to be stored.
TEST_P(FailedPartTest, LoadAnswersFalseAndKeepsThatPartLoading)
{
    const FailedPartCase &c = GetParam();
    c.fault(server, token);
    EXPECT_FALSE(load());
    expectFlags(c.staff, c.records, c.business);
    // The load sets syncDate to today when it starts, so a failed load has to clear it again.
    EXPECT_EQ(global.syncDate.get(), QString()) << "a failed load leaves no load date for the shell's guard";
    EXPECT_EQ(server.requests().size(), c.requests);
    // A list whose flag stays set must be empty, even when only one of its four replies was bad.
    if (!c.records)
        EXPECT_FALSE(global.gymPackages.isEmpty());
    else
        EXPECT_TRUE(global.gymPackages.isEmpty()) << "a list that did not read is not half stored";
    // The business record is checked only when its part finished.
    if (!c.business)
        EXPECT_TRUE(global.businessInfo.has_value());
    const QString tag = QString::fromLatin1(c.reportTag);
    if (tag.isEmpty())
        return;
    // A report matches when its section tag equals the tag, a context is named by it, or the tag
    // appears anywhere in the serialised contexts.
    const bool reported = std::any_of(reports.reports.begin(), reports.reports.end(), [&](const auto &report) {
        const auto section = report.tags.find(QStringLiteral("section"));
        return (section != report.tags.end() && section->second == tag) || report.contexts.contains(tag.toStdString())
               || report.contexts.dump().find(tag.toStdString()) != std::string::npos;
    });
    EXPECT_TRUE(reported) << "no report names " << c.reportTag;
}

// caseName names each instance after its case.
INSTANTIATE_TEST_SUITE_P(WorkingData, FailedPartTest, ::testing::ValuesIn(kFailedParts), ::test::caseName);

TEST_F(WorkingDataTest, FailedBusinessRecordIsReportedWithItsCallType)
{
    ASSERT_TRUE(load());
    // Drops the reports left by the successful load, so the indexes below count only the reload's.
    reports.reports.clear();
    // Every getOne request fails from here on.
    server.failWith(QStringLiteral("common/getOne"), 500, QStringLiteral("Busy"));
    ::test::finish(global.fetchBusinessDetails(QStringLiteral("home")));
    // The second report is the load's own, and its context carries the call type passed in, here
    // "home".
    ASSERT_EQ(reports.reports.size(), 2u) << "the request's own report and the load's";
    EXPECT_EQ(reports.reports[1].contexts.at("fetch_business_details").dump(),
              R"({"section":"fetch_business_details","call_type":"home"})");
    // The home page's reload keeps the record it had, and the shell stays usable.
    EXPECT_TRUE(global.businessInfo.has_value());
    expectFlags(false, false, false);
}

TEST_F(WorkingDataTest, SavedPackageAppearsAfterTheRefill)
{
    ASSERT_TRUE(load());
    // The name starts with a digit, so it sorts ahead of the demo club's packages.
    const Json package = {{"packageName", "10 Aqua Sessions"},
                          {"packageDetails", "Pool access"},
                          {"packageDurationUnit", "Months"},
                          {"packageDuration", 3},
                          {"packagePrice", 1500},
                          {"packageGst", "NA"},
                          {"hsn", "999723"}};
    const auto saved =
        server.call(QStringLiteral("common/insertOne"), {{"useModel", "GymPackage"}, {"useData", package}}, token);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const QString id = QString::fromStdString(saved.body.at("data").at("_id").get<std::string>());

    ::test::finish(global.fetchRecords());
    // The demo club has six live packages, so the refill holds seven.
    EXPECT_EQ(global.gymPackages.size(), 7);
    EXPECT_EQ(global.gymPackages.front().id(), id) << "sorted by name";
    const SearchableDropDown &item = global.packageSearchItems.get().front();
    EXPECT_EQ(item.id, id);
    // The search key is the name in lower case; the subtitle is duration, unit, and the price with
    // two decimals in brackets.
    EXPECT_EQ(item.searchKey, QStringLiteral("10 aqua sessions"));
    EXPECT_EQ(item.mainValue, QStringLiteral("10 Aqua Sessions"));
    EXPECT_EQ(item.subtitle, QStringLiteral("3 Months [₹1,500.00]"));
    const auto &menu = global.packageMenuItems.get();
    // The menu always opens with "All", whose id is empty; every package after it is shown as
    // "name | duration unit".
    EXPECT_EQ(menu.at(0), (GlobalController::DropDownItem{QStringLiteral(""), QStringLiteral("All")}));
    EXPECT_EQ(menu.at(1), (GlobalController::DropDownItem{id, QStringLiteral("10 Aqua Sessions | 3 Months")}));
    expectFlags(false, false, false);
}

// A fault applied after a successful load, before the refill.
struct FailedRefillCase {
    const char *name;
    std::function<void(Server &)> fault;
};

void PrintTo(const FailedRefillCase &c, std::ostream *out)
{
    *out << c.name;
}

class FailedRefillTest : public WorkingDataTest, public ::testing::WithParamInterface<FailedRefillCase> {};

// notFourReplies answers 200 with an empty data array in place of the four expected lists.
const FailedRefillCase kFailedRefills[] = {
    {"requestFails",
     [](Server &s) { s.failWith(QStringLiteral("common/getMultipleAll"), 500, QStringLiteral("Busy")); }},
    {"oneListMalformed", [](Server &s) { s.failWithBody(QStringLiteral("common/getMultipleAll"), 200, kBadList); }},
    {"notFourReplies",
     [](Server &s) { s.failWithBody(QStringLiteral("common/getMultipleAll"), 200, R"({"data":[],"message":"ok"})"); }},
};

TEST_P(FailedRefillTest, KeepsEveryOldListAndTheShellUsable)
{
    ASSERT_TRUE(load());
    // The lists and the menu are captured after a good load, so a failed refill can be seen to
    // leave them unchanged.
    const QStringList methods = idsOf(global.paymentMethods), goals = idsOf(global.purposes),
                      packs = idsOf(global.gymPackages), plans = idsOf(global.exercisePlans);
    const auto menu = global.packageMenuItems.get();
    GetParam().fault(server);
    ::test::finish(global.fetchRecords());
    EXPECT_EQ(idsOf(global.paymentMethods), methods);
    EXPECT_EQ(idsOf(global.purposes), goals);
    EXPECT_EQ(idsOf(global.gymPackages), packs);
    EXPECT_EQ(idsOf(global.exercisePlans), plans);
    EXPECT_EQ(global.packageMenuItems.get(), menu);
    // A failed refill clears the records flag, unlike a failed first load, so the shell stays
    // usable; the failure is reported under fetch_records.
    expectFlags(false, false, false);
    const bool reported = std::any_of(reports.reports.begin(), reports.reports.end(), [](const auto &report) {
        const auto section = report.tags.find(QStringLiteral("section"));
        return section != report.tags.end() && section->second == QStringLiteral("fetch_records");
    });
    EXPECT_TRUE(reported);
}

INSTANTIATE_TEST_SUITE_P(WorkingData, FailedRefillTest, ::testing::ValuesIn(kFailedRefills), ::test::caseName);

TEST(PackageItems, AreBuiltFromThePackagesInOrder)
{
    // A controller built with no sign-in and no server, just to exercise the dropdown builder.
    GlobalController global{::test::programScreens().menuTree()};
    global.gymPackages = models::gym_packages::gymPackagesFromJson(std::string_view(
        R"([{"_id":"p1","packageName":"Gold","packageDetails":"","packageDurationUnit":"Months","packageDuration":3,)"
        R"("packagePrice":1500,"packageGst":"NA","profileImage":"","hsn":"","status":1,)"
        R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-01T00:00:00.000Z"},)"
        R"({"_id":"p2","packageName":"Day Pass","packageDetails":"","packageDurationUnit":"Days","packageDuration":1,)"
        R"("packagePrice":123456.5,"packageGst":"IN","profileImage":"","hsn":"","status":1,)"
        R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-01T00:00:00.000Z"}])"));
    // Rebuilds both lists from gymPackages in their stored order.
    global._updateGymPackageDropdowns();
    const auto &items = global.packageSearchItems.get();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].subtitle, QStringLiteral("3 Months [₹1,500.00]"));
    EXPECT_EQ(items[1].id, QStringLiteral("p2"));
    EXPECT_EQ(items[1].searchKey, QStringLiteral("day pass"));
    // 123456.5 is shown as 1,23,456.50, in lakh grouping with two decimals.
    EXPECT_EQ(items[1].subtitle, QStringLiteral("1 Days [₹1,23,456.50]"));
    EXPECT_EQ(global.packageMenuItems.get(),
              (QList<GlobalController::DropDownItem>{{QStringLiteral(""), QStringLiteral("All")},
                                                     {QStringLiteral("p1"), QStringLiteral("Gold | 3 Months")},
                                                     {QStringLiteral("p2"), QStringLiteral("Day Pass | 1 Days")}}));

    // With no packages there are no search items, and the menu keeps only its "All" entry.
    global.gymPackages.clear();
    global._updateGymPackageDropdowns();
    EXPECT_TRUE(global.packageSearchItems.get().isEmpty());
    EXPECT_EQ(global.packageMenuItems.get(),
              (QList<GlobalController::DropDownItem>{{QStringLiteral(""), QStringLiteral("All")}}));
}

FERROWIN_TEST_LABEL(ApplicationState, StartsLoadingWithTheStartDateAndTheStates, timezone);

// A new controller is found through find(), starts with isLoadingData set and syncDate on today,
// and holds 38 state entries.
TEST(ApplicationState, StartsLoadingWithTheStartDateAndTheStates)
{
    GlobalController global{::test::programScreens().menuTree()};
    EXPECT_EQ(GlobalController::find(), &global);
    EXPECT_TRUE(global.isLoadingData.get());
    EXPECT_EQ(global.syncDate.get(), myTodayDate());
    ASSERT_EQ(global.stateMenuItems.size(), 38);
    EXPECT_EQ(global.stateMenuItems.front(),
              (GlobalController::DropDownItem{QStringLiteral("Andaman and Nicobar Islands"),
                                              QStringLiteral("Andaman and Nicobar Islands")}));
    EXPECT_EQ(global.stateMenuItems.at(36).second, QStringLiteral("Uttar Pradesh"));
    EXPECT_EQ(global.stateMenuItems.back().second, QStringLiteral("West Bengal"));
    // Each entry's value holds the same text as its label.
    for (const auto &[value, label] : global.stateMenuItems)
        EXPECT_EQ(value.toString(), label);
}
