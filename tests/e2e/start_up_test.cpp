#include "e2e/running_client.h"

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
    EXPECT_EQ(client.process().exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(errors.contains(QStringLiteral("Ferrowin could not start: the translations cannot be installed")))
        << errors.right(4000).toStdString();
}

}  // namespace
