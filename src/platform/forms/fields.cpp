#include "platform/forms/fields.h"

#include "platform/services/input_bounds.h"
#include "platform/ui/accessibility.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace ferrowin::forms {

TextField::TextField(const QString &name, const QString &caption, QList<Validator> validators, QWidget *parent)
    : Field(name, parent), m_edit(new QLineEdit(this))
{
    m_edit->setObjectName(name + QStringLiteral("Edit"));
    m_edit->setMaxLength(bounds::kLineFieldCharacters);
    setEditor(m_edit, caption);
    setValidators(std::move(validators));
    connect(m_edit, &QLineEdit::textChanged, this, [this] { editorChanged(); });
}

QVariant TextField::value() const
{
    return m_edit->text();
}

void TextField::setValue(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (text == m_edit->text())
        return;
    setByProgram([&] { m_edit->setText(text); });
}

MultiLineTextField::MultiLineTextField(const QString &name, const QString &caption, int lines,
                                       QList<Validator> validators, QWidget *parent)
    : Field(name, parent), m_edit(new QPlainTextEdit(this))
{
    m_edit->setObjectName(name + QStringLiteral("Edit"));
    // The return key starts a new line here; the tab key moves on to the next field.
    m_edit->setTabChangesFocus(true);
    const QFontMetrics metrics(m_edit->font());
    const QMargins margins = m_edit->contentsMargins();
    m_edit->setFixedHeight(lines * metrics.lineSpacing() + int(2 * m_edit->document()->documentMargin()) + margins.top()
                           + margins.bottom() + 2 * m_edit->frameWidth());
    setEditor(m_edit, caption);
    setValidators(std::move(validators));
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        // A plain text edit has no length of its own: what goes past the bound is taken off.
        if (m_edit->document()->characterCount() - 1 > bounds::kTextFieldCharacters) {
            QTextCursor end(m_edit->document());
            end.setPosition(bounds::kTextFieldCharacters);
            end.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            end.removeSelectedText();
            return;
        }
        editorChanged();
    });
}

QVariant MultiLineTextField::value() const
{
    return m_edit->toPlainText();
}

void MultiLineTextField::setValue(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (text == m_edit->toPlainText())
        return;
    setByProgram([&] { m_edit->setPlainText(text); });
}

DropDownField::DropDownField(const QString &name, const QString &caption, QList<Validator> validators, QWidget *parent)
    : Field(name, parent), m_box(new QComboBox(this))
{
    m_box->setObjectName(name + QStringLiteral("Box"));
    setEditor(m_box, caption);
    setValidators(std::move(validators));
    // The box's name says the caption and the choice, so that a reader speaks the choice
    // on the focus and on every change (Qt tells a reader of a combo box's change by its name).
    m_caption = caption.isEmpty() ? name : caption;
    sayChoice();
    connect(m_box, &QComboBox::currentIndexChanged, this, [this] {
        sayChoice();
        // A reader is silent when the keys change a focused combo box's choice.
        if (m_box->hasFocus() && !m_box->view()->isVisible())
            ui::announceText(m_box, m_box->currentText());
        editorChanged();
    });
}

void DropDownField::sayChoice()
{
    m_box->setAccessibleName(m_box->currentIndex() < 0 ? m_caption
                                                       : m_caption + QStringLiteral(", ") + m_box->currentText());
    // On Linux Qt gives a combo box's name as its text and its caption by the label's
    // relation, which a reader speaks in place of the name: the description says the
    // choice, and a change of it is spoken.
    setEditorState(m_box->currentIndex() < 0 ? QString() : m_box->currentText());
}

void DropDownField::setItems(const QList<Item> &items)
{
    const QVariant chosen = value();
    const QSignalBlocker quiet(m_box);
    m_box->clear();
    for (const auto &[itemValue, label] : items)
        m_box->addItem(label, itemValue);
    m_box->setCurrentIndex(chosen.isValid() ? m_box->findData(chosen) : -1);
    sayChoice();
    if (value() != chosen)
        notifyChanged();
}

QVariant DropDownField::value() const
{
    return m_box->currentIndex() < 0 ? QVariant() : m_box->currentData();
}

void DropDownField::setValue(const QVariant &value)
{
    const int index = value.isValid() ? m_box->findData(value) : -1;
    if (index == m_box->currentIndex())
        return;
    setByProgram([&] { m_box->setCurrentIndex(index); });
}

CheckboxField::CheckboxField(const QString &name, const QString &caption, QList<Validator> validators, QWidget *parent)
    : Field(name, parent), m_box(new QCheckBox(caption, this))
{
    m_box->setObjectName(name + QStringLiteral("Box"));
    // The box shows its own caption beside it.
    setEditor(m_box);
    m_box->setAccessibleName(caption);
    // Screens listen to the box's click too, which Qt's own toggle action does not send.
    ui::presentAsClickableCheckBox(m_box);
    setValidators(std::move(validators));
    connect(m_box, &QCheckBox::toggled, this, [this] { editorChanged(); });
}

QVariant CheckboxField::value() const
{
    return m_box->isChecked();
}

void CheckboxField::setValue(const QVariant &value)
{
    if (value.toBool() == m_box->isChecked())
        return;
    setByProgram([&] { m_box->setChecked(value.toBool()); });
}

}  // namespace ferrowin::forms
