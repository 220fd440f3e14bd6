#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QtGlobal>

namespace test {

// While it lives, the client's requests go to a port of 127.0.0.1 where nothing listens:
// every connection is refused, and nothing reaches the stand-in. The server address the
// client had comes back when it goes.
class UnreachableServer {
public:
    UnreachableServer() : m_saved(qgetenv("FERROWIN_SERVER_ADDRESS"))
    {
        // A port that was free a moment ago, and is closed again.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        qputenv("FERROWIN_SERVER_ADDRESS", "http://127.0.0.1:" + QByteArray::number(port));
    }
    ~UnreachableServer() { qputenv("FERROWIN_SERVER_ADDRESS", m_saved); }
    UnreachableServer(const UnreachableServer &) = delete;
    UnreachableServer &operator=(const UnreachableServer &) = delete;

private:
    QByteArray m_saved;
};

}  // namespace test
