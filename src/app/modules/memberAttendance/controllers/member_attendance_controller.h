#pragma once

#include "app/dataModels/attendance.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "platform/state/controller.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin::memberAttendance {

// One member's attendance marks, newest first, each of which can be flipped between
// present and absent; a member sub-page opened from a member list.
class MemberAttendanceController final : public state::Controller, public TabbedListController {
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000;

    explicit MemberAttendanceController(QObject *parent = nullptr);

    // Set until the route's arguments are read: the page shows its skeleton meanwhile.
    state::Observable<bool> isPageLoading{true};

    // The route's arguments, once read.
    const std::optional<MemberPageArguments> &pageArguments() const { return m_arguments; }
    const QString &memberId() const { return m_memberId; }

    // The tap on a row: asks whether to flip the mark (present to absent, anything else
    // to present), then sends that for the mark's own day.
    QCoro::Task<> askToMark(std::shared_ptr<const models::attendance::Attendance> mark);
    // Sends the member's status for the day, "y-MM-dd" of the mark's stored date, then
    // reloads the list.
    QCoro::Task<> markAttendance(DateTimeValue date, QString memberId, int status);
    // Back to the member list, on its tab.
    void goBack();

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    // The screen has no form.
    void myFormTab1(FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }

protected:
    void onReady() override;

private:
    std::optional<MemberPageArguments> m_arguments;
    QString m_memberId;
};

}  // namespace ferrowin::memberAttendance
