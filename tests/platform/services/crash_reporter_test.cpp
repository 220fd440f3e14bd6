/*
 * Tests the crash reporter from its reporting address through to what a tracker's parser accepts
 * of its output. ReportingAddress::parse turns an address into an envelope URL and an auth header.
 * CrashReporter::instance() merges its user, tags and breadcrumbs with a Capture into a
 * CrashReport, and buildEnvelope writes that report as newline-separated header, event and
 * attachment items. Each test reads captured reports and envelopes from a RecordingReportSink made
 * at its start, and test::checkEnvelopes parses envelopes as a tracker would. The last tests check
 * that exceptions in slots, Qt warnings and failing detached tasks reach the reporter or the
 * uncaught handler.
 */
#include "platform/services/crash_reporter.h"
#include "platform/services/guarded_application.h"
#include "platform/state/async.h"
#include "support/envelope_check.h"
#include "support/platform_recorders.h"
#include "support/screenshot_cover.h"
#include "support/wait.h"

#include <qcoro/qcorotimer.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ferrowin::services;

TEST(ReportingAddress, ReadsKeyHostAndProject)
{
    struct Case {
        const char *address;
        bool valid;
        const char *envelope;
        const char *key;
    };
    const Case cases[] = {
        {"https://0123456789abcdef0123456789abcdef@o1.ingest.example.io/4507", true,
         "https://o1.ingest.example.io/api/4507/envelope/", "0123456789abcdef0123456789abcdef"},
        {"http://key@127.0.0.1:9000/12", true, "http://127.0.0.1:9000/api/12/envelope/", "key"},
        {"https://host.example/12", false, "", ""},    // no key
        {"https://key@host.example/", false, "", ""},  // no project
        {"ftp://key@host.example/12", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case &c : cases) {
        // Every address is parsed, the empty one included, and its valid flag compared; the URL
        // and key are checked only for the valid ones.
        const ReportingAddress address = ReportingAddress::parse(QString::fromLatin1(c.address));
        EXPECT_EQ(address.valid, c.valid) << c.address;
        if (c.valid) {
            EXPECT_EQ(address.envelopeUrl(), QString::fromLatin1(c.envelope));
            // authHeader is given an arbitrary argument here; only its sentry_key part is
            // compared, so the rest of the header may change without failing this test.
            EXPECT_TRUE(address.authHeader(QStringLiteral("x"))
                            .contains(QStringLiteral("sentry_key=") + QString::fromLatin1(c.key)));
        }
    }
}

TEST(CrashReporter, ReportCarriesTagsUserBreadcrumbsAndWindowAttachments)
{
    // Made before anything is captured, so the report made below is recorded in sink.reports for
    // the checks.
    test::RecordingReportSink sink;
    auto &reporter = CrashReporter::instance();
    QLabel window(QStringLiteral("front desk"));
    window.setObjectName(QStringLiteral("frontDesk"));
    // Shown so the capture has a visible window to screenshot and to walk for the view hierarchy,
    // where the object name set above is searched for.
    window.show();
    // User, tag and breadcrumb are set on the shared reporter, so they reach the report as
    // context, unlike the tag given with the capture itself.
    reporter.setUser(QStringLiteral("staff-1"));
    reporter.setTag(QStringLiteral("vqmDbName"), QStringLiteral("club_a"));
    // The breadcrumb is built positionally; only its message is checked later, as the last
    // breadcrumb of the report.
    reporter.addBreadcrumb(
        {{}, QStringLiteral("http"), QStringLiteral("http"), QStringLiteral("API Request"), {{"method", "POST"}}});

    CrashReporter::Capture capture;
    capture.errorType = QStringLiteral("HttpRequestError");
    capture.errorText = QStringLiteral("boom");
    capture.tags[QStringLiteral("endpoint")] = QStringLiteral("http://x/ferrowin/_api/common/getAll");
    reporter.capture(capture);

    ASSERT_EQ(sink.reports.size(), 1u);
    const CrashReport &report = sink.reports[0];
    // The event id has 32 characters, the same form the envelope test uses as event_id.
    EXPECT_EQ(report.eventId.size(), 32);
    EXPECT_EQ(report.userId, QStringLiteral("staff-1"));
    EXPECT_EQ(report.tags.at(QStringLiteral("vqmDbName")), QStringLiteral("club_a"));
    EXPECT_EQ(report.tags.at(QStringLiteral("endpoint")), QStringLiteral("http://x/ferrowin/_api/common/getAll"));
    EXPECT_EQ(reporter.tags().count(QStringLiteral("endpoint")), 0u);  // per-report tags stay with the report
    ASSERT_FALSE(report.breadcrumbs.empty());
    EXPECT_EQ(report.breadcrumbs.back().message, QStringLiteral("API Request"));

    // Attachments are found by file name and attachment type, not by position, so their order is
    // not fixed by this test.
    bool screenshot = false, hierarchy = false;
    for (const ReportAttachment &attachment : report.attachments) {
        if (attachment.fileName == u"screenshot.png")
            screenshot = attachment.bytes.startsWith("\x89PNG");
        if (attachment.attachmentType == u"event.view_hierarchy")
            hierarchy = attachment.bytes.contains("frontDesk");
    }
    EXPECT_TRUE(screenshot);
    EXPECT_TRUE(hierarchy);
}

TEST(CrashReporter, ScreenshotCoversPasswordFieldsAndTheReportHoldsNoCommandLine)
{
    test::RecordingReportSink sink;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *hidden = new QLineEdit(QStringLiteral("hunter2"));  // echoes as a password
    hidden->setEchoMode(QLineEdit::Password);
    auto *revealed = new QLineEdit(QStringLiteral("hunter2"));  // its eye toggle shows the text
    // Marked secret although its echo mode shows the text, so the screenshot must cover it like a
    // password field.
    markSecret(revealed);
    auto *plain = new QLineEdit(QStringLiteral("front desk"));
    for (QLineEdit *edit : {hidden, revealed, plain})
        column->addWidget(edit);
    window.resize(300, 200);
    window.show();
    // Shown and activated before the capture so the screenshot has this window's three fields to
    // check.
    window.activateWindow();

    // An empty Capture still yields one report with a screenshot; its extra map must hold no
    // "arguments" entry.
    CrashReporter::instance().capture({});
    ASSERT_EQ(sink.reports.size(), 1u);
    const CrashReport &report = sink.reports[0];
    EXPECT_FALSE(report.extra.contains("arguments"));
    QImage shot;
    for (const ReportAttachment &attachment : report.attachments) {
        if (attachment.fileName == u"screenshot.png")
            shot.loadFromData(attachment.bytes, "PNG");
    }
    ASSERT_FALSE(shot.isNull());
    // Each field's widget gives the area of the screenshot to test; a covered field shows as one
    // block, a plain one does not.
    const auto uniform = [&](const QWidget *edit) { return test::shownAsOneBlock(shot, edit); };
    EXPECT_TRUE(uniform(hidden));
    EXPECT_TRUE(uniform(revealed));
    EXPECT_FALSE(uniform(plain)) << "a field that is no secret shows as it is";
}

TEST(CrashReporter, EnvelopeHasHeaderEventAndAttachmentItems)
{
    CrashReport report;
    report.eventId = QStringLiteral("0123456789abcdef0123456789abcdef");
    report.timestamp = QDateTime::currentDateTimeUtc();
    report.level = QStringLiteral("error");
    report.errorType = QStringLiteral("E");
    report.errorText = QStringLiteral("text");
    // Frames are given innermost first; the second has no name and a symbol address of 0, and the
    // envelope lists them in reverse.
    report.stackTrace = {{0x7f0000001234, QStringLiteral("inner()"), 0x7f0000001200}, {0x7f0000002345, {}, 0}};
    // The image entry gives its path, start address, size, a zero and the build id the code_id and
    // debug_id are made from.
    report.images = {{QStringLiteral("/usr/lib/x86_64-linux-gnu/libexample.so.1"), 0x7f0000000000, 0x10000, 0,
                      QByteArray::fromHex("68220ae2c65d65c1b6aaa12fa6765a6ec2f5f434")}};
    report.attachments.push_back({QStringLiteral("a.bin"), QStringLiteral("application/octet-stream"),
                                  QStringLiteral("event.attachment"), QByteArray("\x00\x01\n", 3)});
    const auto address = ReportingAddress::parse(QStringLiteral("https://k@h.example/7"));
    const QByteArray envelope = buildEnvelope(report, address);

    const QList<QByteArray> lines = envelope.split('\n');
    const auto header = nlohmann::json::parse(lines[0].toStdString());
    EXPECT_EQ(header["event_id"], "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(header["dsn"], "https://k@h.example/7");
    const auto eventHeader = nlohmann::json::parse(lines[1].toStdString());
    EXPECT_EQ(eventHeader["type"], "event");
    EXPECT_EQ(eventHeader["length"].get<int>(), lines[2].size());
    // The attachment's length counts its raw bytes, newline included.
    const qsizetype itemStart = envelope.indexOf("{\"type\":\"attachment\"");
    // The attachment's bytes start after the newline that ends its item header; since they hold a
    // newline themselves, they are found by offset rather than by splitting into lines.
    const qsizetype bytesStart = envelope.indexOf('\n', itemStart) + 1;
    EXPECT_EQ(envelope.mid(bytesStart, 3), QByteArray("\x00\x01\n", 3));

    // What a real tracker's parser reads of it.
    const test::CheckedEnvelopes checked = test::checkEnvelopes({envelope});
    ASSERT_TRUE(checked.passed) << checked.faults.toStdString();
    const auto &event = checked.envelopes[0]["event"];
    EXPECT_EQ(event["sdk"]["name"], reporterName().toStdString());
    EXPECT_EQ(event["sdk"]["version"], reporterVersion().toStdString());
    const auto &stack = event["exception"]["values"][0]["stacktrace"];
    EXPECT_EQ(stack["instruction_addr_adjustment"], "all");  // every frame is a return address
    const auto &frames = stack["frames"];
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]["instruction_addr"], "0x7f0000002345");  // oldest first
    EXPECT_FALSE(frames[0].contains("function")) << "an unknown name is left out";
    EXPECT_EQ(frames[1]["instruction_addr"], "0x7f0000001234");
    EXPECT_EQ(frames[1]["function"], "inner()");
    EXPECT_EQ(frames[1]["symbol_addr"], "0x7f0000001200");
    const auto &image = event["debug_meta"]["images"][0];
    EXPECT_EQ(image["type"], "elf");
    EXPECT_EQ(image["code_file"], "/usr/lib/x86_64-linux-gnu/libexample.so.1");
    EXPECT_EQ(image["image_addr"], "0x7f0000000000");
    EXPECT_EQ(image["image_size"], 0x10000);
    EXPECT_EQ(image["code_id"], "68220ae2c65d65c1b6aaa12fa6765a6ec2f5f434");
    EXPECT_EQ(image["debug_id"], "e20a2268-5dc6-c165-b6aa-a12fa6765a6e");
    // Two items: the event and its one attachment.
    ASSERT_EQ(checked.envelopes[0]["items"].size(), 2u);
    EXPECT_EQ(checked.envelopes[0]["items"][1]["filename"], "a.bin");
}

// With the 8-byte id below, 00112233 reversed gives 33221100, 4455 gives 5544 and 6677 gives 7766,
// and the missing eight bytes are zeros.
TEST(CrashReporter, DebugIdsAreDerivedFromBuildIdsAsTrackersDo)
{
    // The first 16 bytes, the first three fields byte-swapped into GUID order.
    EXPECT_EQ(debugIdFromBuildId(QByteArray::fromHex("68220ae2c65d65c1b6aaa12fa6765a6ec2f5f434")),
              QStringLiteral("e20a2268-5dc6-c165-b6aa-a12fa6765a6e"));
    // lld's short build ids are padded with zeros.
    EXPECT_EQ(debugIdFromBuildId(QByteArray::fromHex("0011223344556677")),
              QStringLiteral("33221100-5544-7766-0000-000000000000"));
}

// One envelope that passes the check is changed in three ways, and each changed envelope must be
// refused with at least one fault.
TEST(EnvelopeCheck, ARealTrackersParserRefusesWhatItCouldNotReadOrSymbolicate)
{
    CrashReport report;
    report.eventId = QStringLiteral("0123456789abcdef0123456789abcdef");
    report.timestamp = QDateTime::currentDateTimeUtc();
    report.errorType = QStringLiteral("E");
    report.images = {
        {QStringLiteral("/usr/lib/libexample.so"), 0x10000, 0x1000, 0, QByteArray::fromHex("0011223344556677")}};
    // 0x10010 lies in the image from 0x10000 spanning 0x1000 bytes, so the good envelope can be
    // symbolicated.
    report.stackTrace = {{0x10010, {}, 0}};
    const ReportingAddress address = ReportingAddress::parse(QStringLiteral("https://k@h.example/7"));
    const QByteArray good = buildEnvelope(report, address);
    ASSERT_TRUE(test::checkEnvelopes({good}).passed) << test::checkEnvelopes({good}).faults.toStdString();

    CrashReport outside = report;  // a frame in no loaded image
    // 0x20010 is past 0x10000 + 0x1000, outside the only image listed.
    outside.stackTrace = {{0x20010, {}, 0}};
    QByteArray shortItem = good;  // an item that says it is longer than it is
    // A 1 is put before the stated event length, so for example 345 becomes 1345, more than the
    // item holds.
    shortItem.replace("{\"type\":\"event\",\"length\":", "{\"type\":\"event\",\"length\":1");
    QByteArray textFrame = good;  // a frame as backtrace_symbols() wrote it, without its address
    // The frame loses its instruction_addr and keeps only a text name.
    textFrame.replace("\"instruction_addr\":\"0x10010\"", "\"function\":\"ferrowin(+0x1793a1) [0x55f0996363a1]\"");
    for (const QByteArray &bad : {buildEnvelope(outside, address), shortItem, textFrame}) {
        const test::CheckedEnvelopes checked = test::checkEnvelopes({bad});
        EXPECT_FALSE(checked.passed) << bad.left(2000).toStdString();
        EXPECT_FALSE(checked.faults.isEmpty());
    }
}

namespace {

// Reports from inside a call of Qt's, whose library names its functions.
void reportThroughQt(QObject *context)
{
    // DirectConnection runs the lambda at once, inside invokeMethod on this thread, so Qt's own
    // function stays on the stack between the test and the reporter.
    QMetaObject::invokeMethod(
        context, [] { CrashReporter::instance().captureException(std::runtime_error("through Qt")); },
        Qt::DirectConnection);
}

// Returns the image whose range from image_addr, a hex string, spanning image_size bytes holds the
// address, or nullptr; comparing address - start with the size avoids adding start and size.
const nlohmann::json *imageHolding(const nlohmann::json &event, quint64 address)
{
    for (const auto &image : event["debug_meta"]["images"]) {
        const quint64 start = std::stoull(image["image_addr"].get<std::string>(), nullptr, 16);
        if (address >= start && address - start < image["image_size"].get<quint64>())
            return &image;
    }
    return nullptr;
}

quint64 addressOf(const nlohmann::json &frame)
{
    // instruction_addr is a 0x-prefixed hex string, and stoull in base 16 accepts the prefix.
    return std::stoull(frame["instruction_addr"].get<std::string>(), nullptr, 16);
}

}  // namespace

TEST(CrashReporter, FramesLieInTheLoadedImagesAndTheExecutablesImageCarriesItsBuildId)
{
    const QString executable = QCoreApplication::applicationFilePath();
    const QString buildId = test::readelfBuildId(executable);
    // The build id read from the executable itself is what the report's first image must carry.
    ASSERT_FALSE(buildId.isEmpty()) << "the test program has no GNU build id";
    test::RecordingReportSink sink;
    QObject context;
    reportThroughQt(&context);
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].errorType, QStringLiteral("std::runtime_error"));

    const test::CheckedEnvelopes checked = test::checkEnvelopes(sink.envelopes);
    ASSERT_TRUE(checked.passed) << checked.faults.toStdString();
    const auto &event = checked.envelopes[0]["event"];
    const auto &frames = event["exception"]["values"][0]["stacktrace"]["frames"];
    // At least three frames: the C runtime start, Qt's frame and the program's own frame.
    ASSERT_GE(frames.size(), 3u);

    // The innermost frame is the program's own code, which called the reporter: it lies
    // in one of the program's own images (the executable, or a layer the test build links
    // as a shared library beside it), whose build id is that file's.
    const nlohmann::json *own = imageHolding(event, addressOf(frames.back()));
    ASSERT_NE(own, nullptr);
    const QString ownFile = QString::fromStdString((*own)["code_file"].get<std::string>());
    // The parent of the executable's folder, links resolved; an image under it counts as one of
    // the program's own files.
    const QString buildRoot =
        QFileInfo(QFileInfo(executable).canonicalPath() + QStringLiteral("/..")).canonicalFilePath();
    EXPECT_TRUE(QFileInfo(ownFile).canonicalFilePath().startsWith(buildRoot + u'/')) << ownFile.toStdString();
    const QString ownBuildId = test::readelfBuildId(ownFile);
    EXPECT_EQ((*own)["code_id"], ownBuildId.toStdString());
    EXPECT_EQ((*own)["debug_id"], debugIdFromBuildId(QByteArray::fromHex(ownBuildId.toLatin1())).toStdString());
    EXPECT_EQ(event["debug_meta"]["images"][0]["code_id"], buildId.toStdString()) << "the executable comes first";
    EXPECT_EQ(event["debug_meta"]["images"][0]["code_file"], QFileInfo(executable).canonicalFilePath().toStdString());

    // Qt's frame between the two is named, demangled, and lies in Qt's image; frames are
    // listed oldest first, so it comes before the innermost one, the start of the
    // program's C runtime before both.
    std::optional<std::size_t> qtFrame, startFrame;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string function = frames[i].value("function", "");
        // Names beginning with _Z are still mangled C++ names, and none may remain.
        EXPECT_FALSE(function.starts_with("_Z")) << function;
        if (function.starts_with("QMetaObject::invokeMethodImpl(")) {
            qtFrame = i;
            const nlohmann::json *qt = imageHolding(event, addressOf(frames[i]));
            ASSERT_NE(qt, nullptr);
            EXPECT_TRUE((*qt)["code_file"].get<std::string>().ends_with("/libQt6Core.so.6")) << (*qt)["code_file"];
        }
        if (function == "__libc_start_main")
            startFrame = i;
    }
    ASSERT_TRUE(qtFrame.has_value()) << frames.dump(1);
    ASSERT_TRUE(startFrame.has_value()) << frames.dump(1);
    EXPECT_LT(*startFrame, *qtFrame);
    // Qt's frame must come before the last one, which is the program's own.
    EXPECT_LT(*qtFrame, frames.size() - 1);
}

TEST(CrashReporter, AModuleUnderTheUsersHomeIsNamedByItsFileNameAlone)
{
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString fileName = QFileInfo(executable).fileName();
    const QString home = QFileInfo(QFileInfo(executable).path()).path();  // the program lies two folders below
    // Saved so HOME can be put back after the capture.
    const QByteArray savedHome = qgetenv("HOME");
    test::RecordingReportSink sink;
    // HOME now holds the executable two folders down, so its path lies under the user's home.
    qputenv("HOME", home.toLocal8Bit());
    // A path under HOME shrinks to its file name and HOME itself to its own name; a system path is
    // left whole.
    EXPECT_EQ(reportablePath(executable), fileName);
    EXPECT_EQ(reportablePath(home), QFileInfo(home).fileName());
    EXPECT_EQ(reportablePath(QStringLiteral("/usr/lib/x86_64-linux-gnu/libc.so.6")),
              QStringLiteral("/usr/lib/x86_64-linux-gnu/libc.so.6"));
    // Captured while HOME is changed, so the report's paths are shortened against it.
    CrashReporter::instance().captureException(std::runtime_error("from home"));
    // Restored before the assertions, so a failing ASSERT cannot leave HOME changed for later
    // tests.
    qputenv("HOME", savedHome);
    ASSERT_EQ(sink.envelopes.size(), 1u);

    // The home path must not appear anywhere in the envelope's bytes, not only in the fields
    // checked below.
    EXPECT_FALSE(sink.envelopes[0].contains(home.toUtf8())) << "the report names the user's home";
    const test::CheckedEnvelopes checked = test::checkEnvelopes(sink.envelopes);
    ASSERT_TRUE(checked.passed) << checked.faults.toStdString();
    const auto &event = checked.envelopes[0]["event"];
    EXPECT_EQ(event["extra"]["executable"], fileName.toStdString());
    const auto &images = event["debug_meta"]["images"];
    EXPECT_EQ(images[0]["code_file"], fileName.toStdString());
    bool systemLibrary = false;
    for (const auto &image : images)
        systemLibrary = systemLibrary || image["code_file"].get<std::string>().find("/libc.so.6") != std::string::npos;
    EXPECT_TRUE(systemLibrary) << "the system's libraries keep their paths: " << images.dump(1);
}

TEST(GuardedZone, ExceptionInASlotIsReportedAndTheProgramGoesOn)
{
    test::RecordingReportSink sink;
    // The slot throws from the event loop; the test reaching its checks shows the program went on
    // after the report.
    QTimer::singleShot(0, [] { throw std::runtime_error("slot failed"); });
    ASSERT_EVENTUALLY(sink.reports.size() == 1);
    EXPECT_EQ(sink.reports[0].errorText, QStringLiteral("slot failed"));
}

TEST(GuardedZone, QtWarningsReachTheReporterOnce)
{
    test::RecordingReportSink sink;
    // Routes Qt's messages to the reporter before the messages below are written.
    installMessageReporting();
    qWarning("a distinct warning for the reporter");
    qWarning("a distinct warning for the reporter");
    qDebug("debug output is not reported");
    // A line about a failure that the failure road has reported already.
    qCWarning(reportedFailureLog) << "saving failed";
    // Two identical warnings give one report, qDebug none, and the reportedFailureLog line none.
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].level, QStringLiteral("warning"));
    EXPECT_EQ(sink.reports[0].errorText, QStringLiteral("a distinct warning for the reporter"));
}

TEST(GuardedZone, ExceptionEscapingADetachedTaskIsHandedOn)
{
    std::vector<QString> seen;
    // The handler gets an exception_ptr and rethrows it to read the message.
    ferrowin::async::setUncaughtHandler([&seen](std::exception_ptr error, const QString &) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            seen.push_back(QString::fromUtf8(e.what()));
        }
    });
    ferrowin::async::spawn([]() -> QCoro::Task<> {
        // The sleep makes the task throw after spawn has returned, when the event loop resumes it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("task failed");
    }());
    ASSERT_EVENTUALLY(seen.size() == 1);
    EXPECT_EQ(seen[0], QStringLiteral("task failed"));
    // Cleared so later tests do not hand errors to a handler that holds the destroyed vector seen.
    ferrowin::async::setUncaughtHandler({});
}
