#pragma once

#include "platform/ui/initials_avatar.h"
#include "platform/ui/network_image.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ferrowin {

namespace ui {
class ZoomableImageView;
}

// Where a stored picture is served (prepareMediaPath). A widget cannot refuse to be built:
// without a readable token the address is empty, and the image shows its placeholder.
QUrl storedPictureAddress(const QString &folder, const QString &fileName);

// A picture cut to a circle of the given diameter.
class MyThumbnail : public ui::NetworkImage {
    Q_OBJECT
public:
    MyThumbnail(const QUrl &url, int size, QWidget *parent = nullptr);
};

// The initials of a name on a square coloured by the first initial.
class MyTextAvatar : public ui::InitialsAvatar {
    Q_OBJECT
public:
    MyTextAvatar(const QString &text, Shape shape, int size, QWidget *parent = nullptr);

    static QString initialsOf(const QString &text);
    static QColor colorOf(QChar initial);
    static int sideFor(int size);  // a size under 32 counts as 48
};

// An image that opens an enlarged copy in a dialog when tapped.
class ZoomImage : public QWidget {
    Q_OBJECT
public:
    explicit ZoomImage(ui::NetworkImage *image, QWidget *parent = nullptr);

    ui::NetworkImage *image() const { return m_image; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void enlarge();

    ui::NetworkImage *m_image;
};

// An image that can be zoomed and moved; a double tap zooms to 2 from exactly 1 and
// back to 1 from any other scale, around the tapped point.
class ZoomDoubleTapImage : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDoubleTapScale = 2.0;

    explicit ZoomDoubleTapImage(const QUrl &url, QWidget *parent = nullptr);

    ui::ZoomableImageView *view() const { return m_view; }

private:
    QCoro::Task<> load(QUrl url);

    ui::ZoomableImageView *m_view;
};

// A stored profile picture as a small round thumbnail; a tap opens it enlarged, to be
// zoomed and moved.
class ZoomProfileImage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    ZoomProfileImage(const QString &folder, const QString &fileName, QWidget *parent = nullptr);

    MyThumbnail *thumbnail() const { return m_thumbnail; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void enlarge();

    MyThumbnail *m_thumbnail;
};

// A row's leading element: the record's stored picture as a ZoomProfileImage, or, when the
// record has none (an empty name or "null"), the initials of its name on a rounded square
// of that size.
QWidget *profilePictureOrInitials(const QString &folder, const QString &fileName, const QString &name, int size,
                                  QWidget *parent);

// Opens the stored image at url enlarged in a dialog that grows into place, to be zoomed
// (a double tap goes between one and two times) and moved.
void openZoomedImage(const QUrl &url, const QWidget *context);

}  // namespace ferrowin
