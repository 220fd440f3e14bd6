#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ferrowin::forms {

class Form;

// A check of one field's value: the message to show, or nothing when the value passes.
// The form is the one the field stands in (null outside a form), for checks that
// compare with another field.
using Validator = std::function<std::optional<QString>(const QVariant &value, const Form *form)>;

namespace validators {

QString requiredMessage();              // "This field cannot be empty."
QString numericMessage();               // "Value must be numeric."
QString minLengthMessage(int minimum);  // "Value must have a length greater than or equal to N."
QString emailMessage();                 // "This field requires a valid email address."

// Nothing, blanks only, an empty list: refused. false and 0 are values.
Validator required(QString message = requiredMessage());
// An empty value is refused too.
Validator numeric(QString message = numericMessage());
// Counts characters (not bytes); an empty value is refused too.
Validator minLength(int minimum, std::optional<QString> message = std::nullopt);
// An empty value is refused too.
Validator email(QString message = emailMessage());
// The same text as the named field of the same form holds now.
Validator equalToField(QString otherField, QString message);

}  // namespace validators
}  // namespace ferrowin::forms
