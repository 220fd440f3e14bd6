#pragma once

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/stores/storage_helper.h"
#include "support/fresh_client.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/standin_harness.h"
#include "support/wait.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace test {

// The client signed in at the demo club of a fresh stand-in server, with the preference
// defaults of a start, the application-wide controller, and every outside effect recorded.
// The request log starts empty.
class SignedInClient : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startFreshClient(server));
        token = server.signIn();
        ASSERT_FALSE(token.isEmpty());
        ferrowin::StorageHelper::write(QStringLiteral("token"), token);
        server.reset();
        effectTimeline().clear();
    }

    // Waits until none of the client's requests is on its way any more (::test::settleRequests):
    // what the server was asked is counted only after this.
    static void expectRequestsSettled()
    {
        EXPECT_TRUE(::test::settleRequests()) << "the client's requests did not settle";
    }

    // What the screen asked for since the log was last reset, in order, of one endpoint or of
    // all. The shell's member counts ("onlyCount") come on a timer the home page set,
    // whenever it fires on the machine at hand: they are never the screen's.
    std::vector<ferrowin::test::StandinServer::LoggedRequest> screenRequests(const QString &endpoint = {}) const
    {
        auto asked = endpoint.isEmpty() ? server.requests() : server.requestsTo(endpoint);
        std::erase_if(asked, [](const auto &request) {
            return request.path.endsWith(QStringLiteral("/custom/aggregateMembers"))
                   && request.json().contains("onlyCount");
        });
        return asked;
    }

    // The one request sent to an endpoint; fails the test when there was not exactly one.
    ferrowin::test::StandinServer::LoggedRequest onlyRequestTo(const QString &endpoint) const
    {
        const auto requests = server.requestsTo(endpoint);
        EXPECT_EQ(requests.size(), 1u) << endpoint.toStdString();
        return requests.empty() ? ferrowin::test::StandinServer::LoggedRequest{} : requests.front();
    }

    // The first record of a collection at the demo club, as the server reads it.
    Json firstRecord(const char *model) const
    {
        const auto reply = server.call(QStringLiteral("common/getAll"), {{"useModel", model}, {"useLimit", 1}}, token);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["data"]["docs"].at(0);
    }

    ferrowin::test::StandinServer server;
    QString token;
    ferrowin::GlobalController global{::test::programScreens().menuTree()};
    RecordingBannerPresenter banners;
    RecordingNavigator navigator;
    RecordingReportSink reports;
};

}  // namespace test
