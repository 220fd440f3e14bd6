#pragma once

#include "platform/ui/animation_clock.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}

namespace ferrowin::ui {

// Plays a vector animation (Lottie JSON) in a loop while it is shown, scaled to fit
// its box. An animation that cannot be read leaves the box empty.
class AnimationView : public QWidget {
    Q_OBJECT
public:
    // path: a file or resource (":/...") holding the animation.
    explicit AnimationView(const QString &path, QSize size = {200, 200}, QWidget *parent = nullptr);
    ~AnimationView() override;

    bool isValid() const { return m_animation != nullptr; }
    std::size_t frameCount() const;
    std::size_t currentFrame() const { return m_frame; }
    // The picture of the current frame at the view's size.
    QImage currentImage();

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void render();

    QSize m_size;
    std::unique_ptr<rlottie::Animation> m_animation;
    FrameTicker m_ticker;
    std::size_t m_frame = 0;
    std::size_t m_renderedFrame = std::size_t(-1);
    QImage m_image;
};

}  // namespace ferrowin::ui
