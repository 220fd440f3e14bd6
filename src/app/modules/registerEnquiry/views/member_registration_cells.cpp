/*
 * Builds the registration form's cards for a member or an enquiry: a headerless personal card, an
 * enquiry card only for tab 1, an address card and an additional-info card. Each field's first
 * value comes from the stored record when editing, and otherwise from a default or from the form
 * object. The contact, date of birth and occupation fields report their changes back to
 * MemberRegistrationForm, which also supplies the phone value, the birth-date caption, the package
 * items, the business address and the cached purposes.
 */
#include "app/modules/registerEnquiry/views/member_registration_cells.h"

#include "app/lockedFiles/forms/enter_moves_on.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/modules/registerEnquiry/controllers/member_registration_form.h"
#include "app/theme/icon_catalogue.h"
#include "platform/forms/validators.h"
#include "platform/services/timers.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/responsive_grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ferrowin::registerEnquiry {
namespace {

using models::member_info::MemberInfo;
namespace icons = theme::icons;
namespace validators = forms::validators;

forms::TextField *text(const QString &name, const QString &caption, const QString &value,
                       QList<forms::Validator> checks = {}, const QString &hint = {})
{
    forms::TextField *field = formTextField(name, caption, value, std::move(checks), hint);
    // Every plain text field on these cards is wrapped so that Enter moves to the next field.
    return movingOnWithEnter(field);
}

forms::DropDownField *choice(const QString &name, const QString &caption, const QStringList &items,
                             const QString &value)
{
    // Each item is both its stored value and its label, and the choice is always required.
    QList<forms::DropDownField::Item> entries;
    for (const QString &item : items)
        entries.append({item, item});
    return formDropDownField(name, caption, entries, value, {validators::required()});
}

// The e-mail form is checked only when something was typed.
forms::Validator emailWhenGiven()
{
    // The email check is captured by value. Blank or whitespace-only text passes, and anything
    // else is handed to it.
    return [check = validators::email()](const QVariant &value, const forms::Form *form) -> std::optional<QString> {
        if (value.toString().trimmed().isEmpty())
            return std::nullopt;
        return check(value, form);
    };
}

QDate calendarDayOf(const std::optional<DateTimeValue> &stored)
{
    // An unset stored date gives a null QDate, so the field starts empty.
    return stored ? stored->date() : QDate();
}

ui::GridCell *card(bool showHeader, const QString &title, const ui::Glyph &icon,
                   const std::vector<ui::GridCell *> &cells)
{
    // Every card takes a full grid part, whatever its contents.
    return new ui::OnePart(new MyCard(showHeader, title, icon, cells));
}

}  // namespace

std::vector<ui::GridCell *> memberRegistrationCells(MemberRegistrationForm &form, MemberListController &list,
                                                    const QObject *listObject, int tab,
                                                    const std::optional<MemberInfo> &stored,
                                                    const std::optional<SearchableDropDown> &package)
{
    // Read once, so the follow-up default and the birth-date field see the same day.
    const QDate today = services::Timers::now().date();
    // Calls the getter on the stored record through the member pointer. A new record gets the
    // fallback, which is empty unless one is given.
    const auto storedText = [&](QString (MemberInfo::*read)() const, const QString &otherwise = {}) {
        return stored ? ((*stored).*read)() : otherwise;
    };

    // The card without a header: picture, contact, name, birth date, contacts, occupation.
    std::vector<ui::GridCell *> first;
    auto *picture = new ImageSlotArea(list, listObject, kFirstImageSlot, kProfilePictureFolder);
    picture->setAccessibleName(QStringLiteral("Profile Picture"));
    first.push_back(new ui::OnePart(picture));

    auto *contact = new ui::PhoneField(QStringLiteral("Contact"), QStringLiteral("-"));
    contact->setObjectName(QStringLiteral("memberContactField"));
    contact->setAccessibleName(QStringLiteral("Contact"));
    contact->setRequiredMessage(QStringLiteral("Required phone number"));
    // The contact starts from the form's phone value, not from the stored record, and the form
    // keeps the field to read it back.
    contact->setValue(form.phoneController.get());
    form.setContactField(contact);
    QObject::connect(contact, &ui::PhoneField::valueChanged, &form, &MemberRegistrationForm::contactChanged);
    first.push_back(new ui::TwoPart(contact));

    first.push_back(new ui::TwoPart(text(QStringLiteral("memberName"), QStringLiteral("Name"),
                                         storedText(&MemberInfo::memberName), {validators::required()})));

    // A new record starts at 1 January 1990. The caption text comes from the form's dobLabel.
    forms::DateField *dob =
        formDateField(QStringLiteral("memberDob"), form.dobLabel.get(),
                      stored ? stored->memberDob().date() : QDate(1990, 1, 1), {validators::required()}, {}, today);
    // The caption is found by its object name; if it is not found, the caption simply does not
    // follow dobLabel. The caption is the connection's context, so the connection ends when the
    // caption is deleted.
    if (auto *caption = dob->findChild<QLabel *>(QStringLiteral("memberDobLabel"))) {
        caption->setWordWrap(true);
        QObject::connect(&form.dobLabel, &state::ObservableBase::changed, caption,
                         [caption, &form] { caption->setText(form.dobLabel.get()); });
    }
    QObject::connect(dob, &forms::Field::valueChanged, &form,
                     [&form](const QVariant &value) { form.dateOfBirthChanged(value.toDate()); });
    first.push_back(new ui::TwoPart(dob));

    first.push_back(
        new ui::TwoPart(text(QStringLiteral("memberAdditionalContact"), QStringLiteral("Additional Contact"),
                             storedText(&MemberInfo::memberAdditionalContact))));
    forms::TextField *email =
        text(QStringLiteral("memberEmail"), QStringLiteral("Email-Id"), storedText(&MemberInfo::memberEmail),
             {emailWhenGiven()}, QStringLiteral("name@example.com"));
    email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    first.push_back(new ui::TwoPart(email));

    // The suggestion lookup can outlive the form. When it does, it returns no suggestions instead
    // of calling a destroyed object.
    const QPointer<MemberRegistrationForm> owner(&form);
    forms::TypeAheadField *occupation = formTypeAheadField(
        QStringLiteral("memberOccupationHelp"), QStringLiteral("Occupation"), form.occupationText, QStringLiteral("-"),
        [owner](QString typed) -> QCoro::Task<QStringList> {
            if (!owner)
                co_return QStringList();
            co_return co_await owner->occupationSuggestions(std::move(typed));
        },
        MemberRegistrationForm::kOccupationMinimumLength);
    // Each change of the typed occupation is copied into the form.
    QObject::connect(occupation, &forms::Field::valueChanged, &form,
                     [&form](const QVariant &value) { form.controllerOccupation.set(value.toString()); });
    first.push_back(new ui::TwoPart(occupation));

    std::vector<ui::GridCell *> cells = {card(false, {}, {}, first)};

    // Only enquiries (tab 1) get the response, package and follow-up fields.
    if (tab == 1) {
        std::vector<ui::GridCell *> enquiry;
        enquiry.push_back(
            new ui::TwoPart(text(QStringLiteral("memberEnquiryResponse"), QStringLiteral("Response"),
                                 storedText(&MemberInfo::memberEnquiryResponse), {validators::required()})));
        enquiry.push_back(new ui::TwoPart(formSearchableDropDownField(
            QStringLiteral("memberEnquiryPackage"), QStringLiteral("Interested In Package"),
            QStringLiteral("Select Package"), form.packageSearchItems(), package, {validators::required()})));

        // The follow-up line: the box, titled by the date beside it.
        auto *followUp = new QWidget;
        followUp->setObjectName(QStringLiteral("followUpLine"));
        auto *line = new QHBoxLayout(followUp);
        line->setContentsMargins(0, 0, 0, 0);
        forms::CheckboxField *tick =
            formCheckboxField(QStringLiteral("memberEnquiryFollowUp"), QStringLiteral("Follow Up"),
                              stored && stored->memberEnquiryFollowUp());
        // The checkbox's own text is cleared; the date field beside it carries the title.
        tick->checkBox()->setText(QString());
        line->addWidget(tick, 0, Qt::AlignVCenter);
        // A new enquiry defaults to today. A stored enquiry with no follow-up date starts empty.
        line->addWidget(formDateField(QStringLiteral("memberEnquiryFollowUpDate"), QStringLiteral("Follow Up Date"),
                                      stored ? calendarDayOf(stored->memberEnquiryFollowUpDate()) : today,
                                      {validators::required()}),
                        1);
        enquiry.push_back(new ui::OnePart(followUp));
        cells.push_back(card(true, QStringLiteral("Enquiry Info"), icons::info(), enquiry));
    }

    QString address;
    // A stored record keeps its own address even when it is empty. Only a new record gets the
    // business address, joined as "city, state, country - pin". With neither, the field starts
    // empty.
    if (stored) {
        address = stored->memberAddress();
    } else if (form.businessInfo()) {
        const auto &business = *form.businessInfo();
        address = business.city() + QStringLiteral(", ") + business.state() + QStringLiteral(", ") + business.country()
                  + QStringLiteral(" - ") + business.pinCode();
    }
    cells.push_back(card(true, QStringLiteral("Address Info"), icons::locationOn(),
                         {new ui::OnePart(formMultiLineTextField(QStringLiteral("memberAddress"),
                                                                 QStringLiteral("Address"), address, 2))}));

    QList<forms::DropDownField::Item> purposes;
    for (const auto &purpose : form.purposes())
        purposes.append({purpose.id(), purpose.purposeName()});
    // A new record takes the first cached purpose's id, or no value when nothing is cached, which
    // the required check then rejects.
    const QVariant purpose =
        stored ? QVariant(stored->memberPurpose()) : (purposes.isEmpty() ? QVariant() : purposes.first().first);
    const auto anniversary = stored ? stored->memberAnniversary() : std::nullopt;
    // Each of these fields takes a third of the row.
    cells.push_back(card(
        true, QStringLiteral("Additional Info"), icons::info(),
        {new ui::ThreePart(choice(QStringLiteral("memberFavourOf"), QStringLiteral("Favour Of"),
                                  {QStringLiteral("S/O"), QStringLiteral("D/O"), QStringLiteral("W/O")},
                                  storedText(&MemberInfo::memberFavourOf, QStringLiteral("S/O")))),
         new ui::ThreePart(text(QStringLiteral("memberFavourName"), QStringLiteral("Favour Name"),
                                storedText(&MemberInfo::memberFavourName))),
         new ui::ThreePart(formDropDownField(QStringLiteral("memberPurpose"), QStringLiteral("Purpose Of Joining"),
                                             purposes, purpose, {validators::required()})),
         new ui::ThreePart(choice(QStringLiteral("memberBloodGp"), QStringLiteral("Blood Group"),
                                  {QStringLiteral("NOT KNOWN"), QStringLiteral("A+"), QStringLiteral("A-"),
                                   QStringLiteral("B+"), QStringLiteral("B-"), QStringLiteral("O+"),
                                   QStringLiteral("O-"), QStringLiteral("AB+"), QStringLiteral("AB-")},
                                  storedText(&MemberInfo::memberBloodGp, QStringLiteral("NOT KNOWN")))),
         new ui::ThreePart(choice(QStringLiteral("memberMarital"), QStringLiteral("Marital Status"),
                                  {QStringLiteral("NOT KNOWN"), QStringLiteral("SINGLE"), QStringLiteral("MARRIED"),
                                   QStringLiteral("WIDOWED"), QStringLiteral("DIVORCED"), QStringLiteral("SEPARATED")},
                                  storedText(&MemberInfo::memberMarital, QStringLiteral("NOT KNOWN")))),
         // Not entered, it stays unset: no day is invented for it.
         new ui::ThreePart(formDateField(QStringLiteral("memberAnniversary"), QStringLiteral("Date Of Anniversary"),
                                         calendarDayOf(anniversary))),
         new ui::ThreePart(
             text(QStringLiteral("memberQuery"), QStringLiteral("Query"), storedText(&MemberInfo::memberQuery))),
         new ui::ThreePart(text(QStringLiteral("memberBiometricCode"), QStringLiteral("Biometric Code"),
                                storedText(&MemberInfo::memberBiometricCode))),
         new ui::ThreePart(text(QStringLiteral("memberReferredBy"), QStringLiteral("Referred By"),
                                storedText(&MemberInfo::memberReferredBy)))}));
    // The cards are returned in display order.
    return cells;
}

}  // namespace ferrowin::registerEnquiry
