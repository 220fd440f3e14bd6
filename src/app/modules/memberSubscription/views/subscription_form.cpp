/*
 * Builds the subscription form's cells in display order, for a new sale or for a change to a
 * stored subscription. Each input that can move the price or the expiry calls the controller's
 * initCalculation, and the price rules read the whole form back through pricingOf. When editing,
 * the registration fee, discount, paid amount and payment method are disabled, the on-hold
 * checkbox is added and the WhatsApp choice is left out. Every callback holds the controller
 * through a QPointer and does nothing once the controller is gone.
 */
#include "app/modules/memberSubscription/views/subscription_form.h"

#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/values/package_text.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberSubscription/controllers/member_subscription_controller.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/services/timers.h"
#include "platform/ui/glyph_icon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::memberSubscription {
namespace {

using models::member_subscription::MemberSubscription;
using Controller = QPointer<MemberSubscriptionController>;

// The stored subscription's package as the drop-down shows it: the cached package, or
// the one the subscription was sold with when the club no longer sells it.
SearchableDropDown storedPackageItem(const MemberSubscriptionController &owner, const MemberSubscription &edited)
{
    // The sold package is looked up by id in the cached list first; the copy stored on the
    // subscription is used only when the id is missing there.
    const auto &sold = edited.subsPackage();
    if (const auto *package = packageWithId(owner.gymPackages(), sold.id()))
        return packageSearchItem(*package);
    return packageSearchItem(sold);
}

forms::Validator typedAmount()
{
    // The form pointer is unused; the check rests on the typed text alone.
    return [](const QVariant &value, const forms::Form *) { return typedAmountProblem(value.toString()); };
}

// Refuses the field while what the form's inputs come to breaks the rule.
forms::Validator pricingRule(Controller controller, bool (Pricing::*broken)() const, QString message)
{
    // The field's own value is ignored: the rule judges the pricing that the whole form comes to.
    return [controller, broken, message](const QVariant &, const forms::Form *form) -> std::optional<QString> {
        // With no controller or no form there is nothing to judge, so the field passes.
        if (!controller || !form)
            return std::nullopt;
        const std::optional<Pricing> pricing = controller->pricingOf(*form);
        // A form whose pricing cannot be worked out (nullopt) also passes; only a computed pricing
        // that breaks the rule yields the message.
        if (pricing && ((*pricing).*broken)())
            return message;
        return std::nullopt;
    };
}

forms::TextField *readOnlyField(const QString &name, const QString &caption, const QString &value)
{
    forms::TextField *field = formTextField(name, caption, value);
    field->lineEdit()->setReadOnly(true);
    return field;
}

QString storedAmount(const std::optional<MemberSubscription> &edited,
                     const double &(MemberSubscription::*amount)() const)
{
    // A new sale gets empty text; an edit shows the stored amount read through the member pointer.
    return edited ? amountFieldText(((*edited).*amount)()) : QString();
}

// Every change of an input that moves the price or the expiry recomputes them.
void recomputeOnChange(forms::Field *field, Controller controller)
{
    // The field is the connection's context, so the connection ends when the field is destroyed.
    QObject::connect(field, &forms::Field::valueChanged, field, [controller] {
        if (controller)
            controller->initCalculation();
    });
}

// The expiry that the form computed, on a button that does nothing; nothing before.
QWidget *renewalLineView(Controller controller)
{
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("renewalLine"));
    button->setProperty("themeRole", QStringLiteral("outlined"));
    button->setFocusPolicy(Qt::NoFocus);
    ThemeService::setIcon(button, theme::icons::calendar(), 16, &ui::ColorScheme::primary);
    // An empty line hides the button, so nothing shows until a renewal line has been computed.
    const auto follow = [button, controller] {
        const QString line = controller ? controller->renewalLine.get() : QString();
        button->setText(line);
        button->setAccessibleName(line);
        button->setVisible(!line.isEmpty());
    };
    // The button is the context of the connection to renewalLine; follow then runs once to show
    // the current value.
    if (controller)
        QObject::connect(&controller->renewalLine, &state::ObservableBase::changed, button, follow);
    follow();
    return button;
}

QWidget *whatsAppChoice(const MemberSubscriptionController &owner, const QString &memberName)
{
    // The balance must be above zero, and informs needs loaded business info with its
    // subscription-message flag set.
    const bool hasBalance = owner.whatsAppBalance() > 0;
    const bool informs = owner.businessInfo() && owner.businessInfo()->smsOnSubscription();
    return whatsAppChoiceField(QStringLiteral("whatsAppOnSubscription"), memberName, hasBalance, informs);
}

}  // namespace

std::vector<ui::GridCell *> subscriptionFormCells(MemberSubscriptionController &owner,
                                                  const std::optional<MemberSubscription> &edited)
{
    // This one guarded pointer is shared by every callback below.
    const Controller controller(&owner);
    const bool isNew = !edited;
    std::vector<ui::GridCell *> cells;

    // What the front desk types is checked only where it can be typed: a stored
    // subscription's amounts are shown, not entered.
    const auto amountChecks = [isNew](QList<forms::Validator> rules) {
        QList<forms::Validator> checks{forms::validators::numeric()};
        if (isNew)
            checks += QList<forms::Validator>{typedAmount()} + rules;
        return checks;
    };

    // The fee is the stored fee when editing, otherwise the business default, or 0 when no
    // business info is loaded.
    const qint64 fee = edited ? edited->subsRegFee() : (owner.businessInfo() ? owner.businessInfo()->regFee() : 0);
    forms::TextField *regFee = formDigitsField(QStringLiteral("subsRegFee"), QStringLiteral("Registration Fee"),
                                               QString::number(fee), amountChecks({}));
    regFee->setEnabled(isNew);
    recomputeOnChange(regFee, controller);
    cells.push_back(new TwoPart(regFee));

    // The offered items come from the controller; when editing, the stored package may be added
    // below.
    QList<SearchableDropDown> items = owner.packageSearchItems();
    std::optional<SearchableDropDown> chosen;
    if (edited) {
        chosen = storedPackageItem(owner, *edited);
        // When the stored package is not among the offered items, it is put first so the drop-down
        // can show the current choice. Matching is by id, so no duplicate is added.
        if (std::none_of(items.begin(), items.end(),
                         [&](const SearchableDropDown &item) { return item.id == chosen->id; }))
            items.prepend(*chosen);
    }
    forms::SearchableDropDownField *package = formSearchableDropDownField(
        QStringLiteral("subsPackage"), QStringLiteral("Membership Package"),
        QStringLiteral("Select Membership Package"), items, chosen, {forms::validators::required()});
    recomputeOnChange(package, controller);
    cells.push_back(new TwoPart(package));

    // Basic, GST and net prices are read-only: empty on a new sale and the stored values on an
    // edit.
    cells.push_back(new TwoPart(readOnlyField(QStringLiteral("subsBasicPrice"), QStringLiteral("Basic Price"),
                                              storedAmount(edited, &MemberSubscription::subsBasicPrice))));
    cells.push_back(new TwoPart(readOnlyField(QStringLiteral("subsGstPrice"), QStringLiteral("GST Price"),
                                              storedAmount(edited, &MemberSubscription::subsGstPrice))));
    cells.push_back(new TwoPart(readOnlyField(QStringLiteral("subsNetPrice"), QStringLiteral("Net Price"),
                                              storedAmount(edited, &MemberSubscription::subsNetPrice))));

    // The discount is checked against discountTooLarge, and only on a new sale, through
    // amountChecks.
    forms::TextField *discount =
        formDigitsField(QStringLiteral("subsDiscountPrice"), QStringLiteral("Discount - If Any"),
                        storedAmount(edited, &MemberSubscription::subsDiscountPrice),
                        amountChecks({pricingRule(controller, &Pricing::discountTooLarge, kDiscountTooLargeMessage)}));
    discount->setEnabled(isNew);
    recomputeOnChange(discount, controller);
    cells.push_back(new TwoPart(discount));

    cells.push_back(new TwoPart(readOnlyField(QStringLiteral("subsNetPayable"), QStringLiteral("Net Payable"),
                                              storedAmount(edited, &MemberSubscription::subsNetPayable))));

    // The paid amount is a plain text field with a formatted-number hint, checked against
    // paidTooMuch.
    forms::TextField *paid =
        formTextField(QStringLiteral("subsPaidAmount"), QStringLiteral("Paid Amount"),
                      storedAmount(edited, &MemberSubscription::subsPaidAmount),
                      amountChecks({pricingRule(controller, &Pricing::paidTooMuch, kPaidTooMuchMessage)}));
    paid->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    paid->setEnabled(isNew);
    recomputeOnChange(paid, controller);
    cells.push_back(new TwoPart(paid));

    cells.push_back(new TwoPart(readOnlyField(QStringLiteral("subsBalanceAmount"), QStringLiteral("Balance Amount"),
                                              storedAmount(edited, &MemberSubscription::subsBalanceAmount))));

    QList<forms::DropDownField::Item> methods;
    for (const auto &method : owner.paymentMethods())
        methods.append({method.id(), method.methodName()});
    // With no stored method, the drop-down starts with an invalid QVariant. It carries no
    // validators, so it may stay empty.
    const std::optional<QString> storedMethod = edited ? edited->subsPaymentMethod() : std::nullopt;
    forms::DropDownField *method =
        formDropDownField(QStringLiteral("subsPaymentMethod"), QStringLiteral("Payment Method"), methods,
                          storedMethod ? QVariant(*storedMethod) : QVariant(), {});
    method->setEnabled(isNew);
    recomputeOnChange(method, controller);
    cells.push_back(new TwoPart(method));

    // The stored activation is a calendar date: its own day, in every time zone.
    const QDate activationDate = edited ? edited->subsActivation().date() : services::Timers::now().date();
    forms::DateField *activation =
        formDateField(QStringLiteral("subsActivation"), QStringLiteral("Membership Activation"), activationDate,
                      {forms::validators::required()});
    recomputeOnChange(activation, controller);
    cells.push_back(new TwoPart(activation));

    cells.push_back(new TwoPart(renewalLineView(controller)));

    // The on-hold checkbox appears only for a stored subscription.
    if (edited)
        cells.push_back(new OnePart(
            formCheckboxField(QStringLiteral("isFreeze"), QStringLiteral("SUBSCRIPTION ON-HOLD"), edited->isFreeze())));

    auto *remarks = new forms::MultiLineTextField(QStringLiteral("remarks"), QStringLiteral("Remarks - If Any"), 4);
    remarks->setObjectName(QStringLiteral("remarks"));
    remarks->setValue(edited ? edited->remarks() : QString());
    cells.push_back(new OnePart(remarks));

    // The WhatsApp choice appears only on a new sale. It uses the member's name when profile data
    // is loaded, else an empty name.
    if (isNew)
        cells.push_back(
            new OnePart(whatsAppChoice(owner, owner.useProfileData ? owner.useProfileData->memberName() : QString())));
    return cells;
}

}  // namespace ferrowin::memberSubscription
