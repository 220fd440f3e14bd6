#include "platform/ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace ferrowin::ui {
namespace {

constexpr char kPresentationProperty[] = "ferrowinPresentation";

// What the accessible interface asks of its widget that the widget cannot tell by itself:
// what its click does, when it is not a button's, and whether its tab is the one shown.
class Behaviour : public QObject {
public:
    Behaviour(std::function<void()> press, std::function<bool()> selected, QObject *parent)
        : QObject(parent), press(std::move(press)), selected(std::move(selected))
    {
    }

    const std::function<void()> press;
    const std::function<bool()> selected;
};

const Behaviour *behaviourOf(const QWidget *widget)
{
    return widget->findChild<const Behaviour *>(QString(), Qt::FindDirectChildrenOnly);
}

class PresentedWidget : public QAccessibleWidget {
public:
    PresentedWidget(QWidget *widget, Presentation presentation)
        : QAccessibleWidget(widget, roleOf(presentation)), m_presentation(presentation)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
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
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton *button = this->button();
        switch (m_presentation) {
        case Presentation::Decoration:
            // Qt Widgets cannot take a child widget out of its parent's accessible
            // children; assistive tools pass over what is not showing.
            state.invisible = true;
            break;
        case Presentation::Tab:
            state.selectable = true;
            if (const Behaviour *behaviour = behaviourOf(widget()); behaviour && behaviour->selected)
                state.selected = behaviour->selected();
            break;
        case Presentation::ClickableCheckBox:
        case Presentation::Pressable:
            // A checkable pressable (an expander) is a toggle button.
            state.checkable = button && button->isCheckable();
            state.checked = button && button->isChecked();
            break;
        default: break;
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        switch (m_presentation) {
        case Presentation::Decoration: return {};
        case Presentation::Tab:
        case Presentation::Pressable: names << pressAction(); break;
        case Presentation::ClickableCheckBox: names << toggleAction() << pressAction(); break;
        default: break;
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        const bool clicks = actionNames().contains(action) && (action == pressAction() || action == toggleAction());
        if (!clicks) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!widget()->isEnabled())
            return;
        if (const Behaviour *behaviour = behaviourOf(widget()); behaviour && behaviour->press)
            behaviour->press();
        else if (QAbstractButton *button = this->button())
            button->click();
    }

private:
    static QAccessible::Role roleOf(Presentation presentation)
    {
        switch (presentation) {
        case Presentation::Icon:
        case Presentation::Decoration: return QAccessible::Graphic;
        case Presentation::Tab: return QAccessible::PageTab;
        case Presentation::ClickableCheckBox: return QAccessible::CheckBox;
        case Presentation::Pressable: return QAccessible::Button;
        case Presentation::Default: break;
        }
        return QAccessible::Client;
    }

    QAbstractButton *button() const { return qobject_cast<QAbstractButton *>(widget()); }

    Presentation m_presentation;
};

void present(QWidget *widget, Presentation presentation)
{
    widget->setProperty(kPresentationProperty, int(presentation));
    // Qt asks its own factory before any installed one for the classes it knows, so the
    // widget's interface is put in the cache in place of the one Qt made or would make.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(new PresentedWidget(widget, presentation));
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
    present(widget, Presentation::Decoration);
}

void presentAsTab(QAbstractButton *tab, std::function<bool()> isSelected)
{
    new Behaviour({}, std::move(isSelected), tab);
    present(tab, Presentation::Tab);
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
    new Behaviour(std::move(press), {}, widget);
    present(widget, Presentation::Pressable);
}

Presentation presentationOf(const QWidget *widget)
{
    return Presentation(widget->property(kPresentationProperty).toInt());
}

}  // namespace ferrowin::ui
