/*
 * Checks ZoomableImageView's zoom about a focus point, its two scale ranges and ZoomAnimator runs,
 * with animation time moved on by advancing the fixture's VirtualClock. Each test starts from a
 * 400 by 200 view showing a 400 by 200 image, so (200, 100) is the view centre.
 */
#include "platform/services/timers.h"
#include "platform/ui/zoomable_image.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ferrowin::services::VirtualClock;
using ferrowin::ui::ZoomableImageView;
using ferrowin::ui::ZoomAnimator;

namespace {

class ZoomableImageTest : public ::testing::Test {
protected:
    VirtualClock clock;
    ZoomableImageView view;

    void SetUp() override
    {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        view.setImage(image);
        view.resize(400, 200);
    }
};

TEST_F(ZoomableImageTest, KeepsThePointUnderTheFocusInPlace)
{
    // Off centre, so zooming about the centre instead would move the image point under it.
    const QPointF focus(300, 50);
    // The image point under the focus is (focus - centre) / scale away from the image centre.
    const QPointF before = (focus - view.imageCentre()) / view.scale();
    view.setScale(2.0, focus);
    const QPointF after = (focus - view.imageCentre()) / view.scale();
    EXPECT_NEAR(after.x(), before.x(), 1e-9);
    EXPECT_NEAR(after.y(), before.y(), 1e-9);
}

TEST_F(ZoomableImageTest, GesturesStayWithinTheirBoundsWhileAnimationsMayGoFurther)
{
    // The rows show the gesture range clamping to 0.9..3.0, while the animation range reaches down
    // to 0.7 and up to at least 3.4.
    const struct {
        double wanted;
        ZoomableImageView::ScaleBounds bounds;
        double shown;
    } cases[] = {
        {5.0, ZoomableImageView::kGestureBounds, 3.0},
        {0.5, ZoomableImageView::kGestureBounds, 0.9},
        {3.4, ZoomableImageView::kAnimationBounds, 3.4},
        {0.5, ZoomableImageView::kAnimationBounds, 0.7},
    };
    for (const auto &c : cases) {
        view.setScale(c.wanted, {200, 100}, c.bounds);
        EXPECT_DOUBLE_EQ(view.scale(), c.shown) << c.wanted;
    }
}

TEST_F(ZoomableImageTest, TheAnimatorLandsOnItsTargetAndANewRunReplacesTheOldOne)
{
    ZoomAnimator animator;
    animator.animate(&view, 2.0, {100, 100});
    // At 100 ms the run is under way, so the scale lies strictly between its start and the target.
    clock.advance(100ms);
    EXPECT_GT(view.scale(), 1.0);
    EXPECT_LT(view.scale(), 2.0);

    // A second run replaces the first and lands exactly on its own target after one kDuration.
    animator.animate(&view, 1.0, {100, 100});
    clock.advance(ZoomAnimator::kDuration);
    EXPECT_DOUBLE_EQ(view.scale(), 1.0);
    EXPECT_FALSE(animator.isRunning());
}

TEST_F(ZoomableImageTest, AnAnimationOutlivingItsViewDoesNothing)
{
    ZoomAnimator animator;
    auto *doomed = new ZoomableImageView;
    animator.animate(doomed, 2.0, {0, 0});
    // Deleted mid-run; advancing the clock must not touch it, and the animator must stop.
    delete doomed;
    clock.advance(ZoomAnimator::kDuration);
    EXPECT_FALSE(animator.isRunning());
}

}  // namespace
