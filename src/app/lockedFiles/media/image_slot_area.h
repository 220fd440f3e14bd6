#pragma once

#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/widgets/picture_widgets.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

namespace ferrowin {

namespace ui {
class LiquidProgress;
}

// The three looks of a form's image slot.
class UploadImageArea : public QWidget {
    Q_OBJECT
public:
    explicit UploadImageArea(std::function<void()> onPressed, QWidget *parent = nullptr);
};

// The attached picture, fetched fresh from the server, with a button over its corner
// that removes it from the form.
class UploadedImageArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 200;

    UploadedImageArea(std::function<void()> onRemove, const QString &folder, const QString &fileName,
                      QWidget *parent = nullptr);

    ZoomImage *image() const { return m_image; }

private:
    ZoomImage *m_image;
};

class UploadingImageArea : public QWidget {
    Q_OBJECT
public:
    explicit UploadingImageArea(QWidget *parent = nullptr);

    ui::LiquidProgress *progress() const { return m_progress; }

private:
    void follow(double uploadProgress);

    ui::LiquidProgress *m_progress;
};

// A form's image slot: while the controller's upload runs the uploading area, then the
// attached picture (its removal empties the slot), otherwise the button that picks and
// uploads one into the folder. owner is the controller as a QObject.
class ImageSlotArea : public QWidget {
    Q_OBJECT
public:
    ImageSlotArea(FormImageSlots &controller, const QObject *owner, const QString &slot, const QString &folder,
                  QWidget *parent = nullptr);

    QWidget *shown() const { return m_shown; }

private:
    void follow();

    FormImageSlots &m_controller;
    const QObject *m_owner;
    QString m_slot;
    QString m_folder;
    QWidget *m_shown = nullptr;
};

}  // namespace ferrowin
