#pragma once

#include <QObject>

#include <utility>

namespace ferrowin::state {

// The signal half of an observable value; Qt cannot put signals on a template.
class ObservableBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

// A value that tells its watchers when it really changes. Views connect to changed()
// and redraw the part that shows it; setting an equal value emits nothing.
template <typename T>
class Observable : public ObservableBase {
public:
    explicit Observable(T initial = T{}, QObject *parent = nullptr)
        : ObservableBase(parent), m_value(std::move(initial))
    {}

    const T &get() const { return m_value; }
    const T &operator()() const { return m_value; }

    void set(T value)
    {
        if (m_value == value)
            return;
        m_value = std::move(value);
        emit changed();
    }

    // For values whose type has no useful equality (lists of records): always emits.
    void replace(T value)
    {
        m_value = std::move(value);
        emit changed();
    }

    // Changes the value in place and emits once.
    template <typename Fn>
    void update(Fn &&change)
    {
        change(m_value);
        emit changed();
    }

private:
    T m_value;
};

}  // namespace ferrowin::state
