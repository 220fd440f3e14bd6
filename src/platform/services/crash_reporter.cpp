/*
 * Builds error reports from exceptions and sends them in the background to a tracker as envelopes.
 * A process-wide CrashReporter keeps the options, tags, user and the latest breadcrumbs. capture
 * combines these with the caller's Capture, a stack trace, and the loaded ELF images with their
 * GNU build ids. It can also add a screenshot with secrets masked and a JSON tree of the widgets.
 * The report goes to the active sink: a test sink when one is set, otherwise the EnvelopeTransport
 * that start creates from a valid address. Paths under the home folder are cut down to file names
 * before they leave the process.
 */
#include "platform/services/crash_reporter.h"
#include "platform/services/process_network.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QWidget>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ferrowin::services {

Q_LOGGING_CATEGORY(reportedFailureLog, "ferrowin.reported")

namespace {

// markSecret sets this property and showsSecret reads it. Any widget carrying it is covered in
// screenshots.
constexpr char kSecretProperty[] = "secretContent";

// A line edit counts as secret in every echo mode except Normal, so Password, NoEcho and
// PasswordEchoOnEdit fields are all masked.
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
    // findChildren searches the whole tree. The window() test skips children that are separate
    // windows, because they are not part of this grab. Hidden widgets are not drawn, so they are
    // not covered.
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->window() == window && showsSecret(widget))
            painter.fillRect(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()), Qt::darkGray);
    }
    return shot;
}

// addBreadcrumb drops the oldest crumb once there are more than 100. deliver drops a new report
// while 20 posts are still unfinished.
constexpr std::size_t kMaxBreadcrumbs = 100;
constexpr int kMaxReportsInFlight = 20;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString isoTimestamp(const QDateTime &when)
{
    // Converts to UTC with milliseconds, so every timestamp in an envelope shares one zone.
    return when.toUTC().toString(Qt::ISODateWithMs);
}

QString hexAddress(quint64 address)
{
    // Written without padding, e.g. 4096 becomes "0x1000".
    return QStringLiteral("0x") + QString::number(address, 16);
}

QString demangled(const char *name)
{
    // __cxa_demangle returns a malloc'd buffer, freed below. Names that are not mangled, such as
    // "main", give a nonzero status and come back unchanged.
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !readable)
        return QString::fromUtf8(name);
    const QString result = QString::fromUtf8(readable);
    std::free(readable);
    return result;
}

// The GNU build id among the notes of one PT_NOTE segment, or nothing.
QByteArray buildIdInNotes(const char *notes, std::size_t size, std::size_t alignment)
{
    // Rounds up to a multiple of a power of two: with alignment 4, n = 5 gives 8 and n = 4 stays
    // 4. Callers pass only 4 or 8.
    auto aligned = [alignment](std::size_t n) { return (n + alignment - 1) & ~(alignment - 1); };
    std::size_t at = 0;
    // Each note is a header, then a padded name, then a padded descriptor. The loop stops once no
    // full header fits.
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) note;
        std::memcpy(&note, notes + at, sizeof note);
        const std::size_t name = at + sizeof note;
        const std::size_t description = name + aligned(note.n_namesz);
        // Stops before reading past the segment. Comparing n_descsz with size - description avoids
        // adding two large values.
        if (description > size || note.n_descsz > size - description)
            break;
        // n_namesz of 4 counts "GNU" plus its terminating NUL, and the memcmp checks all four
        // bytes.
        if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0)
            return QByteArray(notes + description, static_cast<qsizetype>(note.n_descsz));
        // The next note starts after the descriptor's padding.
        at = description + aligned(note.n_descsz);
    }
    return {};
}

QString executablePath()
{
    char path[4096];
    // readlink does not terminate the buffer, so only length bytes are used. On failure it returns
    // -1 and the result is an empty string.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? QString::fromLocal8Bit(path, length) : QString();
}

// Called by dl_iterate_phdr once for each loaded object. Returning 0 keeps the iteration going.
int addLoadedImage(dl_phdr_info *info, std::size_t, void *data)
{
    auto &images = *static_cast<std::vector<LoadedImage> *>(data);
    // The image spans from the lowest PT_LOAD address to the highest address plus size. For
    // example, segments at 0x0 of size 0x1000 and at 0x2000 of size 0x500 give first 0, end 0x2500
    // and size 0x2500.
    ElfW(Addr) first = std::numeric_limits<ElfW(Addr)>::max();
    ElfW(Addr) end = 0;
    QByteArray buildId;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD) {
            first = std::min(first, segment.p_vaddr);
            end = std::max(end, segment.p_vaddr + segment.p_memsz);
        } else if (segment.p_type == PT_NOTE && buildId.isEmpty()) {
            // Notes are read in memory at the load bias plus the segment's address. Only the first
            // build id found is kept. An alignment of 8 is kept as is; anything else is treated as
            // 4.
            buildId = buildIdInNotes(reinterpret_cast<const char *>(info->dlpi_addr + segment.p_vaddr), segment.p_memsz,
                                     segment.p_align == 8 ? 8 : 4);
        }
    }
    // A module without a build id cannot be matched to its debug file.
    if (end == 0 || buildId.isEmpty())
        return 0;
    LoadedImage image;
    // The executable comes first and has no name of its own here.
    const QString name = QString::fromLocal8Bit(info->dlpi_name);
    // An empty name is taken as the executable only while no image has been added yet. Its path
    // then comes from /proc/self/exe.
    image.codeFile = reportablePath(name.isEmpty() && images.empty() ? executablePath() : name);
    // imageAddress is where the lowest segment sits at run time. imageVmAddress is its address as
    // linked, so the difference is the load bias.
    image.imageAddress = info->dlpi_addr + first;
    image.imageSize = end - first;
    image.imageVmAddress = first;
    image.buildId = buildId;
    images.push_back(std::move(image));
    return 0;
}

// A folder that is empty or "/" never matches, so such a home does not shorten every path.
// Appending '/' keeps "/u/a" from matching "/u/ab/f".
bool isUnder(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QString root = QDir::cleanPath(folder);
    if (root == u"/")
        return false;
    return path == root || path.startsWith(root + u'/');
}

// Sends reports to the tracker in the background. Reports beyond a small number in
// flight, and reports whose delivery fails, are dropped: reporting must never hold up
// or endanger the program.
class EnvelopeTransport final : public QObject, public ReportSink {
public:
    explicit EnvelopeTransport(ReportingAddress address) : m_address(std::move(address)) {}

    // When 20 posts are unfinished, the report is dropped rather than queued.
    void deliver(const CrashReport &report) override
    {
        if (m_inFlight >= kMaxReportsInFlight)
            return;
        QNetworkRequest request{QUrl(m_address.envelopeUrl())};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-sentry-envelope"));
        request.setRawHeader("X-Sentry-Auth", m_address.authHeader(reporterName() + u'/' + reporterVersion()).toUtf8());
        // A stalled transfer is aborted after 30 s. finished still fires, so the in-flight count
        // still drops.
        request.setTransferTimeout(30000);
        QNetworkReply *reply = m_network->post(request, buildEnvelope(report, m_address));
        ++m_inFlight;
        // When the last reply finishes during a flush, the flush loop ends early. Each reply is
        // deleted once it has finished.
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            if (--m_inFlight == 0 && m_flushing)
                m_flushing->quit();
            reply->deleteLater();
        });
    }

    // Runs a local event loop until every post finishes or timeoutMs passes. It returns at once
    // when nothing is in flight, when a flush is already running, or when there is no application.
    // User input is not processed while it waits.
    void flush(int timeoutMs) override
    {
        if (m_inFlight == 0 || m_flushing || !QCoreApplication::instance())
            return;
        QEventLoop loop;
        m_flushing = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_flushing = nullptr;
    }

private:
    ReportingAddress m_address;
    // The transport lives until the process ends; its manager goes with the application.
    QNetworkAccessManager *m_network = newProcessNetwork();
    // Counts posts whose replies have not finished yet.
    int m_inFlight = 0;
    // Points to the running flush loop so the last finishing reply can quit it. It is null outside
    // flush.
    QEventLoop *m_flushing = nullptr;
};

// Recurses through child widgets, including hidden ones, and skips QObjects that are not widgets.
// Geometry is relative to the parent. The identifier appears only when the widget has an object
// name.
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

// Uses the active window if there is one, else the first visible top-level widget. A null result
// means no screenshot is taken.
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

QString reporterName()
{
    return QStringLiteral("ferrowin.native");
}
QString reporterVersion()
{
    return QStringLiteral(FERROWIN_REPORTER_VERSION);
}

QString LoadedImage::codeId() const
{
    // The code id is the whole build id in hex. The debug id uses only its first 16 bytes.
    return QString::fromLatin1(buildId.toHex());
}
QString LoadedImage::debugId() const
{
    return debugIdFromBuildId(buildId);
}

// Takes the first 16 bytes, pads shorter ids with zeros, and reverses the first three fields into
// GUID byte order. For example, bytes 01 02 03 04 05 06 07 08 … give "04030201-0605-0807-…".
QString debugIdFromBuildId(const QByteArray &buildId)
{
    QByteArray bytes = buildId.left(16);
    bytes.append(16 - bytes.size(), '\0');
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}

// A path inside a home folder is reduced to its file name; any other path is only cleaned. For
// example, with home /u/a, "/u/a/bin/app" becomes "app", while "/usr/lib/x.so" stays as it is.
// Both homePath and $HOME are checked, plus their canonical forms, so a symlinked home also
// matches.
QString reportablePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString clean = QDir::cleanPath(path);
    QStringList homes = {QDir::homePath(), qEnvironmentVariable("HOME")};
    // Iterates a copy because the body appends to homes.
    for (const QString &home : QStringList(homes)) {
        const QString canonical = QFileInfo(home).canonicalFilePath();
        if (!canonical.isEmpty())
            homes << canonical;
    }
    for (const QString &home : homes) {
        if (isUnder(clean, home))
            return QFileInfo(clean).fileName();
    }
    return clean;
}

QString typeName(const std::type_info &type)
{
    // For a polymorphic exception passed by reference, typeid gives the dynamic type, so the
    // derived class's name is reported.
    return demangled(type.name());
}

std::vector<LoadedImage> loadedImages()
{
    std::vector<LoadedImage> images;
    dl_iterate_phdr(addLoadedImage, &images);
    return images;
}

CrashReporter &CrashReporter::instance()
{
    static CrashReporter *reporter = new CrashReporter;  // lives until the process ends
    return *reporter;
}

CrashReporter::CrashReporter() = default;
CrashReporter::~CrashReporter() = default;

// Each call replaces the options and rebuilds the transport, deleting the previous one. With an
// invalid address the reporter is running but activeSink yields null unless a test sink is set.
void CrashReporter::start(const ReporterOptions &options)
{
    m_options = options;
    // Without a usable address nothing could be delivered: no report is even built (a
    // start-up warning costs nothing then), and no network is made for it.
    const ReportingAddress address = ReportingAddress::parse(options.reportingAddress);
    m_transport.reset(address.valid ? new EnvelopeTransport(address) : nullptr);
    m_running = true;
}

void CrashReporter::setSink(ReportSink *sink)
{
    m_testSink = sink;
}

// A test sink takes precedence even before start. Otherwise there is a sink only after start.
ReportSink *CrashReporter::activeSink()
{
    if (m_testSink)
        return m_testSink;
    return m_running ? m_transport.get() : nullptr;
}

void CrashReporter::addBreadcrumb(Breadcrumb crumb)
{
    // A crumb without a valid timestamp gets the current UTC time. Only the newest 100 crumbs are
    // kept.
    if (!crumb.timestamp.isValid())
        crumb.timestamp = QDateTime::currentDateTimeUtc();
    m_breadcrumbs.push_back(std::move(crumb));
    while (m_breadcrumbs.size() > kMaxBreadcrumbs)
        m_breadcrumbs.pop_front();
}

void CrashReporter::setTag(const QString &key, const QString &value)
{
    m_tags[key] = value;
}
void CrashReporter::removeTag(const QString &key)
{
    m_tags.erase(key);
}
void CrashReporter::setUser(std::optional<QString> id)
{
    m_userId = std::move(id);
}

// With no sink, nothing is built, so reports cost nothing. Tags from the capture override global
// tags with the same key. Any exception thrown while building or delivering is swallowed by the
// catch below.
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
        report.stackTrace = std::move(capture.stackTrace);
        // Images are listed again for each report, so libraries loaded later are included.
        report.images = loadedImages();
        report.tags = m_tags;
        for (auto &[key, value] : capture.tags)
            report.tags[key] = value;
        report.userId = m_userId;
        report.contexts = std::move(capture.contexts);
        report.breadcrumbs.assign(m_breadcrumbs.begin(), m_breadcrumbs.end());
        // The command line is left out: it can hold addresses and keys.
        if (m_options.sendDefaultPersonalData && QCoreApplication::instance())
            report.extra["executable"] = utf8(reportablePath(QCoreApplication::applicationFilePath()));
        // qobject_cast yields null unless the application is a QApplication. Plain core or GUI
        // applications have no widgets to capture.
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            report.attachments = captureWindowAttachments(m_options.attachScreenshot, m_options.attachViewHierarchy);
        sink->deliver(report);
    } catch (...) {
        // A report that cannot be built is dropped; reporting never adds a failure of its own.
    }
}

std::runtime_error textError(const QString &message)
{
    return std::runtime_error(utf8(message));
}

void CrashReporter::captureException(const std::exception &error, const QString &where)
{
    Capture capture;
    capture.errorType = typeName(typeid(error));
    capture.errorText = QString::fromUtf8(error.what());
    // currentStackTrace leaves out its own frame, so the trace starts at this method.
    capture.stackTrace = currentStackTrace();
    if (!where.isEmpty())
        capture.contexts["origin"] = {{"where", utf8(where)}};
    this->capture(std::move(capture));
}

void CrashReporter::flush(int timeoutMs)
{
    if (ReportSink *sink = activeSink())
        sink->flush(timeoutMs);
}

// Must be called inside a catch handler. The bare throw rethrows the exception being handled, and
// with none active std::terminate is called.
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

std::vector<StackFrame> CrashReporter::currentStackTrace()
{
    void *addresses[64];
    // At most 64 addresses are taken, and the first one is skipped, so a trace holds at most 63
    // frames, innermost first.
    const int count = backtrace(addresses, 64);
    std::vector<StackFrame> frames;
    for (int i = 1; i < count; ++i) {  // frame 0 is this function
        StackFrame frame;
        frame.instructionAddress = reinterpret_cast<quintptr>(addresses[i]);
        // A return address can lie past the end of the calling function (a call that
        // does not return): the byte before it is inside the call.
        Dl_info symbol{};
        // Frames without a symbol name keep only their address.
        if (frame.instructionAddress > 0 && dladdr(reinterpret_cast<void *>(frame.instructionAddress - 1), &symbol) != 0
            && symbol.dli_sname) {
            frame.function = demangled(symbol.dli_sname);
            frame.symbolAddress = reinterpret_cast<quintptr>(symbol.dli_saddr);
        }
        frames.push_back(std::move(frame));
    }
    return frames;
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
    // port() is -1 when absent, so the port is kept only when one was given.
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

// Produces newline-separated lines: an envelope header, then an item header with the event's byte
// length and the event JSON. Each attachment follows as an item header and its raw bytes. The
// release comes from the singleton's options, not from the report.
QByteArray buildEnvelope(const CrashReport &report, const ReportingAddress &address)
{
    nlohmann::ordered_json event;
    event["event_id"] = utf8(report.eventId);
    event["timestamp"] = utf8(isoTimestamp(report.timestamp));
    event["platform"] = "native";
    event["level"] = utf8(report.level);
    event["release"] = utf8(CrashReporter::instance().options().release);
    event["sdk"] = {{"name", utf8(reporterName())}, {"version", utf8(reporterVersion())}};
    nlohmann::ordered_json exception = {{"type", utf8(report.errorType)}, {"value", utf8(report.errorText)}};
    if (!report.stackTrace.empty()) {
        nlohmann::ordered_json frames = nlohmann::ordered_json::array();
        // Trackers list frames oldest first.
        for (auto it = report.stackTrace.crbegin(); it != report.stackTrace.crend(); ++it) {
            nlohmann::ordered_json frame = {{"instruction_addr", utf8(hexAddress(it->instructionAddress))}};
            if (!it->function.isEmpty())
                frame["function"] = utf8(it->function);
            if (it->symbolAddress)
                frame["symbol_addr"] = utf8(hexAddress(it->symbolAddress));
            frames.push_back(std::move(frame));
        }
        // Every frame's address is a return address, the innermost one's too (the
        // reporter's own frame is left out): each points just past its call.
        exception["stacktrace"] = {{"frames", std::move(frames)}, {"instruction_addr_adjustment", "all"}};
    }
    event["exception"] = {{"values", nlohmann::ordered_json::array({std::move(exception)})}};
    if (!report.images.empty()) {
        nlohmann::ordered_json images = nlohmann::ordered_json::array();
        for (const LoadedImage &image : report.images) {
            nlohmann::ordered_json entry = {{"type", "elf"},
                                            {"code_file", utf8(reportablePath(image.codeFile))},
                                            {"code_id", utf8(image.codeId())},
                                            {"debug_id", utf8(image.debugId())},
                                            {"image_addr", utf8(hexAddress(image.imageAddress))},
                                            {"image_size", image.imageSize}};
            if (image.imageVmAddress)
                entry["image_vmaddr"] = utf8(hexAddress(image.imageVmAddress));
#if defined(__x86_64__)
            entry["arch"] = "x86_64";
#elif defined(__aarch64__)
            entry["arch"] = "arm64";
#endif
            images.push_back(std::move(entry));
        }
        event["debug_meta"] = {{"images", std::move(images)}};
    }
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

    // Invalid UTF-8 is replaced instead of throwing. The item's length is the byte size of this
    // exact text.
    const std::string eventText = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    nlohmann::ordered_json header = {{"event_id", utf8(report.eventId)},
                                     {"sent_at", utf8(isoTimestamp(QDateTime::currentDateTimeUtc()))}};
    if (address.valid)
        header["dsn"] = utf8(address.scheme + QStringLiteral("://") + address.publicKey + u'@' + address.host + u'/'
                             + address.projectId);
    QByteArray envelope = QByteArray::fromStdString(header.dump()) + '\n';
    envelope +=
        QByteArray::fromStdString(nlohmann::ordered_json{{"type", "event"}, {"length", eventText.size()}}.dump())
        + '\n';
    envelope += QByteArray::fromStdString(eventText) + '\n';
    for (const ReportAttachment &attachment : report.attachments) {
        nlohmann::ordered_json item = {{"type", "attachment"},
                                       {"length", attachment.bytes.size()},
                                       {"filename", utf8(attachment.fileName)},
                                       {"content_type", utf8(attachment.contentType)},
                                       {"attachment_type", utf8(attachment.attachmentType)}};
        // Attachment bytes are written raw, and their length is the byte count of the array.
        envelope += QByteArray::fromStdString(item.dump()) + '\n' + attachment.bytes + '\n';
    }
    return envelope;
}

nlohmann::ordered_json viewHierarchy()
{
    nlohmann::ordered_json windows = nlohmann::ordered_json::array();
    // Only visible top-level widgets become windows in the tree.
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.push_back(widgetNode(widget));
    }
    return {{"rendering_system", "qt-widgets"}, {"windows", std::move(windows)}};
}

// A screenshot is added only when requested, a front window exists and PNG encoding succeeds. When
// requested, the hierarchy is always added, with an empty window list if nothing is shown.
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
                               QStringLiteral("event.view_hierarchy"),
                               QByteArray::fromStdString(viewHierarchy().dump())});
    }
    return attachments;
}

}  // namespace ferrowin::services
