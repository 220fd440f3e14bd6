/*
 * Drives a six-cell OtpField inside a shown, active window and checks its text, the state of each
 * cell, its textChanged and completed signals, the fade of a typed digit and its accessibility
 * interface. The fixture puts the field in a layout, names it, gives it focus and spies on its
 * signals from the start. Each test then feeds key clicks, a clipboard paste, clock steps or
 * accessible text and compares the outcome with a table or fixed values. The fade test expects
 * opacity to follow the VirtualClock, so time moves only when a test advances it.
 */
#include "platform/services/timers.h"
#include "platform/ui/otp_field.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using ferrowin::services::VirtualClock;
using ferrowin::ui::OtpField;
using State = ferrowin::ui::OtpField::CellState;

namespace {

class OtpFieldTest : public ::testing::Test {
protected:
    // The focus is set only after the window is active, so key clicks sent to the field reach it;
    // the accessible name is what the accessibility test reads back.
    OtpFieldTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        field->setObjectName(QStringLiteral("code"));
        field->setAccessibleName(QStringLiteral("Verification code"));
        window.resize(400, 100);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    // Collects cellState for every index below length(), so a whole row can be compared with one
    // vector literal.
    std::vector<State> states() const
    {
        std::vector<State> all;
        for (int i = 0; i < field->length(); ++i)
            all.push_back(field->cellState(i));
        return all;
    }

    // Declared first, so the clock is built before the field and destroyed only after the window
    // that owns the field.
    VirtualClock clock;
    QWidget window;
    // Created without a parent; adding it to the window's layout hands it to the window, which
    // deletes it.
    OtpField *field = new OtpField(6);
    // Both spies connect at construction, so they record signals from the very first step.
    QSignalSpy changes{field, &OtpField::textChanged};
    QSignalSpy completions{field, &OtpField::completed};
};

// The steps run in order on one field, each starting from what the step before left; while the
// field has focus the cell after the last digit is Typing, and with all six filled the last cell
// stays Typing.
TEST_F(OtpFieldTest, TypingAndBackspaceMoveAcrossTheCells)
{
    const struct {
        const char *step;
        std::function<void(OtpField *)> act;
        const char *text;
        std::vector<State> cells;
    } steps[] = {
        {"nothing yet",
         [](OtpField *) {},
         "",
         {State::Typing, State::Empty, State::Empty, State::Empty, State::Empty, State::Empty}},
        {"two digits",
         [](OtpField *f) { QTest::keyClicks(f, QStringLiteral("12")); },
         "12",
         {State::Filled, State::Filled, State::Typing, State::Empty, State::Empty, State::Empty}},
        {"letters and signs are not typed",
         [](OtpField *f) { QTest::keyClicks(f, QStringLiteral("a-+ ")); },
         "12",
         {State::Filled, State::Filled, State::Typing, State::Empty, State::Empty, State::Empty}},
        {"backspace empties the last cell",
         [](OtpField *f) { QTest::keyClick(f, Qt::Key_Backspace); },
         "1",
         {State::Filled, State::Typing, State::Empty, State::Empty, State::Empty, State::Empty}},
        {"and the one before it",
         [](OtpField *f) { QTest::keyClick(f, Qt::Key_Backspace); },
         "",
         {State::Typing, State::Empty, State::Empty, State::Empty, State::Empty, State::Empty}},
        {"backspace on no digits",
         [](OtpField *f) { QTest::keyClick(f, Qt::Key_Backspace); },
         "",
         {State::Typing, State::Empty, State::Empty, State::Empty, State::Empty, State::Empty}},
        {"all six",
         [](OtpField *f) { QTest::keyClicks(f, QStringLiteral("4051239")); },
         "405123",
         {State::Filled, State::Filled, State::Filled, State::Filled, State::Filled, State::Typing}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.act(field);
        EXPECT_EQ(field->text(), s.text);
        EXPECT_EQ(states(), s.cells);
    }
    // Only "all six" fills every cell, so completed fires once, with the six digits; the seventh
    // key, 9, is dropped.
    ASSERT_EQ(completions.size(), 1);
    EXPECT_EQ(completions[0][0].toString(), "405123");
    EXPECT_EQ(changes.last()[0].toString(), "405123");

    // Without the focus no cell is the one being typed.
    field->clearFocus();
    // Losing the focus turns cell 5 from Typing into Filled.
    EXPECT_EQ(field->cellState(5), State::Filled);
}

// The pasted text is trimmed and cut to six characters; unlike typing, a paste keeps spaces and
// letters, and it completes only when six characters remain, so "98 76" (five) does not and "   "
// leaves nothing.
TEST_F(OtpFieldTest, APasteFillsTheCellsWithTheFirstCharactersOfTheTrimmedText)
{
    const struct {
        const char *clipboard;
        const char *text;
        bool complete;
    } cases[] = {
        {"  123456789\n", "123456", true},
        {"98 76", "98 76", false},
        {"code12", "code12", true},  // every paste is allowed
        {"   ", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clipboard);
        // Empties the field and the completion count, so each case starts blank and counts only
        // its own completion.
        field->enterText(QString());
        completions.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(completions.size(), c.complete ? 1 : 0);
    }
}

TEST_F(OtpFieldTest, ATypedDigitFadesInOverItsTime)
{
    QTest::keyClick(field, Qt::Key_7);
    // Opacity is exactly 0 at the keypress, about 0.5 halfway through kFadeMs and exactly 1 at its
    // end.
    EXPECT_EQ(field->characterOpacity(0), 0.0);
    clock.advance(std::chrono::milliseconds(OtpField::kFadeMs / 2));
    EXPECT_NEAR(field->characterOpacity(0), 0.5, 0.1);
    clock.advance(std::chrono::milliseconds(OtpField::kFadeMs / 2));
    EXPECT_EQ(field->characterOpacity(0), 1.0);
}

// Setting Value goes through the same six-cell limit as typing, so "5566778" becomes "556677" and
// still emits one completion.
TEST_F(OtpFieldTest, TheAccessibilityInterfaceReadsAndEntersTheCode)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Verification code");
    accessible->setText(QAccessible::Value, QStringLiteral("5566778"));
    EXPECT_EQ(field->text(), "556677");
    EXPECT_EQ(accessible->text(QAccessible::Value), "556677");
    EXPECT_EQ(completions.size(), 1);
}

}  // namespace
