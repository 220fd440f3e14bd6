#pragma once

#include "schema.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace standin {

// What tests read back: every request the clients made (method, path, headers without the
// authorization header, the body as sent) and the messages that the server "sent" while handling
// it (one-time codes, reminders, e-mails). Thread-safe.
class RequestLog {
public:
    // Starts an entry and answers its number, under which the reply's status and messages follow.
    std::uint64_t open(Json entry);
    void close(std::uint64_t number, int status, const Json &sent);
    Json entries() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::uint64_t _next = 1;
    std::vector<std::pair<std::uint64_t, Json>> _entries;
};

}  // namespace standin
