#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/export/spreadsheet_export.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QDate>
#include <QString>

#include <vector>

#include <qcoro/qcorotask.h>

namespace ferrowin::paymentRecord {

// Every payment (a live credit of any member's ledger) of GlobalController's date range,
// the range shared with the member list's filter: their count and total, the correction
// and the delete of one payment on the generic form page, and the day-by-day
// spreadsheet. The sheet, the count, the total and the title are rebuilt together after
// every page, so they always describe the same payments.
class PaymentRecordController final : public state::Controller, public TabbedListController, public HandedState {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Payment Record");

    explicit PaymentRecordController(GlobalController &global, QObject *parent = nullptr);

    // The screen's own route, the base of its form's "callBack".
    const QString callBack;
    // The payments in the sheet: their total in the currency form, and their number.
    state::Observable<QString> totalAmount{QStringLiteral("0")};
    state::Observable<QString> totalCount{QStringLiteral("0")};
    SheetRows excelRows;
    // The spreadsheet's file-name prefix: the title and the range.
    state::Observable<QString> excelFileName;
    // Opens the filter drawer.
    ui::ScaffoldKey scaffoldKey;

    // Takes the range into force: the title and the file name follow it and the list
    // reloads from its first page.
    void filterHelper();
    // The drawer's range choice, as "y-MM-dd" ends into GlobalController; a cleared
    // choice changes nothing.
    void chooseDateRange(QDate first, QDate last);
    // The range in force, "y-MM-dd" ends.
    const state::Observable<QString> &rangeFrom() const;
    const state::Observable<QString> &rangeTo() const;
    // A save or an export runs: the drawer's button waits.
    const state::Observable<bool> &isSubmitting() const;
    // Ends a save or an export that ran when the screen was last left, so that it keeps
    // the drawer's button hidden no longer.
    void clearSubmitting();
    // Rebuilds the sheet, the total, the count and the title from the payments held.
    void prepareExcel();
    QCoro::Task<> downloadExcel();

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    // Opens the correction of a payment; there is no form for a new one.
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    // Applies the range again when it is no longer the one the list shows.
    void followRange();

    // The range the list, the sheet and the file name were last built for.
    QString m_appliedFrom;
    QString m_appliedTo;
    std::vector<QMetaObject::Connection> m_rangeWatch;
};

}  // namespace ferrowin::paymentRecord
