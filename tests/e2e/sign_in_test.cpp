#include "support/running_client.h"
#include "support/standin_harness.h"

#include <gtest/gtest.h>

namespace {

using ferrowin::test::RunningClient;

TEST(EndToEnd, NewUserPassesTheIntroductionSignsInAndReachesTheShell)
{
    ferrowin::test::StandinServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointClientHere();

    RunningClient client(QStringLiteral(FERROWIN_E2E_DRIVER_PATH));
    ASSERT_TRUE(client.homeIsValid());
    ASSERT_TRUE(client.process().waitForStarted(10000)) << client.process().errorString().toStdString();
    const bool finished = client.process().waitForFinished(120000);
    const QString output = QString::fromUtf8(client.process().readAllStandardOutput());
    const QString errors = QString::fromUtf8(client.process().readAllStandardError());
    ASSERT_TRUE(finished) << "the program did not end\n" << output.toStdString() << errors.right(4000).toStdString();
    EXPECT_EQ(client.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.process().exitCode(), 0) << output.toStdString() << errors.right(4000).toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("E2E RESULT: shell shown"))) << output.toStdString();

    // The server saw the sign-in with the demo account, then the working-data load.
    const auto requests = server.requests();
    // Returns the index of the first request to this path at or after from, or requests.size()
    // when there is none; e.g. for sign-in, version, getOne, at(getOne path, 0) gives 2 and
    // at(signIn path, 1) gives 3.
    const auto at = [&](const QString &path, std::size_t from) {
        for (std::size_t i = from; i < requests.size(); ++i) {
            if (requests[i].path == path)
                return i;
        }
        return requests.size();
    };
    const std::size_t signIn = at(QStringLiteral("/ferrowin/_api/entry/signIn"), 0);
    ASSERT_LT(signIn, requests.size());
    EXPECT_EQ(requests[signIn].status, 200);
    EXPECT_EQ(requests[signIn].json()["loginUserName"], server.demoAccount().userContact.toStdString());
    const std::size_t staff = at(QStringLiteral("/ferrowin/_api/common/getOne"), signIn);
    ASSERT_LT(staff, requests.size());
    EXPECT_EQ(requests[staff].json()["useModel"], "AdminStaff");
    // A software version request that was never made yields requests.size(), which is not below
    // staff, so this also fails when the request is absent.
    EXPECT_LT(at(QStringLiteral("/ferrowin/_api/common/getSoftwareVersion"), signIn), staff);
    EXPECT_LT(at(QStringLiteral("/ferrowin/_api/common/getMultipleAll"), staff), requests.size());
}

}  // namespace
