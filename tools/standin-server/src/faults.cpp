/*
 * Turns a test's fault request into a Fault and keeps faults per endpoint in a FaultBoard guarded
 * by one mutex. take looks up the exact endpoint first, then "*"; a positive times counts uses
 * down and removes the fault at zero. reset clears the board and bumps a generation counter, so
 * requests sleeping in wait return early.
 */
#include "faults.h"

#include "crypto.h"
#include "json_util.h"

#include <stdexcept>

namespace standin {

Fault Fault::fromJson(const Json &faultBody)
{
    Fault fault;
    const std::string mode = textOf(faultBody, "mode");
    if (mode == "delay")
        fault.mode = Mode::Delay;
    else if (mode == "drop")
        fault.mode = Mode::Drop;
    else if (mode == "malformed")
        fault.mode = Mode::Malformed;
    else if (mode == "status")
        fault.mode = Mode::Status;
    else if (mode == "handleThenDrop")
        fault.mode = Mode::HandleThenDrop;
    else if (mode == "pageCap")
        fault.mode = Mode::PageCap;
    else if (mode == "trickle")
        fault.mode = Mode::Trickle;
    else if (mode == "oversized")
        fault.mode = Mode::Oversized;
    else if (mode == "rows")
        fault.mode = Mode::Rows;
    else
        throw std::invalid_argument("unknown fault mode \"" + mode + "\"");
    // A missing or unreadable status gives 500; the other numeric keys fall back to 0.
    fault.status = static_cast<int>(integerOf(faultBody, "status", 500));
    // A non-string message is kept as its JSON text, e.g. 42 becomes "42"; null or absent leaves
    // no message.
    if (faultBody.contains("message") && !faultBody["message"].is_null())
        fault.message =
            faultBody["message"].is_string() ? faultBody["message"].get<std::string>() : faultBody["message"].dump();
    if (faultBody.contains("body") && faultBody["body"].is_string())
        fault.body = faultBody["body"].get<std::string>();
    // Bytes that are not UTF-8 (a reply with a broken text) cannot travel as a JSON text.
    if (faultBody.contains("bodyBase64") && faultBody["bodyBase64"].is_string()) {
        // bodyBase64 is read after body, so when both are sent the decoded bytes win.
        std::string bytes;
        if (!crypto::base64Decode(faultBody["bodyBase64"].get<std::string>(), bytes))
            throw std::invalid_argument("\"bodyBase64\" is not base64");
        fault.body = std::move(bytes);
    }
    fault.delayMs = static_cast<int>(integerOf(faultBody, "delayMs", 0));
    fault.pageCap = static_cast<int>(integerOf(faultBody, "pageCap", 0));
    fault.bytes = integerOf(faultBody, "bytes", 0);
    // announce stays on unless the key is present and exactly false.
    fault.announce = !faultBody.contains("announce") || faultBody["announce"] != false;
    fault.rows = integerOf(faultBody, "rows", 0);
    fault.endless = faultBody.contains("endless") && faultBody["endless"] == true;
    fault.times = static_cast<int>(integerOf(faultBody, "times", 0));
    return fault;
}

void FaultBoard::set(const std::string &endpoint, Fault fault)
{
    std::lock_guard lock(_mutex);
    _faults[endpoint] = std::move(fault);
}

std::optional<Fault> FaultBoard::take(const std::string &endpoint)
{
    std::lock_guard lock(_mutex);
    auto it = _faults.find(endpoint);
    // A fault set for the exact endpoint takes precedence over the catch-all one.
    if (it == _faults.end())
        it = _faults.find("*");
    if (it == _faults.end())
        return std::nullopt;
    // The copy is made before counting down, so the last use still gets the fault: times 2 serves
    // two takes, then the entry is gone. A times of 0 or less never counts down.
    Fault fault = it->second;
    if (it->second.times > 0 && --it->second.times == 0)
        _faults.erase(it);
    return fault;
}

void FaultBoard::reset()
{
    {
        std::lock_guard lock(_mutex);
        _faults.clear();
        ++_generation;
    }
    // Notified after the lock is released, so woken waiters can take it at once.
    _resets.notify_all();
}

bool FaultBoard::wait(int delayMs)
{
    std::unique_lock lock(_mutex);
    // A reset during the wait changes the generation, and the predicate also guards against
    // spurious wakeups. wait_for returns the predicate's result, so the negation is true only when
    // the full delay passed.
    const std::uint64_t generation = _generation;
    return !_resets.wait_for(lock, std::chrono::milliseconds(delayMs), [&] { return _generation != generation; });
}

}  // namespace standin
