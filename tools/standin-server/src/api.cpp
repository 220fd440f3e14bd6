/*
 * Holds the server's call helpers and endpoint table: a call records outgoing messages, can
 * release its lock around work and needs a club for token-bound work. The table maps endpoint
 * names to handlers, with a fallback to a registered prefix that ends in a slash.
 */
#include "api.h"

#include "api_error.h"

namespace standin {

// Details are merged after channel, to and text, so a detail with one of those keys overwrites it.
void Call::send(const std::string &channel, const std::string &to, const std::string &text, Json details)
{
    Json message = {{"channel", channel}, {"to", to}, {"text", text}};
    for (auto &[key, value] : details.items())
        message[key] = std::move(value);
    sent.push_back(std::move(message));
    if (state.console) {
        std::fprintf(state.console, "stand-in sent by %s to %s: %s\n", channel.c_str(), to.c_str(), text.c_str());
        std::fflush(state.console);
    }
}

// Work runs unlocked, and the lock is retaken even when work throws, so the caller always ends up
// holding it again.
void Call::withoutLock(const std::function<void()> &work)
{
    if (!lock) {
        work();
        return;
    }
    lock->unlock();
    try {
        work();
    } catch (...) {
        lock->lock();
        throw;
    }
    lock->lock();
}

Club &Call::requireClub() const
{
    if (!club)
        throw ApiError(401, "Invalid Token");
    return *club;
}

// writeData must append exactly one JSON value, since it goes straight between {"data": and the
// message.
Reply textReply(const std::function<void(std::string &out)> &writeData, const std::string &message)
{
    std::string text = R"({"data":)";
    writeData(text);
    text += R"(,"message":)" + Json(message).dump() + "}";
    return {nullptr, message, std::move(text)};
}

void Api::add(const std::string &name, const std::string &method, Access access, Handler handler)
{
    _endpoints[name] = {method, access, std::move(handler)};
}

// An exact name wins. Otherwise the name up to its last slash is tried, so "common/media/abc"
// falls back to "common/media/".
const Endpoint *Api::find(const std::string &name) const
{
    if (const auto it = _endpoints.find(name); it != _endpoints.end())
        return &it->second;
    const auto slash = name.rfind('/');
    if (slash == std::string::npos)
        return nullptr;
    const auto it = _endpoints.find(name.substr(0, slash + 1));
    return it == _endpoints.end() ? nullptr : &it->second;
}

}  // namespace standin
