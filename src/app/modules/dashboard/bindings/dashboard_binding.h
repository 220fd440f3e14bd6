#pragma once

#include "platform/navigation/binding.h"

namespace ferrowin::dashboard {

// The shell's controller is made at once when the shell is entered.
class DashboardBinding final : public nav::Binding {
public:
    void dependencies(state::ControllerScope &scope) const override;
};

}  // namespace ferrowin::dashboard
