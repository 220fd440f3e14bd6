/*
 * Opens and saves the three forms of the business record, each on the common form page under the
 * dashboard. to() keeps a single BusinessSettingsForms in the state registry, parented to the
 * GlobalController. The display methods read the global businessInfo, fill in the logo slot and
 * the phone state, and open the page with a cell builder and a save action; the handlers that
 * capture a QPointer to this object do nothing once it is gone. saveBusinessInfo validates the
 * current form, builds the update body, sends a PUT, and after a reply returns home and forces a
 * reload of every setting.
 */
#include "app/modules/bizSettings/controllers/business_settings_forms.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/bizSettings/views/business_form_cells.h"
#include "app/routes/app_routes.h"
#include "platform/json/json_text.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QWidget>

namespace ferrowin::bizSettings {
namespace {

using namespace std::chrono_literals;

constexpr auto kReloadDelay = 600ms;

GlobalController &global()
{
    return state::Registry::instance().get<GlobalController>();
}

// The form page with the eight arguments all three forms share.
void openFormPage(const QString &title, FormCellsBuilder cells, FormAction save)
{
    FormPageArguments arguments;
    arguments.callBack = Routes::DASHBOARD + Routes::BIZ_SETTINGS;
    arguments.formTitle = title;
    arguments.formMode = FormMode::Edit;
    arguments.formFields = std::move(cells);
    arguments.saveButtonTrigger = std::move(save);
    arguments.showDelete = false;
    arguments.formEditReference = QString();
    // Without a navigator no page opens, and the builder and save action are dropped.
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(Routes::DASHBOARD + Routes::COMMON_AREA, arguments.toArguments());
}

}  // namespace

BusinessSettingsForms::BusinessSettingsForms(QObject *parent) : QObject(parent) {}

BusinessSettingsForms &BusinessSettingsForms::to()
{
    // The first call creates the object; every later call returns the same one.
    if (auto *forms = state::Registry::instance().find<BusinessSettingsForms>())
        return *forms;
    auto *forms = new BusinessSettingsForms(&global());
    state::Registry::instance().put<BusinessSettingsForms>(forms);
    return *forms;
}

ui::PhoneNumber BusinessSettingsForms::storedContact(const QString &countryCode, const QString &businessContact)
{
    // The country code and the number are joined and parsed as a single string. If parsing fails,
    // the result is an IN number with no digits, so the field starts empty.
    return ui::phoneNumberFromDigits(countryCode + businessContact)
        .value_or(ui::PhoneNumber{QStringLiteral("IN"), QString()});
}

void BusinessSettingsForms::businessInfoDisplay()
{
    const auto &record = global().businessInfo;
    if (!record)
        return;
    // The first image slot is cleared on every opening, so a logo picked in an earlier unsaved
    // visit does not carry over.
    ImageUploader::removeImage(*this, kFirstImageSlot);
    const QString logo = record->profileImage();
    // An empty logo or the literal text "null" counts as no logo.
    if (!logo.isEmpty() && logo != QStringLiteral("null")) {
        firstImageName = logo;
        isFileSelected.set(true);
    }
    phoneControllerBusiness.set(storedContact(record->countryCode(), record->businessContact()));
    const QPointer<BusinessSettingsForms> self(this);
    openFormPage(
        QStringLiteral("Business Info"),
        [self, record = *record] { return self ? businessInfoCells(*self, record) : std::vector<ui::GridCell *>{}; },
        [self] {
            if (self)
                async::spawn(self->saveBusinessInfo(Kind::Business));
        });
}

void BusinessSettingsForms::softwarePresetDisplay()
{
    // The presets and the WhatsApp form share one path; they differ only in title and cells, and
    // both save as Kind::Presets.
    openPresetsForm(QStringLiteral("Presets Info"), presetsCells);
}

void BusinessSettingsForms::whatsAppPresetDisplay()
{
    openPresetsForm(QStringLiteral("WhatsApp Info"), whatsAppCells);
}

void BusinessSettingsForms::openPresetsForm(const QString &title, PresetCells cells)
{
    const auto &record = global().businessInfo;
    if (!record)
        return;
    const QPointer<BusinessSettingsForms> self(this);
    openFormPage(
        title, [cells, record = *record] { return cells(record); },
        [self] {
            if (self)
                async::spawn(self->saveBusinessInfo(Kind::Presets));
        });
}

BusinessSettingsForms::Json BusinessSettingsForms::updateBody(Kind kind, const QString &recordId,
                                                              const Json &formValues, const QString &profileImage,
                                                              const QString &countryCode,
                                                              const QString &businessContact)
{
    Json useData = Json::object();
    // The logo, country code and contact are written first, so any form value with the same key
    // overwrites them.
    if (kind == Kind::Business) {
        useData["profileImage"] = profileImage;
        useData["countryCode"] = countryCode;
        useData["businessContact"] = businessContact;
    }
    for (auto it = formValues.begin(); it != formValues.end(); ++it)
        useData[it.key()] = it.value();
    // The record holds the fee as a whole number; the field's digits go as that number,
    // so that the record still reads after the save whatever the server stores.
    if (auto fee = useData.find("regFee"); fee != useData.end() && fee->is_string())
        *fee = fee->get<QString>().toLongLong();

    Json body = Json::object();
    body["useModel"] = "BusinessInfo";
    body["useWhere"] = {{"status", 1}};
    body["useMessage"] = kind == Kind::Business ? "Business Info" : "Presets Info";
    body["useData"] = std::move(useData);
    body["useUpdateWhere"] = recordId;
    return body;
}

QCoro::Task<> BusinessSettingsForms::saveBusinessInfo(Kind kind)
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    GlobalController &state = global();
    // The QPointer and the lifeline let the code detect that the global controller or this object
    // was destroyed during the await.
    const QPointer<GlobalController> shared(&state);
    const async::Lifeline lifeline(this);
    forms::Form *form = state.formKey.currentForm();
    // The contact is checked with the form's own fields, each showing its message.
    const QPointer<ui::PhoneField> contactField =
        kind == Kind::Business && businessContactField && form && form->isAncestorOf(businessContactField)
            ? businessContactField
            : nullptr;
    const bool contactFieldPasses = !contactField || contactField->validate();
    // Both checks always run, never short-circuited, so every failing field shows its message at
    // once.
    const bool formPasses = form && form->saveAndValidate();
    if (!contactFieldPasses)
        contactField->numberEdit()->setFocus(Qt::OtherFocusReason);
    if (formPasses && state.businessInfo) {
        // The presets form keeps the stored country code and contact; only the business kind takes
        // them from the phone state.
        QString countryCode = state.businessInfo->countryCode();
        QString businessContact = state.businessInfo->businessContact();
        bool contactValid = contactFieldPasses;
        if (kind == Kind::Business) {
            const ui::PhoneNumber contact = phoneControllerBusiness.get();
            contactValid = contactValid && ui::isValidMobileNumber(contact);
            countryCode = ui::dialCodeOf(contact.isoCode);
            businessContact = contact.nationalNumber;
        }
        // An invalid contact stops the save before isSubmitting is ever set.
        if (!contactValid) {
            myMaterialBanner(QStringLiteral("Invalid Business Contact"), BannerType::Error);
        } else {
            state.isSubmitting.set(true);
            // A failed save leaves the form with everything typed (a banner tells why).
            const auto reply = co_await tryJsonApi(QStringLiteral("common/updateOne"), HttpVerb::Put,
                                                   updateBody(kind, state.businessInfo->id(), form->values().toJson(),
                                                              firstImageName, countryCode, businessContact),
                                                   {.reloadOnFail = false});
            // If there is no reply, or this object is gone, the form stays open and no reload is
            // scheduled.
            if (reply && !lifeline.gone()) {
                backToHome();
                // The load date is cleared, so the guard takes the home page through the
                // network-issue page and the splash, which reload every setting.
                services::Timers::singleShot(kReloadDelay, this, [] {
                    prepareButtonState(ButtonState::Idle);
                    global().syncDate.set(QString());
                    replaceRoute(Routes::DASHBOARD_HOME_PAGE);
                });
            }
        }
    }
    // isSubmitting is cleared on every path, including a failed validation, but only while the
    // global controller still exists.
    if (shared)
        shared->isSubmitting.set(false);
}

}  // namespace ferrowin::bizSettings
