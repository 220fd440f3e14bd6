/*
 * Tests for the member ledger page: what it reads from the test server, what it shows, and what it
 * sends when a payment is added, corrected or printed. One parameterized table seeds entries
 * through "common/insertOne" and checks two things: the balance in the title is debits less
 * credits over live entries, and the balance is read in every page of a server capped at 100 rows
 * while the list reads only its first 20. A second table checks balanceAfterEntry on its own. The
 * page tests open the view with pageArguments, usually call server.reset() first so that only the
 * traffic of the action under test is recorded, and then compare request bodies, rows, route
 * changes and banners. The cases cover a missing route argument, row rendering, the print receipt,
 * new payments with and without a WhatsApp notice, submissions that are refused, lost or dropped,
 * and corrections of existing entries.
 */
#include "app/dataModels/member_info.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/export/print_arguments.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/memberAccounts/controllers/ledger_balance.h"
#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"
#include "app/modules/memberAccounts/views/member_accounts_rows.h"
#include "app/modules/memberAccounts/views/member_accounts_view.h"
#include "app/routes/app_pages.h"
#include "platform/forms/date_field.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/navigation/router.h"
#include "platform/services/timers.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/virtual_list.h"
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
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;
using namespace ferrowin::memberAccounts;

namespace {

using Json = nlohmann::ordered_json;
using models::member_transaction::MemberTransaction;

// Route name of the page under test; tests compare router.current().name with it and expect it as
// the receipt's callBack.
const QString kPage = QStringLiteral("/dashboard/register-enquiry/member-accounts");
// Route the print button leads to; the print test waits for the router to reach it.
const QString kPrintPage = QStringLiteral("/dashboard/register-enquiry/print");

// A seed entry for addEntry; with only an amount it is a live Debit, and status 0 marks it
// deleted, which the balance and list queries leave out.
struct Entry {
    double amount;
    const char *type = "Debit";
    int status = 1;
};

using MemberAccountsPage = ::test::MemberPageWindowClient<MemberAccountsView, MemberAccountsController,
                                                          MemberTransaction, MemberAccountsTab1Display>;

// Every page test opens kPage; openPage, rowOf, server, member and the form helpers come from the
// base client.
class MemberAccountsTest : public MemberAccountsPage {
protected:
    MemberAccountsTest() : MemberAccountsPage(kPage) {}

    // A ledger entry as the server keeps it; a day later for each further one.
    std::string addEntry(const Entry &entry, int day = 1, Json method = nullptr, const char *source = "Subscription",
                         const char *entryType = "SUBSCRIPTION") const
    {
        // The date is 2026-01-01 plus day, so day 1 stores 2026-01-02, the date the correction
        // test later finds in the form. A null method sends a JSON null payment method. The result
        // is the server's _id, or empty if the reply has none.
        return call("common/insertOne",
                    {{"useModel", "MemberTransaction"},
                     {"useData",
                      {{"memberId", member.value("_id", "")},
                       {"transDate", QDate(2026, 1, 1).addDays(day).toString(Qt::ISODate).toStdString()},
                       {"transAmount", entry.amount},
                       {"transDescription", "front desk"},
                       {"transType", entry.type},
                       {"transSource", source},
                       {"transPaymentMethod", method},
                       {"entryType", entryType},
                       {"status", entry.status}}}})
            .value("_id", "");
    }

    // The page title carries the member's balance suffix, so the balance tests read it here.
    QString title() const { return page()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(); }

    // Picks the payment method on the open form by its visible label, not by its id.
    void chooseMethod(const QString &label) { ::test::chooseEntry(formPage(), "transPaymentMethod", label); }

    // Comparing dumps makes key order part of the check, because ordered_json keeps keys in
    // insertion order; numbers and strings must also match in kind, as "400.25" versus 400.25
    // would not.
    static void expectSameKeysInOrder(const Json &sent, const Json &expected)
    {
        EXPECT_EQ(sent.dump(), expected.dump());
    }
};

// ---- the balance ----

struct BalanceCase {
    const char *name;
    std::vector<Entry> entries;
    // Expected memberBalance; a zero balance gives an empty title suffix, as noEntries and
    // settledToTheThousandth expect.
    double balance;
    const char *suffix;  // after "Meera Iyer's Ledger "
};

// Makes gtest name a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const BalanceCase &given, std::ostream *out)
{
    *out << given.name;
}

// count copies of one entry, used to build cases larger than one server page.
std::vector<Entry> repeated(int count, Entry entry)
{
    return std::vector<Entry>(count, entry);
}

// Takes first by value and appends second to it, so neither caller vector changes.
std::vector<Entry> joined(std::vector<Entry> first, const std::vector<Entry> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Uses the page fixture, since the balance is checked through the controller and title of an
// opened page.
class MemberLedgerBalanceTest : public MemberAccountsTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(MemberLedgerBalanceTest, TheTitleShowsDebitsLessCreditsOfEveryLiveEntry)
{
    const BalanceCase &given = GetParam();
    // Starts at 0 and is pre-incremented, so the entries fall on days 1, 2, 3 and so on.
    int day = 0;
    for (const Entry &entry : given.entries)
        addEntry(entry, ++day);
    // Drops the seeding requests, so the reads counted below are only those made when the page
    // opens.
    server.reset();
    // The server answers in pages of 100 at most, whatever is asked for.
    constexpr int kServerPage = 100;
    // The server caps every getAll reply at 100 rows, so a balance over more entries needs several
    // page reads.
    server.capPages(QStringLiteral("common/getAll"), kServerPage);
    ASSERT_NE(openPage(pageArguments()), nullptr);

    EXPECT_EQ(controller()->memberBalance.get(), given.balance);
    EXPECT_EQ(title(), QStringLiteral("Meera Iyer's Ledger ") + QString::fromUtf8(given.suffix));
    // The balance asks for every entry, page by page; the list only for its first page.
    size_t live = 0;
    // Only status-1 entries are live; deleted ones count toward neither the reads nor the list
    // size.
    for (const Entry &entry : given.entries)
        live += entry.status == 1;
    std::vector<Json> balanceReads, pageReads;
    // Ledger getAll requests are sorted by useMessage: "Ledger Entry" marks the balance reads and
    // anything else is a list read.
    for (const auto &request : server.requestsTo(QStringLiteral("common/getAll"))) {
        if (request.json().value("useModel", "") != "MemberTransaction")
            continue;
        (request.json().value("useMessage", "") == "Ledger Entry" ? balanceReads : pageReads).push_back(request.json());
    }
    const std::string memberId = member.value("_id", "");
    // Ceiling division with a floor of one. With no entries one read is still made,
    // moreThanOnePage has 240 live entries and (240+99)/100 gives 3 reads, and thousandthsKept has
    // 26 live entries, which gives 1.
    const size_t balancePages = std::max<size_t>(1, (live + kServerPage - 1) / kServerPage);
    ASSERT_EQ(balanceReads.size(), balancePages);
    for (size_t page = 0; page < balancePages; ++page) {
        // Each balance read filters on this member and status 1, carries no sort or limit, and
        // counts usePage from 1.
        const Json balanceRead = {{"useModel", "MemberTransaction"},
                                  {"useWhere", {{"$and", Json::array({{{"memberId", memberId}}, {{"status", 1}}})}}},
                                  {"useMessage", "Ledger Entry"},
                                  {"usePage", page + 1}};
        EXPECT_EQ(balanceReads[page].dump(), balanceRead.dump());
    }
    // The list read sorts newest first, asks for 20 rows and is made once, for page 1 only.
    const Json pageRead = {{"useModel", "MemberTransaction"},
                           {"useSort", {{"transDate", -1}}},
                           {"useMessage", "Meera Iyer's Ledger"},
                           {"useWhere", {{"$and", Json::array({{{"memberId", memberId}}, {{"status", 1}}})}}},
                           {"useLimit", 20},
                           {"usePage", 1}};
    ASSERT_EQ(pageReads.size(), 1u);
    EXPECT_EQ(pageReads[0].dump(), pageRead.dump());
    // The first page holds min(live, 20) rows, and tab1MoreData is set only when more than 20 live
    // entries exist.
    EXPECT_EQ(size_t(controller()->tab1Data.get().size()), std::min<size_t>(live, 20));
    EXPECT_EQ(controller()->tab1MoreData.get(), live > 20);
}

// Worked numbers for these cases. owed is 2360 - 500 - 0.5 = 1859.5. moreThanOnePage is 150×0.1 +
// 30×1.01 - 60×0.7 = 15 + 30.3 - 42 = 3.3. thousandthsKept is 25×0.001 - 1234.567 = -1234.542,
// which the title shows to two places. Every case is checked with exact equality.
INSTANTIATE_TEST_SUITE_P(
    Table, MemberLedgerBalanceTest,
    ::testing::Values(
        BalanceCase{"noEntries", {}, 0.0, ""},
        BalanceCase{"creditsAboveDebits", {{1000}, {1500, "Credit"}}, -500.0, " [-\u20B9500.00]"},
        BalanceCase{"owed", {{2360}, {500, "Credit"}, {0.5, "Credit"}}, 1859.5, " [\u20B91,859.50]"},
        BalanceCase{"tenthsAddUpExactly", {{0.1}, {0.2}}, 0.3, " [\u20B90.30]"},
        BalanceCase{"settledToTheThousandth", {{0.1}, {0.2}, {0.3, "Credit"}}, 0.0, ""},
        // Another type is a charge as well.
        BalanceCase{"otherTypesAreDebits", {{700, "Adjustment"}, {200, "Credit"}}, 500.0, " [\u20B9500.00]"},
        // A deleted entry owes nothing.
        BalanceCase{"deletedEntriesLeftOut", {{900, "Debit", 0}, {100}}, 100.0, " [\u20B9100.00]"},
        // More entries than one page: the balance is of all of them, and sums of
        // hundreds of tenths do not drift.
        BalanceCase{"moreThanOnePage",
                    joined(repeated(150, {0.1}), joined(repeated(60, {0.7, "Credit"}), repeated(30, {1.01}))), 3.3,
                    " [\u20B93.30]"},
        BalanceCase{"thousandthsKept", joined(repeated(25, {0.001}), {{1234.567, "Credit"}}), -1234.542,
                    " [-\u20B91,234.54]"}),
    [](const ::testing::TestParamInfo<BalanceCase> &info) { return std::string(info.param.name); });

// The balance an entry leaves, as the member is told it: a credit lowers it, a debit
// (and any type that is not a credit) raises it, to the thousandth the ledger keeps.
struct AfterEntryCase {
    // Name gtest shows for the case.
    const char *name;
    // Balance before the entry.
    double before;
    // Entry type; only "Credit" lowers the balance.
    const char *type;
    double amount;
    // Expected balance after the entry, compared exactly.
    double after;
};

void PrintTo(const AfterEntryCase &given, std::ostream *out)
{
    *out << given.name;
}

// No page fixture, because balanceAfterEntry is called directly.
class BalanceAfterEntryTest : public ::testing::TestWithParam<AfterEntryCase> {};

TEST_P(BalanceAfterEntryTest, IsTheBalanceTheLedgerShowsOnceTheEntryIsBooked)
{
    const AfterEntryCase &given = GetParam();
    // Exact equality: plain double subtraction gives 0.3 - 0.1 = 0.19999999999999998, so
    // tenthsDoNotDrift holds only if the result is rounded to the thousandth.
    EXPECT_EQ(balanceAfterEntry(given.before, QString::fromUtf8(given.type), given.amount), given.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalanceAfterEntryTest,
    ::testing::Values(AfterEntryCase{"creditLowersTheDue", 4650, "Credit", 2000, 2650},
                      AfterEntryCase{"creditBeyondTheDueLeavesMoneyInHand", 300, "Credit", 500, -200},
                      AfterEntryCase{"debitRaisesTheDue", 4650, "Debit", 1200, 5850},
                      AfterEntryCase{"otherTypeIsACharge", 0, "Adjustment", 99.5, 99.5},
                      AfterEntryCase{"tenthsDoNotDrift", 0.3, "Credit", 0.1, 0.2},
                      AfterEntryCase{"thousandthsKept", 1000, "Debit", 0.001, 1000.001}),
    [](const ::testing::TestParamInfo<AfterEntryCase> &info) { return std::string(info.param.name); });

// ---- the page ----

TEST_F(MemberAccountsTest, WithoutItsArgumentsThePageGoesHomeAndAsksNothing)
{
    // The list route is opened first so the page has a parent, and kPage then gets parent
    // arguments but no member, which must send the router to kHome.
    router.toNamed(kList);
    router.toNamed(kPage, {{QStringLiteral("parentBase"), kList}, {QStringLiteral("parentTab"), 0}});
    EXPECT_EVENTUALLY(router.current().name == kHome);
    // Going home without the member must happen before any ledger read is made.
    for (const auto &request : server.requestsTo(QStringLiteral("common/getAll")))
        EXPECT_NE(request.json().value("useModel", ""), "MemberTransaction");
}

TEST_F(MemberAccountsTest, RowsShowTheirTypeAndOnlyPaymentsPrintAndTheBackArrowReturnsToTheTab)
{
    // A charge on day 1 and a Cash payment on day 2, so the payment is the newer row.
    const std::string charge = addEntry({1200}, 1);
    const std::string payment = addEntry({500, "Credit"}, 2, methodId("Cash").toStdString(), "Payment", "PAYMENT");
    MemberAccountsView *view = openPage(pageArguments(1));
    ASSERT_NE(view, nullptr);
    // Rows are newest first, matching the list read's descending transDate sort.
    EXPECT_EQ(rowIds(), QStringList({QString::fromStdString(payment), QString::fromStdString(charge)}));

    MemberAccountsTab1Display *credit = rowOf(payment);
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->badge()->text(), QStringLiteral("Credit"));
    EXPECT_EQ(credit->findChild<QLabel *>(QStringLiteral("amount"))->text(), QStringLiteral("\u20B9500.00"));
    // A payment's second label shows its method's label.
    EXPECT_EQ(credit->findChild<QLabel *>(QStringLiteral("methodOrKind"))->text(), QStringLiteral("Cash"));
    ASSERT_NE(credit->printButton(), nullptr);
    MemberAccountsTab1Display *debit = rowOf(charge);
    ASSERT_NE(debit, nullptr);
    EXPECT_EQ(debit->badge()->text(), QStringLiteral("Debit"));
    // Only payments get a print button; a charge's row has none.
    EXPECT_EQ(debit->printButton(), nullptr);
    // A charge has no method, so its second label shows the entryType instead.
    EXPECT_EQ(debit->findChild<QLabel *>(QStringLiteral("methodOrKind"))->text(), QStringLiteral("SUBSCRIPTION"));
    expectLayoutSound();

    // pageArguments(1) gave parentTab 1, so going back must land on the list with tab 1 and no
    // other arguments.
    QTest::mouseClick(view->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    EXPECT_EVENTUALLY(router.current().name == kList);
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));
}

// The receipt: the print page gets the document and sends it whole as "share/getPdf".
// A type the server sends is shown as the text it is, never as markup.
TEST_F(MemberAccountsTest, TheTypeBadgeShowsServerTextAsPlainText)
{
    // A type holding markup tags, to check that the badge does not render it.
    const std::string entry = addEntry({300, "<b>Refund</b>"}, 1);
    ASSERT_NE(openPage(pageArguments()), nullptr);
    MemberAccountsTab1Display *row = rowOf(entry);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->badge()->text(), QStringLiteral("<b>Refund</b>"));
    // With PlainText the label shows the tags literally instead of as bold text.
    EXPECT_EQ(row->badge()->textFormat(), Qt::PlainText);
}

TEST_F(MemberAccountsTest, PrintOpensTheReceiptWithTheCurrentBalance)
{
    // A 1000 debit less the 400 payment gives the 600 nowBalance expected on the receipt.
    addEntry({1000}, 1);
    const std::string payment = addEntry({400, "Credit"}, 2, methodId("Cash").toStdString(), "Payment", "PAYMENT");
    // The member's password, had the list any, never travels with the document.
    member["memberPassword"] = "hunter2";
    ASSERT_NE(openPage(pageArguments(1)), nullptr);
    // Cleared so that the share/getPdf checks below see only the request made by printing.
    server.reset();

    QTest::mouseClick(rowOf(payment)->printButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(router.current().name == kPrintPage);
    // The expected profile is the member round-tripped through MemberInfo. The assert proves the
    // password field survives that round trip, so erasing it makes the check below mean something.
    Json profile = models::member_info::MemberInfo::fromJson(member).toJson();
    ASSERT_TRUE(profile.contains("memberPassword"));
    profile.erase("memberPassword");
    const Json expected = {
        {"parentCallback", {{"parentBase", kList.toStdString()}, {"parentTab", 1}, {"useProfileData", profile}}},
        {"callBack", kPage.toStdString()},
        {"selectedId", member.value("_id", "")},
        {"selectedType", "transaction"},
        {"useEmail", "meera@example.com"},
        {"useContact", "919811122233"},
        {"useName", "Meera Iyer"},
        {"nowBalance", 600.0},
        {"transactionId", payment}};
    // The document the print route carries must equal the expected one field for field and in key
    // order.
    const std::optional<Json> document = printDocumentOf(router.current().arguments);
    ASSERT_TRUE(document);
    expectSameKeysInOrder(*document, expected);
    EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("share/getPdf")).empty());
    // The same document goes to share/getPdf, and the raw body is also searched so the password
    // cannot appear anywhere in it.
    expectSameKeysInOrder(onlyRequestTo(QStringLiteral("share/getPdf")).json(), expected);
    EXPECT_FALSE(onlyRequestTo(QStringLiteral("share/getPdf")).body.contains("hunter2"));
}

// A new payment: stored through "common/insertOne/fetchOne", told by WhatsApp with the
// balance it leaves (the one the title then shows), the calling list reloaded and the
// ledger opened afresh.
TEST_F(MemberAccountsTest, ANewPaymentIsStoredToldAndTheLedgerReopens)
{
    // One 1000 debit, so a 400.25 payment leaves 599.75.
    addEntry({1000}, 1);
    ::test::ReloadedMemberList list;
    nav::RouteArguments arguments = pageArguments(1);
    arguments.insert(QStringLiteral("rootController"), QVariant::fromValue<MemberListController *>(&list));
    MemberAccountsView *view = openPage(arguments);
    ASSERT_NE(view, nullptr);
    // The insert body is expected to be this list request plus useData, so it is captured before
    // the reset.
    const Json listBody = controller()->fetchTab1;
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    EXPECT_EQ(formPage()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("New Meera Iyer's Ledger"));
    // A new payment defaults to today's date as Timers::now reports it.
    EXPECT_EQ(field<forms::DateField>("transDate")->date(), services::Timers::now().date());
    EXPECT_TRUE(field<forms::Field>("transPaymentMethod")->isEnabled());
    // With WhatsApp balance available the notice checkbox is enabled and checked by default.
    auto *inform = field<forms::CheckboxField>("whatsAppOnPayment");
    ASSERT_NE(inform, nullptr);
    EXPECT_EQ(inform->checkBox()->text(), QStringLiteral("Inform Meera Iyer on WhatsApp"));
    EXPECT_TRUE(inform->isEnabled());
    EXPECT_TRUE(inform->value().toBool());
    field<forms::DateField>("transDate")->setValue(QDate(2026, 2, 3));
    type("transAmount", QStringLiteral("400.25"));
    chooseMethod(QStringLiteral("Cash"));
    QTest::keyClicks(field<forms::MultiLineTextField>("transDescription")->textEdit(), QStringLiteral("Part paid"));
    expectLayoutSound();
    save();
    ASSERT_NE(waitForPage(), nullptr);

    Json expected = listBody;
    // The amount goes as the typed string and the date in ISO form, while type Credit and source
    // Payment come from the form itself, not from the user.
    expected["useData"] = {{"profileImage", ""},
                           {"memberId", member.value("_id", "")},
                           {"transType", "Credit"},
                           {"transSource", "Payment"},
                           {"transDate", "2026-02-03"},
                           {"transAmount", "400.25"},
                           {"transPaymentMethod", methodId("Cash").toStdString()},
                           {"transDescription", "Part paid"},
                           {"whatsAppOnPayment", true}};
    const auto insert = onlyRequestTo(QStringLiteral("common/insertOne/fetchOne"));
    EXPECT_EQ(insert.method, "POST");
    expectSameKeysInOrder(insert.json(), expected);

    // The WhatsApp notice is sent after the save returns, so the test waits for it.
    EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("share/sendSms")).empty());
    ASSERT_EQ(controller()->tab1Data.get().size(), 2);
    // Row 0 is the new payment, being the newest; its id must be the transactionId in the notice.
    const auto &stored = recordAt<MemberTransaction>(controller()->tab1Data.get(), 0);
    expectSameKeysInOrder(onlyRequestTo(QStringLiteral("share/sendSms")).json(),
                          {{"selectedId", member.value("_id", "")},
                           {"selectedType", "transaction"},
                           {"useEmail", "meera@example.com"},
                           {"useContact", "919811122233"},
                           {"useName", "Meera Iyer"},
                           {"nowBalance", 599.75},
                           {"transactionId", stored.id().toStdString()}});
    EXPECT_EQ(stored.transAmount(), 400.25);
    EXPECT_EQ(stored.transSource(), QStringLiteral("Payment"));
    // The calling list is reloaded exactly once per save.
    EXPECT_EQ(list.reloads, 1);
    // The reopened page keeps only the three parent keys; rootController and the other entries are
    // not carried over.
    EXPECT_EQ(router.current().arguments.keys(), QStringList({"parentBase", "parentTab", "useProfileData"}));
    EXPECT_EQ(controller()->memberBalance.get(), 599.75);
    // Two spaces appear because the title text ends in a space and the suffix begins with one.
    EXPECT_EQ(title(), QStringLiteral("Meera Iyer's Ledger  [\u20B9599.75]"));
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
}

TEST_F(MemberAccountsTest, WithoutWhatsAppBalanceNoNoticeIsOffered)
{
    MemberAccountsView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    // Set after the page opens and before the form opens, so the form sees a zero balance when it
    // builds the checkbox.
    global.whatsAppBalance.set(0);
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    auto *inform = field<forms::CheckboxField>("whatsAppOnPayment");
    ASSERT_NE(inform, nullptr);
    EXPECT_FALSE(inform->isEnabled());
    EXPECT_FALSE(inform->value().toBool());
    // A low-balance label stands in for the notice.
    EXPECT_NE(field<QLabel>("lowWhatsAppBalance"), nullptr);
    type("transAmount", QStringLiteral("300"));
    chooseMethod(QStringLiteral("Cash"));
    save();
    ASSERT_NE(waitForPage(), nullptr);
    // The flag is still sent, as false, and no share/sendSms request follows.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/insertOne/fetchOne")).json()["useData"]["whatsAppOnPayment"], false);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty());
}

// A payment refused, here or by the server, keeps the form and what was typed.
TEST_F(MemberAccountsTest, ARefusedPaymentKeepsTheForm)
{
    MemberAccountsView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    server.reset();
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);

    // A non-numeric amount is refused before any request is made; isSubmitting clearing shows the
    // attempt has ended.
    type("transAmount", QStringLiteral("abc"));
    save();
    EXPECT_EVENTUALLY(!global.isSubmitting.get());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne/fetchOne")).empty()) << "not a number";

    // A valid amount without a method is refused locally with an error banner, and the form stays
    // open.
    type("transAmount", QStringLiteral("250"));
    save();
    EXPECT_EVENTUALLY(!global.isSubmitting.get());
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Payment Method Required"));
    EXPECT_EQ(banners.banners.back().type, BannerType::Error);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne/fetchOne")).empty());
    EXPECT_EQ(router.current().name, kFormPage);

    chooseMethod(QStringLiteral("Cash"));
    // The server refuses the next insert once with 406; the form must stay, keep the typed amount
    // and send no notice.
    server.failWith(QStringLiteral("common/insertOne/fetchOne"), 406, QStringLiteral("NotAcceptableError: Closed"), 1);
    save();
    EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("common/insertOne/fetchOne")).empty()
                      && !global.isSubmitting.get());
    EXPECT_EQ(router.current().name, kFormPage);
    ASSERT_NE(formPage(), nullptr);
    EXPECT_EQ(field<forms::TextField>("transAmount")->lineEdit()->text(), QStringLiteral("250"));
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty());
}

// The server took the payment but the connection ended before its reply: the client
// finds the payment stored and says so, the form gives way to the ledger that shows it,
// and the member is told of it once. Nothing is left for the desk to send twice.
TEST_F(MemberAccountsTest, APaymentWhoseReplyIsLostIsFoundStoredOnce)
{
    MemberAccountsView *view = openPage(pageArguments());
    ASSERT_NE(view, nullptr);
    server.reset();
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    type("transAmount", QStringLiteral("250"));
    chooseMethod(QStringLiteral("Cash"));
    auto *inform = field<forms::CheckboxField>("whatsAppOnPayment");
    ASSERT_TRUE(inform->isEnabled());
    // The notice is checked so the test can show it is sent once, not once per attempt.
    inform->checkBox()->setChecked(true);
    // Cleared so that the banners checked after the retry come only from this save.
    banners.banners.clear();
    // The server stores the first insert and then drops the connection without replying.
    server.handleThenDrop(QStringLiteral("common/insertOne/fetchOne"), 1);
    save();
    EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("common/insertOne/fetchOne")).empty()
                      && !global.isSubmitting.get());
    // A second Save on the same route; the checks that follow require that only one record exists.
    saveAgainWhileOffered("common/insertOne/fetchOne");

    expectFoundStoredOnce("MemberTransaction");
    ASSERT_EQ(rowIds().size(), 1);
    EXPECT_EQ(recordAt<MemberTransaction>(controller()->tab1Data.get(), 0).transAmount(), 250.0);
    EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("share/sendSms")).empty());
    // Waits for outstanding requests so that a second notice, had one been sent, would show up
    // here.
    ASSERT_TRUE(::test::settleRequests());
    // The single notice names the single stored row.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("share/sendSms")).json()["transactionId"], rowIds().at(0).toStdString());
}

// A payment that never reached the server (the connection was refused), or reached it
// and was dropped unhandled: nothing is stored, the form keeps what was typed, and the
// next Save stores the one payment.
TEST_F(MemberAccountsTest, APaymentNotStoredWithoutAReplyIsSavedOnceMore)
{
    // Runs twice: once with the connection refused and once with the request dropped unhandled.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "dropped before it was handled");
        MemberAccountsView *view = openPage(pageArguments());
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
        ASSERT_NE(waitForForm(), nullptr);
        type("transAmount", QStringLiteral("500"));
        chooseMethod(QStringLiteral("Cash"));
        // Finishes the form's own requests before the reset, so they are not counted as part of
        // the save.
        ASSERT_TRUE(::test::settleRequests());
        server.reset();
        banners.banners.clear();
        {
            // The unreachable server exists only in the refused pass and lasts only until the end
            // of this block.
            std::optional<::test::UnreachableServer> unreachable;
            if (refused)
                unreachable.emplace();
            else
                server.drop(QStringLiteral("common/insertOne/fetchOne"), 1);
            save();
            EXPECT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
            // Runs pending deleteLater calls while the unreachable server is still in place.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        expectNothingStoredAndFormKept("MemberTransaction");
        EXPECT_EQ(field<forms::TextField>("transAmount")->lineEdit()->text(), QStringLiteral("500"));

        // Once the connection is back, one Save stores exactly one record and returns to the
        // ledger.
        save();
        ASSERT_NE(waitForPage(), nullptr);
        EXPECT_EQ(router.current().name, kPage);
        EXPECT_EQ(storedRecords("MemberTransaction"), 1u);
        // The next case starts from a ledger without entries.
        for (const QString &id : rowIds())
            call(
                "common/updateOne",
                {{"useModel", "MemberTransaction"}, {"useUpdateWhere", id.toStdString()}, {"useData", {{"status", 0}}}},
                "PUT");
    }
}

// Correcting a charge that a sale wrote: still a debit of that sale, without a method.
TEST_F(MemberAccountsTest, CorrectingAChargeKeepsItsTypeAndSource)
{
    // Stored on day 1, so the form must show 2026-01-02.
    const std::string charge = addEntry({1200}, 1);
    ASSERT_NE(openPage(pageArguments()), nullptr);
    const Json listBody = controller()->fetchTab1;
    server.reset();

    // Each card's Modify says which entry it modifies.
    EXPECT_EQ(rowOf(charge)->modifyButton()->accessibleName(),
              QStringLiteral("Modify ") + rowOf(charge)->accessibleName());
    // The row's accessible name begins with its type, which the Modify button's name then repeats.
    EXPECT_TRUE(rowOf(charge)->accessibleName().startsWith(QStringLiteral("Debit ")))
        << rowOf(charge)->accessibleName().toStdString();
    QTest::mouseClick(rowOf(charge)->modifyButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    // The stored number 1200 comes back into the field as "1200.0".
    EXPECT_EQ(field<forms::TextField>("transAmount")->lineEdit()->text(), QStringLiteral("1200.0"));
    // Correcting a charge disables the method field and offers no WhatsApp notice.
    EXPECT_FALSE(field<forms::Field>("transPaymentMethod")->isEnabled());
    EXPECT_EQ(field<forms::CheckboxField>("whatsAppOnPayment"), nullptr);
    EXPECT_EQ(field<forms::DateField>("transDate")->date(), QDate(2026, 1, 2));
    expectLayoutSound();
    type("transAmount", QStringLiteral("1100"));
    save();
    ASSERT_NE(waitForPage(), nullptr);

    Json expected = listBody;
    // Type, source and date are kept from the stored entry; there is no method and no notice flag,
    // and the entry is named through useUpdateWhere in a PUT.
    expected["useData"] = {{"profileImage", ""},
                           {"memberId", member.value("_id", "")},
                           {"transType", "Debit"},
                           {"transSource", "Subscription"},
                           {"transDate", "2026-01-02"},
                           {"transAmount", "1100"},
                           {"transDescription", "front desk"}};
    expected["useUpdateWhere"] = charge;
    const auto update = onlyRequestTo(QStringLiteral("common/updateOne"));
    EXPECT_EQ(update.method, "PUT");
    expectSameKeysInOrder(update.json(), expected);
    const auto &stored = recordAt<MemberTransaction>(controller()->tab1Data.get(), 0);
    EXPECT_EQ(stored.transSource(), QStringLiteral("Subscription"));
    EXPECT_EQ(stored.transType(), QStringLiteral("Debit"));
    // With the only entry corrected to 1100, the balance becomes 1100.
    EXPECT_EQ(controller()->memberBalance.get(), 1100.0);
    // A correction sends no WhatsApp notice.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty());
}

// An entry that is neither a payment nor a plain charge (one the server or another desk
// wrote) is corrected as a charge: its type and source are kept and no method is sent.
TEST_F(MemberAccountsTest, CorrectingAnEntryOfAnotherTypeSendsItAsAChargeOfThatType)
{
    // Stored on day 3, so its date is 2026-01-04, with a null method and a Manual source.
    const std::string adjustment = addEntry({700, "Adjustment"}, 3, nullptr, "Manual", "ADJUSTMENT");
    ASSERT_NE(openPage(pageArguments()), nullptr);
    const Json listBody = controller()->fetchTab1;
    server.reset();

    QTest::mouseClick(rowOf(adjustment)->modifyButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    // An entry of another type is treated like a charge: no method can be chosen.
    EXPECT_FALSE(field<forms::Field>("transPaymentMethod")->isEnabled());
    type("transAmount", QStringLiteral("650"));
    save();
    ASSERT_NE(waitForPage(), nullptr);

    Json expected = listBody;
    expected["useData"] = {{"profileImage", ""},
                           {"memberId", member.value("_id", "")},
                           {"transType", "Adjustment"},
                           {"transSource", "Manual"},
                           {"transDate", "2026-01-04"},
                           {"transAmount", "650"},
                           {"transDescription", "front desk"}};
    expected["useUpdateWhere"] = adjustment;
    const auto update = onlyRequestTo(QStringLiteral("common/updateOne"));
    EXPECT_EQ(update.method, "PUT");
    expectSameKeysInOrder(update.json(), expected);
    // The adjustment still counts as a debit, so the balance follows its new amount of 650.
    EXPECT_EQ(controller()->memberBalance.get(), 650.0) << "it still counts as a charge";
}

}  // namespace
