/*
 * A stand-alone test with its own main. It checks that each built-in setting returns exactly the
 * text stored in a file named after that setting, in a folder given on the command line, and that
 * the request time-out compiles with its default.
 */
#include "app/settings/build_settings.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>

using namespace ferrowin::settings;

namespace {

// Set by main before any test runs.
QString expectedFolder;

struct Setting {
    const char *name;
    QString (*builtIn)();
};

const Setting kSettings[] = {
    {"FERROWIN_SERVER_ADDRESS", serverAddress},
    {"FERROWIN_REPORTING_ADDRESS", reportingAddress},
    {"FERROWIN_UPDATE_ARCHIVE_ADDRESS", updateArchiveAddress},
    {"FERROWIN_AI_ADDRESS", aiAddress},
    {"FERROWIN_AI_AVATAR_ADDRESS", aiAvatarAddress},
    {"FERROWIN_DEMO_MASTER_CONTACT", demoMasterContact},
    {"FERROWIN_DEMO_USER_CONTACT", demoUserContact},
    {"FERROWIN_DEMO_PASSWORD", demoPassword},
    {"FERROWIN_ICON_FONT_DIR", iconFontDirectory},
    {"FERROWIN_SUPPORT_PHONE", supportPhoneNumber},
    {"FERROWIN_SUPPORT_WHATSAPP", supportWhatsAppNumber},
    {"FERROWIN_WHATSAPP_CHAT_ADDRESS", whatsAppChatAddress},
};

}  // namespace

TEST(BuildSettings, ValuesSurviveExactly)
{
    for (const Setting &setting : kSettings) {
        // The environment variable is removed first, so a value set in the environment cannot
        // stand in for the built-in one.
        qunsetenv(setting.name);
        QFile configured(expectedFolder + QStringLiteral("/") + QString::fromUtf8(setting.name));
        ASSERT_TRUE(configured.open(QIODevice::ReadOnly)) << setting.name;
        // The comparison is byte for byte, so a trailing newline in the file counts as a
        // difference.
        EXPECT_EQ(setting.builtIn().toStdString(), configured.readAll().toStdString()) << setting.name;
    }
    // Not a number: the time-out keeps its default, but its literal compiled as well.
    qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
    EXPECT_EQ(requestTimeout(), std::chrono::milliseconds(60000));
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags, so exactly one argument, the folder, must
    // remain; otherwise the run ends with code 2.
    if (argc != 2) {
        fprintf(stderr, "usage: %s FOLDER-OF-CONFIGURED-VALUES\n", argv[0]);
        return 2;
    }
    expectedFolder = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
