/*
 * Tests the JSON store files that StorageHelper keeps in the app data folder, checking both what
 * it reads back and what lands on disk. Each case starts with the folder wiped and the stores
 * opened from nothing. restart() then reopens them and fills the style defaults, as a program
 * start does, and may be called several times to act out later starts. The file helpers write
 * damaged content, read raw bytes and take the file's inode, so the cases can check contents,
 * whether a save replaced the file, and permissions. The recording sink collects the reports
 * raised for unreadable files or keys of the wrong kind.
 */
#include "app/dynamicFiles/dynamic_utils.h"
#include "app/lockedFiles/auth_helper.h"
#include "app/stores/storage_helper.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ferrowin;

namespace {

// SetUp removes this folder, so every case begins with no store file present.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
QString storePath(const QString &name)
{
    // A store named "x" lives at "<data folder>/x.json", the same path the raw helpers below use.
    return dataFolder() + u'/' + name + QStringLiteral(".json");
}

void writeStoreFile(const QString &name, const QByteArray &content)
{
    // The folder is created first because SetUp deleted it; Truncate keeps the tail of an older,
    // longer file from surviving. An ASSERT in this void helper returns only from the helper, not
    // from the calling test.
    QDir().mkpath(dataFolder());
    QFile file(storePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The file's identity on disk: a saved store is a new file put in place of the old one.
ino_t storeFileIdentity(const QString &name)
{
    struct stat info {};
    // Gives 0 when stat fails, for example when the file does not exist; callers reject 0 before
    // comparing identities.
    return ::stat(QFile::encodeName(storePath(name)).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray readStoreFile(const QString &name)
{
    QFile file(storePath(name));
    // A file that cannot be opened reads as empty bytes, so it never equals an expected JSON text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each case starts as a program would: stores loaded from what is on disk now.
class StoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing before opening makes the stores load from nothing, not from a previous case's
        // files.
        QDir(dataFolder()).removeRecursively();
        StorageHelper::openStores();
    }
    void restart()
    {
        // Opening again rereads whatever is on disk now, and the default setup then writes back
        // what it read.
        StorageHelper::openStores();
        setupDefaultStyleStorage();
    }
    // Cases count what this sink collected: none on a clean start, one for a damaged file, and one
    // for each key of the wrong kind.
    test::RecordingReportSink reports;
};

}  // namespace

TEST_F(StoresTest, FirstStartWritesEveryDefaultAndLeavesSignInEmpty)
{
    restart();
    // The exact text pins both the default values and their key order as the first start writes
    // them.
    EXPECT_EQ(
        readStoreFile(kStyleStore),
        R"({"selectedTheme":0,"isDarkMode":false,"isSecondLanguage":false,"showDesktopSideBar":true,"isFirstLaunch":false})");
    // The sign-in store holds no token after a first start, so no one counts as signed in.
    EXPECT_FALSE(AuthHelper::isLoggedIn());
    EXPECT_FALSE(StorageHelper::read(QStringLiteral("token")).isValid());
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(StoresTest, StoredValuesSurviveEveryStartIncludingFalse)
{
    restart();
    // A stored false must survive, not be treated as absent and replaced by the default true on
    // the next start.
    StorageHelper::write(QStringLiteral("showDesktopSideBar"), false, kStyleStore);
    StorageHelper::write(QStringLiteral("selectedTheme"), 3, kStyleStore);
    restart();
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("showDesktopSideBar"), kStyleStore), QVariant(false));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 3);
}

TEST_F(StoresTest, ValuesWrittenAgainAfterAStartLeaveTheFileAlone)
{
    // A start writes back what it read (the theme among others); read back from the file a
    // number is unsigned, written it is signed, and a flush for nothing costs every start.
    restart();
    StorageHelper::write(QStringLiteral("selectedTheme"), 2, kStyleStore);
    restart();
    // The identity is taken after the second start, so the write-back that start does is already
    // on disk.
    const ino_t before = storeFileIdentity(kStyleStore);
    ASSERT_NE(before, 0u);
    StorageHelper::write(QStringLiteral("selectedTheme"), 2, kStyleStore);
    StorageHelper::write(QStringLiteral("isDarkMode"), false, kStyleStore);
    StorageHelper::write(QStringLiteral("showDesktopSideBar"), true, kStyleStore);
    // Three writes equal to the stored values left the same inode, so nothing was flushed.
    EXPECT_EQ(storeFileIdentity(kStyleStore), before);

    // A change of kind is a change: a flag where a number was is saved.
    StorageHelper::write(QStringLiteral("isSecondLanguage"), 0, kStyleStore);
    // The key held false; writing 0 changes its kind, so the file is replaced.
    EXPECT_NE(storeFileIdentity(kStyleStore), before);
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 2);
}

TEST_F(StoresTest, StoreNameChoosesTheContainer)
{
    restart();
    // A read with no store name looks in the sign-in store, which holds no theme.
    EXPECT_FALSE(StorageHelper::read(QStringLiteral("selectedTheme")).isValid());
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 0);
    // An unknown store name writes into the sign-in store, where the token is then read back.
    StorageHelper::write(QStringLiteral("token"), QStringLiteral("a.b.c"), QStringLiteral("anything else"));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("token"), kSignInStore).toString(), QStringLiteral("a.b.c"));
}

TEST_F(StoresTest, CorruptedStoreFileIsReportedAndDefaultsComeBack)
{
    // The JSON is cut off mid-value, so the whole file is unreadable and every style key falls
    // back to its default.
    writeStoreFile(kStyleStore, "{\"selectedTheme\": 2, \"isDarkMode\": tr");
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 0);
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore), QVariant(false));
    ASSERT_EQ(reports.reports.size(), 1u);
    // Exactly one report, and it names the damaged store.
    EXPECT_TRUE(reports.reports[0].errorText.contains(kStyleStore));
}

TEST_F(StoresTest, WrongKindForAKeyIsDroppedAndOnlyThatKeyDefaults)
{
    // A string and a fraction where flags belong, and a number where the token belongs: those
    // three keys are dropped, while the valid theme 2 is kept.
    writeStoreFile(kStyleStore, R"({"selectedTheme":2,"isSecondLanguage":"yes","isDarkMode":1.5})");
    writeStoreFile(kSignInStore, R"({"token":42})");
    restart();
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 2);
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isSecondLanguage"), kStyleStore), QVariant(false));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore), QVariant(false));
    EXPECT_FALSE(AuthHelper::isLoggedIn());
    // One report for each of the three dropped keys.
    EXPECT_EQ(reports.reports.size(), 3u);
}

TEST_F(StoresTest, FilesAreOwnerOnly)
{
    restart();
    StorageHelper::write(QStringLiteral("token"), QStringLiteral("a.b.c"));
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    for (const QString &name : {kSignInStore, kStyleStore}) {
        const auto permissions = QFile::permissions(storePath(name));
        // The user bits are masked out because they describe the current user, who owns these
        // files. Only the owner's read and write bits may remain.
        EXPECT_EQ(permissions & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly) << name.toStdString();
    }
    const auto folder = QFile::permissions(dataFolder());
    // The folder must not be listable or enterable by group or others.
    EXPECT_FALSE(folder & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther));
}

TEST_F(StoresTest, WriteIfNullFillsOnlyWhatHoldsNothing)
{
    // A null counts as holding nothing and gets the default; a stored true is left alone.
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
    // Missing, null and empty tokens all mean signed out; only a non-empty string signs in.
    for (const Case &c : {Case{R"({})", false}, Case{R"({"token":null})", false}, Case{R"({"token":""})", false},
                          Case{R"({"token":"x.y.z"})", true}}) {
        writeStoreFile(kSignInStore, c.stored);
        // Only the stores are reopened here, without the style defaults, since sign-in state comes
        // straight from the file.
        StorageHelper::openStores();
        EXPECT_EQ(AuthHelper::isLoggedIn(), c.signedIn) << c.stored;
    }
}
