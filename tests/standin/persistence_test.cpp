#include "support/standin_fixture.h"

#include <httplib.h>

#include <QTemporaryDir>

namespace ferrowin::test {
namespace {

const std::string kPixel("\x89PNG\r\n\x1a\n-not-really-but-bytes", 24);

std::string upload(const StandinServer &server, const QString &token, const QString &folder, const std::string &name,
                   int *status = nullptr)
{
    const auto reply = server.call(
        QStringLiteral("common/media/") + folder,
        {{"fileName", name}, {"fileData", QByteArray::fromStdString(kPixel).toBase64().toStdString()}}, token);
    if (status)
        *status = reply.status;
    return reply.status == 200 ? reply.body["data"].get<std::string>() : std::string();
}

std::optional<std::string> media(const StandinServer &server, const std::string &path)
{
    httplib::Client client("127.0.0.1", server.port());
    const auto result = client.Get(("/ferrowin/_media/" + path).c_str());
    if (!result || result->status != 200)
        return std::nullopt;
    return result->body;
}

TEST(StandinMedia, UploadsAreStoredUnderTheirNameAndServedPerClubWithoutToken)
{
    StandinServer server(StandinServer::Seed::Empty);
    const QString token = server.signIn();
    const std::string stored = upload(server, token, QStringLiteral("profilePicture"), "1709650000000.png");
    EXPECT_EQ(stored, "1709650000000.png");
    EXPECT_EQ(media(server, "ferrowin_demo/profilePicture/" + stored), kPixel);
    const std::string again = upload(server, token, QStringLiteral("profilePicture"), "1709650000000.png");
    EXPECT_NE(again, stored) << "a second file of the same name must not replace the first";
    EXPECT_EQ(media(server, "ferrowin_demo/profilePicture/" + again), kPixel);
    EXPECT_FALSE(media(server, "ferrowin_demo/documents/" + stored));
    EXPECT_FALSE(media(server, "other_club/profilePicture/" + stored));

    const struct {
        QString folder;
        std::string name;
    } refused[] = {{QStringLiteral("profilePicture"), "../../etc/passwd"},
                   {QStringLiteral("profilePicture"), ".hidden"},
                   {QStringLiteral("profilePicture"), "noextension"},
                   {QStringLiteral("secrets"), "1.png"}};
    for (const auto &c : refused) {
        int status = 0;
        upload(server, token, c.folder, c.name, &status);
        EXPECT_EQ(status, 406) << c.folder.toStdString() << "/" << c.name;
    }
    int status = 0;
    upload(server, QString(), QStringLiteral("documents"), "1.png", &status);
    EXPECT_EQ(status, 401);
}

TEST(StandinDataFolder, ATrialSurvivesARestartButTokensDoNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString oldToken;
    std::string noteId, stored;
    {
        StandinServer first(StandinServer::Seed::Empty, folder.path());
        oldToken = first.signIn();
        const auto note = first.call(
            QStringLiteral("common/insertOne"),
            {{"useModel", "GeneralNote"}, {"useData", {{"noteTitle", "Kept"}, {"noteBody", "₹ 500"}}}}, oldToken);
        ASSERT_EQ(note.status, 200);
        noteId = note.body["data"]["_id"];
        stored = upload(first, oldToken, QStringLiteral("documents"), "1709650000001.jpg");
    }
    // The seed is not applied again to a folder that holds a club.
    StandinServer second(StandinServer::Seed::Demo, folder.path());
    EXPECT_EQ(second.call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, oldToken).body["message"],
              "Invalid Token");
    const QString token = second.signIn();
    const Json notes =
        second.call(QStringLiteral("common/getAll"), {{"useModel", "GeneralNote"}}, token).body["data"]["docs"];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]["_id"], noteId);
    EXPECT_EQ(notes[0]["noteBody"], "₹ 500");
    EXPECT_TRUE(
        second.call(QStringLiteral("common/getAll"), {{"useModel", "MemberInfo"}}, token).body["data"]["docs"].empty());
    EXPECT_EQ(media(second, "ferrowin_demo/documents/" + stored), kPixel);
}

TEST(StandinSpeedTest, TheFileIsFiveMillionBytesWithoutToken)
{
    StandinServer server(StandinServer::Seed::Empty);
    httplib::Client client("127.0.0.1", server.port());
    const auto result = client.Get("/5mb.zip");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body.size(), 5'000'000u);
    const QString token = server.signIn();
    EXPECT_EQ(server.call(QStringLiteral("custom/netSpeed"), {{"netSpeed", "42.10"}}, token).status, 200);
}

}  // namespace
}  // namespace ferrowin::test
