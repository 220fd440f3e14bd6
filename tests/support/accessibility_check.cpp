#include "support/accessibility_check.h"

#include "platform/forms/field.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/searchable_drop_down.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/toast.h"
#include "platform/ui/top_banner.h"
#include "platform/ui/virtual_list.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMetaEnum>
#include <QWidget>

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
        if (std::optional<QString> fault = actionFault(node))
            faults << QStringLiteral("%1 %2").arg(describe(node), *fault);
        for (const auto &check : {messageFault, chooserFault}) {
            if (std::optional<QString> fault = check(node))
                faults << QStringLiteral("%1 %2").arg(describe(node), *fault);
        }
        for (int index = node->childCount() - 1; index >= 0; --index)
            pending.push_back(node->child(index));
    }
    faults << fieldErrorFaults(window) << rowNameFaults(window);
    return faults;
}

}  // namespace test
