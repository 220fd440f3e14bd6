#include "app/modules/paymentRecord/controllers/payment_record_controller.h"

#include "app/dataModels/payment_transaction.h"
#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/modules/paymentRecord/controllers/payment_sheet.h"
#include "app/modules/paymentRecord/views/payment_record_form.h"
#include "app/modules/paymentRecord/views/payment_record_rows.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/form.h"
#include "platform/json/json_text.h"
#include "platform/state/async.h"

namespace ferrowin::paymentRecord {
namespace {

using Json = nlohmann::ordered_json;
using models::payment_transaction::PaymentTransaction;

const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;
const QString kPaymentsEndpoint = QStringLiteral("custom/getPayments");

struct DateRange {
    QString from;
    QString to;
    bool operator==(const DateRange &) const = default;
};

DateRange currentRange(const GlobalController &global)
{
    return DateRange{global.fromDate.get(), global.toDate.get()};
}

}  // namespace

PaymentRecordController::PaymentRecordController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global), callBack(Routes::DASHBOARD + Routes::PAYMENT_RECORD)
{
    totalTabs = 1;
}

void PaymentRecordController::onInit()
{
    selectTabFromArguments(selectedTab, arguments(), 1);
    tab1Title.set(kTitle);
    tab1DataModel = listDecoder(models::payment_transaction::paymentTransactionFromJson);
    fetchTab1 = listRequest("MemberTransaction", "transDate", 0, "Payment Info");
}

void PaymentRecordController::onReady()
{
    // The range can change without this screen: a new day moves a range of the old day
    // on to the new one while the screen stays open. Both ends change one after the
    // other, so the range is looked at once they both have.
    for (state::ObservableBase *end : {&global().fromDate, &global().toDate})
        m_rangeWatch.push_back(connect(end, &state::ObservableBase::changed, this,
                                       &PaymentRecordController::followRange, Qt::QueuedConnection));
    filterHelper();
}

// A screen that was left is not deleted at once: it no longer follows the range.
void PaymentRecordController::onClose()
{
    for (const QMetaObject::Connection &watch : m_rangeWatch)
        disconnect(watch);
    m_rangeWatch.clear();
}

void PaymentRecordController::followRange()
{
    // A call queued before the screen was left.
    if (isClosed())
        return;
    const DateRange range = currentRange(global());
    if (range.from != m_appliedFrom || range.to != m_appliedTo)
        filterHelper();
}

void PaymentRecordController::filterHelper()
{
    tab1Title.set(kTitle);
    const DateRange range = currentRange(global());
    m_appliedFrom = range.from;
    m_appliedTo = range.to;
    QString prefix = kTitle;
    prefix.remove(u'@').replace(u' ', u'_');
    excelFileName.set(prefix + u'_' + myNowDateForUser(range.from) + QStringLiteral("_to_")
                      + myNowDateForUser(range.to));
    resetThenFetchNewData(*this, 0);
}

void PaymentRecordController::chooseDateRange(QDate first, QDate last)
{
    if (takeFilterDateRange(global(), first, last))
        filterHelper();
}

const state::Observable<QString> &PaymentRecordController::rangeFrom() const
{
    return global().fromDate;
}

const state::Observable<QString> &PaymentRecordController::rangeTo() const
{
    return global().toDate;
}

const state::Observable<bool> &PaymentRecordController::isSubmitting() const
{
    return global().isSubmitting;
}

void PaymentRecordController::clearSubmitting()
{
    global().isSubmitting.set(false);
}

QCoro::Task<> PaymentRecordController::fetchDataTab1()
{
    if (!tab1MoreData.get())
        co_return;
    const DateRange asked = currentRange(global());
    Json conditions = Json::array();
    if (!isEmptyText(asked.from) && !isEmptyText(asked.to))
        conditions.push_back(dateRangeTerm("transDate", asked.from, asked.to));
    conditions.push_back({{"transType", "Credit"}});
    conditions.push_back({{"status", 1}});
    const async::Lifeline lifeline(this);
    // "useLimit" 0 asks for every payment of the range at once; a server that pages anyway
    // still answers hasNextPage and nextPage, which the list follows.
    co_await fetchBodyData(*this, 0, listPageBody(fetchTab1, std::move(conditions), 0, tab1UsePage.get()),
                           kPaymentsEndpoint);
    if (lifeline.gone())
        co_return;
    // A range chosen while the page was on its way could not reload the list then; the
    // list, the sheet and the drawer would disagree on the range.
    if (currentRange(global()) != asked) {
        filterHelper();
        co_return;
    }
    prepareExcel();
}

void PaymentRecordController::prepareExcel()
{
    const DateRange range = currentRange(global());
    // The title row carries the plain title: the caption's total is the previous
    // sheet's until this one is added up.
    PaymentSheet sheet = paymentSheet(tab1Data.get(), range.from, range.to, kTitle);
    excelRows = std::move(sheet.rows);
    const QString total = indianPriceFormat(sheet.total);
    tab1Title.set(kTitle + QStringLiteral(" @ ") + total);
    totalAmount.set(total);
    totalCount.set(QString::number(sheet.count));
}

QCoro::Task<> PaymentRecordController::downloadExcel()
{
    co_await saveXlsx(excelRows, excelFileName.get());
}

QWidget *PaymentRecordController::tab1builder(QWidget *context, int index)
{
    return recordRowOrProgress<PaymentRecordTab1Display, PaymentTransaction>(*this, 0, context, index);
}

void PaymentRecordController::myFormTab1(FormMode, const QString &editReference)
{
    std::shared_ptr<const PaymentTransaction> stored;
    if (!findFormRecord(tab1Data.get(), FormMode::Edit, editReference, "payment", stored))
        return;
    FormPageArguments arguments = tabFormArguments(*this, 0, callBack, FormMode::Edit);
    // The application state outlives the form page.
    arguments.formFields = [stored, &global = global()] { return paymentFormCells(*stored, global.paymentMethods); };
    openTabRecordForm(*this, this, 0, FormMode::Edit, editReference, kFormPage, std::move(arguments));
}

QCoro::Task<> PaymentRecordController::saveFormData1()
{
    forms::Form *form = global().formKey.currentForm();
    if (!form) {
        global().isSubmitting.set(false);
        co_return;
    }
    const QDate date = form->currentValue(QStringLiteral("transDate")).toDate();
    Json useData = Json::object();
    useData["transDate"] = date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : myTodayDate();
    useData["transAmount"] = form->currentValue(QStringLiteral("transAmount")).toString().trimmed();
    useData["transPaymentMethod"] = form->currentValue(QStringLiteral("transPaymentMethod")).toString();
    useData["transDescription"] = form->currentValue(QStringLiteral("transDescription")).toString();
    // The member, the type and the source of the entry stay as stored.
    co_await saveRecord(*this, this, 0, callBack, std::move(useData));
}

}  // namespace ferrowin::paymentRecord
