/*
 * Each factory returns a lambda that captures its message and returns it when the value fails, or
 * nullopt when it passes. The text checks read the value through textOf, so a null value is
 * checked as an empty string. Only equalToField looks at the form it is handed; the other checks
 * ignore it.
 */
#include "platform/forms/validators.h"

#include "platform/forms/form.h"
#include "platform/forms/number_text.h"

#include <QRegularExpression>

namespace ferrowin::forms::validators {
namespace {

bool isBlank(const QVariant &value)
{
    // An invalid or null variant is blank whatever its type.
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().trimmed().isEmpty();
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return value.toList().isEmpty();
    case QMetaType::QVariantMap:
        return value.toMap().isEmpty();
    default:
        // Any other kind, such as booleans and numbers, is never blank, so false and 0 pass
        // required.
        return false;
    }
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

QString requiredMessage()
{
    return QStringLiteral("This field cannot be empty.");
}
QString numericMessage()
{
    return QStringLiteral("Value must be numeric.");
}
QString minLengthMessage(int minimum)
{
    return QStringLiteral("Value must have a length greater than or equal to %1.").arg(minimum);
}
QString emailMessage()
{
    return QStringLiteral("This field requires a valid email address.");
}

Validator required(QString message)
{
    return [message = std::move(message)](const QVariant &value, const Form *) -> std::optional<QString> {
        if (isBlank(value))
            return message;
        return std::nullopt;
    };
}

Validator numeric(QString message)
{
    return [message = std::move(message)](const QVariant &value, const Form *) -> std::optional<QString> {
        if (!isNumericText(textOf(value)))
            return message;
        return std::nullopt;
    };
}

Validator minLength(int minimum, std::optional<QString> message)
{
    return [minimum, message = message.value_or(minLengthMessage(minimum))](const QVariant &value,
                                                                            const Form *) -> std::optional<QString> {
        const QString text = textOf(value);
        // toUcs4 counts code points, so a character outside the Basic Multilingual Plane, stored
        // as two UTF-16 units, counts as one. Empty text fails even when minimum is 0 or less.
        if (text.isEmpty() || text.toUcs4().size() < minimum)
            return message;
        return std::nullopt;
    };
}

Validator email(QString message)
{
    return [message = std::move(message)](const QVariant &value, const Form *) -> std::optional<QString> {
        // A local part of the characters mail systems accept, an "@", and a domain of at
        // least two dot-separated labels that neither start nor end with a hyphen.
        static const QRegularExpression address(
            QStringLiteral(R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                           R"(@([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\.)+[A-Za-z]{2,63}$)"));
        // The pattern is anchored at both ends, so the whole text must match; blanks around the
        // address or an empty value fail. The static pattern is built once and shared by every
        // email validator.
        if (!address.match(textOf(value)).hasMatch())
            return message;
        return std::nullopt;
    };
}

Validator equalToField(QString otherField, QString message)
{
    return [otherField = std::move(otherField),
            message = std::move(message)](const QVariant &value, const Form *form) -> std::optional<QString> {
        // Without a form the other value is invalid and reads as empty text, so only an empty
        // value passes. With a form, currentValue compares against a field that has left by its
        // last saved value.
        const QVariant other = form ? form->currentValue(otherField) : QVariant();
        if (textOf(value) != textOf(other))
            return message;
        return std::nullopt;
    };
}

}  // namespace ferrowin::forms::validators
