#pragma once

#include "platform/state/controller.h"
#include "platform/state/registry.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace ferrowin::state {

// The controllers one opened route owns. Its binding puts them here, at once or as a
// factory for the first lookup; they are registered in the dependency registry while
// the scope is in use, and closed together when the route leaves the stack.
class ControllerScope : public QObject {
    Q_OBJECT
public:
    template <typename T>
    using Maker = std::function<std::unique_ptr<T>()>;

    explicit ControllerScope(ControllerOrigin origin, QObject *parent = nullptr);
    ~ControllerScope() override;

    const ControllerOrigin &origin() const { return m_origin; }

    // Makes the controller now. Without a maker, T is default-constructed.
    template <typename T>
    T &put(Maker<T> make = {})
    {
        return static_cast<T &>(*build(addSlot<T>(std::move(make))));
    }

    // Registers a factory: the controller is made on its first lookup, through find()
    // here or through the registry.
    template <typename T>
    void lazyPut(Maker<T> make = {})
    {
        Slot &slot = addSlot<T>(std::move(make));
        slot.publish(*this, slot);
    }

    // This scope's controller of type T, made now when it was put lazily; nullptr when
    // the scope holds none, or is closed.
    template <typename T>
    T *find()
    {
        for (Slot &slot : m_slots) {
            if (slot.type == std::type_index(typeid(T)))
                return static_cast<T *>(build(slot));
        }
        return nullptr;
    }

    // Registers this scope's controllers again, for a route that is back on top: an
    // older copy of the route below a newer one answers lookups again once the newer
    // one has gone.
    void activate();
    // Withdraws the controllers from the registry and runs their close hooks, the
    // newest first. Further lookups here find nothing.
    void close();
    bool isClosed() const { return m_closed; }

private:
    struct Slot {
        std::type_index type;
        Maker<Controller> make;
        QPointer<Controller> instance;
        std::function<void(ControllerScope &, Slot &)> publish;
        std::function<void(ControllerScope &, Slot &)> withdraw;
    };

    template <typename T>
    Slot &addSlot(Maker<T> make)
    {
        static_assert(std::is_base_of_v<Controller, T>, "a scope holds controllers");
        for (const Slot &slot : m_slots) {
            if (slot.type == std::type_index(typeid(T)))
                throw std::logic_error("a route's binding puts one controller of a type");
        }
        Maker<Controller> maker;
        if (make) {
            maker = [make = std::move(make)]() -> std::unique_ptr<Controller> { return make(); };
        } else if constexpr (std::is_default_constructible_v<T>) {
            maker = []() -> std::unique_ptr<Controller> { return std::make_unique<T>(); };
        } else {
            throw std::logic_error("a controller without a default constructor needs a maker");
        }
        m_slots.push_back(Slot{std::type_index(typeid(T)), std::move(maker), {}, &publishSlot<T>, &withdrawSlot<T>});
        return m_slots.back();
    }

    template <typename T>
    static void publishSlot(ControllerScope &scope, Slot &slot)
    {
        auto &registry = Registry::instance();
        if (slot.instance)
            registry.put<T>(static_cast<T *>(slot.instance.data()));
        else
            registry.putLazy<T>(&scope, [&scope, &slot]() -> T * { return static_cast<T *>(scope.build(slot)); });
    }

    template <typename T>
    static void withdrawSlot(ControllerScope &scope, Slot &slot)
    {
        auto &registry = Registry::instance();
        if (slot.instance)
            registry.remove<T>(static_cast<T *>(slot.instance.data()));
        registry.removeLazy<T>(&scope);
    }

    Controller *build(Slot &slot);

    ControllerOrigin m_origin;
    std::deque<Slot> m_slots;                   // a deque: slots stay in place while more are added
    std::vector<QPointer<Controller>> m_built;  // in the order they were made
    bool m_closed = false;
};

}  // namespace ferrowin::state
