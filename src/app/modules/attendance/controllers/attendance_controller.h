#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QDate>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin::attendance {

// The front desk's attendance of one day (GlobalController's selectedAttendanceDate).
// For today the rows are the members with an active membership, coloured by their
// marks; for another day they are that day's marks themselves.
//
// A load belongs to the day it started for: the marks are emptied first, the rows are
// drawn by the kind of record loaded (a member or a mark), and taps send their marks
// for the day of the rows they were made on. So neither a day picked during a load nor
// a midnight passing while the screen is open can put one day's marks on another day.
class AttendanceController final : public state::Controller, public TabbedListController, public HandedState {
    Q_OBJECT
public:
    // Told in the list area when the day's marks could not be had: member rows without
    // their marks would offer the wrong mark, so none are shown.
    static inline const QString kDayNotLoaded =
        QStringLiteral("The attendance of this day could not be loaded. Please try again.");

    explicit AttendanceController(GlobalController &global, QObject *parent = nullptr);

    // Opens the filter drawer.
    ui::ScaffoldKey scaffoldKey;
    // The marks of the day the rows belong to, in reply order; emptied as each load starts.
    state::Observable<RecordList> attendanceRecords;

    // The day, "y-MM-dd", that the rows and the marks belong to; "" before the first load.
    const QString &rowsDay() const { return m_rowsDay; }
    // The day chosen now: GlobalController's choice.
    QString selectedDay() const;
    // That choice as it changes, by the picker, at midnight or by a reload.
    const state::Observable<QString> &chosenDay() const;
    // Ends a save left unfinished elsewhere, so that it keeps no button of this screen busy.
    void clearSubmitting();

    // The day picker's choice: a picked day is stored as the chosen day, none (a cleared
    // picker) stores today; then the list reloads unless it is loading.
    void chooseDay(const std::optional<QDate> &day);

    // The status of the member's first mark among the loaded marks; none without one.
    std::optional<qint64> markOf(const QString &memberId) const;
    // The tap on a row: asks whether to mark the member present (with no mark or any
    // status but 1) or absent (status 1), then sends that for the day of the rows.
    QCoro::Task<> askToMark(QString memberId, std::optional<qint64> currentStatus);
    // Sends the member's new status for the day ("y-MM-dd") of the rows it was asked on,
    // then reloads the list; a refused mark leaves the list as it is.
    QCoro::Task<> markAttendance(QString memberId, int status, QString day);

    // The member whose row had the keyboard when its mark was asked for: the row built for
    // that member after the reload takes the keyboard back (once).
    void keepKeyboardOn(const QString &memberId) { m_keyboardMember = memberId; }
    bool takesKeyboardBack(const QString &memberId);

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    // The screen has no form.
    void myFormTab1(FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }

protected:
    void onInit() override;
    void onReady() override;

private:
    // The day's marks: they become attendanceRecords, and the rows too for another day
    // than today.
    QCoro::Task<> fetchAttendanceData(QString day, bool memberRows);
    // The plain title for today; for another day the title names it.
    void showDayInTitle();
    // The chosen day moved without the picker (midnight, a reload of the working data).
    void followChosenDay();
    void endLoad(const QString &day);

    QString m_rowsDay;
    QString m_keyboardMember;
    // Set while the picker stores its day, which reloads on its own terms.
    bool m_choosing = false;
    // The chosen day moved on while a load ran; the list reloads when it ends.
    bool m_reloadAfterLoad = false;
};

}  // namespace ferrowin::attendance
