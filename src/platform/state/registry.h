#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace ferrowin::state {

class MissingDependency : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The dependency registry: one instance of a type at a time, found by its type.
// It does not own what it holds; an object that is destroyed drops out by itself.
// A type may also be registered as a factory that makes its instance on the first
// lookup (the controllers a route creates on first use).
class Registry {
public:
    static Registry &instance();

    template <typename T>
    void put(T *object)
    {
        m_entries[key<T>()] = Entry{QPointer<QObject>(asQObject(object)), {}, {}};
    }

    // The factory makes T on the first lookup and registers what it made with put(),
    // so later lookups find that instance. It stays usable only while owner lives.
    template <typename T>
    void putLazy(const QObject *owner, std::function<T *()> factory)
    {
        m_entries[key<T>()] = Entry{{},
                                    [make = std::move(factory)]() -> QObject * { return asQObject(make()); },
                                    QPointer<const QObject>(owner)};
    }

    // Removes the entry only while it still names this object, so a newer
    // registration of the same type survives the older one's disposal.
    template <typename T>
    void remove(T *object)
    {
        auto it = m_entries.find(key<T>());
        if (it != m_entries.end() && it->second.object == asQObject(object))
            m_entries.erase(it);
    }

    // Removes a factory that has not made its instance yet, while it is still owner's.
    template <typename T>
    void removeLazy(const QObject *owner)
    {
        auto it = m_entries.find(key<T>());
        if (it != m_entries.end() && it->second.object.isNull() && it->second.factory
            && it->second.factoryOwner == owner)
            m_entries.erase(it);
    }

    // The registered instance; a factory registered for T makes it now.
    template <typename T>
    T *find() const
    {
        auto it = m_entries.find(key<T>());
        if (it == m_entries.end())
            return nullptr;
        if (QObject *object = it->second.object.data())
            return dynamic_cast<T *>(object);
        if (!it->second.factory || it->second.factoryOwner.isNull())
            return nullptr;
        // A copy: making the instance registers it, which rewrites this entry.
        const auto make = it->second.factory;
        return dynamic_cast<T *>(make());
    }

    template <typename T>
    T &get() const
    {
        if (T *object = find<T>())
            return *object;
        throw MissingDependency(std::string("nothing registered for ") + typeid(T).name());
    }

    // Whether T is registered, as an instance or as a factory; makes nothing.
    template <typename T>
    bool has() const
    {
        auto it = m_entries.find(key<T>());
        if (it == m_entries.end())
            return false;
        if (QObject *object = it->second.object.data())
            return dynamic_cast<T *>(object) != nullptr;
        return it->second.factory && !it->second.factoryOwner.isNull();
    }

    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QPointer<QObject> object;
        std::function<QObject *()> factory;
        QPointer<const QObject> factoryOwner;
    };

    template <typename T>
    static std::type_index key()
    {
        return std::type_index(typeid(T));
    }

    template <typename T>
    static QObject *asQObject(T *object)
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            return object;
        else
            return dynamic_cast<QObject *>(object);
    }

    std::unordered_map<std::type_index, Entry> m_entries;
};

}  // namespace ferrowin::state
