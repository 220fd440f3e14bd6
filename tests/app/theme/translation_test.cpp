/*
 * Checks TranslationMeta: the Hindi one, once installed, translates only "hello", the English one
 * gives "Hello", the French one is empty, and two locales are known.
 */
#include "app/theme/translation_meta.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using ferrowin::TranslationMeta;

namespace {

TEST(TranslationMeta, TheSecondLanguageTranslatesHelloAndNothingElse)
{
    TranslationMeta hindi(QLocale(QLocale::Hindi, QLocale::India));
    ASSERT_TRUE(QCoreApplication::installTranslator(&hindi));
    EXPECT_EQ(QCoreApplication::translate("any", "hello"), QStringLiteral("नमस्कार"));
    EXPECT_EQ(QCoreApplication::translate("any", "Dashboard"), QStringLiteral("Dashboard"));
    // The translator is removed while it still exists, so translations made later do not pass
    // through it.
    QCoreApplication::removeTranslator(&hindi);

    TranslationMeta english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.translate("any", "hello"), QStringLiteral("Hello"));
    EXPECT_TRUE(TranslationMeta(QLocale(QLocale::French, QLocale::France)).isEmpty());
    EXPECT_EQ(TranslationMeta::keys().size(), 2u);
}

}  // namespace
