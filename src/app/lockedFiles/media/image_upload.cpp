/*
 * Picks a picture, uploads it, and records the result in a form controller's image slot. upload
 * waits first on the picker and then on the server, and after each wait it checks a Lifeline on
 * owner, stopping if the owner has gone. isFileUploading is raised after a picture is picked and
 * lowered on each later way out, except after the owner has gone. serverImageUpload resets the
 * shared progress, sends the bytes to the folder's endpoint and returns the text of the reply's
 * data.
 */
#include "app/lockedFiles/media/image_upload.h"

#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/shared_state.h"
#include "platform/services/image_picker.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QMimeDatabase>
#include <QUrl>

namespace ferrowin {
namespace {

// A slot other than the two known names changes nothing.
void updateControllerImage(FormImageSlots &controller, const QString &slot, const QString &name)
{
    if (slot == kFirstImageSlot)
        controller.firstImageName = name;
    else if (slot == kSecondImageSlot)
        controller.secondImageName = name;
}

}  // namespace

int maxPickWidth(const QString &folder)
{
    return folder == kProfilePictureFolder ? 600 : 1200;
}

std::optional<QString> mimeTypeOfFileName(const QString &fileName)
{
    // Only the extension is read, never the contents. "photo.png" gives "image/png", while a name
    // with no known extension gives the default type, which is turned into nullopt here.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return std::nullopt;
    return type.name();
}

// slot and folder are taken by value because they must stay alive across the awaits. controller is
// a reference and is only touched after the lifeline check.
QCoro::Task<> ImageUploader::upload(FormImageSlots &controller, const QObject *owner, QString slot, ImageSource,
                                    QString folder)
{
    const async::Lifeline lifeline(owner);
    const std::optional<services::PickedImage> picked = co_await services::pickImage(maxPickWidth(folder));
    if (lifeline.gone())
        co_return;
    // A cancelled pick leaves both flags and the slot unchanged.
    if (!picked) {
        myMaterialBanner(QStringLiteral("No Image Selected"), BannerType::Warning);
        co_return;
    }
    controller.isFileUploading.set(true);
    // For example, 3,000,001 bytes is refused, while exactly 3,000,000 bytes goes on to the
    // server.
    if (picked->bytes.size() > kMaxUploadBytes) {
        myMaterialBanner(QStringLiteral("File Size Not Allowed"), BannerType::Warning);
        controller.isFileUploading.set(false);
        co_return;
    }

    QString storedName;
    try {
        storedName = co_await serverImageUpload(folder, picked->bytes, mimeTypeOfFileName(picked->fileName));
    } catch (...) {
        // The flag is lowered only while the owner lives, since controller may no longer exist
        // after that. The slot keeps its old name, and the rethrow passes the failure on to
        // whoever awaits or spawned this task.
        if (!lifeline.gone())
            controller.isFileUploading.set(false);
        throw;
    }
    if (lifeline.gone())
        co_return;
    // The name is written before isFileSelected is raised, so the slot widget that rebuilds on
    // that signal already reads the new name.
    updateControllerImage(controller, slot, storedName);
    controller.isFileSelected.set(true);
    controller.isFileUploading.set(false);
}

void ImageUploader::removeImage(FormImageSlots &controller, const QString &slot)
{
    updateControllerImage(controller, slot, QString());
    controller.isFileSelected.set(false);
    controller.isFileUploading.set(false);
}

void startImageUpload(FormImageSlots &controller, const QObject *owner, const QString &slot, const QString &folder)
{
    async::spawn(ImageUploader::upload(controller, owner, slot, ImageSource::Gallery, folder));
}

QCoro::Task<QString> serverImageUpload(QString folder, QByteArray bytes, std::optional<QString> mimeType)
{
    // Reset to zero so the gauge does not start from the last upload's value.
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->uploadProgress.set(0.0);
    // The folder is one segment of the endpoint, whatever it holds.
    const QString endpoint = QStringLiteral("common/media/") + QString::fromLatin1(QUrl::toPercentEncoding(folder));
    try {
        const ApiReply reply = co_await BasicApiProvider::instance().jsonFileApi(endpoint, std::move(bytes), mimeType);
        co_return jsonElementText(reply->data());
    } catch (const std::exception &error) {
        qCWarning(services::reportedFailureLog).noquote() << "Image upload failed:" << error.what();
        throw;
    }
}

}  // namespace ferrowin
