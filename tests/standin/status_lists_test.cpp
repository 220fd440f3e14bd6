/*
 * Checks which of the eight status lists of custom/aggregateMembers hold a member, for members
 * whose dates lie around today. Each test starts from an empty club. addMember saves a member
 * through custom/saveNewMember, and addSubscription inserts one subscription whose dates are day
 * offsets from today. listsOf then queries every list in kLists with a case-insensitive search on
 * the member's name and keeps the lists whose docs are not empty. The expected vectors in the
 * tests are therefore written in kLists order.
 */
#include "support/ctest_labels.h"
#include "support/standin_fixture.h"

#include <QDate>

namespace ferrowin::test {
namespace {

// listsOf asks the lists in this order, so every expected vector in the tests must follow it.
const char *const kLists[] = {"activeSubs", "expiringSubs",   "expiredSubs", "nonActiveSubs",
                              "todaySubs",  "pendingBalance", "birthday",    "anniversary"};

// Which of the status lists hold a member, for members whose one subscription lies around
// today. The day is the club's local day, so the suite also runs west of universal time.
class StatusListDateSelection : public StandinSuite<StandinServer::Seed::Empty> {
protected:
    static std::string day(int fromToday)
    {
        return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    }

    // A member saved as the registration form does; born and married on a day of the year
    // that is not today, unless asked.
    static std::string addMember(const std::string &name, const Json &changes = Json::object())
    {
        // The default date of birth, 400 days back, is not today's day of the year, so a member is
        // put on the birthday list only when a test overrides it.
        Json body = {{"status", "1"},
                     {"memberName", name},
                     {"memberContact", "9800000001"},
                     {"countryCode", "91"},
                     {"memberDob", day(-400)}};
        // Each key of changes replaces or adds to the form body, so a test can override memberDob
        // or add marital fields.
        for (const auto &[key, value] : changes.items())
            body[key] = value;
        const auto reply = post(QStringLiteral("custom/saveNewMember"), body);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["data"]["_id"];
    }

    static void addSubscription(const std::string &member, int startsIn, int endsIn, const std::string &package)
    {
        // Inserted straight into MemberSubscription with dates from day(): (-10, 7) activates ten
        // days ago and expires in seven.
        insert("MemberSubscription", {{"memberId", member},
                                      {"subsPackage", package},
                                      {"subsActivation", day(startsIn)},
                                      {"subsExpiry", day(endsIn)},
                                      {"status", "1"}});
    }

    // The lists the member is on, by the lists' search for its name.
    static std::vector<std::string> listsOf(const std::string &name, const std::string &package = {})
    {
        // The name goes in as a regex matched case-insensitively, so no member's name in a test
        // may contain another's, or listsOf would report both members' lists.
        const Json search = {{"$or", Json::array({{{"memberName", {{"$regex", name}, {"$options", "i"}}}}})}};
        std::vector<std::string> on;
        for (const char *infoType : kLists) {
            Json body = {{"infoType", infoType}, {"searchHelper", search}};
            if (!package.empty())
                body["filterPackage"] = package;
            const auto reply = post(QStringLiteral("custom/aggregateMembers"), body);
            EXPECT_EQ(reply.status, 200) << infoType << reply.body.dump();
            // A list holds the member when it answers any document.
            if (!reply.body["data"]["docs"].empty())
                on.push_back(infoType);
        }
        return on;
    }
};

FERROWIN_SUITE_LABEL(StatusListDateSelection, timezone);

TEST_F(StatusListDateSelection, EachSubscriptionAroundTodayPutsItsMemberOnTheListsOfItsState)
{
    const std::string package = insert(
        "GymPackage",
        {{"packageName", "Gold"}, {"packageDuration", "1"}, {"packageDurationUnit", "Months"}, {"status", "1"}})["_id"];
    const struct {
        const char *name;
        int startsIn, endsIn;
        std::vector<std::string> lists;  // each subscription is saved today: "todaySubs" too
    } cases[] = {
        {"Runs On", -10, 30, {"activeSubs", "todaySubs"}},
        {"Ends In Seven", -10, 7, {"activeSubs", "expiringSubs", "todaySubs"}},
        {"Ends In Eight", -10, 8, {"activeSubs", "todaySubs"}},
        {"Ends Today", -30, 0, {"activeSubs", "expiringSubs", "todaySubs"}},
        {"Starts Today", 0, 30, {"activeSubs", "todaySubs"}},
        {"Ended Yesterday", -30, -1, {"expiredSubs", "todaySubs"}},
        {"Starts Tomorrow", 1, 30, {"todaySubs"}},
    };
    // Members of earlier cases stay in the club; the name search keeps each case to its own
    // member.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        addSubscription(addMember(c.name), c.startsIn, c.endsIn, package);
        // For example, "Ends In Seven" is expiring while "Ends In Eight" is not, so the expiring
        // window reaches seven days ahead; an expiry of today still counts as active, and a start
        // tomorrow does not.
        EXPECT_EQ(listsOf(c.name), c.lists);
    }
    // The package filter narrows the active list only.
    EXPECT_EQ(listsOf("Runs On", package), (std::vector<std::string>{"activeSubs", "todaySubs"}));
    // Under a different package the member drops off activeSubs but stays on todaySubs.
    EXPECT_EQ(listsOf("Runs On", "another-package"), (std::vector<std::string>{"todaySubs"}));
}

TEST_F(StatusListDateSelection, BirthdaysAnniversariesAndInActiveMembersAreListedOnTheirDay)
{
    const QDate today = QDate::currentDate();
    // Born exactly thirty years ago today, so the day and month match today's.
    const std::string born = today.addYears(-30).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    addMember("Born Today", {{"memberDob", born}});
    addMember("Married Today", {{"memberMarital", "MARRIED"}, {"memberAnniversary", born}});
    addMember("Not Married", {{"memberMarital", "UNMARRIED"}, {"memberAnniversary", born}});
    addMember("Gone Quiet", {{"isNotInterested", true}});
    EXPECT_EQ(listsOf("Born Today"), std::vector<std::string>{"birthday"});
    EXPECT_EQ(listsOf("Married Today"), std::vector<std::string>{"anniversary"});
    // An UNMARRIED member is not listed, even on the anniversary day.
    EXPECT_EQ(listsOf("Not Married"), std::vector<std::string>{});
    EXPECT_EQ(listsOf("Gone Quiet"), std::vector<std::string>{"nonActiveSubs"});
}

}  // namespace
}  // namespace ferrowin::test
