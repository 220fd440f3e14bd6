#include "app/settings/ai_key.h"
#include "app/settings/build_settings.h"
#include "app/settings/secrets.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace ferrowin;

namespace {

// Taken once at start, the secrets are gone from the environment that launched programs
// inherit, and still the program's own.
TEST(Secrets, AreTakenOutOfTheEnvironmentAndKeptForTheProgram)
{
    const QByteArray key = "AIzaSettingsTestKey-0123456789";
    const QByteArray password = "settings-test-password";
    qputenv("FERROWIN_AI_KEY", key);
    qputenv("FERROWIN_DEMO_PASSWORD", password);
    settings::takeSecretsFromEnvironment();
    for (const char *name : settings::kSecretVariables)
        EXPECT_FALSE(qEnvironmentVariableIsSet(name)) << name;
    EXPECT_EQ(settings::aiKey(), QString::fromUtf8(key));
    EXPECT_EQ(settings::demoPassword(), QString::fromUtf8(password));

    QProcess launched;
    launched.start(QStringLiteral("/usr/bin/env"), {});
    ASSERT_TRUE(launched.waitForFinished(60000));
    const QByteArray inherited = launched.readAllStandardOutput();
    EXPECT_FALSE(inherited.contains(key));
    EXPECT_FALSE(inherited.contains(password));

    // Taking them again finds nothing and forgets nothing.
    settings::takeSecretsFromEnvironment();
    EXPECT_EQ(settings::aiKey(), QString::fromUtf8(key));
    // A value set later (a test pointing the client at another server) is the one in force.
    qputenv("FERROWIN_DEMO_PASSWORD", "set-later");
    EXPECT_EQ(settings::demoPassword(), QStringLiteral("set-later"));
    qunsetenv("FERROWIN_DEMO_PASSWORD");
}

}  // namespace
