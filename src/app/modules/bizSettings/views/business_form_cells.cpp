/*
 * Builds the cells of the three business settings forms: business information, presets and
 * WhatsApp rules. Each builder returns a list of cards, each a OnePart cell around a MyCard. Every
 * field in a card is named by its record key and starts from the loaded BusinessInfo's value. The
 * business form also ties into BusinessSettingsForms. Its logo area is bound to that object's
 * image slot kFirstImageSlot. Its contact PhoneField is stored in forms.businessContactField and
 * writes every change back into forms.phoneControllerBusiness, so the builder must get the same
 * instance that later saves. Each WhatsApp switch carries a button that shows the sample message
 * built by messageSample.
 */
#include "app/modules/bizSettings/views/business_form_cells.h"

#include "app/lockedFiles/forms/enter_moves_on.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/modules/bizSettings/controllers/business_settings_forms.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/services/dialogs.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/phone_field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace ferrowin::bizSettings {
namespace {

using models::business_info::BusinessInfo;
namespace icons = theme::icons;
namespace validators = forms::validators;

forms::TextField *textField(const QString &name, const QString &caption, const QString &value,
                            QList<forms::Validator> checks = {}, const QString &hint = {})
{
    // Every plain text field here goes through this one helper, so all of them share the same
    // Enter handling as the digits fields wrapped below.
    return movingOnWithEnter(formTextField(name, caption, value, std::move(checks), hint));
}

// A switch row: its text, which wraps, and the switch at the row's end.
QWidget *switchRow(const QString &name, const QString &caption, bool value)
{
    // The row is made without a parent; it is owned once it is placed into its cell.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(caption, row);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // Stretch 1 gives the caption all the spare width, so long captions wrap while the switch
    // keeps its own size.
    layout->addWidget(text, 1);
    forms::CheckboxField *field = formCheckboxField(name, caption, value);
    // Only the checkbox's visible text is cleared, so the caption does not show twice; the field
    // itself still carries the caption.
    field->checkBox()->setText(QString());
    layout->addWidget(field, 0, Qt::AlignVCenter);
    return row;
}

ui::GridCell *card(const QString &title, const ui::Glyph &icon, const std::vector<ui::GridCell *> &cells)
{
    // Every card is a OnePart cell around a MyCard with the given title, icon and inner cells.
    return new OnePart(new MyCard(true, title, icon, cells));
}

ui::GridCell *logoCard(BusinessSettingsForms &forms)
{
    // The logo area is bound to the forms object's image slot kFirstImageSlot and stores its
    // pictures under kProfilePictureFolder.
    auto *slot = new ImageSlotArea(forms, &forms, kFirstImageSlot, kProfilePictureFolder);
    slot->setObjectName(QStringLiteral("businessLogo"));
    slot->setAccessibleName(QStringLiteral("Business Logo"));
    // The card's title carries the recommended logo size.
    return card(QStringLiteral("Business Logo [Best Fit 160px * 80px]"), icons::image(), {new OnePart(slot)});
}

ui::GridCell *businessContactCell(BusinessSettingsForms &forms)
{
    // The contact is a PhoneField rather than a form-builder field, so required-ness and its
    // message are set on the widget itself.
    auto *phone = new ui::PhoneField(QStringLiteral("Business Contact"), QStringLiteral("-"));
    phone->setObjectName(QStringLiteral("businessContactField"));
    phone->setAccessibleName(QStringLiteral("Business Contact"));
    phone->setRequiredMessage(QStringLiteral("Required phone number"));
    // The field starts from the shared value, not from the record passed to businessInfoCells.
    phone->setValue(forms.phoneControllerBusiness.get());
    // Kept so that the save can check the field. Being a QPointer, it reads null once the field is
    // destroyed.
    forms.businessContactField = phone;
    // Only the number editor gets the Enter handling, the same way the other text fields get it.
    moveOnWithEnter(phone->numberEdit());
    // The connection is tied to the field and drops when the field goes. forms is captured by
    // reference and must outlive the field.
    QObject::connect(phone, &ui::PhoneField::valueChanged, phone,
                     [&forms](const ui::PhoneNumber &number) { forms.phoneControllerBusiness.set(number); });
    return new ThreePart(phone);
}

ui::GridCell *socialCell(const QString &name, const QString &caption, const ui::Glyph &logo, const QString &value,
                         const QString &hint)
{
    // Social fields have no checks; the hint shows the shape of the expected link.
    forms::TextField *field = textField(name, caption, value, {}, hint);
    // The action starts with an empty icon; ThemeService then gives it the network's logo at 16
    // pixels in the scheme's primary colour.
    QAction *mark = field->lineEdit()->addAction(QIcon(), QLineEdit::LeadingPosition);
    ThemeService::setIcon(mark, logo, 16, &ui::ColorScheme::primary);
    // The caption names the network; its logo is not read as well.
    for (QObject *shown : mark->associatedObjects()) {
        // The list holds the line edit itself as well as the widget that draws the icon; the line
        // edit is skipped so the field stays readable.
        if (auto *widget = qobject_cast<QWidget *>(shown); widget && widget != field->lineEdit())
            ui::presentAsDecoration(widget);
    }
    // Social fields take TwoPart cells, unlike the ThreePart cells of the other cards.
    return new TwoPart(field);
}

// The sample in a notice with the single button "OK".
QCoro::Task<> showSample(MessageSample sample)
{
    // sample is taken by value, so the coroutine frame keeps its own copy while the dialog is
    // open, after the click handler has returned. The dialog's answer is not used.
    services::ConfirmationQuestion notice;
    notice.title = sample.title;
    notice.message = sample.content;
    notice.confirmLabel = QStringLiteral("OK");
    co_await services::confirmationDialogs().confirm(std::move(notice));
}

// A WhatsApp switch with the tappable icon that shows its message's sample.
ui::GridCell *messageSwitch(const QString &name, const QString &caption, bool value, const BusinessInfo &record)
{
    auto *row = new QWidget;
    row->setObjectName(name + QStringLiteral("Row"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QToolButton *sample = materialIconButton(name + QStringLiteral("Sample"), QStringLiteral("Sample: ") + caption,
                                             icons::whatsApp(), 22, row);
    // The sample is built once, when the form is made, from the loaded record's name and contact,
    // not from any field being edited.
    const MessageSample shown = messageSample(name, record.businessName(), record.businessContact());
    // The lambda holds its own copy of the sample; a click starts showSample through async::spawn
    // and returns at once.
    QObject::connect(sample, &QToolButton::clicked, sample, [shown] { async::spawn(showSample(shown)); });
    // Aligned to the top, so the icon stays beside the first line when a long caption wraps.
    layout->addWidget(sample, 0, Qt::AlignTop);
    layout->addWidget(switchRow(name, caption, value), 1);
    return new ThreePart(row);
}

}  // namespace

std::vector<ui::GridCell *> businessInfoCells(BusinessSettingsForms &forms, const BusinessInfo &record)
{
    // Returns a new one-validator list for each required field that uses it.
    const auto required = [] { return QList<forms::Validator>{validators::required()}; };
    std::vector<ui::GridCell *> cards;
    // The logo card comes first; the vector's order is the order in which the cards are handed to
    // the page.
    cards.push_back(logoCard(forms));
    cards.push_back(card(
        QStringLiteral("Business Information"), icons::business(),
        {new ThreePart(textField(QStringLiteral("businessName"), QStringLiteral("Business Name"), record.businessName(),
                                 required())),
         businessContactCell(forms),
         new ThreePart(textField(QStringLiteral("businessAdditionalContact"), QStringLiteral("Additional Contact"),
                                 record.businessAdditionalContact(), required())),
         new ThreePart(textField(QStringLiteral("businessWebsite"), QStringLiteral("Business Website"),
                                 record.businessWebsite())),
         new ThreePart(textField(QStringLiteral("businessEmail"), QStringLiteral("Business Email-Id"),
                                 record.businessEmail(), {validators::email()}, QStringLiteral("info@yourgym.com"))),
         new ThreePart(textField(QStringLiteral("ownerName"), QStringLiteral("Business Owner Name"), record.ownerName(),
                                 required()))}));
    // Of the address fields, all except the postcode and map location are required; the postcode
    // accepts digits only and is checked as numeric.
    cards.push_back(card(
        QStringLiteral("Address"), icons::locationOn(),
        {new ThreePart(
             textField(QStringLiteral("address"), QStringLiteral("Business Address"), record.address(), required())),
         new ThreePart(movingOnWithEnter(formDigitsField(QStringLiteral("pinCode"), QStringLiteral("Postcode"),
                                                         record.pinCode(), {validators::numeric()}))),
         new ThreePart(textField(QStringLiteral("city"), QStringLiteral("City"), record.city(), required())),
         new ThreePart(textField(QStringLiteral("state"), QStringLiteral("State"), record.state(), required())),
         new ThreePart(textField(QStringLiteral("country"), QStringLiteral("Country"), record.country(), required())),
         new ThreePart(textField(QStringLiteral("mapLocation"), QStringLiteral("Map Location - \"Location URL\""),
                                 record.mapLocation(), {}, QStringLiteral("https://maps.app.goo.gl/yourgym")))}));
    cards.push_back(
        card(QStringLiteral("Social"), icons::share(),
             {socialCell(QStringLiteral("twitterBusiness"), QStringLiteral("Twitter"), icons::twitter(),
                         record.twitterBusiness(), QStringLiteral("https://twitter.com/")),
              socialCell(QStringLiteral("facebookBusiness"), QStringLiteral("Facebook"), icons::facebook(),
                         record.facebookBusiness(), QStringLiteral("https://facebook.com/")),
              socialCell(QStringLiteral("instagramBusiness"), QStringLiteral("Instagram"), icons::instagram(),
                         record.instagramBusiness(), QStringLiteral("https://instagram.com/")),
              socialCell(QStringLiteral("whatsappBusiness"), QStringLiteral("Whatsapp"), icons::whatsApp(),
                         record.whatsappBusiness(), QStringLiteral("https://wa.me/919876543210"))}));

    // Each option pairs a value with its label, and both are the same text. This is the only
    // required field of the bank card.
    forms::DropDownField *accountType = formDropDownField(
        QStringLiteral("bankType"), QStringLiteral("Account Type"),
        {{QStringLiteral("Saving"), QStringLiteral("Saving")}, {QStringLiteral("Current"), QStringLiteral("Current")}},
        record.bankType(), {validators::required()});
    cards.push_back(card(
        QStringLiteral("Bank Information"), icons::accountBalance(),
        {new ThreePart(textField(QStringLiteral("bankName"), QStringLiteral("Bank Name"), record.bankName())),
         new ThreePart(
             textField(QStringLiteral("bankBranchName"), QStringLiteral("Bank Branch Name"), record.bankBranchName())),
         new ThreePart(accountType),
         new ThreePart(
             textField(QStringLiteral("bankHolder"), QStringLiteral("Account Holder Name"), record.bankHolder())),
         new ThreePart(textField(QStringLiteral("bankNumber"), QStringLiteral("Account Number"), record.bankNumber())),
         new ThreePart(textField(QStringLiteral("bankIfsc"), QStringLiteral("Account IFSC"), record.bankIfsc()))}));

    // The terms field is built directly instead of through a helper, so its object name is set by
    // hand. It does not get the Enter wrapper.
    auto *terms = new forms::MultiLineTextField(QStringLiteral("termsConditions"),
                                                QStringLiteral("Terms and Conditions (use <br/> to break line)"), 6);
    terms->setObjectName(terms->name());
    terms->setValue(record.termsConditions());
    // The invoice card mixes two TwoPart fields with two OnePart rows for the tagline and the
    // terms.
    cards.push_back(card(
        QStringLiteral("Invoice Info"), icons::receiptLong(),
        {new TwoPart(textField(QStringLiteral("businessGst"), QStringLiteral("Business GST"), record.businessGst())),
         new TwoPart(textField(QStringLiteral("invoiceWishes"), QStringLiteral("Wishes"), record.invoiceWishes())),
         new OnePart(textField(QStringLiteral("businessTagline"), QStringLiteral("Business Tagline"),
                               record.businessTagline())),
         new OnePart(terms)}));
    return cards;
}

std::vector<ui::GridCell *> presetsCells(const BusinessInfo &record)
{
    // The stored fee is shown as its decimal text. numeric and minLength(1) together reject both
    // an empty field and non-digits.
    forms::TextField *fee = movingOnWithEnter(
        formDigitsField(QStringLiteral("regFee"), QStringLiteral("Registration Fee"), QString::number(record.regFee()),
                        {validators::numeric(), validators::minLength(1)}));
    // With at most nine digits, the largest entry is 999999999.
    fee->lineEdit()->setMaxLength(BusinessSettingsForms::kRegFeeMaxDigits);
    // Three cards: the registration fee and prefix, the login e-mail switch, and the two printing
    // switches, each switch keyed by its record field.
    return {card(QStringLiteral("Registration Helper"), icons::tune(),
                 {new TwoPart(fee), new TwoPart(textField(QStringLiteral("regPrefix"),
                                                          QStringLiteral("Registration Prefix"), record.regPrefix()))}),
            card(QStringLiteral("E-Mail Rules"), icons::email(),
                 {new ThreePart(
                     switchRow(QStringLiteral("emailOnLogin"), QStringLiteral("Staff Login"), record.emailOnLogin()))}),
            card(QStringLiteral("Printing Rules"), icons::print(),
                 {new ThreePart(switchRow(QStringLiteral("printLogo"), QStringLiteral("Logo"), record.printLogo())),
                  new ThreePart(switchRow(QStringLiteral("printBankDetails"), QStringLiteral("Bank Info"),
                                          record.printBankDetails()))})};
}

std::vector<ui::GridCell *> whatsAppCells(const BusinessInfo &record)
{
    // One card of five switches. Each is already a ThreePart cell from messageSwitch, paired with
    // its own sample.
    return {card(QStringLiteral("WhatsApp Rules"), icons::whatsApp(),
                 {messageSwitch(QStringLiteral("smsOnSubscription"), QStringLiteral("New Package Subscription"),
                                record.smsOnSubscription(), record),
                  messageSwitch(QStringLiteral("smsOnExpiring"),
                                QStringLiteral("Auto reminder to members with subscription expiring in 7 days"),
                                record.smsOnExpiring(), record),
                  messageSwitch(QStringLiteral("smsOnExpired"),
                                QStringLiteral("Auto reminder to members on subscription expiry day"),
                                record.smsOnExpired(), record),
                  messageSwitch(QStringLiteral("smsOnBirthday"), QStringLiteral("Auto Birthday Wishes"),
                                record.smsOnBirthday(), record),
                  messageSwitch(QStringLiteral("smsOnAnniversary"), QStringLiteral("Auto Anniversary Wishes"),
                                record.smsOnAnniversary(), record)})};
}

MessageSample messageSample(const QString &switchKey, const QString &businessName, const QString &contact)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%" inside the name does not get
    // substituted again.
    const QString signature = QStringLiteral("\n\nRegards,\n%1\nFor any queries call us at %2.\nHave a great day!")
                                  .arg(businessName, contact);
    // The body's own %1 is filled before the signature is appended, so the finished signature is
    // never substituted a second time.
    if (switchKey == QStringLiteral("smsOnSubscription"))
        return {QStringLiteral("New Package Subscription"),
                QStringLiteral("Greetings from %1!\n\nDear Rahul Sharma,\nThank you for renewing your membership. "
                               "Total amount paid: Rs. 4,500.\nMembership period: 01-Jan-2025 to 31-Mar-2025.\n"
                               "Keep pushing towards your goals; we are here whenever you need help.")
                        .arg(businessName)
                    + signature};
    // The expiring and expired samples have no placeholder, so only the signature carries the
    // business's name.
    if (switchKey == QStringLiteral("smsOnExpiring"))
        return {QStringLiteral("Gym Membership Expiring"),
                QStringLiteral("Dear Rahul Sharma,\nThis is a reminder that your gym membership will expire on "
                               "31-Mar-2025. Please renew it to keep training without a break.")
                    + signature};
    if (switchKey == QStringLiteral("smsOnExpired"))
        return {QStringLiteral("Gym Membership Expired"),
                QStringLiteral("Dear Rahul Sharma,\nYour gym membership has expired on 31-Mar-2025. "
                               "Please renew it to continue your training.")
                    + signature};
    if (switchKey == QStringLiteral("smsOnBirthday"))
        return {QStringLiteral("Birthday Wishes"),
                QStringLiteral("\U0001F382 %1 wishes you a wonderful day and a healthy, happy year ahead.\n"
                               "Happy Birthday!")
                        .arg(businessName)
                    + signature};
    // Any key not matched above, including an empty or unknown one, gets the anniversary sample.
    return {QStringLiteral("Anniversary Wishes"),
            QStringLiteral("\U0001F389 %1 wishes that your love grows stronger with every passing year.\n"
                           "Happy Anniversary!")
                    .arg(businessName)
                + signature};
}

}  // namespace ferrowin::bizSettings
