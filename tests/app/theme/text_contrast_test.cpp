// The layout check's contrast rule: a text is held to 4.5:1 against what is drawn behind
// it (3:1 for large text), in the colour it is really drawn in, and a fault names the
// widget, both colours and the ratio.

#include "support/layout_rule_sample.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct ContrastCase {
    const char *name;
    const char *text;    // the colour the text is drawn in
    const char *behind;  // the colour of the box the text stands in
    int pixelSize;
    bool bold;
    bool bySheet;       // the colour comes from a style sheet over a black palette
    const char *ratio;  // the ratio a fault reports; none where the text reads
    const char *needed;
};

void PrintTo(const ContrastCase &c, std::ostream *out)
{
    *out << c.name;
}

const ContrastCase kCases[] = {
    {"greyJustBelowTheSmallTextRatio", "#777777", "#ffffff", 14, false, false, "4.48", "4.5"},
    {"greyJustAboveTheSmallTextRatio", "#767676", "#ffffff", 14, false, false, nullptr, nullptr},
    {"lightGreySmall", "#949494", "#ffffff", 14, false, false, "3.03", "4.5"},
    {"lightGreyAtEighteenPoints", "#949494", "#ffffff", 24, false, false, nullptr, nullptr},
    {"lightGreyBoldAtFourteenPoints", "#949494", "#ffffff", 19, true, false, nullptr, nullptr},
    {"lightGreyPlainAtFourteenPoints", "#949494", "#ffffff", 19, false, false, "3.03", "4.5"},
    {"fainterThanLargeTextMay", "#aaaaaa", "#ffffff", 24, false, false, "2.32", "3.0"},
    // What stands behind is the box's colour, not the window's.
    {"darkOnDarkTeal", "#1b1b1b", "#00696f", 14, false, false, "2.67", "4.5"},
    {"whiteOnDarkTeal", "#ffffff", "#00696f", 14, false, false, nullptr, nullptr},
    // The style sheet's colour is the one drawn, whatever the palette says.
    {"faintSheetOverADarkPalette", "#aaaaaa", "#ffffff", 14, false, true, "2.32", "4.5"},
};

class TextContrastTest : public ::testing::TestWithParam<ContrastCase> {};

// A white window with a box of the case's colour, holding one label.
TEST_P(TextContrastTest, ATextIsHeldToItsRatioAgainstTheBoxItStandsIn)
{
    const ContrastCase &c = GetParam();
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget#window { background-color: #ffffff; }"));
    window.setObjectName(QStringLiteral("window"));
    window.setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(&window);
    auto *box = new QFrame(&window);
    box->setObjectName(QStringLiteral("box"));
    box->setStyleSheet(QStringLiteral("QFrame#box { background-color: %1; }").arg(QLatin1String(c.behind)));
    auto *inside = new QVBoxLayout(box);
    inside->setContentsMargins(12, 12, 12, 12);
    auto *label = new QLabel(QStringLiteral("Dues 2026"), box);
    label->setObjectName(QStringLiteral("sample"));
    QFont font = label->font();
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, c.bySheet ? QColor(Qt::black) : QColor(QLatin1String(c.text)));
    label->setPalette(palette);
    if (c.bySheet)
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(c.text)));
    inside->addWidget(label);
    column->addWidget(box);
    column->addStretch(1);
    const QStringList faults = ::test::faultsOfShownSample(window);
    if (!c.ratio) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        return;
    }
    ::test::expectOneFaultNaming(faults,
                                 {QStringLiteral("QLabel sample \"Dues 2026\""), QString::fromLatin1(c.text),
                                  QString::fromLatin1(c.behind), QStringLiteral("contrast ") + QLatin1String(c.ratio),
                                  QStringLiteral("needs ") + QLatin1String(c.needed)});
}

INSTANTIATE_TEST_SUITE_P(Texts, TextContrastTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A control that cannot be used is exempt; a faint caption on an enabled one is not.
TEST(TextContrast, ADisabledControlIsExemptAndAnEnabledOneIsNot)
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setAttribute(Qt::WA_StyledBackground);
    window.setStyleSheet(QStringLiteral("QWidget#window { background-color: #ffffff; }"
                                        "QPushButton { color: #bbbbbb; background-color: #ffffff; border: none; }"));
    auto *column = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Save"), &window);
    button->setObjectName(QStringLiteral("saveButton"));
    column->addWidget(button);
    column->addStretch(1);

    ::test::expectOneFaultNaming(::test::faultsOfShownSample(window),
                                 {QStringLiteral("saveButton"), QStringLiteral("#bbbbbb on #ffffff")});

    button->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(::test::layoutFaults(&window).isEmpty())
        << ::test::layoutFaults(&window).join(QLatin1Char('\n')).toStdString();
}

}  // namespace
