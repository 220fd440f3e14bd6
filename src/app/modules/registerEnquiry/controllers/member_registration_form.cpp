#include "app/modules/registerEnquiry/controllers/member_registration_form.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/modules/registerEnquiry/views/member_registration_cells.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/field.h"
#include "platform/forms/form.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QDebug>
#include <QLineEdit>

#include <stdexcept>

namespace ferrowin::registerEnquiry {
namespace {

using models::member_info::MemberInfo;

// The saved or deleted record's tab on the list the return opened: the list the form
// came from has closed with its page, and the fresh one loads only its members itself.
void reloadReturnedList(int tab)
{
    if (auto *list = state::Registry::instance().find<RegisterEnquiryController>())
        resetThenFetchNewData(*list, tab);
}

// The record's own calendar date: a stored day keeps its day in every zone.
std::optional<QDate> dayOf(const std::optional<DateTimeValue> &stored)
{
    return stored ? std::optional(stored->date()) : std::nullopt;
}

QDate today()
{
    return services::Timers::now().date();
}

FormState *formState()
{
    return state::Registry::instance().find<FormState>();
}

forms::Form *openForm()
{
    FormState *shared = formState();
    return shared ? shared->formKey.currentForm() : nullptr;
}

// The enquiry ("status" 2) whose contact holds the national number and whose dial code is
// the number's.
nlohmann::ordered_json enquiryLookupBody(const ui::PhoneNumber &number)
{
    nlohmann::ordered_json conditions = nlohmann::ordered_json::array();
    conditions.push_back({{"memberContact", searchPattern(number.nationalNumber)}});
    conditions.push_back({{"countryCode", ui::dialCodeOf(number.isoCode)}});
    conditions.push_back({{"status", 2}});
    return {{"useModel", "MemberInfo"}, {"useMessage", "Member Profile"}, {"useWhere", {{"$and", conditions}}}};
}

nlohmann::ordered_json occupationCondition(const QString &typed)
{
    return {{"memberOccupation", searchPattern(typed.toLower())}};
}

void reportSaveFailure(const QString &error)
{
    qWarning().noquote() << QStringLiteral("Error in saveFormData1: ") + error;
    services::CrashReporter::Capture capture;
    capture.errorType = QStringLiteral("SaveFormError");
    capture.errorText = error;
    capture.contexts["hint"] = {{"message", "Error while saving form data"}};
    services::CrashReporter::instance().capture(std::move(capture));
    myMaterialBanner(QStringLiteral("Error saving form data"), BannerType::Error);
}

}  // namespace

MemberRegistrationForm::MemberRegistrationForm(MemberListController &list, QObject *listObject,
                                               GlobalController &global)
    : QObject(listObject), HandedState(global), m_list(list)
{
    ui::PhoneNumber business{QStringLiteral("IN"), QString()};
    if (global.businessInfo) {
        if (auto parsed =
                ui::phoneNumberFromDigits(global.businessInfo->countryCode() + global.businessInfo->businessContact()))
            business = *parsed;
    }
    businessPhone = business;
    phoneController.set({businessPhone.isoCode, QString()});
}

QList<SearchableDropDown> MemberRegistrationForm::packageSearchItems() const
{
    return global().packageSearchItems.get();
}

const std::optional<models::business_info::BusinessInfo> &MemberRegistrationForm::businessInfo() const
{
    return global().businessInfo;
}

const QList<models::purpose::Purpose> &MemberRegistrationForm::purposes() const
{
    return global().purposes;
}

QString MemberRegistrationForm::ageText(QDate dob, QDate today)
{
    // Whole years, then whole months from that anniversary (a month end stands for the
    // days a shorter month lacks), then the days left.
    int years = today.year() - dob.year();
    if (dob.addYears(years) > today)
        --years;
    const QDate birthday = dob.addYears(years);
    int months = 0;
    while (birthday.addMonths(months + 1) <= today)
        ++months;
    const qint64 days = birthday.addMonths(months).daysTo(today);
    return QStringLiteral("Years: %1, Months: %2, Days: %3").arg(years).arg(months).arg(days);
}

void MemberRegistrationForm::myFormTab1(FormMode formMode, const QString &editReference)
{
    occupationText.clear();
    ImageUploader::removeImage(m_list, kFirstImageSlot);
    const int tab = m_list.selectedTab.get();
    const ListTab *shownTab = m_list.tab(tab);
    if (!shownTab)
        return;

    std::optional<MemberInfo> stored;
    std::optional<SearchableDropDown> package;
    if (formMode == FormMode::Edit) {
        for (const auto &record : shownTab->data.get()) {
            if (const auto &member = static_cast<const MemberInfo &>(*record); member.id() == editReference) {
                stored = member;
                break;
            }
        }
        if (!stored) {
            services::CrashReporter::instance().captureException(
                services::textError(QStringLiteral("no row with the id ") + editReference),
                QStringLiteral("myFormTab1"));
            myMaterialBanner(QStringLiteral("Error loading form"), BannerType::Error);
            return;
        }
        // An enquiry's package that is no longer on offer leaves the choice open, so that
        // the enquiry can still be edited.
        const QString packageId = stored->memberEnquiryPackage();
        if (!isEmptyText(packageId)) {
            for (const SearchableDropDown &item : global().packageSearchItems.get()) {
                if (item.id == packageId)
                    package = item;
            }
        }
    }

    FormPageArguments arguments;
    arguments.callBack = kListRoute + QStringLiteral("?tab=") + QString::number(tab);
    if (tab == 1) {
        arguments.formTitle = json::textOr(m_list.fetchTab2, "useMessage", QStringLiteral("Enquiry Info"));
    } else {
        arguments.formTitle = json::textOr(m_list.fetchTab1, "useMessage", QStringLiteral("Member Info")) + u' ';
        if (stored)
            arguments.formTitle += u'[' + stored->regNo() + u']';
    }
    arguments.formMode = formMode;
    const QPointer<MemberRegistrationForm> self(this);
    arguments.formFields = [self, tab, stored, package] {
        return self ? memberRegistrationCells(*self, self->m_list, self->parent(), tab, stored, package)
                    : std::vector<ui::GridCell *>();
    };
    arguments.saveButtonTrigger = [self, tab] {
        if (self)
            self->saveButtonTrigger(tab);
    };
    arguments.showDelete = true;
    arguments.afterDelete = [tab] { reloadReturnedList(tab); };
    arguments.fetchTab = tab == 1 ? m_list.fetchTab2 : m_list.fetchTab1;
    arguments.formEditReference = formMode == FormMode::Edit ? editReference : QStringLiteral("0");

    m_mode = formMode;
    m_shownFollowUp.reset();
    if (tab == 1)
        m_shownFollowUp = stored ? dayOf(stored->memberEnquiryFollowUpDate()) : std::optional(today());
    if (stored) {
        phoneController.set(ui::phoneNumberFromDigits(stored->countryCode() + stored->memberContact())
                                .value_or(ui::PhoneNumber{businessPhone.isoCode, stored->memberContact()}));
        occupationText = stored->memberOccupation();
    } else {
        phoneController.set({businessPhone.isoCode, QString()});
    }
    dobLabel.set(kDobCaption);
    controllerOccupation.set(occupationText);
    if (!openRecordForm(m_list, formMode, editReference, kFormPage, arguments))
        return;
    if (stored && !isEmptyText(stored->profileImage())) {
        m_list.firstImageName = stored->profileImage();
        m_list.isFileSelected.set(true);
    }
}

void MemberRegistrationForm::saveButtonTrigger(int tab)
{
    // The contact is no field of the form builder: it is checked first, and the form's
    // fields still show their own messages.
    if (m_contactField && !m_contactField->validate()) {
        if (forms::Form *form = openForm())
            form->validate();
        m_contactField->numberEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    innerPageValidation(m_list, tab);
}

void MemberRegistrationForm::contactChanged(const ui::PhoneNumber &number)
{
    ++m_contactChanges;
    phoneController.set(number);
    if (m_mode == FormMode::New && m_list.selectedTab.get() == 0 && ui::isValidMobileNumber(number))
        async::spawn(searchEnquiryProfile(number));
}

void MemberRegistrationForm::dateOfBirthChanged(const QDate &dob)
{
    dobLabel.set(dob.isValid() ? kDobCaption + QStringLiteral(" [Age : ") + ageText(dob, today()) + u']' : kDobCaption);
}

QCoro::Task<> MemberRegistrationForm::searchEnquiryProfile(ui::PhoneNumber number)
{
    const async::Lifeline lifeline(this);
    const std::uint64_t asked = m_contactChanges;
    // A lookup runs while the user types: a failure is shown, but never takes the form
    // page away (the network page would lose everything typed).
    const auto reply = co_await tryJsonApi(QStringLiteral("common/getOne"), HttpVerb::Post, enquiryLookupBody(number),
                                           {.reloadOnFail = false});
    if (lifeline.gone())
        co_return;
    if (!reply) {
        qWarning().noquote() << "searchEnquiryProfile error:" << reply.reason();
        co_return;
    }
    // The number changed again while the server looked: this answer is another
    // person's, and the form is left as the user has it.
    if (asked != m_contactChanges || phoneController.get() != number)
        co_return;
    simdjson::dom::element data;
    if ((*reply)->root()["data"].get(data) != simdjson::SUCCESS || data.is_null())
        co_return;
    try {
        fillFromEnquiry(models::kit::readRecord<MemberInfo>(data));
    } catch (const std::exception &error) {
        qWarning().noquote() << "searchEnquiryProfile error:" << error.what();
        services::CrashReporter::instance().captureException(error, QStringLiteral("searchEnquiryProfile"));
    }
}

void MemberRegistrationForm::fillFromEnquiry(const MemberInfo &enquiry)
{
    forms::Form *form = openForm();
    // Only the form this lookup belongs to takes the enquiry.
    if (!form || !m_contactField || !form->isAncestorOf(m_contactField))
        return;
    if (!isEmptyText(enquiry.profileImage())) {
        m_list.firstImageName = enquiry.profileImage();
        m_list.isFileSelected.set(true);
    }
    const auto anniversary = dayOf(enquiry.memberAnniversary());
    const std::vector<std::pair<QString, QVariant>> values = {
        {QStringLiteral("memberName"), enquiry.memberName()},
        {QStringLiteral("memberDob"), enquiry.memberDob().date()},
        {QStringLiteral("memberAdditionalContact"), enquiry.memberAdditionalContact()},
        {QStringLiteral("memberEmail"), enquiry.memberEmail()},
        {QStringLiteral("memberOccupationHelp"), enquiry.memberOccupation()},
        {QStringLiteral("memberAddress"), enquiry.memberAddress()},
        {QStringLiteral("memberFavourOf"), enquiry.memberFavourOf()},
        {QStringLiteral("memberFavourName"), enquiry.memberFavourName()},
        {QStringLiteral("memberPurpose"), enquiry.memberPurpose()},
        {QStringLiteral("memberBloodGp"), enquiry.memberBloodGp()},
        {QStringLiteral("memberMarital"), enquiry.memberMarital()},
        {QStringLiteral("memberAnniversary"), anniversary ? QVariant(*anniversary) : QVariant()},
        {QStringLiteral("memberQuery"), enquiry.memberQuery()},
        {QStringLiteral("memberBiometricCode"), enquiry.memberBiometricCode()},
        {QStringLiteral("memberReferredBy"), enquiry.memberReferredBy()},
    };
    for (const auto &[name, value] : values) {
        if (forms::Field *field = form->field(name))
            field->setValue(value);
    }
}

QCoro::Task<QStringList> MemberRegistrationForm::occupationSuggestions(QString text)
{
    co_return co_await searchTypeaHead(occupationCondition(text));
}

MemberRegistrationForm::Json MemberRegistrationForm::saveValues(int tab, bool isNew) const
{
    forms::Form *form = openForm();
    if (!form)
        throw std::runtime_error("no form is open");
    Json values = form->values().toJson();
    values["countryCode"] = ui::dialCodeOf(phoneController.get().isoCode);
    values["memberContact"] = phoneController.get().nationalNumber;
    values["memberOccupation"] = controllerOccupation.get();
    // Dates go as "y-MM-dd" (the form writes them so). A date of birth is always there
    // (required); an anniversary nobody entered stays null, so that no day is invented
    // for it. The follow-up day is the enquiry card's: a new member's is null, and an
    // edit sends it only when the user changed it, so the stored day stays otherwise.
    if (!values.contains("memberEnquiryFollowUpDate")) {
        if (isNew)
            values["memberEnquiryFollowUpDate"] = nullptr;
    } else if (!isNew && tab == 1) {
        const auto &shown = values["memberEnquiryFollowUpDate"];
        const QDate chosen = shown.is_string() ? QDate::fromString(shown.get<QString>(), Qt::ISODate) : QDate();
        if (m_shownFollowUp && chosen == *m_shownFollowUp)
            values.erase("memberEnquiryFollowUpDate");
    }
    if (const auto package = values.find("memberEnquiryPackage");
        package != values.end() && (!package->is_string() || package->get<std::string>().empty()))
        values.erase(package);
    return values;
}

MemberRegistrationForm::Json MemberRegistrationForm::saveBody(int tab, bool isNew, const QString &reference,
                                                              const GlobalController &global) const
{
    const std::string status = std::to_string(tab + 1);
    const Json values = saveValues(tab, isNew);
    if (isNew) {
        Json body = {{"skipMiddleWare", true},
                     {"profileImage", m_list.firstImageName},
                     {"status", status},
                     {"regPrefix", global.businessInfo ? global.businessInfo->regPrefix() : QString()}};
        for (auto it = values.begin(); it != values.end(); ++it)
            body[it.key()] = it.value();
        return body;
    }
    Json useData = {{"profileImage", m_list.firstImageName}, {"status", status}};
    for (auto it = values.begin(); it != values.end(); ++it)
        useData[it.key()] = it.value();
    return {{"useModel", "MemberInfo"}, {"useUpdateWhere", reference}, {"useData", std::move(useData)}};
}

QCoro::Task<> MemberRegistrationForm::saveFormData1()
{
    // The application state outlives the list, whose save may end after it has gone.
    const GlobalController *global = &this->global();
    if (!formState())
        co_return;
    const int tab = m_list.selectedTab.get();
    const QString reference = m_list.formEditReference.get();
    const bool isNew = reference == QStringLiteral("0");

    RecordSave save;
    save.isNew = isNew;
    save.insertEndpoint = QStringLiteral("custom/saveNewMember");
    save.body = [this, tab, isNew, reference, global] { return saveBody(tab, isNew, reference, *global); };
    save.returnRoute = kListRoute;
    save.returnArguments = {{QStringLiteral("tab"), tab}};
    // Nothing is navigated: the form page stays with everything typed.
    save.failed = reportSaveFailure;
    save.unusable = [](const JsonReply &reply) {
        return reply.root().is_object() ? QString() : QStringLiteral("the reply is not a map");
    };
    // A member or enquiry whose reply was lost is the newest record of that kind with the
    // same name and number.
    save.lookup = [](const Json &sent) {
        return StoredRecordLookup{
            QStringLiteral("MemberInfo"),
            sentFieldConditions(sent, {"countryCode", "memberContact", "memberName"}, {"status"})};
    };
    save.outcomeUnknown = [tab] { reloadReturnedList(tab); };
    save.afterReturn = [this, tab, isNew](const JsonReply &reply, bool returned) {
        reloadReturnedList(tab);
        if (!returned || !isNew || tab != 0)
            return;
        try {
            openSubscriptionPage(models::kit::readRecord<MemberInfo>(replyData(reply.root())).toJson());
        } catch (const std::exception &error) {
            services::CrashReporter::instance().captureException(error, QStringLiteral("saveFormData1"));
        }
    };
    co_await sendRecordSave(this, std::move(save));
}

void MemberRegistrationForm::openSubscriptionPage(const Json &member) const
{
    // On top of the list that the save reopened, whatever became of this form by then; it
    // waits on the navigator, so that nothing opens once the navigator has gone.
    nav::Navigator *navigator = appNavigator();
    const auto *context = dynamic_cast<const QObject *>(navigator);
    if (!context)
        return;
    const QPointer<const QObject> alive(context);
    services::Timers::singleShot(kSubscriptionDelay, context, [navigator, alive, member] {
        if (alive && appNavigator() == navigator)
            navigator->toNamed(kListRoute + Routes::MEMBER_SUBSCRIPTION,
                               {{QStringLiteral("parentBase"), kListRoute},
                                {QStringLiteral("parentTab"), 0},
                                {QStringLiteral("useProfileData"), QVariant::fromValue(member)}});
    });
}

}  // namespace ferrowin::registerEnquiry
