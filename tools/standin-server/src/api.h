#pragma once

#include "club.h"
#include "one_time_codes.h"
#include "query.h"
#include "schema.h"
#include "sessions.h"
#include "sign_in_limits.h"
#include "tokens.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

// Everything the endpoints share; guarded by the server's one lock while a request is handled.
struct ServerState {
    explicit ServerState(std::optional<std::filesystem::path> dataDir) : clubs(std::move(dataDir)) {}

    ClubRegistry clubs;
    TokenIssuer tokens;
    Sessions sessions;
    SignInLimits signIns;
    OneTimeCodes codes;
    IdSource ids;  // for staff records made before their club exists (sign-up)
    Json release;  // the release record of "common/getSoftwareVersion"
    // Where the messages "sent" are also written for a person to read (the local trial, which
    // has no gateway); none: nowhere.
    std::FILE *console = nullptr;
};

// One request on its way through an endpoint.
struct Call {
    ServerState &state;
    std::string endpoint;
    const Json &body;
    std::int64_t now;
    std::string token;                             // the bearer token, on endpoints that need one
    Club *club = nullptr;                          // the token's club
    const Json *staff = nullptr;                   // the signed-in staff member
    Json sent = Json::array();                     // what the server "sent" while handling, for the request log
    Deadline deadline = {};                        // by when the request's queries must have run
    std::unique_lock<std::mutex> *lock = nullptr;  // the server's one lock, held while handling

    // Records a message as sent, and writes it to the console where there is one; the stand-in
    // delivers nothing. `details` (the code or password in it) go to the request log only.
    void send(const std::string &channel, const std::string &to, const std::string &text,
              Json details = Json::object());
    Club &requireClub() const;
    // Runs slow work that reads nothing shared (hashing a password) without the server's lock,
    // so that the other clubs' requests go on meanwhile. What the handler read of the shared
    // data before may have changed when it returns.
    void withoutLock(const std::function<void()> &work);
};

struct Reply {
    Json data;
    std::string message;
    // The whole reply as JSON text, when the endpoint wrote it itself (see `textReply`); then
    // `data` is not used.
    std::optional<std::string> text = std::nullopt;
};

// A reply whose "data" is written as JSON text by `writeData`, straight into the reply's
// buffer, so that a large page is copied once.
Reply textReply(const std::function<void(std::string &out)> &writeData, const std::string &message);

enum class Access { Open, Token };
using Handler = std::function<Reply(Call &)>;

struct Endpoint {
    std::string method;
    Access access;
    Handler handler;
};

// The endpoints under "/ferrowin/_api/", by name. A name ending in "/" also serves every name that
// begins with it ("common/media/" serves each upload folder).
class Api {
public:
    void add(const std::string &name, const std::string &method, Access access, Handler handler);
    const Endpoint *find(const std::string &name) const;

private:
    std::map<std::string, Endpoint> _endpoints;
};

void addCollectionRoutes(Api &api);
void addAccountRoutes(Api &api);
void addMemberRoutes(Api &api);
void addShareRoutes(Api &api);

}  // namespace standin
