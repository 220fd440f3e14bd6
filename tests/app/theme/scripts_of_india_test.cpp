#include "support/layout_check.h"

#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QRawFont>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Names as a club in India writes them, one in each script the program must draw.
struct ScriptName {
    const char *script;
    const char *name;
};

const ScriptName kNames[] = {
    {"Devanagari", "अनन्या वर्मा"}, {"Bengali", "সৌমিত্র চট্টোপাধ্যায়"}, {"Gurmukhi", "ਹਰਪ੍ਰੀਤ ਕੌਰ"},
    {"Gujarati", "ધ્રુવ પટેલ"},      {"Tamil", "கார்த்திக் ராஜா"},        {"Telugu", "శ్రీనివాస్ రెడ్డి"},
    {"Kannada", "ಕೃಷ್ಣ ಪ್ರಸಾದ್"},    {"Malayalam", "ശ്രീക്കുട്ടി മേനോൻ"},
};

class ScriptsOfIndiaTest : public ::testing::TestWithParam<ScriptName> {};

// Laid out in the program's text font, every character comes out as a real glyph of a
// font that holds it: none is left to no font or is the empty box (glyph 0), and the fonts that the text falls
// back on are shaped (a conjunct is fewer glyphs than its letters).
TEST_P(ScriptsOfIndiaTest, ANameIsDrawnWithTheGlyphsOfAFontThatHoldsItsScript)
{
    const QString name = QString::fromUtf8(GetParam().name);
    QTextLayout layout(name, QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        // Qt draws a script that no installed font holds with a box engine, a font without tables.
        ASSERT_TRUE(run.rawFont().isValid() && !run.rawFont().fontTable("cmap").isEmpty())
            << GetParam().script << ": no installed font holds part of the text";
        EXPECT_EQ(std::count(indexes.begin(), indexes.end(), 0u), 0)
            << GetParam().script << ": " << run.rawFont().familyName().toStdString() << " draws empty boxes";
        glyphs += indexes.size();
    }
    EXPECT_LT(glyphs, name.size()) << GetParam().script << ": the text is not shaped";
    const char32_t letter = name.toUcs4().front();
    const bool held = std::any_of(runs.begin(), runs.end(),
                                  [letter](const QGlyphRun &run) { return run.rawFont().supportsCharacter(letter); });
    EXPECT_TRUE(held) << GetParam().script << ": no font of the text holds its first letter";
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptsOfIndiaTest, ::testing::ValuesIn(kNames),
                         [](const auto &info) { return std::string(info.param.script); });

// The layout check finds a text that some character leaves with an empty box, in a label,
// a button or a field, and lets every name of the scripts of India pass.
TEST(ScriptsOfIndia, TheLayoutCheckFindsACharacterNoFontDrawsAndPassesEveryScript)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    for (const ScriptName &entry : kNames) {
        auto *label = new QLabel(QString::fromUtf8(entry.name));
        label->setObjectName(QString::fromUtf8(entry.script));
        layout->addWidget(label);
    }
    auto *field = new QLineEdit(QString::fromUtf8(kNames[4].name));
    field->setObjectName(QStringLiteral("tamilField"));
    layout->addWidget(field);
    window.resize(600, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList sound = ::test::layoutFaults(&window);
    for (const QString &fault : sound)
        EXPECT_FALSE(fault.contains(QStringLiteral("empty boxes"))) << fault.toStdString();

    // U+0378 is assigned to no character, so no font holds it.
    auto *planted = new QLabel(QStringLiteral("Ravi \u0378"));
    planted->setObjectName(QStringLiteral("planted"));
    layout->addWidget(planted);
    QApplication::processEvents();
    const QStringList faults = ::test::layoutFaults(&window);
    const bool found = std::any_of(faults.begin(), faults.end(), [](const QString &fault) {
        return fault.contains(QStringLiteral("planted")) && fault.contains(QStringLiteral("empty boxes"))
               && fault.contains(QStringLiteral("U+0378"));
    });
    EXPECT_TRUE(found) << faults.join(u'\n').toStdString();
}

}  // namespace
