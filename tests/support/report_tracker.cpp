/*
 * Runs a small HTTP server on its own thread. The server records each body posted to the envelope
 * path, together with the request's X-Sentry-Auth header. The constructor binds a free loopback
 * port and starts the listening thread only if binding worked. The destructor stops the server and
 * joins the thread. Readers copy the lists under the same mutex that the handler fills them under.
 */
#include "support/report_tracker.h"

#include <httplib.h>

namespace test {

ReportTracker::ReportTracker() : m_server(std::make_unique<httplib::Server>())
{
    m_server->Post("/api/1/envelope/", [this](const httplib::Request &request, httplib::Response &response) {
        {
            const std::lock_guard lock(m_mutex);
            m_envelopes.push_back(QByteArray::fromStdString(request.body));
            m_authHeaders.push_back(QByteArray::fromStdString(request.get_header_value("X-Sentry-Auth")));
        }
        response.set_content("{}", "application/json");
    });
    // If binding fails, no thread is started and isRunning reports false.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port > 0)
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

ReportTracker::~ReportTracker()
{
    // stop makes listen_after_bind return, so the join below can finish.
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

QString ReportTracker::address() const
{
    return QStringLiteral("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/1").arg(m_port);
}

std::vector<QByteArray> ReportTracker::envelopes() const
{
    const std::lock_guard lock(m_mutex);
    return m_envelopes;
}

std::vector<QByteArray> ReportTracker::authHeaders() const
{
    const std::lock_guard lock(m_mutex);
    return m_authHeaders;
}

}  // namespace test
