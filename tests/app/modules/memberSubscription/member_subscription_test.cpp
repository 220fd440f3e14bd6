/*
 * Tests the member subscription module at two levels. A parameterised table feeds
 * subscriptionState calendar offsets around one fixed local evening and checks the state text, day
 * count and badge it works out. The MemberSubscriptionTest fixture then drives the real view,
 * controller and form through a window client against a test server. addSubscription writes
 * records straight into that server, the page is opened with route arguments, and each test
 * clicks, types and saves as a user would. Recorded requests are filtered by endpoint and model
 * and compared with the expected bodies key by key, in order.
 */
#include "app/dataModels/member_info.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/export/print_arguments.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"
#include "app/modules/memberSubscription/controllers/subscription_state.h"
#include "app/modules/memberSubscription/views/member_subscription_rows.h"
#include "app/modules/memberSubscription/views/member_subscription_view.h"
#include "app/routes/app_pages.h"
#include "platform/forms/date_field.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/search_fields.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/timers.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/searchable_drop_down.h"
#include "platform/ui/virtual_list.h"
#include "support/ctest_labels.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/member_page_window.h"
#include "support/unreachable_server.h"
#include "support/list_rows.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;
using namespace ferrowin::memberSubscription;

namespace {

using Json = nlohmann::ordered_json;

// Route name of the page under test. It is also what the router must show after navigation, and
// the callBack value the print document carries.
const QString kPage = QStringLiteral("/dashboard/register-enquiry/member-subscription");

// Turns a calendar day into a UTC DateTimeValue, so each state case depends only on day offsets
// and not on a time of day. The result of fromDate is dereferenced unchecked; every date built
// here is a valid QDate.
DateTimeValue utcDay(QDate date)
{
    return *DateTimeValue::fromDate(date, DateTimeValue::Zone::Utc);
}

// ---- where a subscription stands, around a fixed today ----

struct StateCase {
    // Case name; used for the generated test name and by PrintTo in failure output, so each must
    // be unique and a valid identifier.
    const char *name;
    bool isFreeze;
    // Days from the fixed today to the activation day; negative means already started.
    int activationFromToday;
    // Days from the fixed today to the expiry day; zero means it expires today and still counts as
    // Active.
    int expiryFromToday;
    // Expected state text: Active, Expired, Upcoming or Freezed.
    const char *state;
    // Expected dayCount. For a started subscription it is the days to expiry, negative once
    // expired. For an upcoming one it is the span from activation to expiry, so 1 to 30 gives 29.
    // A frozen one gives -1.
    int dayCount;
    // Expected badge. "Day" is singular for 0 and 1 and plural otherwise; "-" when expired or
    // frozen.
    const char *badge;
};

// Lets gtest print a failing case by its name rather than as raw struct bytes.
void PrintTo(const StateCase &given, std::ostream *out)
{
    *out << given.name;
}

// Parameterised over StateCase; has no fixture state of its own.
class SubscriptionStateDateTest : public ::testing::TestWithParam<StateCase> {};

// Labels the suite for the test runner under timezone, since its outcome hinges on the local
// zone's offset from UTC at the fixed clock time.
FERROWIN_SUITE_LABEL(SubscriptionStateDateTest, timezone);

TEST_P(SubscriptionStateDateTest, StateAndBadge)
{
    // The case for this instantiation, taken from the Values table below.
    const StateCase &given = GetParam();
    // Late in the evening: the universal date is another one on either side of it.
    services::VirtualClock clock;
    // Fixed local date that every activation and expiry offset in the table is counted from.
    const QDate today(2026, 3, 15);
    clock.setNow(QDateTime(today, QTime(23, 30)));
    // isFreeze is passed first. The onHold cases show that it overrides the dates entirely: past,
    // current and future ranges all yield Freezed, -1 and "-".
    const SubscriptionState state = subscriptionState(given.isFreeze, utcDay(today.addDays(given.activationFromToday)),
                                                      utcDay(today.addDays(given.expiryFromToday)));
    // State text, dayCount and badge are checked separately, so a badge built from a wrong count
    // still fails on the count.
    EXPECT_EQ(state.text, QString::fromLatin1(given.state));
    EXPECT_EQ(state.dayCount, given.dayCount);
    EXPECT_EQ(state.badge(), QString::fromLatin1(given.badge));
}

// The third argument names each generated test after its case, for example
// Table/SubscriptionStateDateTest.StateAndBadge/expiresToday.
INSTANTIATE_TEST_SUITE_P(Table, SubscriptionStateDateTest,
                         ::testing::Values(StateCase{"expiresToday", false, -30, 0, "Active", 0, "0 Day Left"},
                                           StateCase{"expiredYesterday", false, -31, -1, "Expired", -1, "-"},
                                           StateCase{"expiredLongAgo", false, -400, -35, "Expired", -35, "-"},
                                           StateCase{"oneDayLeft", false, -29, 1, "Active", 1, "1 Day Left"},
                                           StateCase{"twelveDaysLeft", false, -3, 12, "Active", 12, "12 Days Left"},
                                           StateCase{"startsToday", false, 0, 29, "Active", 29, "29 Days Left"},
                                           // Not started: the whole length, not the days until it starts.
                                           StateCase{"startsTomorrow", false, 1, 30, "Upcoming", 29, "29 Days Left"},
                                           StateCase{"startsTomorrowForADay", false, 1, 1, "Upcoming", 0, "0 Day Left"},
                                           // On hold, whatever the dates.
                                           StateCase{"onHold", true, -10, 20, "Freezed", -1, "-"},
                                           StateCase{"onHoldExpired", true, -40, -10, "Freezed", -1, "-"},
                                           StateCase{"onHoldUpcoming", true, 5, 40, "Freezed", -1, "-"}),
                         [](const ::testing::TestParamInfo<StateCase> &info) { return std::string(info.param.name); });

// ---- the page against the stand-in server ----

using MemberSubscriptionPage =
    ::test::MemberPageWindowClient<MemberSubscriptionView, MemberSubscriptionController,
                                   models::member_subscription::MemberSubscription, MemberSubscriptionTab1Display>;

// Runs the real page through MemberPageWindowClient. That client supplies the server, router,
// member, banners and dialogs, and helpers such as openPage, rowOf and save used below.
class MemberSubscriptionTest : public MemberSubscriptionPage {
protected:
    // Every fixture test opens the same page route.
    MemberSubscriptionTest() : MemberSubscriptionPage(kPage) {}

    // today is read from the timers service before the base arrange runs. Every day offset the
    // fixture and tests use is relative to this one date.
    void arrange() override
    {
        // Kept as a plain QDate, so seeded records and expected strings use the same day.
        today = services::Timers::now().date();
        MemberSubscriptionPage::arrange();
    }

    // Looks up a package by exact packageName through common/getAll. It returns the first match,
    // or a null Json when none matches.
    Json package(const char *name) const
    {
        // Only the docs array of the reply is used.
        const Json docs =
            call("common/getAll", {{"useModel", "GymPackage"}, {"useWhere", {{"packageName", name}}}})["docs"];
        return docs.empty() ? Json() : docs.at(0);
    }

    // Describes one subscription to seed. The defaults are a live (status 1) Monthly Basic
    // starting today, not frozen, nothing paid, and a null payment method.
    struct Stored {
        // Offset of the activation day from the fixture's today.
        int activationFromToday = 0;
        // None: the day its package gives.
        std::optional<int> expiryFromToday;
        // Seeds the on-hold flag directly, bypassing the form.
        bool isFreeze = false;
        // 1 is a live record. The page's read filters on status 1, so a record stored with 0 is
        // never listed.
        int status = 1;
        // Amount already paid; the stored balance is 1150 minus this, so 300 gives 850.
        double paid = 0;
        // Stored as JSON null unless set, so a paid record can exist without a method.
        Json method = nullptr;
        // Package name looked up on the server; its id and duration feed the stored record.
        const char *package = "Monthly Basic";
    };

    // A subscription as the server keeps it, with amounts of its own.
    std::string addSubscription(const Stored &stored) const
    {
        // The package supplies the stored id and, when no expiry offset is given, the duration
        // used to compute the expiry.
        const Json sold = package(stored.package);
        // Formats an offset from today as an ISO date string, the form the server stores.
        const auto day = [this](int offset) { return today.addDays(offset).toString(Qt::ISODate).toStdString(); };
        const QDate activation = today.addDays(stored.activationFromToday);
        // An explicit offset wins. Otherwise the expiry comes from subscriptionExpiry with the
        // package's duration and unit, the same function the tests later use to predict expected
        // expiries.
        const QDate expiry = stored.expiryFromToday
                                 ? today.addDays(*stored.expiryFromToday)
                                 : subscriptionExpiry(activation, sold.value("packageDuration", 0),
                                                      QString::fromStdString(sold.value("packageDurationUnit", "")));
        // The amounts are fixed and independent of the package: fee 200, basic 1000, net 1200,
        // discount 50, payable 1150. Tests can therefore tell stored amounts from ones the form
        // recomputes. Returns the new record's _id, or an empty string if the reply has none.
        return call("common/insertOne", {{"useModel", "MemberSubscription"},
                                         {"useData",
                                          {{"memberId", member.value("_id", "")},
                                           {"subsRegFee", 200},
                                           {"subsPackage", sold.value("_id", "")},
                                           {"subsBasicPrice", 1000},
                                           {"subsGstPrice", 0},
                                           {"subsNetPrice", 1200},
                                           {"subsDiscountPrice", 50},
                                           {"subsNetPayable", 1150},
                                           {"subsPaidAmount", stored.paid},
                                           {"subsBalanceAmount", 1150 - stored.paid},
                                           {"subsPaymentMethod", stored.method},
                                           {"subsActivation", day(stored.activationFromToday)},
                                           {"subsExpiry", expiry.toString(Qt::ISODate).toStdString()},
                                           {"isFreeze", stored.isFreeze},
                                           {"remarks", "front desk"},
                                           {"status", stored.status}}}})
            .value("_id", "");
    }

    // Current value of a named form field as text; computed amounts read back with one decimal, as
    // in "5000.0".
    QString text(const char *name) const { return field<forms::Field>(name)->value().toString(); }

    // As a user chooses: opens the list, searches the name and takes the row.
    void choosePackage(const QString &name)
    {
        // Goes through the drop-down's own popup and search box instead of setting the value, so
        // the field's choice handling runs.
        ui::SearchableDropDown *box = field<forms::SearchableDropDownField>("subsPackage")->dropDown();
        box->openPopup();
        // The search box exists only while the popup is open.
        ASSERT_TRUE(box->searchBox());
        QTest::keyClicks(box->searchBox(), name);
        // Return takes the row matching the typed name.
        QTest::keyClick(box->searchBox(), Qt::Key_Return);
        // The popup closes once a row is taken; the wait makes the choice settle before the test
        // reads computed fields.
        ASSERT_EVENTUALLY(!box->popup());
    }

    // Picks a payment method by its visible label in the form page.
    void chooseMethod(const QString &label) { ::test::chooseEntry(formPage(), "subsPaymentMethod", label); }

    // The pages of subscriptions asked for, apart from the member list's own reads.
    std::vector<Json> subscriptionReads() const
    {
        std::vector<Json> reads;
        // Member list reads also go to common/getAll. Only requests whose useModel is
        // MemberSubscription are kept, in the order sent.
        for (const auto &request : server.requestsTo(QStringLiteral("common/getAll"))) {
            if (request.json().value("useModel", "") == "MemberSubscription")
                reads.push_back(request.json());
        }
        return reads;
    }

    // The subscription updates sent, apart from the member's interested mark.
    std::vector<Json> subscriptionUpdates() const
    {
        std::vector<Json> updates;
        // The member's isNotInterested update shares common/updateOne, so filtering on useModel
        // separates subscription updates from it.
        for (const auto &request : server.requestsTo(QStringLiteral("common/updateOne"))) {
            if (request.json().value("useModel", "") == "MemberSubscription")
                updates.push_back(request.json());
        }
        return updates;
    }

    // With ordered_json, dump already compares values and key order together. The extra comparison
    // of the top-level key lists gives a readable diff when only the order is wrong.
    static void expectSameKeysInOrder(const Json &sent, const Json &expected)
    {
        EXPECT_EQ(sent.dump(), expected.dump());
        std::vector<std::string> sentKeys, expectedKeys;
        for (auto it = sent.begin(); it != sent.end(); ++it)
            sentKeys.push_back(it.key());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            expectedKeys.push_back(it.key());
        EXPECT_EQ(sentKeys, expectedKeys);
    }

    // Day fixed by arrange and shared by the seeding helpers and the expectations.
    QDate today;
};

// Seeds six live subscriptions covering each state, plus one deleted record. Checks the single
// read the page makes, the row order, each card's state and badge, and one card's amount lines.
TEST_F(MemberSubscriptionTest, ListsTheLiveSubscriptionsLatestExpiryFirstWithTheirStates)
{
    // Each entry pairs a seeded record with the state and badge its card must show.
    const struct {
        Stored stored;
        const char *state;
        const char *badge;
    } table[] = {
        {{.activationFromToday = -10, .expiryFromToday = 0}, "Active", "0 Day Left"},
        {{.activationFromToday = -40, .expiryFromToday = -1}, "Expired", "-"},
        {{.activationFromToday = 1, .expiryFromToday = 30}, "Upcoming", "29 Days Left"},
        {{.activationFromToday = -5, .expiryFromToday = 25, .isFreeze = true}, "Freezed", "-"},
        {{.activationFromToday = -3, .expiryFromToday = 1}, "Active", "1 Day Left"},
        {{.activationFromToday = -3, .expiryFromToday = 12}, "Active", "12 Days Left"},
    };
    // ids follows table order; expectedOrder below refers to it by index.
    std::vector<std::string> ids;
    for (const auto &entry : table)
        ids.push_back(addSubscription(entry.stored));
    // Its expiry of 40 would put it first if status 0 were not filtered out.
    addSubscription({.activationFromToday = -2, .expiryFromToday = 40, .status = 0});  // deleted: never shown
    // Clears the requests recorded while seeding. The inserted records stay, as the rows found
    // below show, so the page's own read is the only one counted.
    server.reset();

    MemberSubscriptionView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    // The page reads one page of up to 1000 live subscriptions for the member, newest expiry
    // first, with the page title as useMessage.
    const Json expectedRead = {
        {"useModel", "MemberSubscription"},
        {"useSort", {{"subsExpiry", -1}}},
        {"useMessage", "Meera Iyer's Subscription"},
        {"useWhere", {{"$and", Json::array({{{"memberId", member.value("_id", "")}}, {{"status", 1}}})}}},
        {"useLimit", 1000},
        {"usePage", 1}};
    const std::vector<Json> reads = subscriptionReads();
    // Exactly one read: the page does not page further or repeat the request.
    ASSERT_EQ(reads.size(), 1u);
    expectSameKeysInOrder(reads[0], expectedRead);
    EXPECT_EQ(view->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("Meera Iyer's Subscription"));

    // By expiry, the latest first.
    const QStringList expectedOrder = {QString::fromStdString(ids[2]), QString::fromStdString(ids[3]),
                                       QString::fromStdString(ids[5]), QString::fromStdString(ids[4]),
                                       QString::fromStdString(ids[0]), QString::fromStdString(ids[1])};
    // Expiries 30, 25, 12, 1, 0 and -1 days give ids 2, 3, 5, 4, 0, 1 in that order.
    EXPECT_EQ(rowIds(), expectedOrder);
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(ids[i]);
        MemberSubscriptionTab1Display *card = rowOf(ids[i]);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("stateText"))->text(), QString::fromLatin1(table[i].state));
        EXPECT_EQ(card->badge()->text(), QString::fromLatin1(table[i].badge));
    }
    // ids[0] expires today, so its Till box shows today's date in the user's date format.
    MemberSubscriptionTab1Display *card = rowOf(ids[0]);
    const auto line = [card](const char *name) {
        return card->findChild<ui::FitTextLabel *>(QString::fromLatin1(name))->text();
    };
    // Cards show the stored amounts (payable 1150, fee 200, package 1000, discount 50), not ones
    // recomputed from the package.
    EXPECT_EQ(line("netPayable"), indianPriceFormat(1150.0));
    // The package line joins the package name with its duration and unit.
    EXPECT_EQ(line("packageLine"), QStringLiteral("Monthly Basic [1 Months]"));
    EXPECT_EQ(line("regFee"), QStringLiteral("Reg. Fee : ") + indianPriceFormat(200.0));
    EXPECT_EQ(line("packagePrice"), QStringLiteral("Package : ") + indianPriceFormat(1000.0));
    EXPECT_EQ(line("discount"), QStringLiteral("Discount : ") + indianPriceFormat(50.0));
    EXPECT_EQ(card->findChild<QFrame *>(QStringLiteral("tillBox"))->accessibleName(),
              QStringLiteral("Till ") + myNowDateForUser(today.toString(Qt::ISODate)));
    expectLayoutSound();
}

// Removes each required route argument in turn. The page must leave for home without reading any
// subscriptions.
TEST_F(MemberSubscriptionTest, WithoutItsArgumentsThePageGoesHomeAndAsksNothing)
{
    for (const char *missing : {"parentBase", "parentTab", "useProfileData"}) {
        SCOPED_TRACE(missing);
        nav::RouteArguments arguments = pageArguments();
        arguments.remove(QString::fromLatin1(missing));
        // Resets the stack to home, then pushes the list and the page. Ending at kHome shows the
        // page itself navigated away rather than staying.
        router.offAllNamed(kHome);
        router.toNamed(kList);
        router.toNamed(kPage, arguments);
        EXPECT_EVENTUALLY(router.current().name == kHome);
    }
    // Checked once after all three attempts; no attempt may have read subscriptions.
    EXPECT_TRUE(subscriptionReads().empty());
}

// Member 1's arguments have no seeded subscriptions, so the list must reach its Empty display
// while Add New stays usable.
TEST_F(MemberSubscriptionTest, AMemberWithoutSubscriptionsSeesTheEmptyListAndTheBackArrowReturnsToTheTab)
{
    MemberSubscriptionView *view = openPage(pageArguments(1));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(rowIds().isEmpty());
    // The list area switches to Empty asynchronously, after its load finishes.
    EXPECT_EVENTUALLY(view->listArea()->shown() == BaseTabDisplayArea::Shown::Empty);
    EXPECT_TRUE(view->addNewButton()->isEnabled());
    EXPECT_EQ(view->addNewButton()->toolTip(), QStringLiteral("Add New"));
    expectLayoutSound();

    QTest::mouseClick(view->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    EXPECT_EVENTUALLY(router.current().name == kList);
    // Back returns to the list with only the tab from pageArguments(1).
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));
}

// Printing one card opens the list's print route. The document carries the return path, member
// contact details, the subscription count and the chosen subscription's id.
TEST_F(MemberSubscriptionTest, PrintOpensThePrintPageWithTheSubscriptionDocument)
{
    const std::string first = addSubscription({.activationFromToday = -10, .expiryFromToday = 20});
    addSubscription({.activationFromToday = -50, .expiryFromToday = -20});
    // The member's password, had the list any, never travels with the document.
    member["memberPassword"] = "hunter2";
    ASSERT_NE(openPage(pageArguments(1)), nullptr);

    QTest::mouseClick(rowOf(first)->printButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(router.current().name == kList + QStringLiteral("/print"));
    const std::optional<Json> document = printDocumentOf(router.current().arguments);
    ASSERT_TRUE(document);
    // The expected profile is the member round-tripped through MemberInfo. The assertion confirms
    // the password survives that round trip, so removing it really tests the page's own omission.
    Json profile = models::member_info::MemberInfo::fromJson(member).toJson();
    ASSERT_TRUE(profile.contains("memberPassword"));
    profile.erase("memberPassword");
    // subsCount is 2 because the expired subscription counts too. useContact is the country code
    // 91 joined to 9811122233.
    expectSameKeysInOrder(
        *document,
        {{"parentCallback", {{"parentBase", kList.toStdString()}, {"parentTab", 1}, {"useProfileData", profile}}},
         {"callBack", kPage.toStdString()},
         {"selectedId", member.value("_id", "")},
         {"selectedType", "subscription"},
         {"subsCount", 2},
         {"useEmail", "meera@example.com"},
         {"useContact", "919811122233"},
         {"useName", "Meera Iyer"},
         {"subscriptionId", first}});
}

// Sells a new subscription through the form. Checks the defaults, the live computed amounts, the
// flat ordered body sent to custom/saveSubscription, and the follow-up: member marked interested,
// list reloaded, and the page reopened with the stored record.
TEST_F(MemberSubscriptionTest, ANewSaleSendsEveryValueFlatAndInOrderThenReopensThePage)
{
    ::test::ReloadedMemberList list;
    nav::RouteArguments arguments = pageArguments(1);
    // The page is given a root list controller that counts reloads, so the sale's reload of the
    // member list can be checked.
    arguments.insert(QStringLiteral("rootController"), QVariant::fromValue<MemberListController *>(&list));
    MemberSubscriptionView *view = openPage(arguments);
    ASSERT_NE(view, nullptr);
    // Drops the page's opening read, so only requests caused by the sale are seen below.
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    EXPECT_EQ(formPage()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("New Meera Iyer's Subscription"));
    EXPECT_EQ(text("subsRegFee"), QStringLiteral("500")) << "the club's registration fee";
    EXPECT_TRUE(field<forms::Field>("subsRegFee")->isEnabled());
    EXPECT_EQ(field<forms::DateField>("subsActivation")->date(), today);
    // Asserted as a null pointer: a new sale has no on-hold field at all.
    EXPECT_FALSE(field<forms::Field>("isFreeze")) << "a new sale is not on hold";
    auto *inform = field<forms::CheckboxField>("whatsAppOnSubscription");
    ASSERT_NE(inform, nullptr);
    EXPECT_EQ(inform->checkBox()->text(), QStringLiteral("Inform Meera Iyer on WhatsApp"));
    EXPECT_TRUE(inform->isEnabled());
    // Enabled and checked because the club's WhatsApp balance allows it; see
    // TheWhatsAppChoiceNeedsABalance for the zero-balance case.
    EXPECT_TRUE(inform->value().toBool()) << "the club informs on every sale";
    // The renewal line stays hidden until a package and activation date give an expiry.
    EXPECT_FALSE(field<QPushButton>("renewalLine")->isVisible()) << "nothing computed yet";

    // A package with the tax added, for six months from the last day of August.
    choosePackage(QStringLiteral("Half-Yearly Pro"));
    type("subsDiscountPrice", QStringLiteral("100"));
    type("subsPaidAmount", QStringLiteral("2500.5"));
    chooseMethod(QStringLiteral("Cash"));
    // Set after the amounts; the renewal line must still follow the new date.
    field<forms::DateField>("subsActivation")->setValue(QDate(2025, 8, 31));
    // Worked numbers: basic 5000, tax 900 (18 %), net 5900 plus fee 500 = 6400, minus discount 100
    // = 6300 payable, minus paid 2500.5 = 3799.5 balance.
    EXPECT_EQ(text("subsBasicPrice"), QStringLiteral("5000.0"));
    EXPECT_EQ(text("subsGstPrice"), QStringLiteral("900.0"));
    EXPECT_EQ(text("subsNetPrice"), QStringLiteral("5900.0 + 500.0 = 6400.0"));
    EXPECT_EQ(text("subsNetPayable"), QStringLiteral("6300.0"));
    EXPECT_EQ(text("subsBalanceAmount"), QStringLiteral("3799.5"));
    // The renewal line shows the expiry computed from the chosen activation and the package's six
    // months, formatted day-month-year.
    EXPECT_EQ(field<QPushButton>("renewalLine")->text(), QStringLiteral("Next Renewal : 03-Mar-2026"));
    EXPECT_TRUE(field<QPushButton>("renewalLine")->isVisible());
    QTest::keyClicks(field<forms::MultiLineTextField>("remarks")->textEdit(), QStringLiteral("Paid part in cash"));
    expectLayoutSound();

    // Read before saving so its _id can be expected in the body.
    const Json sold = package("Half-Yearly Pro");
    save();
    ASSERT_NE(waitForPage(), nullptr);

    const auto sale = onlyRequestTo(QStringLiteral("custom/saveSubscription"));
    EXPECT_EQ(sale.method, "POST");
    // Typed fields (fee, discount, paid) go out as the typed strings; computed amounts go out as
    // numbers. subsCount is 0 because member 1 had no subscriptions. transDate is today even
    // though activation is in the past.
    expectSameKeysInOrder(sale.json(), {{"subsRegFee", "500"},
                                        {"subsPackage", sold.value("_id", "")},
                                        {"subsBasicPrice", 5000.0},
                                        {"subsGstPrice", 900.0},
                                        {"subsNetPrice", 6400.0},
                                        {"subsDiscountPrice", "100"},
                                        {"subsNetPayable", 6300.0},
                                        {"subsPaidAmount", "2500.5"},
                                        {"subsBalanceAmount", 3799.5},
                                        {"subsPaymentMethod", methodId("Cash").toStdString()},
                                        {"subsActivation", "2025-08-31"},
                                        {"remarks", "Paid part in cash"},
                                        {"whatsAppOnSubscription", true},
                                        {"subsPackageDetails", "Half-Yearly Pro"},
                                        {"subsExpiry", "2026-03-03"},
                                        {"memberId", member.value("_id", "")},
                                        {"useMemberName", "Meera Iyer"},
                                        {"useMemberRegNo", "FW-0777"},
                                        {"countryCode", "91"},
                                        {"memberContact", "9811122233"},
                                        {"transDate", today.toString(Qt::ISODate).toStdString()},
                                        {"gstType", "SGST"},
                                        {"subsCount", 0}});

    // The member is interested again, the list below is reloaded, and the page reopens
    // with its three arguments and shows what the server stored.
    EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("common/updateOne")).empty());
    // The member update turns off isNotInterested and skips the server middleware; it is the only
    // common/updateOne request here.
    expectSameKeysInOrder(onlyRequestTo(QStringLiteral("common/updateOne")).json(),
                          {{"useModel", "MemberInfo"},
                           {"useMessage", "Member Info"},
                           {"useData", {{"isNotInterested", false}}},
                           {"useUpdateWhere", member.value("_id", "")},
                           {"skipMiddleWare", true}});
    EXPECT_EQ(list.reloads, 1);
    // The reopened page gets back exactly its three required arguments; the rootController is not
    // passed on.
    EXPECT_EQ(router.current().arguments.keys(), QStringList({"parentBase", "parentTab", "useProfileData"}));
    EXPECT_EQ(router.current().arguments.value(QStringLiteral("parentTab")).toInt(), 1);
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    // The reopened page re-reads and holds the one stored record, with the amounts as sent.
    ASSERT_EQ(controller()->tab1Data.get().size(), 1);
    const auto &stored = recordAt<models::member_subscription::MemberSubscription>(controller()->tab1Data.get(), 0);
    EXPECT_EQ(stored.subsNetPayable(), 6300.0);
    EXPECT_EQ(stored.subsPaidAmount(), 2500.5);
    EXPECT_EQ(stored.subsExpiry().toDateText(), "2026-03-03");
}

// The member's live ledger entries that a sale wrote.
size_t saleEntries(const Json &entries)
{
    size_t count = 0;
    for (const Json &entry : entries)
        count += entry.value("transSource", "") == "Subscription";
    return count;
}

// The server stored the sale but the connection ended before its reply: the client finds
// the subscription stored and says so, and the form gives way to the member's
// subscriptions. One invoice, with its one charge and one payment in the ledger.
// The page and its form come after their loads; the keyboard is in each then (the form's
// first field), not left on the frame's tab where the skeleton had put it.
TEST_F(MemberSubscriptionTest, ThePageAndItsFormTakeTheFocusWhenTheyCome)
{
    // Focus moves only inside an active window, so the window is activated before focus is
    // checked.
    router.view()->window()->activateWindow();
    MemberSubscriptionView *view = openPage(pageArguments(1));
    ASSERT_NE(view, nullptr);
    // Focus settles inside the page only after its load completes, hence the wait.
    EXPECT_EVENTUALLY(view->isAncestorOf(QApplication::focusWidget()));
    view->addNewButton()->setFocus();
    // Space on the focused button opens the form through the keyboard alone.
    QTest::keyClick(view->addNewButton(), Qt::Key_Space);
    ASSERT_NE(waitForForm(), nullptr);
    auto *fee = field<forms::Field>("subsRegFee");
    ASSERT_NE(fee, nullptr);
    // Focus may land on the fee field or on an inner editor it contains; either counts.
    EXPECT_EVENTUALLY(fee->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == fee);
}

// The server stores the first save and then drops the connection before replying. The retried save
// must find the stored record instead of selling twice, leaving one row and two Subscription
// ledger entries.
TEST_F(MemberSubscriptionTest, ASaleWhoseReplyIsLostIsFoundStoredOnce)
{
    MemberSubscriptionView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    server.reset();
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    choosePackage(QStringLiteral("Half-Yearly Pro"));
    type("subsDiscountPrice", QStringLiteral("100"));
    type("subsPaidAmount", QStringLiteral("2500.5"));
    chooseMethod(QStringLiteral("Cash"));
    banners.banners.clear();
    // Only the first custom/saveSubscription request is handled and then dropped.
    server.handleThenDrop(QStringLiteral("custom/saveSubscription"), 1);
    save();
    // Waits until the request has arrived and submitting has ended before retrying, so the retry
    // is not refused as a duplicate press.
    EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("custom/saveSubscription")).empty()
                      && !global.isSubmitting.get());
    // Presses save again while the form still offers it, on the same endpoint.
    saveAgainWhileOffered("custom/saveSubscription");

    expectFoundStoredOnce("MemberSubscription");
    ASSERT_EQ(rowIds().size(), 1);
    const Json ledger = call("common/getAll", {{"useModel", "MemberTransaction"},
                                               {"useWhere", {{"memberId", member.value("_id", "")}}},
                                               {"useLimit", 100}})["docs"];
    // Two Subscription entries for the one sale; a second sale would have added more. The ledger
    // is dumped on failure.
    EXPECT_EQ(saleEntries(ledger), 2u) << ledger.dump();
}

// A sale that never reached the server: nothing is sold, the form keeps what was typed,
// and the next Save sells it once.
TEST_F(MemberSubscriptionTest, ASaleRefusedAtTheConnectionIsSoldOnceOnTheNextSave)
{
    // A save made while the server cannot be reached stores nothing and keeps the form. The next
    // save stores exactly one record.
    MemberSubscriptionView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    choosePackage(QStringLiteral("Half-Yearly Pro"));
    type("subsDiscountPrice", QStringLiteral("0"));
    type("subsPaidAmount", QStringLiteral("1000"));
    chooseMethod(QStringLiteral("Cash"));
    // Lets the form's own loads finish before reset, so none of them cross into the unreachable
    // window.
    ASSERT_TRUE(::test::settleRequests());
    server.reset();
    banners.banners.clear();
    {
        // Refuses connections only for the life of this block.
        const ::test::UnreachableServer unreachable;
        save();
        EXPECT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
        // Runs pending deleteLater deletions inside the block, before the unreachable guard is
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    expectNothingStoredAndFormKept("MemberSubscription");
    // The typed paid amount survives the failed save unchanged.
    EXPECT_EQ(text("subsPaidAmount"), QStringLiteral("1000"));

    save();
    ASSERT_NE(waitForPage(), nullptr);
    EXPECT_EQ(storedRecords("MemberSubscription"), 1u);
    // The failed attempt never reached the server, so only the second press is recorded.
    EXPECT_EQ(server.requestsTo(QStringLiteral("custom/saveSubscription")).size(), 1u)
        << "only the second press arrived";
}

// A zero WhatsApp balance disables the inform checkbox, leaves it unchecked and shows a
// low-balance label.
TEST_F(MemberSubscriptionTest, TheWhatsAppChoiceNeedsABalance)
{
    // Set before opening, so the form reads the zero balance when it is built.
    global.whatsAppBalance.set(0);
    MemberSubscriptionView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    auto *inform = field<forms::CheckboxField>("whatsAppOnSubscription");
    EXPECT_FALSE(inform->isEnabled());
    EXPECT_FALSE(inform->value().toBool());
    ASSERT_NE(field<QLabel>("lowWhatsAppBalance"), nullptr);
    EXPECT_EQ(field<QLabel>("lowWhatsAppBalance")->text(), QStringLiteral("Low WhatsApp Balance"));
    expectLayoutSound();
}

// Each case is a new sale that must not go out: the field that is wrong says why.
TEST_F(MemberSubscriptionTest, AmountsThatCannotBeSoldAreRefusedAtTheirFieldsAndNothingIsSent)
{
    // Each case names a field, the text typed into it and the exact error that field must show.
    const struct {
        const char *field;
        const char *typed;
        QString message;
    } cases[] = {
        {"subsPaidAmount", "100.1234", kTooManyDecimalsMessage},
        {"subsPaidAmount", "-5", kNegativeAmountMessage},
        {"subsPaidAmount", "1e3", QStringLiteral("Value must be numeric.")},
        {"subsPaidAmount", "1180.001", kPaidTooMuchMessage},
        {"subsPaidAmount", "", QStringLiteral("Value must be numeric.")},
        {"subsDiscountPrice", "1181", kDiscountTooLargeMessage},
        {"subsDiscountPrice", "", QStringLiteral("Value must be numeric.")},
    };
    MemberSubscriptionView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    for (const auto &given : cases) {
        SCOPED_TRACE(std::string(given.field) + " " + given.typed);
        // Reopens the page for every case so each starts from a fresh form with no earlier error.
        openPage(pageArguments());
        QTest::mouseClick(page()->addNewButton(), Qt::LeftButton);
        ASSERT_NE(waitForForm(), nullptr);
        // "Monthly Basic" is 1000 without tax; with the fee it comes to 1180.0.
        choosePackage(QStringLiteral("Monthly Basic"));
        type("subsRegFee", QStringLiteral("180"));
        type("subsDiscountPrice", QStringLiteral("0"));
        type("subsPaidAmount", QStringLiteral("0"));
        chooseMethod(QStringLiteral("Cash"));
        // Overwrites only the field under test after the rest of the form is valid, so its own
        // error is the one raised.
        type(given.field, QString::fromLatin1(given.typed));
        save();
        EXPECT_EQ(field<forms::Field>(given.field)->errorText(), given.message);
        EXPECT_EQ(router.current().name, kFormPage) << "the form stays open";
    }
    // An amount equal to what is owed is a sale.
    type("subsDiscountPrice", QStringLiteral("0"));
    type("subsPaidAmount", QStringLiteral("1180"));
    EXPECT_EQ(text("subsBalanceAmount"), QStringLiteral("0.0"));
    // None of the refused cases sent anything.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/saveSubscription")).empty());
    save();
    ASSERT_NE(waitForPage(), nullptr);
    EXPECT_EQ(server.requestsTo(QStringLiteral("custom/saveSubscription")).size(), 1u);
}

// A positive paid amount with no method chosen is refused with an error banner. The form stays
// open and no sale request goes out.
TEST_F(MemberSubscriptionTest, APaidSaleWithoutAPaymentMethodIsRefused)
{
    openPage(pageArguments());
    QTest::mouseClick(page()->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    choosePackage(QStringLiteral("Monthly Basic"));
    type("subsDiscountPrice", QStringLiteral("0"));
    type("subsPaidAmount", QStringLiteral("100"));
    save();
    // The banner comes after the submitting state ends, so the wait comes before reading it.
    EXPECT_EVENTUALLY(!global.isSubmitting.get());
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Payment Method Required"));
    EXPECT_EQ(banners.banners.back().type, BannerType::Error);
    EXPECT_EQ(router.current().name, kFormPage);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/saveSubscription")).empty());
}

// A stored subscription that was paid without a method, saved at once: nothing but what
// an edit changes goes out, with the expiry of its package (never none), and the method
// is not asked for.
TEST_F(MemberSubscriptionTest, AnEditSavedAtOnceSendsItsExpiryAndNeedsNoMethod)
{
    // Holds the form's delayed recalculation, so the form keeps showing the stored amounts.
    services::VirtualClock clock;
    // Paid 300 with a null method: the edit must save without asking for one.
    const std::string id = addSubscription({.activationFromToday = -10, .paid = 300});
    // Expected expiry for a one-month Monthly Basic starting ten days ago, computed by the same
    // function the seeding used.
    const std::string expiry =
        subscriptionExpiry(today.addDays(-10), 1, QStringLiteral("Months")).toString(Qt::ISODate).toStdString();
    ASSERT_NE(openPage(pageArguments()), nullptr);
    // The body of the page's list read; the edit's update is expected to reuse it.
    const Json listBody = controller()->fetchTab1;
    server.reset();

    QTest::mouseClick(rowOf(id)->modifyButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    EXPECT_EQ(formPage()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("Edit Meera Iyer's Subscription"));
    EXPECT_EQ(controller()->formEditReference.get().toStdString(), id);
    // The stored amounts, as stored; what cannot change is not offered.
    EXPECT_EQ(text("subsRegFee"), QStringLiteral("200"));
    // Stored amounts read back unchanged: net 1200.0, discount 50.0, paid 300.0, balance 1150 -
    // 300 = 850.0.
    EXPECT_EQ(text("subsNetPrice"), QStringLiteral("1200.0"));
    EXPECT_EQ(text("subsDiscountPrice"), QStringLiteral("50.0"));
    EXPECT_EQ(text("subsPaidAmount"), QStringLiteral("300.0"));
    EXPECT_EQ(text("subsBalanceAmount"), QStringLiteral("850.0"));
    // Fee, discount, paid amount and method are disabled on an edit, so the stored amounts cannot
    // be changed.
    for (const char *fixed : {"subsRegFee", "subsDiscountPrice", "subsPaidAmount", "subsPaymentMethod"})
        EXPECT_FALSE(field<forms::Field>(fixed)->isEnabled()) << fixed;
    EXPECT_EQ(field<forms::DateField>("subsActivation")->date(), today.addDays(-10));
    // An edit has no WhatsApp choice, but does have the on-hold checkbox.
    EXPECT_FALSE(field<forms::Field>("whatsAppOnSubscription"));
    ASSERT_NE(field<forms::CheckboxField>("isFreeze"), nullptr);
    EXPECT_EQ(field<forms::CheckboxField>("isFreeze")->checkBox()->text(), QStringLiteral("SUBSCRIPTION ON-HOLD"));
    expectLayoutSound();

    save();
    ASSERT_NE(waitForPage(), nullptr);
    const std::vector<Json> updates = subscriptionUpdates();
    ASSERT_EQ(updates.size(), 1u);
    // The update body is the list read's body with useData and useUpdateWhere added. useData holds
    // only package, activation, expiry, hold flag and remarks, never amounts.
    Json expected = listBody;
    expected["useData"] = {{"subsPackage", package("Monthly Basic").value("_id", "")},
                           {"subsActivation", today.addDays(-10).toString(Qt::ISODate).toStdString()},
                           {"subsExpiry", expiry},
                           {"isFreeze", false},
                           {"remarks", "front desk"}};
    expected["useUpdateWhere"] = id;
    expectSameKeysInOrder(updates[0], expected);
    // An edit updates directly and never calls the sale endpoint.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/saveSubscription")).empty());
    // An edit marks the member interested again, as a sale does.
    std::vector<Json> memberUpdates;
    // Re-collects MemberInfo updates on each poll until exactly one has arrived.
    EXPECT_EVENTUALLY([&] {
        memberUpdates.clear();
        for (const auto &request : server.requestsTo(QStringLiteral("common/updateOne"))) {
            if (request.json().value("useModel", "") == "MemberInfo")
                memberUpdates.push_back(request.json());
        }
        return memberUpdates.size() == 1u;
    }());
    ASSERT_EQ(memberUpdates.size(), 1u);
    expectSameKeysInOrder(memberUpdates[0], {{"useModel", "MemberInfo"},
                                             {"useMessage", "Member Info"},
                                             {"useData", {{"isNotInterested", false}}},
                                             {"useUpdateWhere", member.value("_id", "")},
                                             {"skipMiddleWare", true}});
    EXPECT_EQ(controller()->tab1Data.get().size(), 1);
    const auto &stored = recordAt<models::member_subscription::MemberSubscription>(controller()->tab1Data.get(), 0);
    EXPECT_EQ(stored.subsExpiry().toDateBytes(), expiry);
    // The list re-read shows the stored payable 1150, not a recomputed one.
    EXPECT_EQ(stored.subsNetPayable(), 1150.0) << "the amounts are the stored ones";
}

// The form shows what the other package would cost, but an edit saves only the package,
// the dates, the hold flag and the remarks: the amounts stay as sold, as the sale's
// ledger debit has them.
TEST_F(MemberSubscriptionTest, AnotherPackageOnEditShowsItsAmountsButKeepsTheAmountsSold)
{
    // Controls when the form's edit recalculation runs.
    services::VirtualClock clock;
    const std::string id = addSubscription({.activationFromToday = 0});
    ASSERT_NE(openPage(pageArguments()), nullptr);
    const Json listBody = controller()->fetchTab1;
    server.reset();

    QTest::mouseClick(rowOf(id)->modifyButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    // Before the delay passes, the form shows the stored basic price of 1000.0.
    EXPECT_EQ(text("subsBasicPrice"), QStringLiteral("1000.0"));
    // After a while the form computes from the package as the club sells it now, with
    // the stored fee, discount and paid amount.
    clock.advance(std::chrono::milliseconds(MemberSubscriptionController::kEditCalculationDelayMs));
    // Monthly Basic carries no tax: 1000.0 plus the stored fee 200.0 = 1200.0.
    EXPECT_EQ(text("subsNetPrice"), QStringLiteral("1000.0 + 200.0 = 1200.0"));
    const QDate activation = today;
    EXPECT_EQ(controller()->renewalLine.get(),
              renewalLine(subscriptionExpiry(activation, 1, QStringLiteral("Months"))));

    // "Personal Training": 3000 with 18 % added, for a month.
    choosePackage(QStringLiteral("Personal Training"));
    // Worked numbers: 3000 plus 18 % = 540 tax, 3540 plus fee 200 = 3740, minus the stored
    // discount 50 = 3690 payable. The balance is also 3690 because the seeded paid amount is 0.
    EXPECT_EQ(text("subsBasicPrice"), QStringLiteral("3000.0"));
    EXPECT_EQ(text("subsGstPrice"), QStringLiteral("540.0"));
    EXPECT_EQ(text("subsNetPrice"), QStringLiteral("3540.0 + 200.0 = 3740.0"));
    EXPECT_EQ(text("subsNetPayable"), QStringLiteral("3690.0"));
    EXPECT_EQ(text("subsBalanceAmount"), QStringLiteral("3690.0"));
    // The new activation day yields the one-month expiry expected in the update below.
    field<forms::DateField>("subsActivation")->setValue(QDate(2025, 1, 31));
    save();
    ASSERT_NE(waitForPage(), nullptr);

    const std::vector<Json> updates = subscriptionUpdates();
    ASSERT_EQ(updates.size(), 1u);
    Json expected = listBody;
    expected["useData"] = {{"subsPackage", package("Personal Training").value("_id", "")},
                           {"subsActivation", "2025-01-31"},
                           {"subsExpiry", "2025-03-03"},
                           {"isFreeze", false},
                           {"remarks", "front desk"}};
    expected["useUpdateWhere"] = id;
    expectSameKeysInOrder(updates[0], expected);
    const auto &stored = recordAt<models::member_subscription::MemberSubscription>(controller()->tab1Data.get(), 0);
    // The re-read row shows the new package name.
    EXPECT_EQ(stored.subsPackage().packageName(), QStringLiteral("Personal Training"));
    const Json atServer =
        call("common/getAll", {{"useModel", "MemberSubscription"}, {"useWhere", {{"_id", id}}}})["docs"];
    ASSERT_EQ(atServer.size(), 1u);
    // The server still holds the sold amounts (basic 1000, payable 1150, balance 1150), not the
    // 3000-based ones the form displayed.
    EXPECT_EQ(atServer[0].value("subsBasicPrice", 0.0), 1000.0) << atServer.dump();
    EXPECT_EQ(atServer[0].value("subsNetPayable", 0.0), 1150.0);
    EXPECT_EQ(atServer[0].value("subsBalanceAmount", 0.0), 1150.0);
}

// Toggles the hold flag on and off through edits. Checks the sent flag and the card's state and
// badge after each save.
TEST_F(MemberSubscriptionTest, ASubscriptionIsPutOnHoldAndResumed)
{
    services::VirtualClock clock;
    const std::string id = addSubscription({.activationFromToday = -5});
    // Days from today to the expiry of a one-month package started five days ago, as the badge
    // shows it while active.
    const QString left =
        QString::number(today.daysTo(subscriptionExpiry(today.addDays(-5), 1, QStringLiteral("Months"))))
        + QStringLiteral(" Days Left");
    ASSERT_NE(openPage(pageArguments()), nullptr);
    EXPECT_EQ(rowOf(id)->badge()->text(), left);

    for (const bool hold : {true, false}) {
        SCOPED_TRACE(hold ? "hold" : "resume");
        server.reset();
        QTest::mouseClick(rowOf(id)->modifyButton(), Qt::LeftButton);
        ASSERT_NE(waitForForm(), nullptr);
        QCheckBox *box = field<forms::CheckboxField>("isFreeze")->checkBox();
        // The first pass starts unchecked and the second starts checked, as the first pass left
        // it.
        EXPECT_EQ(box->isChecked(), !hold);
        // Clicks near the left edge, at x 8 and mid height, to hit the checkbox indicator and not
        // only its label.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_EQ(box->isChecked(), hold);
        save();
        ASSERT_NE(waitForPage(), nullptr);
        const std::vector<Json> updates = subscriptionUpdates();
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0]["useData"]["isFreeze"], hold);
        MemberSubscriptionTab1Display *card = rowOf(id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("stateText"))->text(),
                  hold ? QStringLiteral("Freezed") : QStringLiteral("Active"));
        // While on hold the badge is "-"; once resumed it shows the same days left as before.
        EXPECT_EQ(card->badge()->text(), hold ? QStringLiteral("-") : left);
    }
}

// The form page's delete: the stored subscription goes to status 0, the page reopens
// without it, and nothing else follows (no interested mark, no list reload).
TEST_F(MemberSubscriptionTest, ADeletedSubscriptionLeavesThePage)
{
    ::test::ReloadedMemberList list;
    // Deleting from the form sets the record's status to 0 and reopens the page without it. The
    // list is not reloaded.
    const std::string id = addSubscription({.activationFromToday = -5});
    nav::RouteArguments arguments = pageArguments();
    arguments.insert(QStringLiteral("rootController"), QVariant::fromValue<MemberListController *>(&list));
    ASSERT_NE(openPage(arguments), nullptr);
    const Json listBody = controller()->fetchTab1;
    server.reset();

    QTest::mouseClick(rowOf(id)->modifyButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    // Answers yes to the confirmation the delete asks for.
    dialogs.setNextAnswer(true);
    QTest::mouseClick(formPage()->findChild<QToolButton *>(QStringLiteral("deleteDataButton")), Qt::LeftButton);
    ASSERT_NE(waitForPage(), nullptr);

    // The delete body is the list read's body with status 0, the record id, skipMiddleWare and
    // isDelete, in that order.
    Json deletion = listBody;
    deletion["useData"] = {{"status", 0}};
    deletion["useUpdateWhere"] = id;
    deletion["skipMiddleWare"] = true;
    deletion["isDelete"] = true;
    expectSameKeysInOrder(onlyRequestTo(QStringLiteral("common/updateOne")).json(), deletion);
    EXPECT_TRUE(rowIds().isEmpty());
    // Unlike a sale, a delete does not reload the member list.
    EXPECT_EQ(list.reloads, 0);
    EXPECT_EQ(router.current().arguments.keys(), QStringList({"parentBase", "parentTab", "useProfileData"}));
}

}  // namespace
