/*
 * Checks that FitTextLabel uses its full size of 16 when it fits, a smaller size when squeezed,
 * and stops at its minimum of 8.
 */
#include "platform/ui/fit_text_label.h"

#include <gtest/gtest.h>

using ferrowin::ui::FitTextLabel;

namespace {

TEST(FitTextLabel, shrinksToFitButNeverBelowItsMinimum)
{
    FitTextLabel label(QStringLiteral("Subscriptions and payments of the whole club"), 16, 8);
    label.resize(label.sizeHint().width() + 10, 30);
    EXPECT_EQ(label.fittedPixelSize(), 16);

    label.resize(label.sizeHint().width() * 3 / 4, 30);
    EXPECT_LT(label.fittedPixelSize(), 16);
    EXPECT_GT(label.fittedPixelSize(), 8);

    // At 20 px no size fits, so the minimum wins.
    label.resize(20, 30);
    EXPECT_EQ(label.fittedPixelSize(), 8);
}

}  // namespace
