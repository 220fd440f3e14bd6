/*
 * Builds the picture widgets of the lists: round network thumbnails, initials avatars coloured by
 * their first letter, and pictures that open an enlarged copy in a dialog. ZoomImage and
 * ZoomProfileImage send both a left-button release inside them and an accessibility press to
 * enlarge(). enlarge() builds a fresh image widget and hands it to openZoomed, which wraps it in a
 * ScaleUpDialog sized from the window's width. The profile picture's enlarged copy is a
 * ZoomDoubleTapImage, which fetches its image asynchronously and switches between scales 1 and 2
 * on a double tap.
 */
#include "app/lockedFiles/widgets/picture_widgets.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/stores/storage_helper.h"
#include "platform/services/seam.h"
#include "platform/state/async.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/zoom_dialog.h"
#include "platform/ui/zoomable_image.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <array>

namespace ferrowin {
namespace {

// Enlarged images take the window's width, or half of it on windows wider than 1000.
int zoomWidth(const QWidget *context)
{
    // Worked numbers: a window 1400 wide gives 700, one 800 wide gives 800, and one exactly 1000
    // wide gives 1000, since only widths above 1000 are halved.
    const int width = context->window()->width();
    return width > 1000 ? width / 2 : width;
}

// A left-button release over the widget: a tap that opens the enlarged image.
bool isTapInside(const QWidget *widget, const QMouseEvent *event)
{
    // rect() and the event position are both in the widget's own coordinates. A press dragged off
    // the widget before release, or any other button, opens nothing.
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

void openZoomed(QWidget *content, const QWidget *context)
{
    // A new dialog is made on every tap, and it is parented to the top-level window rather than to
    // the small tapped widget.
    auto *dialog = new ui::ScaleUpDialog(content, zoomWidth(context), context->window());
    dialog->present();
}

}  // namespace

QUrl storedPictureAddress(const QString &folder, const QString &fileName)
{
    try {
        // Only TokenError is caught; any other exception from prepareMediaPath still reaches the
        // caller.
        return prepareMediaPath(folder, fileName);
    } catch (const TokenError &) {
        return {};
    }
}

MyThumbnail::MyThumbnail(const QUrl &url, int size, QWidget *parent)
    : ui::NetworkImage(url, Fit::Cover, ui::ImageCaching::Cached, parent)
{
    setObjectName(QStringLiteral("thumbnail"));
    setFixedSize(size, size);
    setCircular(true);
}

QString MyTextAvatar::initialsOf(const QString &text)
{
    const auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    QString name = text;
    // The 'x' goes in front of an empty name or one starting with anything but an ASCII letter, so
    // the first character is always a letter. Examples: "" gives "X", "9lives" gives "X", and "
    // ann" becomes "x ann", which gives "XA".
    if (name.isEmpty() || !isAsciiLetter(name.front()))
        name.prepend(u'x');
    name = name.toUpper();
    // Exactly two space-separated words give two initials ("john smith" gives "JS"). Any other
    // count gives only the first letter: "a b c" gives "A", and so does "ann  lee", because the
    // double space splits into three parts.
    const QStringList parts = name.trimmed().split(u' ');
    if (parts.size() == 2)
        return QString(parts[0].front()) + parts[1].front();
    return QString(name.front());
}

QColor MyTextAvatar::colorOf(QChar initial)
{
    static const std::array<QColor, 26> colours = {
        QColor(0xC6, 0x28, 0x28), QColor(0xAD, 0x14, 0x57), QColor(0x6A, 0x1B, 0x9A), QColor(0x45, 0x27, 0xA0),
        QColor(0x28, 0x35, 0x93), QColor(0x15, 0x65, 0xC0), QColor(0x02, 0x77, 0xBD), QColor(0x00, 0x83, 0x8F),
        QColor(0x00, 0x69, 0x5C), QColor(0x2E, 0x7D, 0x32), QColor(0x55, 0x8B, 0x2F), QColor(0x82, 0x77, 0x17),
        QColor(0xF5, 0x7F, 0x17), QColor(0xEF, 0x6C, 0x00), QColor(0xD8, 0x43, 0x15), QColor(0x4E, 0x34, 0x2E),
        QColor(0x42, 0x42, 0x42), QColor(0x37, 0x47, 0x4F), QColor(0xB7, 0x1C, 0x1C), QColor(0x88, 0x0E, 0x4F),
        QColor(0x4A, 0x14, 0x8C), QColor(0x1A, 0x23, 0x7E), QColor(0x01, 0x57, 0x9B), QColor(0x00, 0x4D, 0x40),
        QColor(0x1B, 0x5E, 0x20), QColor(0xBF, 0x36, 0x0C),
    };
    // The letter is lowered before subtracting 'a': 'J' gives 9, the tenth colour. The first
    // initial that initialsOf returns is always an uppercase ASCII letter, so the fallback to the
    // last colour only serves other callers.
    const int index = initial.toLower().unicode() - u'a';
    return index >= 0 && index < int(colours.size()) ? colours[std::size_t(index)] : colours.back();
}

int MyTextAvatar::sideFor(int size)
{
    // Examples: 20 gives 48, 0 or a negative size gives 48, and 32 or more is kept as is.
    return size < 32 ? 48 : size;
}

MyTextAvatar::MyTextAvatar(const QString &text, Shape shape, int size, QWidget *parent)
    : ui::InitialsAvatar(initialsOf(text), colorOf(initialsOf(text).front()), shape, sideFor(size), parent)
{
    setObjectName(QStringLiteral("textAvatar"));
}

ZoomImage::ZoomImage(ui::NetworkImage *image, QWidget *parent) : QWidget(parent), m_image(image)
{
    setObjectName(QStringLiteral("zoomImage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Enlarge Picture"));
    // This is the keyboard and screen-reader route; the mouse route is mouseReleaseEvent. Both end
    // in enlarge().
    ui::presentAsPressable(this, [this] { enlarge(); });
}

void ZoomImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (isTapInside(this, event))
        enlarge();
}

void ZoomImage::enlarge()
{
    // The dialog gets a new image at the same address and with the same caching, fitted to width,
    // so the small image stays in its own layout.
    openZoomed(new ui::NetworkImage(m_image->address(), ui::NetworkImage::Fit::Width, m_image->caching()), this);
}

ZoomDoubleTapImage::ZoomDoubleTapImage(const QUrl &url, QWidget *parent)
    : QWidget(parent), m_view(new ui::ZoomableImageView(this))
{
    setObjectName(QStringLiteral("zoomDoubleTapImage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // One zoom animation for the whole program: the shell registers its own, and
    // a double tap anywhere stops the one still running.
    connect(m_view, &ui::ZoomableImageView::doubleTapped, this, [this](const QPointF &position) {
        // The scale is compared with exactly 1.0: any other scale, such as one left by a pinch,
        // returns to 1.
        const double target = m_view->scale() == 1.0 ? kDoubleTapScale : 1.0;
        services::registeredOr<ui::ZoomAnimator, ui::ZoomAnimator>().animate(m_view, target, position);
    });
    // load runs on its own after the constructor returns, so the view starts out empty until the
    // fetch completes.
    async::spawn(load(url));
}

QCoro::Task<> ZoomDoubleTapImage::load(QUrl url)
{
    // The lifeline is taken before the await, so a widget destroyed while the fetch runs drops the
    // image instead of touching its view.
    const async::Lifeline lifeline(this);
    const QImage image = co_await ui::fetchImage(url, ui::ImageCaching::Cached);
    if (!lifeline.gone())
        m_view->setImage(image);
}

QWidget *profilePictureOrInitials(const QString &folder, const QString &fileName, const QString &name, int size,
                                  QWidget *parent)
{
    // size only applies to the initials avatar; a stored picture always shows at
    // ZoomProfileImage::kSize.
    if (isEmptyText(fileName))
        return new MyTextAvatar(name, ui::InitialsAvatar::Shape::Rectangle, size, parent);
    return new ZoomProfileImage(folder, fileName, parent);
}

ZoomProfileImage::ZoomProfileImage(const QString &folder, const QString &fileName, QWidget *parent)
    : QWidget(parent), m_thumbnail(new MyThumbnail(storedPictureAddress(folder, fileName), kSize, this))
{
    setObjectName(QStringLiteral("zoomProfileImage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_thumbnail);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Enlarge Profile Picture"));
    ui::presentAsPressable(this, [this] { enlarge(); });
}

void ZoomProfileImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (isTapInside(this, event))
        enlarge();
}

void ZoomProfileImage::enlarge()
{
    // The enlarged copy reads the thumbnail's own address, so the stored path is not prepared a
    // second time.
    openZoomedImage(m_thumbnail->address(), this);
}

void openZoomedImage(const QUrl &url, const QWidget *context)
{
    // The ZoomDoubleTapImage is made without a parent and handed to openZoomed, which puts it in
    // the dialog.
    openZoomed(new ZoomDoubleTapImage(url), context);
}

}  // namespace ferrowin
