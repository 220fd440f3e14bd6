/*
 * Keeps request entries in the order they were opened, under one mutex: open fills in a null
 * status and an empty sent list and returns the entry's number, and close later writes the real
 * ones under that number.
 */
#include "request_log.h"

namespace standin {

std::uint64_t RequestLog::open(Json entry)
{
    std::lock_guard lock(_mutex);
    const std::uint64_t number = _next++;
    entry["status"] = nullptr;
    entry["sent"] = Json::array();
    _entries.emplace_back(number, std::move(entry));
    return number;
}

void RequestLog::close(std::uint64_t number, int status, const Json &sent)
{
    std::lock_guard lock(_mutex);
    // Searched from the newest entry, where an open request usually sits; a number that is unknown
    // or already cleared is ignored.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->first == number) {
            it->second["status"] = status;
            it->second["sent"] = sent;
            return;
        }
    }
}

Json RequestLog::entries() const
{
    std::lock_guard lock(_mutex);
    Json all = Json::array();
    for (const auto &[number, entry] : _entries)
        all.push_back(entry);
    return all;
}

void RequestLog::clear()
{
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace standin
