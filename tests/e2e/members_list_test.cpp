#include "support/running_client.h"
#include "support/standin_harness.h"

#include <gtest/gtest.h>

namespace {

using ferrowin::test::RunningClient;
using Json = nlohmann::ordered_json;

TEST(EndToEnd, SignedInTheFrontDeskSearchesTheMembersAndOpensAProfileDocument)
{
    ferrowin::test::StandinServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointClientHere();
    // A member beyond the first page, so that only the search brings it up.
    const auto reply =
        server.call(QStringLiteral("common/getAll"),
                    {{"useModel", "MemberInfo"}, {"useWhere", {{"status", 1}}}, {"useLimit", 50}}, server.signIn());
    ASSERT_EQ(reply.status, 200);
    // at(45) throws when fewer than 46 active members come back, so a short list fails the test
    // instead of being read past its end.
    const Json member = reply.body["data"]["docs"].at(45);
    const QString name = QString::fromStdString(member["memberName"].get<std::string>());
    qputenv("E2E_SEARCH", name.toUtf8());
    server.reset();

    RunningClient client(QStringLiteral(FERROWIN_E2E_MEMBERS_DRIVER_PATH));
    ASSERT_TRUE(client.homeIsValid());
    ASSERT_TRUE(client.process().waitForStarted(10000)) << client.process().errorString().toStdString();
    const bool finished = client.process().waitForFinished(120000);
    const QString output = QString::fromUtf8(client.process().readAllStandardOutput());
    const QString errors = QString::fromUtf8(client.process().readAllStandardError());
    ASSERT_TRUE(finished) << "the program did not end\n" << output.toStdString() << errors.right(4000).toStdString();
    EXPECT_EQ(client.process().exitCode(), 0) << output.toStdString() << errors.right(4000).toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("E2E RESULT: print page shown"))) << output.toStdString();

    // The search went out escaped among the six fields, then the document of a member with
    // that name was asked for.
    bool searched = false;
    for (const auto &request : server.requestsTo(QStringLiteral("common/getAll"))) {
        const Json where = request.json().value("useWhere", Json::object());
        // Matches the name as a $regex value anywhere in the dumped useWhere; one matching request
        // among all the getAll calls is enough.
        searched = searched || where.dump().find("\"$regex\":\"" + name.toStdString() + "\"") != std::string::npos;
    }
    EXPECT_TRUE(searched);
    const auto documents = server.requestsTo(QStringLiteral("share/getPdf"));
    // Exactly one, so a second click on the share button would show up here as a second request.
    ASSERT_EQ(documents.size(), 1u);
    const Json asked = documents[0].json();
    EXPECT_EQ(asked["selectedType"], "profile");
    EXPECT_EQ(asked["callBack"], "/dashboard/register-enquiry?tab=0");
    EXPECT_EQ(documents[0].status, 200);
}

}  // namespace
