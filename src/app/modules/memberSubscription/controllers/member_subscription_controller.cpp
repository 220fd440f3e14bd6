#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/member_sub_page.h"
#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/date_time_handler.h"
#include "app/lockedFiles/form_page_arguments.h"
#include "app/lockedFiles/money.h"
#include "app/lockedFiles/print_arguments.h"
#include "app/lockedFiles/record_form.h"
#include "app/modules/memberSubscription/views/subscription_form.h"
#include "app/modules/memberSubscription/views/member_subscription_rows.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/forms/field.h"
#include "platform/forms/form.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"

#include <QDebug>

#include <chrono>

namespace ferrowin::memberSubscription {
namespace {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;
using models::member_subscription::MemberSubscription;

std::string text(const QString &value) { return value.toStdString(); }

forms::Form *openForm()
{
    const GlobalController *global = GlobalController::find();
    return global ? global->formKey.currentForm() : nullptr;
}

double numberIn(const forms::Form &form, const QString &name) { return getDoubleParsed(form.currentValue(name).toString()); }

void setFieldText(forms::Form &form, const QString &name, const QString &value)
{
    if (forms::Field *field = form.field(name))
        field->setValue(value);
}

void endSubmitting()
{
    if (GlobalController *global = GlobalController::find())
        global->isSubmitting.set(false);
}

}  // namespace

MemberSubscriptionController::MemberSubscriptionController(QObject *parent) : state::Controller(parent) {}

MemberListController *MemberSubscriptionController::rootController() const
{
    return m_rootAlive ? m_rootController : nullptr;
}

void MemberSubscriptionController::onReady()
{
    const std::optional<MemberPageArguments> given = MemberPageArguments::read(arguments());
    const std::optional<MemberInfo> member = given ? memberFromArgument(given->useProfileData) : std::nullopt;
    if (!member) {
        backToHome();
        return;
    }
    parentBase = given->parentBase;
    parentTab = given->parentTab;
    callBack = parentBase + Routes::MEMBER_SUBSCRIPTION;
    readRootController(arguments(), m_rootController, m_rootAlive);
    useProfileData = member;

    const QString title = member->memberName() + QStringLiteral("'s Subscription");
    tab1Title.set(title);
    tab1DataModel = listDecoder(models::member_subscription::memberSubscriptionFromJson);
    fetchTab1 = memberPageFetchTab("MemberSubscription", {{"subsExpiry", -1}}, kPageSize, title);
    isPageLoading.set(false);
    filterHelper();
}

void MemberSubscriptionController::filterHelper() { resetThenFetchNewData(*this, selectedTab.get()); }

QCoro::Task<> MemberSubscriptionController::fetchDataTab1()
{
    if (!tab1MoreData.get() || !useProfileData)
        co_return;
    co_await fetchBodyData(*this, 0, memberPageListBody(fetchTab1, useProfileData->id(), kPageSize, tab1UsePage.get()));
}

QWidget *MemberSubscriptionController::tab1builder(QWidget *context, int index)
{
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        return new MemberSubscriptionTab1Display(*this, recordAt<MemberSubscription>(tab1Data.get(), at), parent);
    });
}

void MemberSubscriptionController::goBack()
{
    returnToParentBase(MemberPageArguments{parentBase, parentTab, {}});
}

void MemberSubscriptionController::openPrint(const MemberSubscription &subscription)
{
    if (!useProfileData)
        return;
    const MemberInfo &member = *useProfileData;
    Json document = Json::object();
    document["parentCallback"] = {{"parentBase", text(parentBase)}, {"parentTab", parentTab},
                                  {"useProfileData", memberWithoutSecrets(member)}};
    document["callBack"] = text(callBack);
    document["selectedId"] = text(member.id());
    document["selectedType"] = "subscription";
    document["subsCount"] = tab1Data.get().size();
    document["useEmail"] = text(member.memberEmail());
    document["useContact"] = text(member.countryCode() + member.memberContact());
    document["useName"] = text(member.memberName());
    document["subscriptionId"] = text(subscription.id());
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(parentBase + Routes::PRINT, printPageArguments(document));
}

// ---- the form ----

void MemberSubscriptionController::resetWorkingValues()
{
    packagePrice = 0;
    taxMode = kTaxNotApplicable;
    pricing = Pricing{};
    pricing.taxRate = kGstRate;
    expiry.clear();
    renewalLine.set(QString());
}

void MemberSubscriptionController::showExpiry(QDate date)
{
    expiry = date.toString(QStringLiteral("yyyy-MM-dd"));
    renewalLine.set(memberSubscription::renewalLine(date));
}

const MemberSubscription *MemberSubscriptionController::editedSubscription() const
{
    const QString reference = formEditReference.get();
    if (reference == QStringLiteral("0"))
        return nullptr;
    for (const auto &record : tab1Data.get()) {
        const auto &subscription = static_cast<const MemberSubscription &>(*record);
        if (subscription.id() == reference)
            return &subscription;
    }
    return nullptr;
}

std::optional<MemberSubscriptionController::ChosenPackage>
MemberSubscriptionController::chosenPackage(const forms::Form &form) const
{
    const QString id = form.currentValue(QStringLiteral("subsPackage")).toString();
    if (id.isEmpty())
        return std::nullopt;
    if (const GlobalController *global = GlobalController::find()) {
        for (const auto &package : global->gymPackages) {
            if (package.id() == id)
                return ChosenPackage{package.id(), package.packageName(), package.packagePrice(), package.packageGst(),
                                     static_cast<int>(package.packageDuration()), package.packageDurationUnit()};
        }
    }
    // A package the club no longer sells still prices and dates the subscription that
    // was sold with it.
    if (const MemberSubscription *stored = editedSubscription(); stored && stored->subsPackage().id() == id) {
        const auto &package = stored->subsPackage();
        return ChosenPackage{package.id(), package.packageName(), package.packagePrice(), package.packageGst(),
                             static_cast<int>(package.packageDuration()), package.packageDurationUnit()};
    }
    return std::nullopt;
}

std::optional<Pricing> MemberSubscriptionController::pricingOf(const forms::Form &form) const
{
    const std::optional<ChosenPackage> package = chosenPackage(form);
    if (!package)
        return std::nullopt;
    return priceSubscription({numberIn(form, QStringLiteral("subsRegFee")), package->price, package->taxMode,
                              numberIn(form, QStringLiteral("subsDiscountPrice")),
                              numberIn(form, QStringLiteral("subsPaidAmount"))});
}

void MemberSubscriptionController::initCalculation()
{
    forms::Form *form = openForm();
    if (!form)
        return;
    form->save();
    const std::optional<ChosenPackage> package = chosenPackage(*form);
    if (!package)
        return;
    packagePrice = package->price;
    taxMode = package->taxMode;
    pricing = *pricingOf(*form);
    setFieldText(*form, QStringLiteral("subsBasicPrice"), amountFieldText(pricing.basicPrice));
    setFieldText(*form, QStringLiteral("subsGstPrice"), amountFieldText(pricing.gstPrice));
    setFieldText(*form, QStringLiteral("subsNetPrice"), pricing.netPriceText());
    setFieldText(*form, QStringLiteral("subsNetPayable"), amountFieldText(pricing.netPayable));
    setFieldText(*form, QStringLiteral("subsBalanceAmount"), amountFieldText(pricing.balance));
    // A cleared activation keeps the expiry last computed; the required check refuses it.
    const QDate activation = form->currentValue(QStringLiteral("subsActivation")).toDate();
    if (activation.isValid())
        showExpiry(subscriptionExpiry(activation, package->duration, package->unit));
}

void MemberSubscriptionController::myFormTab1(FormMode formMode, const QString &editReference)
{
    resetWorkingValues();
    const bool editing = formMode == FormMode::Edit;
    const MemberSubscription *stored = nullptr;
    if (editing) {
        for (const auto &record : tab1Data.get()) {
            if (record && static_cast<const MemberSubscription &>(*record).id() == editReference)
                stored = &static_cast<const MemberSubscription &>(*record);
        }
        if (!stored || !useProfileData) {
            qWarning() << "No subscription to edit under the id" << editReference;
            return;
        }
    }
    if (!useProfileData)
        return;

    std::optional<MemberSubscription> edited;
    if (stored) {
        edited = *stored;
        // Until the form computes it, the expiry is the stored one: a save before then
        // keeps it rather than sending none.
        showExpiry(stored->subsExpiry().date());
    }

    FormPageArguments arguments;
    arguments.parentCallback = MemberPageArguments{parentBase, parentTab, QVariant::fromValue(useProfileData->toJson())}
                                   .toArguments();
    arguments.callBack = callBack;
    arguments.formTitle = QString::fromStdString(fetchTab1.value("useMessage", std::string()));
    arguments.formMode = formMode;
    const QPointer<MemberSubscriptionController> self(this);
    arguments.formFields = [self, edited] {
        return self ? subscriptionFormCells(*self, edited) : std::vector<ui::GridCell *>{};
    };
    arguments.saveButtonTrigger = [self] {
        if (self)
            innerPageValidation(*self, 0);
    };
    arguments.showDelete = true;
    arguments.fetchTab = fetchTab1;
    arguments.formEditReference = editReference;
    if (!openRecordForm(*this, formMode, editReference, parentBase + Routes::COMMON_AREA, arguments))
        return;
    if (editing)
        services::Timers::singleShot(std::chrono::milliseconds(kEditCalculationDelayMs), this, [self] {
            if (self)
                self->initCalculation();
        });
}

QCoro::Task<> MemberSubscriptionController::saveFormData1()
{
    forms::Form *form = openForm();
    if (!form || !useProfileData) {
        endSubmitting();
        co_return;
    }
    const bool isNew = formEditReference.get() == QStringLiteral("0");
    const MemberSubscription *stored = isNew ? nullptr : editedSubscription();
    if (!isNew && !stored) {
        endSubmitting();
        co_return;
    }
    Json values = form->values().toJson();
    const std::optional<ChosenPackage> package = chosenPackage(*form);
    // The checks of the fields have refused a form without a package or with amounts that
    // do not add up; a save reached otherwise sends nothing either.
    const std::optional<Pricing> computed = pricingOf(*form);
    if (!package || !computed || (isNew && (computed->discountTooLarge() || computed->paidTooMuch()))) {
        endSubmitting();
        co_return;
    }
    // A stored subscription keeps the method it was paid with, or none: only a sale asks.
    const QVariant method = form->currentValue(QStringLiteral("subsPaymentMethod"));
    if (isNew && numberIn(*form, QStringLiteral("subsPaidAmount")) > 0
        && (!method.isValid() || method.toString().isEmpty())) {
        myMaterialBanner(QStringLiteral("Payment Method Required"), BannerType::Error);
        endSubmitting();
        co_return;
    }
    // The amounts saved are those the form shows now, never those of a package chosen
    // before.
    pricing = *computed;
    const QDate activation = form->currentValue(QStringLiteral("subsActivation")).toDate();
    if (activation.isValid())
        showExpiry(subscriptionExpiry(activation, package->duration, package->unit));
    const std::string activationText = text(activation.toString(QStringLiteral("yyyy-MM-dd")));
    const MemberInfo &member = *useProfileData;

    if (!isNew) {
        Json useData = Json::object();
        useData["subsPackage"] = text(package->id);
        useData["subsActivation"] = activationText;
        useData["subsExpiry"] = text(expiry.isEmpty() ? QString::fromStdString(stored->subsExpiry().toDateText()) : expiry);
        useData["isFreeze"] = values.value("isFreeze", false);
        useData["remarks"] = values.value("remarks", std::string());
        // Another package changes what the subscription costs: its amounts go with it.
        if (package->id != stored->subsPackage().id()) {
            useData["subsBasicPrice"] = pricing.basicPrice;
            useData["subsGstPrice"] = pricing.gstPrice;
            useData["subsNetPrice"] = pricing.netPrice;
            useData["subsNetPayable"] = pricing.netPayable;
            useData["subsBalanceAmount"] = pricing.balance;
        }
        Json body = fetchTab1;
        body["useData"] = std::move(useData);
        body["useUpdateWhere"] = text(formEditReference.get());
        co_await saveSubscription(std::move(body), false);
        co_return;
    }

    values["subsActivation"] = activationText;
    values["subsPackageDetails"] = text(package->name);
    values["subsPackage"] = text(package->id);
    if (values.value("subsDiscountPrice", Json()).is_null())
        values["subsDiscountPrice"] = 0;
    values["subsBasicPrice"] = pricing.basicPrice;
    values["subsGstPrice"] = pricing.gstPrice;
    values["subsNetPrice"] = pricing.netPrice;
    values["subsNetPayable"] = pricing.netPayable;
    values["subsBalanceAmount"] = pricing.balance;
    values["subsExpiry"] = text(expiry);
    values["memberId"] = text(member.id());
    values["useMemberName"] = text(member.memberName());
    values["useMemberRegNo"] = text(member.regNo());
    values["countryCode"] = text(member.countryCode());
    values["memberContact"] = text(member.memberContact());
    values["transDate"] = text(myTodayDate());
    values["gstType"] = "SGST";
    values["subsCount"] = tab1Data.get().size();
    co_await saveSubscription(std::move(values), true);
}

QCoro::Task<> MemberSubscriptionController::saveSubscription(Json body, bool isNew)
{
    const async::Lifeline lifeline(this);
    if (GlobalController *global = GlobalController::find())
        global->isSubmitting.set(true);
    const QString memberId = useProfileData->id();
    // A failed sale leaves the form with everything typed (a banner tells why).
    const auto reply = co_await tryJsonApi(isNew ? QStringLiteral("custom/saveSubscription") : QStringLiteral("common/updateOne"),
                                           isNew ? QStringLiteral("POST") : QStringLiteral("PUT"), std::move(body), false);
    if (!reply)
        qCWarning(services::reportedFailureLog).noquote() << "Saving the subscription failed";
    if (reply && !lifeline.gone()) {
        async::spawn(markNotInterested(memberId, false));
        if (MemberListController *root = rootController())
            root->initPageData();
        replaceRoute(callBack,
                     MemberPageArguments{parentBase, parentTab, QVariant::fromValue(useProfileData->toJson())}.toArguments());
        myMaterialBanner(**reply);
    }
    endSubmitting();
}

}  // namespace ferrowin::memberSubscription
