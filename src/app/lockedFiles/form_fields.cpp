/*
 * Creates the basic fields of the record forms. Each field passes through named, which sets its
 * object name to its field name and starts validation from the user's first edit. The fields are
 * made without a parent and returned to the caller.
 */
#include "app/lockedFiles/form_fields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ferrowin {
namespace {

template <typename FieldKind>
FieldKind *named(FieldKind *field)
{
    // Returns the same pointer, so a field can be made and named in one expression.
    field->setObjectName(field->name());
    field->setValidationMode(forms::ValidationMode::OnUserEdit);
    return field;
}

}  // namespace

forms::TextField *formTextField(const QString &name, const QString &caption, const QString &value,
                                QList<forms::Validator> checks, const QString &hint)
{
    auto *field = named(new forms::TextField(name, caption, std::move(checks)));
    field->setValue(value);
    field->lineEdit()->setPlaceholderText(hint);
    return field;
}

forms::TextField *formDigitsField(const QString &name, const QString &caption, const QString &value,
                                  QList<forms::Validator> checks, const QString &hint)
{
    forms::TextField *field = formTextField(name, caption, value, std::move(checks), hint);
    QLineEdit *edit = field->lineEdit();
    // The validator is parented to the edit. The pattern also accepts empty text, so emptiness is
    // left to the checks.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // The hint asks on-screen keyboards for a digit pad; the validator above limits what is typed.
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

forms::CheckboxField *formCheckboxField(const QString &name, const QString &caption, bool value)
{
    auto *field = named(new forms::CheckboxField(name, caption));
    field->setValue(value);
    return field;
}

forms::DropDownField *formDropDownField(const QString &name, const QString &caption,
                                        const QList<forms::DropDownField::Item> &items, const QVariant &value,
                                        QList<forms::Validator> checks)
{
    auto *field = named(new forms::DropDownField(name, caption, std::move(checks)));
    field->setItems(items);
    field->setValue(value);
    return field;
}

}  // namespace ferrowin
