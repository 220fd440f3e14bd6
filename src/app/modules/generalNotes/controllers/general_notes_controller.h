#pragma once

#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/controller.h"
#include "platform/ui/scaffold.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin::generalNotes {

// The club's free-form notes, searched by title and body, fifty to a page, with their
// form on the generic form page.
class GeneralNotesController final : public state::Controller, public TabbedListController {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    explicit GeneralNotesController(QObject *parent = nullptr);

    // The screen's route, the base of its form's "callBack".
    const QString callBack;
    ui::ScaffoldKey scaffoldKey;

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onInit() override;
    void onReady() override;
};

}  // namespace ferrowin::generalNotes
