#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/forms/fields.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin::loginControls {

// The staff members who may sign in (tab 1, of one access level or all) and the access
// levels that decide what each of them sees and may change (tab 2), with their forms on
// the generic form page: a staff login, a level's name, a level's page rights and a
// level's record rights. The server decides in the end who may give levels and rights;
// the forms only offer what the signed-in level may do: its record rights, and what the
// server takes from the administrator level only.
class LoginControlsController final : public state::Controller, public TabbedListController, public HandedState {
    Q_OBJECT
public:
    static constexpr int kStaffPageSize = 1000;
    static constexpr int kLevelPageSize = 1000;
    // The modes of initControlsForm.
    static inline const QString kPageControlsMode = QStringLiteral("PAGE_EDIT_CONTROLS");
    static inline const QString kActivityControlsMode = QStringLiteral("EDIT_CONTROLS");
    // The record rights of a level, in the order the editor offers and saves them.
    static inline const QString kActivityKeys[] = {QStringLiteral("add_data"), QStringLiteral("edit_data"),
                                                   QStringLiteral("delete_data")};
    // An access level's "status": the administrator level, whose staff cannot be deleted
    // and whose name and rights this screen does not change.
    static constexpr qint64 kAdministratorStatus = 2;
    static constexpr qint64 kCustomStatus = 1;
    // Why a level other than the administrator's is not offered a form: the server takes
    // these from the administrator level only.
    static inline const QString kOnlyAdministratorsAddLogins =
        QStringLiteral("Only an administrator can add a staff login.");
    static inline const QString kOnlyAdministratorsAddLevels =
        QStringLiteral("Only an administrator can add an access level.");
    static inline const QString kOnlyAdministratorsGiveRights =
        QStringLiteral("Only an administrator can change what a level may open or do.");
    static inline const QString kOnlyAdministratorsChangeLevels =
        QStringLiteral("Only an administrator can move a login to another access level.");

    explicit LoginControlsController(GlobalController &global, QObject *parent = nullptr);

    // The screen's route, the base of its forms' "callBack".
    const QString callBack;
    // Opens the filter drawer.
    ui::ScaffoldKey scaffoldKey;
    // The screen shows its placeholder until the levels are known and the staff load started.
    state::Observable<bool> isLoading{true};
    // The staff form shows its password field, and its save sends the password.
    state::Observable<bool> isPasswordEnabled{false};
    // Which rights editor the form page shows, so that the level save knows what to write.
    bool editingPageControls = false;
    bool editingActivityControls = false;

    // Retitles the staff tab after GlobalController's access-level filter and reloads it
    // from its first page.
    void filterHelper();
    // The access-level filter in force: a level's "_id", or "" for all.
    const state::Observable<QString> &chosenAccessLevel() const;
    // The filter drawer's choice: a level's "_id", or "" for all.
    void chooseAccessLevel(const QString &levelId);
    // One item per listed level: its "_id" and its name.
    QList<forms::DropDownField::Item> accessLevelItems() const;

    QWidget *tab1builder(QWidget *context, int index) override;
    QWidget *tab2builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    QCoro::Task<> fetchDataTab2() override;
    // The staff form.
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    // The level-name form.
    void myFormTab2(FormMode formMode, const QString &editReference) override;
    // The page-rights editor of the level editReference.
    void myFormTab3(FormMode formMode, const QString &editReference) override;
    // The record-rights editor of a level.
    void myFormTab4(const QString &levelId);
    // Opens the page-rights editor (kPageControlsMode) or the record-rights editor
    // (kActivityControlsMode) of a level; any other mode opens nothing.
    void initControlsForm(const QString &levelId, const QString &mode);
    QCoro::Task<> saveFormData1() override;
    QCoro::Task<> saveFormData2() override;

protected:
    void onInit() override;
    void onReady() override;

private:
    QCoro::Task<> ready();
};

}  // namespace ferrowin::loginControls
