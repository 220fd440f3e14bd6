/*
 * Drives a member's media sub-page. onReady reads the route's member data, then fetches pages of
 * kPageSize records sorted by date. tab1builder makes a row per record. myFormTab1 lays out a date
 * field and a remarks field next to the picture area stored under kMediaFolder. saveFormData1
 * refuses to send an entry without an image, then builds the record from the picked image, the
 * member's id, the date and the remarks.
 */
#include "app/modules/memberMedia/controllers/member_media_controller.h"

#include "app/dataModels/member_media.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberMedia/views/member_media_rows.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/validators.h"
#include "platform/json/json_text.h"
#include "platform/services/timers.h"

#include <QDebug>

namespace ferrowin::memberMedia {
namespace {

using Json = nlohmann::ordered_json;
using models::member_media::MemberMedia;

}  // namespace

MemberMediaController::MemberMediaController(QObject *parent) : MemberSubPageController(Routes::MEMBER_MEDIA, parent) {}

void MemberMediaController::onReady()
{
    // Both keys sort descending. Entries sharing a mediaDate therefore list the most recently
    // created first.
    if (!readMemberPage(QStringLiteral("'s Media"), listDecoder(models::member_media::memberMediaFromJson),
                        "MemberMedia", {{"mediaDate", -1}, {"createdAt", -1}}, kPageSize))
        return;
    // Loading is cleared before the fetch, so the list area shows while the first page loads.
    isPageLoading.set(false);
    resetThenFetchNewData(*this, selectedTab.get());
}

QWidget *MemberMediaController::tab1builder(QWidget *context, int index)
{
    return recordRowOrProgress<MemberMediaTab1Display, MemberMedia>(*this, 0, context, index);
}

void MemberMediaController::myFormTab1(FormMode formMode, const QString &editReference)
{
    openPictureForm<MemberMedia>(
        formMode, editReference, "media entry", kMediaFolder,
        [](std::vector<ui::GridCell *> &cells, const MemberMedia *stored) {
            // The stored date is a calendar date: its own day in every zone.
            const QDate day = stored ? stored->mediaDate().date() : services::Timers::now().date();
            cells.push_back(new OnePart(formDateField(QStringLiteral("mediaDate"), QStringLiteral("Date"), day,
                                                      {forms::validators::required()})));
            // Remarks are optional and span the full width with four lines.
            cells.push_back(
                new OnePart(formMultiLineTextField(QStringLiteral("remarks"), QStringLiteral("Remarks - If Any"),
                                                   stored ? stored->remarks() : QString(), 4)));
        });
}

QCoro::Task<> MemberMediaController::saveFormData1()
{
    const std::optional<Json> values = formValues();
    // Without form values or a member, the submitting state is ended and nothing is sent.
    if (!values || !useProfileData) {
        endSubmitting();
        co_return;
    }
    // An entry is its image: without one nothing is sent and the form stays as it is.
    if (isEmptyText(firstImageName)) {
        myMaterialBanner(QStringLiteral("Media File is Required"), BannerType::Error);
        endSubmitting();
        co_return;
    }
    const Json date = values->value("mediaDate", Json());
    // A missing, non-string or empty date falls back to today's date.
    const bool noDate = !date.is_string() || isEmptyText(date.get<QString>());
    Json useData = Json::object();
    useData["profileImage"] = firstImageName;
    useData["memberId"] = useProfileData->id();
    useData["mediaDate"] = noDate ? myTodayDate() : date.get<QString>();
    const Json remarks = values->value("remarks", Json());
    // Remarks that are missing or not a string are sent as an empty string.
    useData["remarks"] = remarks.is_string() ? remarks.get<std::string>() : std::string();
    co_await saveMemberRecord(std::move(useData));
}

}  // namespace ferrowin::memberMedia
