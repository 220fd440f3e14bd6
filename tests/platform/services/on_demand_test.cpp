#include "platform/services/on_demand.h"
#include "platform/services/phone_rules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ferrowin::services;

TEST(OnDemandLibraries, AreFoundBesideTheExecutableAndTellWhyWhenNot)
{
    QString failure;
    EXPECT_NE(onDemandEntry("phone_rules", "ferrowinPhoneRules", &failure), nullptr) << failure.toStdString();

    failure.clear();
    EXPECT_EQ(onDemandEntry("no_such_part", "ferrowinPhoneRules", &failure), nullptr);
    EXPECT_FALSE(failure.isEmpty());

    failure.clear();
    EXPECT_EQ(onDemandEntry("phone_rules", "noSuchEntry", &failure), nullptr);
    EXPECT_FALSE(failure.isEmpty());
}

TEST(OnDemandLibraries, PhoneRulesComeFromTheirLibrary)
{
    const PhoneRules &rules = phoneRules();
    EXPECT_GT(rules.supportedRegions().size(), 200u);
    EXPECT_EQ(rules.countryCodeForRegion("IN"), 91);
    std::string region, national;
    ASSERT_TRUE(rules.splitInternational("919876543210", region, national));
    EXPECT_EQ(region, "IN");
    EXPECT_EQ(national, "9876543210");
    EXPECT_TRUE(rules.isMobileNumber(national, region));
}

// A tree with the program in bin/ and the libraries beside it, in lib/ferrowin, or in the
// current directory only; the current directory is never where a library is opened from.
TEST(OnDemandLibraries, AreLookedForRelativeToTheExecutableOnly)
{
    struct Case {
        const char *layout;
        bool beside;
        bool installed;
        const char *expected;
    };
    const Case cases[] = {
        {"built", true, false, "bin/libferrowin_charts.so"},
        {"installed", false, true, "lib/ferrowin/libferrowin_charts.so"},
        {"both", true, true, "bin/libferrowin_charts.so"},
        {"neither", false, false, "bin/libferrowin_charts.so"},
    };
    const QString startFolder = QDir::currentPath();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        QDir root(tree.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("lib/ferrowin"))
                    && root.mkpath(QStringLiteral("elsewhere")));
        const auto place = [&](const QString &file) {
            QFile library(root.filePath(file));
            ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        };
        place(QStringLiteral("elsewhere/libferrowin_charts.so"));
        if (c.beside)
            place(QStringLiteral("bin/libferrowin_charts.so"));
        if (c.installed)
            place(QStringLiteral("lib/ferrowin/libferrowin_charts.so"));
        ASSERT_TRUE(QDir::setCurrent(root.filePath(QStringLiteral("elsewhere"))));
        const QString found = onDemandLibraryPath(root.filePath(QStringLiteral("bin")), "charts");
        QDir::setCurrent(startFolder);
        EXPECT_EQ(found.toStdString(), root.filePath(QString::fromUtf8(c.expected)).toStdString());
    }
}
