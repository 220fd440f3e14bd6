// The assistant's answer streamed as many small pieces: a local server answers the prompt
// with N events of one word each, all at once, and the assistant screen (its controller
// and view, in this process) takes them in.
// - BM_AnswerOfOneWordPieces/N: from the prompt sent to the whole answer shown in its
//   bubble; its counter gives the peak resident memory of the process.

#include "large_club.h"

#include "app/modules/artificialIntelligence/controllers/artificial_intelligence_controller.h"
#include "app/modules/artificialIntelligence/views/artificial_intelligence_view.h"
#include "platform/state/async.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace ferrowin;
using artificialIntelligence::ArtificialIntelligenceController;
using artificialIntelligence::ArtificialIntelligenceView;
using bench::settle;
using bench::waitFor;

// Answers every request with the events it is given, then closes.
class EventServer : public QTcpServer {
public:
    EventServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n") && socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n"
                                  "Content-Length: "
                                  + QByteArray::number(events.size()) + "\r\n\r\n" + events);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QByteArray events;
};

struct Screen : bench::ShownScreen<ArtificialIntelligenceController, ArtificialIntelligenceView> {
    Screen() : ShownScreen(QStringLiteral("/dashboard/artificial-intelligence")) { settle(); }
};

bench::LargeClub &club()
{
    static bench::LargeClub made("empty");
    return made;
}

EventServer &events()
{
    static EventServer server;
    return server;
}

QByteArray oneWordEvents(int count)
{
    QByteArray all;
    for (int i = 0; i < count; ++i)
        all += "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"word" + QByteArray::number(i % 10)
               + " \"}],\"role\":\"model\"}}]}\r\n\r\n";
    return all;
}

void BM_AnswerOfOneWordPieces(benchmark::State &state)
{
    const int pieces = int(state.range(0));
    qputenv("FERROWIN_AI_KEY", "bench-key");
    qputenv("FERROWIN_AI_ADDRESS", "http://127.0.0.1:" + QByteArray::number(events().serverPort()));
    qputenv("FERROWIN_REQUEST_TIMEOUT_MS", "600000");
    club();
    events().events = oneWordEvents(pieces);
    const qsizetype answerSize = qsizetype(pieces) * 6;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        state.ResumeTiming();
        async::spawn(screen->controller.sendMessage(QStringLiteral("Go")));
        const bool shown = waitFor(
            [&] {
                const auto &messages = screen->controller.chatMessages.get();
                return !screen->controller.isAnswering.get() && !messages.isEmpty()
                       && messages.front().text.size() == answerSize;
            },
            600000);
        settle();
        if (!shown) {
            state.SkipWithError("the answer was not shown whole");
            return;
        }
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = bench::statusMegabytes("VmHWM").value_or(0);
}
BENCHMARK(BM_AnswerOfOneWordPieces)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
