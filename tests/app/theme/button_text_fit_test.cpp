// The layout check's hold on a push button's caption: the text and the icon beside it
// must fit inside the padding and border the button's style sheet gives it, where the
// button draws them, not merely inside the widget.

#include "support/layout_rule_sample.h"

#include <QFontMetrics>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char *name;
    const char *sheet;  // the button's style sheet
    int spare;          // pixels given beyond what the text, the icon and the sheet's box need
    bool cut;
};

void PrintTo(const FitCase &c, std::ostream *out)
{
    *out << c.name;
}

// The sheets' horizontal box: left and right padding plus both borders.
constexpr int kPaddedBox = 2 * 8;
constexpr int kBorderedBox = 2 * 8 + 2 * 3;

const FitCase kFitCases[] = {
    {"fitsInsideItsPadding", "padding: 4px 8px; border: none;", 0, false},
    {"cutByItsPadding", "padding: 4px 8px; border: none;", -6, true},
    {"fitsInsideItsPaddingAndBorder", "padding: 4px 8px; border: 3px solid #000000;", 0, false},
    {"cutByItsBorder", "padding: 4px 8px; border: 3px solid #000000;", -4, true},
};

class ButtonTextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ButtonTextFitTest, APushButtonsTextAndIconMustFitInsideItsSheetsBox)
{
    const FitCase &c = GetParam();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("9100253401"), &window);
    button->setObjectName(QStringLiteral("phoneButton"));
    QPixmap icon(16, 16);
    icon.fill(Qt::black);
    button->setIcon(icon);
    button->setIconSize(icon.size());
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: #000000; background-color: #ffffff; %1 }").arg(QLatin1String(c.sheet)));
    const bool bordered = QLatin1String(c.sheet).contains(QLatin1String("solid"));
    // The text, the icon and the gap Qt leaves between them, inside the sheet's box.
    const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text()) + icon.width() + 4
                       + (bordered ? kBorderedBox : kPaddedBox);
    button->setFixedWidth(needed + c.spare);
    column->addWidget(button, 0, Qt::AlignLeft);
    column->addStretch(1);

    const QStringList faults = ::test::faultsOfShownSample(window);
    if (!c.cut) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        return;
    }
    ::test::expectOneFaultNaming(
        faults, {QStringLiteral("QPushButton phoneButton \"9100253401\""), QStringLiteral("for its text")});
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTextFitTest, ::testing::ValuesIn(kFitCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
