#pragma once

#include "app/dataModels/dashboard_data.h"
#include "app/dynamicFiles/handed_state.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace ferrowin::homePage {

// The day's figures of the club. Each load is also when the business record is read
// again with the release check, and when the member counts follow 5 s later.
class HomePageController final : public state::Controller, public HandedState {
    Q_OBJECT
public:
    using DashboardData = models::dashboard_data::DashboardData;

    explicit HomePageController(GlobalController &global, QObject *parent = nullptr);

    state::Observable<bool> isLoading{false};
    // The figures of the last load that succeeded; none before the first.
    std::optional<DashboardData> dashboardData;

    // The member counts and the WhatsApp balance, which follow loads of their own: "..."
    // until a count has arrived.
    const state::Observable<QString> &activeSubsCount() const;
    const state::Observable<QString> &expiringSubsCount() const;
    const state::Observable<QString> &expiredSubsCount() const;
    const state::Observable<QString> &nonActiveSubsCount() const;
    const state::Observable<qint64> &whatsAppBalance() const;

    // Loads the figures; never fails. After a failure as after a success it selects the
    // "Home" tab, clears the busy flag, reloads the business record and schedules the
    // member counts.
    QCoro::Task<> fetchDataTab1();

protected:
    void onInit() override;
};

}  // namespace ferrowin::homePage
