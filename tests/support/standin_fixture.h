#pragma once

#include "support/standin_harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace ferrowin::test {

using Json = nlohmann::ordered_json;

// One stand-in server for a whole suite, signed in as the demo account.
template <StandinServer::Seed seed = StandinServer::Seed::Demo>
class StandinSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<StandinServer>(seed);
        token = server->signIn();
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        server->reset();
    }

    static StandinServer::Reply post(const QString &endpoint, const Json &body)
    {
        return server->call(endpoint, body, token);
    }
    static StandinServer::Reply put(const QString &endpoint, const Json &body)
    {
        return server->call(endpoint, body, token, QStringLiteral("PUT"));
    }
    // The documents of a "common/getAll" that must succeed.
    static Json docs(const Json &body)
    {
        const auto reply = post(QStringLiteral("common/getAll"), body);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.status == 200 ? reply.body["data"]["docs"] : Json::array();
    }
    // The stored document of a "common/insertOne" that must succeed.
    static Json insert(const std::string &model, const Json &data)
    {
        const auto reply = post(QStringLiteral("common/insertOne"), {{"useModel", model}, {"useData", data}});
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.status == 200 ? reply.body["data"] : Json::object();
    }

    static inline std::unique_ptr<StandinServer> server;
    static inline QString token;
};

}  // namespace ferrowin::test
