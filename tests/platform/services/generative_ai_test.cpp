#include "platform/services/generative_ai.h"
#include "platform/services/input_bounds.h"
#include "support/case_name.h"
#include "support/standin_harness.h"
#include "support/wait.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace std::chrono_literals;
using ferrowin::services::AnswerStream;
using ferrowin::services::Content;
using ferrowin::services::ContentPart;
using ferrowin::services::GenerativeAiError;
using ferrowin::services::GenerativeModel;
using ferrowin::test::StandinServer;
using Json = nlohmann::ordered_json;

namespace {

constexpr char kKey[] = "AIzaTestKey_0123456789-abcdefghijklmnop";

std::vector<Content> textPrompt(const QString &text)
{
    return {Content{QStringLiteral("user"), {ContentPart::textPart(text)}}};
}

// Reads a stream to its end: its chunks' texts ("<none>" for a chunk without text), and
// the failure that ended it.
struct ReadAnswer {
    std::vector<QString> chunks;
    std::optional<GenerativeAiError::Kind> failure;
    QString detail;
};

QCoro::Task<ReadAnswer> readAll(AnswerStream &stream)
{
    ReadAnswer answer;
    try {
        while (auto chunk = co_await stream.next())
            answer.chunks.push_back(chunk->text.value_or(QStringLiteral("<none>")));
    } catch (const GenerativeAiError &error) {
        answer.failure = error.kind();
        answer.detail = error.detail();
    }
    co_return answer;
}

class GenerativeModelTest : public ::testing::Test {
protected:
    GenerativeModel model(const QString &key = QString::fromLatin1(kKey), std::chrono::milliseconds timeout = 60s)
    {
        return GenerativeModel(network, {.model = QStringLiteral("gemini-1.5-pro"),
                                         .apiKey = key,
                                         .address = server.baseUrl(),
                                         .timeout = timeout});
    }
    ReadAnswer ask(const QString &prompt)
    {
        auto stream = model().generateContentStream(textPrompt(prompt));
        return ::test::finish(readAll(*stream));
    }

    StandinServer server{StandinServer::Seed::Empty};
    QNetworkAccessManager network;
};

TEST_F(GenerativeModelTest, ChunksArriveOneByOneWhileTheAnswerIsStillStreaming)
{
    server.setAssistantScript({{"chunks", {"Squats ", "and lunges."}}, {"holdAfter", 1}});
    auto stream = model().generateContentStream(textPrompt(QStringLiteral("Leg day?")));

    const auto first = ::test::finish(stream->next());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->text, QStringLiteral("Squats "));
    // The service is still holding the rest back: the first chunk came on its own.
    const auto running = server.assistantRequests();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].status, 0);

    server.releaseAssistant();
    const ReadAnswer rest = ::test::finish(readAll(*stream));
    EXPECT_EQ(rest.chunks, (std::vector<QString>{QStringLiteral("and lunges.")}));
    EXPECT_FALSE(rest.failure.has_value());
}

TEST_F(GenerativeModelTest, RequestCarriesTheKeyInItsHeaderAndThePromptInItsBody)
{
    const QByteArray picture("\xff\xd8\xff\xe0 jpeg bytes", 16);
    auto stream =
        model().generateContentStream({Content{QStringLiteral("user"),
                                               {ContentPart::textPart(QStringLiteral("What is \"this\"?")),
                                                ContentPart::inlineData(QStringLiteral("image/jpeg"), picture)}}});
    ::test::finish(readAll(*stream));

    const auto requests = server.assistantRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[0].target, QStringLiteral("/v1beta/models/gemini-1.5-pro:streamGenerateContent?alt=sse"));
    EXPECT_FALSE(requests[0].target.contains(QString::fromLatin1(kKey)));
    EXPECT_EQ(requests[0].headers.value("x-goog-api-key", ""), kKey);
    EXPECT_EQ(requests[0].headers.value("Content-Type", ""), "application/json");
    const std::string expected =
        Json{{"contents",
              {{{"role", "user"},
                {"parts",
                 {{{"text", "What is \"this\"?"}},
                  {{"inlineData", {{"mimeType", "image/jpeg"}, {"data", picture.toBase64().toStdString()}}}}}}}}}}
            .dump();
    EXPECT_EQ(requests[0].body.toStdString(), expected);
}

TEST_F(GenerativeModelTest, ChunkWithoutTextHasNoText)
{
    server.setAssistantScript({{"chunks", {nullptr, "Rest.", nullptr}}});
    const ReadAnswer answer = ask(QStringLiteral("Rest days?"));
    EXPECT_EQ(answer.chunks,
              (std::vector<QString>{QStringLiteral("<none>"), QStringLiteral("Rest."), QStringLiteral("<none>")}));
    EXPECT_FALSE(answer.failure.has_value());
}

struct FailureCase {
    const char *name;
    Json script;
    std::vector<QString> chunksBefore;
    GenerativeAiError::Kind kind;
};

const FailureCase kFailureCases[] = {
    {"blockedPrompt", {{"chunks", {"never sent"}}, {"ending", "blocked"}}, {}, GenerativeAiError::Kind::PromptBlocked},
    {"stoppedForSafety",
     {{"chunks", {"Part one, "}}, {"ending", "safety"}},
     {QStringLiteral("Part one, ")},
     GenerativeAiError::Kind::StoppedForSafety},
    {"stoppedForRecitation",
     {{"chunks", {"Part one, "}}, {"ending", "recitation"}},
     {QStringLiteral("Part one, ")},
     GenerativeAiError::Kind::StoppedForRecitation},
    {"brokenStream",
     {{"chunks", {"Part one, ", "part two"}}, {"ending", "broken"}},
     {QStringLiteral("Part one, "), QStringLiteral("part two")},
     GenerativeAiError::Kind::Broken},
};

class AnswerFailureTest : public GenerativeModelTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnswerFailureTest, EndsTheStreamWithItsFailureAfterTheChunksBeforeIt)
{
    server.setAssistantScript(GetParam().script);
    const ReadAnswer answer = ask(QStringLiteral("Anything"));
    EXPECT_EQ(answer.chunks, GetParam().chunksBefore);
    ASSERT_TRUE(answer.failure.has_value());
    EXPECT_EQ(*answer.failure, GetParam().kind) << answer.detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(GenerativeModel, AnswerFailureTest, ::testing::ValuesIn(kFailureCases), ::test::caseName);

TEST_F(GenerativeModelTest, DroppedConnectionIsUnreachable)
{
    server.drop(QStringLiteral("/v1beta"));
    const ReadAnswer answer = ask(QStringLiteral("Anything"));
    EXPECT_TRUE(answer.chunks.empty());
    EXPECT_EQ(answer.failure, GenerativeAiError::Kind::Unreachable);
}

TEST_F(GenerativeModelTest, SilenceLongerThanTheTimeOutEndsTheAnswer)
{
    server.setAssistantScript({{"chunks", {"Warm up ", "first."}}, {"holdAfter", 1}});
    auto stream = model(QString::fromLatin1(kKey), 300ms).generateContentStream(textPrompt(QStringLiteral("Tips")));
    const ReadAnswer answer = ::test::finish(readAll(*stream));
    server.releaseAssistant();
    EXPECT_EQ(answer.chunks, (std::vector<QString>{QStringLiteral("Warm up ")}));
    EXPECT_EQ(answer.failure, GenerativeAiError::Kind::TimedOut);
}

TEST(GenerativeModelKey, RefusedKeyIsRefusedWithTheServicesMessage)
{
    qputenv("FERROWIN_STANDIN_AI_KEY", kKey);
    StandinServer server(StandinServer::Seed::Empty);
    qunsetenv("FERROWIN_STANDIN_AI_KEY");
    QNetworkAccessManager network;
    GenerativeModel model(network, {.model = QStringLiteral("gemini-1.5-pro"),
                                    .apiKey = QStringLiteral("AIzaSomeOtherKey_0123456789-abcdefghijk"),
                                    .address = server.baseUrl(),
                                    .timeout = 60s});
    auto stream = model.generateContentStream(textPrompt(QStringLiteral("Hello")));
    const ReadAnswer answer = ::test::finish(readAll(*stream));
    ASSERT_EQ(answer.failure, GenerativeAiError::Kind::Refused);
    EXPECT_EQ(answer.detail, QStringLiteral("HTTP 400: API key not valid. Please pass a valid API key."));
}

// Answers one request with a stream of events written a few bytes at a time, each piece
// after the event loop has turned, so that the client meets events cut anywhere.
class TricklingServer : public QTcpServer {
public:
    TricklingServer(QByteArray events, int pieceSize) : m_events(std::move(events)), m_pieceSize(pieceSize)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                if (m_answered || !m_request.contains("\r\n\r\n"))
                    return;
                m_answered = true;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n");
                writeFrom(socket, 0);
            });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    void writeFrom(QPointer<QTcpSocket> socket, qsizetype at)
    {
        if (!socket)
            return;
        if (at >= m_events.size()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(m_events.mid(at, m_pieceSize));
        socket->flush();
        QMetaObject::invokeMethod(
            this, [this, socket, at] { writeFrom(socket, at + m_pieceSize); }, Qt::QueuedConnection);
    }

    QByteArray m_events;
    int m_pieceSize;
    QByteArray m_request;
    bool m_answered = false;
};

QByteArray textEvent(const QByteArray &text, const QByteArray &lineEnd)
{
    return "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"" + text + "\"}]}}]}" + lineEnd + lineEnd;
}

ReadAnswer askAt(const QString &address)
{
    QNetworkAccessManager network;
    GenerativeModel model(network, {.model = QStringLiteral("gemini-1.5-pro"),
                                    .apiKey = QString::fromLatin1(kKey),
                                    .address = address,
                                    .timeout = 60s});
    auto stream = model.generateContentStream(textPrompt(QStringLiteral("Go")));
    return ::test::finish(readAll(*stream));
}

TEST(AnswerStreamReading, EventsCutAnywhereAndAnyLineEndReadWhole)
{
    // Each line end of the stream's grammar, the two bytes of "\r\n" cut apart too.
    const QByteArray events = textEvent("one ", "\r\n") + textEvent("two ", "\n") + textEvent("three ", "\r")
                              + ": a comment\n\n" + textEvent("four", "\r\n");
    for (const int pieceSize : {1, 2, 7, 1000}) {
        SCOPED_TRACE(pieceSize);
        TricklingServer server(events, pieceSize);
        const ReadAnswer answer = askAt(server.address());
        EXPECT_FALSE(answer.failure.has_value()) << answer.detail.toStdString();
        EXPECT_EQ(answer.chunks, (std::vector<QString>{QStringLiteral("one "), QStringLiteral("two "),
                                                       QStringLiteral("three "), QStringLiteral("four")}));
    }
}

TEST(AnswerStreamReading, AnEventPastItsBoundStopsTheAnswerAsTooLarge)
{
    const QByteArray huge(qsizetype(ferrowin::bounds::kMaxAssistantEventBytes), 'x');
    const struct {
        const char *what;
        QByteArray events;
        int pieceSize;
    } cases[] = {
        // Refused while it arrives, before its end is in.
        {"an event that never ends", textEvent("Begin ", "\n") + "data: " + huge + huge, 64 * 1024},
        {"a whole event at once", textEvent("Begin ", "\n") + textEvent(huge, "\n"), 1 << 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TricklingServer server(c.events, c.pieceSize);
        const ReadAnswer answer = askAt(server.address());
        EXPECT_EQ(answer.chunks, (std::vector<QString>{QStringLiteral("Begin ")}));
        EXPECT_EQ(answer.failure, GenerativeAiError::Kind::TooLarge) << answer.detail.toStdString();
    }
}

}  // namespace
