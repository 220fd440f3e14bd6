/*
 * Builds the three widgets a form's image slot switches between, and the slot widget that chooses
 * among them. The three are a button that starts picking and uploading a picture, the uploaded
 * picture with a removal button on its corner, and a progress gauge. ImageSlotArea listens to the
 * controller's isFileUploading and isFileSelected flags, and on every change it drops the widget
 * shown and builds the one the flags now call for. The callbacks it hands down run
 * startImageUpload or ImageUploader::removeImage, which set those same flags and so cause the next
 * rebuild. The gauge follows the shared FormState's uploadProgress when that state is registered.
 */
#include "app/lockedFiles/media/image_slot_area.h"

#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/theme/icon_catalogue.h"
#include "platform/state/registry.h"
#include "platform/ui/liquid_progress.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferrowin {

UploadImageArea::UploadImageArea(std::function<void()> onPressed, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    const ui::Glyph addPhoto = theme::icons::addPhoto();
    auto *button = new QPushButton(addPhoto.text(), this);
    button->setObjectName(QStringLiteral("uploadImageButton"));
    button->setAccessibleName(QStringLiteral("Add a photo"));
    button->setProperty("themeRole", QStringLiteral("outlined"));
    button->setFont(addPhoto.font(32));
    // 300 wide where there is room; a narrow form's cell narrows it rather than cutting it.
    button->setFixedHeight(80);
    button->setMaximumWidth(300);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(button);
    // The callback is moved into the connection, so every click runs it; in a slot area it starts
    // a new pick and upload.
    connect(button, &QPushButton::clicked, this, std::move(onPressed));
}

// The picture is created in the initializer before the frame exists, and it is given its parent
// below.
UploadedImageArea::UploadedImageArea(std::function<void()> onRemove, const QString &folder, const QString &fileName,
                                     QWidget *parent)
    : QWidget(parent),
      m_image(new ZoomImage(new ui::NetworkImage(storedPictureAddress(folder, fileName), ui::NetworkImage::Fit::Width,
                                                 ui::ImageCaching::Fresh)))
{
    setObjectName(QStringLiteral("uploadedImageArea"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The frame is exactly as tall as the picture drawn 200 wide (square until it has
    // come), so the removal stands on the picture's corner and nothing below moves away.
    auto *frame = new QWidget(this);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // m_image has no parent until here; from now on it belongs to the frame.
    m_image->setParent(frame);
    frameLayout->addWidget(m_image);
    ui::NetworkImage *picture = m_image->image();
    // The frame is fixed at kWidth (200) wide and picture->heightForWidth(200) tall. A picture
    // whose heightForWidth(200) is 150 gives a 200 by 150 frame. The height is only known once the
    // picture has arrived, so this runs now and again on every loaded signal.
    const auto fitPicture = [frame, picture] { frame->setFixedSize(kWidth, picture->heightForWidth(kWidth)); };
    fitPicture();
    connect(picture, &ui::NetworkImage::loaded, frame, fitPicture);

    // The button is a child of the frame but is not in its layout, so move places it by hand at
    // the top-left corner. raise lifts it above the image, which was added earlier and would
    // otherwise cover it.
    QToolButton *remove = materialIconButton(QStringLiteral("removeImageButton"), QStringLiteral("Remove Image"),
                                             theme::icons::cancel(), 24, frame);
    // Sized to its 24 px cross, which then stands on the corner itself.
    remove->setFixedSize(32, 32);
    remove->move(0, 0);
    remove->raise();
    connect(remove, &QToolButton::clicked, this, std::move(onRemove));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Centred in the row at the frame's fixed size rather than stretched to the row's width.
    layout->addWidget(frame, 0, Qt::AlignHCenter);
}

UploadingImageArea::UploadingImageArea(QWidget *parent) : QWidget(parent), m_progress(new ui::LiquidProgress(120, this))
{
    m_progress->setObjectName(QStringLiteral("uploadProgress"));
    QFont label = m_progress->font();
    label.setPixelSize(25);
    m_progress->setFont(label);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_progress, 0, Qt::AlignCenter);
    // Without a registered FormState the gauge keeps its first value and never moves. The
    // connection belongs to this widget, so it ends when the widget is deleted.
    if (FormState *shared = state::Registry::instance().find<FormState>()) {
        connect(&shared->uploadProgress, &state::ObservableBase::changed, this,
                [this, shared] { follow(shared->uploadProgress.get()); });
        // Read once at once, so the gauge shows the current value without waiting for the next
        // change.
        follow(shared->uploadProgress.get());
    }
}

// uploadProgress is a percentage. For example, 42.5 sets the gauge to 0.425 and the text to
// "42.5%".
void UploadingImageArea::follow(double uploadProgress)
{
    m_progress->setValue(uploadProgress / 100.0);
    m_progress->setText(QString::number(uploadProgress) + u'%');
}

// The controller is held by reference and must outlive this widget. Either flag changing rebuilds
// the shown widget, and the first call builds the widget that matches the flags as they stand.
ImageSlotArea::ImageSlotArea(FormImageSlots &controller, const QObject *owner, const QString &slot,
                             const QString &folder, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_owner(owner), m_slot(slot), m_folder(folder)
{
    setObjectName(QStringLiteral("imageSlotArea"));
    // As tall as what it shows, never stretched by the form around it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&controller.isFileUploading, &state::ObservableBase::changed, this, &ImageSlotArea::follow);
    connect(&controller.isFileSelected, &state::ObservableBase::changed, this, &ImageSlotArea::follow);
    follow();
}

void ImageSlotArea::follow()
{
    // The element shown may be the one whose button started this change.
    if (m_shown) {
        // Hidden at once so the old widget leaves the screen now. Otherwise old and new would
        // stand together until the deferred deletion runs.
        m_shown->hide();
        m_shown->deleteLater();
    }
    // A running upload wins over a selected picture. Each changed signal rebuilds the widget, even
    // when the new one is of the same kind as before.
    if (m_controller.isFileUploading.get()) {
        m_shown = new UploadingImageArea(this);
    } else if (m_controller.isFileSelected.get()) {
        // Only kSecondImageSlot reads secondImageName; every other slot name, an unknown one
        // included, shows firstImageName.
        const QString &name = m_slot == kSecondImageSlot ? m_controller.secondImageName : m_controller.firstImageName;
        m_shown =
            new UploadedImageArea([this] { ImageUploader::removeImage(m_controller, m_slot); }, m_folder, name, this);
    } else {
        m_shown = new UploadImageArea([this] { startImageUpload(m_controller, m_owner, m_slot, m_folder); }, this);
    }
    layout()->addWidget(m_shown);
}

}  // namespace ferrowin
