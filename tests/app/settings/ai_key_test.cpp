/*
 * Checks where aiKey finds the AI key: the FERROWIN_AI_KEY variable first, then a file at
 * aiKeyFilePath under the user's configuration folder, and an empty string when neither holds one.
 * The fixture clears both before and after each case, so no case sees another's key. A key file
 * that anyone but its owner can read or write is refused, with exactly one warning that names the
 * file and not the key.
 */
#include "app/settings/ai_key.h"
#include "support/warning_capture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using ferrowin::settings::aiKey;
using ferrowin::settings::aiKeyFilePath;

namespace {

// The owner's read and write bits alone, the mode a key file must have.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Each case starts without the variable and without the key file, and leaves them so.
class AiKey : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static void clear()
    {
        qunsetenv("FERROWIN_AI_KEY");
        QFile::remove(aiKeyFilePath());
    }

    static void writeKeyFile(const QByteArray &content, QFileDevice::Permissions permissions)
    {
        // Creates the parent folder first, since the configuration folder may not exist in a fresh
        // environment.
        QDir().mkpath(QFileInfo(aiKeyFilePath()).path());
        QFile file(aiKeyFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // The mode is set explicitly after writing, as a newly created file's mode depends on the
        // process umask.
        ASSERT_TRUE(file.setPermissions(permissions));
    }
};

TEST_F(AiKey, IsEmptyWithoutVariableOrFile)
{
    EXPECT_TRUE(aiKey().isEmpty());
}

TEST_F(AiKey, ComesFromTheEnvironmentFirst)
{
    writeKeyFile("from-file\n", kOwnerOnly);
    qputenv("FERROWIN_AI_KEY", "from-environment");
    // With both present, the variable wins over the file.
    EXPECT_EQ(aiKey(), QStringLiteral("from-environment"));
}

TEST_F(AiKey, IsReadFromTheUsersConfigurationFolder)
{
    // The path is built from XDG_CONFIG_HOME, so these cases read and write under that folder.
    EXPECT_TRUE(aiKeyFilePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + u'/'))
        << aiKeyFilePath().toStdString();
    writeKeyFile("key-123\n", kOwnerOnly);
    // The trailing newline in the file is not part of the returned key.
    EXPECT_EQ(aiKey(), QStringLiteral("key-123"));
}

TEST_F(AiKey, RefusesAFileOthersCanReadOrWrite)
{
    const struct {
        const char *name;
        QFileDevice::Permissions extra;
    } cases[] = {
        {"readable by the group", QFileDevice::ReadGroup},
        {"readable by everyone", QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {"writable by the group", QFileDevice::WriteGroup},
        {"writable by everyone", QFileDevice::WriteOther},
    };
    ::test::WarningCapture console;
    QStringList &captured = console.warnings;
    for (const auto &entry : cases) {
        // Cleared per case so the count of one counts only this case's warning.
        captured.clear();
        // The write truncates, so each case replaces the file with owner bits plus one loose bit.
        writeKeyFile("secret-key", kOwnerOnly | entry.extra);
        EXPECT_TRUE(aiKey().isEmpty()) << entry.name;
        // The user learns why, and the key itself is not in what is written.
        ASSERT_EQ(captured.size(), 1) << entry.name;
        EXPECT_TRUE(captured.front().contains(u"ai-key")) << entry.name;
        EXPECT_FALSE(captured.front().contains(u"secret-key")) << entry.name;
    }
}

}  // namespace
