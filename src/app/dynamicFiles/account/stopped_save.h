#pragma once

#include <stdexcept>

namespace ferrowin::auth {

// A save that stopped at a check whose banner is shown already.
class StoppedSave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ferrowin::auth
