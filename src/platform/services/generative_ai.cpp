/*
 * Streams a model's answer over HTTP as server-sent events and turns each event into an answer
 * chunk. GenerativeModel builds the address and JSON body and posts them, and the AnswerStream it
 * returns owns the reply. As bytes arrive, the stream normalises line ends, cuts events at blank
 * lines, and queues chunks or records a failure. A coroutine in next() sleeps until a chunk, the
 * end or a failure is recorded, and wake() resumes it from the event loop. Destroying the stream
 * aborts a reply still running.
 */
#include "platform/services/generative_ai.h"

#include "platform/json/json_text.h"
#include "platform/services/input_bounds.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <string_view>

namespace ferrowin::services {
namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The service's own explanation of an error status: {"error": {"message": ...}}.
QString serviceMessage(const QByteArray &body)
{
    // When the body is not JSON or lacks that string, its first 200 bytes stand in, with
    // whitespace runs collapsed.
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(body.constData(), std::size_t(body.size())).get(document) == simdjson::SUCCESS) {
        std::string_view message;
        if (document["error"]["message"].get(message) == simdjson::SUCCESS)
            return fromView(message);
    }
    return QString::fromUtf8(body.left(200)).simplified();
}

}  // namespace

GenerativeAiError::GenerativeAiError(Kind kind, const QString &detail, int status)
    : std::runtime_error(detail.toStdString()), m_kind(kind), m_detail(detail), m_status(status)
{}

AnswerStream::AnswerStream(QNetworkReply *reply, QObject *parent) : QObject(parent), m_reply(reply)
{
    connect(reply, &QNetworkReply::readyRead, this, &AnswerStream::readArrived);
    connect(reply, &QNetworkReply::finished, this, &AnswerStream::finish);
}

AnswerStream::~AnswerStream()
{
    if (m_reply) {
        // Disconnecting first keeps the finished signal that abort() emits from reaching finish()
        // on a stream being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

// Parks the coroutine's handle in m_waiting for wake() to resume; it holds one handle, so one
// waiter at a time.
struct AnswerStream::Progress {
    AnswerStream *stream;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { stream->m_waiting = waiting; }
    void await_resume() const noexcept {}
};

void AnswerStream::wake()
{
    // Queued so the coroutine never resumes inside a network signal; with this as context, Qt
    // drops the call if the stream is destroyed first, and exchange makes a second queued wake do
    // nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (std::coroutine_handle<> waiting = std::exchange(m_waiting, {}))
                waiting.resume();
        },
        Qt::QueuedConnection);
}

QCoro::Task<std::optional<AnswerChunk>> AnswerStream::next()
{
    // Queued chunks come before a failure or the end, so text that arrived earlier is still
    // delivered. The loop checks again after each wake, which can come with no complete event.
    while (m_chunks.empty() && !m_failure && !m_ended)
        co_await Progress{this};
    if (!m_chunks.empty()) {
        AnswerChunk chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        co_return chunk;
    }
    // The stored error is thrown as a copy, so every later call throws it again.
    if (m_failure)
        throw *m_failure;
    co_return std::nullopt;
}

void AnswerStream::abort()
{
    // Marks the cancel as this stream's own, so finish() does not report it as TimedOut.
    m_aborted = true;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void AnswerStream::readArrived()
{
    if (!m_reply || m_failure)
        return;
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray arrived = m_reply->readAll();
    // An error status carries one JSON body, read when it is complete; only its start is
    // kept, for the log.
    if (m_status != 200) {
        const qsizetype room = qsizetype(bounds::kServiceErrorBytes) - m_buffer.size();
        if (room > 0)
            m_buffer += arrived.left(room);
        return;
    }
    // The bytes of an unfinished event wait in m_buffer until a later arrival completes them.
    take(arrived);
    readEvents(false);
    wake();
}

void AnswerStream::take(const QByteArray &bytes)
{
    // m_afterReturn carries across calls, so a split \r\n still makes one line end: "a\r" then
    // "\nb" give "a\n" and "b".
    for (const char c : bytes) {
        // "\r\n", "\r" and "\n" each end a line.
        if (c == '\n' && m_afterReturn) {
            m_afterReturn = false;
            continue;
        }
        m_afterReturn = c == '\r';
        m_buffer += m_afterReturn ? '\n' : c;
    }
}

// Server-sent events end with an empty line; their "data:" lines hold the payload. Only
// the bytes that came since the last look are searched for an event's end.
void AnswerStream::readEvents(bool atEnd)
{
    qsizetype start = 0;
    qsizetype end;
    // The search starts one byte before m_scanned because the blank line can straddle old and new
    // bytes: with "data: x\n" scanned to 8, a "\n" arrives, and searching from 7 finds the end at
    // 7.
    while (!m_failure && (end = m_buffer.indexOf("\n\n", std::max(m_scanned - 1, start))) >= 0) {
        const QByteArrayView block = QByteArrayView(m_buffer).sliced(start, end - start);
        start = end + 2;
        m_scanned = start;
        QByteArray payload;
        // from may reach block.size(), so a last line without a newline is still read. Several
        // data lines are joined with \n, and one space after the colon is dropped.
        for (qsizetype from = 0; from <= block.size();) {
            qsizetype lineEnd = block.indexOf('\n', from);
            if (lineEnd < 0)
                lineEnd = block.size();
            const QByteArrayView line = block.sliced(from, lineEnd - from);
            from = lineEnd + 1;
            if (!line.startsWith("data:"))
                continue;
            QByteArrayView data = line.sliced(5);
            if (data.startsWith(' '))
                data = data.sliced(1);
            if (!payload.isEmpty())
                payload += '\n';
            payload += data;
        }
        if (!payload.isEmpty())
            readEvent(payload);
    }
    if (m_failure)
        return;
    // Consumed events are cut off, so the size check below meets only an unfinished event.
    m_buffer.remove(0, start);
    m_scanned = m_buffer.size();
    if (qint64(m_buffer.size()) > bounds::kMaxAssistantEventBytes)
        return fail(GenerativeAiError::Kind::TooLarge, QStringLiteral("An event of the answer was too large."));
    if (atEnd && !m_buffer.trimmed().isEmpty())
        fail(GenerativeAiError::Kind::Broken, QStringLiteral("The answer broke off inside an event."));
}

void AnswerStream::readEvent(QByteArrayView payload)
{
    using Kind = GenerativeAiError::Kind;
    // Each event is capped on its own, and the whole answer through m_answerBytes, before parsing.
    if (qint64(payload.size()) > bounds::kMaxAssistantEventBytes)
        return fail(Kind::TooLarge, QStringLiteral("An event of the answer was too large."));
    m_answerBytes += std::size_t(payload.size());
    if (m_answerBytes > bounds::kAnswerBytes)
        return fail(Kind::TooLarge, QStringLiteral("The answer was too large."));
    simdjson::dom::parser parser;
    simdjson::dom::element event;
    if (parser.parse(payload.data(), std::size_t(payload.size())).get(event) != simdjson::SUCCESS)
        return fail(Kind::Broken, QStringLiteral("The answer held an event that is not JSON."));
    std::string_view text;
    // An error object, a blocked prompt, or a SAFETY or RECITATION finish reason ends the stream
    // with a failure instead of a chunk.
    if (event["error"]["message"].get(text) == simdjson::SUCCESS)
        return fail(Kind::Refused, fromView(text));
    if (event["promptFeedback"]["blockReason"].get(text) == simdjson::SUCCESS)
        return fail(Kind::PromptBlocked, QStringLiteral("The prompt was blocked: ") + fromView(text));

    AnswerChunk chunk;
    simdjson::dom::element candidate;
    // Only the first candidate is read; its text parts are concatenated and the others skipped.
    if (event["candidates"].at(0).get(candidate) == simdjson::SUCCESS) {
        std::string_view finishReason;
        if (candidate["finishReason"].get(finishReason) == simdjson::SUCCESS) {
            if (finishReason == "SAFETY")
                return fail(Kind::StoppedForSafety, QStringLiteral("The answer was stopped for safety."));
            if (finishReason == "RECITATION")
                return fail(Kind::StoppedForRecitation, QStringLiteral("The answer was stopped for recitation."));
        }
        simdjson::dom::array parts;
        if (candidate["content"]["parts"].get(parts) == simdjson::SUCCESS) {
            for (simdjson::dom::element part : parts) {
                if (part["text"].get(text) != simdjson::SUCCESS)
                    continue;
                chunk.text = chunk.text.value_or(QString()) + fromView(text);
            }
        }
    }
    // Queued even with no text found, leaving text unset.
    m_chunks.push_back(std::move(chunk));
}

void AnswerStream::finish()
{
    using Kind = GenerativeAiError::Kind;
    // m_reply is null once fail() has stopped and released it.
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (m_failure)
        return;
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP response. For an error status, the rest of the body is kept up to
    // kServiceErrorBytes, giving e.g. "HTTP 403: <service message>" with the status kept.
    if (m_status != 0 && m_status != 200) {
        m_buffer +=
            reply->readAll().left(std::max<qsizetype>(qsizetype(bounds::kServiceErrorBytes) - m_buffer.size(), 0));
        fail(Kind::Refused, QStringLiteral("HTTP %1: %2").arg(m_status).arg(serviceMessage(m_buffer)), m_status);
    } else if (reply->error() == QNetworkReply::TimeoutError
               || (reply->error() == QNetworkReply::OperationCanceledError && !m_aborted)) {
        // Only the transfer time-out cancels a transfer that this stream did not abort.
        fail(Kind::TimedOut, QStringLiteral("Nothing arrived within the time-out."));
    } else if (reply->error() != QNetworkReply::NoError) {
        // Reached with a 200 status, the answer broke off mid-stream; with no status, the service
        // was not reached.
        fail(m_status == 200 ? Kind::Broken : Kind::Unreachable, reply->errorString());
    } else {
        // readEvents(true) fails on an unterminated event before the end is marked.
        take(reply->readAll());
        readEvents(true);
        m_ended = true;
    }
    wake();
}

void AnswerStream::fail(GenerativeAiError::Kind kind, const QString &detail, int status)
{
    // Disconnecting means no finish() follows; callers wake the waiter themselves.
    m_failure = GenerativeAiError(kind, detail, status);
    m_buffer.clear();
    if (m_reply && m_reply->isRunning()) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

GenerativeModel::GenerativeModel(QNetworkAccessManager &network, Options options)
    : m_network(network), m_options(std::move(options))
{}

QUrl GenerativeModel::streamAddress() const
{
    // A bare name gets "models/", while one with a slash stays as it is: "m1" gives
    // .../v1beta/models/m1:streamGenerateContent?alt=sse.
    const QString model =
        m_options.model.contains(u'/') ? m_options.model : QStringLiteral("models/") + m_options.model;
    QUrl address(m_options.address);
    address.setPath(address.path() + QStringLiteral("/v1beta/") + model + QStringLiteral(":streamGenerateContent"));
    address.setQuery(QStringLiteral("alt=sse"));
    return address;
}

QByteArray GenerativeModel::requestBody(const std::vector<Content> &contents)
{
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const Content &content : contents) {
        Json parts = Json::array();
        for (const ContentPart &part : content.parts) {
            // Inline data is sent as base64 with its MIME type; every other part is sent as text.
            if (part.isInlineData())
                parts.push_back(
                    {{"inlineData", {{"mimeType", part.mimeType}, {"data", part.data.toBase64().toStdString()}}}});
            else
                parts.push_back({{"text", part.text}});
        }
        list.push_back({{"role", content.role}, {"parts", std::move(parts)}});
    }
    return QByteArray::fromStdString(Json{{"contents", std::move(list)}}.dump());
}

std::unique_ptr<AnswerStream> GenerativeModel::generateContentStream(const std::vector<Content> &contents) const
{
    QNetworkRequest request(streamAddress());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("x-goog-api-key"), m_options.apiKey.toUtf8());
    // The time-out's count is passed as setTransferTimeout's milliseconds; when it fires the reply
    // ends as cancelled, which finish() reports as TimedOut.
    request.setTransferTimeout(int(m_options.timeout.count()));
    // The caller owns the stream; dropping it aborts the request.
    return std::make_unique<AnswerStream>(m_network.post(request, requestBody(contents)));
}

}  // namespace ferrowin::services
