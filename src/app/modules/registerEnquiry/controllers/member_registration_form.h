#pragma once

#include "app/dataModels/business_info.h"
#include "app/dataModels/member_info.h"
#include "app/dataModels/purpose.h"
#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/forms/form_mode.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/routes/app_routes.h"
#include "platform/state/observable.h"
#include "platform/ui/phone_field.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace ferrowin {
class GlobalController;
}

namespace ferrowin::registerEnquiry {

// The registration form of the register/enquiry list: one form registers and edits
// members (tab 0) and enquiries (tab 1) on the generic form page. While a new member is
// entered, a valid mobile number fills the form from an enquiry with that number; a new
// member goes on to the subscription page. The list's controller holds it and hands its
// form operations to it.
class MemberRegistrationForm : public QObject, public HandedState {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    static inline const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;
    static inline const QString kListRoute = Routes::DASHBOARD + Routes::REGISTER_ENQUIRY;
    static inline const QString kDobCaption = QStringLiteral("Date Of Birth");
    // From how many typed characters the occupation box suggests earlier occupations.
    static constexpr int kOccupationMinimumLength = 3;
    static constexpr std::chrono::milliseconds kSubscriptionDelay{1000};

    // list is the register/enquiry list, and the form's parent as a QObject; global is the
    // application state the list was handed.
    MemberRegistrationForm(MemberListController &list, QObject *listObject, GlobalController &global);

    state::Observable<QString> dobLabel{kDobCaption};
    // What the occupation box holds when the form opens.
    QString occupationText;
    // The occupation box's text.
    state::Observable<QString> controllerOccupation;
    // The contact field's country and national number.
    state::Observable<ui::PhoneNumber> phoneController;
    // The business's number; its country is a new contact's default.
    ui::PhoneNumber businessPhone;

    // Opens the form of the shown tab: a new record, or the shown tab's row with this id.
    void myFormTab1(FormMode formMode, const QString &editReference);
    // Saves the open form: "custom/saveNewMember" for a new record, "common/updateOne"
    // for an edited one.
    QCoro::Task<> saveFormData1();
    // Fills the open form from the enquiry with this mobile number, if there is one.
    QCoro::Task<> searchEnquiryProfile(ui::PhoneNumber number);
    // The earlier occupations that hold the typed text.
    QCoro::Task<QStringList> occupationSuggestions(QString text);

    // The form's fields report these.
    void contactChanged(const ui::PhoneNumber &number);
    void dateOfBirthChanged(const QDate &dob);
    // The contact field of the open form, checked before the form's own fields.
    void setContactField(ui::PhoneField *field) { m_contactField = field; }

    // What the form offers of the club's records: the packages as the enquiry's package
    // items, the business record (none before it was read) and the preset goals.
    QList<SearchableDropDown> packageSearchItems() const;
    const std::optional<models::business_info::BusinessInfo> &businessInfo() const;
    const QList<models::purpose::Purpose> &purposes() const;

    // "Years: Y, Months: M, Days: D" from a date of birth to today.
    static QString ageText(QDate dob, QDate today);

private:
    void saveButtonTrigger(int tab);
    Json saveValues(int tab, bool isNew) const;
    // The request of the save: the form's values, with the picture and the tab's status,
    // as a new member's record or as the update of the edited one.
    Json saveBody(int tab, bool isNew, const QString &reference, const GlobalController &global) const;
    void fillFromEnquiry(const models::member_info::MemberInfo &enquiry);
    void openSubscriptionPage(const Json &member) const;

    MemberListController &m_list;
    QPointer<ui::PhoneField> m_contactField;
    FormMode m_mode = FormMode::New;
    // The follow-up day the enquiry card opened with (none when it showed none).
    std::optional<QDate> m_shownFollowUp;
    // Counts the contact's changes: a lookup's answer for an earlier number is dropped.
    std::uint64_t m_contactChanges = 0;
};

}  // namespace ferrowin::registerEnquiry
