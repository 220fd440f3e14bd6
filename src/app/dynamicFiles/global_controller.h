#pragma once

#include "platform/forms/form.h"
#include "platform/state/observable.h"

#include <QObject>
#include <QString>

#include <optional>

namespace ferrowin {

enum class ButtonState { Idle, Loading, Success, Fail };

// The one application-wide object: it lives for the whole run and is reached through
// the dependency registry.
class GlobalController : public QObject {
    Q_OBJECT
public:
    explicit GlobalController(QObject *parent = nullptr);
    ~GlobalController() override;

    static GlobalController *find();  // the registered instance, or nullptr

    // Set by the local sign-out, cleared by sign-in: banners and further sign-outs are
    // silent while it is set.
    bool isLoggedOut = false;
    // Date text ("y-MM-dd") of the last working-data load; "" when none is valid.
    state::Observable<QString> syncDate;
    // The installed program's version text; none until the splash has read it.
    std::optional<QString> packageInfo;

    bool isSpeedTesting = false;
    state::Observable<QString> downloadSpeed{QStringLiteral("...")};

    state::Observable<ButtonState> buttonState{ButtonState::Idle};
    // A save, delete or export is running; set at start until the first home-page load.
    state::Observable<bool> isSubmitting{true};
    // The form that the generic form page shows; each opening of the page renews it.
    forms::FormKey formKey;
    state::Observable<bool> isBusy{false};
};

}  // namespace ferrowin
