#include "platform/navigation/page_stack_view.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/drawer.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/tab_controller.h"
#include "support/accessibility_check.h"
#include "support/wait.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ferrowin;

namespace {

const QString kCallGlyph = QString::fromUcs4(U"\U0000E0B0", 1);

QAccessibleInterface *nodeOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Presses the node's default action, as a screen reader does.
void pressDefaultAction(QWidget *widget)
{
    QAccessibleActionInterface *actions = nodeOf(widget)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    actions->doAction(actions->actionNames().constFirst());
}

// Two tabs over one selection, as the list screens draw them: checked while selected,
// switching on the click.
struct TwoTabs {
    QWidget window;
    ui::TabController selection{2};
    QPushButton *tabs[2];

    TwoTabs()
    {
        auto *line = new QHBoxLayout(&window);
        const QString titles[] = {QStringLiteral("Members"), QStringLiteral("Enquiries")};
        for (int index = 0; index < 2; ++index) {
            QPushButton *tab = tabs[index] = new QPushButton(titles[index], &window);
            tab->setCheckable(true);
            QObject::connect(tab, &QPushButton::clicked, &selection, [this, index] { selection.setIndex(index); });
            line->addWidget(tab);
        }
        QObject::connect(&selection, &ui::TabController::indexChanged, &window, [this] { follow(); });
        follow();
    }

    void follow()
    {
        for (int index = 0; index < 2; ++index)
            tabs[index]->setChecked(selection.index() == index);
    }
};

TEST(AccessiblePresentation, aTabsDefaultActionSwitchesToItsPageWhichQtsOwnOnlyToggles)
{
    {
        TwoTabs plain;
        pressDefaultAction(plain.tabs[1]);
        EXPECT_EQ(plain.selection.index(), 0) << "Qt's toggle of a checkable button sends no click";
    }
    TwoTabs bar;
    for (int index = 0; index < 2; ++index)
        ui::presentAsTab(bar.tabs[index], [&bar, index] { return bar.selection.index() == index; });
    QAccessibleInterface *enquiries = nodeOf(bar.tabs[1]);
    EXPECT_EQ(enquiries->role(), QAccessible::PageTab);
    EXPECT_EQ(enquiries->text(QAccessible::Name), QStringLiteral("Enquiries"));
    EXPECT_FALSE(enquiries->state().selected);
    EXPECT_FALSE(enquiries->state().checkable) << "a tab is selected, not ticked";

    pressDefaultAction(bar.tabs[1]);
    EXPECT_EQ(bar.selection.index(), 1);
    EXPECT_TRUE(enquiries->state().selected);
    EXPECT_FALSE(nodeOf(bar.tabs[0])->state().selected);
    // The selection may change from elsewhere (an argument, the controller): the state follows it.
    bar.selection.setIndex(0);
    EXPECT_FALSE(enquiries->state().selected);
    EXPECT_TRUE(nodeOf(bar.tabs[0])->state().selected);
}

TEST(AccessiblePresentation, theDefaultActionOfAPresentedControlDoesWhatItsClickDoes)
{
    const struct {
        const char *name;
        QAccessible::Role role;
        std::function<QAbstractButton *(QWidget *)> make;
    } cases[] = {
        {"a check box that screens listen to by its click", QAccessible::CheckBox,
         [](QWidget *parent) {
             auto *box = new QCheckBox(QStringLiteral("Hide Add New Button"), parent);
             ui::presentAsClickableCheckBox(box);
             return box;
         }},
        {"an expander", QAccessible::Button,
         [](QWidget *parent) {
             auto *expander = new QToolButton(parent);
             expander->setAccessibleName(QStringLiteral("Actions"));
             expander->setCheckable(true);
             ui::presentAsPressable(expander);
             return expander;
         }},
        {"a floating button", QAccessible::Button,
         [](QWidget *parent) {
             auto *button = new QToolButton(parent);
             button->setAccessibleName(QStringLiteral("Add New"));
             ui::presentAsPressable(button);
             return button;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        QAbstractButton *button = c.make(&window);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        EXPECT_EQ(nodeOf(button)->role(), c.role);
        pressDefaultAction(button);
        EXPECT_EQ(clicks.count(), 1) << "at once, not after an animation";
        if (button->isCheckable()) {
            EXPECT_TRUE(button->isChecked());
            EXPECT_TRUE(nodeOf(button)->state().checked);
        }
        button->setEnabled(false);
        pressDefaultAction(button);
        EXPECT_EQ(clicks.count(), 1) << "a disabled control does nothing";
    }
}

TEST(AccessiblePresentation, aCustomWidgetsDefaultActionRunsItsClick)
{
    QWidget card;
    card.setAccessibleName(QStringLiteral("Asha Rao"));
    int presses = 0;
    ui::presentAsPressable(&card, [&presses] { ++presses; });
    QAccessibleInterface *node = nodeOf(&card);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Asha Rao"));
    pressDefaultAction(&card);
    EXPECT_EQ(presses, 1);
}

TEST(AccessiblePresentation, anIconIsReadByItsNameOrNotAtAllButNeverByItsCodePoint)
{
    QWidget window;
    auto *call = new QLabel(kCallGlyph, &window);
    ui::presentAsIcon(call, QStringLiteral("Call"));
    auto *beside = new QLabel(kCallGlyph, &window);
    ui::presentAsIcon(beside, QString());
    window.show();

    EXPECT_EQ(nodeOf(call)->text(QAccessible::Name), QStringLiteral("Call"));
    EXPECT_EQ(nodeOf(call)->role(), QAccessible::Graphic);
    EXPECT_FALSE(nodeOf(call)->state().invisible);
    EXPECT_EQ(nodeOf(beside)->text(QAccessible::Name), QString());
    EXPECT_TRUE(nodeOf(beside)->state().invisible) << "assistive tools pass over what is not showing";
    EXPECT_EQ(ui::presentationOf(beside), ui::Presentation::Decoration);
}

// Each fault the check must find, and the same widget once presented as it should be.
TEST(AccessibilityCheck, findsWhatAScreenReaderWouldReadWronglyAndPassesItsMends)
{
    const struct {
        const char *name;
        std::function<QWidget *(QWidget *)> faulty;
        const char *fault;
        std::function<void(QWidget *)> mend;
    } cases[] = {
        {"an icon named by its code point", [](QWidget *parent) { return new QLabel(kCallGlyph, parent); },
         "named by the private-use U+E0B0", [](QWidget *icon) { ui::presentAsIcon(icon, QStringLiteral("Call")); }},
        {"an icon in the supplementary private-use plane",
         [](QWidget *parent) { return new QLabel(QString::fromUcs4(U"\U000F0241", 1), parent); },
         "named by the private-use U+F0241", [](QWidget *icon) { ui::presentAsDecoration(icon); }},
        {"a button without a name",
         [](QWidget *parent) {
             auto *button = new QToolButton(parent);
             QObject::connect(button, &QToolButton::clicked, button, [] {});
             return button;
         },
         "is a control without a name",
         [](QWidget *button) { button->setAccessibleName(QStringLiteral("Reload Application")); }},
        {"a checkable button left to Qt's toggle",
         [](QWidget *parent) {
             auto *tab = new QPushButton(QStringLiteral("Enquiries"), parent);
             tab->setCheckable(true);
             return tab;
         },
         "toggles it without clicking it",
         [](QWidget *tab) { ui::presentAsTab(static_cast<QPushButton *>(tab), [] { return false; }); }},
        {"a pointing-hand card without an action",
         [](QWidget *parent) {
             auto *card = new QWidget(parent);
             card->setObjectName(QStringLiteral("memberCard"));
             card->setAccessibleName(QStringLiteral("Asha Rao"));
             card->setCursor(Qt::PointingHandCursor);
             return card;
         },
         "has no action that presses it", [](QWidget *card) { ui::presentAsPressable(card, [] {}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        auto *line = new QHBoxLayout(&window);
        QWidget *widget = c.faulty(&window);
        line->addWidget(widget);
        window.show();
        const QStringList faults = test::accessibilityFaults(&window);
        ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(faults.constFirst().contains(QLatin1String(c.fault))) << faults.constFirst().toStdString();

        // A hidden widget is not read.
        widget->hide();
        EXPECT_TRUE(test::accessibilityFaults(&window).isEmpty());
        widget->show();

        // Mended after its first reading: the reader meets the new interface.
        c.mend(widget);
        EXPECT_TRUE(test::accessibilityFaults(&window).isEmpty())
            << test::accessibilityFaults(&window).join(QLatin1Char('\n')).toStdString();
    }
}

// A control that says it draws its own focus, and draws none.
class MarklessField : public QWidget {
public:
    explicit MarklessField(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("marklessField"));
        setAccessibleName(QStringLiteral("Amount"));
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(120, 30);
        ui::drawsOwnFocusMark(this);
    }
    bool drawsMark = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (drawsMark && hasFocus())
            painter.fillRect(rect().adjusted(0, 0, 0, -(height() - 3)), Qt::black);
    }
};

// What a keyboard user meets wrongly: each fault planted the way the screens had it, and
// the same window once mended.
TEST(AccessibilityCheck, findsWhatAKeyboardUserWouldMeetWronglyAndPassesItsMends)
{
    struct Window {
        QWidget window;
        QVBoxLayout *column = new QVBoxLayout(&window);
        QPushButton *elsewhere = new QPushButton(QStringLiteral("Menu"), &window);
        Window()
        {
            window.setObjectName(QStringLiteral("window"));
            window.resize(420, 320);
            column->addWidget(elsewhere);
            QObject::connect(elsewhere, &QPushButton::clicked, elsewhere, [] {});
        }
    };
    const struct {
        const char *name;
        // Plants the fault in the shown window and returns what mends it.
        std::function<std::function<void()>(Window &)> plant;
        const char *fault;
    } cases[] = {
        {"a button whose press does nothing",
         [](Window &w) -> std::function<void()> {
             auto *print = new QPushButton(QStringLiteral("Print"), &w.window);
             print->setObjectName(QStringLiteral("printButton"));
             w.column->addWidget(print);
             return [print] { QObject::connect(print, &QPushButton::clicked, print, [] {}); };
         },
         "is a button whose press does nothing"},
        {"a control without a focus mark",
         [](Window &w) -> std::function<void()> {
             auto *field = new MarklessField(&w.window);
             w.column->addWidget(field);
             return [field] { field->drawsMark = true; };
         },
         "marklessField \"Amount\" shows no focus mark"},
        {"an open drawer without the focus",
         [](Window &w) -> std::function<void()> {
             auto *host = new QWidget(&w.window);
             host->setMinimumSize(300, 200);
             w.column->addWidget(host);
             auto *drawer = new ui::Drawer(ui::Drawer::Edge::End, host);
             auto *content = new QLineEdit;
             content->setObjectName(QStringLiteral("filtersDrawer"));
             content->setAccessibleName(QStringLiteral("From"));
             drawer->setContent(content);
             host->show();
             drawer->open();
             // As the drawers were: the focus stays on the page behind.
             w.elsewhere->setFocus();
             return [content] { content->setFocus(); };
         },
         "the drawer QLineEdit filtersDrawer is open, but the focus is on QPushButton"},
        {"a dialog that does not take the focus",
         [](Window &w) -> std::function<void()> {
             auto *dialog = new QDialog(&w.window);
             dialog->setObjectName(QStringLiteral("logoutDialog"));
             auto *cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
             QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
             (new QVBoxLayout(dialog))->addWidget(cancel);
             dialog->show();
             w.window.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&w.window));
             return [dialog, cancel] {
                 dialog->activateWindow();
                 EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                 EXPECT_EVENTUALLY(cancel->hasFocus());
             };
         },
         "the dialog QDialog logoutDialog is open, but the focus is on QPushButton"},
        {"a page shown with the focus outside it",
         [](Window &w) -> std::function<void()> {
             auto *stack = new nav::PageStackView(&w.window);
             stack->setMinimumSize(300, 120);
             w.column->addWidget(stack);
             auto *page = new QWidget;
             page->setObjectName(QStringLiteral("membersPage"));
             auto *search = new QLineEdit(page);
             search->setAccessibleName(QStringLiteral("Search"));
             (new QVBoxLayout(page))->addWidget(search);
             stack->setTransitionDuration(0);
             stack->show();
             stack->addPage(page);
             stack->showPage(page, nav::PageStackView::Direction::Forward, {});
             w.elsewhere->setFocus();
             return [page] { ui::focusPage(page); };
         },
         "the page QWidget membersPage is shown, but the focus is on QPushButton"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.window.show();
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        const std::function<void()> mend = c.plant(w);
        // Widgets laid into a shown window show once the posted call has run.
        QCoreApplication::processEvents();
        const QStringList faults = test::accessibilityFaults(&w.window);
        ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(faults.constFirst().contains(QLatin1String(c.fault))) << faults.constFirst().toStdString();
        mend();
        EXPECT_TRUE(test::accessibilityFaults(&w.window).isEmpty())
            << test::accessibilityFaults(&w.window).join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
