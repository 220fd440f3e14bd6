/*
 * Tests FitTextLabel, a label that picks a font pixel size between a starting size and a floor so
 * its text fits its width. It reports the size chosen through fittedPixelSize and the text drawn
 * through shownText.
 */
#include "platform/ui/fit_text_label.h"

#include <gtest/gtest.h>

#include <string>

using ferrowin::ui::FitTextLabel;

namespace {

TEST(FitTextLabel, ShrinksToFitButNeverBelowItsMinimum)
{
    // Starts at 16 pixels and may shrink to no less than 8.
    FitTextLabel label(QStringLiteral("Subscriptions and payments of the whole club"), 16, 8);
    // Ten pixels wider than it asks for, so the full size fits.
    label.resize(label.sizeHint().width() + 10, 30);
    EXPECT_EQ(label.fittedPixelSize(), 16);

    // Three quarters of the width it asks for forces a smaller size, still above the floor for
    // this text.
    label.resize(label.sizeHint().width() * 3 / 4, 30);
    EXPECT_LT(label.fittedPixelSize(), 16);
    EXPECT_GT(label.fittedPixelSize(), 8);

    // At 20 pixels no size can hold the text, so the size stops at the floor of 8.
    label.resize(20, 30);
    EXPECT_EQ(label.fittedPixelSize(), 8);
}

// Text is laid out at fractional widths: in the width it asks for, a text is drawn whole
// and at its size, never a fraction too wide and cut.
TEST(FitTextLabel, ShowsItsWholeTextAtItsSizeInTheWidthItAsksFor)
{
    const char *const texts[] = {"Nutrition",
                                 "Workout",
                                 "Measurements",
                                 "Attendance",
                                 "Media",
                                 "Ledger",
                                 "Send Reminder",
                                 "Mark In-Active",
                                 "\u20B90.00",
                                 "\u20B912,34,567.50",
                                 "Subscriptions and payments of the whole club"};
    for (const int pixelSize : {11, 13, 14, 16}) {
        for (const char *text : texts) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(pixelSize));
            FitTextLabel label(QString::fromUtf8(text), pixelSize, 8);
            // Sized exactly to its own hint, the label must keep its starting size and show its
            // text uncut; this fails if the hint rounds a fractional text width down.
            label.resize(label.sizeHint());
            EXPECT_EQ(label.fittedPixelSize(), pixelSize);
            EXPECT_EQ(label.shownText(), label.text());
        }
    }
}

}  // namespace
