#pragma once

#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"

namespace ferrowin::registerEnquiry {

// The screen's controller is made as the route is entered, not when the page first
// asks for it: the lists start loading with the page.
class RegisterEnquiryBinding : public nav::Binding {
public:
    void dependencies(state::ControllerScope &scope) const override
    {
        scope.put<RegisterEnquiryController>(&makeWithState<RegisterEnquiryController>);
    }
};

}  // namespace ferrowin::registerEnquiry
