#pragma once

#include "platform/state/observable.h"

#include <QObject>
#include <QString>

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

    bool isSpeedTesting = false;
    state::Observable<QString> downloadSpeed{QStringLiteral("...")};

    state::Observable<ButtonState> buttonState{ButtonState::Idle};
    state::Observable<bool> isBusy{false};
};

}  // namespace ferrowin
