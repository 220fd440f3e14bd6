/*
 * Runs the payment record screen end to end against a test server and the app shell. Each test
 * seeds member credits and debits through the generic insert call and opens the screen for a range
 * held in the shared global from and to dates. It then checks the single custom/getPayments
 * request the screen sends, the controller's total, count, title and file name, and the
 * spreadsheet rows it builds. Small helpers build the expected request body and reduce sheet rows
 * to tagged strings and a one-letter shape, so a whole sheet compares as one string. The fixture
 * fetches two live members and the Cash and UPI method ids first. Later tests cover a failed page,
 * paging, the shared range filter, correcting and deleting through the form page, midnight, and
 * layout.
 */
#include "app/dataModels/payment_transaction.h"
#include "app/lockedFiles/export/spreadsheet_export.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/paymentRecord/controllers/payment_record_controller.h"
#include "app/modules/paymentRecord/views/payment_record_rows.h"
#include "app/modules/paymentRecord/views/payment_record_view.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/modules/registerEnquiry/views/register_enquiry_view.h"
#include "platform/forms/date_field.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/services/dialogs.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/date_range_field.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/virtual_list.h"
#include "support/ctest_labels.h"
#include "support/form_page_driver.h"
#include "support/list_rows.h"
#include "support/shell_fixture.h"
#include "support/shown_widget.h"
#include "support/xlsx_reader.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <variant>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using models::payment_transaction::PaymentTransaction;
using paymentRecord::PaymentRecordController;
using paymentRecord::PaymentRecordTab1Display;
using paymentRecord::PaymentRecordView;

// Route name of the screen; waitForList compares router.current().name with it, and the tests
// navigate back to it.
const QString kScreen = QStringLiteral("/dashboard/payment-record");
// Route of the form page that an amount tap opens; the correction and delete tests wait on it
// through waitForForm.
const QString kFormPage = QStringLiteral("/dashboard/common-area");

// Bounds the day on both sides, inclusively, as two terms joined by $and, each holding the day
// string as passed. A one-day range still yields both terms, with $gte and $lte on the same day.
Json dateTerm(const std::string &from, const std::string &to)
{
    return {{"$and", Json::array({{{"transDate", {{"$gte", from}}}}, {{"transDate", {{"$lte", to}}}}})}};
}

// The page request of the screen: every live credit at once, by date.
Json paymentsBody(const Json &conditions, int page = 1)
{
    // Json is ordered_json and the tests compare dump() strings, so these keys must be inserted in
    // the same order as the screen's body. The page defaults to 1; only the paging test asks for
    // 2.
    return {{"useModel", "MemberTransaction"},    {"useSort", "transDate"}, {"useMessage", "Payment Info"},
            {"useWhere", {{"$and", conditions}}}, {"useLimit", 0},          {"usePage", page}};
}

// The screen's conditions for a range, in its order: date bound, then credits only, then status 1.
// A reversed range passes through unchanged, as the last case of the first test shows.
Json rangeConditions(const std::string &from, const std::string &to)
{
    return Json::array({dateTerm(from, to), {{"transType", "Credit"}}, {{"status", 1}}});
}

// What a sheet cell is, as text for a comparison that names the cell: "t:" text, "i:"
// whole number, "r:" real number.
std::string cellText(const SheetCell &cell)
{
    // A SheetCell is tested for QString, then for qint64, and anything else is read as double.
    // Reals print with 17 significant digits, so 100.5 reads r:100.5 and a sum off in its last bit
    // would not compare equal.
    if (const auto *text = std::get_if<QString>(&cell))
        return "t:" + text->toStdString();
    if (const auto *whole = std::get_if<qint64>(&cell))
        return "i:" + std::to_string(*whole);
    return "r:" + QString::number(std::get<double>(cell), 'g', 17).toStdString();
}

// One tagged string per cell, in order, so two rows compare as vectors and a failed check prints
// every cell.
std::vector<std::string> rowText(const std::vector<SheetCell> &row)
{
    std::vector<std::string> cells;
    for (const SheetCell &cell : row)
        cells.push_back(cellText(cell));
    return cells;
}

// The shape of a sheet: one letter per row (T title, H header, D day, P payment, S day
// total, B blank, G grand total).
std::string sheetShape(const SheetRows &rows)
{
    // The order of the checks decides each letter. Rows 0 and 1 are title and header whatever they
    // hold. A whole number in column 0 marks a payment before any text is looked at. Then come DAY
    // TOTAL in column 2, TOTAL in column 1, and any other non-empty column 1 as a day. A row with
    // fewer than two cells, or an empty column 1, counts as blank. An empty row makes cells.at(0)
    // throw.
    std::string shape;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const std::vector<std::string> cells = rowText(rows[index]);
        if (index == 0)
            shape += 'T';
        else if (index == 1)
            shape += 'H';
        else if (cells.at(0).starts_with("i:"))
            shape += 'P';
        else if (cells.size() > 2 && cells[2] == "t:DAY TOTAL")
            shape += 'S';
        else if (cells.size() > 1 && cells[1] == "t:TOTAL")
            shape += 'G';
        else if (cells.size() > 1 && cells[1] != "t:")
            shape += 'D';
        else
            shape += 'B';
    }
    return shape;
}

// Fixture for every test here: it adds two live members and the payment method ids to the shell
// fixture, plus helpers that find the screen's controller, view, rows and requests.
class PaymentRecordTest : public ::test::ShellScreenTest {
protected:
    void SetUp() override
    {
        // The base SetUp provides server, token and the shell used below; after a fatal failure
        // there, the return keeps the rest of SetUp from running.
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        // Takes the first two live members in regNo order, so a day can hold payments of two
        // different people and rows can be told apart.
        const Json members =
            server
                .call(
                    QStringLiteral("common/getAll"),
                    {{"useModel", "MemberInfo"}, {"useWhere", {{"status", 1}}}, {"useSort", "regNo"}, {"useLimit", 2}},
                    token)
                .body["data"]["docs"];
        ASSERT_EQ(members.size(), 2u);
        firstMember = members[0];
        secondMember = members[1];
        const Json methods = server
                                 .call(QStringLiteral("common/getAll"),
                                       {{"useModel", "PaymentMethod"}, {"useWhere", {{"status", 1}}}}, token)
                                 .body["data"]["docs"];
        // Maps method name to id; a repeated name would keep the last id. addPayment and the
        // correction test look up Cash and UPI, so both must be present.
        for (const Json &method : methods)
            methodIds[method["methodName"].get<std::string>()] = method["_id"].get<std::string>();
        ASSERT_TRUE(methodIds.contains("Cash") && methodIds.contains("UPI"));
    }

    // A payment of the member on the day ("y-MM-dd"), stored as the ledger form stores it;
    // no method for "". Answers its id.
    std::string addPayment(const Json &member, const std::string &day, double amount, const std::string &method,
                           const std::string &description = "Paid at the desk")
    {
        // Stores a Credit from the Payment source with the generic insert, not through the screen.
        // transDate is the bare day string, and an empty method is sent as JSON null. methodIds.at
        // throws for a name that SetUp did not load.
        const auto reply =
            server.call(QStringLiteral("common/insertOne"),
                        {{"useModel", "MemberTransaction"},
                         {"useData",
                          {{"memberId", member["_id"]},
                           {"transType", "Credit"},
                           {"transSource", "Payment"},
                           {"transDate", day},
                           {"transAmount", amount},
                           {"transPaymentMethod", method.empty() ? Json(nullptr) : Json(methodIds.at(method))},
                           {"transDescription", description}}}},
                        token);
        // EXPECT, not ASSERT, because the function returns a value. A failed insert answers an
        // empty id, which the correction test rejects with ASSERT_FALSE.
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["data"].value("_id", "");
    }

    // A charge: never a payment.
    void addCharge(const Json &member, const std::string &day, double amount)
    {
        // Same shape as a payment but with transType Debit and no method. The screen asks for
        // Credit only, so a charge must reach neither the list nor the sheet's sums.
        ASSERT_EQ(server
                      .call(QStringLiteral("common/insertOne"),
                            {{"useModel", "MemberTransaction"},
                             {"useData",
                              {{"memberId", member["_id"]},
                               {"transType", "Debit"},
                               {"transSource", "Payment"},
                               {"transDate", day},
                               {"transAmount", amount},
                               {"transDescription", "Locker"}}}},
                            token)
                      .status,
                  200);
    }

    // Looked up in the registry each time; it is null until the screen has created its controller,
    // which is why waitForList tests it before use.
    PaymentRecordController *records() const { return state::Registry::instance().find<PaymentRecordController>(); }

    // The visible PaymentRecordView under the router's current view, if there is one.
    PaymentRecordView *screen() const { return ::test::shownChild<PaymentRecordView>(*router.view()); }

    // Until the list has taken a page in and the sheet is added up.
    void waitForList()
    {
        // Every condition must hold at the same moment: on the screen's route, controller and view
        // present, not loading, the title already carrying "Payment Record @ " with a sum, and no
        // submit running.
        EXPECT_EVENTUALLY(router.current().name == kScreen && records() && screen() && !records()->isLoadingTab1.get()
                          && records()->tab1Title.get().startsWith(QStringLiteral("Payment Record @ "))
                          && !global.isSubmitting.get());
        // Widgets queued for deletion by the previous route or list are destroyed now, so later
        // lookups of shown children and rows do not find one that is about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    PaymentRecordView *openScreen(const QString &from, const QString &to)
    {
        // The range goes into the global state before navigation. Day strings, an empty string or
        // the text null are passed as given.
        global.fromDate.set(from);
        global.toDate.set(to);
        // Clearing the request log here makes reads() count only this opening's requests, so each
        // loop case starts from zero.
        server.reset();
        router.offAllNamed(kScreen);
        waitForList();
        return screen();
    }

    // Only the screen's list requests; inserts and lookups made by the helpers go to other
    // endpoints and are not counted.
    std::vector<ferrowin::test::StandinServer::LoggedRequest> reads() const
    {
        return server.requestsTo(QStringLiteral("custom/getPayments"));
    }

    // The loaded record at index in the controller's list order, taken as a payment by recordAt.
    const PaymentTransaction &payment(int index) const
    {
        return recordAt<PaymentTransaction>(records()->tab1Data.get(), index);
    }

    // qobject_cast answers null when the widget at that row is not a PaymentRecordTab1Display, so
    // callers assert on it.
    PaymentRecordTab1Display *row(int index)
    {
        return qobject_cast<PaymentRecordTab1Display *>(::test::rowInView(screen()->listArea()->list(), index));
    }

    // Taps the filter button and lets the drawer slide in before any label inside it is read.
    void openDrawer()
    {
        click(screen()->filterButton());
        slideOver();
    }

    // Waits for the form page's route, then settles so its fields are filled before the test reads
    // them.
    commonArea::CommonAreaView *waitForForm()
    {
        commonArea::CommonAreaView *page = ::test::waitForForm(router, kFormPage);
        settle();
        return page;
    }

    // Reads the stored row back by id through the generic read, apart from the screen; at(0)
    // throws when no row has that id.
    Json storedEntry(const std::string &id) const
    {
        return server
            .call(QStringLiteral("common/getAll"), {{"useModel", "MemberTransaction"}, {"useWhere", {{"_id", id}}}},
                  token)
            .body["data"]["docs"]
            .at(0);
    }

    Json firstMember;
    Json secondMember;
    std::map<std::string, std::string> methodIds;
    // Answers confirmation dialogs from a script; the delete test sets the next answer to yes
    // before tapping delete.
    services::ScriptedConfirmationDialogs dialogs;
};

// The sheet's days are calendar dates: the suite also runs in a zone west of universal
// time whose clocks go back on 4 November 2012, inside two of the ranges.
using PaymentRecordDateTest = PaymentRecordTest;

// Labels this suite so it can be run again under the western time zone described above.
FERROWIN_SUITE_LABEL(PaymentRecordDateTest, timezone);

TEST_F(PaymentRecordDateTest, TheSheetHoldsADayBlockForEachDayOfTheRangeWithPayments)
{
    // 11 March 2012: the clocks of the western zone go forward that night.
    addPayment(firstMember, "2012-03-11", 100.5, "UPI", "Renewal");
    // No method: this payment's Mode cell stays empty text.
    addPayment(secondMember, "2012-03-11", 200.25, "");
    addPayment(firstMember, "2012-03-11", 1000, "Cash");
    // A charge on the busy day; the 1300.75 total below shows it is left out.
    addCharge(firstMember, "2012-03-11", 5000);
    addPayment(firstMember, "2012-06-01", 300, "Cash");
    addPayment(firstMember, "2012-06-03", 400, "Cash");
    // One UPI payment of 10 on each of the three days around the clocks going back.
    for (const char *day : {"2012-11-03", "2012-11-04", "2012-11-05"})
        addPayment(secondMember, day, 10, "UPI");
    addPayment(firstMember, "2012-11-06", 20, "Cash");

    // Expected results per range: the sheet's shape letters, the day row dates, the grand total,
    // and the number of payments listed.
    const struct {
        const char *from;
        const char *to;
        const char *shape;
        std::vector<std::string> days;  // the day rows' dates, in order
        double total;
        int count;
    } cases[] = {
        {"2012-03-11", "2012-03-11", "THDPPPSBG", {"11-Mar-2012"}, 1300.75, 3},
        {"2012-06-01", "2012-06-03", "THDPSDPSBG", {"01-Jun-2012", "03-Jun-2012"}, 700, 2},
        // The clocks go back on the middle day: no day twice, the last day kept.
        {"2012-11-03", "2012-11-05", "THDPSDPSDPSBG", {"03-Nov-2012", "04-Nov-2012", "05-Nov-2012"}, 30, 3},
        {"2012-11-04", "2012-11-06", "THDPSDPSDPSBG", {"04-Nov-2012", "05-Nov-2012", "06-Nov-2012"}, 40, 3},
        {"2012-11-05", "2012-11-03", "THBG", {}, 0, 0},
    };
    // Each case opens the screen afresh and expects exactly one list request with that range's
    // conditions.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        ASSERT_NE(openScreen(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), nullptr);
        ASSERT_EQ(reads().size(), 1u);
        EXPECT_EQ(reads()[0].json().dump(), paymentsBody(rangeConditions(c.from, c.to)).dump());

        // A reference into the controller's rows, read only after waitForList has seen the title
        // set.
        const SheetRows &sheet = records()->excelRows;
        const std::string shape = sheetShape(sheet);
        std::vector<std::string> days;
        // Collects column 1 of each D row, which holds the day's date in the user's format.
        for (std::size_t index = 0; index < shape.size(); ++index)
            if (shape[index] == 'D')
                days.push_back(std::get<QString>(sheet[index][1]).toStdString());
        EXPECT_EQ(shape, c.shape);
        EXPECT_EQ(days, c.days);
        // Nine cells, with TOTAL in column 1 and the range's sum in column 7 as a number. cellText
        // takes the double total as a cell, so 1300.75 reads r:1300.75 and the reversed range's 0
        // reads r:0.
        EXPECT_EQ(rowText(sheet.back()),
                  (std::vector<std::string>{"t:", "t:TOTAL", "t:", "t:", "t:", "t:", "t:", cellText(c.total), "t:"}));
        // The range ends as the user sees them; the header and the file name are both built from
        // these.
        const QString from = myNowDateForUser(QString::fromLatin1(c.from));
        const QString to = myNowDateForUser(QString::fromLatin1(c.to));
        EXPECT_EQ(rowText(sheet.at(0)), (std::vector<std::string>{"t:", "t:", "t:Payment Record"}));
        EXPECT_EQ(
            rowText(sheet.at(1)),
            (std::vector<std::string>{"t:", "t:", "t:" + (from + QStringLiteral(" to ") + to).toStdString(),
                                      "t:Contact", "t:Age", "t:Address", "t:Description", "t:Payment", "t:Mode"}));
        // Serials count from 1 within each day.
        qint64 expected = 1;
        for (const auto &line : sheet) {
            if (const auto *serial = std::get_if<qint64>(&line[0]))
                EXPECT_EQ(*serial, expected++);
            else
                expected = 1;
        }

        // The title, the total and the count come from the same sum. The list must hold exactly
        // the count, so nothing outside the range and no charge is listed.
        const QString total = indianPriceFormat(c.total);
        EXPECT_EQ(records()->tab1Title.get(), QStringLiteral("Payment Record @ ") + total);
        EXPECT_EQ(records()->totalAmount.get(), total);
        EXPECT_EQ(records()->totalCount.get(), QString::number(c.count));
        EXPECT_EQ(records()->excelFileName.get(),
                  QStringLiteral("Payment_Record_") + from + QStringLiteral("_to_") + to);
        EXPECT_EQ(records()->tab1Data.get().size(), c.count) << "every payment of the range is listed";
    }
}

TEST_F(PaymentRecordDateTest, APaymentRowOfTheSheetNamesTheMemberAndHoldsTheAmountAsANumber)
{
    addPayment(firstMember, "2012-03-11", 100.5, "UPI", "Renewal");
    addPayment(secondMember, "2012-03-11", 200.25, "");
    ASSERT_NE(openScreen(QStringLiteral("2012-03-11"), QStringLiteral("2012-03-11")), nullptr);
    const SheetRows &sheet = records()->excelRows;
    // One day with two payments: title, header, day, two payments, day total, blank, grand total.
    ASSERT_EQ(sheetShape(sheet), "THDPPSBG");
    // The day row carries only the date, in column 1; every other cell is empty text.
    EXPECT_EQ(rowText(sheet[2]),
              (std::vector<std::string>{"t:", "t:" + myNowDateForUser(QStringLiteral("2012-03-11")).toStdString(),
                                        "t:", "t:", "t:", "t:", "t:", "t:", "t:"}));
    // Rows 3 and 4 follow the controller's list order, so payment(0) is row 3 with serial 1 and
    // payment(1) is row 4 with serial 2.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const PaymentTransaction &paid = payment(index);
        const auto &member = paid.memberId();
        const auto &method = paid.transPaymentMethod();
        // Column order: serial, regNo, the name joined with favour-of and favour-name by single
        // spaces, country code plus contact, whole years since birth with " Yrs", address,
        // description, amount as a number, method name or empty text.
        EXPECT_EQ(
            rowText(sheet[3 + std::size_t(index)]),
            (std::vector<std::string>{
                "i:" + std::to_string(index + 1), "t:" + member.regNo().toStdString(),
                "t:"
                    + (member.memberName() + u' ' + member.memberFavourOf() + u' ' + member.memberFavourName())
                          .toStdString(),
                "t:" + (member.countryCode() + member.memberContact()).toStdString(),
                "t:" + std::to_string(yearsUntilToday(member.memberDob())) + " Yrs",
                "t:" + member.memberAddress().toStdString(), "t:" + paid.transDescription().toStdString(),
                cellText(paid.transAmount()), "t:" + (method ? method->methodName().toStdString() : std::string())}));
    }
    // 100.5 is kept as a real number, not as formatted text.
    EXPECT_EQ(cellText(sheet[3][7]), "r:100.5");
    EXPECT_EQ(cellText(sheet[4][8]), "t:") << "a payment without a method";
    // Day total: DAY TOTAL in column 2 and 100.5 + 200.25 = 300.75 in column 7.
    EXPECT_EQ(rowText(sheet[5]),
              (std::vector<std::string>{"t:", "t:", "t:DAY TOTAL", "t:", "t:", "t:", "t:", "r:300.75", "t:"}));

    // The file holds the same cells: the serial and the sums as numbers.
    openDrawer();
    // The drawer's labels carry the same count and formatted total as the controller.
    EXPECT_EQ(screen()->findChild<QLabel *>(QStringLiteral("totalCount"))->text(), QStringLiteral("Total Count : 2"));
    EXPECT_EQ(screen()->findChild<QLabel *>(QStringLiteral("totalAmount"))->text(),
              QStringLiteral("Total : ") + indianPriceFormat(300.75));
    // Cleared first so that the last banner is the download's own message.
    banners.banners.clear();
    click(screen()->downloadButton());
    EXPECT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
    const QString said = banners.banners.back().message;
    ASSERT_TRUE(said.startsWith(QStringLiteral("File Saved : "))) << said.toStdString();
    // The path is whatever follows the "File Saved : " prefix.
    const QString path = said.mid(QStringLiteral("File Saved : ").size());
    // The file name is the sheet's name, then two numeric groups checked only by their digit
    // counts, then the .xlsx extension.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Payment_Record_11-Mar-2012_to_11-Mar-2012_\\d{4,6}_\\d{4}-\\d{2}-\\d{2}\\.xlsx$"))
                    .match(QFileInfo(path).fileName())
                    .hasMatch())
        << path.toStdString();
    // Cells are keyed by zero-based row and column. With the shape THDPPSBG, row 3 is the first
    // payment, row 4 the second, and row 7 the grand total.
    const XlsxContent file = readXlsx(path);
    EXPECT_EQ(file.sheetNames, QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(file.cells.at({0, 2}), QStringLiteral("Payment Record"));
    EXPECT_EQ(file.cells.at({3, 0}), QStringLiteral("1"));
    EXPECT_TRUE(file.isNumber.at({3, 0}));
    EXPECT_EQ(file.cells.at({4, 7}), QStringLiteral("200.25"));
    EXPECT_TRUE(file.isNumber.at({4, 7}));
    // The regNo is written as text even where it could read as a number.
    EXPECT_FALSE(file.isNumber.at({3, 1}));
    EXPECT_EQ(file.cells.at({7, 1}), QStringLiteral("TOTAL"));
    EXPECT_EQ(file.cells.at({7, 7}), QStringLiteral("300.75"));
}

TEST_F(PaymentRecordDateTest, WithoutARangeTheRequestHasNoDateAndTheSheetCoversToday)
{
    // Today's day string, as stored with a payment and as the list's dates are compared below.
    const std::string today = myTodayDate().toStdString();
    addPayment(firstMember, today, 75.5, "Cash");
    addPayment(firstMember, "2012-03-11", 100, "Cash");
    // Both an empty string and the text null as the range ends must give a request with no date
    // term at all.
    for (const char *end : {"", "null"}) {
        SCOPED_TRACE(end);
        ASSERT_NE(openScreen(QString::fromLatin1(end), QString::fromLatin1(end)), nullptr);
        ASSERT_EQ(reads().size(), 1u);
        // Only the credit and status conditions are sent when there is no range.
        EXPECT_EQ(reads()[0].json().dump(),
                  paymentsBody(Json::array({{{"transType", "Credit"}}, {{"status", 1}}})).dump());
        // Every live credit is listed; only today's are in the sheet and its sums.
        double todays = 0;
        int count = 0;
        bool holdsOlder = false;
        // Sums only the payments dated today; the older one must still be listed, which shows the
        // request is not limited to today.
        for (const auto &record : records()->tab1Data.get()) {
            const auto &paid = static_cast<const PaymentTransaction &>(*record);
            EXPECT_EQ(paid.transType(), QStringLiteral("Credit"));
            if (paid.transDate().toDateBytes() == today) {
                todays += paid.transAmount();
                ++count;
            }
            holdsOlder = holdsOlder || paid.transDate().toDateText() == "2012-03-11";
        }
        EXPECT_TRUE(holdsOlder);
        EXPECT_EQ(records()->totalCount.get(), QString::number(count));
        EXPECT_EQ(records()->totalAmount.get(), indianPriceFormat(todays));
        const std::string shape = sheetShape(records()->excelRows);
        // Exactly one day block, today's, with one payment row for each of today's payments.
        EXPECT_EQ(std::count(shape.begin(), shape.end(), 'D'), 1);
        EXPECT_EQ(std::count(shape.begin(), shape.end(), 'P'), count);
        const QString shownToday = myNowDateForUser(QString::fromStdString(today));
        // Today is both ends of the file name.
        EXPECT_EQ(records()->excelFileName.get(),
                  QStringLiteral("Payment_Record_") + shownToday + QStringLiteral("_to_") + shownToday);
    }
}

TEST_F(PaymentRecordTest, AFailedPageLeavesAZeroTotalAndASheetWithoutDays)
{
    addPayment(firstMember, "2012-03-11", 100, "Cash");
    ASSERT_NE(openScreen(QStringLiteral("2012-03-11"), QStringLiteral("2012-03-11")), nullptr);
    ASSERT_EQ(records()->totalCount.get(), QStringLiteral("1"));

    // Refused as not acceptable, so the screen stays where it is.
    server.reset();
    server.failWith(QStringLiteral("custom/getPayments"), 406, QStringLiteral("NotAcceptableError: Ledger busy"), 1);
    // Choosing a range in the view starts the reload that meets the failure.
    screen()->dateRange()->choose(QDate(2012, 3, 11), QDate(2012, 3, 12));
    waitForList();
    EXPECT_EQ(reads().size(), 1u);
    // The failure leaves an empty list, zero sums and a sheet with no day blocks, THBG.
    EXPECT_TRUE(records()->tab1Data.get().isEmpty());
    EXPECT_EQ(records()->tab1Title.get(), QStringLiteral("Payment Record @ ") + indianPriceFormat(0.0));
    EXPECT_EQ(records()->totalAmount.get(), indianPriceFormat(0.0));
    EXPECT_EQ(records()->totalCount.get(), QStringLiteral("0"));
    EXPECT_EQ(sheetShape(records()->excelRows), "THBG");
    // A banner tells the user of the refused page.
    EXPECT_FALSE(banners.banners.empty());

    // A tap on the tab tries again and the payment is back.
    click(screen()->findChild<MyTabBar *>()->tabButton(0));
    waitForList();
    EXPECT_EQ(records()->totalCount.get(), QStringLiteral("1"));
    EXPECT_EQ(rowText(records()->excelRows.at(0)), (std::vector<std::string>{"t:", "t:", "t:Payment Record"}))
        << "the title row does not carry the previous total";
}

TEST_F(PaymentRecordTest, TheListFollowsFurtherPagesAndTheSheetAddsThemUp)
{
    addPayment(secondMember, "2012-03-12", 50, "UPI");
    // Reads the stored payment through the same endpoint, so the first page below can reuse a real
    // record's fields, its member included.
    const Json stored = server
                            .call(QStringLiteral("custom/getPayments"),
                                  paymentsBody(rangeConditions("2012-03-11", "2012-03-12")), token)
                            .body["data"]["docs"];
    ASSERT_EQ(stored.size(), 1u);
    // A server that pages although every payment was asked for at once: its first page
    // holds another payment and promises a second, which the stand-in then answers.
    Json earlier = stored[0];
    // A new id, an earlier day and 100 make the copy a second payment on a day of its own; with
    // the stored 50 the total becomes 150.
    earlier["_id"] = "5f0000000000000000000001";
    earlier["transDate"] = "2012-03-11T00:00:00.000Z";
    earlier["transAmount"] = 100.0;
    server.reset();
    // A page that says more follows: hasNextPage true and nextPage 2.
    const Json firstPage = {{"message", "Payment Info Fetched Successfully"},
                            {"data", {{"docs", Json::array({earlier})}, {"hasNextPage", true}, {"nextPage", 2}}}};
    // Served as a 200 answer to the first getPayments request.
    server.failWithBody(QStringLiteral("custom/getPayments"), 200, QByteArray::fromStdString(firstPage.dump()), 1);
    // openScreen is not used here because it calls server.reset, which would come after the
    // scripted page was set up.
    global.fromDate.set(QStringLiteral("2012-03-11"));
    global.toDate.set(QStringLiteral("2012-03-12"));
    router.offAllNamed(kScreen);

    // The list asks for the next page once its end is in view.
    EXPECT_EVENTUALLY(records() && records()->tab1Data.get().size() == 2 && !records()->isLoadingTab1.get());
    waitForList();
    // Two reads with the same conditions, differing only in usePage, 1 then 2.
    ASSERT_EQ(reads().size(), 2u);
    EXPECT_EQ(reads()[0].json().dump(), paymentsBody(rangeConditions("2012-03-11", "2012-03-12")).dump());
    EXPECT_EQ(reads()[1].json().dump(), paymentsBody(rangeConditions("2012-03-11", "2012-03-12"), 2).dump());
    // After the second page nothing more is expected, and the sheet shows both days, one payment
    // each.
    EXPECT_FALSE(records()->tab1MoreData.get());
    EXPECT_EQ(records()->totalCount.get(), QStringLiteral("2"));
    EXPECT_EQ(records()->totalAmount.get(), indianPriceFormat(150.0));
    EXPECT_EQ(sheetShape(records()->excelRows), "THDPSDPSBG");
}

TEST_F(PaymentRecordTest, TheRangeIsTheOneOfTheMemberListsFilter)
{
    addPayment(firstMember, "2012-06-02", 300, "Cash");
    ASSERT_NE(openScreen(QStringLiteral("2012-01-01"), QStringLiteral("2012-01-31")), nullptr);
    EXPECT_EQ(records()->totalCount.get(), QStringLiteral("0"));
    openDrawer();
    ui::DateRangeField *range = screen()->dateRange();
    // The screen uses the date range field of the member list's first filter.
    EXPECT_EQ(range->objectName(), QStringLiteral("date_range_1"));
    EXPECT_EQ(range->first(), QDate(2012, 1, 1));
    EXPECT_EQ(range->last(), QDate(2012, 1, 31));

    // Chosen here, backwards: put in order, and the list reloads for it.
    server.reset();
    // Chosen with the end before the start; the global range is stored in order, from 1 June to 30
    // June.
    range->choose(QDate(2012, 6, 30), QDate(2012, 6, 1));
    waitForList();
    EXPECT_EQ(global.fromDate.get(), QStringLiteral("2012-06-01"));
    EXPECT_EQ(global.toDate.get(), QStringLiteral("2012-06-30"));
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].json().dump(), paymentsBody(rangeConditions("2012-06-01", "2012-06-30")).dump());
    EXPECT_EQ(records()->totalCount.get(), QStringLiteral("1"));

    // The member list's filter shows the same range, and a range chosen there is the one
    // the payments are read for next time.
    router.offAllNamed(QStringLiteral("/dashboard/register-enquiry"));
    registerEnquiry::RegisterEnquiryView *members = nullptr;
    EXPECT_EVENTUALLY((members = router.view()->findChild<registerEnquiry::RegisterEnquiryView *>())
                      && members->isVisible());
    ASSERT_NE(members, nullptr);
    // The member list's first filter shows the range chosen on the payment screen.
    EXPECT_EQ(members->filters(0).dateRange->first(), QDate(2012, 6, 1));
    EXPECT_EQ(members->filters(0).dateRange->last(), QDate(2012, 6, 30));
    // Choosing there updates the global range at once, before any navigation.
    members->filters(0).dateRange->choose(QDate(2012, 6, 2), QDate(2012, 6, 3));
    EXPECT_EQ(global.toDate.get(), QStringLiteral("2012-06-03"));

    server.reset();
    // Reopening reads payments for the range chosen on the member list.
    router.offAllNamed(kScreen);
    waitForList();
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].json().dump(), paymentsBody(rangeConditions("2012-06-02", "2012-06-03")).dump());
    EXPECT_EQ(screen()->dateRange()->first(), QDate(2012, 6, 2));
}

TEST_F(PaymentRecordTest, TheAmountOpensTheCorrectionWhichUpdatesOnlyTheFourFields)
{
    // Stored without a method, so the form's method drop-down starts empty.
    const std::string id = addPayment(firstMember, "2012-03-11", 100.5, "", "Renewal");
    ASSERT_FALSE(id.empty());
    PaymentRecordView *view = openScreen(QStringLiteral("2012-03-01"), QStringLiteral("2012-03-31"));
    ASSERT_NE(view, nullptr);
    PaymentRecordTab1Display *shown = row(0);
    ASSERT_NE(shown, nullptr);
    // The row shows the member's name, the day and month-year in its date box, the formatted
    // amount on its button, and the source as Payment.
    EXPECT_EQ(shown->findChild<ui::FitTextLabel *>(QStringLiteral("rowTitle"))->text(),
              QString::fromStdString(firstMember["memberName"].get<std::string>()));
    EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("dateBoxDay"))->text(), QStringLiteral("11"));
    EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("dateBoxMonthYear"))->text(), QStringLiteral("Mar - 2012"));
    EXPECT_EQ(shown->amountButton()->text(), indianPriceFormat(100.5));
    EXPECT_EQ(shown->findChild<QPushButton *>(QStringLiteral("rowSource"))->text(), QStringLiteral("Payment"));
    EXPECT_FALSE(view->listArea()->searchField()) << "no search bar";
    // The last list request body; both the update and the delete bodies below are built from it.
    const Json lastList = records()->fetchTab1;
    EXPECT_EQ(lastList.dump(), paymentsBody(rangeConditions("2012-03-01", "2012-03-31")).dump());

    server.reset();
    click(shown->amountButton());
    commonArea::CommonAreaView *form = waitForForm();
    ASSERT_NE(form, nullptr);
    // The controller holds the id of the payment being corrected.
    EXPECT_EQ(records()->formEditReference.get(), QString::fromStdString(id));
    EXPECT_EQ(form->findChild<forms::DateField *>(QStringLiteral("transDate"))->date(), QDate(2012, 3, 11));
    EXPECT_EQ(form->findChild<forms::TextField *>(QStringLiteral("transAmount"))->lineEdit()->text(),
              QStringLiteral("100.5"));
    EXPECT_FALSE(form->findChild<forms::DropDownField *>(QStringLiteral("transPaymentMethod"))->value().isValid());

    // Without a method nothing is sent.
    click(form->findChild<QToolButton *>(QStringLiteral("saveButton")));
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty());
    EXPECT_EQ(router.current().name, kFormPage);

    ::test::chooseEntry(form, "transPaymentMethod", QStringLiteral("UPI"));
    ::test::retype(form, "transAmount", QStringLiteral("150.75"));
    // The date is set on the date editor directly.
    form->findChild<forms::DateField *>(QStringLiteral("transDate"))->dateEdit()->setDate(QDate(2012, 3, 12));
    click(form->findChild<QToolButton *>(QStringLiteral("saveButton")));
    waitForList();

    // The update body is the last list request with useData and then useUpdateWhere appended in
    // that order: the new date, the amount as the typed text, the UPI id and the unchanged
    // description.
    Json expected = lastList;
    expected["useData"] = {{"transDate", "2012-03-12"},
                           {"transAmount", "150.75"},
                           {"transPaymentMethod", methodIds.at("UPI")},
                           {"transDescription", "Renewal"}};
    expected["useUpdateWhere"] = id;
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).json().dump(), expected.dump());
    // Saving returns to the record on its first tab.
    EXPECT_EQ(router.current().arguments.value(QStringLiteral("tab")).toInt(), 0);
    ASSERT_FALSE(banners.banners.empty());
    // The stored amount is now the number 150.75, while member, type and source are left as they
    // were.
    const Json stored = storedEntry(id);
    EXPECT_EQ(stored["transAmount"], 150.75);
    EXPECT_EQ(stored["memberId"], firstMember["_id"]);
    EXPECT_EQ(stored["transType"], "Credit");
    EXPECT_EQ(stored["transSource"], "Payment");
    EXPECT_EQ(records()->totalAmount.get(), indianPriceFormat(150.75)) << "the screen reloaded";
}

TEST_F(PaymentRecordTest, TheFormPageDeletesThePaymentAndReturnsToTheRecord)
{
    const std::string id = addPayment(firstMember, "2012-03-11", 100, "Cash");
    addPayment(secondMember, "2012-03-11", 40, "Cash");
    ASSERT_NE(openScreen(QStringLiteral("2012-03-11"), QStringLiteral("2012-03-11")), nullptr);
    ASSERT_EQ(records()->totalCount.get(), QStringLiteral("2"));
    const Json lastList = records()->fetchTab1;
    server.reset();
    click(row(0)->amountButton());
    commonArea::CommonAreaView *form = waitForForm();
    ASSERT_NE(form, nullptr);
    // The delete confirmation is answered yes.
    dialogs.setNextAnswer(true);
    click(form->findChild<QToolButton *>(QStringLiteral("deleteDataButton")));
    waitForList();
    // The delete body is the last list request with status 0 as its data, the id, and the
    // skipMiddleWare and isDelete flags appended in that order.
    Json deletion = lastList;
    deletion["useData"] = {{"status", 0}};
    deletion["useUpdateWhere"] = id;
    deletion["skipMiddleWare"] = true;
    deletion["isDelete"] = true;
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).json().dump(), deletion.dump());
    // Only the 40 payment remains.
    EXPECT_EQ(records()->totalCount.get(), QStringLiteral("1"));
    EXPECT_EQ(records()->totalAmount.get(), indianPriceFormat(40.0));
}

struct MidnightCase {
    const char *name;
    int fromDays;  // the range's start, chosen before midnight, in days before the evening
    // Whether the screen reloads for the new day once midnight passes.
    bool moves;
};

// Lets gtest print a case by its name.
void PrintTo(const MidnightCase &c, std::ostream *out)
{
    *out << c.name;
}

// The screen opened shortly before midnight and left open, as a front desk does.
class PaymentRecordAtMidnight : public PaymentRecordTest, public ::testing::WithParamInterface<MidnightCase> {
protected:
    // The evening on which the screen is opened; the next day is the morning.
    static inline const QDate kEvening{2026, 2, 28};

    // The clock is set before the base SetUp, so everything the shell builds already sees 23:59:30
    // on the evening.
    void SetUp() override
    {
        clock.setNow(QDateTime(kEvening, QTime(23, 59, 30)));
        PaymentRecordTest::SetUp();
    }
};

// 0 days opens a range of the evening alone, which is today; 27 days opens a range ending on the
// evening but starting earlier.
const MidnightCase kMidnightCases[] = {
    {"theDayThatWasToday", 0, true},
    {"aRangeTheUserChoseUpToThatDay", 27, false},
};

TEST_P(PaymentRecordAtMidnight, TheListTotalAndFileNameMoveWithARangeOfTheOldDay)
{
    const MidnightCase &c = GetParam();
    // Day strings in the stored yyyy-MM-dd form.
    const auto text = [](const QDate &day) { return day.toString(QStringLiteral("yyyy-MM-dd")); };
    const auto fileName = [](const QDate &from, const QDate &to) {
        return QStringLiteral("Payment_Record_") + from.toString(QStringLiteral("dd-MMM-yyyy")) + QStringLiteral("_to_")
               + to.toString(QStringLiteral("dd-MMM-yyyy"));
    };
    // 100 is paid on the evening and 40 on the next morning, so the total tells which day is
    // shown.
    const QDate morning = kEvening.addDays(1);
    addPayment(firstMember, text(kEvening).toStdString(), 100, "Cash");
    addPayment(secondMember, text(morning).toStdString(), 40, "UPI");
    const QDate from = kEvening.addDays(-c.fromDays);
    ASSERT_NE(openScreen(text(from), text(kEvening)), nullptr);
    const QString total = records()->totalAmount.get();
    EXPECT_EQ(total, indianPriceFormat(100.0));
    EXPECT_EQ(records()->excelFileName.get(), fileName(from, kEvening));
    server.reset();

    // Advances to one second after the next midnight, 31 seconds from 23:59:30.
    clock.advance(std::chrono::milliseconds(clock.now().msecsTo(morning.startOfDay().addSecs(1))));
    settle();
    // A range the user chose stays put: no request, and the file name and total are unchanged.
    if (!c.moves) {
        EXPECT_TRUE(::test::settleRequests());
        EXPECT_TRUE(reads().empty());
        EXPECT_EQ(records()->excelFileName.get(), fileName(from, kEvening));
        EXPECT_EQ(records()->totalAmount.get(), total);
        return;
    }
    // A range of the old today moves to the new day alone: one read for the morning, 40 in total,
    // and one payment dated that morning.
    EXPECT_EVENTUALLY(reads().size() == 1u);
    waitForList();
    ASSERT_EQ(reads().size(), 1u);
    const std::string day = text(morning).toStdString();
    EXPECT_EQ(reads()[0].json().dump(), paymentsBody(rangeConditions(day, day)).dump());
    EXPECT_EQ(records()->excelFileName.get(), fileName(morning, morning));
    EXPECT_EQ(records()->totalAmount.get(), indianPriceFormat(40.0));
    EXPECT_EQ(records()->totalCount.get(), QStringLiteral("1"));
    ASSERT_EQ(records()->tab1Data.get().size(), 1u);
    EXPECT_EQ(payment(0).transDate().toDateBytes(), day);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(PaymentRecord, PaymentRecordAtMidnight, ::testing::ValuesIn(kMidnightCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PaymentRecordTest, TheLayoutIsSoundAtEachWidth)
{
    // A seven-digit amount and a long remark stretch the row's labels.
    addPayment(firstMember, "2012-03-11", 1234567.5, "Cash", "A rather long remark about the payment at the desk");
    addPayment(secondMember, "2012-03-11", 40, "");
    ASSERT_NE(openScreen(QStringLiteral("2012-03-11"), QStringLiteral("2012-03-11")), nullptr);
    // The layout is checked with the list shown, and again with the drawer open.
    expectShellLayoutSound([this] { settle(); });
    openDrawer();
    expectShellLayoutSound([this] { settle(); });
}

}  // namespace
