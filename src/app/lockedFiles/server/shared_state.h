#pragma once

#include "app/lockedFiles/forms/button_state.h"
#include "platform/forms/form.h"
#include "platform/state/observable.h"

#include <QString>

#include <optional>

namespace ferrowin {

// What the shared layer reads and sets of the application state, in narrow parts. The
// application state (GlobalController) is each of them and registers itself as each in
// the dependency registry; the shared widgets and helpers find the part they need there,
// and do without it while none is registered (a widget tested on its own).

// The form that the generic form page shows and the state of its save.
class FormState {
public:
    virtual ~FormState() = default;

    // The form that the generic form page shows; each opening of the page renews it.
    forms::FormKey formKey;
    // A save, delete or export is running; set at start until the first home-page load.
    state::Observable<bool> isSubmitting{true};
    // The running image upload's progress, shown by the uploading image slot.
    state::Observable<double> uploadProgress{0.0};
    state::Observable<ButtonState> buttonState{ButtonState::Idle};
    // What the change-password sheet's field holds.
    state::Observable<QString> newPassword;
};

// The record rights of the signed-in staff member, asked before a form or a delete opens.
// A refusal shows the "Limited Access!" warning banner; the caller then does nothing more.
class RecordRights {
public:
    virtual ~RecordRights() = default;
    virtual bool isAddAllowed() const = 0;
    virtual bool isEditAllowed() const = 0;
    virtual bool isDeleteAllowed() const = 0;
};

// The signed-in staff member as a sign-in names them, so that a password can be proven
// by signing in with it.
struct StaffSignInNames {
    QString countryCode;
    QString regContact;
    QString loginUserName;
};

class SignedInStaff {
public:
    virtual ~SignedInStaff() = default;
    // Nothing while the staff record or the business record is not loaded.
    virtual std::optional<StaffSignInNames> staffSignInNames() const = 0;
};

// The sign-in session as the failure road and the shell's navigation see it.
class SessionState {
public:
    virtual ~SessionState() = default;

    // Set by the local sign-out, cleared by sign-in: further sign-outs do nothing while it
    // is set. Banners are not silenced by it: the screens used while signed out speak.
    bool isLoggedOut = false;
    // "y-MM-dd" of the last working-data load; "" forces a reload through the splash.
    state::Observable<QString> syncDate;
    // The highlighted side-menu entry's id; "" for none.
    state::Observable<QString> selectedSideKey;

    // Forgets what the screens learnt for one sign-in; the local sign-out runs it.
    virtual void forgetSignedInFigures() = 0;
};

// Whether the program is online, as the connectivity monitor last heard.
class ConnectivityState {
public:
    virtual ~ConnectivityState() = default;

    qint64 connectivityEventCount = 0;
    state::Observable<qint64> connectionStatus{1};  // 1 online, 0 offline
};

}  // namespace ferrowin
