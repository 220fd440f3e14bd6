#include "platform/ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace ferrowin::ui {
namespace {

constexpr char kPresentationProperty[] = "ferrowinPresentation";

class PresentedWidget : public QAccessibleWidget {
public:
    // press is what the widget's click does, where it is not a button's; selected tells
    // whether a tab's page is the one shown.
    PresentedWidget(QWidget *widget, Presentation presentation, std::function<void()> press = {},
                    std::function<bool()> selected = {})
        : QAccessibleWidget(widget, roleOf(presentation)),
          m_presentation(presentation),
          m_press(std::move(press)),
          m_selected(std::move(selected))
    {}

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
            state.selected = m_selected && m_selected();
            break;
        case Presentation::ClickableCheckBox:
        case Presentation::Pressable:
            // A checkable pressable (an expander) is a toggle button.
            state.checkable = button && button->isCheckable();
            state.checked = button && button->isChecked();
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
            return {};
        case Presentation::Tab:
        case Presentation::Pressable:
            names << pressAction();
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
        const bool clicks = actionNames().contains(action) && (action == pressAction() || action == toggleAction());
        if (!clicks) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!widget()->isEnabled())
            return;
        if (m_press)
            m_press();
        else if (QAbstractButton *button = this->button())
            button->click();
    }

private:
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
        case Presentation::Default:
            break;
        }
        return QAccessible::Client;
    }

    QAbstractButton *button() const { return qobject_cast<QAbstractButton *>(widget()); }

    const Presentation m_presentation;
    const std::function<void()> m_press;
    const std::function<bool()> m_selected;
};

void present(QWidget *widget, Presentation presentation, std::function<void()> press = {},
             std::function<bool()> selected = {})
{
    widget->setProperty(kPresentationProperty, int(presentation));
    // Qt asks its own factory before any installed one for the classes it knows, so the
    // widget's interface is put in the cache in place of the one Qt made or would make.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    QAccessible::registerAccessibleInterface(
        new PresentedWidget(widget, presentation, std::move(press), std::move(selected)));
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
    present(tab, Presentation::Tab, {}, std::move(isSelected));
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
    present(widget, Presentation::Pressable, std::move(press));
}

Presentation presentationOf(const QWidget *widget)
{
    return Presentation(widget->property(kPresentationProperty).toInt());
}

}  // namespace ferrowin::ui
