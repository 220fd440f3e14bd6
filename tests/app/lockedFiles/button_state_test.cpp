/*
 * Checks the shared button state held by the global controller. prepareButtonState sets the state
 * directly. apiFailButtonWork sets Fail and puts Idle back exactly 2000 ms later on the virtual
 * clock, even when another state was set in the meantime.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "platform/services/timers.h"
#include "support/program_screens.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ferrowin::ButtonState;
using ferrowin::GlobalController;

namespace {

class ButtonStateTest : public ::testing::Test {
protected:
    ferrowin::services::VirtualClock clock;
    GlobalController global{::test::programScreens().menuTree()};
};

}  // namespace

TEST_F(ButtonStateTest, EachStateIsSetOnTheSharedButton)
{
    for (const ButtonState state : {ButtonState::Loading, ButtonState::Success, ButtonState::Fail, ButtonState::Idle}) {
        // The button starts in a state other than the target, so the check proves the call changed
        // it.
        global.buttonState.set(state == ButtonState::Loading ? ButtonState::Success : ButtonState::Loading);
        ferrowin::prepareButtonState(state);
        EXPECT_EQ(global.buttonState.get(), state);
    }
}

TEST_F(ButtonStateTest, FailureShowsFailThenIdleTwoSecondsLater)
{
    ferrowin::prepareButtonState(ButtonState::Loading);
    ferrowin::apiFailButtonWork();
    EXPECT_EQ(global.buttonState.get(), ButtonState::Fail);
    // 1999 ms is still Fail, and the one further millisecond reaches the 2000 ms mark, where it
    // turns Idle.
    clock.advance(1999ms);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Fail);
    clock.advance(1ms);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
}

TEST_F(ButtonStateTest, ReturnToIdleOverwritesAStateSetMeanwhile)
{
    ferrowin::apiFailButtonWork();
    clock.advance(1000ms);
    // Loading is set halfway, at 1000 ms, and the pending reset still writes Idle at the 2000 ms
    // mark.
    ferrowin::prepareButtonState(ButtonState::Loading);
    clock.advance(1000ms);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
}
