/*
 * Binds a ui::DateEdit to the Field base: the editor's date is the field's value, or null while it
 * is invalid. setValue takes a QDate or ISO text, and each editor change goes through
 * editorChanged.
 */
#include "platform/forms/date_field.h"

#include "platform/ui/date_edit.h"

namespace ferrowin::forms {

DateField::DateField(const QString &name, const QString &caption, QList<Validator> validators, QWidget *parent)
    : Field(name, parent), m_edit(new ui::DateEdit(this))
{
    m_edit->setObjectName(name + QStringLiteral("Date"));
    m_edit->lineEdit()->setObjectName(name + QStringLiteral("Edit"));
    setEditor(m_edit, caption);
    // setEditor names only the DateEdit itself; its inner line edit gets the same name here, with
    // the same fallback to the field's name.
    m_edit->lineEdit()->setAccessibleName(caption.isEmpty() ? name : caption);
    setValidators(std::move(validators));
    connect(m_edit, &ui::DateEdit::dateChanged, this, [this] { editorChanged(); });
}

QVariant DateField::value() const
{
    // An invalid date becomes a null QVariant, so the validators see no value rather than an
    // invalid date.
    return m_edit->date().isValid() ? QVariant(m_edit->date()) : QVariant();
}

QDate DateField::date() const
{
    return m_edit->date();
}

void DateField::setValue(const QVariant &value)
{
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QString)
        date = QDate::fromString(value.toString(), Qt::ISODate);
    // Two invalid dates compare equal, so clearing a field that is already empty changes nothing
    // and emits nothing.
    if (date == m_edit->date())
        return;
    // The dateChanged this causes counts as the program's change, so it is not checked as a user
    // edit.
    setByProgram([&] { m_edit->setDate(date); });
}

}  // namespace ferrowin::forms
