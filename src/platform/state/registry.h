#pragma once

#include <QObject>
#include <QPointer>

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
class Registry {
public:
    static Registry &instance();

    template <typename T>
    void put(T *object)
    {
        m_entries[std::type_index(typeid(T))] = QPointer<QObject>(asQObject(object));
    }

    // Removes the entry only while it still names this object, so a newer
    // registration of the same type survives the older one's disposal.
    template <typename T>
    void remove(T *object)
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it != m_entries.end() && it->second == asQObject(object))
            m_entries.erase(it);
    }

    template <typename T>
    T *find() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end() || it->second.isNull())
            return nullptr;
        return dynamic_cast<T *>(it->second.data());
    }

    template <typename T>
    T &get() const
    {
        if (T *object = find<T>())
            return *object;
        throw MissingDependency(std::string("nothing registered for ") + typeid(T).name());
    }

    template <typename T>
    bool has() const { return find<T>() != nullptr; }

    void clear() { m_entries.clear(); }

private:
    template <typename T>
    static QObject *asQObject(T *object)
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            return object;
        else
            return dynamic_cast<QObject *>(object);
    }

    std::unordered_map<std::type_index, QPointer<QObject>> m_entries;
};

}  // namespace ferrowin::state
