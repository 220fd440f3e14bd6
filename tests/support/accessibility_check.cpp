#include "support/accessibility_check.h"

#include "platform/forms/field.h"
#include "platform/navigation/page_stack_view.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/drawer.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/searchable_drop_down.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/toast.h"
#include "platform/ui/top_banner.h"
#include "platform/ui/virtual_list.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace test {
namespace {

using ferrowin::ui::Presentation;

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

std::optional<QString> privateUse(const QString &text)
{
    QStringList points;
    for (const char32_t character : text.toUcs4()) {
        if (QChar::category(character) == QChar::Other_PrivateUse)
            points << QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (points.isEmpty())
        return std::nullopt;
    return points.join(QStringLiteral(", "));
}

QString describe(QAccessibleInterface *node)
{
    const QString role = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role()));
    QString where;
    QObject *object = node->object();
    if (object) {
        QString name = object->objectName();
        for (QObject *up = object->parent(); name.isEmpty() && up; up = up->parent()) {
            if (!up->objectName().isEmpty())
                name = QStringLiteral("(unnamed in %1)").arg(up->objectName());
        }
        where = QStringLiteral(" %1 %2").arg(QString::fromLatin1(object->metaObject()->className()), name);
    }
    return QStringLiteral("%1%2 \"%3\"").arg(role, where, node->text(QAccessible::Name).left(40));
}

bool showsPointingHand(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

// Qt's action of a checkable button toggles it without the click, so nothing that listens
// to the click hears it; a custom widget's own click has no action unless it is given one.
std::optional<QString> actionFault(QAccessibleInterface *node)
{
    const auto *widget = qobject_cast<const QWidget *>(node->object());
    if (!widget || !widget->isEnabled())
        return std::nullopt;
    const Presentation presentation = ferrowin::ui::presentationOf(widget);
    if (presentation == Presentation::Tab || presentation == Presentation::ClickableCheckBox
        || presentation == Presentation::Pressable)
        return std::nullopt;
    const QAccessibleActionInterface *actions = node->actionInterface();
    const QStringList names = actions ? actions->actionNames() : QStringList();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (button->isCheckable())
            return QStringLiteral("is checkable, and its action (%1) toggles it without clicking it")
                .arg(names.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    if (showsPointingHand(widget) && !names.contains(QAccessibleActionInterface::pressAction()))
        return QStringLiteral("shows the pointing hand, but has no action that presses it");
    return std::nullopt;
}

// A message that appears without the focus (a banner, a toast, a snack bar) is spoken only
// when it is a notification (or an alert) that says its text.
std::optional<QString> messageFault(QAccessibleInterface *node)
{
    QObject *object = node->object();
    const bool message = qobject_cast<ferrowin::ui::TopBanner *>(object) || qobject_cast<ferrowin::ui::Toast *>(object)
                         || qobject_cast<ferrowin::ui::SnackBar *>(object);
    if (!message)
        return std::nullopt;
    if (node->role() != QAccessible::Notification && node->role() != QAccessible::AlertMessage)
        return QStringLiteral("is a message shown without an announcement (not a notification or an alert)");
    if (node->text(QAccessible::Name).trimmed().isEmpty())
        return QStringLiteral("is a message that says nothing");
    return std::nullopt;
}

// A chooser speaks its role and what it shows chosen: a drop-down of our own is a combo
// box whose value is the shown choice, and its name says it too (a reader speaks a combo
// box's name on the focus and on a change).
std::optional<QString> chooserFault(QAccessibleInterface *node)
{
    const auto *chooser = qobject_cast<const ferrowin::ui::SearchableDropDown *>(node->object());
    if (!chooser)
        return std::nullopt;
    if (node->role() != QAccessible::ComboBox)
        return QStringLiteral("is a chooser without the combo box role");
    if (!chooser->selectedItem().isValid())
        return std::nullopt;
    const QString value = node->text(QAccessible::Value);
    if (value.trimmed().isEmpty())
        return QStringLiteral("is a chooser whose value is not said");
    if (!node->text(QAccessible::Name).contains(value))
        return QStringLiteral("is a chooser whose name does not say its value \"%1\"").arg(value);
    return std::nullopt;
}

// A field's error is spoken when it appears (a notification) and whenever the field is
// reached (the field's description).
QStringList fieldErrorFaults(QWidget *window)
{
    QStringList faults;
    for (const auto *field : window->findChildren<ferrowin::forms::Field *>()) {
        const QLabel *error = field->errorLabel();
        if (!error || !error->isVisibleTo(window) || error->text().isEmpty() || !field->isVisibleTo(window))
            continue;
        QAccessibleInterface *said = QAccessible::queryAccessibleInterface(const_cast<QLabel *>(error));
        if (!said || (said->role() != QAccessible::Notification && said->role() != QAccessible::AlertMessage))
            faults << QStringLiteral("the error \"%1\" of field %2 appears without an announcement")
                          .arg(error->text(), field->name());
        QWidget *editor = field->focusProxy();
        QAccessibleInterface *reached = editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
        if (!reached || !reached->text(QAccessible::Description).contains(error->text()))
            faults << QStringLiteral("the error \"%1\" is not tied to its field %2").arg(error->text(), field->name());
    }
    return faults;
}

// A list row is reached as one item named by its record: its name begins with the title
// the row shows.
QStringList rowNameFaults(QWidget *window)
{
    QStringList faults;
    for (const auto *list : window->findChildren<ferrowin::ui::VirtualList *>()) {
        if (!list->isVisibleTo(window))
            continue;
        for (int index = list->firstBuiltRow(); index < list->firstBuiltRow() + list->builtRowCount(); ++index) {
            QWidget *row = list->rowWidget(index);
            const auto *title = row ? row->findChild<QWidget *>(QStringLiteral("rowTitle")) : nullptr;
            const auto *label = qobject_cast<const QLabel *>(title);
            const QString shown = (label ? label->text() : title ? title->accessibleName() : QString()).trimmed();
            if (shown.isEmpty())
                continue;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
            const QString name = node ? node->text(QAccessible::Name) : QString();
            if (!name.startsWith(shown))
                faults << QStringLiteral("row %1 of %2 (%3) is named \"%4\", not by its record's title \"%5\"")
                              .arg(index)
                              .arg(list->objectName(), QString::fromLatin1(row->metaObject()->className()),
                                   name.left(40), shown);
        }
    }
    return faults;
}

// An empty field says its name and nothing for its value: its hint is not read in the
// value's place, neither as its value or text nor as a description (which a reader says
// right after the role, where a value goes) unless the name says the same.
QStringList hintFaults(QWidget *window)
{
    QStringList faults;
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        const QString hint = field->placeholderText();
        if (hint.isEmpty() || !field->text().isEmpty() || !field->isVisibleTo(window))
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
        if (!node)
            continue;
        const QAccessibleTextInterface *text = node->textInterface();
        const bool asValue =
            node->text(QAccessible::Value) == hint || (text && text->text(0, text->characterCount()) == hint);
        const bool asDescription =
            node->text(QAccessible::Description) == hint && node->text(QAccessible::Name) != hint;
        if (asValue || asDescription)
            faults << QStringLiteral("%1 is an empty field whose hint \"%2\" is read as its value")
                          .arg(describe(node), hint);
    }
    return faults;
}

// An open menu is spoken as a menu with its focused item: one of its items is marked (as
// the arrow keys mark it), and it is named.
QStringList menuFaults(QWidget *window)
{
    QStringList faults;
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (!menu->isVisible() || menu->actions().isEmpty())
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(menu);
        if (!menu->activeAction())
            faults << QStringLiteral("%1 is an open menu without a marked item").arg(describe(node));
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("%1 is an open menu without a name").arg(describe(node));
    }
    return faults;
}

bool isContainer(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::LayeredPane:
    case QAccessible::Border:
    case QAccessible::Section:
        return true;
    default:
        return false;
    }
}

// Every stop of the Tab order says what it is: no image without a name, no empty
// container, nothing a reader passes over; and none lies in a layered pane without a name,
// which a reader announces as "layered pane" whenever the focus enters it.
QStringList tabStopFaults(QWidget *window)
{
    QStringList faults;
    QSet<QWidget *> panes;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->window() != window || !(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window)
            || !control->isEnabled() || control->focusProxy())
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
        if (!node)
            continue;
        const bool unnamed = node->text(QAccessible::Name).trimmed().isEmpty();
        if (node->state().invisible)
            faults << QStringLiteral("%1 is a Tab stop that a reader passes over").arg(describe(node));
        else if (node->role() == QAccessible::Graphic && unnamed)
            faults << QStringLiteral("%1 is an image reached by Tab without a name").arg(describe(node));
        else if (isContainer(node->role()) && unnamed)
            faults << QStringLiteral("%1 is an empty container reached by Tab").arg(describe(node));
        for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
            QAccessibleInterface *around = QAccessible::queryAccessibleInterface(up);
            if (around && around->role() == QAccessible::LayeredPane
                && around->text(QAccessible::Name).trimmed().isEmpty() && !panes.contains(up)) {
                panes.insert(up);
                faults << QStringLiteral("%1 holds Tab stops and is read as a layered pane without a name")
                              .arg(describe(around));
            }
        }
    }
    return faults;
}

// Whether anything listens to a signal of the button, as Qt counts it for the object
// itself (QObject::receivers, reached through a class of its own).
class ListenedButton : public QAbstractButton {
public:
    static int listeners(const QAbstractButton *button, const char *signal)
    {
        const auto receivers = &ListenedButton::receivers;
        return (button->*receivers)(signal);
    }
};

// A button a keyboard user reaches whose press does nothing: nothing hears its click, it
// holds no mark of its own (a check box's state is what it is for), and it opens no menu.
std::optional<QString> pressFault(QAccessibleInterface *node)
{
    const auto *button = qobject_cast<const QAbstractButton *>(node->object());
    if (!button || !button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus) || button->isCheckable()
        || button->group())
        return std::nullopt;
    if (const auto *push = qobject_cast<const QPushButton *>(button); push && push->menu())
        return std::nullopt;
    if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && (tool->menu() || tool->defaultAction()))
        return std::nullopt;
    int heard =
        ListenedButton::listeners(button, SIGNAL(clicked(bool))) + ListenedButton::listeners(button, SIGNAL(clicked()));
    // A tool button hears its own press and release; what a user sees happen is the click.
    if (!qobject_cast<const QToolButton *>(button))
        heard += ListenedButton::listeners(button, SIGNAL(pressed()))
                 + ListenedButton::listeners(button, SIGNAL(released()));
    if (heard > 0)
        return std::nullopt;
    return QStringLiteral("is a button whose press does nothing");
}

double luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest change that the focus makes to the control and the few pixels around it.
double focusMarkContrast(QWidget *window, QWidget *control)
{
    constexpr int kAround = ferrowin::ui::FocusRing::kOutset + 2;
    const QRect area = QRect(control->mapTo(window, QPoint(0, 0)), control->size())
                           .adjusted(-kAround, -kAround, kAround, kAround)
                           .intersected(window->rect());
    if (control->hasFocus())
        control->clearFocus();
    const QImage before = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    control->setFocus(Qt::TabFocusReason);
    const QImage after = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    double best = 1.0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y) {
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            best = std::max(best, contrast(before.pixel(x, y), after.pixel(x, y)));
    }
    return best;
}

// Every control reached by Tab that is wholly on screen and on top must look different
// when focused, by at least 3:1 somewhere on it or around it. The focus is put back where it was.
QStringList focusMarkFaults(QWidget *window)
{
    if (!window->isActiveWindow())
        return {};
    QStringList faults;
    const QPointer<QWidget> before = QApplication::focusWidget();
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->window() != window || !(control->focusPolicy() & Qt::TabFocus) || !control->isVisible()
            || !control->isEnabled() || control->focusProxy() || control->size().isEmpty()
            || control->visibleRegion() != QRegion(control->rect()))
            continue;
        // A control under a floating button or a panel shows nothing where it lies; the
        // layout check answers for what covers it.
        QWidget *onTop = window->childAt(control->mapTo(window, control->rect().center()));
        if (onTop && onTop != control && !control->isAncestorOf(onTop))
            continue;
        const double shown = focusMarkContrast(window, control);
        if (shown < 3.0) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
            faults << QStringLiteral("%1 shows no focus mark (its focus changes its looks by %2:1 at most, 3:1 is due)")
                          .arg(node ? describe(node) : control->objectName())
                          .arg(shown, 0, 'f', 1);
        }
    }
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    else if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    return faults;
}

QString where(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nowhere");
    QString name = widget->objectName();
    for (const QWidget *up = widget->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        name = up->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

bool holds(const QWidget *outer, const QWidget *inner)
{
    return inner && (outer == inner || outer->isAncestorOf(inner));
}

// What has the focus when the window is in use: an open dialog of the window, else an open
// drawer, else the page on top.
QStringList focusPlaceFaults(QWidget *window)
{
    QWidget *focused = QApplication::focusWidget();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (dialog && dialog->isVisible() && dialog->parentWidget() && dialog->parentWidget()->window() == window) {
            if (!holds(dialog, focused))
                return {
                    QStringLiteral("the dialog %1 is open, but the focus is on %2").arg(where(dialog), where(focused))};
            return {};
        }
    }
    if (!window->isActiveWindow())
        return {};
    for (ferrowin::ui::BottomSheet *sheet : window->findChildren<ferrowin::ui::BottomSheet *>()) {
        if (sheet->isVisible() && ferrowin::ui::firstUsefulControl(sheet)) {
            if (!holds(sheet, focused))
                return {
                    QStringLiteral("the sheet %1 is open, but the focus is on %2").arg(where(sheet), where(focused))};
            return {};
        }
    }
    for (ferrowin::ui::Drawer *drawer : window->findChildren<ferrowin::ui::Drawer *>()) {
        if (drawer->isOpen() && drawer->isVisible() && ferrowin::ui::firstUsefulControl(drawer->panel())) {
            if (!holds(drawer->panel(), focused))
                return {QStringLiteral("the drawer %1 is open, but the focus is on %2")
                            .arg(where(drawer->content()), where(focused))};
            return {};
        }
    }
    // The outermost navigator's page holds every nested one.
    std::vector<ferrowin::nav::PageStackView *> stacks;
    if (auto *root = qobject_cast<ferrowin::nav::PageStackView *>(window))
        stacks.push_back(root);
    else {
        for (auto *stack : window->findChildren<ferrowin::nav::PageStackView *>()) {
            bool outermost = true;
            for (QWidget *up = stack->parentWidget(); up && up != window; up = up->parentWidget())
                outermost = outermost && !qobject_cast<ferrowin::nav::PageStackView *>(up);
            if (outermost)
                stacks.push_back(stack);
        }
    }
    for (ferrowin::nav::PageStackView *stack : stacks) {
        QWidget *page = stack->currentPage();
        // A focus taken away on purpose (a tap beside the fields) is nowhere; one left on the
        // frame's controls or on a page gone by is the fault.
        if (page && page->isVisible() && focused && !holds(page, focused))
            return {QStringLiteral("the page %1 is shown, but the focus is on %2").arg(where(page), where(focused))};
    }
    return {};
}

}  // namespace

QStringList accessibilityFaults(QWidget *window)
{
    QStringList faults;
    std::vector<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.empty()) {
        QAccessibleInterface *node = pending.back();
        pending.pop_back();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        const QString name = node->text(QAccessible::Name);
        if (std::optional<QString> points = privateUse(name))
            faults << QStringLiteral("%1 is named by the private-use %2").arg(describe(node), *points);
        if (isControl(node->role()) && name.trimmed().isEmpty())
            faults << QStringLiteral("%1 is a control without a name").arg(describe(node));
        if (node->role() == QAccessible::Graphic && name.trimmed().isEmpty())
            faults << QStringLiteral("%1 is an image without a name").arg(describe(node));
        if (std::optional<QString> fault = actionFault(node))
            faults << QStringLiteral("%1 %2").arg(describe(node), *fault);
        for (const auto &check : {messageFault, chooserFault, pressFault}) {
            if (std::optional<QString> fault = check(node))
                faults << QStringLiteral("%1 %2").arg(describe(node), *fault);
        }
        for (int index = node->childCount() - 1; index >= 0; --index)
            pending.push_back(node->child(index));
    }
    faults << fieldErrorFaults(window) << rowNameFaults(window) << hintFaults(window) << tabStopFaults(window)
           << menuFaults(window);
    faults << focusPlaceFaults(window);
    faults << focusMarkFaults(window);
    return faults;
}

}  // namespace test
