// "common/getAll" of a 1,000-record page from the stand-in server (the real program, started
// on a free port), against the client's own decode of that page: the stand-in must answer well
// within the time the client spends reading it.
#include "seed.h"
#include "standin_process.h"

#include "app/dataModels/member_info.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <memory>
#include <string_view>
#include <vector>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// Compares how fast the server child process answers a getAll request for one page of 1,000
// members with how fast the client's member decoder reads that same page. A single Club, built
// once before the runs, starts the server, signs in and inserts the members. The server side is
// timed through a bare socket connection that sends a prebuilt HTTP request and only counts the
// bytes of the reply. The client side fetches the page once and times only the decode. Both report
// items per second over 1,000 records.
constexpr int kRecords = 1000;

// The stand-in server as a child process with 1,000 members, and a signed-in client of it.
class Club {
public:
    // _server is declared before _port, and fields initialize in declaration order, so reading the
    // port here sees a started server; swapping the two declarations would read the port of a
    // server not yet built.
    Club() : _server({"--seed", "empty"}), _port(_server.port())
    {
        _client = std::make_unique<httplib::Client>("127.0.0.1", _port);
        _client->set_keep_alive(true);
        _client->set_tcp_nodelay(true);
        // Sign-in runs while _token is still empty, so post sends it without an authorization
        // header; every later post carries the token.
        const auto demo = standin::DemoAccount::fromEnvironment();
        _token = Json::parse(post("entry/signIn", {{"countryCode", "91"},
                                                   {"regContact", demo.masterContact},
                                                   {"loginUserName", demo.userContact},
                                                   {"loginPassword", demo.password}}))["data"];
        // Each member gets its own name and a contact from 9100000000 to 9100000999, and every one
        // is saved with status "1".
        for (int i = 0; i < kRecords; ++i)
            post("custom/saveNewMember",
                 {{"status", "1"},
                  {"memberName", "Member " + std::to_string(i)},
                  {"memberContact", std::to_string(9100000000LL + i)},
                  {"countryCode", "91"},
                  {"memberDob", "1990-01-01"},
                  {"memberEmail", "member@mail.example"},
                  {"memberAddress", "12 Residency Road, Bengaluru, Karnataka, India - 560025"}});
    }

    std::string post(const std::string &endpoint, const Json &body)
    {
        httplib::Headers headers;
        if (!_token.empty())
            headers.emplace("authorization", "Bearer " + _token);
        const auto result =
            _client->Post(("/ferrowin/_api/" + endpoint).c_str(), headers, body.dump(), "application/json");
        // A transport failure or any status other than 200 throws; thrown during the club's
        // construction, this ends the program before any run.
        if (!result || result->status != 200)
            throw std::runtime_error("the stand-in server refused " + endpoint);
        return result->body;
    }

    int port() const { return _port; }
    const std::string &token() const { return _token; }

private:
    bench::StandinProcess _server;
    int _port = 0;
    std::unique_ptr<httplib::Client> _client;
    std::string _token;
};

Club &club()
{
    static Club instance;
    return instance;
}

// Asks for page 1, with a limit of 1,000, among members of status 1, which is enough for one page
// to hold every inserted member.
const Json kPageRequest = {{"useModel", "MemberInfo"},
                           {"useWhere", {{"$and", {{{"status", 1}}}}}},
                           {"useLimit", kRecords},
                           {"usePage", 1},
                           {"useMessage", "Member Info"}};

// One keep-alive connection that writes a request and reads the reply into a reused buffer, so
// that the figure is the server's answer and not a client library's copying.
class RawConnection {
public:
    // The reply buffer is a fixed 4 MiB and is never grown, so each reply, headers included, must
    // fit within it.
    explicit RawConnection(int port) : _port(port) { _buffer.resize(4u << 20); }
    ~RawConnection() { disconnect(); }

    // Sends the request and answers the size of the reply's body.
    std::size_t exchange(const std::string &request)
    {
        // Connects lazily: on the first exchange, and again after the server has closed the
        // connection.
        if (_socket < 0)
            connectToServer();
        for (std::size_t sent = 0; sent < request.size();) {
            // Loops until the whole request is out, since send may take only part of it;
            // MSG_NOSIGNAL makes a closed peer give an error return instead of a SIGPIPE.
            const ssize_t n = send(_socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                throw std::runtime_error("send failed");
            sent += static_cast<std::size_t>(n);
        }
        std::size_t have = 0, headerEnd = std::string_view::npos, length = 0;
        bool closes = false;
        // Reads until the headers are found and the body is complete: if the blank line ends at
        // byte 200 and Content-Length is 5000, reading stops once 5,200 bytes have arrived.
        while (headerEnd == std::string_view::npos || have < headerEnd + length) {
            const ssize_t n = recv(_socket, _buffer.data() + have, _buffer.size() - have, 0);
            if (n <= 0)
                throw std::runtime_error("the reply ended early");
            have += static_cast<std::size_t>(n);
            // Headers are parsed only once, on the first read that contains their end.
            if (headerEnd != std::string_view::npos)
                continue;
            const std::string_view head(_buffer.data(), have);
            const auto end = head.find("\r\n\r\n");
            if (end == std::string_view::npos)
                continue;
            headerEnd = end + 4;
            const auto field = head.find("Content-Length: ");
            // The length is the text between the field name and the next carriage return.
            length = std::stoul(std::string(head.substr(field + 16, head.find('\r', field) - field - 16)));
            // Only the header block is searched, so text in the body cannot be mistaken for this
            // field.
            closes = head.substr(0, end).find("Connection: close") != std::string_view::npos;
        }
        // The server ends a connection after a number of requests; the next one opens anew.
        if (closes)
            disconnect();
        return length;
    }

private:
    void connectToServer()
    {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (connect(_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to the stand-in server");
    }
    void disconnect()
    {
        // Setting -1 afterwards lets the next exchange reconnect and keeps the destructor from
        // closing the socket a second time.
        if (_socket >= 0)
            close(_socket);
        _socket = -1;
    }

    int _port;
    int _socket = -1;
    std::vector<char> _buffer;
};

void StandinGetAllPage(benchmark::State &state)
{
    RawConnection connection(club().port());
    // The request text, token and length included, is built once, so the loop times only the
    // exchange.
    const std::string body = kPageRequest.dump();
    const std::string request = "POST /ferrowin/_api/common/getAll HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "content-type: application/json\r\nauthorization: Bearer "
                                + club().token() + "\r\ncontent-length: " + std::to_string(body.size()) + "\r\n\r\n"
                                + body;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = connection.exchange(request);
    // The size reported is that of the last reply's body.
    state.counters["replyBytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
// Real time, because the exchange spends its time waiting on the server rather than using this
// process's CPU.
BENCHMARK(StandinGetAllPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void ClientDecodesThatPage(benchmark::State &state)
{
    // Fetched once outside the loop; only the docs array is kept and serialized again, so the
    // decoder reads the records without the reply's envelope.
    const std::string docs = Json::parse(club().post("common/getAll", kPageRequest))["data"]["docs"].dump();
    for (auto _ : state) {
        auto members = ferrowin::models::member_info::memberInfoFromJson(docs);
        benchmark::DoNotOptimize(members.size());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ClientDecodesThatPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    club();  // the 1,000 inserts are not part of any measurement
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
