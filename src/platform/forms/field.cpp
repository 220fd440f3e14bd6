#include "platform/forms/field.h"

#include "platform/forms/form.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/keyboard_focus.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace ferrowin::forms {

namespace {

// The line under an editor where its message appears. A field that can fail keeps the
// line's room while no message shows, so nothing below it moves when one comes or goes.
class MessageLine : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return atLeastOneLine(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return atLeastOneLine(QLabel::minimumSizeHint()); }
    int heightForWidth(int width) const override { return std::max(QLabel::heightForWidth(width), oneLine()); }

private:
    int oneLine() const { return fontMetrics().lineSpacing(); }
    QSize atLeastOneLine(QSize size) const { return {size.width(), std::max(size.height(), oneLine())}; }
};

}  // namespace

Field::Field(const QString &name, QWidget *parent)
    : QWidget(parent), m_name(name), m_layout(new QVBoxLayout(this)), m_error(new MessageLine(this))
{
    setObjectName(name);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The focused editor's ring stands this far out of it: the caption over it and the
    // message under it stay clear of the ring.
    m_layout->setSpacing(ui::FocusRing::kOutset);
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setProperty("themeRole", QStringLiteral("error"));
    m_error->hide();
    // A reader speaks the message as it appears, without the focus leaving the field.
    ui::presentAsMessage(m_error);
    m_layout->addWidget(m_error);
}

void Field::setValidators(QList<Validator> validators)
{
    m_validators = std::move(validators);
    QSizePolicy policy = m_error->sizePolicy();
    policy.setRetainSizeWhenHidden(!m_validators.isEmpty());
    m_error->setSizePolicy(policy);
}

void Field::setEditor(QWidget *editor, const QString &caption)
{
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(m_name + QStringLiteral("Label"));
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(editor);
        m_layout->insertWidget(m_layout->indexOf(m_error), label);
    }
    editor->setAccessibleName(caption.isEmpty() ? m_name : caption);
    m_layout->insertWidget(m_layout->indexOf(m_error), editor);
    m_editor = editor;
    describeEditor();
    setFocusProxy(editor);
}

std::optional<QString> Field::firstFailure() const
{
    const Form *owner = form();
    const QVariant current = value();
    for (const Validator &check : std::as_const(m_validators)) {
        if (std::optional<QString> message = check(current, owner))
            return message;
    }
    return std::nullopt;
}

bool Field::validate()
{
    if (std::optional<QString> message = firstFailure()) {
        showError(*message);
        return false;
    }
    showError({});
    return true;
}

void Field::showError(const QString &message)
{
    const bool shownBefore = !m_error->isHidden();
    const bool changed = message != m_error->text();
    m_error->setText(message);
    // A reader may ask for the line's name after it hid again: it keeps its last message.
    if (!message.isEmpty())
        m_error->setAccessibleName(message);
    m_error->setVisible(!message.isEmpty());
    describeEditor();
    // A line that starts showing is spoken by its showing; one that shows already is
    // spoken anew when its message changes.
    if (shownBefore && changed && !message.isEmpty())
        ui::announce(m_error);
}

void Field::setEditorState(const QString &state)
{
    m_editorState = state;
    describeEditor();
}

void Field::describeEditor()
{
    // The field itself says its state and its error whenever it is reached.
    if (!m_editor)
        return;
    QStringList said;
    for (const QString &part : {m_editorState, m_error->text()}) {
        if (!part.isEmpty())
            said << part;
    }
    ui::describeField(m_editor, said.join(QStringLiteral(", ")));
}

QString Field::errorText() const
{
    return m_error->text();
}

void Field::focusField()
{
    QWidget *target = m_editor ? m_editor : this;
    target->setFocus(Qt::OtherFocusReason);
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(this);
    }
}

Form *Field::form() const
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *owner = qobject_cast<Form *>(up))
            return owner;
    }
    return nullptr;
}

void Field::editorChanged()
{
    if (!m_programChange && m_mode == ValidationMode::OnUserEdit) {
        validate();
    } else if (!m_error->isHidden() && !firstFailure()) {
        // A message shown by the last check goes as soon as the value is right, whoever
        // made it right; a new message waits for the next check.
        showError({});
    }
    notifyChanged();
}

void Field::notifyChanged()
{
    emit valueChanged(value());
}

}  // namespace ferrowin::forms
