#include "app/dynamicFiles/global_controller.h"
#include "app/modules/dashboard/controllers/speed_test.h"
#include "app/stores/storage_helper.h"
#include "support/fresh_client.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/standin_harness.h"
#include "support/wait.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ferrowin;
using Json = nlohmann::ordered_json;

namespace {

// A signed-in client at a fresh stand-in server, with the banners and reports recorded.
class SpeedTest : public ::testing::Test {
protected:
    // ASSERT_NO_FATAL_FAILURE returns from SetUp if the client fails to start, so the token from
    // the sign-in is stored only for a started client.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(::test::startFreshClient(server));
        StorageHelper::write(QStringLiteral("token"), server.signIn());
    }

    ferrowin::test::StandinServer server;
    GlobalController global{::test::programScreens().menuTree()};
    ::test::RecordingBannerPresenter banners;
    ::test::RecordingReportSink reports;
};

TEST_F(SpeedTest, ReportsTwoDecimalsOnce)
{
    // The first run is kept unfinished, so the second start below meets a run in progress.
    auto running = testDownloadSpeed(global);
    EXPECT_TRUE(global.isSpeedTesting);
    ::test::finish(testDownloadSpeed(global));  // refused while one runs
    ::test::finish(std::move(running));
    EXPECT_FALSE(global.isSpeedTesting);
    // The regex requires digits, a dot and exactly two digits; for example "12.50" passes and
    // "12.5" fails.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{2}$")).match(global.downloadSpeed.get()).hasMatch())
        << global.downloadSpeed.get().toStdString();
    const auto posted = server.requestsTo(QStringLiteral("custom/netSpeed"));
    // A single post shows that the refused second start sent nothing of its own.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].json(), (Json{{"netSpeed", global.downloadSpeed.get().toStdString()}}));
}

TEST_F(SpeedTest, FailedDownloadKeepsTheDotsAndIsReported)
{
    // The download file is served as a 500 with no body, so the run fails before any speed is
    // known.
    server.failWith(QStringLiteral("/5mb.zip"), 500, std::nullopt);
    ::test::finish(testDownloadSpeed(global));
    EXPECT_EQ(global.downloadSpeed.get(), QStringLiteral("..."));
    EXPECT_FALSE(global.isSpeedTesting);
    EXPECT_TRUE(banners.banners.empty());
    EXPECT_FALSE(reports.reports.empty());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/netSpeed")).empty());
}

}  // namespace
