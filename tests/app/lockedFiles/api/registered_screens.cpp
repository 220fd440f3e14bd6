#include "app/modules/app_modules.h"
#include "app/routes/screen_registry.h"

#include <gtest/gtest.h>

namespace {

// The program lets its screens register before anything else runs, so that the request
// log and crash reports leave out their sensitive fields from the first request on; the
// redaction is checked here in the same state.
class RegisteredScreens : public ::testing::Environment {
public:
    void SetUp() override { ferrowin::shareRegistrations(ferrowin::appScreens()); }
};

[[maybe_unused]] ::testing::Environment *const registeredScreens =
    ::testing::AddGlobalTestEnvironment(new RegisteredScreens);

}  // namespace
