#pragma once

#include "platform/state/controller.h"

#include <chrono>

namespace ferrowin {

// The waiting page of every failure road: it restarts the program at the splash.
class NetworkIssueController : public state::Controller {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRestartDelay{2000};
    static constexpr std::chrono::milliseconds kNetworkIssueRestartDelay{4000};

    bool isNetworkIssue = false;

protected:
    void onInit() override;
    void onReady() override;
};

}  // namespace ferrowin
