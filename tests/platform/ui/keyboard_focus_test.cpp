/*
 * Tests keyboard behaviour of controls in real, active windows. Enter presses a focused button
 * once, just as Space does, without doubling a dialog's default button or taking Enter from a line
 * edit. A focus ring follows the focused control on backgrounds from white to black. An open
 * Drawer takes the focus, keeps Tab and Shift+Tab within its content, and on Escape hands the
 * focus back to its opener. ActiveWindow gives each case a fresh window with a column layout and
 * waits until it is active, since key events go to the focus.
 */
#include "platform/ui/drawer.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/progress_button.h"
#include "support/accessibility_check.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace ferrowin;

namespace {

// A shown, active window of its own; the keys go where a user's would.
struct ActiveWindow {
    // Declared before column, so the window exists when the layout is built on it.
    QWidget window;
    // The layout is installed on window, which owns it.
    QVBoxLayout *column = new QVBoxLayout(&window);

    ActiveWindow()
    {
        window.setObjectName(QStringLiteral("window"));
        window.resize(480, 360);
    }

    // Returns false if the window never becomes active; callers assert on it, because focus and
    // key checks say nothing in an inactive window.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Enter on a focused button presses it, once, whatever kind of button it is; Qt's own
// Enter on a dialog's default button is not doubled; Enter in a field stays the field's.
TEST(KeyboardConventions, EnterPressesTheFocusedButtonOnceAsSpaceDoes)
{
    const struct {
        const char *name;
        // Builds the button as a child of the window it is given.
        std::function<QAbstractButton *(QWidget *)> make;
        Qt::Key key;
    } cases[] = {
        {"a push button (Next)", [](QWidget *p) { return new QPushButton(QStringLiteral("Next"), p); }, Qt::Key_Return},
        {"a tool button (a tab)",
         [](QWidget *p) {
             auto *tab = new QToolButton(p);
             tab->setText(QStringLiteral("Members"));
             tab->setCheckable(true);
             // StrongFocus lets this checkable tab hold keyboard focus like a push button.
             tab->setFocusPolicy(Qt::StrongFocus);
             return tab;
         },
         Qt::Key_Return},
        {"a progress button (Sign In) by the keypad's Enter",
         [](QWidget *p) {
             auto *button = new ui::ProgressButton(160, 40, p);
             button->setText(QStringLiteral("Sign In"));
             return button;
         },
         Qt::Key_Enter},
        {"Space, as before", [](QWidget *p) { return new QPushButton(QStringLiteral("Get Started"), p); },
         Qt::Key_Space},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so focus and clicks from one case do not carry into the
        // next.
        ActiveWindow shown;
        QAbstractButton *button = c.make(&shown.window);
        shown.column->addWidget(button);
        ASSERT_TRUE(shown.show());
        // TabFocusReason gives the focus as if it were reached by Tab.
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        // Only Key_Enter gets KeypadModifier; Return and Space are sent plain.
        QTest::keyClick(button, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(clicks.size(), 1);
        // A second press works as the first did: the button keeps the focus.
        QTest::keyClick(button, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(clicks.size(), 2);
        EXPECT_TRUE(button->hasFocus());
        // Once disabled, the button must ignore the key.
        button->setEnabled(false);
        QTest::keyClick(button, c.key);
        EXPECT_EQ(clicks.size(), 2) << "a disabled button is not pressed";
    }

    // Qt presses a dialog's auto-default button itself: once, not twice.
    QWidget owner;
    // Parented to owner so it is deleted with it.
    auto *dialog = new QDialog(&owner);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    (new QVBoxLayout(dialog))->addWidget(buttons);
    owner.show();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setFocus(Qt::TabFocusReason);
    QSignalSpy cancelled(cancel, &QAbstractButton::clicked);
    // With Cancel focused in a dialog, Return must click it exactly once, even though both the
    // dialog's own default-button handling and the Enter convention could act on it.
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(cancelled.size(), 1);

    // Enter in a field is the field's own (it moves on, or sends a search).
    ActiveWindow form;
    auto *field = new QLineEdit(&form.window);
    auto *next = new QPushButton(QStringLiteral("Save"), &form.window);
    form.column->addWidget(field);
    form.column->addWidget(next);
    ASSERT_TRUE(form.show());
    field->setFocus();
    // Spies on both the field and the button, to tell whose Return it was.
    QSignalSpy returned(field, &QLineEdit::returnPressed);
    QSignalSpy saved(next, &QAbstractButton::clicked);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(returned.size(), 1);
    // Return reaches the field as returnPressed and does not click Save.
    EXPECT_EQ(saved.size(), 0);
}

// The ring is seen around a control on a page of any colour, light, dark or in between,
// and it follows the focus away.
TEST(KeyboardConventions, TheFocusedControlWearsARingThatStandsOutFromAnyBackground)
{
    for (const QColor &background : {QColor(Qt::white), QColor(Qt::black), QColor(0x75, 0x75, 0x75),
                                     QColor(0x1e, 0x88, 0xe5), QColor(0xff, 0xeb, 0x3b)}) {
        SCOPED_TRACE(background.name().toStdString());
        ActiveWindow shown;
        // The style sheet paints the window in the case's colour; WA_StyledBackground makes the
        // plain QWidget draw that styled background.
        shown.window.setStyleSheet(QStringLiteral("QWidget#window { background: %1; }").arg(background.name()));
        shown.window.setAttribute(Qt::WA_StyledBackground);
        // A flat, borderless button draws no focus of its own.
        auto *flat = new QToolButton(&shown.window);
        flat->setObjectName(QStringLiteral("flatButton"));
        flat->setText(QStringLiteral("Print"));
        flat->setAccessibleName(QStringLiteral("Print"));
        flat->setAutoRaise(true);
        flat->setFocusPolicy(Qt::StrongFocus);
        // No border and a transparent background, so any visible focus must come from the ring.
        flat->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        QObject::connect(flat, &QToolButton::clicked, flat, [] {});
        auto *other = new QPushButton(QStringLiteral("Other"), &shown.window);
        QObject::connect(other, &QPushButton::clicked, other, [] {});
        shown.column->addWidget(flat);
        shown.column->addWidget(other);
        ASSERT_TRUE(shown.show());
        flat->setFocus(Qt::TabFocusReason);
        // Once the flat button has focus, the ring must exist, aim at it and be shown.
        ASSERT_NE(ui::focusRing(), nullptr);
        EXPECT_EQ(ui::focusRing()->target(), flat);
        EXPECT_TRUE(ui::focusRing()->isVisible());
        // The accessibility check over the whole window must find no faults; on failure the
        // message lists them one per line.
        EXPECT_TRUE(test::accessibilityFaults(&shown.window).isEmpty())
            << test::accessibilityFaults(&shown.window).join(QLatin1Char('\n')).toStdString();
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(ui::focusRing()->target(), other);
        // After the focus moves, the ring's geometry must enclose the other button's, so it
        // surrounds its new target.
        EXPECT_TRUE(ui::focusRing()->geometry().contains(other->geometry()));
    }
}

// A drawer holds the keyboard while open: it takes the focus, Tab and Shift+Tab stay in
// it, Escape closes it and the focus goes back to the button that opened it.
TEST(KeyboardConventions, AnOpenDrawerHoldsTheKeyboardAndEscapeGivesTheFocusBack)
{
    // Runs once with the drawer at the end edge and once at the start edge.
    for (const ui::Drawer::Edge edge : {ui::Drawer::Edge::End, ui::Drawer::Edge::Start}) {
        SCOPED_TRACE(edge == ui::Drawer::Edge::End ? "the right drawer" : "the left drawer");
        ActiveWindow shown;
        // The drawer opens over host, a page holding the opener and a field behind it.
        auto *host = new QWidget(&shown.window);
        shown.column->addWidget(host);
        auto *page = new QVBoxLayout(host);
        auto *opener = new QPushButton(QStringLiteral("Filters"), host);
        auto *behind = new QLineEdit(host);
        page->addWidget(opener);
        page->addWidget(behind);
        auto *drawer = new ui::Drawer(edge, host);
        // Clicking the opener opens the drawer.
        QObject::connect(opener, &QPushButton::clicked, drawer, &ui::Drawer::open);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *title = new QLabel(QStringLiteral("Filters"), content);
        auto *from = new QLineEdit(content);
        auto *to = new QLineEdit(content);
        auto *apply = new QPushButton(QStringLiteral("Apply"), content);
        // The casts give the initializer list one element type.
        for (QWidget *w : {static_cast<QWidget *>(title), static_cast<QWidget *>(from), static_cast<QWidget *>(to),
                           static_cast<QWidget *>(apply)})
            column->addWidget(w);
        drawer->setContent(content);
        ASSERT_TRUE(shown.show());

        opener->setFocus(Qt::TabFocusReason);
        // Return on the focused opener clicks it and so opens the drawer, which relies on the
        // Enter convention tested above.
        QTest::keyClick(opener, Qt::Key_Return);
        ASSERT_TRUE(drawer->isOpen());
        EXPECT_TRUE(from->hasFocus()) << "the drawer's first control takes the focus";

        // Tab from the first field goes to to, then apply, then wraps to from, passing over the
        // title label and never reaching the page behind.
        const QList<QWidget *> forward{to, apply, from, to, apply};
        for (QWidget *expected : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), expected);
        }
        // Shift+Tab from apply walks back to to, then from, then wraps round to apply.
        const QList<QWidget *> backward{to, from, apply};
        for (QWidget *expected : backward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), expected);
        }

        // Escape is sent to whatever holds the focus inside the drawer and must close it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(drawer->isOpen());
        EXPECT_TRUE(opener->hasFocus()) << "the focus is back where the drawer was opened";
        // Tab from the opener reaching the field behind shows the page is back in the Tab order
        // after the drawer closes.
        QTest::keyClick(opener, Qt::Key_Tab);
        EXPECT_TRUE(behind->hasFocus()) << "the page is in the Tab order again";
    }
}

}  // namespace
