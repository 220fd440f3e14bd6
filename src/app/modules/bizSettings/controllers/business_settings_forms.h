#pragma once

#include "app/dataModels/business_info.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/observable.h"
#include "platform/ui/phone_field.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace ferrowin::ui {
class GridCell;
}

namespace ferrowin::bizSettings {

// The three forms of the business record ("Business Info", "Presets Info", "WhatsApp
// Info") and their save. A form opens above the home page after the settings screen has
// gone, so the forms live with the application state, not with that screen; the logo
// and the phone value are renewed by every opening of "Business Info".
class BusinessSettingsForms final : public QObject, public FormImageSlots {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // Which part of the record a save writes: "Business" the business form with its logo
    // and contact, "Presets" the presets or the WhatsApp form.
    enum class Kind { Business, Presets };

    // The regFee field takes at most this many digits, so that its text always reads as
    // the whole number the record holds.
    static constexpr int kRegFeeMaxDigits = 9;

    // The one instance, made on the first call and kept by the application state; throws
    // state::MissingDependency while there is no application state.
    static BusinessSettingsForms &to();

    // The "Business Contact" field's value: India and no number until a form opens.
    state::Observable<ui::PhoneNumber> phoneControllerBusiness{{QStringLiteral("IN"), QString()}};
    // The business form's contact field: no field of the form builder, so the save checks
    // it itself and shows its message under it.
    QPointer<ui::PhoneField> businessContactField;

    // Each opens its form on the generic form page, built from the loaded business record;
    // nothing opens while the record is not loaded.
    void businessInfoDisplay();
    void softwarePresetDisplay();
    void whatsAppPresetDisplay();

    // The form page's save: checks, then the update of the business record, then the
    // reload of the working data.
    QCoro::Task<> saveBusinessInfo(Kind kind);

    // The number a stored dial code and contact name: India and no number when they name
    // none, so that the save's check asks for a valid one instead of the form not opening.
    static ui::PhoneNumber storedContact(const QString &countryCode, const QString &businessContact);
    // The update of the business record with the form's values.
    static Json updateBody(Kind kind, const QString &recordId, const Json &formValues, const QString &profileImage,
                           const QString &countryCode, const QString &businessContact);

private:
    explicit BusinessSettingsForms(QObject *parent);

    // The presets and WhatsApp forms: both save as presets of the loaded record.
    using PresetCells = std::vector<ui::GridCell *> (*)(const models::business_info::BusinessInfo &);
    void openPresetsForm(const QString &title, PresetCells cells);
};

}  // namespace ferrowin::bizSettings
