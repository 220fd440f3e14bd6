#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/members/member_sub_page.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/server/json_reply.h"
#include "app/lockedFiles/values/money.h"
#include "app/modules/memberAccounts/controllers/ledger_balance.h"
#include "app/modules/memberAccounts/views/member_accounts_form.h"
#include "app/modules/memberAccounts/views/member_accounts_rows.h"
#include "app/routes/app_routes.h"
#include "platform/forms/form.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"

#include <QDate>
#include <QDebug>

namespace ferrowin::memberAccounts {
namespace {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;
using models::member_transaction::MemberTransaction;

const QString kCredit = QStringLiteral("Credit");

bool isEmptyValue(const QVariant &value)
{
    const QString shown = value.toString();
    return !value.isValid() || value.isNull() || shown.isEmpty() || shown == u"null";
}

// What a payment's receipt says about it, after the member's id and the document's type:
// where it goes, and the balance it is told with.
Json receiptDetails(const MemberInfo &member, double balance, const QString &entryId)
{
    Json details = Json::object();
    details["useEmail"] = member.memberEmail();
    details["useContact"] = member.countryCode() + member.memberContact();
    details["useName"] = member.memberName();
    details["nowBalance"] = balance;
    details["transactionId"] = entryId;
    return details;
}

}  // namespace

MemberAccountsController::MemberAccountsController(GlobalController &global, QObject *parent)
    : MemberSubPageController(Routes::MEMBER_ACCOUNTS, parent), HandedState(global)
{}

const QList<models::payment_methods::PaymentMethods> &MemberAccountsController::paymentMethods() const
{
    return global().paymentMethods;
}

qint64 MemberAccountsController::whatsAppBalance() const
{
    return global().whatsAppBalance.get();
}

void MemberAccountsController::onReady()
{
    if (!readMemberPage(QStringLiteral("'s Ledger"), listDecoder(models::member_transaction::memberTransactionFromJson),
                        "MemberTransaction", {{"transDate", -1}}, kPageSize))
        return;
    // The balance and the first page are asked for side by side.
    async::spawn(fetchBalanceData());
    resetThenFetchNewData(*this, selectedTab.get());
}

QCoro::Task<> MemberAccountsController::fetchBalanceData()
{
    if (!useProfileData)
        co_return;
    const async::Lifeline lifeline(this);
    Json body = Json::object();
    body["useModel"] = "MemberTransaction";
    body["useWhere"] = {{"$and", Json::array({{{"memberId", useProfileData->id()}}, {{"status", 1}}})}};
    body["useMessage"] = "Ledger Entry";
    // Every page: a server that pages its answer would otherwise give the balance of the
    // first page only, in the title, the receipt and the payment notice.
    const auto entries =
        co_await fetchEveryPage(listDecoder(models::member_transaction::memberTransactionFromJson), std::move(body));
    if (lifeline.gone())
        co_return;
    if (entries) {
        QList<MemberTransaction> ledger;
        ledger.reserve(entries->size());
        for (const auto &entry : *entries)
            ledger.append(static_cast<const MemberTransaction &>(*entry));
        memberBalance.set(ledgerBalance(ledger));
    } else {
        qWarning() << "The member's balance was not fetched";
    }
    const double balance = memberBalance.get();
    tab1Title.set(useProfileData->memberName() + QStringLiteral("'s Ledger ")
                  + (balance != 0 ? QStringLiteral(" [") + indianPriceFormat(balance) + u']' : QString()));
    isPageLoading.set(false);
}

QWidget *MemberAccountsController::tab1builder(QWidget *context, int index)
{
    return recordRowOrProgress<MemberAccountsTab1Display, MemberTransaction>(*this, 0, context, index);
}

void MemberAccountsController::openPrint(const MemberTransaction &entry)
{
    if (useProfileData)
        openPrintPage("transaction", receiptDetails(*useProfileData, memberBalance.get(), entry.id()));
}

// ---- the entry form ----

void MemberAccountsController::myFormTab1(FormMode formMode, const QString &editReference)
{
    selectedTransType.set(kCredit);
    ImageUploader::removeImage(*this, kFirstImageSlot);
    std::shared_ptr<const MemberTransaction> stored;
    if (!recordToEdit(formMode, editReference, "ledger entry", stored))
        return;
    const std::optional<MemberTransaction> edited = stored ? std::optional<MemberTransaction>(*stored) : std::nullopt;

    // The form is drawn as it opens, from the entry's type and picture; a refused right
    // puts them back as every opening starts.
    if (edited) {
        if (!isEmptyValue(edited->profileImage())) {
            firstImageName = edited->profileImage();
            isFileSelected.set(true);
        }
        selectedTransType.set(edited->transType());
    }
    const QPointer<MemberAccountsController> self(this);
    const FormCellsBuilder cells = [self, edited] {
        return self ? ledgerFormCells(*self, edited) : std::vector<ui::GridCell *>{};
    };
    if (!openMemberForm(formMode, editReference, cells)) {
        selectedTransType.set(kCredit);
        ImageUploader::removeImage(*this, kFirstImageSlot);
    }
}

QCoro::Task<> MemberAccountsController::saveFormData1()
{
    forms::Form *form = global().formKey.currentForm();
    if (!form || !useProfileData) {
        endSubmitting();
        co_return;
    }
    const bool isNew = formEditReference.get() == QStringLiteral("0");
    const std::shared_ptr<const MemberTransaction> stored =
        isNew ? nullptr : recordWithId<MemberTransaction>(tab1Data.get(), formEditReference.get());
    if (!isNew && !stored) {
        endSubmitting();
        co_return;
    }

    const QString type = selectedTransType.get();
    const bool isCredit = type == kCredit;
    const QVariant method = form->currentValue(QStringLiteral("transPaymentMethod"));
    if (isCredit && isEmptyValue(method)) {
        myMaterialBanner(QStringLiteral("Payment Method Required"), BannerType::Error);
        endSubmitting();
        co_return;
    }
    const QDate date = form->currentValue(QStringLiteral("transDate")).toDate();

    const MemberInfo member = *useProfileData;
    Json useData = Json::object();
    useData["profileImage"] = firstImageName;
    useData["memberId"] = member.id();
    useData["transType"] = type;
    // A correction keeps where the entry came from: a charge the server wrote on a sale
    // stays the sale's, and only the front desk's own entries are payments.
    const QString source = stored ? stored->transSource() : QString();
    if (isNew || !source.isEmpty())
        useData["transSource"] = isNew ? QStringLiteral("Payment") : source;
    useData["transDate"] = date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : myTodayDate();
    useData["transAmount"] = form->currentValue(QStringLiteral("transAmount")).toString().trimmed();
    // Only a credit is paid with a method; any other entry counts as a charge.
    if (isCredit)
        useData["transPaymentMethod"] = method.toString();
    useData["transDescription"] = form->currentValue(QStringLiteral("transDescription")).toString();
    const bool informs = isNew && form->currentValue(QStringLiteral("whatsAppOnPayment")).toBool();
    if (isNew)
        useData["whatsAppOnPayment"] = informs;

    // The member is told the balance this entry leaves, the one the title and the receipt
    // show once the ledger has reloaded.
    const double balanceAfter = balanceAfterEntry(
        memberBalance.get(), type, form->currentValue(QStringLiteral("transAmount")).toString().trimmed().toDouble());
    // Named, not a temporary of the awaited call: it is run after the reply.
    const std::function<void(const JsonReply &)> onSaved = [this, informs, member,
                                                            balanceAfter](const JsonReply &reply) {
        if (informs) {
            QString entryId;
            std::string_view id;
            try {
                if (reply.data()["_id"].get(id) == simdjson::SUCCESS)
                    entryId = QString::fromUtf8(id.data(), qsizetype(id.size()));
            } catch (const JsonError &error) {
                qCWarning(services::reportedFailureLog).noquote()
                    << "The stored entry came back without data:" << error.what();
            }
            Json notice = Json::object();
            notice["selectedId"] = member.id();
            notice["selectedType"] = "transaction";
            notice.update(receiptDetails(member, balanceAfter, entryId));
            async::spawn(sendSms(std::move(notice)));
        }
        reloadRootList();
    };
    // A payment whose reply was lost is the member's newest live entry of the same kind,
    // amount and text.
    const auto lookup = [](const Json &sent) {
        Json conditions = sentFieldConditions(
            sent.at("useData"), {"memberId", "transType", "transSource", "transDescription"}, {"transAmount"});
        conditions.push_back({{"status", 1}});
        return StoredRecordLookup{QStringLiteral("MemberTransaction"), std::move(conditions)};
    };
    co_await sendMemberRecord(recordBody(std::move(useData)), QStringLiteral("common/insertOne/fetchOne"),
                              QStringLiteral("Saving the ledger entry failed"), onSaved, lookup);
}

}  // namespace ferrowin::memberAccounts
