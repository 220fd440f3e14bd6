/*
 * Runs the client with the failing-start driver preloaded, whose translator installation throws,
 * and checks how that start-up failure ends. The first test expects a normal exit with
 * EXIT_FAILURE and the failure message on standard error within 60 seconds. The second points the
 * program's reporting at a local tracker and checks what it received: the reports parse, their
 * auth headers carry the key and the client name, the start-up failure is among them with its
 * exception type, and the innermost frame lies in an image built here whose build id matches its
 * file.
 */
#include "support/envelope_check.h"
#include "support/report_tracker.h"
#include "support/running_client.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using ferrowin::test::RunningClient;

TEST(EndToEnd, AStartUpThatFailsBeforeTheWindowShowsEndsWithAMessageAndAFailureStatus)
{
    RunningClient client(QStringLiteral(FERROWIN_E2E_FAILING_START_PATH));
    ASSERT_TRUE(client.homeIsValid());
    ASSERT_TRUE(client.process().waitForStarted(10000)) << client.process().errorString().toStdString();
    const bool finished = client.process().waitForFinished(60000);
    const QString errors = QString::fromUtf8(client.process().readAllStandardError());
    ASSERT_TRUE(finished) << "the program runs on without a window\n" << errors.right(4000).toStdString();
    EXPECT_EQ(client.process().exitStatus(), QProcess::NormalExit) << errors.right(4000).toStdString();
    // A normal exit with EXIT_FAILURE shows the exception was caught and turned into a status; an
    // uncaught one would abort and give a crash exit.
    EXPECT_EQ(client.process().exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(errors.contains(QStringLiteral("Ferrowin could not start: the translations cannot be installed")))
        << errors.right(4000).toStdString();
}

TEST(EndToEnd, AFailedStartSendsATrackerAReportWhoseFramesLieInTheProgramsImage)
{
    test::ReportTracker tracker;
    ASSERT_TRUE(tracker.isRunning());
    // The tracker's address goes in through FERROWIN_REPORTING_ADDRESS, so the reports of this run
    // reach it.
    RunningClient client(QStringLiteral(FERROWIN_E2E_FAILING_START_PATH),
                         {{QStringLiteral("FERROWIN_REPORTING_ADDRESS"), tracker.address()}});
    ASSERT_TRUE(client.homeIsValid());
    ASSERT_TRUE(client.process().waitForStarted(10000)) << client.process().errorString().toStdString();
    const bool finished = client.process().waitForFinished(60000);
    const QString errors = QString::fromUtf8(client.process().readAllStandardError());
    ASSERT_TRUE(finished) << errors.right(4000).toStdString();
    EXPECT_EQ(client.process().exitCode(), EXIT_FAILURE);

    // The report of the failed start went out before the program ended, and a real
    // tracker's parser reads it and every other report of the run.
    const std::vector<QByteArray> envelopes = tracker.envelopes();
    ASSERT_FALSE(envelopes.empty()) << "no report reached the tracker\n" << errors.right(4000).toStdString();
    const test::CheckedEnvelopes checked = test::checkEnvelopes(envelopes);
    ASSERT_TRUE(checked.passed) << checked.faults.toStdString();
    for (const QByteArray &auth : tracker.authHeaders()) {
        EXPECT_TRUE(auth.contains("sentry_key=0123456789abcdef0123456789abcdef")) << auth.toStdString();
        EXPECT_TRUE(auth.contains("sentry_client=ferrowin.native/")) << auth.toStdString();
    }
    const nlohmann::json *failure = nullptr;
    for (const nlohmann::json &envelope : checked.envelopes) {
        const auto &event = envelope["event"];
        // value() gives an empty string for a report without a value field, so only the failure
        // thrown by the driver is picked; the last such report wins.
        if (event["exception"]["values"][0].value("value", "") == "the translations cannot be installed")
            failure = &event;
    }
    ASSERT_NE(failure, nullptr) << "the failed start was not reported";
    const auto &event = *failure;
    EXPECT_EQ(event["contexts"]["origin"]["where"], "start-up");
    EXPECT_EQ(event["exception"]["values"][0]["type"], "std::runtime_error");

    // The program's own image carries its build id, and the frame that reported the
    // failure lies in one of the program's own images (the executable, or a layer the test
    // build links as a shared library) whose build id is that file's: a tracker given the
    // build's debug files names it.
    const QString program = QFileInfo(QStringLiteral(FERROWIN_CLIENT_PATH)).canonicalFilePath();
    const QString buildId = test::readelfBuildId(program);
    ASSERT_FALSE(buildId.isEmpty()) << "the program has no GNU build id";
    const nlohmann::json *image = nullptr;
    for (const auto &candidate : event["debug_meta"]["images"]) {
        if (candidate["code_id"] == buildId.toStdString())
            image = &candidate;
    }
    ASSERT_NE(image, nullptr) << event["debug_meta"].dump(1);
    EXPECT_EQ((*image)["code_file"], program.toStdString());
    const auto &frames = event["exception"]["values"][0]["stacktrace"]["frames"];
    ASSERT_FALSE(frames.empty());
    // Frames run from outermost to innermost, so the last one is where the exception was raised;
    // its address is a hex string.
    const quint64 innermost = std::stoull(frames.back()["instruction_addr"].get<std::string>(), nullptr, 16);
    const nlohmann::json *holder = nullptr;
    for (const auto &candidate : event["debug_meta"]["images"]) {
        const quint64 start = std::stoull(candidate["image_addr"].get<std::string>(), nullptr, 16);
        // Compared as an offset from the start so that start plus size cannot overflow; e.g. an
        // image at 0x400000 of size 0x20000 holds 0x401a2c, at offset 0x1a2c.
        if (innermost >= start && innermost - start < candidate["image_size"].get<quint64>())
            holder = &candidate;
    }
    ASSERT_NE(holder, nullptr) << frames.dump(1);
    const QString holderFile = QString::fromStdString((*holder)["code_file"].get<std::string>());
    // The parent of the program's directory; the trailing slash in the check stops a sibling
    // folder whose name merely begins the same way from passing.
    const QString buildRoot = QFileInfo(program).dir().absoluteFilePath(QStringLiteral(".."));
    EXPECT_TRUE(
        holderFile == program
        || QFileInfo(holderFile).canonicalFilePath().startsWith(QFileInfo(buildRoot).canonicalFilePath() + u'/'))
        << holderFile.toStdString();
    // The image's code id must be the build id of the very file it names, so that debug files can
    // be matched to it.
    EXPECT_EQ((*holder)["code_id"], test::readelfBuildId(holderFile).toStdString());
}

}  // namespace
