#include "app/modules/memberMedia/controllers/member_media_controller.h"

#include "app/dataModels/member_media.h"
#include "app/lockedFiles/api_utils.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/common_utils.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/date_time_handler.h"
#include "app/lockedFiles/form_fields.h"
#include "app/lockedFiles/form_page_arguments.h"
#include "app/lockedFiles/image_upload.h"
#include "app/lockedFiles/member_sub_page.h"
#include "app/lockedFiles/record_form.h"
#include "app/modules/memberMedia/views/member_media_rows.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/forms/validators.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"

#include <QDebug>
#include <QPointer>

namespace ferrowin::memberMedia {
namespace {

using Json = nlohmann::ordered_json;
using models::member_media::MemberMedia;

std::string text(const QString &value) { return value.toStdString(); }

}  // namespace

MemberMediaController::MemberMediaController(QObject *parent) : state::Controller(parent) {}

void MemberMediaController::onReady()
{
    const std::optional<MemberPageArguments> given = MemberPageArguments::read(arguments());
    const std::optional<MemberInfo> member = given ? memberFromArgument(given->useProfileData) : std::nullopt;
    if (!member) {
        backToHome();
        return;
    }
    parentBase = given->parentBase;
    parentTab = given->parentTab;
    callBack = parentBase + Routes::MEMBER_MEDIA;
    useProfileData = member;

    const QString title = member->memberName() + QStringLiteral("'s Media");
    tab1Title.set(title);
    tab1DataModel = listDecoder(models::member_media::memberMediaFromJson);
    fetchTab1 = memberPageFetchTab("MemberMedia", {{"mediaDate", -1}, {"createdAt", -1}}, kPageSize, title);
    isPageLoading.set(false);
    resetThenFetchNewData(*this, selectedTab.get());
}

void MemberMediaController::goBack() { returnToParentBase(MemberPageArguments{parentBase, parentTab, {}}); }

QCoro::Task<> MemberMediaController::fetchDataTab1()
{
    if (!tab1MoreData.get() || !useProfileData)
        co_return;
    co_await fetchBodyData(*this, 0, memberPageListBody(fetchTab1, useProfileData->id(), kPageSize, tab1UsePage.get()));
}

QWidget *MemberMediaController::tab1builder(QWidget *context, int index)
{
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
        return new MemberMediaTab1Display(*this, recordAt<MemberMedia>(tab1Data.get(), at), parent);
    });
}

void MemberMediaController::myFormTab1(FormMode formMode, const QString &editReference)
{
    ImageUploader::removeImage(*this, kFirstImageSlot);
    if (!useProfileData)
        return;
    std::shared_ptr<const MemberMedia> stored;
    if (formMode == FormMode::Edit) {
        stored = recordWithId<MemberMedia>(tab1Data.get(), editReference);
        if (!stored) {
            qWarning() << "No media entry to edit under the id" << editReference;
            return;
        }
    }

    FormPageArguments arguments = memberPageFormArguments(
        MemberPageArguments{parentBase, parentTab, QVariant::fromValue(useProfileData->toJson())}.toArguments(), callBack,
        fetchTab1, formMode);
    const QPointer<MemberMediaController> self(this);
    arguments.formFields = [self, stored] {
        std::vector<ui::GridCell *> cells;
        if (!self)
            return cells;
        cells.push_back(new OnePart(new ImageSlotArea(*self, self, kFirstImageSlot, kMediaFolder)));
        // The stored date is a calendar date: its own day in every zone.
        const QDate day = stored ? stored->mediaDate().date() : services::Timers::now().date();
        cells.push_back(new OnePart(
            formDateField(QStringLiteral("mediaDate"), QStringLiteral("Date"), day, {forms::validators::required()})));
        cells.push_back(new OnePart(formMultiLineTextField(QStringLiteral("remarks"), QStringLiteral("Remarks - If Any"),
                                                           stored ? stored->remarks() : QString(), 4)));
        return cells;
    };
    openFirstTabRecordForm(*this, this, formMode, editReference, parentBase + Routes::COMMON_AREA, std::move(arguments),
                           stored ? stored->profileImage() : QString());
}

QCoro::Task<> MemberMediaController::saveFormData1()
{
    const std::optional<Json> values = formValues();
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
    const bool noDate = !date.is_string() || isEmptyText(QString::fromStdString(date.get<std::string>()));
    Json useData = Json::object();
    useData["profileImage"] = text(firstImageName);
    useData["memberId"] = text(useProfileData->id());
    useData["mediaDate"] = noDate ? text(myTodayDate()) : date.get<std::string>();
    const Json remarks = values->value("remarks", Json());
    useData["remarks"] = remarks.is_string() ? remarks.get<std::string>() : std::string();
    // Named, not a temporary of the awaited call: the page reopens with them after the reply.
    nav::RouteArguments pageArguments =
        MemberPageArguments{parentBase, parentTab, QVariant::fromValue(useProfileData->toJson())}.toArguments();
    co_await saveMemberPageRecord(*this, this, callBack, std::move(pageArguments), std::move(useData));
}

}  // namespace ferrowin::memberMedia
