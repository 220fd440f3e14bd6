/*
 * Drives a member's measurements sub-page. onReady reads the route's member data, then starts the
 * first fetch sorted by measureDate. tab1builder turns fetched records into rows. myFormTab1 lays
 * out the form: date, weight, each kBodyMeasures entry and the medical history, prefilled from a
 * stored entry when one is edited. saveFormData1 turns the form values into the JSON record saved
 * for the member. The picked image name and the member (useProfileData) live in the
 * MemberSubPageController base, which the form and the save share.
 */
#include "app/modules/memberMeasurements/controllers/member_measurements_controller.h"

#include "app/dataModels/member_measurement.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberMeasurements/views/member_measurements_rows.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/validators.h"
#include "platform/json/json_text.h"
#include "platform/services/timers.h"

#include <QDebug>

namespace ferrowin::memberMeasurements {
namespace {

using Json = nlohmann::ordered_json;
using models::member_measurement::MemberMeasurement;

// Makes one text field prefilled from the stored entry's JSON under key. The field is empty when
// there is no stored entry or the key is absent.
forms::TextField *measureField(const char *key, const char *label, const Json *stored,
                               QList<forms::Validator> checks = {})
{
    const QString value = stored ? stored->value(key, QString()) : QString();
    return formTextField(QString::fromLatin1(key), QString::fromLatin1(label), value, std::move(checks),
                         QStringLiteral("-"));
}

}  // namespace

MemberMeasurementsController::MemberMeasurementsController(QObject *parent)
    : MemberSubPageController(Routes::MEMBER_MEASUREMENTS, parent)
{}

void MemberMeasurementsController::onReady()
{
    // When the page data cannot be read, onReady stops here and the loading flag stays set. -1
    // sorts measureDate descending.
    if (!readMemberPage(QStringLiteral("'s Measurement"),
                        listDecoder(models::member_measurement::memberMeasurementFromJson), "MemberMeasurement",
                        {{"measureDate", -1}}, kPageSize))
        return;
    // Loading is cleared before the fetch, so the list area is shown while the first page arrives.
    isPageLoading.set(false);
    filterHelper();
}

void MemberMeasurementsController::filterHelper()
{
    // Starts again from the first page of the currently selected tab.
    resetThenFetchNewData(*this, selectedTab.get());
}

QWidget *MemberMeasurementsController::tab1builder(QWidget *context, int index)
{
    // Tab 0 is the only list. The helper builds a row from the record at index.
    return recordRowOrProgress<MemberMeasurementsTab1Display, MemberMeasurement>(*this, 0, context, index);
}

void MemberMeasurementsController::myFormTab1(FormMode formMode, const QString &editReference)
{
    openPictureForm<MemberMeasurement>(
        formMode, editReference, "measurement", kProfilePictureFolder,
        [](std::vector<ui::GridCell *> &cells, const MemberMeasurement *stored) {
            // The stored entry is turned into JSON once, so every field below looks up its value
            // by key. The optional keeps that JSON alive for the whole lambda, which values points
            // into.
            const std::optional<Json> json = stored ? std::optional<Json>(stored->toJson()) : std::nullopt;
            const Json *values = json ? &*json : nullptr;
            // The stored date is a calendar date: its own day in every zone, so that a save
            // that does not touch it sends it back unchanged.
            const QDate day = stored ? stored->measureDate().date() : services::Timers::now().date();
            cells.push_back(
                new TwoPart(formDateField(QStringLiteral("measureDate"), QStringLiteral("Date Of Measurement"), day,
                                          {forms::validators::required()})));
            cells.push_back(
                new TwoPart(measureField("measureWeight", "Weight", values, {forms::validators::required()})));
            // None of the body measures is required, unlike the date and the weight.
            for (const auto &[key, label] : kBodyMeasures)
                cells.push_back(new TwoPart(measureField(key, label, values)));
            // The medical history spans the full row with four lines.
            cells.push_back(new OnePart(
                formMultiLineTextField(QStringLiteral("measureMedical"), QStringLiteral("Medical History"),
                                       values ? values->value("measureMedical", QString()) : QString(), 4)));
        });
}

QCoro::Task<> MemberMeasurementsController::saveFormData1()
{
    const std::optional<Json> values = formValues();
    // Without form values or a member, the submitting state is ended and nothing is sent.
    if (!values || !useProfileData) {
        endSubmitting();
        co_return;
    }
    // A missing or non-string value becomes an empty string, so every key is always sent as text.
    const auto textOf = [&values](const char *key) {
        const Json value = values->value(key, Json());
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    const QString date = json::textOr(*values, "measureDate");
    Json useData = Json::object();
    useData["profileImage"] = firstImageName;
    // The record is tied to the member opened from the list.
    useData["memberId"] = useProfileData->id();
    // The picked day as "y-MM-dd" (the form writes dates so); no day is today.
    useData["measureDate"] = isEmptyText(date) ? myTodayDate() : date;
    useData["measureWeight"] = textOf("measureWeight");
    // Every measure goes, "" when left empty: the server keeps what is sent.
    for (const auto &[key, label] : kBodyMeasures)
        useData[key] = textOf(key);
    useData["measureMedical"] = textOf("measureMedical");
    // The base class performs the save and its follow-up.
    co_await saveMemberRecord(std::move(useData));
}

}  // namespace ferrowin::memberMeasurements
