#pragma once

#include "app/lockedFiles/lists/common_tabs_handler.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <type_traits>

namespace ferrowin {

// The slots of a form's pictures: "firstImage" fills firstImageName, "secondImage"
// (the exercise form's second picture) secondImageName.
inline const QString kFirstImageSlot = QStringLiteral("firstImage");
inline const QString kSecondImageSlot = QStringLiteral("secondImage");

// Where pictures are picked from: always the gallery on the desktop.
enum class ImageSource { Gallery };

// The largest file an upload accepts, in bytes.
inline constexpr qint64 kMaxUploadBytes = 3'000'000;

// The widest picture the picker hands over for a folder: 600 for profile pictures,
// 1200 for every other folder.
int maxPickWidth(const QString &folder);

// The media type of a file by its extension; none for an extension without one.
std::optional<QString> mimeTypeOfFileName(const QString &fileName);

// Attaches pictures to a form: picked, size-checked, uploaded, and the stored name kept
// in the form controller's slot.
class ImageUploader {
public:
    // owner is the controller as a QObject: when it is gone after a step that waits,
    // the upload stops there. A failed upload leaves the slot as it was and fails
    // (the failure road has shown it already).
    static QCoro::Task<> upload(FormImageSlots &controller, const QObject *owner, QString slot, ImageSource source,
                                QString folder);
    // Empties the slot and clears both flags; the stored file stays on the server.
    static void removeImage(FormImageSlots &controller, const QString &slot);
};

// Starts an upload into a form controller's slot without waiting for it; a failure
// reaches the crash reporter.
void startImageUpload(FormImageSlots &controller, const QObject *owner, const QString &slot, const QString &folder);

template <typename Controller>
void prepareUploader(Controller &controller, const QString &slot, const QString &folder)
{
    static_assert(std::is_base_of_v<QObject, Controller> && std::is_base_of_v<FormImageSlots, Controller>,
                  "a form controller with image slots");
    startImageUpload(controller, &controller, slot, folder);
}

// Uploads a file into a server folder as {"fileName", "fileData"} and gives the name the
// server stored it under. Resets the upload progress first.
QCoro::Task<QString> serverImageUpload(QString folder, QByteArray bytes, std::optional<QString> mimeType);

}  // namespace ferrowin
