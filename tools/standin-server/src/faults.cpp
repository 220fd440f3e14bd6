#include "faults.h"

#include "json_util.h"

#include <stdexcept>

namespace standin {

Fault Fault::fromJson(const Json &spec)
{
    Fault fault;
    const std::string mode = textOf(spec, "mode");
    if (mode == "delay") fault.mode = Mode::Delay;
    else if (mode == "drop") fault.mode = Mode::Drop;
    else if (mode == "malformed") fault.mode = Mode::Malformed;
    else if (mode == "status") fault.mode = Mode::Status;
    else throw std::invalid_argument("unknown fault mode \"" + mode + "\"");
    fault.status = static_cast<int>(integerOf(spec, "status", 500));
    if (spec.contains("message") && !spec["message"].is_null())
        fault.message = spec["message"].is_string() ? spec["message"].get<std::string>() : spec["message"].dump();
    if (spec.contains("body") && spec["body"].is_string())
        fault.body = spec["body"].get<std::string>();
    fault.delayMs = static_cast<int>(integerOf(spec, "delayMs", 0));
    fault.times = static_cast<int>(integerOf(spec, "times", 0));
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
    if (it == _faults.end())
        it = _faults.find("*");
    if (it == _faults.end())
        return std::nullopt;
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
    _resets.notify_all();
}

void FaultBoard::wait(int delayMs)
{
    std::unique_lock lock(_mutex);
    const std::uint64_t generation = _generation;
    _resets.wait_for(lock, std::chrono::milliseconds(delayMs), [&] { return _generation != generation; });
}

} // namespace standin
