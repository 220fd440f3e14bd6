#pragma once

#include "app/dataModels/business_info.h"
#include "app/dataModels/exercise_plan.h"
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/master_version.h"
#include "app/dataModels/payment_methods.h"
#include "app/dataModels/purpose.h"
#include "app/dataModels/single_staff_info.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/navigation/common_models.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/routes/page_access.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>
#include <simdjson.h>

#include <memory>
#include <cstdint>
#include <optional>

namespace ferrowin {

namespace services {
class ConnectivitySubscription;
enum class ConnectionKind;
}  // namespace services

// The one application-wide controller: what every screen shares, and the load of the
// working data after sign-in and at every start. It lives for the whole run, from before
// the first page to the end, and is reached through the dependency registry. The parts
// that the shared layer uses (connectivity, the form and its save, the session, the
// record rights) are its narrow bases, registered each under its own type, so that the
// shared layer never needs this class.
class GlobalController final : public state::Controller,
                               public PageAccess,
                               public WorkingDataState,
                               public ConnectivityState,
                               public FormState,
                               public SessionState,
                               public RecordRights,
                               public SignedInStaff {
    Q_OBJECT
public:
    using DropDownItem = forms::DropDownField::Item;

    // menuTree: the menu entries the screens registered at start-up, in their order.
    explicit GlobalController(QList<ConnectedScreen> menuTree, QObject *parent = nullptr);
    ~GlobalController() override;

    static GlobalController *find();  // the registered instance, or nullptr

    // Connectivity: the listener's hold on the monitor's changes, from 1 s after start.
    std::unique_ptr<services::ConnectivitySubscription> _connectivitySubscription;

    // Working-data load: the shell shows only a progress indicator while isLoadingData is set.
    state::Observable<bool> isLoadingData{true};
    state::Observable<bool> isLoadingStaff{true};
    state::Observable<bool> isLoadingBusiness{true};
    state::Observable<bool> isLoadingRecords{true};

    // Queued by the splash, {"message": text} each; shown one at a time.
    state::Observable<QList<QVariantMap>> warningMessages;

    // Menus.
    // The fixed tree every menu is filtered from.
    const QList<ConnectedScreen> menuTree;
    // Rebuilt by prepareMenu at every working-data load: always the five top tabs (a
    // tab's index is its entry's index), and the side entries the access level allows.
    QList<ConnectedScreen> topMenuItems;
    QList<ui::Glyph> topMenuIcons;
    QList<ConnectedScreen> sideMenuItems;
    state::Observable<bool> isDesktopSideBarShown{true};

    // The installed program's version text; none until the splash has read it.
    std::optional<QString> packageInfo;
    // The server's current release; set by the splash before anything reads it.
    std::optional<models::master_version::MasterVersion> softwareVersionData;
    // The signed-in staff member with the access level; none until the load read it.
    std::optional<models::single_staff_info::SingleStaffInfo> staffInfo;
    std::optional<models::business_info::BusinessInfo> businessInfo;
    state::Observable<qint64> whatsAppBalance{0};

    state::Observable<QString> downloadSpeed{QStringLiteral("...")};
    bool isSpeedTesting = false;

    // The staff record's id that the one-time-code requests of sign-up and recovery answer.
    QString staffId;
    // The states and union territories of the sign-up form, value and label alike.
    QList<DropDownItem> stateMenuItems;

    // Master lists: the live records, each sorted by its name; replaced whole by a load.
    QList<models::payment_methods::PaymentMethods> paymentMethods;
    QList<models::purpose::Purpose> purposes;  // the preset goals
    QList<models::gym_packages::GymPackages> gymPackages;
    QList<models::exercise_plan::ExercisePlan> exercisePlans;
    // The packages as the subscription form's search items and the package filter's items.
    state::Observable<QList<SearchableDropDown>> packageSearchItems;
    state::Observable<QList<DropDownItem>> packageMenuItems;

    // Member counts of the home page; "..." until the first count arrived.
    state::Observable<QString> activeSubsCount{QStringLiteral("...")};
    state::Observable<QString> expiringSubsCount{QStringLiteral("...")};
    state::Observable<QString> expiredSubsCount{QStringLiteral("...")};
    state::Observable<QString> nonActiveSubsCount{QStringLiteral("...")};
    bool isCountsBusy = false;

    // Filters of the list screens, kept across visits ("y-MM-dd" dates; "" = all).
    state::Observable<QString> selectedAttendanceDate;
    state::Observable<QString> fromDate;
    state::Observable<QString> toDate;
    state::Observable<QString> packageFilter;
    state::Observable<QString> accessLevelFilter;
    state::Observable<QString> durationUnitFilter{QStringLiteral("Months")};
    state::Observable<QString> registerDateType;
    state::Observable<QString> enquiryDateType;
    state::Observable<QString> enquiryTypeFilter;
    state::Observable<bool> hideAddButton{false};

    // Loads the working data: the staff record, then the menus, the master lists and the
    // business record together. True only when every part loaded; a failed load leaves
    // no load date, so the shell is not entered on it.
    QCoro::Task<bool> fetchInitData();
    // Reloads the master lists and the package items. A failure keeps the lists as they
    // were; it is reported.
    QCoro::Task<> fetchRecords();
    // Reloads the business record and the WhatsApp balance; callType "home" also runs the
    // release check. A failure keeps the record as it was; it is reported.
    QCoro::Task<> fetchBusinessDetails(QString callType);
    void isLoadingComplete();

    // Today as the load date and as the date filters.
    void _resetDates();
    // A new day began while the shell stayed open: the date filters that still show the
    // previous day ("y-MM-dd") show the new one; a day or range the user chose stays. The
    // load date keeps the day the working data was loaded, so the next page asks for a
    // reload.
    void moveOnToDay(const QString &previous, const QString &today);
    // Stores the four master lists from the sub-replies of "common/getMultipleAll", all or
    // none: when one does not read, every list keeps what it held.
    void _updateRecordLists(simdjson::dom::element replies);
    void _updateGymPackageDropdowns();

    // Builds the menus of the signed-in staff member from the tree and loads the side
    // bar's stored choice. Fails when the style store holds no choice, and with it the
    // working-data load.
    QCoro::Task<> prepareMenu();
    // The page right of one menu entry: a key missing from the page map allows it.
    bool _isScreenAccessible(const QString &id) const;
    // The record rights, asked before a form or a delete opens. A refusal shows the
    // "Limited Access!" warning banner; the caller then does nothing more.
    bool isAddAllowed() const override;
    bool isEditAllowed() const override;
    bool isDeleteAllowed() const override;
    std::optional<StaffSignInNames> staffSignInNames() const override;
    // A top tab was tapped: opens its page in the shell.
    void topBottomSelected(int index);
    // Shows or hides the side bar of wide windows and stores the choice.
    void changeValue();
    // Agrees with the menus: the top tabs and pages outside the tree always, a side page
    // when its entry (and, inside a group, the group) is allowed.
    bool isPageAllowed(const QString &pageRoute) const override;
    bool isInstalledVersionKnown() const override { return packageInfo.has_value(); }
    QString workingDataDate() const override { return syncDate.get(); }
    // One connectivity event: the first kind decides. Offline from the second event on
    // brings the offline banner 3 s later, unless another event came meanwhile.
    void _updateConnectionStatus(const QList<services::ConnectionKind> &results);
    // Asks the monitor once and handles the answer as an event: the banner's "Retry".
    void checkMyConnect();

    // The four member counts, at most once in a window that closes 120 s after their
    // requests finished.
    QCoro::Task<> fetchTotals();
    // The four count requests one after the other; a failed one keeps its count.
    QCoro::Task<> _fetchMemberCounts();
    // What the home page learnt for one sign-in: the counts (back to "..."), their window
    // and the confirmed release note. The local sign-out runs it, so that the next club
    // to sign in never sees the last one's figures.
    void forgetSignedInFigures() override;

    // The release check after the home page has loaded: the release note when this
    // release is the server's but the club has not confirmed it yet, else the warnings.
    QCoro::Task<> checkMyVersion();
    // Shows the first queued warning 6 seconds from now; its "Okay" takes it off the
    // queue and schedules the next one.
    void showWarningPop();
    // The release-note dialog, and its "Okay": the report that the note was seen, then
    // the warnings.
    void _showVersionDialog();
    QCoro::Task<> _handleVersionUpdate();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    // Shows the first queued warning; "Okay" takes that entry off the queue.
    void _showWarningDialog();

    // A release note or warning waits on its timer or is shown: one at a time, so that
    // home-page loads in quick succession never show a notice twice.
    bool _isNoticePending = false;
    // The release whose note was confirmed and reported in this sign-in; its note is not
    // shown again. A report that failed leaves it unset: the next home load shows it again.
    std::optional<QString> _notedRelease;
    // Counts the sign-ins the counts were fetched for: a count or a window's end that
    // belongs to an earlier sign-in changes nothing.
    std::uint64_t _countsSignIn = 0;
};

}  // namespace ferrowin
