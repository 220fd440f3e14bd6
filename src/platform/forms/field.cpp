#include "platform/forms/field.h"

#include "platform/forms/form.h"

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
    m_layout->setSpacing(2);
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setProperty("themeRole", QStringLiteral("error"));
    m_error->hide();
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
        m_error->setText(*message);
        m_error->show();
        return false;
    }
    m_error->clear();
    m_error->hide();
    return true;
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
        m_error->clear();
        m_error->hide();
    }
    notifyChanged();
}

void Field::notifyChanged()
{
    emit valueChanged(value());
}

}  // namespace ferrowin::forms
