#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/button_state.h"
#include "platform/services/timers.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ferrowin::ButtonState;
using ferrowin::GlobalController;

namespace {

class ButtonStateTest : public ::testing::Test {
protected:
    ferrowin::services::VirtualClock clock;
    GlobalController global;
};

}  // namespace

TEST_F(ButtonStateTest, StateNamesSetTheButtonAndAnyOtherTextGivesIdle)
{
    const struct {
        const char *name;
        ButtonState state;
    } cases[] = {
        {"loading", ButtonState::Loading}, {"success", ButtonState::Success}, {"fail", ButtonState::Fail},
        {"idle", ButtonState::Idle},       {"LOADING", ButtonState::Idle},    {"failed", ButtonState::Idle},
        {"", ButtonState::Idle},
    };
    for (const auto &c : cases) {
        global.buttonState.set(ButtonState::Success);
        global.buttonState.set(ButtonState::Loading);
        ferrowin::prepareButtonState(QString::fromLatin1(c.name));
        EXPECT_EQ(global.buttonState.get(), c.state) << c.name;
    }
}

TEST_F(ButtonStateTest, FailureShowsFailThenIdleTwoSecondsLater)
{
    ferrowin::prepareButtonState(QStringLiteral("loading"));
    ferrowin::apiFailButtonWork();
    EXPECT_EQ(global.buttonState.get(), ButtonState::Fail);
    clock.advance(1999ms);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Fail);
    clock.advance(1ms);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
}

TEST_F(ButtonStateTest, ReturnToIdleOverwritesAStateSetMeanwhile)
{
    ferrowin::apiFailButtonWork();
    clock.advance(1000ms);
    ferrowin::prepareButtonState(QStringLiteral("loading"));
    clock.advance(1000ms);
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
}
