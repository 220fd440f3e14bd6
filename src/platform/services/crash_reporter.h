#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

class QWidget;

namespace ferrowin::services {

// Log lines about a failure that has been reported already (the server client's failure
// road reports every failed request): the message hook logs them without a second report.
Q_DECLARE_LOGGING_CATEGORY(reportedFailureLog)

// Marks a widget whose content is secret (a password field): report screenshots cover
// it, also while it shows its text in clear. Line edits that echo as a password are
// covered without the mark.
void markSecret(QWidget *widget);

// A std::runtime_error told in the text type the screens word their errors in (its
// what() is the message in UTF-8), for captureException or a throw.
std::runtime_error textError(const QString &message);

struct Breadcrumb {
    QDateTime timestamp;
    QString type;
    QString category;
    QString message;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

// One frame of a captured stack: the address of the code (for every frame a return
// address, pointing just past the call), and the function's demangled name where the
// module itself names it (its dynamic symbols). A tracker given the build's debug files
// names every frame from its address and the loaded images.
struct StackFrame {
    quintptr instructionAddress = 0;
    QString function;            // empty when the module does not name it
    quintptr symbolAddress = 0;  // the function's start, 0 when unknown
};

// One module mapped into the process (the executable, a library, an on-demand part), as
// a tracker matches frames to debug files: where it lies and its GNU build id.
struct LoadedImage {
    QString codeFile;             // as reportablePath() gives it
    quintptr imageAddress = 0;    // where its first loaded segment lies in memory
    quint64 imageSize = 0;        // from there to the end of its last loaded segment
    quintptr imageVmAddress = 0;  // the first segment's address as the file gives it
    QByteArray buildId;           // the raw NT_GNU_BUILD_ID note

    QString codeId() const;   // the build id in lower-case hexadecimal
    QString debugId() const;  // debugIdFromBuildId(buildId)
};

// The modules loaded now that carry a GNU build id, the executable first.
std::vector<LoadedImage> loadedImages();

// The debug identifier trackers derive from an ELF build id: its first 16 bytes (padded
// with zeros), the first three fields (u32, u16, u16) read as little-endian, written as
// a UUID in lower case.
QString debugIdFromBuildId(const QByteArray &buildId);

// A file path fit for a report: a path under the user's home (which can name the user)
// is given as the file's name alone.
QString reportablePath(const QString &path);

// The readable name of a C++ type ("std::runtime_error", not "St13runtime_error").
QString typeName(const std::type_info &type);

struct ReportAttachment {
    QString fileName;
    QString contentType;
    QString attachmentType;  // "event.attachment" or "event.view_hierarchy"
    QByteArray bytes;
};

// One captured error, complete with everything the reporter knew when it was captured.
struct CrashReport {
    QString eventId;  // 32 lower-case hexadecimal digits
    QDateTime timestamp;
    QString level;  // "error", "warning", "fatal"
    QString errorType;
    QString errorText;
    std::vector<StackFrame> stackTrace;  // innermost first
    std::vector<LoadedImage> images;     // the modules loaded when it was captured
    std::map<QString, QString> tags;
    std::optional<QString> userId;
    nlohmann::ordered_json contexts = nlohmann::ordered_json::object();
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    std::vector<Breadcrumb> breadcrumbs;
    std::vector<ReportAttachment> attachments;
};

// Where captured reports go: the network transport, or a recorder in tests.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void deliver(const CrashReport &report) = 0;
    // Waits at most this long for the reports under way to be delivered.
    virtual void flush(int /*timeoutMs*/) {}
};

struct ReporterOptions {
    QString reportingAddress;  // DSN form: https://KEY@HOST/PROJECT
    QString release;
    bool attachScreenshot = true;
    bool attachViewHierarchy = true;
    bool sendDefaultPersonalData = true;
    double traceSampleRate = 1.0;
    double profileSampleRate = 1.0;
    double replaySampleRate = 0.1;
};

// The process-wide crash-report client. Capturing never throws and never blocks:
// delivery happens in the background, and a report that cannot be delivered is dropped.
class CrashReporter : public QObject {
    Q_OBJECT
public:
    static CrashReporter &instance();

    // Starts reporting with these options. Without a usable reporting address and
    // without a sink set by a test, reports are dropped.
    void start(const ReporterOptions &options);
    bool isRunning() const { return m_running; }
    const ReporterOptions &options() const { return m_options; }

    // Replaces the delivery sink (tests); nullptr restores the network transport.
    void setSink(ReportSink *sink);

    void addBreadcrumb(Breadcrumb crumb);
    void setTag(const QString &key, const QString &value);
    void removeTag(const QString &key);
    void setUser(std::optional<QString> id);
    std::optional<QString> user() const { return m_userId; }
    const std::map<QString, QString> &tags() const { return m_tags; }

    struct Capture {
        QString level = QStringLiteral("error");
        QString errorType;
        QString errorText;
        std::vector<StackFrame> stackTrace;  // innermost first
        nlohmann::ordered_json contexts = nlohmann::ordered_json::object();
        std::map<QString, QString> tags;  // added to the global tags for this report only
    };
    void capture(Capture capture);
    void captureException(const std::exception &error, const QString &where = {});
    void captureCurrentException(const QString &where = {});

    // Waits at most this long for the reports under way to be delivered: for a program
    // about to end (a failed start), whose reports would otherwise be dropped with its
    // network. Runs the event loop meanwhile.
    void flush(int timeoutMs);

    // Frames of the calling thread's stack, innermost first, starting at the caller.
    static std::vector<StackFrame> currentStackTrace();

private:
    CrashReporter();
    ~CrashReporter() override;
    ReportSink *activeSink();

    ReporterOptions m_options;
    bool m_running = false;
    ReportSink *m_testSink = nullptr;
    std::unique_ptr<ReportSink> m_transport;
    std::deque<Breadcrumb> m_breadcrumbs;
    std::map<QString, QString> m_tags;
    std::optional<QString> m_userId;
};

// A hosted error tracker's address, "https://KEY@HOST/PROJECT".
struct ReportingAddress {
    QString scheme;
    QString publicKey;
    QString host;  // with port when given
    QString projectId;
    bool valid = false;

    static ReportingAddress parse(const QString &address);
    QString envelopeUrl() const;  // scheme://host/api/PROJECT/envelope/
    QString authHeader(const QString &clientName) const;
};

// The name and version the reports give as their client ("sdk" in the event).
QString reporterName();
QString reporterVersion();

// The body of one report in the envelope format that such trackers accept.
QByteArray buildEnvelope(const CrashReport &report, const ReportingAddress &address);

// A screenshot of the window in front and a dump of its widget tree.
std::vector<ReportAttachment> captureWindowAttachments(bool screenshot, bool viewHierarchy);
nlohmann::ordered_json viewHierarchy();

}  // namespace ferrowin::services
