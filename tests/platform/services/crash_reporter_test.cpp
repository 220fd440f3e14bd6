#include "platform/services/crash_reporter.h"
#include "platform/services/guarded_application.h"
#include "platform/state/async.h"
#include "support/platform_recorders.h"
#include "support/screenshot_cover.h"
#include "support/wait.h"

#include <qcoro/qcorotimer.h>

#include <QApplication>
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
        {"https://host.example/12", false, "", ""},           // no key
        {"https://key@host.example/", false, "", ""},         // no project
        {"ftp://key@host.example/12", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case &c : cases) {
        const ReportingAddress address = ReportingAddress::parse(QString::fromLatin1(c.address));
        EXPECT_EQ(address.valid, c.valid) << c.address;
        if (c.valid) {
            EXPECT_EQ(address.envelopeUrl(), QString::fromLatin1(c.envelope));
            EXPECT_TRUE(address.authHeader(QStringLiteral("x")).contains(QStringLiteral("sentry_key=") + QString::fromLatin1(c.key)));
        }
    }
}

TEST(CrashReporter, ReportCarriesTagsUserBreadcrumbsAndWindowAttachments)
{
    test::RecordingReportSink sink;
    auto &reporter = CrashReporter::instance();
    QLabel window(QStringLiteral("front desk"));
    window.setObjectName(QStringLiteral("frontDesk"));
    window.show();
    reporter.setUser(QStringLiteral("staff-1"));
    reporter.setTag(QStringLiteral("vqmDbName"), QStringLiteral("club_a"));
    reporter.addBreadcrumb({{}, QStringLiteral("http"), QStringLiteral("http"), QStringLiteral("API Request"), {{"method", "POST"}}});

    CrashReporter::Capture capture;
    capture.errorType = QStringLiteral("HttpRequestError");
    capture.errorText = QStringLiteral("boom");
    capture.tags[QStringLiteral("endpoint")] = QStringLiteral("http://x/ferrowin/_api/common/getAll");
    reporter.capture(capture);

    ASSERT_EQ(sink.reports.size(), 1u);
    const CrashReport &report = sink.reports[0];
    EXPECT_EQ(report.eventId.size(), 32);
    EXPECT_EQ(report.userId, QStringLiteral("staff-1"));
    EXPECT_EQ(report.tags.at(QStringLiteral("vqmDbName")), QStringLiteral("club_a"));
    EXPECT_EQ(report.tags.at(QStringLiteral("endpoint")), QStringLiteral("http://x/ferrowin/_api/common/getAll"));
    EXPECT_EQ(reporter.tags().count(QStringLiteral("endpoint")), 0u);  // per-report tags stay with the report
    ASSERT_FALSE(report.breadcrumbs.empty());
    EXPECT_EQ(report.breadcrumbs.back().message, QStringLiteral("API Request"));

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
    markSecret(revealed);
    auto *plain = new QLineEdit(QStringLiteral("front desk"));
    for (QLineEdit *edit : {hidden, revealed, plain})
        column->addWidget(edit);
    window.resize(300, 200);
    window.show();
    window.activateWindow();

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
    report.stackTrace = {QStringLiteral("inner"), QStringLiteral("outer")};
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
    const auto event = nlohmann::json::parse(lines[2].toStdString());
    const auto &frames = event["exception"]["values"][0]["stacktrace"]["frames"];
    EXPECT_EQ(frames[0]["function"], "outer");  // outermost first
    // The attachment's length counts its raw bytes, newline included.
    const qsizetype itemStart = envelope.indexOf("{\"type\":\"attachment\"");
    const qsizetype bytesStart = envelope.indexOf('\n', itemStart) + 1;
    EXPECT_EQ(envelope.mid(bytesStart, 3), QByteArray("\x00\x01\n", 3));
}

TEST(GuardedZone, ExceptionInASlotIsReportedAndTheProgramGoesOn)
{
    test::RecordingReportSink sink;
    QTimer::singleShot(0, [] { throw std::runtime_error("slot failed"); });
    ASSERT_EVENTUALLY(sink.reports.size() == 1);
    EXPECT_EQ(sink.reports[0].errorText, QStringLiteral("slot failed"));
}

TEST(GuardedZone, QtWarningsReachTheReporterOnce)
{
    test::RecordingReportSink sink;
    installMessageReporting();
    qWarning("a distinct warning for the reporter");
    qWarning("a distinct warning for the reporter");
    qDebug("debug output is not reported");
    // A line about a failure that the failure road has reported already.
    qCWarning(reportedFailureLog) << "saving failed";
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].level, QStringLiteral("warning"));
    EXPECT_EQ(sink.reports[0].errorText, QStringLiteral("a distinct warning for the reporter"));
}

TEST(GuardedZone, ExceptionEscapingADetachedTaskIsHandedOn)
{
    std::vector<QString> seen;
    ferrowin::async::setUncaughtHandler([&seen](std::exception_ptr error, const QString &) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            seen.push_back(QString::fromUtf8(e.what()));
        }
    });
    ferrowin::async::spawn([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("task failed");
    }());
    ASSERT_EVENTUALLY(seen.size() == 1);
    EXPECT_EQ(seen[0], QStringLiteral("task failed"));
    ferrowin::async::setUncaughtHandler({});
}
