#include "server.h"

#include "api.h"
#include "api_error.h"
#include "assistant.h"
#include "crypto.h"
#include "dates.h"
#include "drop.h"
#include "faults.h"
#include "json_util.h"
#include "request_log.h"
#include "seed.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>

namespace standin {
namespace {

// The same text answers a header without the "Bearer " prefix and a token the issuer cannot parse.
constexpr const char *kMalformedToken =
    "FastifyError [FST_JWT_AUTHORIZATION_TOKEN_INVALID]: Authorization token is invalid: The token is malformed.";
// The speed-test download is this many zero bytes, built once per server and sent whole.
constexpr std::size_t kSpeedTestBytes = 5'000'000;
// 64 << 20 is 67,108,864 bytes; the library refuses any request body larger than that.
constexpr std::size_t kMaxBodyBytes = 64u << 20;
// No form or query nests anywhere near this deep; a body that does is refused before any code
// walks it.
constexpr std::size_t kMaxBodyDepth = 64;
// Every path starting with this prefix needs the secret header; the pre-routing handler turns away
// any request without it.
constexpr const char *kControlPrefix = "/__control/";
constexpr const char *kControlSecretHeader = "x-control-secret";

// A reply body made as it is sent, one piece at a time, for the faults whose bodies are
// too large to hold.
class MadeBody {
public:
    virtual ~MadeBody() = default;
    // The next piece; false once the body has ended.
    virtual bool next(std::string &piece) = 0;
    // The total length, which sendMadeBody reads only when it announces the body's length up
    // front.
    virtual std::int64_t size() const = 0;
};

// Pieces aim at this size. A piece can run slightly over it by the head, the tail or one row.
constexpr std::int64_t kMadePiece = 64 * 1024;

// {"data": "xxx..."}, or the given head followed by spaces: exactly `bytes` long (at
// least its head and tail).
class OversizedBody : public MadeBody {
public:
    // The size is raised to at least head plus tail, so the frame always fits. With the default
    // head of 10 characters and tail of 2, asking for 5 bytes gives 12.
    OversizedBody(std::int64_t bytes, const std::optional<std::string> &head)
        : _head(head ? *head : std::string(R"({"data": ")")),
          _tail(head ? "" : R"("})"),
          _fill(head ? ' ' : 'x'),
          _size(std::max<std::int64_t>(bytes, std::int64_t(_head.size() + _tail.size())))
    {}
    // The first piece carries the head. Fill is capped so that the tail still fits, and the tail
    // is appended to whichever piece reaches the total. For 100 bytes with the defaults, one piece
    // holds 10 + 88 + 2 bytes, and the next call returns false.
    bool next(std::string &piece) override
    {
        if (_sent >= _size)
            return false;
        piece.clear();
        if (_sent == 0)
            piece = _head;
        const std::int64_t fill =
            std::min<std::int64_t>(kMadePiece, _size - std::int64_t(_tail.size()) - _sent - std::int64_t(piece.size()));
        piece.append(std::size_t(std::max<std::int64_t>(fill, 0)), _fill);
        if (_sent + std::int64_t(piece.size()) + std::int64_t(_tail.size()) >= _size)
            piece += _tail;
        _sent += std::int64_t(piece.size());
        return true;
    }
    std::int64_t size() const override { return _size; }

private:
    std::string _head;
    std::string _tail;
    char _fill;
    std::int64_t _size;
    std::int64_t _sent = 0;
};

// A list page of `rows` copies of one row, with its paging keys.
class RowsBody : public MadeBody {
public:
    // When endless is set, the page claims a next page, page + 1, so a client that follows pages
    // never reaches an end.
    RowsBody(std::string row, std::int64_t rows, bool endless, std::int64_t page)
        : _row(std::move(row)), _rows(rows), _endless(endless), _page(page)
    {}
    // The first piece opens the docs list. Rows are added, comma-separated, until the piece
    // reaches kMadePiece, and the piece that adds the last row also closes the list and the reply.
    // With zero rows, the first call yields an empty list already closed, and the second call
    // returns false.
    bool next(std::string &piece) override
    {
        if (_ended)
            return false;
        piece.clear();
        if (!_begun) {
            piece = R"({"data": {"docs": [)";
            _begun = true;
        }
        while (_made < _rows && std::int64_t(piece.size()) < kMadePiece) {
            if (_made++ > 0)
                piece += ',';
            piece += _row;
        }
        if (_made >= _rows) {
            piece += _endless ? R"(], "hasNextPage": true, "nextPage": )" + std::to_string(_page + 1)
                              : std::string(R"(], "hasNextPage": false, "nextPage": null)");
            piece += R"(}, "message": "Data found"})";
            _ended = true;
        }
        return true;
    }
    // Always 0, because the Rows fault sends this body chunked and never announces a length.
    std::int64_t size() const override { return 0; }

private:
    std::string _row;
    std::int64_t _rows;
    bool _endless;
    std::int64_t _page;
    std::int64_t _made = 0;
    bool _begun = false;
    bool _ended = false;
};

void writeJson(httplib::Response &res, int status, const Json &body)
{
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

// Errors carry only a message key, with no data.
void writeError(httplib::Response &res, int status, const std::string &message)
{
    writeJson(res, status, Json{{"message", message}});
}

// Header names are lowercased only for the comparison and are logged as sent. A name repeated with
// the same spelling keeps its last value, because a JSON object holds one value per key.
Json loggedHeaders(const httplib::Headers &headers)
{
    Json out = Json::object();
    for (const auto &[name, value] : headers) {
        std::string lower = name;
        for (char &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The token stays out of the log; the other four are the library's own notes.
        if (lower == "authorization" || lower == "remote_addr" || lower == "remote_port" || lower == "local_addr"
            || lower == "local_port")
            continue;
        out[name] = value;
    }
    return out;
}

// Looks only at the text after the last dot and compares it case-sensitively. "photo.JPG", "notes"
// and "a.tar.gz" all get application/octet-stream.
const char *mimeTypeOf(const std::string &name)
{
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    if (ext == "png")
        return "image/png";
    if (ext == "gif")
        return "image/gif";
    if (ext == "pdf")
        return "application/pdf";
    if (ext == "zip")
        return "application/zip";
    if (ext == "txt")
        return "text/plain";
    if (ext == "json")
        return "application/json";
    return "application/octet-stream";
}

// The release record the server starts with, created and updated at startup time. The release
// control route can overwrite any of its keys later.
Json defaultRelease(std::int64_t now)
{
    const std::string stamp = dates::toIso(now);
    return {{"_id", "65f0c0de0000000000000001"},
            {"softVersion", "1.0.0"},
            {"softBuild", "1"},
            {"softName", "Ferrowin"},
            {"softMessage", "Faster lists and clearer receipts."},
            {"userVersion", "1.0.0"},
            {"otherVersion", "1.0.0"},
            {"status", 1},
            {"createdAt", stamp},
            {"updatedAt", stamp},
            {"forceUpdate", false},
            {"specialMessage", ""}};
}

}  // namespace

struct StandinServer::Impl {
    ServerOptions options;
    httplib::Server http;
    std::mutex mutex;  // one request at a time inside the data
    ServerState state;
    FaultBoard faults;
    AssistantBoard assistant;
    RequestLog log;
    Api api;
    // Stays -1 until bind succeeds; Drop faults use it to find the connection to close.
    int port = -1;
    // Moved on by the test controls, so that a test can let a code expire without waiting.
    std::atomic<std::int64_t> clockOffsetMs{0};
    // Built once per server and reused for every speed-test request.
    std::string speedTestFile = std::string(kSpeedTestBytes, '\0');
    // Stays empty unless test controls are on, in which case no control route is registered
    // either.
    std::string controlSecret;

    // Loads the clubs saved in the data directory. Only when nothing loads does it seed, add the
    // extra members and write them out, so a restart with saved data ignores the seed and
    // extraMembers options. The control secret is 32 random bytes written as 64 hex characters.
    explicit Impl(ServerOptions opts) : options(std::move(opts)), state(options.dataDir)
    {
        if (options.showMessages)
            state.console = stderr;
        const std::int64_t now = dates::nowMs();
        state.release = defaultRelease(now);
        if (!state.clubs.load()) {
            seedClub(state.clubs, options.seed, now);
            addSeedMembers(state.clubs, options.extraMembers, now);
            state.clubs.persistAll();
        }
        addCollectionRoutes(api);
        addAccountRoutes(api);
        addMemberRoutes(api);
        addShareRoutes(api);
        if (options.control)
            controlSecret = crypto::toHex(crypto::randomBytes(32));
        routes();
    }

    // Answers a fault set by a test; true when the request is answered (or dropped) by it.
    // handledFault, where given, receives a fault that lets the request be handled (and
    // changes how); elsewhere such a fault drops the request at once, or does nothing.
    bool misbehave(const std::string &key, const httplib::Request &req, httplib::Response &res, std::uint64_t entry,
                   std::optional<Fault> *handledFault = nullptr)
    {
        // No fault for this key means the request is handled normally.
        const auto fault = faults.take(key);
        if (!fault)
            return false;
        switch (fault->mode) {
        // A page cap only changes the request, so it is passed to handleApi. Without handledFault
        // it has no effect.
        case Fault::Mode::PageCap:
            if (handledFault)
                *handledFault = fault;
            return false;
        case Fault::Mode::HandleThenDrop:
            if (handledFault) {
                *handledFault = fault;
                return false;
            }
            // A handle-then-drop fault on an endpoint that cannot handle and then drop acts as a
            // delay.
            [[fallthrough]];
        // Waits and then lets the handler answer as usual; the handler closes the log entry.
        case Fault::Mode::Delay:
            faults.wait(fault->delayMs);
            return false;
        case Fault::Mode::Drop:
            // The connection is cut with no reply, and the log entry closes with status 0.
            dropConnection(port, req.remote_port);
            log.close(entry, 0, Json::array());
            return true;
        case Fault::Mode::Malformed:
            res.status = 200;
            // Cut off mid-string, so the client gets a 200 whose body cannot be parsed.
            res.set_content(R"({"data": {"docs": [{"_id": "6)", "application/json; charset=utf-8");
            break;
        case Fault::Mode::Trickle:
            res.status = 200;
            // Writes one space per wait, with delays of at least 1 ms, for as long as faults.wait
            // returns true. Returning false then ends the stream without a proper end. The log
            // entry closes with 0 when the library releases the response.
            res.set_chunked_content_provider(
                "application/json; charset=utf-8",
                [this, delayMs = std::max(fault->delayMs, 1)](std::size_t, httplib::DataSink &sink) {
                    while (faults.wait(delayMs)) {
                        if (!sink.write(" ", 1))
                            return false;
                    }
                    return false;
                },
                [this, entry](bool) { log.close(entry, 0, Json::array()); });
            return true;
        case Fault::Mode::Oversized:
            sendMadeBody(res, entry, std::make_shared<OversizedBody>(fault->bytes, fault->body), fault->announce);
            return true;
        case Fault::Mode::Rows: {
            // A body that does not parse, or that lacks usePage, counts as page 1. The next page
            // an endless list reports is this page plus one.
            const Json asked = Json::parse(req.body, nullptr, false);
            const std::int64_t page = asked.is_object() ? integerOf(asked, "usePage", 1) : 1;
            sendMadeBody(res, entry,
                         std::make_shared<RowsBody>(fault->body.value_or("{}"), fault->rows, fault->endless, page),
                         false);
            return true;
        }
        case Fault::Mode::Status:
            // Sends the configured body as given when there is one; otherwise it sends a message
            // object, or an empty object when no message is set.
            res.status = fault->status;
            if (fault->body)
                res.set_content(*fault->body, "application/json; charset=utf-8");
            else
                writeJson(res, fault->status, fault->message ? Json{{"message", *fault->message}} : Json::object());
            break;
        }
        // Reached only by the Malformed and Status faults, whose replies are complete at this
        // point.
        log.close(entry, res.status, Json::array());
        return true;
    }

    // Sends a body made piece by piece as it goes out, announced with its length or chunked.
    void sendMadeBody(httplib::Response &res, std::uint64_t entry, std::shared_ptr<MadeBody> body, bool announce)
    {
        // The provider ignores offsets and relies on the library asking for pieces in order. The
        // shared_ptr keeps the body alive for as long as the providers hold it.
        res.status = 200;
        const auto provide = [body](std::size_t, httplib::DataSink &sink) {
            std::string piece;
            if (!body->next(piece)) {
                sink.done();
                return true;
            }
            return sink.write(piece.data(), piece.size());
        };
        // Logs 200 when the body went out completely and 0 when the transfer broke off.
        const auto closed = [this, entry](bool success) { log.close(entry, success ? 200 : 0, Json::array()); };
        if (announce)
            res.set_content_provider(
                std::size_t(body->size()), "application/json; charset=utf-8",
                [provide](std::size_t offset, std::size_t, httplib::DataSink &sink) { return provide(offset, sink); },
                closed);
        else
            res.set_chunked_content_provider("application/json; charset=utf-8", provide, closed);
    }

    // Only a server with test controls keeps a log: it holds bodies as sent, passwords included,
    // and nobody else could read it.
    std::uint64_t record(const httplib::Request &req)
    {
        // Returns entry 0 when logging is off, and later calls still pass that 0 to log.close.
        if (!options.control)
            return 0;
        return log.open({{"method", req.method},
                         {"path", req.path},
                         {"target", req.target},
                         {"headers", loggedHeaders(req.headers)},
                         {"body", req.body}});
    }

    // Checks run in this order: a header without the case-sensitive "Bearer " prefix, then a token
    // the issuer calls malformed, then a token that is not valid or has no live session, then a
    // club named by newDbName that cannot be found, then a staff _id that is missing or has status
    // 0. Each failure answers 401 with its own message, and on success the call holds the token,
    // the club and the staff record.
    void authenticate(Call &call, const httplib::Request &req)
    {
        const std::string header = req.get_header_value("authorization");
        static const std::string bearer = "Bearer ";
        if (header.compare(0, bearer.size(), bearer) != 0)
            throw ApiError(401, kMalformedToken);
        call.token = header.substr(bearer.size());
        const auto result = state.tokens.verify(call.token);
        if (result.check == TokenIssuer::Check::Malformed)
            throw ApiError(401, kMalformedToken);
        if (result.check != TokenIssuer::Check::Valid || !state.sessions.holds(call.token, result.claims))
            throw ApiError(401, "Invalid Token");
        call.club = state.clubs.find(textOf(result.claims, "newDbName"));
        if (!call.club)
            throw ApiError(401, "Invalid Token");
        call.staff = call.club->findById("AdminStaff", textOf(result.claims, "_id"));
        if (!call.staff || integerOf(*call.staff, "status") == 0)
            throw ApiError(401, "Invalid Login!");
    }

    // Whether the request carries a live sign-in of the club.
    bool holdsTokenOf(const httplib::Request &req, const std::string &db)
    {
        const std::string header = req.get_header_value("authorization");
        static const std::string bearer = "Bearer ";
        if (header.compare(0, bearer.size(), bearer) != 0)
            return false;
        const std::string token = header.substr(bearer.size());
        const auto result = state.tokens.verify(token);
        return result.check == TokenIssuer::Check::Valid && state.sessions.holds(token, result.claims)
               && textOf(result.claims, "newDbName") == db;
    }

    void handleApi(const httplib::Request &req, httplib::Response &res)
    {
        // The endpoint name is everything after /_api/, slashes included, and it is also the key a
        // fault is set under.
        const std::string name = req.matches[1];
        const std::uint64_t entry = record(req);
        std::optional<Fault> handledFault;
        if (misbehave(name, req, res, entry, &handledFault))
            return;
        // The drop happens only after the handler has run and its changes have been persisted.
        const bool dropAfterHandling = handledFault && handledFault->mode == Fault::Mode::HandleThenDrop;
        Json sent = Json::array();
        try {
            const Endpoint *endpoint = api.find(name);
            // An unknown endpoint and a known one called with the wrong method both get the same
            // 404 message.
            if (!endpoint || endpoint->method != req.method)
                throw ApiError(404, "Route " + req.method + ":" + req.path + " not found");
            // An empty body stands for {}. Parsing does not throw, so bad JSON becomes a discarded
            // value and a 400, as does any top-level value that is not an object.
            Json body = req.body.empty() ? Json::object() : Json::parse(req.body, nullptr, false);
            if (body.is_discarded() || !body.is_object())
                throw ApiError(400, "Body is not valid JSON");
            if (nestsDeeperThan(body, kMaxBodyDepth))
                throw ApiError(400, "Body nests more than " + std::to_string(kMaxBodyDepth) + " levels deep");
            // A useLimit that is missing, not a whole number, zero or negative, or above the cap
            // is replaced by the cap. With a cap of 50, 200 becomes 50 while 20 is kept.
            if (handledFault && handledFault->mode == Fault::Mode::PageCap) {
                const Json asked = body.value("useLimit", Json(0));
                if (!asked.is_number_integer() || asked.get<std::int64_t>() <= 0
                    || asked.get<std::int64_t>() > handledFault->pageCap)
                    body["useLimit"] = handledFault->pageCap;
            }
            // Taken only after all body checks, so a rejected request never waits for the data.
            // The lock is also handed to the call.
            std::unique_lock lock(mutex);
            // The request's time includes the offset from the clock control, which lets tests move
            // time forward.
            Call call{state, name, body, dates::nowMs() + clockOffsetMs, {}};
            call.lock = &lock;
            call.deadline = Deadline::after(Deadline::kQueryBudget);
            try {
                if (endpoint->access == Access::Token)
                    authenticate(call, req);
                Reply reply = endpoint->handler(call);
                // Runs only after the handler returns normally, so a handler that throws leaves
                // nothing persisted by this call.
                state.clubs.persistAll();
                sent = std::move(call.sent);
                // A ready-made text reply is sent exactly as given; otherwise the data and message
                // are wrapped in the usual reply object.
                if (reply.text) {
                    res.status = 200;
                    res.body = std::move(*reply.text);
                    res.set_header("Content-Type", "application/json; charset=utf-8");
                } else {
                    writeJson(res, 200, Json{{"data", std::move(reply.data)}, {"message", reply.message}});
                }
            } catch (...) {
                // Keeps whatever the call had sent for the log, then lets the outer handlers
                // choose the status.
                sent = std::move(call.sent);
                throw;
            }
        } catch (const ApiError &error) {
            // An ApiError keeps its own status, a JSON error gets 400 and any other exception gets
            // 500; all three answer with a message object.
            writeError(res, error.status(), error.what());
        } catch (const Json::exception &error) {
            writeError(res, 400, std::string("Bad request: ") + error.what());
        } catch (const std::exception &error) {
            writeError(res, 500, error.what());
        }
        // The reply has been built, but the connection is cut before it goes out, so the log
        // records status 0 along with whatever the call had sent.
        if (dropAfterHandling) {
            dropConnection(port, req.remote_port);
            log.close(entry, 0, sent);
            return;
        }
        log.close(entry, res.status, sent);
    }

    void handleMedia(const httplib::Request &req, httplib::Response &res)
    {
        const std::uint64_t entry = record(req);
        if (misbehave("/ferrowin/_media", req, res, entry))
            return;
        // The three captures are the club's database name, the folder and the file name.
        const std::string db = req.matches[1], folder = req.matches[2], name = req.matches[3];
        std::lock_guard lock(mutex);
        // A club is looked up only for a database name that passes isSafeName.
        Club *club = isSafeName(db) ? state.clubs.find(db) : nullptr;
        // A name that can be guessed (the club's older files) needs a token of the club; the
        // answer is the same whether or not such a file exists.
        const bool reachable = club && (isUnguessableMediaName(name) || holdsTokenOf(req, db));
        const std::string *bytes =
            reachable && isSafeName(folder) && isSafeName(name) ? club->media(folder, name) : nullptr;
        // Every failure answers the same 404, whether the club is unknown, the file is out of
        // reach, a name is refused or the file is missing.
        if (bytes) {
            res.status = 200;
            res.set_content(*bytes, mimeTypeOf(name));
        } else {
            writeError(res, 404, "File not found");
        }
        log.close(entry, res.status, Json::array());
    }

    void handleSpeedTest(const httplib::Request &req, httplib::Response &res)
    {
        const std::uint64_t entry = record(req);
        if (misbehave("/5mb.zip", req, res, entry))
            return;
        res.status = 200;
        // The same prebuilt buffer goes out on every request.
        res.set_content(speedTestFile, "application/zip");
        log.close(entry, res.status, Json::array());
    }

    // The stand-in of the generative-AI service's streamed generation: the key in its
    // header, the answer as server-sent events, one chunk each, as the script says.
    void handleAssistant(const httplib::Request &req, httplib::Response &res)
    {
        const std::uint64_t entry = record(req);
        if (misbehave("/v1beta", req, res, entry))
            return;
        // Answers in the error shape of the real service and closes the log entry.
        const auto refuse = [&](int status, const char *statusName, const std::string &message) {
            writeJson(res, status, {{"error", {{"code", status}, {"message", message}, {"status", statusName}}}});
            log.close(entry, res.status, Json::array());
        };
        // The checks run in this order: streaming mode, then a key in the query string, then a
        // missing header key, then a key that differs from the configured one. With no key
        // configured, any non-empty key is accepted.
        if (req.get_param_value("alt") != "sse")
            return refuse(400, "INVALID_ARGUMENT", "This service streams server-sent events only (alt=sse).");
        // A key in the address ends up in every proxy's and server's log.
        if (req.has_param("key"))
            return refuse(400, "INVALID_ARGUMENT", "The API key belongs in the x-goog-api-key header.");
        const std::string key = req.get_header_value("x-goog-api-key");
        if (key.empty())
            return refuse(403, "PERMISSION_DENIED",
                          "Method doesn't allow unregistered callers. Please use an API Key.");
        if (options.assistantKey && key != *options.assistantKey)
            return refuse(400, "INVALID_ARGUMENT", "API key not valid. Please pass a valid API key.");
        // Parsing does not throw, and only the text of the first part of the first content picks
        // the script.
        const Json body = Json::parse(req.body, nullptr, false);
        const Json *firstPart = nullptr;
        if (body.is_object() && body.contains("contents") && body["contents"].is_array() && !body["contents"].empty()) {
            const Json &content = body["contents"][0];
            if (content.is_object() && content.contains("parts") && content["parts"].is_array()
                && !content["parts"].empty())
                firstPart = &content["parts"][0];
        }
        if (!firstPart)
            return refuse(400, "INVALID_ARGUMENT", "Invalid JSON payload: \"contents\" with parts is required.");

        const AssistantScript script = assistant.scriptFor(textOf(*firstPart, "text"));
        // Built once per request and shared with the provider, which the library may copy.
        auto events = std::make_shared<std::vector<std::string>>(assistantEvents(script));
        res.status = 200;
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, script, events](std::size_t, httplib::DataSink &sink) {
                // The whole stream is written in this one provider call. When holdAfter is set,
                // the hold comes just before the event at that index. Pauses fall between events,
                // never before the first.
                for (std::size_t at = 0; at < events->size(); ++at) {
                    if (script.holdAfter && at == std::size_t(*script.holdAfter))
                        assistant.hold(30000);
                    if (at > 0)
                        assistant.pause(script.pauseMs);
                    const std::string &text = (*events)[at];
                    if (!sink.write(text.data(), text.size()))
                        return false;
                }
                // A broken answer stops after its half event: the connection closes
                // without the stream's end.
                if (script.ending == AssistantScript::Ending::Broken)
                    return false;
                sink.done();
                return true;
            },
            [this, entry](bool success) { log.close(entry, success ? 200 : 0, Json::array()); });
    }

    void controlRoutes()
    {
        // A body that is empty counts as {}, while one that is not a map becomes null, so the
        // routes can check for an object.
        auto parse = [](const httplib::Request &req) {
            Json body = req.body.empty() ? Json::object() : Json::parse(req.body, nullptr, false);
            return body.is_object() ? body : Json();
        };
        // A missing endpoint, or anything Fault::fromJson refuses with invalid_argument, answers
        // 400 and leaves the board unchanged.
        http.Post("/__control/fault", [this, parse](const httplib::Request &req, httplib::Response &res) {
            const Json faultBody = parse(req);
            try {
                const std::string endpoint = textOf(faultBody, "endpoint");
                if (endpoint.empty())
                    throw std::invalid_argument("\"endpoint\" is required");
                faults.set(endpoint, Fault::fromJson(faultBody));
                writeJson(res, 200, {{"data", true}, {"message", "Fault set"}});
            } catch (const std::invalid_argument &error) {
                writeError(res, 400, error.what());
            }
        });
        http.Post("/__control/assistant", [this, parse](const httplib::Request &req, httplib::Response &res) {
            try {
                assistant.setScript(AssistantScript::fromJson(parse(req)));
                writeJson(res, 200, {{"data", true}, {"message", "Script set"}});
            } catch (const std::invalid_argument &error) {
                writeError(res, 400, error.what());
            }
        });
        http.Post("/__control/assistant/release", [this](const httplib::Request &, httplib::Response &res) {
            assistant.release();
            writeJson(res, 200, {{"data", true}, {"message", "Released"}});
        });
        // Clears faults, the assistant's script, the log and the clock offset, but not the clubs'
        // data.
        http.Post("/__control/reset", [this](const httplib::Request &, httplib::Response &res) {
            faults.reset();
            assistant.reset();
            log.clear();
            clockOffsetMs = 0;
            writeJson(res, 200, {{"data", true}, {"message", "Reset"}});
        });
        // Offsets add up and may be negative: two posts of 60000 report 120000. A value that is
        // not a whole number is refused.
        http.Post("/__control/clock", [this, parse](const httplib::Request &req, httplib::Response &res) {
            const Json step = parse(req);
            if (!step.is_object() || !step.contains("advanceMs") || !step["advanceMs"].is_number_integer())
                return writeError(res, 400, "\"advanceMs\" must be a whole number");
            clockOffsetMs += step["advanceMs"].get<std::int64_t>();
            writeJson(res, 200, {{"data", clockOffsetMs.load()}, {"message", "Clock"}});
        });
        http.Get("/__control/hashing", [](const httplib::Request &, httplib::Response &res) {
            writeJson(res, 200, {{"data", crypto::passwordHashingRounds()}, {"message", "Hashing rounds"}});
        });
        http.Get("/__control/requests", [this](const httplib::Request &, httplib::Response &res) {
            writeJson(res, 200, {{"data", log.entries()}, {"message", "Requests"}});
        });
        // Signs whatever claims map the test sends, under the data lock.
        http.Post("/__control/token", [this, parse](const httplib::Request &req, httplib::Response &res) {
            const Json claims = parse(req);
            if (!claims.is_object())
                return writeError(res, 400, "The claims must be a map");
            std::lock_guard lock(mutex);
            writeJson(res, 200, {{"data", state.tokens.issue(claims)}, {"message", "Token"}});
        });
        // Reads the environment on each call, so the reply matches what DemoAccount gives at that
        // moment.
        http.Get("/__control/demo", [](const httplib::Request &, httplib::Response &res) {
            const DemoAccount demo = DemoAccount::fromEnvironment();
            writeJson(res, 200,
                      {{"data",
                        {{"countryCode", "91"},
                         {"masterContact", demo.masterContact},
                         {"userContact", demo.userContact},
                         {"password", demo.password},
                         {"adminContact", kDemoAdminContact},
                         {"limitedContact", kDemoLimitedContact}}},
                       {"message", "Demo account"}});
        });
        // A shallow merge: each key sent replaces the whole value under that key, and keys not
        // sent stay as they were.
        http.Post("/__control/release", [this, parse](const httplib::Request &req, httplib::Response &res) {
            const Json fields = parse(req);
            if (!fields.is_object())
                return writeError(res, 400, "The release fields must be a map");
            std::lock_guard lock(mutex);
            for (const auto &[key, value] : fields.items())
                state.release[key] = value;
            writeJson(res, 200, {{"data", state.release}, {"message", "Release"}});
        });
    }

    void routes()
    {
        http.set_payload_max_length(kMaxBodyBytes);
        // Headers and body go out in separate writes; without this, delayed acknowledgements
        // would hold every reply back by tens of milliseconds.
        http.set_tcp_nodelay(true);
        http.set_keep_alive_max_count(1000);
        // A client sends a change of data at most once, so a connection the server closes
        // for being idle just as the client sends on it fails that change. Servers keep
        // idle connections for a minute or more; the library's own five seconds made a
        // save after a short pause fail now and then on a loaded machine.
        http.set_keep_alive_timeout(120);
        // Requests run on 32 threads, though API and media work still goes one request at a time
        // under the mutex.
        http.new_task_queue = [] { return new httplib::ThreadPool(32); };
        auto api = [this](const httplib::Request &req, httplib::Response &res) { handleApi(req, res); };
        // The same handler serves all three methods; it checks the method against the endpoint's
        // own.
        http.Post(R"(/ferrowin/_api/(.+))", api);
        http.Put(R"(/ferrowin/_api/(.+))", api);
        http.Get(R"(/ferrowin/_api/(.+))", api);
        http.Get(R"(/ferrowin/_media/([^/]+)/([^/]+)/([^/]+))",
                 [this](const httplib::Request &req, httplib::Response &res) { handleMedia(req, res); });
        http.Get("/5mb.zip",
                 [this](const httplib::Request &req, httplib::Response &res) { handleSpeedTest(req, res); });
        http.Post(R"(/v1beta/models/([^/:]+):streamGenerateContent)",
                  [this](const httplib::Request &req, httplib::Response &res) { handleAssistant(req, res); });
        if (options.control) {
            controlRoutes();
            // Paths outside the control prefix pass straight through. Control paths go on only
            // when the secret header matches, compared in constant time; otherwise they get a 403
            // before any route runs.
            http.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
                if (req.path.rfind(kControlPrefix, 0) != 0
                    || crypto::constantTimeEquals(req.get_header_value(kControlSecretHeader), controlSecret))
                    return httplib::Server::HandlerResponse::Unhandled;
                writeError(res, 403, "The test controls need their secret");
                return httplib::Server::HandlerResponse::Handled;
            });
        }
        // A reply that already has a body is left alone. An empty one gets a message object, with
        // a 404 worded like handleApi's.
        http.set_error_handler([](const httplib::Request &req, httplib::Response &res) {
            if (!res.body.empty())
                return;
            writeError(res, res.status,
                       res.status == 404 ? "Route " + req.method + ":" + req.path + " not found" : "Bad Request");
        });
    }
};

// Building Impl loads or seeds the data and registers the routes, but listens on nothing until
// bind.
StandinServer::StandinServer(ServerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

StandinServer::~StandinServer() = default;

// Port 0 lets the library choose a free port and returns it. For a given port, -1 means the bind
// failed.
int StandinServer::bind(int port)
{
    // Loopback only: the stand-in is for tests and local trials, never for a network.
    _impl->port = port == 0 ? _impl->http.bind_to_any_port("127.0.0.1")
                            : (_impl->http.bind_to_port("127.0.0.1", port) ? port : -1);
    return _impl->port;
}

const std::string &StandinServer::controlSecret() const
{
    return _impl->controlSecret;
}

bool StandinServer::serve()
{
    // Blocks while the server listens, and returns the library's result once it stops.
    return _impl->http.listen_after_bind();
}

void StandinServer::stop()
{
    // Clears the faults and the assistant's script before stopping the listener.
    _impl->faults.reset();
    _impl->assistant.reset();
    _impl->http.stop();
}

}  // namespace standin
