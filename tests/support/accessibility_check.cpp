#include "support/accessibility_check.h"

#include "platform/ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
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
        for (int index = node->childCount() - 1; index >= 0; --index)
            pending.push_back(node->child(index));
    }
    return faults;
}

}  // namespace test
