/*
 * Loads a Lottie animation through rlottie once, then loops it while the widget is visible.
 * showEvent starts the FrameTicker, each tick moves the frame index on by one modulo the frame
 * count and asks for a repaint, and hideEvent stops the ticker. Painting goes through render(),
 * which draws into a cached premultiplied image only when the frame or the fitted size has
 * changed, then centres that image in the widget. currentImage() takes the same path, so it
 * returns what a paint would show.
 */
#include "platform/ui/animation_view.h"

#include <QFile>
#include <QPainter>

#include <rlottie.h>

#include <cmath>

namespace ferrowin::ui {
namespace {

std::unique_ptr<rlottie::Animation> loadAnimation(const QString &path)
{
    // An unopenable path gives nullptr, and the result of loadFromData is passed on as it is, so
    // the view's only test of success is whether the pointer is null.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Nothing is cached by the library: the key only has to be unique per source.
    return rlottie::Animation::loadFromData(file.readAll().toStdString(), path.toStdString(), "", false);
}

}  // namespace

AnimationView::AnimationView(const QString &path, QSize size, QWidget *parent)
    : QWidget(parent), m_size(size), m_animation(loadAnimation(path))
{
    setMinimumSize(size);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The ticker follows the animation's own rate, rounded to whole milliseconds: 30 frames a
    // second gives lround(33.33) = 33 ms. A rate of 0, or no animation, keeps the ticker's default
    // interval.
    if (m_animation && m_animation->frameRate() > 0)
        m_ticker.setInterval(std::chrono::milliseconds(std::lround(1000.0 / m_animation->frameRate())));
    connect(&m_ticker, &FrameTicker::ticked, this, [this] {
        // The modulo wraps to frame 0 after the last frame; max(1, …) keeps the modulo defined
        // when there are no frames, leaving the index at 0.
        m_frame = (m_frame + 1) % std::max<std::size_t>(1, frameCount());
        update();
    });
}

AnimationView::~AnimationView() = default;

std::size_t AnimationView::frameCount() const
{
    return m_animation ? m_animation->totalFrame() : 0;
}

void AnimationView::showEvent(QShowEvent *event)
{
    // A single frame never changes, so no ticker is started; the frame is still drawn on paint.
    if (frameCount() > 1)
        m_ticker.start();
    QWidget::showEvent(event);
}

void AnimationView::hideEvent(QHideEvent *event)
{
    m_ticker.stop();
    QWidget::hideEvent(event);
}

void AnimationView::render()
{
    // The design size is fitted into the widget's size, keeping its ratio: a 200x200 animation in
    // a 400x300 widget renders at 300x300.
    const QSize target = m_size.scaled(size(), Qt::KeepAspectRatio);
    if (!m_animation || target.isEmpty())
        return;
    // A new target size needs a new buffer; marking the rendered frame as none forces the draw
    // below even when the frame index has not changed.
    if (m_image.size() != target) {
        m_image = QImage(target, QImage::Format_ARGB32_Premultiplied);
        m_renderedFrame = std::size_t(-1);
    }
    if (m_renderedFrame == m_frame)
        return;
    // The buffer is cleared so the frame is drawn onto transparent pixels, not over the previous
    // frame.
    m_image.fill(Qt::transparent);
    // The surface wraps the image's own pixels and row stride, so renderSync writes straight into
    // m_image.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(m_image.bits()), std::size_t(target.width()),
                             std::size_t(target.height()), std::size_t(m_image.bytesPerLine()));
    m_animation->renderSync(m_frame, surface);
    m_renderedFrame = m_frame;
}

QImage AnimationView::currentImage()
{
    render();
    return m_image;
}

void AnimationView::paintEvent(QPaintEvent *)
{
    render();
    if (m_image.isNull())
        return;
    QPainter painter(this);
    // The fitted image is never larger than the widget, so these offsets are zero or positive and
    // the picture sits centred.
    const QPoint origin((width() - m_image.width()) / 2, (height() - m_image.height()) / 2);
    painter.drawImage(origin, m_image);
}

}  // namespace ferrowin::ui
