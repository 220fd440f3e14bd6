#include "platform/ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <climits>
#include <vector>

namespace ferrowin::ui {
namespace {

constexpr char kPresentationProperty[] = "ferrowinPresentation";
constexpr char kBehaviourName[] = "ferrowinPresentationBehaviour";

// What a presented widget does beyond Qt's reading of it. It is the widget's child, so it
// lives exactly as long as the widget, and the widget's interface asks it each time: a
// widget presented again changes its behaviour, never its interface.
class Behaviour : public QObject {
public:
    explicit Behaviour(QWidget *widget) : QObject(widget) { setObjectName(QLatin1String(kBehaviourName)); }

    static Behaviour *of(const QWidget *widget)
    {
        return widget ? widget->findChild<Behaviour *>(QLatin1String(kBehaviourName), Qt::FindDirectChildrenOnly)
                      : nullptr;
    }

    std::function<void()> press;     // what the widget's click does, where it is not a button's
    std::function<bool()> selected;  // whether a tab's page is the one shown
    std::function<QString()> value;  // what a chooser shows chosen
    std::function<bool()> expanded;  // whether a row that opens is open

protected:
    // A row is pressed by the keys that press a button.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched != parent() || !press)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (static_cast<QWidget *>(watched)->isEnabled())
                press();
            return true;
        default:
            return false;
        }
    }
};

class PresentedWidget : public QAccessibleWidget {
public:
    PresentedWidget(QWidget *widget, Presentation presentation)
        : QAccessibleWidget(widget, roleOf(presentation)), m_presentation(presentation)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value && m_presentation == Presentation::Chooser) {
            const Behaviour *behaviour = this->behaviour();
            return behaviour && behaviour->value ? behaviour->value() : QString();
        }
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        if (m_presentation == Presentation::Decoration)
            return {};
        QString name = widget()->accessibleName();
        // An icon's text is its code point, never a name.
        if (name.isEmpty() && m_presentation != Presentation::Icon) {
            if (const QAbstractButton *button = this->button())
                name = button->text().remove(QLatin1Char('&'));
        }
        if (m_presentation == Presentation::Chooser) {
            const QString value = text(QAccessible::Value);
            if (!value.isEmpty())
                name = name.isEmpty() ? value : name + QStringLiteral(", ") + value;
        }
        return name;
    }

    // A chooser's name says its caption and its value: a reader that took the caption's
    // label for its name would leave the value out.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if (m_presentation == Presentation::Chooser)
            related.removeIf([](const auto &relation) { return relation.second & QAccessible::Label; });
        return related;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton *button = this->button();
        const Behaviour *behaviour = this->behaviour();
        switch (m_presentation) {
        case Presentation::Decoration:
            // Qt Widgets cannot take a child widget out of its parent's accessible
            // children; assistive tools pass over what is not showing.
            state.invisible = true;
            break;
        case Presentation::Tab:
            state.selectable = true;
            state.selected = behaviour && behaviour->selected && behaviour->selected();
            break;
        case Presentation::ClickableCheckBox:
        case Presentation::Pressable:
            if (behaviour && behaviour->expanded) {
                state.checkable = false;
                state.checked = false;
                state.expandable = true;
                state.expanded = behaviour->expanded();
                state.collapsed = !state.expanded;
                break;
            }
            // A checkable pressable is a toggle button.
            state.checkable = button && button->isCheckable();
            state.checked = button && button->isChecked();
            break;
        case Presentation::Chooser:
            state.hasPopup = true;
            break;
        case Presentation::Row:
            if (behaviour && behaviour->expanded) {
                state.expandable = true;
                state.expanded = behaviour->expanded();
                state.collapsed = !state.expanded;
            }
            break;
        default:
            break;
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        switch (m_presentation) {
        case Presentation::Decoration:
        case Presentation::Message:
            return {};
        case Presentation::Tab:
        case Presentation::Pressable:
        case Presentation::Row:
            names << pressAction();
            break;
        case Presentation::Chooser:
            names << pressAction() << showMenuAction();
            break;
        case Presentation::ClickableCheckBox:
            names << toggleAction() << pressAction();
            break;
        default:
            break;
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        const bool clicks = actionNames().contains(action)
                            && (action == pressAction() || action == toggleAction() || action == showMenuAction());
        if (!clicks) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!widget()->isEnabled())
            return;
        if (const Behaviour *behaviour = this->behaviour(); behaviour && behaviour->press)
            behaviour->press();
        else if (QAbstractButton *button = this->button())
            button->click();
    }

    static QAccessible::Role roleOf(Presentation presentation)
    {
        switch (presentation) {
        case Presentation::Icon:
        case Presentation::Decoration:
            return QAccessible::Graphic;
        case Presentation::Tab:
            return QAccessible::PageTab;
        case Presentation::ClickableCheckBox:
            return QAccessible::CheckBox;
        case Presentation::Pressable:
            return QAccessible::Button;
        case Presentation::Chooser:
            return QAccessible::ComboBox;
        case Presentation::Message:
            return QAccessible::Notification;
        case Presentation::Row:
            return QAccessible::ListItem;
        case Presentation::Group:
            return QAccessible::Client;
        case Presentation::Default:
            break;
        }
        return QAccessible::Client;
    }

private:
    QAbstractButton *button() const { return qobject_cast<QAbstractButton *>(widget()); }
    const Behaviour *behaviour() const { return Behaviour::of(widget()); }

    const Presentation m_presentation;
};

// Qt makes a widget's interface when it is first asked for, and keeps it until the widget
// is gone. A presented widget's interface is made here, by the factory asked before Qt's
// own, so that nothing puts an interface into the cache by hand or takes one out of it
// while Qt or a reader holds it.
QAccessibleInterface *presentedInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const Presentation presentation = presentationOf(widget);
    if (presentation == Presentation::Default)
        return nullptr;
    return new PresentedWidget(widget, presentation);
}

// The cache keeps one interface of a widget per class of it that was asked for (a base
// class's constructor may have asked), and taking one out forgets the widget for all of
// them: the others would stay in the cache after the widget is gone, where a reader that
// was told of one would read freed memory. So every interface of the widget goes at once.
// They were made while the widget was built, just before the one asked for now.
void forgetInterfaces(QWidget *widget, QAccessibleInterface *made)
{
    constexpr QAccessible::Id kFirstId = QAccessible::Id(INT_MAX) + 1;
    constexpr QAccessible::Id kLookBack = 256;
    const QAccessible::Id newest = QAccessible::uniqueId(made);
    std::vector<QAccessible::Id> ids{newest};
    for (QAccessible::Id id = newest - 1; id >= kFirstId && newest - id <= kLookBack; --id) {
        if (QAccessibleInterface *held = QAccessible::accessibleInterface(id); held && held->object() == widget)
            ids.push_back(id);
    }
    for (const QAccessible::Id id : ids)
        QAccessible::deleteAccessibleInterface(id);
}

Behaviour *present(QWidget *widget, Presentation presentation)
{
    static const bool installed = [] {
        QAccessible::installFactory(presentedInterface);
        return true;
    }();
    Q_UNUSED(installed);
    Behaviour *behaviour = Behaviour::of(widget);
    if (!behaviour)
        behaviour = new Behaviour(widget);
    const Presentation before = presentationOf(widget);
    widget->setProperty(kPresentationProperty, int(presentation));
    if (before == presentation)
        return behaviour;
    // An interface Qt made before the widget was presented (an event about it asked for
    // one) reads it wrongly: it goes, and the next question makes the presented one.
    // A presented widget keeps its interface; its behaviour is asked each time.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    auto *presented = dynamic_cast<PresentedWidget *>(made);
    if (made && (!presented || presented->role() != PresentedWidget::roleOf(presentation)))
        forgetInterfaces(widget, made);
    return behaviour;
}

}  // namespace

void presentAsIcon(QWidget *icon, const QString &name)
{
    if (name.isEmpty()) {
        presentAsDecoration(icon);
        return;
    }
    icon->setAccessibleName(name);
    present(icon, Presentation::Icon);
}

void presentAsDecoration(QWidget *widget)
{
    // What is not read is not reached either: no stop that says nothing.
    widget->setFocusPolicy(Qt::NoFocus);
    present(widget, Presentation::Decoration);
}

void presentAsGroup(QWidget *stack)
{
    present(stack, Presentation::Group);
}

void presentAsTab(QAbstractButton *tab, std::function<bool()> isSelected)
{
    present(tab, Presentation::Tab)->selected = std::move(isSelected);
}

void presentAsClickableCheckBox(QAbstractButton *box)
{
    present(box, Presentation::ClickableCheckBox);
}

void presentAsPressable(QAbstractButton *button)
{
    present(button, Presentation::Pressable);
}

void presentAsPressable(QWidget *widget, std::function<void()> press)
{
    present(widget, Presentation::Pressable)->press = std::move(press);
}

void presentAsExpander(QAbstractButton *button)
{
    present(button, Presentation::Pressable)->expanded = [button] { return button->isChecked(); };
    QObject::connect(button, &QAbstractButton::toggled, button, [button] { rowExpansionChanged(button); });
}

void presentAsChooser(QWidget *chooser, std::function<QString()> value, std::function<void()> open)
{
    Behaviour *behaviour = present(chooser, Presentation::Chooser);
    behaviour->value = std::move(value);
    behaviour->press = std::move(open);
}

void chooserValueChanged(QWidget *chooser)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(chooser);
    if (!node)
        return;
    QAccessibleValueChangeEvent value(chooser, node->text(QAccessible::Value));
    QAccessible::updateAccessibility(&value);
    // The name says the value too: a reader speaks a focused control's new name.
    QAccessibleEvent name(chooser, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}

void presentAsMessage(QWidget *message)
{
    present(message, Presentation::Message);
}

void announce(QWidget *message)
{
    if (!QAccessible::isActive() || !message->isVisible())
        return;
    // A reader speaks a notification when it starts showing; one that shows already is
    // shown to it anew.
    QAccessibleEvent shown(message, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(message, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void announceShownMessages(QWidget *window)
{
    if (!QAccessible::isActive() || !window)
        return;
    static constexpr char kSaidAgain[] = "ferrowinMessageSaidAgain";
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *message : widgets) {
        // A banner shown again with another text is another message.
        if (presentationOf(message) != Presentation::Message || !message->isVisible()
            || message->property(kSaidAgain).toString() == message->accessibleName())
            continue;
        message->setProperty(kSaidAgain, message->accessibleName());
        announce(message);
    }
}

void announceText(QWidget *near, const QString &text)
{
    if (!QAccessible::isActive() || text.isEmpty() || !near->window())
        return;
    QWidget *window = near->window();
    auto *spoken = window->findChild<QWidget *>(QStringLiteral("spokenText"), Qt::FindDirectChildrenOnly);
    if (!spoken) {
        spoken = new QWidget(window);
        spoken->setObjectName(QStringLiteral("spokenText"));
        spoken->setAttribute(Qt::WA_TransparentForMouseEvents);
        spoken->setFocusPolicy(Qt::NoFocus);
        spoken->setFixedSize(0, 0);
        spoken->setProperty("layoutOverlay", true);
        presentAsMessage(spoken);
    }
    spoken->setAccessibleName(text);
    spoken->hide();
    spoken->show();
    // Shown only for the reader to hear; it is gone by the next turn of the event loop.
    QMetaObject::invokeMethod(spoken, &QWidget::hide, Qt::QueuedConnection);
}

void presentAsRow(QWidget *row, std::function<void()> press, std::function<bool()> expanded)
{
    Behaviour *behaviour = present(row, Presentation::Row);
    behaviour->press = std::move(press);
    behaviour->expanded = std::move(expanded);
    row->setFocusPolicy(Qt::StrongFocus);
    row->removeEventFilter(behaviour);
    row->installEventFilter(behaviour);
}

void rowExpansionChanged(QWidget *row)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(row, changed);
    QAccessible::updateAccessibility(&event);
}

void describeField(QWidget *field, const QString &description)
{
    const auto *edit = qobject_cast<const QLineEdit *>(field);
    if (!description.isEmpty() || !edit || edit->placeholderText().isEmpty()) {
        field->setAccessibleDescription(description);
        return;
    }
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    const QString name = node ? node->text(QAccessible::Name) : QString();
    field->setAccessibleDescription(name.isEmpty() ? edit->placeholderText() : name);
}

void markFirstItem(QMenu *menu)
{
    if (menu->accessibleName().isEmpty() && menu->title().isEmpty()) {
        if (QWidget *opener = menu->parentWidget()) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(opener);
            if (node && !node->text(QAccessible::Name).isEmpty())
                menu->setAccessibleName(node->text(QAccessible::Name));
        }
    }
    if (!menu->isVisible() || menu->activeAction())
        return;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        menu->setActiveAction(action);
        // Qt tells a reader of an item reached by the keys only.
        if (QAccessible::isActive()) {
            QAccessibleEvent focus(menu, QAccessible::Focus);
            focus.setChild(int(actions.indexOf(action)));
            QAccessible::updateAccessibility(&focus);
        }
        return;
    }
}

namespace {

class ReadingConventions : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *edit = qobject_cast<QLineEdit *>(watched);
                edit && !edit->placeholderText().isEmpty() && edit->accessibleDescription().isEmpty())
                describeField(edit, {});
        } else if (event->type() == QEvent::Show) {
            // Marked once the menu has placed itself and taken the keyboard.
            if (auto *menu = qobject_cast<QMenu *>(watched))
                QMetaObject::invokeMethod(
                    menu, [menu] { markFirstItem(menu); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void installReadingConventions(QApplication *application)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    application->installEventFilter(new ReadingConventions(application));
}

QString spokenDigits(const QString &number)
{
    QString digits;
    QString spoken;
    for (const QChar character : number) {
        if (character.isDigit())
            digits += character;
    }
    if (number.trimmed().startsWith(QLatin1Char('+')))
        spoken += QLatin1Char('+');
    for (qsizetype at = 0; at < digits.size(); at += 2) {
        if (at > 0)
            spoken += QLatin1Char(' ');
        spoken += digits.mid(at, 2);
    }
    return spoken;
}

Presentation presentationOf(const QWidget *widget)
{
    return Presentation(widget->property(kPresentationProperty).toInt());
}

}  // namespace ferrowin::ui
