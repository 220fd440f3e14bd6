#include "platform/services/crash_reporter.h"
#include "platform/services/process_network.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QWidget>

#include <execinfo.h>

#include <cstdlib>

namespace ferrowin::services {

Q_LOGGING_CATEGORY(reportedFailureLog, "ferrowin.reported")

namespace {

constexpr char kSecretProperty[] = "secretContent";

bool showsSecret(const QWidget *widget)
{
    if (widget->property(kSecretProperty).toBool())
        return true;
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

// The window as drawn, with every visible secret covered by a plain block.
QPixmap maskedScreenshot(QWidget *window)
{
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->window() == window && showsSecret(widget))
            painter.fillRect(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()), Qt::darkGray);
    }
    return shot;
}

constexpr std::size_t kMaxBreadcrumbs = 100;
constexpr int kMaxReportsInFlight = 20;

std::string utf8(const QString &text) { return text.toStdString(); }

QString isoTimestamp(const QDateTime &when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

// Sends reports to the tracker in the background. Reports beyond a small number in
// flight, and reports whose delivery fails, are dropped: reporting must never hold up
// or endanger the program.
class EnvelopeTransport final : public QObject, public ReportSink {
public:
    explicit EnvelopeTransport(ReportingAddress address) : m_address(std::move(address)) {}

    void deliver(const CrashReport &report) override
    {
        if (!m_address.valid || m_inFlight >= kMaxReportsInFlight)
            return;
        QNetworkRequest request{QUrl(m_address.envelopeUrl())};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-sentry-envelope"));
        request.setRawHeader("X-Sentry-Auth", m_address.authHeader(QStringLiteral("ferrowin/1.0")).toUtf8());
        request.setTransferTimeout(30000);
        QNetworkReply *reply = m_network->post(request, buildEnvelope(report, m_address));
        ++m_inFlight;
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            --m_inFlight;
            reply->deleteLater();
        });
    }

private:
    ReportingAddress m_address;
    // The transport lives until the process ends; its manager goes with the application.
    QNetworkAccessManager *m_network = newProcessNetwork();
    int m_inFlight = 0;
};

nlohmann::ordered_json widgetNode(const QWidget *widget)
{
    nlohmann::ordered_json node;
    node["type"] = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        node["identifier"] = utf8(widget->objectName());
    const QRect geometry = widget->geometry();
    node["x"] = geometry.x();
    node["y"] = geometry.y();
    node["width"] = geometry.width();
    node["height"] = geometry.height();
    node["visible"] = widget->isVisible();
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const QObject *child : widget->children()) {
        if (const auto *childWidget = qobject_cast<const QWidget *>(child))
            children.push_back(widgetNode(childWidget));
    }
    if (!children.empty())
        node["children"] = std::move(children);
    return node;
}

QWidget *frontWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

}  // namespace

void markSecret(QWidget *widget)
{
    widget->setProperty(kSecretProperty, true);
}

CrashReporter &CrashReporter::instance()
{
    static CrashReporter *reporter = new CrashReporter;  // lives until the process ends
    return *reporter;
}

CrashReporter::CrashReporter() = default;
CrashReporter::~CrashReporter() = default;

void CrashReporter::start(const ReporterOptions &options)
{
    m_options = options;
    m_transport.reset(new EnvelopeTransport(ReportingAddress::parse(options.reportingAddress)));
    m_running = true;
}

void CrashReporter::setSink(ReportSink *sink) { m_testSink = sink; }

ReportSink *CrashReporter::activeSink()
{
    if (m_testSink)
        return m_testSink;
    return m_running ? m_transport.get() : nullptr;
}

void CrashReporter::addBreadcrumb(Breadcrumb crumb)
{
    if (!crumb.timestamp.isValid())
        crumb.timestamp = QDateTime::currentDateTimeUtc();
    m_breadcrumbs.push_back(std::move(crumb));
    while (m_breadcrumbs.size() > kMaxBreadcrumbs)
        m_breadcrumbs.pop_front();
}

void CrashReporter::setTag(const QString &key, const QString &value) { m_tags[key] = value; }
void CrashReporter::removeTag(const QString &key) { m_tags.erase(key); }
void CrashReporter::setUser(std::optional<QString> id) { m_userId = std::move(id); }

void CrashReporter::capture(Capture capture)
{
    ReportSink *sink = activeSink();
    if (!sink)
        return;
    try {
        CrashReport report;
        report.eventId = QUuid::createUuid().toString(QUuid::Id128);
        report.timestamp = QDateTime::currentDateTimeUtc();
        report.level = capture.level;
        report.errorType = capture.errorType;
        report.errorText = capture.errorText;
        report.stackTrace = capture.stackTrace;
        report.tags = m_tags;
        for (auto &[key, value] : capture.tags)
            report.tags[key] = value;
        report.userId = m_userId;
        report.contexts = std::move(capture.contexts);
        report.breadcrumbs.assign(m_breadcrumbs.begin(), m_breadcrumbs.end());
        // The command line is left out: it can hold addresses and keys.
        if (m_options.sendDefaultPersonalData && QCoreApplication::instance())
            report.extra["executable"] = utf8(QCoreApplication::applicationFilePath());
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            report.attachments = captureWindowAttachments(m_options.attachScreenshot, m_options.attachViewHierarchy);
        sink->deliver(report);
    } catch (...) {
        // A report that cannot be built is dropped; reporting never adds a failure of its own.
    }
}

void CrashReporter::captureException(const std::exception &error, const QString &where)
{
    Capture capture;
    capture.errorType = QString::fromLatin1(typeid(error).name());
    capture.errorText = QString::fromUtf8(error.what());
    capture.stackTrace = currentStackTrace();
    if (!where.isEmpty())
        capture.contexts["origin"] = {{"where", utf8(where)}};
    this->capture(std::move(capture));
}

void CrashReporter::captureCurrentException(const QString &where)
{
    try {
        throw;
    } catch (const std::exception &error) {
        captureException(error, where);
    } catch (...) {
        Capture capture;
        capture.errorType = QStringLiteral("unknown");
        capture.errorText = QStringLiteral("an exception of unknown type");
        capture.stackTrace = currentStackTrace();
        if (!where.isEmpty())
            capture.contexts["origin"] = {{"where", utf8(where)}};
        this->capture(std::move(capture));
    }
}

QStringList CrashReporter::currentStackTrace()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    QStringList result;
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return result;
    for (int i = 1; i < count; ++i)  // frame 0 is this function
        result << QString::fromLocal8Bit(symbols[i]);
    std::free(symbols);
    return result;
}

ReportingAddress ReportingAddress::parse(const QString &address)
{
    ReportingAddress result;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.userName().isEmpty()
        || url.host().isEmpty())
        return result;
    QString project = url.path();
    while (project.startsWith(u'/'))
        project.remove(0, 1);
    if (project.isEmpty() || project.contains(u'/'))
        return result;
    result.scheme = url.scheme();
    result.publicKey = url.userName();
    result.host = url.port() > 0 ? url.host() + u':' + QString::number(url.port()) : url.host();
    result.projectId = project;
    result.valid = true;
    return result;
}

QString ReportingAddress::envelopeUrl() const
{
    return scheme + QStringLiteral("://") + host + QStringLiteral("/api/") + projectId + QStringLiteral("/envelope/");
}

QString ReportingAddress::authHeader(const QString &clientName) const
{
    return QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2").arg(clientName, publicKey);
}

QByteArray buildEnvelope(const CrashReport &report, const ReportingAddress &address)
{
    nlohmann::ordered_json event;
    event["event_id"] = utf8(report.eventId);
    event["timestamp"] = utf8(isoTimestamp(report.timestamp));
    event["platform"] = "native";
    event["level"] = utf8(report.level);
    event["release"] = utf8(CrashReporter::instance().options().release);
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    // Trackers list frames outermost first.
    for (auto it = report.stackTrace.crbegin(); it != report.stackTrace.crend(); ++it)
        frames.push_back({{"function", utf8(*it)}});
    event["exception"] = {{"values", nlohmann::ordered_json::array({{{"type", utf8(report.errorType)},
                                                                     {"value", utf8(report.errorText)},
                                                                     {"stacktrace", {{"frames", frames}}}}})}};
    nlohmann::ordered_json tags = nlohmann::ordered_json::object();
    for (const auto &[key, value] : report.tags)
        tags[utf8(key)] = utf8(value);
    event["tags"] = std::move(tags);
    if (report.userId)
        event["user"] = {{"id", utf8(*report.userId)}};
    event["contexts"] = report.contexts;
    event["extra"] = report.extra;
    nlohmann::ordered_json crumbs = nlohmann::ordered_json::array();
    for (const Breadcrumb &crumb : report.breadcrumbs) {
        crumbs.push_back({{"timestamp", utf8(isoTimestamp(crumb.timestamp))},
                          {"type", utf8(crumb.type)},
                          {"category", utf8(crumb.category)},
                          {"message", utf8(crumb.message)},
                          {"data", crumb.data}});
    }
    event["breadcrumbs"] = {{"values", std::move(crumbs)}};

    const std::string eventText = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    nlohmann::ordered_json header = {{"event_id", utf8(report.eventId)},
                                     {"sent_at", utf8(isoTimestamp(QDateTime::currentDateTimeUtc()))}};
    if (address.valid)
        header["dsn"] = utf8(address.scheme + QStringLiteral("://") + address.publicKey + u'@' + address.host + u'/'
                             + address.projectId);
    QByteArray envelope = QByteArray::fromStdString(header.dump()) + '\n';
    envelope += QByteArray::fromStdString(
                    nlohmann::ordered_json{{"type", "event"}, {"length", eventText.size()}}.dump())
                + '\n';
    envelope += QByteArray::fromStdString(eventText) + '\n';
    for (const ReportAttachment &attachment : report.attachments) {
        nlohmann::ordered_json item = {{"type", "attachment"},
                                       {"length", attachment.bytes.size()},
                                       {"filename", utf8(attachment.fileName)},
                                       {"content_type", utf8(attachment.contentType)},
                                       {"attachment_type", utf8(attachment.attachmentType)}};
        envelope += QByteArray::fromStdString(item.dump()) + '\n' + attachment.bytes + '\n';
    }
    return envelope;
}

nlohmann::ordered_json viewHierarchy()
{
    nlohmann::ordered_json windows = nlohmann::ordered_json::array();
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.push_back(widgetNode(widget));
    }
    return {{"rendering_system", "qt-widgets"}, {"windows", std::move(windows)}};
}

std::vector<ReportAttachment> captureWindowAttachments(bool screenshot, bool hierarchy)
{
    std::vector<ReportAttachment> attachments;
    QWidget *window = frontWindow();
    if (screenshot && window) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (maskedScreenshot(window).save(&buffer, "PNG"))
            attachments.push_back({QStringLiteral("screenshot.png"), QStringLiteral("image/png"),
                                   QStringLiteral("event.attachment"), png});
    }
    if (hierarchy) {
        attachments.push_back({QStringLiteral("view-hierarchy.json"), QStringLiteral("application/json"),
                               QStringLiteral("event.view_hierarchy"), QByteArray::fromStdString(viewHierarchy().dump())});
    }
    return attachments;
}

}  // namespace ferrowin::services
