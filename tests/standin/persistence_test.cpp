/*
 * Checks how the StandinServer keeps a club on disk and serves its media: uploads through
 * common/media/<folder>, reads through /ferrowin/_media with or without a token, data surviving a
 * restart on the same folder, owner-only file modes, and the speed-test file. upload and media
 * wrap the two HTTP sides. Each test builds its own server, mostly over a QTemporaryDir, and
 * restarts by letting the first server leave scope before starting another on the same folder.
 */
#include "support/standin_fixture.h"

#include <httplib.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace ferrowin::test {
namespace {

// The length is given explicitly, so the string holds exactly these 24 bytes.
const std::string kPixel("\x89PNG\r\n\x1a\n-not-really-but-bytes", 24);

// Sends the name and base64 file data. Answers the stored name on 200, or an empty string
// otherwise, and reports the status through the optional out-parameter.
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

// Answers the body only for a 200 reply, and nullopt for no reply or any other status. The
// authorization header is added only when a token is given.
std::optional<std::string> media(const StandinServer &server, const std::string &path, const QString &token = {})
{
    httplib::Client client("127.0.0.1", server.port());
    httplib::Headers headers;
    if (!token.isEmpty())
        headers.emplace("authorization", "Bearer " + token.toStdString());
    const auto result = client.Get(("/ferrowin/_media/" + path).c_str(), headers);
    if (!result || result->status != 200)
        return std::nullopt;
    return result->body;
}

// The client's image views send no token, so an upload is stored under a name nobody can
// guess from the one given (a time of day), and served by that name alone.
TEST(StandinMedia, UploadsAreStoredUnderAnUnguessableNameAndServedPerClubWithoutToken)
{
    StandinServer server(StandinServer::Seed::Empty);
    const QString token = server.signIn();
    const std::string stored = upload(server, token, QStringLiteral("profilePicture"), "1709650000000.png");
    // The stored name is the given stem, an underscore, 32 hex digits and the extension, e.g.
    // 1709650000000_<32 hex>.png.
    EXPECT_TRUE(QString::fromStdString(stored).contains(
        QRegularExpression(QStringLiteral("^1709650000000_[0-9a-f]{32}\\.png$"))))
        << stored;
    EXPECT_EQ(media(server, "ferrowin_demo/profilePicture/" + stored), kPixel);
    // The name the client gave doesn't resolve to the file.
    EXPECT_FALSE(media(server, "ferrowin_demo/profilePicture/1709650000000.png")) << "the name given is no address";
    const std::string again = upload(server, token, QStringLiteral("profilePicture"), "1709650000000.png");
    // A second upload of the same name gets a different random part, so both files stay.
    EXPECT_NE(again, stored) << "a second file of the same name must not replace the first";
    EXPECT_EQ(media(server, "ferrowin_demo/profilePicture/" + again), kPixel);
    // A file is found only under its own folder and its own club.
    EXPECT_FALSE(media(server, "ferrowin_demo/documents/" + stored));
    EXPECT_FALSE(media(server, "other_club/profilePicture/" + stored));

    // Refused with 406: a name that climbs out of the folder, a dot-file, a name with no
    // extension, and an unknown folder.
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
    // An upload without a token is refused with 401.
    upload(server, QString(), QStringLiteral("documents"), "1.png", &status);
    EXPECT_EQ(status, 401);
}

// The first server writes a note and an upload, then is destroyed at the end of its block. A
// Demo-seeded server on the same folder must refuse the old token, keep the note with its UTF-8
// body, add no members, and still serve the upload.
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
    // Tokens from the first run come back as "Invalid Token".
    EXPECT_EQ(second.call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, oldToken).body["message"],
              "Invalid Token");
    const QString token = second.signIn();
    const Json notes =
        second.call(QStringLiteral("common/getAll"), {{"useModel", "GeneralNote"}}, token).body["data"]["docs"];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]["_id"], noteId);
    EXPECT_EQ(notes[0]["noteBody"], "₹ 500");
    // No MemberInfo shows the Demo seed added nothing to this folder.
    EXPECT_TRUE(
        second.call(QStringLiteral("common/getAll"), {{"useModel", "MemberInfo"}}, token).body["data"]["docs"].empty());
    EXPECT_EQ(media(second, "ferrowin_demo/documents/" + stored), kPixel);
}

// The trial's folder holds the staff password hashes and every member: another user of the
// machine reads none of it, whatever the umask or an older run left.
TEST(StandinDataFolder, FoldersAreOwnerOnlyAndFilesToo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // As the trial's script makes it: a plain mkdir, 0755.
    const QString data = folder.filePath(QStringLiteral("trial"));
    ASSERT_TRUE(QDir().mkpath(data));
    ::chmod(QFile::encodeName(data).constData(), 0755);
    // lstat reads a link's own mode, and the mask keeps only the permission bits. On failure it
    // answers 07777, which matches no expected mode, so a missing path fails the check.
    const auto modeOf = [](const QString &path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 07777u;
    };
    // Every folder 0700 and every file 0600; answers the paths seen.
    const auto expectOwnerOnly = [&](const QString &root) {
        EXPECT_EQ(modeOf(root), 0700u) << root.toStdString();
        QStringList seen;
        // Hidden and System include dot-files and special entries in the walk; NoDotAndDotDot
        // skips . and .. themselves.
        QDirIterator all(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            seen.append(path);
            EXPECT_EQ(modeOf(path), QFileInfo(path).isDir() ? 0700u : 0600u) << path.toStdString();
        }
        return seen;
    };
    {
        // The Demo seed and one upload create the club's files and its media folder.
        StandinServer first(StandinServer::Seed::Demo, data);
        upload(first, first.signIn(), QStringLiteral("documents"), "1709650000002.png");
    }
    const QStringList written = expectOwnerOnly(data);
    const QString club = data + QStringLiteral("/ferrowin_demo");
    // These entries must appear in the walk, which shows it reached both a data file and a media
    // folder.
    ASSERT_TRUE(written.contains(club + QStringLiteral("/AdminStaff.json")));
    ASSERT_TRUE(written.contains(club + QStringLiteral("/_media/documents")));

    // As loose as an older run left them: the next start tightens them before anything is read.
    ::chmod(QFile::encodeName(data).constData(), 0755);
    ::chmod(QFile::encodeName(club).constData(), 0777);
    ::chmod(QFile::encodeName(club + QStringLiteral("/AdminStaff.json")).constData(), 0644);
    ::chmod(QFile::encodeName(club + QStringLiteral("/_media/documents")).constData(), 0755);
    // The restart on the loosened folder must succeed before the modes are checked again.
    StandinServer again(StandinServer::Seed::Demo, data);
    ASSERT_TRUE(again.isRunning());
    expectOwnerOnly(data);
}

// A name of the club's older files (a time of day, a seed's number) can be guessed: it takes a
// token of that club.
TEST(StandinMedia, AGuessableNameNeedsATokenOfTheClub)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::string stored;
    {
        // The file is stored under its random name first, then renamed below to its guessable
        // form.
        StandinServer first(StandinServer::Seed::Empty, folder.path());
        stored = upload(first, first.signIn(), QStringLiteral("documents"), "1709650000003.png");
    }
    // As an older run stored it.
    const QString mediaDir = folder.path() + QStringLiteral("/ferrowin_demo/_media/documents/");
    ASSERT_TRUE(
        QFile::rename(mediaDir + QString::fromStdString(stored), mediaDir + QStringLiteral("1709650000003.png")));
    // The server starts after the rename, so it sees the file only under the guessable name.
    StandinServer server(StandinServer::Seed::Empty, folder.path());
    const std::string path = "ferrowin_demo/documents/1709650000003.png";
    // Refused are no token, a malformed token, and a token minted for other_club; only this club's
    // own token reads the file.
    EXPECT_FALSE(media(server, path));
    EXPECT_FALSE(media(server, path, QStringLiteral("not.a.token")));
    EXPECT_FALSE(media(server, path, server.mintToken({{"_id", "x"}, {"newDbName", "other_club"}})));
    EXPECT_EQ(media(server, path, server.signIn()), kPixel);
}

// The speed-test file is served without a token, and custom/netSpeed accepts a reported speed when
// a token is given.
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
