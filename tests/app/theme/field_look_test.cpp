// How fields read: the layout check finds a field whose boundary does not stand out, a
// hint that passes for a value, a disabled field's faint value and a menu that opens past
// the window's edge; each theme draws its fields so that none of these is found.

#include "app/stores/storage_helper.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_service.h"
#include "platform/ui/color_scheme.h"
#include "platform/ui/window_bounds.h"
#include "support/layout_rule_sample.h"
#include "support/wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace ferrowin;

namespace {

// One sample field: a sheet for the window, a step that fills or alters the field, and the text
// expected in the single fault, or nullptr when the check must find nothing.
struct PlantedFault {
    const char *name;
    const char *sheet;  // the sample window's style sheet
    std::function<void(QLineEdit *)> prepare;
    const char *fault;  // a part of the one fault found; none where the field is sound
};

void PrintTo(const PlantedFault &c, std::ostream *out)
{
    *out << c.name;
}

// typed and hinted use the same digits, so the cases differ in whether the digits are a value or a
// hint, not in what is drawn.
const auto typed = [](QLineEdit *edit) { edit->setText(QStringLiteral("9876543210")); };
const auto hinted = [](QLineEdit *edit) { edit->setPlaceholderText(QStringLiteral("9876543210")); };

// A white page around one field; the sheets below colour it.
const PlantedFault kPlanted[] = {
    {"darkBorderOnWhite", "QLineEdit { border: 1px solid #767676; background: #ffffff; color: #000000; }", typed,
     nullptr},
    {"faintBorderOnWhite", "QLineEdit { border: 1px solid #d0d0d0; background: #ffffff; color: #000000; }", typed,
     "boundary that does not stand out: border #d0d0d0 and fill #ffffff on #ffffff"},
    // A fill that stands apart from the page is a boundary of its own.
    {"noBorderButADarkFill", "QLineEdit { border: none; background: #505050; color: #ffffff; }", typed, nullptr},
    {"noBorderAndTheFillOfThePage", "QLineEdit { border: none; background: #f6f6f6; color: #000000; }", typed,
     "contrast 1.08, needs 3.0"},
    {"hintInNearlyTheValuesColour", "QLineEdit { border: 1px solid #767676; background: #ffffff; }",
     [](QLineEdit *edit) {
         hinted(edit);
         QPalette palette = edit->palette();
         // This case and hintPlainlyFainter share their sheet and Text colour and differ only in
         // the hint colour. Whether a fault is found therefore turns on how close the hint's
         // colour sits to the value's.
         palette.setColor(QPalette::Text, QColor(0x15, 0x1d, 0x1f));
         palette.setColor(QPalette::PlaceholderText, QColor(0x37, 0x4a, 0x4e));
         edit->setPalette(palette);
     },
     "shows its hint \"9876543210\" as a value would be"},
    {"hintPlainlyFainter", "QLineEdit { border: 1px solid #767676; background: #ffffff; }",
     [](QLineEdit *edit) {
         hinted(edit);
         QPalette palette = edit->palette();
         palette.setColor(QPalette::Text, QColor(0x15, 0x1d, 0x1f));
         palette.setColor(QPalette::PlaceholderText, QColor(0x6b, 0x6b, 0x6b));
         edit->setPalette(palette);
     },
     nullptr},
    {"hintInTheValuesColourButItalic", "QLineEdit { border: 1px solid #767676; background: #ffffff; }",
     [](QLineEdit *edit) {
         hinted(edit);
         QPalette palette = edit->palette();
         // The hint takes the value's exact colour, so only the italic font set below sets it
         // apart. The nullptr expectation means italics alone is enough for the check.
         palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::Text));
         edit->setPalette(palette);
         QFont font = edit->font();
         font.setItalic(true);
         edit->setFont(font);
     },
     nullptr},
    // A disabled field's value is still read, and held to 4.5:1.
    {"faintDisabledValue",
     "QLineEdit { border: 1px solid #767676; background: #f0fbfe; } QLineEdit:disabled { color: #abb4b7; }",
     [](QLineEdit *edit) {
         // The value is typed before the field is disabled, so there is text for the :disabled
         // colour to be drawn in and judged against the fill.
         typed(edit);
         edit->setEnabled(false);
     },
     "draws its text #abb4b7 on #f0fbfe"},
};

class PlantedFieldFault : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(PlantedFieldFault, IsFoundAndASoundFieldPasses)
{
    const PlantedFault &c = GetParam();
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    // Lets the plain QWidget paint the sheet's white background-color, which is the page each
    // field's border and fill are judged against.
    window.setAttribute(Qt::WA_StyledBackground);
    // The case's QLineEdit rule is appended to the window's rule, so it reaches the child field
    // through the window's sheet.
    window.setStyleSheet(QStringLiteral("QWidget#window { background-color: #ffffff; }") + QLatin1String(c.sheet));
    auto *column = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("userContact"));
    column->addWidget(edit);
    column->addStretch(1);
    c.prepare(edit);
    const QStringList faults = ::test::faultsOfShownSample(window);
    // With no planted fault, any fault found fails the case and all of them are printed. Otherwise
    // exactly one fault must name both the field and the case's text.
    if (!c.fault) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        return;
    }
    ::test::expectOneFaultNaming(faults, {QStringLiteral("QLineEdit userContact"), QString::fromUtf8(c.fault)});
}

// Each case's name becomes its test suffix, for example
// Fields/PlantedFieldFault.IsFoundAndASoundFieldPasses/faintBorderOnWhite.
INSTANTIATE_TEST_SUITE_P(Fields, PlantedFieldFault, ::testing::ValuesIn(kPlanted),
                         [](const auto &info) { return std::string(info.param.name); });

// A menu that opens past the window's right or bottom edge is found; once the program keeps
// pop-ups inside their windows the same menu opens inside.
TEST(PopupPlacement, AMenuPastTheWindowsEdgeIsFoundUntilItIsKeptInside)
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    // A fixed geometry makes the window's screen rectangle the known area a popup must stay
    // inside.
    window.setGeometry(100, 100, 400, 300);
    auto *column = new QVBoxLayout(&window);
    auto *options = new QPushButton(QStringLiteral("Options"), &window);
    options->setObjectName(QStringLiteral("optionsButton"));
    column->addWidget(options, 0, Qt::AlignRight | Qt::AlignBottom);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *menu = new QMenu(options);
    menu->setObjectName(QStringLiteral("optionsMenu"));
    menu->addAction(QStringLiteral("Download Excel"));
    menu->addAction(QStringLiteral("Activity Access"));
    // The point is 20 px in from the right edge and 10 px up from the bottom, in global
    // coordinates. From there, any menu wider than 20 or taller than 10 pixels runs past the edge
    // unless it is moved.
    const QPoint opening = window.mapToGlobal(QPoint(window.width() - 20, window.height() - 10));
    menu->popup(opening);
    // Lets the popup take its geometry before the layout check reads it.
    QCoreApplication::processEvents();
    ::test::expectOneFaultNaming(::test::layoutFaults(&window),
                                 {QStringLiteral("QMenu optionsMenu pops up"), QStringLiteral("outside the window")});
    // The menu is hidden, so the second popup() call opens it anew under the placement switched on
    // next.
    menu->hide();

    // From here popups are kept inside. The same menu opened at the same point must then lie
    // wholly within the window's screen rectangle, and the check must find nothing.
    ui::keepPopupsInsideTheirWindows();
    menu->popup(opening);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QRect(window.mapToGlobal(QPoint()), window.size()).contains(menu->geometry()))
        << menu->geometry().x() << "," << menu->geometry().y();
    EXPECT_TRUE(::test::layoutFaults(&window).isEmpty())
        << ::test::layoutFaults(&window).join(QLatin1Char('\n')).toStdString();
    menu->hide();
}

// A drop-down of many entries near the window's bottom lists them inside the window, where
// they scroll, rather than running past its edge.
TEST(PopupPlacement, ALongDropDownListStaysInsideTheWindow)
{
    ui::keepPopupsInsideTheirWindows();
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setGeometry(100, 100, 400, 300);
    auto *column = new QVBoxLayout(&window);
    column->addStretch(1);
    auto *state = new QComboBox(&window);
    state->setObjectName(QStringLiteral("businessState"));
    // 36 entries with setMaxVisibleItems(36) ask for a list taller than the 300-pixel window once
    // a row is over about 8 px. Only shortening the list can keep it inside.
    for (int index = 0; index < 36; ++index)
        state->addItem(QStringLiteral("State %1").arg(index + 1));
    state->setMaxVisibleItems(36);
    column->addWidget(state);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    state->showPopup();
    // The list is shown in its own top-level popup window. That container's geometry, not the
    // view's, is what must fit inside.
    QWidget *list = state->view()->window();
    EXPECT_EVENTUALLY(list->isVisible());
    const QRect inside(window.mapToGlobal(QPoint()), window.size());
    EXPECT_TRUE(inside.contains(list->geometry())) << list->geometry().x() << "," << list->geometry().y() << " "
                                                   << list->geometry().width() << "x" << list->geometry().height();
    // The viewport is shorter than 36 rows, so the entries below it are reached by scrolling.
    EXPECT_LT(state->view()->viewport()->height(), state->view()->sizeHintForRow(0) * 36) << "the rest scrolls";
    state->hidePopup();
}

TEST(PopupPlacement, APopupIsMovedInFromEachEdgeAndAListLongerThanTheWindowIsShortened)
{
    // The area's right edge is 100 + 400 - 1 = 499 and its bottom edge is 100 + 300 - 1 = 399.
    const QRect area(100, 100, 400, 300);  // right 499, bottom 399
    const struct {
        const char *name;
        QRect popup;
        bool shrink;
        QRect placed;
    } cases[] = {
        {"inside", {150, 150, 100, 100}, false, {150, 150, 100, 100}},
        {"pastTheRight", {450, 150, 100, 50}, false, {400, 150, 100, 50}},
        {"pastTheBottom", {150, 380, 100, 50}, false, {150, 350, 100, 50}},
        {"aboveAndLeft", {80, 40, 100, 50}, false, {100, 100, 100, 50}},
        {"aLongListShortened", {150, 200, 120, 700}, true, {150, 100, 120, 300}},
        {"aLongMenuKeepsItsTop", {150, 200, 120, 700}, false, {150, 100, 120, 700}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // pastTheRight ends at 550, past the edge at 500, so x becomes 500 - 100 = 400.
        // pastTheBottom ends at 430, so y becomes 400 - 50 = 350. aboveAndLeft moves to the area's
        // corner. A 700-high list taller than the 300-high area is set at the top, y 100; with
        // shrink its height is cut to 300, and without shrink it keeps 700.
        EXPECT_EQ(ui::placedInside(c.popup, area, c.shrink), c.placed);
    }
}

// Each of the four themes draws a field's border, an empty field's hint and a disabled
// field's value so that the layout check finds nothing, on the page and on a card.
class FieldsInEveryTheme : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        StorageHelper::openStores();
        // Erasing the style store means each theme case starts with no stored style left by
        // another test.
        StorageHelper::erase(kStyleStore);
    }
    void TearDown() override
    {
        // Mode 0 and an empty application sheet are restored, so later tests start in the first
        // theme with no sheet left behind.
        ThemeService::changeThemeMode(0);
        qApp->setStyleSheet(QString());
    }
};

TEST_P(FieldsInEveryTheme, ShowTheirBoundaryTheirHintsApartAndTheirReadOnlyValues)
{
    ThemeService::changeThemeMode(GetParam());
    const AppTheme &theme = ThemeService::current();
    SCOPED_TRACE(theme.name.toStdString());
    const ui::ColorScheme &c = theme.colors;
    EXPECT_GE(ui::contrastRatio(hintColor(c), c.surface), 4.5);
    // The value must read at least twice as strongly as the hint. For example, a hint at exactly
    // 4.5:1 needs onSurface at 9.0:1 or more against the surface.
    EXPECT_GE(ui::contrastRatio(c.onSurface, c.surface), 2.0 * ui::contrastRatio(hintColor(c), c.surface));
    EXPECT_GE(ui::contrastRatio(readOnlyTextColor(c), c.surface), 4.5);
    EXPECT_GE(ui::contrastRatio(readOnlyTextColor(c), c.primaryContainer), 4.5);
    // Borders need 3:1 both on the page's surface and on surfaceVariant, the two backgrounds a
    // field is drawn on here.
    EXPECT_GE(ui::contrastRatio(fieldBorderColor(c), c.surface), 3.0);
    EXPECT_GE(ui::contrastRatio(fieldBorderColor(c), c.surfaceVariant), 3.0);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *contact = new QLineEdit(&window);
    contact->setObjectName(QStringLiteral("userContact"));
    contact->setPlaceholderText(QStringLiteral("9876543210"));
    auto *password = new QLineEdit(&window);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    password->setText(QStringLiteral("secret"));
    auto *fee = new QLineEdit(QStringLiteral("1,500.00"), &window);
    fee->setObjectName(QStringLiteral("regFee"));
    fee->setEnabled(false);
    // The card gives the link field a second background, so its border and hint are checked there
    // as well as on the page.
    auto *card = new QFrame(&window);
    card->setProperty("themeRole", QStringLiteral("variantCard"));
    auto *inCard = new QVBoxLayout(card);
    inCard->setContentsMargins(12, 12, 12, 12);
    auto *link = new QLineEdit(card);
    link->setObjectName(QStringLiteral("whatsAppLink"));
    link->setPlaceholderText(QStringLiteral("https://wa.me/919876543210"));
    inCard->addWidget(link);
    // The casts give the initializer list a single element type, QWidget *.
    for (QWidget *shown : {static_cast<QWidget *>(contact), static_cast<QWidget *>(password),
                           static_cast<QWidget *>(fee), static_cast<QWidget *>(card)})
        column->addWidget(shown);
    column->addStretch(1);
    window.resize(400, 400);
    window.show();
    QCoreApplication::processEvents();

    // The theme draws an empty field's font italic. The password and disabled fields hold text, so
    // they stay upright.
    EXPECT_TRUE(contact->font().italic()) << "an empty field's hint is drawn apart";
    EXPECT_FALSE(password->font().italic());
    EXPECT_FALSE(fee->font().italic());
    const QStringList faults = ::test::layoutFaults(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // A typed value is upright; emptied again, the hint is drawn apart again.
    QTest::keyClicks(contact, QStringLiteral("98"));
    // Italics follow the text as it changes: typing makes the font upright, and clearing makes it
    // italic again.
    EXPECT_FALSE(contact->font().italic());
    contact->clear();
    EXPECT_TRUE(contact->font().italic());
}

// Range(0, 4) yields the theme modes 0 to 3, one case for each of the four themes.
INSTANTIATE_TEST_SUITE_P(Themes, FieldsInEveryTheme, ::testing::Range(0, 4));

}  // namespace
