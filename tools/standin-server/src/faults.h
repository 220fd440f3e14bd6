#pragma once

#include "schema.h"

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

// A test's instruction to misbehave on one endpoint ("common/getAll", "/5mb.zip", or "*" for all).
struct Fault {
    // HandleThenDrop: the request is handled (and its changes kept), then the connection
    // ends without a reply, as when the network fails after the server did the work.
    // PageCap: a list is answered in pages of at most pageCap documents, however many
    // were asked for (none or 0 included), as a server that pages by its own rule.
    // Trickle: a success whose body never ends, one space every delayMs, until the client
    // gives up or the board is reset.
    // Oversized: a success of `bytes` bytes ({"data": "xxx..."}, or `body` followed by
    // spaces), made as it is sent and never held whole; its Content-Length is announced or,
    // with announce false, not.
    // Rows: a list page of `rows` copies of the row `body`, however many were asked for,
    // made as it is sent; with endless, every page says a next one follows.
    enum class Mode { Delay, Drop, Malformed, Status, HandleThenDrop, PageCap, Trickle, Oversized, Rows };
    Mode mode = Mode::Status;
    int status = 500;
    std::optional<std::string> message;  // none: the error body carries no "message"
    std::optional<std::string> body;     // a raw body in place of {"message": ...}
    int delayMs = 0;
    int pageCap = 0;
    std::int64_t bytes = 0;
    bool announce = true;
    std::int64_t rows = 0;
    bool endless = false;
    int times = 0;  // 0: until reset

    // Reads {"endpoint", "mode", "status", "message", "body", "delayMs", "pageCap", "bytes",
    // "announce", "rows", "endless", "times"}; throws
    // std::invalid_argument on a mode it does not know.
    static Fault fromJson(const Json &faultBody);
};

// The faults set by tests, consumed as requests arrive. Thread-safe.
class FaultBoard {
public:
    void set(const std::string &endpoint, Fault fault);
    // The fault for this endpoint, if any; counts one use.
    std::optional<Fault> take(const std::string &endpoint);
    // Clears every fault and wakes delayed requests, so a test's reset never waits on them.
    void reset();
    // Waits for the fault's delay, or less when the board is reset meanwhile; false when
    // it was reset.
    bool wait(int delayMs);

private:
    std::mutex _mutex;
    std::condition_variable _resets;
    std::uint64_t _generation = 0;
    std::map<std::string, Fault> _faults;
};

}  // namespace standin
