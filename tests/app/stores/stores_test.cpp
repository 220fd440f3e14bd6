/*
 * Checks the JSON stores behind StorageHelper: their files in the app data folder, what a start
 * writes and keeps, how broken or foreign content is handled, and the modes of the files and the
 * folder. The fixture empties the data folder and opens the stores; restart reopens them and
 * writes the style defaults, as a program start does. The helpers read and write store files
 * directly and take a file's inode, so a case can tell whether a write replaced the file. Problems
 * found while loading show up as recorded reports or console warnings, which the cases count.
 */
#include "app/dynamicFiles/dynamic_utils.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/stores/storage_helper.h"
#include "platform/services/input_bounds.h"
#include "support/recorders.h"
#include "support/warning_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace ferrowin;

namespace {

// The folder the stores live in, also wiped by SetUp.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
// Each store is one JSON file named after the store.
QString storePath(const QString &name)
{
    return dataFolder() + u'/' + name + QStringLiteral(".json");
}

// Writes raw bytes without going through StorageHelper, creating the folder first, to plant
// content that the next start loads.
void writeStoreFile(const QString &name, const QByteArray &content)
{
    QDir().mkpath(dataFolder());
    QFile file(storePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The file's identity on disk: a saved store is a new file put in place of the old one.
ino_t storeFileIdentity(const QString &name)
{
    // Gives 0 when the file is missing, which the cases assert against before comparing.
    struct stat info {};
    return ::stat(QFile::encodeName(storePath(name)).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray readStoreFile(const QString &name)
{
    QFile file(storePath(name));
    // An empty array when the file can't be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each case starts as a program would: stores loaded from what is on disk now.
class StoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dataFolder()).removeRecursively();
        StorageHelper::openStores();
    }
    // A start: reload every store from disk, then fill the style defaults.
    void restart()
    {
        StorageHelper::openStores();
        setupDefaultStyleStorage();
    }
    test::RecordingReportSink reports;
};

}  // namespace

// A first start writes every style default in this key order, with isFirstLaunch already false,
// while the sign-in store gets no token.
TEST_F(StoresTest, FirstStartWritesEveryDefaultAndLeavesSignInEmpty)
{
    restart();
    EXPECT_EQ(
        readStoreFile(kStyleStore),
        R"({"selectedTheme":0,"isDarkMode":false,"isSecondLanguage":false,"showDesktopSideBar":true,"isFirstLaunch":false})");
    EXPECT_FALSE(AuthHelper::isLoggedIn());
    EXPECT_FALSE(StorageHelper::read(QStringLiteral("token")).isValid());
    // A clean first start files no report.
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(StoresTest, StoredValuesSurviveEveryStartIncludingFalse)
{
    restart();
    // False and 3 must survive two more starts; filling defaults never overwrites a stored false.
    StorageHelper::write(QStringLiteral("showDesktopSideBar"), false, kStyleStore);
    StorageHelper::write(QStringLiteral("selectedTheme"), 3, kStyleStore);
    restart();
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("showDesktopSideBar"), kStyleStore), QVariant(false));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 3);
}

// Theme 2 is written and reloaded, then writing 2, false and true again keeps the same inode, so
// no save happened; writing 0 where a flag was gives a new inode.
TEST_F(StoresTest, ValuesWrittenAgainAfterAStartLeaveTheFileAlone)
{
    // A start writes back what it read (the theme among others); read back from the file a
    // number is unsigned, written it is signed, and a flush for nothing costs every start.
    restart();
    StorageHelper::write(QStringLiteral("selectedTheme"), 2, kStyleStore);
    restart();
    const ino_t before = storeFileIdentity(kStyleStore);
    ASSERT_NE(before, 0u);
    StorageHelper::write(QStringLiteral("selectedTheme"), 2, kStyleStore);
    StorageHelper::write(QStringLiteral("isDarkMode"), false, kStyleStore);
    StorageHelper::write(QStringLiteral("showDesktopSideBar"), true, kStyleStore);
    EXPECT_EQ(storeFileIdentity(kStyleStore), before);

    // A change of kind is a change: a flag where a number was is saved.
    StorageHelper::write(QStringLiteral("isSecondLanguage"), 0, kStyleStore);
    EXPECT_NE(storeFileIdentity(kStyleStore), before);
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 2);
}

// Without a store name the sign-in store is read, so the style key isn't found there; an unknown
// store name also writes into the sign-in store.
TEST_F(StoresTest, StoreNameChoosesTheContainer)
{
    restart();
    EXPECT_FALSE(StorageHelper::read(QStringLiteral("selectedTheme")).isValid());
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 0);
    StorageHelper::write(QStringLiteral("token"), QStringLiteral("a.b.c"), QStringLiteral("anything else"));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("token"), kSignInStore).toString(), QStringLiteral("a.b.c"));
}

TEST_F(StoresTest, CorruptedStoreFileIsReportedAndDefaultsComeBack)
{
    // A truncated file is dropped as a whole: both keys take their defaults, not the 2 it began
    // with, and one report names the store.
    writeStoreFile(kStyleStore, "{\"selectedTheme\": 2, \"isDarkMode\": tr");
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 0);
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore), QVariant(false));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_TRUE(reports.reports[0].errorText.contains(kStyleStore));
}

TEST_F(StoresTest, WrongKindForAKeyIsDroppedAndOnlyThatKeyDefaults)
{
    // "yes" and 1.5 are not flags and 42 is not a string, so those three keys default with one
    // report each, while selectedTheme keeps its 2.
    writeStoreFile(kStyleStore, R"({"selectedTheme":2,"isSecondLanguage":"yes","isDarkMode":1.5})");
    writeStoreFile(kSignInStore, R"({"token":42})");
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 2);
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isSecondLanguage"), kStyleStore), QVariant(false));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore), QVariant(false));
    EXPECT_FALSE(AuthHelper::isLoggedIn());
    EXPECT_EQ(reports.reports.size(), 3u);
}

TEST_F(StoresTest, FilesAreOwnerOnly)
{
    restart();
    StorageHelper::write(QStringLiteral("token"), QStringLiteral("a.b.c"));
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    for (const QString &name : {kSignInStore, kStyleStore}) {
        const auto permissions = QFile::permissions(storePath(name));
        // The user bits are masked out before comparing, leaving only owner bits and checking that
        // no group or other bit is set.
        EXPECT_EQ(permissions & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly) << name.toStdString();
    }
    const auto folder = QFile::permissions(dataFolder());
    // The folder gives group and others neither read nor search access.
    EXPECT_FALSE(folder & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther));
}

TEST_F(StoresTest, WriteIfNullFillsOnlyWhatHoldsNothing)
{
    // A null is filled with the default false, while a stored true is kept.
    writeStoreFile(kStyleStore, R"({"isDarkMode":null,"isFirstLaunch":true})");
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore), QVariant(false));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isFirstLaunch"), kStyleStore), QVariant(true));
}

TEST_F(StoresTest, SignedInOnlyWithANonEmptyToken)
{
    struct Case {
        const char *stored;
        bool signedIn;
    };
    // A missing token, a null one and an empty one all leave the user signed out; only a non-empty
    // string signs in.
    for (const Case &c : {Case{R"({})", false}, Case{R"({"token":null})", false}, Case{R"({"token":""})", false},
                          Case{R"({"token":"x.y.z"})", true}}) {
        writeStoreFile(kSignInStore, c.stored);
        // Reopening the stores alone is enough here, as the style defaults play no part.
        StorageHelper::openStores();
        EXPECT_EQ(AuthHelper::isLoggedIn(), c.signedIn) << c.stored;
    }
}

// What a store file may hold beyond its own keys costs nothing: a start keeps only the known
// keys of their kinds and never walks more than a few levels down.
TEST_F(StoresTest, AStartKeepsOnlyKnownKeysAndRefusesAFileNestedTooDeep)
{
    // Two hundred thousand levels, far past any bound a start walks.
    constexpr int kNested = 200000;
    const QByteArray deep = QByteArray(kNested, '[') + QByteArray(kNested, ']');
    // Six files: deep nesting under an unknown key, the deepest accepted nesting (kMaxStoreDepth -
    // 1 lists inside the top object), one level more, a list at the top, foreign and other-store
    // keys, and a map where a number belongs. A refused file leaves theme 0 and one report, an
    // accepted one keeps its theme and reports nothing.
    const struct {
        const char *what;
        QByteArray style;
        int theme;  // what "selectedTheme" reads after the start
        std::size_t reports;
    } cases[] = {
        {"200,000 nested lists under an unknown key", R"({"selectedTheme":3,"unknown":)" + deep + "}", 0, 1},
        {"nested just within the bound",
         R"({"selectedTheme":3,"unknown":)" + QByteArray(bounds::kMaxStoreDepth - 1, '[')
             + QByteArray(bounds::kMaxStoreDepth - 1, ']') + "}",
         3, 0},
        {"nested one past the bound",
         R"({"selectedTheme":3,"unknown":)" + QByteArray(bounds::kMaxStoreDepth, '[')
             + QByteArray(bounds::kMaxStoreDepth, ']') + "}",
         0, 1},
        {"a list at the top", "[" + deep.left(100) + "]", 0, 1},
        {"unknown keys and a key of the other store",
         R"({"zzz":{"a":[1,2,{"b":"c"}]},"token":"x.y.z","selectedTheme":4,"extra":"x"})", 4, 0},
        {"a map in place of a known value", R"({"selectedTheme":{"deep":[1]},"isDarkMode":true})", 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty folder and no reports.
        QDir(dataFolder()).removeRecursively();
        reports.reports.clear();
        writeStoreFile(kStyleStore, c.style);
        restart();
        EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), c.theme);
        EXPECT_EQ(reports.reports.size(), c.reports);
        // A token found in the style file is never readable from the style store.
        EXPECT_FALSE(StorageHelper::read(QStringLiteral("token"), kStyleStore).isValid());
        // What is written back holds the known keys only.
        StorageHelper::write(QStringLiteral("isFirstLaunch"), true, kStyleStore);
        const QByteArray saved = readStoreFile(kStyleStore);
        // Under 200 bytes shows none of the planted nesting or foreign keys was carried over.
        EXPECT_LT(saved.size(), 200) << saved.left(200).toStdString();
        for (const char *stranger : {"unknown", "zzz", "extra", "token", "deep"})
            EXPECT_FALSE(saved.contains(stranger)) << stranger;
    }
}

// A store that is a link, has a second name or belongs to someone else is not the program's:
// it is moved aside untouched (its target too), the start goes on from the defaults and the
// console says so; the next save writes a file of the program's own.
TEST_F(StoresTest, AStoreThatIsALinkOrNotTheUsersOwnIsMovedAsideUntouched)
{
    QDir().mkpath(dataFolder());
    // The target sits one level above the data folder, outside it.
    const QString elsewhere = QDir(dataFolder()).absoluteFilePath(QStringLiteral("../elsewhere.json"));
    const QByteArray targetText = R"({"token":"someone.else's.token"})";
    // The target gets mode 0644, so a later change to its mode or content would show.
    const auto plantTarget = [&] {
        QFile target(elsewhere);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        target.write(targetText);
        target.close();
        ::chmod(QFile::encodeName(elsewhere).constData(), 0644);
    };
    const QByteArray store = QFile::encodeName(storePath(kSignInStore));
    const struct {
        const char *what;
        std::function<void()> plant;
        bool needsSuperUser;  // to give a file to another user
    } cases[] = {
        {"a symbolic link",
         [&] { ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), store.constData()), 0); }, false},
        {"a hard link", [&] { ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), store.constData()), 0); },
         false},
        {"another user's file",
         [&] {
             writeStoreFile(kSignInStore, targetText);
             // Gives the file to another user id, which needs the super user; without it the case
             // is skipped.
             ASSERT_EQ(::chown(store.constData(), 4242, 4242), 0);
         },
         true},
    };
    test::WarningCapture console;
    QStringList &captured = console.warnings;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsSuperUser && ::geteuid() != 0)
            continue;
        QDir(dataFolder()).removeRecursively();
        QDir().mkpath(dataFolder());
        plantTarget();
        captured.clear();
        c.plant();
        restart();
        // None of the target's token is read.
        EXPECT_FALSE(AuthHelper::isLoggedIn()) << "nothing of it is read";
        ASSERT_EQ(captured.size(), 1);
        EXPECT_TRUE(captured[0].contains(kSignInStore)) << captured[0].toStdString();
        EXPECT_FALSE(captured[0].contains(u"someone.else")) << "the console shows no stored value";
        // The refused file is renamed with a .json.refused- suffix; System lets a dangling link be
        // listed too.
        const QStringList aside =
            QDir(dataFolder())
                .entryList({kSignInStore + QStringLiteral(".json.refused-*")}, QDir::AllEntries | QDir::System);
        EXPECT_EQ(aside.size(), 1);

        // The next save writes a new regular file with one link, owned by the user and with mode
        // 0600, leaving the target's bytes and mode as planted.
        StorageHelper::write(QStringLiteral("token"), QStringLiteral("mine.own.token"));
        QFile target(elsewhere);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), targetText) << "the link's target is not written";
        EXPECT_EQ(QFile::permissions(elsewhere) & QFile::ReadOther, QFile::ReadOther) << "nor its mode changed";
        struct stat info {};
        ASSERT_EQ(::lstat(store.constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_nlink, 1u);
        EXPECT_EQ(info.st_uid, ::getuid());
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    // SetUp clears only the data folder, so the target outside it is removed here.
    QFile::remove(elsewhere);
}

// A data folder that is a link is moved aside too: nothing is written where it points.
TEST_F(StoresTest, ALinkedDataFolderIsMovedAsideAndNotWrittenInto)
{
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    QDir(dataFolder()).removeRecursively();
    QDir().mkpath(QFileInfo(dataFolder()).path());
    // The data folder is replaced by a symbolic link to the temporary directory.
    ASSERT_EQ(::symlink(QFile::encodeName(target.path()).constData(), QFile::encodeName(dataFolder()).constData()), 0);
    restart();
    StorageHelper::write(QStringLiteral("token"), QStringLiteral("mine.own.token"));
    // Nothing of the save lands in the link's target.
    EXPECT_TRUE(QDir(target.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(dataFolder()).constData(), &info), 0);
    // After the start the data folder is a real directory with mode 0700, holding the saved token.
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(StorageHelper::read(QStringLiteral("token")).toString(), QStringLiteral("mine.own.token"));
    // The moved-aside link sits beside the data folder, outside what SetUp wipes, so it is removed
    // here.
    const QStringList aside = QDir(QFileInfo(dataFolder()).path())
                                  .entryList({QFileInfo(dataFolder()).fileName() + QStringLiteral(".refused-*")},
                                             QDir::AllEntries | QDir::System);
    EXPECT_EQ(aside.size(), 1);
    for (const QString &name : aside)
        QFile::remove(QFileInfo(dataFolder()).path() + u'/' + name);
}

// Loose modes left by anything else are made owner-only at start, before anything changes.
TEST_F(StoresTest, AStartMakesTheFolderAndTheFilesOwnerOnly)
{
    writeStoreFile(kSignInStore, R"({"token":"x.y.z"})");
    writeStoreFile(kStyleStore, R"({"selectedTheme":1})");
    ::chmod(QFile::encodeName(dataFolder()).constData(), 0777);
    ::chmod(QFile::encodeName(storePath(kSignInStore)).constData(), 0666);
    ::chmod(QFile::encodeName(storePath(kStyleStore)).constData(), 0644);
    // Opening the stores alone tightens the folder to 0700 and the files to 0600.
    StorageHelper::openStores();
    const auto modeOf = [](const QString &path) {
        struct stat info {};
        // 07777 on failure, so a missing path never matches the expected mode.
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 07777u;
    };
    EXPECT_EQ(modeOf(dataFolder()), 0700u);
    EXPECT_EQ(modeOf(storePath(kSignInStore)), 0600u);
    EXPECT_EQ(modeOf(storePath(kStyleStore)), 0600u);
    EXPECT_TRUE(AuthHelper::isLoggedIn()) << "a loose file of the user's own is still read";
}
