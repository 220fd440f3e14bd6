#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/member_sub_page.h"
#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/date_time_handler.h"
#include "app/lockedFiles/form_page_arguments.h"
#include "app/lockedFiles/image_upload.h"
#include "app/lockedFiles/json_reply.h"
#include "app/lockedFiles/money.h"
#include "app/lockedFiles/print_arguments.h"
#include "app/lockedFiles/record_form.h"
#include "app/modules/memberAccounts/controllers/ledger_balance.h"
#include "app/modules/memberAccounts/views/member_accounts_form.h"
#include "app/modules/memberAccounts/views/member_accounts_rows.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/forms/form.h"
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

std::string text(const QString &value) { return value.toStdString(); }

bool isEmptyValue(const QVariant &value)
{
    const QString shown = value.toString();
    return !value.isValid() || value.isNull() || shown.isEmpty() || shown == u"null";
}

void endSubmitting()
{
    if (GlobalController *global = GlobalController::find())
        global->isSubmitting.set(false);
}

}  // namespace

MemberAccountsController::MemberAccountsController(QObject *parent) : state::Controller(parent) {}

MemberListController *MemberAccountsController::rootController() const
{
    return m_rootAlive ? m_rootController : nullptr;
}

nav::RouteArguments MemberAccountsController::parentArguments() const
{
    return MemberPageArguments{parentBase, parentTab,
                               useProfileData ? QVariant::fromValue(useProfileData->toJson()) : QVariant()}
        .toArguments();
}

void MemberAccountsController::onReady()
{
    const std::optional<MemberPageArguments> given = MemberPageArguments::read(arguments());
    const std::optional<MemberInfo> member = given ? memberFromArgument(given->useProfileData) : std::nullopt;
    if (!member) {
        backToHome();
        return;
    }
    parentBase = given->parentBase;
    parentTab = given->parentTab;
    callBack = parentBase + Routes::MEMBER_ACCOUNTS;
    readRootController(arguments(), m_rootController, m_rootAlive);
    useProfileData = member;

    const QString title = member->memberName() + QStringLiteral("'s Ledger");
    tab1Title.set(title);
    tab1DataModel = listDecoder(models::member_transaction::memberTransactionFromJson);
    fetchTab1 = memberPageFetchTab("MemberTransaction", {{"transDate", -1}}, kPageSize, title);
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
    body["useWhere"] = {{"$and", Json::array({{{"memberId", text(useProfileData->id())}}, {{"status", 1}}})}};
    body["useMessage"] = "Ledger Entry";
    const auto reply = co_await tryJsonApi(QStringLiteral("common/getAll"), QStringLiteral("POST"), std::move(body));
    if (lifeline.gone())
        co_return;
    if (reply) {
        try {
            memberBalance.set(ledgerBalance(apiJsonHelper(models::member_transaction::memberTransactionFromJson, **reply)));
        } catch (const std::exception &error) {
            qCWarning(services::reportedFailureLog).noquote() << "The member's ledger did not read:" << error.what();
        }
    } else {
        qWarning() << "The member's balance was not fetched";
    }
    const double balance = memberBalance.get();
    tab1Title.set(useProfileData->memberName() + QStringLiteral("'s Ledger ")
                  + (balance != 0 ? QStringLiteral(" [") + indianPriceFormat(balance) + u']' : QString()));
    isPageLoading.set(false);
}

QCoro::Task<> MemberAccountsController::fetchDataTab1()
{
    if (!tab1MoreData.get() || !useProfileData)
        co_return;
    co_await fetchBodyData(*this, 0, memberPageListBody(fetchTab1, useProfileData->id(), kPageSize, tab1UsePage.get()));
}

QWidget *MemberAccountsController::tab1builder(QWidget *context, int index)
{
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        return new MemberAccountsTab1Display(*this, recordAt<MemberTransaction>(tab1Data.get(), at), parent);
    });
}

void MemberAccountsController::goBack() { returnToParentBase(MemberPageArguments{parentBase, parentTab, {}}); }

void MemberAccountsController::openPrint(const MemberTransaction &entry)
{
    if (!useProfileData)
        return;
    const MemberInfo &member = *useProfileData;
    Json document = Json::object();
    document["parentCallback"] = {{"parentBase", text(parentBase)}, {"parentTab", parentTab},
                                  {"useProfileData", memberWithoutSecrets(member)}};
    document["callBack"] = text(callBack);
    document["selectedId"] = text(member.id());
    document["selectedType"] = "transaction";
    document["useEmail"] = text(member.memberEmail());
    document["useContact"] = text(member.countryCode() + member.memberContact());
    document["useName"] = text(member.memberName());
    document["nowBalance"] = memberBalance.get();
    document["transactionId"] = text(entry.id());
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(parentBase + Routes::PRINT, printPageArguments(document));
}

// ---- the entry form ----

const MemberTransaction *MemberAccountsController::editedEntry() const
{
    const QString reference = formEditReference.get();
    for (const auto &record : tab1Data.get()) {
        const auto &entry = static_cast<const MemberTransaction &>(*record);
        if (entry.id() == reference)
            return &entry;
    }
    return nullptr;
}

void MemberAccountsController::myFormTab1(FormMode formMode, const QString &editReference)
{
    selectedTransType.set(kCredit);
    ImageUploader::removeImage(*this, kFirstImageSlot);
    if (!useProfileData)
        return;
    const bool editing = formMode == FormMode::Edit;
    std::optional<MemberTransaction> edited;
    if (editing) {
        for (const auto &record : tab1Data.get()) {
            if (record && static_cast<const MemberTransaction &>(*record).id() == editReference)
                edited = static_cast<const MemberTransaction &>(*record);
        }
        if (!edited) {
            qWarning() << "No ledger entry to edit under the id" << editReference;
            return;
        }
    }

    FormPageArguments arguments = memberPageFormArguments(parentArguments(), callBack, fetchTab1, formMode);
    const QPointer<MemberAccountsController> self(this);
    arguments.formFields = [self, edited] {
        return self ? ledgerFormCells(*self, edited) : std::vector<ui::GridCell *>{};
    };
    arguments.saveButtonTrigger = [self] {
        if (self)
            innerPageValidation(*self, 0);
    };
    arguments.showDelete = true;
    arguments.fetchTab = fetchTab1;
    arguments.formEditReference = editReference;
    // The form is drawn as it opens, from the entry's type and picture; a refused right
    // puts them back as every opening starts.
    if (edited) {
        if (!isEmptyValue(edited->profileImage())) {
            firstImageName = edited->profileImage();
            isFileSelected.set(true);
        }
        selectedTransType.set(edited->transType());
    }
    if (!openRecordForm(*this, formMode, editReference, parentBase + Routes::COMMON_AREA, arguments)) {
        selectedTransType.set(kCredit);
        ImageUploader::removeImage(*this, kFirstImageSlot);
    }
}

QCoro::Task<> MemberAccountsController::saveFormData1()
{
    const GlobalController *globalView = GlobalController::find();
    forms::Form *form = globalView ? globalView->formKey.currentForm() : nullptr;
    if (!form || !useProfileData) {
        endSubmitting();
        co_return;
    }
    const bool isNew = formEditReference.get() == QStringLiteral("0");
    const MemberTransaction *stored = isNew ? nullptr : editedEntry();
    if (!isNew && !stored) {
        endSubmitting();
        co_return;
    }
    if (GlobalController *global = GlobalController::find())
        global->isSubmitting.set(true);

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
    useData["profileImage"] = text(firstImageName);
    useData["memberId"] = text(member.id());
    useData["transType"] = text(type);
    // A correction keeps where the entry came from: a charge the server wrote on a sale
    // stays the sale's, and only the front desk's own entries are payments.
    const QString source = stored ? stored->transSource() : QString();
    if (isNew || !source.isEmpty())
        useData["transSource"] = isNew ? "Payment" : text(source);
    useData["transDate"] = text(date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : myTodayDate());
    useData["transAmount"] = text(form->currentValue(QStringLiteral("transAmount")).toString().trimmed());
    // Only a credit is paid with a method; any other entry counts as a charge.
    if (isCredit)
        useData["transPaymentMethod"] = text(method.toString());
    useData["transDescription"] = text(form->currentValue(QStringLiteral("transDescription")).toString());
    const bool informs = isNew && form->currentValue(QStringLiteral("whatsAppOnPayment")).toBool();
    if (isNew)
        useData["whatsAppOnPayment"] = informs;

    Json body = fetchTab1;
    body["useData"] = std::move(useData);
    if (!isNew)
        body["useUpdateWhere"] = text(formEditReference.get());
    // Told before this payment: the balance the page loaded with.
    const double balanceBefore = memberBalance.get();

    const async::Lifeline lifeline(this);
    const auto reply =
        co_await tryJsonApi(isNew ? QStringLiteral("common/insertOne/fetchOne") : QStringLiteral("common/updateOne"),
                            isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), std::move(body), false);
    if (!reply)
        qCWarning(services::reportedFailureLog).noquote() << "Saving the ledger entry failed";
    if (reply && !lifeline.gone()) {
        if (informs) {
            QString entryId;
            std::string_view id;
            try {
                if ((*reply)->data()["_id"].get(id) == simdjson::SUCCESS)
                    entryId = QString::fromUtf8(id.data(), qsizetype(id.size()));
            } catch (const JsonError &error) {
                qCWarning(services::reportedFailureLog).noquote() << "The stored entry came back without data:" << error.what();
            }
            Json notice = Json::object();
            notice["selectedId"] = text(member.id());
            notice["selectedType"] = "transaction";
            notice["useEmail"] = text(member.memberEmail());
            notice["useContact"] = text(member.countryCode() + member.memberContact());
            notice["useName"] = text(member.memberName());
            notice["nowBalance"] = balanceBefore;
            notice["transactionId"] = text(entryId);
            async::spawn(sendSms(std::move(notice)));
        }
        if (MemberListController *root = rootController())
            root->initPageData();
        replaceRoute(callBack, parentArguments());
        myMaterialBanner(**reply);
    }
    endSubmitting();
}

}  // namespace ferrowin::memberAccounts
