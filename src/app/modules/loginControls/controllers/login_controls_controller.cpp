/*
 * Runs the login controls screen, which has two tabs: staff logins (tab index 0) and access levels
 * (tab index 1). Each tab is fetched as a paged list with search conditions, built into rows, and
 * edited through a record form. When the screen is ready, the levels load first; the chosen level
 * filter is then checked against them, and only after that is the staff list fetched. The form
 * methods decide from the signed-in level which fields can be changed. initControlsForm opens one
 * of two rights editors for a level and sets the flags that saveFormData2 reads to shape its
 * request. Each save builds its body from the tab's list request template plus the submitted
 * values.
 */
#include "app/modules/loginControls/controllers/login_controls_controller.h"

#include "app/dataModels/access_controls.h"
#include "app/dataModels/staff_info.h"
#include "app/dynamicFiles/access_rights.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/enter_moves_on.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/sign_in_rules.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/loginControls/views/login_controls_rows.h"
#include "app/modules/loginControls/views/rights_cells.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/validators.h"
#include "platform/json/json_text.h"
#include "platform/state/async.h"

#include <QDebug>
#include <QLineEdit>
#include <QPointer>

namespace ferrowin::loginControls {
namespace {

using Json = nlohmann::ordered_json;
using models::access_controls::AccessControls;
using models::staff_info::StaffInfo;

// The route of the shared form page, which every form opened here uses.
const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;

// A contact the sign-in screen would refuse as a user name makes a login that can never
// sign in; the form says so rather than the general length message.
const QString kShortContactMessage =
    QStringLiteral("A contact needs at least %1 digits to sign in with.").arg(kStaffContactMinimumDigits);

QString signedInStaffId(const GlobalController &global)
{
    // Returns an empty id when nobody's staff record is loaded.
    return global.staffInfo ? global.staffInfo->id() : QString();
}

// The server takes these only from the administrator level; anyone else would type a whole
// form to be refused, so the form does not open and the banner says why.
bool isAdministrator(const GlobalController &global)
{
    // False when no staff record is loaded; otherwise compares the level's status with the
    // administrator status.
    return global.staffInfo
           && global.staffInfo->accessLevel().status() == LoginControlsController::kAdministratorStatus;
}

// True when the signed-in level may do what only an administrator may; otherwise one banner
// says why not: the record right's own refusal when that is missing too, else `reason`.
bool administratorOnly(const GlobalController &global, bool recordRightAllowed, const QString &reason)
{
    if (isAdministrator(global))
        return true;
    if (recordRightAllowed)
        myMaterialBanner(reason, BannerType::Warning);
    // A non-administrator is refused whether or not a banner was shown.
    return false;
}

}  // namespace

LoginControlsController::LoginControlsController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global), callBack(Routes::DASHBOARD + Routes::LOGIN_CONTROLS)
{
    // Set here because onInit passes totalTabs when it selects the starting tab.
    totalTabs = 2;
}

void LoginControlsController::onInit()
{
    // The starting tab comes from the page's arguments, bounded by the two tabs.
    selectTabFromArguments(selectedTab, arguments(), totalTabs);
    tab1Title.set(QStringLiteral("Staff Info"));
    tab2Title.set(QStringLiteral("Access Levels"));
    // Each tab gets a decoder for its records and a request template; both templates are reused
    // later as the base of the save bodies.
    tab1DataModel = listDecoder(models::staff_info::staffInfoFromJson);
    tab2DataModel = listDecoder(models::access_controls::accessControlsFromJson);
    fetchTab1 = listRequest("AdminStaff", "staffName", kStaffPageSize, "Staff Info");
    fetchTab2 = listRequest("AccessLevel", "accessName", kLevelPageSize, "Access Level");
}

void LoginControlsController::onReady()
{
    // The coroutine runs in the background, so onReady returns before any list has arrived.
    async::spawn(ready());
}

// The levels come first: the filter and the staff form offer them.
QCoro::Task<> LoginControlsController::ready()
{
    // If the controller is destroyed while the levels are being fetched, the coroutine returns
    // without touching any member.
    const async::Lifeline lifeline(this);
    co_await fetchDataTab2();
    if (lifeline.gone())
        co_return;
    filterHelper();
    // Loading ends only once the levels are in and the staff fetch has been started.
    isLoading.set(false);
}

void LoginControlsController::filterHelper()
{
    const QString chosen = global().accessLevelFilter.get();
    // An empty choice means all levels, and no lookup is made.
    const auto level = chosen.isEmpty() ? nullptr : recordWithId<AccessControls>(tab2Data.get(), chosen);
    // A level that is not among the levels (removed since it was chosen) filters nothing:
    // the title says "All", so the list must hold all.
    if (!chosen.isEmpty() && !level)
        global().accessLevelFilter.set(QString());
    tab1Title.set(level ? QStringLiteral("Staff Info @ ") + level->accessName() : QStringLiteral("Staff Info @ All"));
    // Clears the staff tab and fetches it again, so the list follows the filter and title just
    // set.
    resetThenFetchNewData(*this, 0);
}

const state::Observable<QString> &LoginControlsController::chosenAccessLevel() const
{
    return global().accessLevelFilter;
}

void LoginControlsController::chooseAccessLevel(const QString &levelId)
{
    // The id is stored first; filterHelper then clears it if no loaded level carries that id.
    global().accessLevelFilter.set(levelId);
    filterHelper();
}

QList<forms::DropDownField::Item> LoginControlsController::accessLevelItems() const
{
    QList<forms::DropDownField::Item> items;
    for (qsizetype index = 0; index < tab2Data.get().size(); ++index) {
        const auto &level = recordAt<AccessControls>(tab2Data.get(), index);
        // The items follow the order of the loaded levels, with the id as the value and the level
        // name as the text.
        items.append({level.id(), level.accessName()});
    }
    return items;
}

QCoro::Task<> LoginControlsController::fetchDataTab1()
{
    const QString accessLevel = global().accessLevelFilter.get();
    // Up to three conditions: the chosen level when there is one, the search over name or contact
    // when text is typed, and always status 1. For example, a chosen level with no search gives
    // two conditions.
    Json conditions = Json::array();
    if (!accessLevel.isEmpty())
        conditions.push_back({{"accessLevel", accessLevel}});
    if (!tab1SearchText.isEmpty())
        conditions.push_back(searchAnyOf(tab1SearchText, {"staffName", "staffContact"}));
    conditions.push_back({{"status", 1}});
    co_await fetchListPage(*this, 0, std::move(conditions), kStaffPageSize);
}

QCoro::Task<> LoginControlsController::fetchDataTab2()
{
    Json conditions = Json::array();
    if (!tab2SearchText.isEmpty())
        conditions.push_back({{"accessName", searchPattern(tab2SearchText)}});
    // Only levels whose status is not 0 are listed.
    conditions.push_back({{"status", {{"$ne", 0}}}});
    co_await fetchListPage(*this, 1, std::move(conditions), kLevelPageSize);
}

QWidget *LoginControlsController::tab1builder(QWidget *context, int index)
{
    // Tab index 0 rows decode their record as StaffInfo; tab2builder does the same for index 1
    // with AccessControls.
    return recordRowOrProgress<LoginControlsTab1Display, StaffInfo>(*this, 0, context, index);
}

QWidget *LoginControlsController::tab2builder(QWidget *context, int index)
{
    return recordRowOrProgress<LoginControlsTab2Display, AccessControls>(*this, 1, context, index);
}

void LoginControlsController::myFormTab1(FormMode formMode, const QString &editReference)
{
    // Opening an existing login skips this check; only adding one needs the administrator level.
    if (formMode != FormMode::Edit
        && !administratorOnly(global(), global().isAddAllowed(), kOnlyAdministratorsAddLogins))
        return;
    // Clears the picture slot so that a previous form's picture does not show in this one.
    ImageUploader::removeImage(*this, kFirstImageSlot);
    std::shared_ptr<const StaffInfo> stored;
    // On success, stored holds the record being edited; for a new login it stays null.
    if (!findFormRecord(tab1Data.get(), formMode, editReference, "staff login", stored))
        return;
    // The page builds its cells as it opens: the password cell is shown from the start
    // for a new login, and for an existing one only once "Change Password" is ticked.
    isPasswordEnabled.set(formMode != FormMode::Edit);
    // False for a new login, since there is no stored record.
    const bool ownLogin = stored && stored->id() == signedInStaffId(global());
    // Another login's level, password and sign-ins are the administrator's to change: whoever
    // sets them can sign in as that login or lock it out.
    const bool administers = isAdministrator(global());
    const bool mayRemoveLogins = stored && !ownLogin && administers;
    const bool mayChangePassword = ownLogin || administers;
    // Examples: an administrator editing another login may do all three; a non-administrator
    // editing their own login may only change the password; an administrator editing their own
    // login may not remove its sign-ins.
    const bool mayChangeLevel = administers;

    FormPageArguments arguments = tabFormArguments(*this, 0, callBack, formMode);
    // The form page runs the builder later; the guarded pointer makes the builder return no cells
    // if the controller is gone by then.
    const QPointer<LoginControlsController> self(this);
    arguments.formFields = [self, stored, mayRemoveLogins, mayChangePassword, mayChangeLevel] {
        std::vector<ui::GridCell *> cells;
        if (!self)
            return cells;
        cells.push_back(new OnePart(new ImageSlotArea(*self, self, kFirstImageSlot, kProfilePictureFolder)));

        forms::DropDownField *level = formDropDownField(
            QStringLiteral("accessLevel"), QStringLiteral("Staff Access Level"), self->accessLevelItems(),
            stored ? QVariant(stored->accessLevel().id()) : QVariant(), {forms::validators::required()});
        // Non-administrators still see the level but cannot change it, and the tooltip and
        // accessible description give the reason.
        if (!mayChangeLevel) {
            level->comboBox()->setEnabled(false);
            level->setToolTip(kOnlyAdministratorsChangeLevels);
            level->comboBox()->setAccessibleDescription(kOnlyAdministratorsChangeLevels);
        }
        cells.push_back(stored ? static_cast<ui::GridCell *>(new OnePart(level)) : new TwoPart(level));
        cells.push_back(new TwoPart(movingOnWithEnter(formTextField(QStringLiteral("staffName"), QStringLiteral("Name"),
                                                                    stored ? stored->staffName() : QString(),
                                                                    {forms::validators::required()}))));
        // Digits only, with at least the sign-in minimum; a shorter contact gets the message
        // defined above.
        cells.push_back(new TwoPart(movingOnWithEnter(
            formDigitsField(QStringLiteral("staffContact"), QStringLiteral("Contact - Will Act as Username"),
                            stored ? stored->staffContact() : QString(),
                            {forms::validators::numeric(),
                             forms::validators::minLength(kStaffContactMinimumDigits, kShortContactMessage)},
                            QStringLiteral("9876543210")))));
        // Someone who may not change this login's password gets no password cells at all.
        if (stored && !mayChangePassword)
            return cells;
        if (stored) {
            forms::CheckboxField *change =
                formCheckboxField(QStringLiteral("enablePassword"), QStringLiteral("Change Password"), false);
            // Each change flips the flag rather than reading the box. The flag starts false for an
            // existing login, so the first tick shows the password cell and the next tick hides
            // it.
            QObject::connect(change, &forms::Field::valueChanged, change, [self] {
                if (self)
                    self->isPasswordEnabled.set(!self->isPasswordEnabled.get());
            });
            cells.push_back(new TwoPart(change));
        }
        forms::TextField *password =
            formTextField(QStringLiteral("staffPassword"), QStringLiteral("Password"), QString(),
                          {forms::validators::minLength(ChangePassword::kMinimumLength)}, QStringLiteral("******"));
        password->lineEdit()->setEchoMode(QLineEdit::Password);
        moveOnWithEnter(password->lineEdit());
        auto *passwordCell = new TwoPart(password);
        passwordCell->setVisible(self->isPasswordEnabled.get());
        // The connection lives as long as the cell, its context, so a closed form leaves no
        // handler behind.
        QObject::connect(&self->isPasswordEnabled, &state::ObservableBase::changed, passwordCell, [self, passwordCell] {
            if (self)
                passwordCell->setVisible(self->isPasswordEnabled.get());
        });
        cells.push_back(passwordCell);
        if (mayRemoveLogins)
            cells.push_back(new OnePart(
                formCheckboxField(QStringLiteral("removeLogin"), QStringLiteral("Remove All Logins"), false)));
        return cells;
    };
    // The stored picture is passed for an existing login; the last flag is true only for an
    // existing login whose level is not the administrator level.
    openTabRecordForm(*this, this, 0, formMode, editReference, kFormPage, std::move(arguments),
                      stored ? stored->profileImage() : QString(),
                      stored && stored->accessLevel().status() != kAdministratorStatus);
}

QCoro::Task<> LoginControlsController::saveFormData1()
{
    std::optional<Json> picked = pictureAndFormValues(firstImageName);
    // Nothing is sent when no values come back.
    if (!picked)
        co_return;
    Json useData = std::move(*picked);
    // A password typed and then hidden again by "Change Password" stays the stored one.
    if (!isPasswordEnabled.get())
        useData.erase("staffPassword");
    const QString reference = formEditReference.get();
    // The reference "0" marks a new record.
    const bool isNew = reference == QStringLiteral("0");
    // Nobody signs their own account out everywhere from here.
    if (!isNew && reference != signedInStaffId(global()) && useData.value("removeLogin", false) == true)
        useData["loginToken"] = Json::array();

    // The body starts from the staff list request, gets the values, and names the field that holds
    // the password.
    Json body = fetchTab1;
    body["useData"] = std::move(useData);
    body["useForPassword"] = "staffPassword";
    // Without an update target the server takes the body as a new record.
    if (!isNew)
        body["useUpdateWhere"] = reference;
    co_await saveRecordBody(*this, this, 0, callBack, std::move(body));
}

void LoginControlsController::myFormTab2(FormMode formMode, const QString &editReference)
{
    // A new level is saved with every record right, which only an administrator may give.
    if (formMode != FormMode::Edit
        && !administratorOnly(global(), global().isAddAllowed(), kOnlyAdministratorsAddLevels))
        return;
    std::shared_ptr<const AccessControls> stored;
    if (!findFormRecord(tab2Data.get(), formMode, editReference, "access level", stored))
        return;
    // Tab index 1 form, with no delete button offered.
    FormPageArguments arguments = tabFormArguments(*this, 1, callBack, formMode);
    arguments.formFields = [stored] {
        return std::vector<ui::GridCell *>{new OnePart(
            movingOnWithEnter(formTextField(QStringLiteral("accessName"), QStringLiteral("Access Level Name"),
                                            stored ? stored->accessName() : QString(), {forms::validators::required()},
                                            QStringLiteral("Admin/Manager/Reception"))))};
    };
    arguments.saveButtonTrigger = tabSaveTrigger(*this, this, 1);
    arguments.showDelete = false;
    arguments.formEditReference = QString();
    if (!openRecordForm(*this, formMode, editReference, kFormPage, arguments))
        return;
    // So that its save renames the level (or adds one) and writes no rights map.
    editingPageControls = false;
    editingActivityControls = false;
}

void LoginControlsController::initControlsForm(const QString &levelId, const QString &mode)
{
    // The reference and both flags are reset first, so a refused request or an unknown mode leaves
    // no rights editor marked open.
    formEditReference.set(QStringLiteral("0"));
    editingPageControls = false;
    editingActivityControls = false;
    if ((mode == kPageControlsMode || mode == kActivityControlsMode)
        && !administratorOnly(global(), global().isEditAllowed(), kOnlyAdministratorsGiveRights))
        return;
    // Page mode opens the page map editor and activity mode opens the record rights editor; any
    // other mode opens nothing.
    if (mode == kPageControlsMode)
        myFormTab3(FormMode::Edit, levelId);
    else if (mode == kActivityControlsMode)
        myFormTab4(levelId);
}

void LoginControlsController::myFormTab3(FormMode, const QString &editReference)
{
    const auto stored = recordWithId<AccessControls>(tab2Data.get(), editReference);
    // An id missing from the loaded levels only logs a warning, and no form opens.
    if (!stored) {
        qWarning() << "No access level to give page rights under the id" << editReference;
        return;
    }
    FormPageArguments arguments = tabFormArguments(*this, 1, callBack, FormMode::Edit);
    arguments.formTitle = QStringLiteral("Page Access Controls");
    const Json pageControls = stored->pageControls();
    // The map and the menu are copied into the builder so it does not read the controller when the
    // form page builds its cells.
    const QList<ConnectedScreen> menuTree = global().menuTree;
    arguments.formFields = [pageControls, menuTree] {
        std::vector<ui::GridCell *> cells;
        // Each top-level entry is followed by its children, giving one flat list of cells; deeper
        // children are not read.
        for (const ConnectedScreen &entry : menuTree) {
            cells.push_back(pageRightCell(entry, accessMapAllows(pageControls, entry.id)));
            for (const ConnectedScreen &child : entry.children)
                cells.push_back(pageRightCell(child, accessMapAllows(pageControls, child.id)));
        }
        return cells;
    };
    arguments.saveButtonTrigger = tabSaveTrigger(*this, this, 1);
    if (!openRecordForm(*this, FormMode::Edit, editReference, kFormPage, arguments))
        return;
    // Set only once the form has actually opened, so a failed open leaves the save path for a
    // plain level.
    editingPageControls = true;
}

void LoginControlsController::myFormTab4(const QString &levelId)
{
    const auto stored = recordWithId<AccessControls>(tab2Data.get(), levelId);
    if (!stored) {
        qWarning() << "No access level to give record rights under the id" << levelId;
        return;
    }
    FormPageArguments arguments = tabFormArguments(*this, 1, callBack, FormMode::Edit);
    arguments.formTitle = QStringLiteral("Activity Access Controls");
    const Json activityControls = stored->activityControls();
    arguments.formFields = [activityControls] {
        // Each caption pairs with the activity key at the same index.
        static const QString captions[] = {QStringLiteral("Allow Add Data"), QStringLiteral("Allow Edit Data"),
                                           QStringLiteral("Allow Delete Data")};
        std::vector<ui::GridCell *> cells;
        // Ticked as the rights check reads the map: a right the map lacks is allowed, so
        // saving the editor unchanged takes nothing away.
        for (std::size_t index = 0; index < std::size(kActivityKeys); ++index)
            cells.push_back(new OnePart(formCheckboxField(kActivityKeys[index], captions[index],
                                                          accessMapAllows(activityControls, kActivityKeys[index]))));
        return cells;
    };
    arguments.saveButtonTrigger = tabSaveTrigger(*this, this, 1);
    if (!openRecordForm(*this, FormMode::Edit, levelId, kFormPage, arguments))
        return;
    // Set only after the form opened.
    editingActivityControls = true;
}

QCoro::Task<> LoginControlsController::saveFormData2()
{
    std::optional<Json> values = submittedFormValues();
    if (!values)
        co_return;
    const QString reference = formEditReference.get();
    const bool isNew = reference == QStringLiteral("0");
    Json body = fetchTab2;
    // Only an existing level goes to a rights map; if both flags are set, the page map is the one
    // written.
    if (!isNew && (editingPageControls || editingActivityControls)) {
        // The editor's map replaces the level's map whole.
        body["useData"] = {{editingPageControls ? "pageControls" : "activityControls", std::move(*values)}};
        body["useUpdateWhere"] = reference;
        // Set only on rights map saves; the other two paths leave it out.
        body["skipMiddleWare"] = true;
    } else if (isNew) {
        // A new level may do everything and, without a page map, sees every page.
        Json useData = {{"activityControls", {{"add_data", true}, {"edit_data", true}, {"delete_data", true}}}};
        // The submitted values are written over the defaults. For example, a name of "Reception"
        // gives all three rights plus accessName "Reception".
        for (auto it = values->begin(); it != values->end(); ++it)
            useData[it.key()] = it.value();
        body["useData"] = std::move(useData);
    } else {
        // A rename of an existing level sends just the submitted values, aimed at its reference.
        body["useData"] = std::move(*values);
        body["useUpdateWhere"] = reference;
    }
    co_await saveRecordBody(*this, this, 1, callBack, std::move(body));
}

}  // namespace ferrowin::loginControls
