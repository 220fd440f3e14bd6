#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace test {

// A stand-in error tracker on a free port of 127.0.0.1: it takes the envelopes a client
// posts to its envelope address (api/1/envelope/) and keeps them, with the client's
// authentication header, for support/envelope_check.h to read. Stopped when it goes.
class ReportTracker {
public:
    ReportTracker();
    ~ReportTracker();
    ReportTracker(const ReportTracker &) = delete;
    ReportTracker &operator=(const ReportTracker &) = delete;

    bool isRunning() const { return m_port > 0; }
    // The reporting address (DSN form) a client is given: http://KEY@127.0.0.1:PORT/1
    QString address() const;
    std::vector<QByteArray> envelopes() const;
    std::vector<QByteArray> authHeaders() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_envelopes;
    std::vector<QByteArray> m_authHeaders;
};

}  // namespace test
