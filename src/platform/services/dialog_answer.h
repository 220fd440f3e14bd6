#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <memory>
#include <optional>

namespace ferrowin::services {

// Awaits the answer of a dialog: the first emission of one of its signals, turned into
// a value by read(), or ifGone when the dialog is destroyed first. The awaiting
// coroutine resumes from the event loop, never inside the dialog's own code, so a
// dialog that deletes itself on closing cannot take the answer with it.
template <typename Value>
class DialogAnswer {
public:
    template <typename Dialog, typename Signal, typename Read>
    DialogAnswer(Dialog *dialog, Signal signal, Read read, Value ifGone) : m_state(std::make_shared<State>())
    {
        auto state = m_state;
        state->answered =
            QObject::connect(dialog, signal, [state, read](auto &&...arguments) { state->settle(read(arguments...)); });
        state->destroyed = QObject::connect(dialog, &QObject::destroyed, [state, ifGone] { state->settle(ifGone); });
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        m_state->awaiting = awaiting;
        if (m_state->value)
            m_state->resumeLater();
    }
    Value await_resume() { return std::move(*m_state->value); }

private:
    struct State : std::enable_shared_from_this<State> {
        std::optional<Value> value;
        std::coroutine_handle<> awaiting;
        QMetaObject::Connection answered, destroyed;

        void settle(Value answer)
        {
            if (value)
                return;
            value = std::move(answer);
            QObject::disconnect(answered);
            QObject::disconnect(destroyed);
            if (awaiting)
                resumeLater();
        }
        void resumeLater()
        {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [self = this->shared_from_this()] { self->awaiting.resume(); },
                Qt::QueuedConnection);
        }
    };

    std::shared_ptr<State> m_state;
};

}  // namespace ferrowin::services
