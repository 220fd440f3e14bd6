#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace ferrowin::services {

// One part of a prompt: a text, or inline data of a MIME type.
struct ContentPart {
    QString text;
    QString mimeType;  // set for inline data only
    QByteArray data;

    static ContentPart textPart(QString text) { return {std::move(text), {}, {}}; }
    static ContentPart inlineData(QString mimeType, QByteArray data)
    {
        return {{}, std::move(mimeType), std::move(data)};
    }
    bool isInlineData() const { return !mimeType.isEmpty(); }
};

// One turn of a conversation: who speaks ("user" or "model") and what.
struct Content {
    QString role;
    std::vector<ContentPart> parts;
};

// One piece of a streamed answer.
struct AnswerChunk {
    // The text parts of the first candidate, joined; none when it has none.
    std::optional<QString> text;
};

// Why an answer did not come or did not end.
class GenerativeAiError : public std::runtime_error {
public:
    enum class Kind {
        Unreachable,           // no connection, or it was closed before an answer began
        Refused,               // the service answered with an error status (a refused key, a bad request)
        PromptBlocked,         // the service blocked the prompt
        StoppedForSafety,      // the answer was stopped for safety
        StoppedForRecitation,  // the answer was stopped because it recited a source
        Broken,                // the stream broke off before its end
        TimedOut,              // nothing arrived within the time-out
        TooLarge,              // an event or the whole answer was larger than any answer can be
    };
    // status: the HTTP status of a refusal (0: none, a refusal inside the stream).
    GenerativeAiError(Kind kind, const QString &detail, int status = 0);
    Kind kind() const { return m_kind; }
    // For the log only: the service's own words may repeat what it was sent, a key included.
    QString detail() const { return m_detail; }
    int status() const { return m_status; }

private:
    Kind m_kind;
    QString m_detail;
    int m_status;
};

// The chunks of one streamed answer, read as they arrive. Destroying it aborts the
// transfer.
class AnswerStream : public QObject {
    Q_OBJECT
public:
    AnswerStream(QNetworkReply *reply, QObject *parent = nullptr);
    ~AnswerStream() override;

    // The next chunk, waiting for it when none has arrived yet; none once the answer
    // has ended. Throws GenerativeAiError when the answer failed, after the chunks that
    // came before the failure.
    QCoro::Task<std::optional<AnswerChunk>> next();
    // Stops the transfer; the stream then fails as unreachable.
    void abort();

private:
    struct Progress;
    // Resumes the run waiting in next(), from the event loop (never from inside a
    // reply's signal, since the run may end the stream).
    void wake();

    void readArrived();
    // Takes the bytes that have just arrived, with line ends made "\n".
    void take(const QByteArray &bytes);
    void readEvents(bool atEnd);
    void readEvent(QByteArrayView payload);
    void finish();
    void fail(GenerativeAiError::Kind kind, const QString &detail, int status = 0);

    QPointer<QNetworkReply> m_reply;
    // The events not yet read; what lies before m_scanned holds no event's end.
    QByteArray m_buffer;
    qsizetype m_scanned = 0;
    bool m_afterReturn = false;  // the last byte taken was a "\r"
    std::size_t m_answerBytes = 0;
    std::deque<AnswerChunk> m_chunks;
    std::optional<GenerativeAiError> m_failure;
    bool m_ended = false;
    bool m_aborted = false;
    int m_status = 0;
    std::coroutine_handle<> m_waiting;
};

// A client of one model of the generative-AI service, speaking its streaming generation
// interface: POST <address>/v1beta/models/<model>:streamGenerateContent?alt=sse with the
// key in the "x-goog-api-key" header (never in the address, where logs would keep it),
// and the answer as server-sent events of one chunk each.
class GenerativeModel {
public:
    struct Options {
        QString model;  // "gemini-1.5-pro"; a name without "/" gets the "models/" prefix
        QString apiKey;
        QString address;                           // the service's origin
        std::chrono::milliseconds timeout{60000};  // the longest silence of a transfer
    };

    GenerativeModel(QNetworkAccessManager &network, Options options);

    // Starts a streamed generation of the contents, with the service's own safety and
    // generation defaults.
    std::unique_ptr<AnswerStream> generateContentStream(const std::vector<Content> &contents) const;

    // The request's address and body, as sent.
    QUrl streamAddress() const;
    static QByteArray requestBody(const std::vector<Content> &contents);

private:
    QNetworkAccessManager &m_network;
    Options m_options;
};

}  // namespace ferrowin::services
