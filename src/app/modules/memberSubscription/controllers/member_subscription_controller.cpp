/*
 * Runs a member's subscription page. onReady reads the route's member and lists the subscriptions.
 * myFormTab1 opens the sale or edit form with reset working values, and initCalculation refreshes
 * the computed fields and the expiry from the form. saveFormData1 checks the form and sends either
 * a full sale or, for a stored subscription, only its package, dates, freeze flag and remarks. The
 * working values (pricing, expiry, renewal line) carry over between these steps, and each save
 * path ends in sendMemberRecord or endSubmitting.
 */
#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/members/member_sub_page.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/values/package_text.h"
#include "app/modules/memberSubscription/views/subscription_form.h"
#include "app/modules/memberSubscription/views/member_subscription_rows.h"
#include "app/routes/app_routes.h"
#include "platform/forms/field.h"
#include "platform/forms/form.h"
#include "platform/json/json_text.h"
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

// Reads a field's current value as text and parses it with getDoubleParsed, the same parse the
// typed-amount check uses for its sign test.
double numberIn(const forms::Form &form, const QString &name)
{
    return getDoubleParsed(form.currentValue(name).toString());
}

// A field name the form does not have is skipped without error.
void setFieldText(forms::Form &form, const QString &name, const QString &value)
{
    if (forms::Field *field = form.field(name))
        field->setValue(value);
}

}  // namespace

MemberSubscriptionController::MemberSubscriptionController(GlobalController &global, QObject *parent)
    : MemberSubPageController(Routes::MEMBER_SUBSCRIPTION, parent), HandedState(global)
{}

// These readers forward to the global controller's club data, so the form sees the packages,
// methods and business record as the global controller holds them at the time of the call.
const QList<models::gym_packages::GymPackages> &MemberSubscriptionController::gymPackages() const
{
    return global().gymPackages;
}

QList<SearchableDropDown> MemberSubscriptionController::packageSearchItems() const
{
    return global().packageSearchItems.get();
}

const QList<models::payment_methods::PaymentMethods> &MemberSubscriptionController::paymentMethods() const
{
    return global().paymentMethods;
}

const std::optional<models::business_info::BusinessInfo> &MemberSubscriptionController::businessInfo() const
{
    return global().businessInfo;
}

qint64 MemberSubscriptionController::whatsAppBalance() const
{
    return global().whatsAppBalance.get();
}

void MemberSubscriptionController::onReady()
{
    // Reads the route's arguments and starts the list in MemberSubscription, sorted by expiry
    // descending. On false the page keeps its loading state and nothing is fetched.
    if (!readMemberPage(QStringLiteral("'s Subscription"),
                        listDecoder(models::member_subscription::memberSubscriptionFromJson), "MemberSubscription",
                        {{"subsExpiry", -1}}, kPageSize))
        return;
    isPageLoading.set(false);
    // Loading is cleared first, because the reload does nothing while the page loads.
    filterHelper();
}

void MemberSubscriptionController::filterHelper()
{
    resetThenFetchNewData(*this, selectedTab.get());
}

QWidget *MemberSubscriptionController::tab1builder(QWidget *context, int index)
{
    // Builds row index of tab 0's data as a MemberSubscriptionTab1Display, through the shared
    // helper.
    return recordRowOrProgress<MemberSubscriptionTab1Display, MemberSubscription>(*this, 0, context, index);
}

void MemberSubscriptionController::openPrint(const MemberSubscription &subscription)
{
    // Without a member from the route there is nothing to print.
    if (!useProfileData)
        return;
    const MemberInfo &member = *useProfileData;
    Json details = Json::object();
    // subsCount is the number of subscriptions the list holds now.
    details["subsCount"] = tab1Data.get().size();
    details["useEmail"] = member.memberEmail();
    // The country code and the number are joined with no separator.
    details["useContact"] = member.countryCode() + member.memberContact();
    details["useName"] = member.memberName();
    details["subscriptionId"] = subscription.id();
    openPrintPage("subscription", details);
}

// ---- the form ----

void MemberSubscriptionController::resetWorkingValues()
{
    // The empty pricing keeps the 18 % rate, unlike a priced "NA" package, until initCalculation
    // or a save replaces it.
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
    // The expiry text sent on save and the renewal line shown on the form are set together from
    // one date.
    renewalLine.set(memberSubscription::renewalLine(date));
}

std::shared_ptr<const MemberSubscription> MemberSubscriptionController::editedSubscription() const
{
    const QString reference = formEditReference.get();
    // "0" is the reference of a new record. Any other reference is looked up among the loaded
    // rows, so a record that is not loaded gives null.
    if (reference == QStringLiteral("0"))
        return nullptr;
    return recordWithId<MemberSubscription>(tab1Data.get(), reference);
}

std::optional<MemberSubscriptionController::ChosenPackage>
MemberSubscriptionController::chosenPackage(const forms::Form &form) const
{
    const QString id = form.currentValue(QStringLiteral("subsPackage")).toString();
    // An empty package box gives no package, and so no pricing and no save.
    if (id.isEmpty())
        return std::nullopt;
    // The club's package and the one embedded in a sold subscription are read alike.
    const auto chosen = [](const auto &package) {
        return ChosenPackage{package.id(),
                             package.packageName(),
                             package.packagePrice(),
                             package.packageGst(),
                             static_cast<int>(package.packageDuration()),
                             package.packageDurationUnit()};
    };
    if (const auto *package = packageWithId(global().gymPackages, id))
        return chosen(*package);
    // A package the club no longer sells still prices and dates the subscription that
    // was sold with it.
    if (const auto stored = editedSubscription(); stored && stored->subsPackage().id() == id)
        return chosen(stored->subsPackage());
    return std::nullopt;
}

std::optional<Pricing> MemberSubscriptionController::pricingOf(const forms::Form &form) const
{
    const std::optional<ChosenPackage> package = chosenPackage(form);
    if (!package)
        return std::nullopt;
    // The fee, discount and paid amount come from the form's fields, and the price and tax mode
    // from the package. For example, fee 500, package 1000 "EX", discount 0 and paid 0 give a
    // payable of 1680.
    return priceSubscription({numberIn(form, QStringLiteral("subsRegFee")), package->price, package->taxMode,
                              numberIn(form, QStringLiteral("subsDiscountPrice")),
                              numberIn(form, QStringLiteral("subsPaidAmount"))});
}

void MemberSubscriptionController::initCalculation()
{
    forms::Form *form = global().formKey.currentForm();
    if (!form)
        return;
    form->save();
    const std::optional<ChosenPackage> package = chosenPackage(*form);
    if (!package)
        return;
    packagePrice = package->price;
    taxMode = package->taxMode;
    // pricingOf reads the same form and package, so it cannot be empty here.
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
    std::shared_ptr<const MemberSubscription> stored;
    // recordToEdit decides the stored record for an edit. When it returns false the form is not
    // opened and the working values stay reset.
    if (!recordToEdit(formMode, editReference, "subscription", stored))
        return;

    std::optional<MemberSubscription> edited;
    if (stored) {
        edited = *stored;
        // Until the form computes it, the expiry is the stored one: a save before then
        // keeps it rather than sending none.
        showExpiry(stored->subsExpiry().date());
    }

    // The cell builder holds a guarded pointer and its own copy of the edited record, so a builder
    // run after the controller is gone yields no cells.
    const QPointer<MemberSubscriptionController> self(this);
    const FormCellsBuilder cells = [self, edited] {
        return self ? subscriptionFormCells(*self, edited) : std::vector<ui::GridCell *>{};
    };
    if (!openMemberForm(formMode, editReference, cells))
        return;
    // Only an edit recomputes here, after kEditCalculationDelayMs; a new form is not computed at
    // opening.
    if (editing)
        services::Timers::singleShot(std::chrono::milliseconds(kEditCalculationDelayMs), this, [self] {
            if (self)
                self->initCalculation();
        });
}

QCoro::Task<> MemberSubscriptionController::saveFormData1()
{
    forms::Form *form = global().formKey.currentForm();
    // With no form or no member nothing is sent and submitting ends here, as it does at each later
    // refusal.
    if (!form || !useProfileData) {
        endSubmitting();
        co_return;
    }
    const bool isNew = formEditReference.get() == QStringLiteral("0");
    const std::shared_ptr<const MemberSubscription> stored = isNew ? nullptr : editedSubscription();
    // An edit whose record is not among the loaded rows is dropped.
    if (!isNew && !stored) {
        endSubmitting();
        co_return;
    }
    Json values = form->values().toJson();
    const std::optional<ChosenPackage> package = chosenPackage(*form);
    // The checks of the fields have refused a form without a package or with amounts that
    // do not add up; a save reached otherwise sends nothing either.
    const std::optional<Pricing> computed = pricingOf(*form);
    // The discount and paid checks apply only to a sale, because an edit sends no amounts.
    if (!package || !computed || (isNew && (computed->discountTooLarge() || computed->paidTooMuch()))) {
        endSubmitting();
        co_return;
    }
    // A stored subscription keeps the method it was paid with, or none: only a sale asks.
    const QVariant method = form->currentValue(QStringLiteral("subsPaymentMethod"));
    // For example, 1000 paid with no method picked stops with a banner, while 0 paid needs no
    // method.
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
    // An invalid activation leaves expiry as last set: the stored one on an edit, or "" on a new
    // form that was never computed.
    if (activation.isValid())
        showExpiry(subscriptionExpiry(activation, package->duration, package->unit));
    const QString activationText = activation.toString(QStringLiteral("yyyy-MM-dd"));
    const MemberInfo &member = *useProfileData;

    if (!isNew) {
        Json useData = Json::object();
        useData["subsPackage"] = package->id;
        useData["subsActivation"] = activationText;
        // If no expiry was ever set, the stored one is sent as text.
        useData["subsExpiry"] = expiry.isEmpty() ? stored->subsExpiry().toDateText() : expiry;
        // A missing isFreeze is sent as false, and missing remarks as an empty string.
        useData["isFreeze"] = values.value("isFreeze", false);
        useData["remarks"] = values.value("remarks", std::string());
        // The amounts stay as sold: the sale's ledger debit holds them, and a plain update
        // of the card alone would leave the card and the ledger disagreeing.
        co_await saveSubscription(recordBody(std::move(useData)));
        co_return;
    }

    values["subsActivation"] = activationText;
    values["subsPackageDetails"] = package->name;
    values["subsPackage"] = package->id;
    // A missing or null discount is saved as 0.
    if (values.value("subsDiscountPrice", Json()).is_null())
        values["subsDiscountPrice"] = 0;
    // These overwrite the form's own computed fields with the numbers from pricing.
    values["subsBasicPrice"] = pricing.basicPrice;
    values["subsGstPrice"] = pricing.gstPrice;
    values["subsNetPrice"] = pricing.netPrice;
    values["subsNetPayable"] = pricing.netPayable;
    values["subsBalanceAmount"] = pricing.balance;
    values["subsExpiry"] = expiry;
    values["memberId"] = member.id();
    values["useMemberName"] = member.memberName();
    values["useMemberRegNo"] = member.regNo();
    values["countryCode"] = member.countryCode();
    values["memberContact"] = member.memberContact();
    // transDate is today, gstType is always "SGST", and subsCount counts the subscriptions loaded
    // before this sale.
    values["transDate"] = myTodayDate();
    values["gstType"] = "SGST";
    values["subsCount"] = tab1Data.get().size();
    co_await saveSubscription(std::move(values));
}

QCoro::Task<> MemberSubscriptionController::saveSubscription(Json body)
{
    // saveFormData1 checks useProfileData before either call reaches here.
    const QString memberId = useProfileData->id();
    // Named, not a temporary of the awaited call: it is run after the reply.
    const std::function<void(const JsonReply &)> onSaved = [this, memberId](const JsonReply &) {
        // The not-interested flag is cleared in a task that is spawned and not awaited, and then
        // the root list reloads.
        async::spawn(markNotInterested(memberId, false));
        reloadRootList();
    };
    // A sale whose reply was lost is the member's newest live subscription of the same
    // package and amount.
    const auto lookup = [](const Json &sent) {
        // The lookup matches the sent member, package and net payable, and only live records
        // (status 1).
        Json conditions = sentFieldConditions(sent, {"memberId", "subsPackage"}, {"subsNetPayable"});
        conditions.push_back({{"status", 1}});
        return StoredRecordLookup{QStringLiteral("MemberSubscription"), std::move(conditions)};
    };
    // The body goes to custom/saveSubscription with the failure message, the success callback and
    // the recovery lookup.
    co_await sendMemberRecord(std::move(body), QStringLiteral("custom/saveSubscription"),
                              QStringLiteral("Saving the subscription failed"), onSaved, lookup);
}

}  // namespace ferrowin::memberSubscription
