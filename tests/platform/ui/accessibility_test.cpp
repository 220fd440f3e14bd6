#include "platform/forms/fields.h"
#include "platform/forms/validators.h"
#include "platform/navigation/page_stack_view.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/drawer.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/searchable_drop_down.h"
#include "platform/ui/tab_controller.h"
#include "platform/ui/top_banner.h"
#include "platform/ui/virtual_list.h"
#include "support/accessibility_check.h"
#include "support/wait.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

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

TEST(AccessiblePresentation, ATabsDefaultActionSwitchesToItsPageWhichQtsOwnOnlyToggles)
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

TEST(AccessiblePresentation, TheDefaultActionOfAPresentedControlDoesWhatItsClickDoes)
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

TEST(AccessiblePresentation, ACustomWidgetsDefaultActionRunsItsClick)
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

TEST(AccessiblePresentation, AnIconIsReadByItsNameOrNotAtAllButNeverByItsCodePoint)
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
TEST(AccessibilityCheck, FindsWhatAScreenReaderWouldReadWronglyAndPassesItsMends)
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
        {"a picture without a name",
         [](QWidget *parent) {
             auto *logo = new QLabel(parent);
             QPixmap picture(24, 24);
             picture.fill(Qt::darkCyan);
             logo->setPixmap(picture);
             return logo;
         },
         "is an image without a name", [](QWidget *logo) { ui::presentAsIcon(logo, QStringLiteral("Logo")); }},
        {"a drawing presented as decoration that Tab still reaches, as the chart's was",
         [](QWidget *parent) {
             auto *chart = new QWidget(parent);
             chart->setObjectName(QStringLiteral("visitChartView"));
             chart->setMinimumSize(120, 60);
             ui::presentAsDecoration(chart);
             chart->setFocusPolicy(Qt::StrongFocus);
             return chart;
         },
         "is a Tab stop that a reader passes over", [](QWidget *chart) { ui::presentAsDecoration(chart); }},
        {"an empty field read as its hint, as Qt reads it",
         [](QWidget *parent) {
             auto *contact = new QLineEdit(parent);
             contact->setAccessibleName(QStringLiteral("Master Contact"));
             contact->setPlaceholderText(QStringLiteral("9876543210"));
             contact->ensurePolished();
             contact->setAccessibleDescription(QString());
             return contact;
         },
         "is an empty field whose hint \"9876543210\" is read as its value",
         [](QWidget *contact) { ui::describeField(contact, QString()); }},
        {"a stack of pages read as a layered pane",
         [](QWidget *parent) {
             auto *pages = new QStackedWidget(parent);
             pages->setObjectName(QStringLiteral("memberTabs"));
             auto *search = new QPushButton(QStringLiteral("Filter"), pages);
             QObject::connect(search, &QPushButton::clicked, search, [] {});
             pages->addWidget(search);
             return pages;
         },
         "read as a layered pane without a name", [](QWidget *pages) { ui::presentAsGroup(pages); }},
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
TEST(AccessibilityCheck, FindsWhatAKeyboardUserWouldMeetWronglyAndPassesItsMends)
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
        {"an empty pane reached by Tab, as a list before its rows was",
         [](Window &w) -> std::function<void()> {
             auto *pane = new QWidget(&w.window);
             pane->setObjectName(QStringLiteral("tabRows0"));
             pane->setFocusPolicy(Qt::StrongFocus);
             pane->setMinimumSize(200, 40);
             w.column->addWidget(pane);
             return [pane] { pane->setFocusPolicy(Qt::NoFocus); };
         },
         "tabRows0 \"\" is an empty container reached by Tab"},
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

namespace {

// Every interface the accessibility cache holds, found by the ids it hands out in order.
std::vector<QAccessibleInterface *> cachedInterfaces()
{
    std::vector<QAccessibleInterface *> found;
    QWidget probe;
    QAccessibleInterface *newest = QAccessible::queryAccessibleInterface(&probe);
    const QAccessible::Id last = QAccessible::uniqueId(newest);
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < last; ++id) {
        if (QAccessibleInterface *held = QAccessible::accessibleInterface(id))
            found.push_back(held);
    }
    return found;
}

// A row that presents itself while it is built, as the list rows do, after it has been
// named; a screen reader may have asked for it by then.
class PressedRow : public QWidget {
public:
    explicit PressedRow(QWidget *parent) : QWidget(parent)
    {
        setAccessibleName(QStringLiteral("Ayaan Pillai"));
        ui::presentAsPressable(this, [this] { ++presses; });
    }
    int presses = 0;
};

class DerivedRow : public PressedRow {
public:
    using PressedRow::PressedRow;
};

}  // namespace

TEST(AccessiblePresentation, NoInterfaceOutlivesItsWidgetAndAPresentationHoldsForTheWholeClass)
{
    QWidget window;
    auto *row = new DerivedRow(&window);
    auto *tab = new QPushButton(QStringLiteral("Pending"), &window);
    tab->setCheckable(true);
    ui::presentAsTab(tab, [tab] { return tab->isChecked(); });
    auto *icon = new QLabel(&window);
    ui::presentAsIcon(icon, QStringLiteral("Call"));

    QAccessibleInterface *rowNode = nodeOf(row);
    EXPECT_EQ(rowNode->role(), QAccessible::Button) << "the row's own class is asked after it was built";
    ASSERT_NE(rowNode->actionInterface(), nullptr);
    rowNode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(row->presses, 1);
    EXPECT_EQ(nodeOf(tab)->role(), QAccessible::PageTab);
    EXPECT_EQ(nodeOf(icon)->role(), QAccessible::Graphic);

    delete row;
    delete tab;
    delete icon;
    for (QAccessibleInterface *held : cachedInterfaces())
        EXPECT_TRUE(held->isValid()) << "an interface outlived its widget: " << held;
}

namespace {

// A drop-down of our own with one package chosen.
ui::SearchableDropDown *packageChooser(QWidget *parent)
{
    auto *chooser = new ui::SearchableDropDown(parent);
    chooser->setAccessibleName(QStringLiteral("Membership Package"));
    chooser->setItems({QStringLiteral("15-Day Trial"), QStringLiteral("Personal Training")});
    chooser->setSelectedItem(QStringLiteral("Personal Training"));
    return chooser;
}

// A field whose check failed, showing "Value must be numeric.".
forms::TextField *failedAmount(QWidget *parent)
{
    auto *field = new forms::TextField(QStringLiteral("transAmount"), QStringLiteral("Amount"),
                                       {forms::validators::numeric()}, parent);
    field->setValue(QStringLiteral("12a"));
    field->validate();
    return field;
}

// A list of one row that shows its member's name as its title.
ui::VirtualList *memberList(QWidget *parent, const QString &rowName)
{
    auto *list = new ui::VirtualList(parent);
    list->setObjectName(QStringLiteral("members"));
    list->setRowBuilder([rowName](QWidget *context, int) {
        auto *row = new QWidget(context);
        row->setAccessibleName(rowName);
        auto *line = new QHBoxLayout(row);
        auto *title = new QLabel(QStringLiteral("Ayaan Pillai"), row);
        title->setObjectName(QStringLiteral("rowTitle"));
        line->addWidget(title);
        line->addWidget(new QLabel(QStringLiteral("FW1"), row));
        return row;
    });
    list->setRows(1, 0);
    list->setMinimumHeight(120);
    return list;
}

}  // namespace

// What a reader would not be told, planted once each; then mended.
TEST(AccessibilityCheck, FindsWhatAReaderIsNotToldAndPassesItsMends)
{
    const struct {
        const char *name;
        std::function<QWidget *(QWidget *)> faulty;
        const char *fault;
        std::function<void(QWidget *)> mend;
    } cases[] = {
        {"a banner shown as a plain frame",
         [](QWidget *parent) {
             auto *banner = new ui::TopBanner(parent, QStringLiteral("signInBanner"));
             banner->present({{}, {}, QStringLiteral("Incorrect contact or password"), {}, {}, {}, {}});
             ui::presentAsPressable(banner, [] {});
             return banner;
         },
         "is a message shown without an announcement", [](QWidget *banner) { ui::presentAsMessage(banner); }},
        {"a banner that says nothing",
         [](QWidget *parent) {
             auto *banner = new ui::TopBanner(parent, QStringLiteral("saveBanner"));
             banner->present({{}, {}, QStringLiteral("Saved Successfully"), {}, {}, {}, {}});
             banner->setAccessibleName(QStringLiteral(" "));
             return banner;
         },
         "is a message that says nothing",
         [](QWidget *banner) { banner->setAccessibleName(QStringLiteral("Saved Successfully")); }},
        {"a field error no field points to",
         [](QWidget *parent) {
             forms::TextField *field = failedAmount(parent);
             field->lineEdit()->setAccessibleDescription(QString());
             return field;
         },
         "is not tied to its field transAmount",
         [](QWidget *field) { static_cast<forms::Field *>(field)->validate(); }},
        {"a field error that appears silently",
         [](QWidget *parent) {
             forms::TextField *field = failedAmount(parent);
             ui::presentAsIcon(field->errorLabel(), QStringLiteral("Error"));
             return field;
         },
         "appears without an announcement",
         [](QWidget *field) { ui::presentAsMessage(static_cast<forms::Field *>(field)->errorLabel()); }},
        {"a chooser read as a plain filler",
         [](QWidget *parent) {
             ui::SearchableDropDown *chooser = packageChooser(parent);
             ui::presentAsPressable(chooser, [] {});
             return chooser;
         },
         "is a chooser without the combo box role",
         [](QWidget *chooser) {
             ui::presentAsChooser(
                 chooser, [] { return QStringLiteral("Personal Training"); }, [] {});
         }},
        {"a chooser that keeps its value to itself",
         [](QWidget *parent) {
             ui::SearchableDropDown *chooser = packageChooser(parent);
             ui::presentAsChooser(
                 chooser, [] { return QString(); }, [] {});
             return chooser;
         },
         "is a chooser whose value is not said",
         [](QWidget *chooser) {
             ui::presentAsChooser(
                 chooser, [] { return QStringLiteral("Personal Training"); }, [] {});
         }},
        {"a row named by its phone number",
         [](QWidget *parent) { return memberList(parent, QStringLiteral("9100000000")); },
         "is named \"9100000000\", not by its record's title \"Ayaan Pillai\"",
         [](QWidget *list) {
             static_cast<ui::VirtualList *>(list)->rowWidget(0)->setAccessibleName(QStringLiteral("Ayaan Pillai, FW1"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        window.resize(600, 400);
        auto *line = new QHBoxLayout(&window);
        QWidget *widget = c.faulty(&window);
        if (!qobject_cast<ui::TopBanner *>(widget))
            line->addWidget(widget);
        window.show();
        QCoreApplication::processEvents();
        const QStringList faults = test::accessibilityFaults(&window);
        ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(faults.constFirst().contains(QLatin1String(c.fault))) << faults.constFirst().toStdString();

        c.mend(widget);
        EXPECT_TRUE(test::accessibilityFaults(&window).isEmpty())
            << test::accessibilityFaults(&window).join(QLatin1Char('\n')).toStdString();
    }
}

// What the drop-down shows chosen is what a keyboard user marked: Space opens it, the
// arrow keys in the search box walk the rows the search left, Return takes the marked one.
TEST(SearchableDropDown, TheKeysMarkARowAndReturnTakesTheMarkedOneWhichTheReaderHears)
{
    QWidget window;
    auto *line = new QHBoxLayout(&window);
    auto *chooser = new ui::SearchableDropDown(&window);
    chooser->setAccessibleName(QStringLiteral("Membership Package"));
    chooser->setItems({QStringLiteral("15-Day Trial"), QStringLiteral("Monthly"), QStringLiteral("Personal Training")});
    chooser->setSelectedItem(QStringLiteral("15-Day Trial"));
    line->addWidget(chooser);
    window.show();
    QAccessibleInterface *node = nodeOf(chooser);
    EXPECT_EQ(node->role(), QAccessible::ComboBox);
    EXPECT_EQ(node->text(QAccessible::Value), QStringLiteral("15-Day Trial"));
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Membership Package, 15-Day Trial"));

    const struct {
        const char *name;
        QString typed;
        std::vector<Qt::Key> keys;
        QString chosen;
    } cases[] = {
        {"two rows down from the chosen one", {}, {Qt::Key_Down, Qt::Key_Down}, QStringLiteral("Personal Training")},
        {"down past the end stays on the last",
         {},
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
         QStringLiteral("Personal Training")},
        {"up from the chosen one", {}, {Qt::Key_Up}, QStringLiteral("Monthly")},
        {"a search, then down to its first row",
         QStringLiteral("train"),
         {Qt::Key_Down},
         QStringLiteral("Personal Training")},
        {"a search alone takes the first row it left", QStringLiteral("month"), {}, QStringLiteral("Monthly")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        chooser->setFocus();
        chooser->setSelectedItem(c.name == std::string("up from the chosen one") ? QStringLiteral("Personal Training")
                                                                                 : QStringLiteral("15-Day Trial"));
        QTest::keyClick(chooser, Qt::Key_Space);
        QLineEdit *search = chooser->searchBox();
        ASSERT_NE(search, nullptr);
        if (!c.typed.isEmpty())
            QTest::keyClicks(search, c.typed);
        for (Qt::Key key : c.keys)
            QTest::keyClick(search, key);
        // A reader is told of the current row by its place among the shown rows, and
        // reads the list's child at that place: the rows the search hides are not before it.
        if (QListWidget *rows = chooser->choiceList(); rows && rows->currentItem()) {
            int place = 0;
            for (int row = 0; row < rows->currentRow(); ++row)
                place += rows->item(row)->isHidden() ? 0 : 1;
            EXPECT_EQ(place, rows->currentRow()) << "a hidden row comes before the current one";
            EXPECT_EQ(nodeOf(rows)->child(place)->text(QAccessible::Name),
                      rows->currentItem()->data(Qt::AccessibleTextRole).toString());
        }
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(chooser->selectedItem().toString(), c.chosen);
        EXPECT_EQ(nodeOf(chooser)->text(QAccessible::Value), c.chosen);
        QTRY_VERIFY(!chooser->popup());
    }

    // A reader's toggle marks a row; Return in the search box takes that row, not the
    // list's current one.
    chooser->setSelectedItem(QStringLiteral("15-Day Trial"));
    QTest::keyClick(chooser, Qt::Key_Space);
    QListWidget *list = chooser->choiceList();
    ASSERT_NE(list, nullptr);
    list->item(2)->setSelected(true);
    QTest::keyClick(chooser->searchBox(), Qt::Key_Return);
    EXPECT_EQ(chooser->selectedItem().toString(), QStringLiteral("Personal Training"));
}

// A list's rows are reached by Tab in their order, each followed by its own controls (also
// ones made after it), and a row that takes the focus below the viewport scrolls into view.
TEST(VirtualList, TabWalksTheRowsInOrderWithTheirControlsAndScrollsTheFocusedOneIntoView)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("Filter"), &window);
    column->addWidget(before);
    auto *list = new ui::VirtualList(&window);
    column->addWidget(list);
    std::vector<int> pressed;
    list->setRowBuilder([&pressed](QWidget *context, int index) {
        auto *row = new QWidget(context);
        row->setObjectName(QStringLiteral("row%1").arg(index));
        row->setAccessibleName(QStringLiteral("Member %1").arg(index));
        row->setFixedHeight(60);
        auto *line = new QHBoxLayout(row);
        auto *call = new QPushButton(QStringLiteral("Call"), row);
        call->setObjectName(QStringLiteral("call%1").arg(index));
        line->addWidget(call);
        ui::presentAsRow(row, [&pressed, index] { pressed.push_back(index); });
        return row;
    });
    list->setRows(40, 0);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // An action made after the rows below it, as an opened row's are.
    QWidget *first = list->rowWidget(0);
    auto *late = new QPushButton(QStringLiteral("Edit"), first);
    late->setObjectName(QStringLiteral("late0"));
    first->layout()->addWidget(late);
    late->show();
    list->setRows(40, 40);

    before->setFocus();
    QStringList walked;
    for (int step = 0; step < 12; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // The list is no stop of its own, an empty pane before its rows.
        ASSERT_NE(focused, list) << walked.join(u' ').toStdString();
        walked << focused->objectName();
        ASSERT_TRUE(list->viewport()->isAncestorOf(focused)) << walked.join(u' ').toStdString();
        const QRect shown(focused->mapTo(list->viewport(), QPoint(0, 0)), focused->size());
        EXPECT_TRUE(list->viewport()->rect().contains(shown))
            << focused->objectName().toStdString() << " is out of view";
    }
    EXPECT_EQ(walked.mid(0, 7), (QStringList{"row0", "call0", "late0", "row1", "call1", "row2", "call2"}));

    // Space and Enter press the focused row, as the reader's action does.
    QWidget *row = QApplication::focusWidget()->objectName().startsWith(u"row")
                       ? QApplication::focusWidget()
                       : QApplication::focusWidget()->parentWidget();
    const int index = row->objectName().mid(3).toInt();
    QTest::keyClick(row, Qt::Key_Space);
    QTest::keyClick(row, Qt::Key_Return);
    QTest::keyClick(row, Qt::Key_Enter, Qt::KeypadModifier);
    nodeOf(row)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, (std::vector<int>{index, index, index, index}));
    EXPECT_EQ(nodeOf(row)->role(), QAccessible::ListItem);
}

TEST(AccessiblePresentation, APhoneNumberIsSpokenDigitByDigitInPairs)
{
    EXPECT_EQ(ui::spokenDigits(QStringLiteral("9100000000")), QStringLiteral("91 00 00 00 00"));
    EXPECT_EQ(ui::spokenDigits(QStringLiteral("+91 98765 43210")), QStringLiteral("+91 98 76 54 32 10"));
    EXPECT_EQ(ui::spokenDigits(QStringLiteral("12345")), QStringLiteral("12 34 5"));
    EXPECT_EQ(ui::spokenDigits(QString()), QString());
}

// A banner is a notification, which a reader speaks as it shows (Qt tells it of the
// showing), named by the message it shows now; the focus stays in the field the user was
// typing in.
TEST(MessageAnnouncement, ABannerIsANotificationNamedByItsMessageAndLeavesTheFocus)
{
    QWidget window;
    window.resize(600, 400);
    auto *line = new QHBoxLayout(&window);
    auto *contact = new QLineEdit(&window);
    line->addWidget(contact);
    ui::TopBanner banner(&window, QStringLiteral("signInBanner"));
    window.show();
    contact->setFocus();
    for (const QString &message :
         {QStringLiteral("Incorrect contact or password"), QStringLiteral("Staff Saved Successfully")}) {
        SCOPED_TRACE(message.toStdString());
        banner.present({{}, {}, message, {}, {}, {}, {}});
        ASSERT_TRUE(banner.isVisible());
        EXPECT_EQ(nodeOf(&banner)->role(), QAccessible::Notification);
        EXPECT_EQ(nodeOf(&banner)->text(QAccessible::Name), message);
        EXPECT_TRUE(nodeOf(&banner)->actionInterface() == nullptr
                    || nodeOf(&banner)->actionInterface()->actionNames().isEmpty());
        EXPECT_EQ(window.focusWidget(), contact);
    }
}

// A menu opens spoken as a menu: named by the control that opens it, with its first item
// marked as the arrow keys mark it, which a reader speaks as the focused item; a menu left
// without a marked item is what the check finds.
TEST(AccessibilityCheck, AMenuOpensNamedByItsOpenerOnItsFirstItem)
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto *line = new QHBoxLayout(&window);
    auto *options = new QToolButton(&window);
    options->setObjectName(QStringLiteral("optionsButton"));
    options->setAccessibleName(QStringLiteral("Options for Asha Rao"));
    line->addWidget(options);
    auto *menu = new QMenu(options);
    menu->setObjectName(QStringLiteral("optionsMenu"));
    QAction *separator = menu->addSeparator();
    QAction *hidden = menu->addAction(QStringLiteral("Delete"));
    hidden->setEnabled(false);
    QAction *edit = menu->addAction(QStringLiteral("Edit"));
    menu->addAction(QStringLiteral("Send SMS"));
    QObject::connect(options, &QToolButton::clicked, menu,
                     [menu, options] { menu->popup(options->mapToGlobal(QPoint(0, options->height()))); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(options, Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EVENTUALLY(menu->activeAction() == edit) << "the first item that can be chosen";
    EXPECT_NE(menu->activeAction(), separator);
    EXPECT_EQ(nodeOf(menu)->role(), QAccessible::PopupMenu);
    EXPECT_EQ(nodeOf(menu)->text(QAccessible::Name), QStringLiteral("Options for Asha Rao"));
    EXPECT_TRUE(test::accessibilityFaults(&window).isEmpty())
        << test::accessibilityFaults(&window).join(QLatin1Char('\n')).toStdString();

    menu->setActiveAction(nullptr);
    const QStringList faults = test::accessibilityFaults(&window);
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.constFirst().contains(
        QLatin1String("optionsMenu \"Options for Asha Rao\" is an open menu without a marked item")))
        << faults.constFirst().toStdString();
    ui::markFirstItem(menu);
    EXPECT_TRUE(test::accessibilityFaults(&window).isEmpty());
    menu->hide();
}
