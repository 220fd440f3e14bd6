/*
 * Gives the shell's controller scope a factory for DashboardController, made through
 * makeWithState.
 */
#include "app/modules/dashboard/bindings/dashboard_binding.h"

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/dashboard/controllers/dashboard_controller.h"

namespace ferrowin::dashboard {

void DashboardBinding::dependencies(state::ControllerScope &scope) const
{
    scope.put<DashboardController>(&makeWithState<DashboardController>);
}

}  // namespace ferrowin::dashboard
