#pragma once

#include "schema.h"

#include <cstdint>
#include <string>

namespace standin {

// Lenient readers of sent maps: a missing key or a value of another kind gives the fallback.
inline std::string textOf(const Json &object, const std::string &key, const std::string &fallback = "")
{
    if (!object.is_object())
        return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

inline std::int64_t integerOf(const Json &object, const std::string &key, std::int64_t fallback = 0)
{
    if (!object.is_object())
        return fallback;
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (it->is_number())
        return it->get<std::int64_t>();
    if (it->is_string()) {
        try {
            std::size_t used = 0;
            const long long value = std::stoll(it->get<std::string>(), &used);
            return used == it->get_ref<const std::string &>().size() ? value : fallback;
        } catch (const std::exception &) {
            return fallback;
        }
    }
    return fallback;
}

inline bool flagOf(const Json &object, const std::string &key)
{
    if (!object.is_object())
        return false;
    const auto it = object.find(key);
    return it != object.end() && (*it == true || *it == "true");
}

inline const Json &memberOf(const Json &object, const std::string &key)
{
    static const Json null;
    if (!object.is_object())
        return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

// Whether a value nests maps and lists more than `limit` levels deep. Walked without recursion,
// so that it may be asked of any value: the code that reads a body afterwards may recurse.
inline bool nestsDeeperThan(const Json &value, std::size_t limit)
{
    std::vector<std::pair<const Json *, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured())
            continue;
        if (depth >= limit)
            return true;
        for (const Json &child : *node)
            pending.emplace_back(&child, depth + 1);
    }
    return false;
}

}  // namespace standin
