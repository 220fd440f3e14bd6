#include "platform/ui/accessibility.h"
#include "platform/ui/tab_controller.h"
#include "support/accessibility_check.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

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
        {"a button without a name", [](QWidget *parent) { return new QToolButton(parent); },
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

}  // namespace
