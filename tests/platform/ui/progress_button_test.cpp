/*
 * Checks a ProgressButton whose full width is 300 and whose loading circle is 45 wide, across its
 * Idle, Loading, Fail and Success states. A press triggers only in Idle; entering Loading narrows
 * the pill to 45 over 500 ms, and any other state widens it back. All timing runs on the
 * VirtualClock, so each test steps time by hand and then reads pillWidth, captionFits and the
 * count of pending timers.
 */
#include "platform/services/timers.h"
#include "platform/ui/progress_button.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using ferrowin::services::VirtualClock;
using ferrowin::ui::ProgressButton;
using ButtonState = ProgressButton::State;

namespace {

class ProgressButtonTest : public ::testing::Test {
protected:
    // Declared before the button, so the clock exists when the button is built and outlives it.
    VirtualClock clock;
    ProgressButton button{300, 45};

    void SetUp() override
    {
        button.setLook(ButtonState::Idle, {QStringLiteral("SAVE"), {}, {}, {}});
        button.show();
    }
};

// A fresh spy per case counts only the press made in that case's state.
TEST_F(ProgressButtonTest, ActsOnAPressOnlyWhileIdle)
{
    const struct {
        ButtonState state;
        int presses;
    } cases[] = {{ButtonState::Idle, 1}, {ButtonState::Loading, 0}, {ButtonState::Fail, 0}, {ButtonState::Success, 0}};
    for (const auto &c : cases) {
        button.setState(c.state);
        QSignalSpy triggered(&button, &ProgressButton::triggered);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(triggered.count(), c.presses) << int(c.state);
    }
}

TEST_F(ProgressButtonTest, NarrowsToACircleOverHalfASecondAndWidensBack)
{
    button.setState(ButtonState::Loading);
    EXPECT_DOUBLE_EQ(button.pillWidth(), 300);
    // At 240 ms the width lies strictly between the two ends; by 500 ms it is exactly 45.
    clock.advance(240ms);
    EXPECT_GT(button.pillWidth(), 45);
    EXPECT_LT(button.pillWidth(), 300);
    clock.advance(260ms);
    EXPECT_DOUBLE_EQ(button.pillWidth(), 45);

    button.setState(ButtonState::Fail);
    clock.advance(500ms);
    EXPECT_DOUBLE_EQ(button.pillWidth(), 300);
}

// Success at 100 ms reverses the narrowing; a pending count of zero means no timer is left
// scheduled on the clock.
TEST_F(ProgressButtonTest, AStateChangeDuringTheNarrowingEndsItAtTheNewWidth)
{
    button.setState(ButtonState::Loading);
    clock.advance(100ms);
    button.setState(ButtonState::Success);
    clock.advance(1000ms);
    EXPECT_DOUBLE_EQ(button.pillWidth(), 300);
    // The spinner of the loading look stops with it: nothing is left ticking.
    EXPECT_EQ(clock.pendingCount(), 0u);
}

// Fail follows Loading with no time passed, yet the pill still ends at 300 with its caption
// fitting.
TEST_F(ProgressButtonTest, ARefusalBeforeTheNarrowingHasMovedWidensBackAndShowsItsCaption)
{
    button.setLook(ButtonState::Fail, {QStringLiteral("Failed"), {}, Qt::red, Qt::white});
    button.setState(ButtonState::Loading);
    button.setState(ButtonState::Fail);
    clock.advance(1000ms);
    EXPECT_DOUBLE_EQ(button.pillWidth(), 300);
    EXPECT_TRUE(button.captionFits());
}

// minimumSizeHint gives the width the longest caption needs; resized to it, pillWidth follows the
// widget rather than 300, and Loading still ends at 45.
TEST_F(ProgressButtonTest, NarrowsWithItsRoomDownToTheWidthItsCaptionsNeed)
{
    button.setLook(ButtonState::Fail, {QStringLiteral("A LONGER CAPTION"), {}, Qt::red, Qt::white});
    const int needed = button.minimumSizeHint().width();
    EXPECT_LT(needed, 300);
    EXPECT_EQ(button.sizeHint().width(), 300);

    button.resize(needed, button.height());
    EXPECT_DOUBLE_EQ(button.pillWidth(), needed);
    for (ButtonState state : {ButtonState::Idle, ButtonState::Fail}) {
        button.setState(state);
        EXPECT_TRUE(button.captionFits()) << int(state);
    }
    button.setState(ButtonState::Loading);
    clock.advance(500ms);
    EXPECT_DOUBLE_EQ(button.pillWidth(), 45);
}

TEST_F(ProgressButtonTest, AButtonTooNarrowForCaptionAndIconKeepsTheCaptionsWords)
{
    // Shrinks one pixel at a time while the caption fits and returns the last fitting width:
    // fitting at 180 but not at 179 resizes to 179, fails there and returns 180.
    const auto narrowestFitting = [this](const ProgressButton::Look &look) {
        button.setLook(ButtonState::Idle, look);
        int width = 300;
        button.resize(width, button.height());
        while (width > 45 && button.captionFits())
            button.resize(--width, button.height());
        return width + 1;
    };
    const QString words = QStringLiteral("SET NEW PASSWORD");
    // Any symbol does: the fallback font draws it with some width.
    const int withIcon = narrowestFitting({words, {QStringLiteral("Sans"), U'M'}, {}, {}});
    const int wordsOnly = narrowestFitting({words, {}, {}, {}});
    EXPECT_LT(wordsOnly, 300);
    // Equal widths show the icon is dropped before the words are cut, so it never raises the
    // narrowest fitting width.
    EXPECT_EQ(withIcon, wordsOnly) << "the icon gives way before the words do";
}

}  // namespace
