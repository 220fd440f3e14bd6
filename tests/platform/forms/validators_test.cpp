/*
 * Checks the form validators from the outside. Each rule is called as a Validator with a value and
 * a form pointer, and must return no message for a value that passes, or exactly its refusal text
 * for one that does not. A table of cases drives the rules that judge one value on its own.
 * equalToField is tested apart because it reads another field of a live Form, so its answer
 * depends on that field's text at the moment of the call.
 */
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/validators.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace v = ferrowin::forms::validators;
using ferrowin::forms::Validator;

namespace {

// One row of the table: rule only labels a failing row in the output, and message is std::nullopt
// when the value must pass, otherwise the exact text expected.
struct Case {
    const char *rule;
    Validator check;
    QVariant value;
    std::optional<QString> message;
};

// Default refusal texts, expected when a rule is made without its own message; kMin6 has the bound
// 6 in it, so the minLength(3) row spells out its own text.
const QString kEmpty = QStringLiteral("This field cannot be empty.");
const QString kNumeric = QStringLiteral("Value must be numeric.");
const QString kEmail = QStringLiteral("This field requires a valid email address.");
const QString kMin6 = QStringLiteral("Value must have a length greater than or equal to 6.");

}  // namespace

TEST(Validators, EachRuleRefusesWithItsOwnMessage)
{
    // The rows pin down edges. required refuses a null variant, an empty or blank string and an
    // empty list, but accepts false and 0. numeric accepts surrounding spaces, an exponent,
    // hexadecimal digits after 0x and an exponent too small to represent, but refuses a thousands
    // separator, NaN and a bare 0x.
    const Case cases[] = {
        {"required", v::required(), QVariant(), kEmpty},
        {"required", v::required(), QString(), kEmpty},
        {"required", v::required(), QStringLiteral("   "), kEmpty},
        {"required", v::required(), QVariantList{}, kEmpty},
        {"required", v::required(), QStringLiteral("Ravi"), std::nullopt},
        {"required", v::required(), false, std::nullopt},
        {"required", v::required(), 0, std::nullopt},
        {"required", v::required(QStringLiteral("This is Required")), QString(), QStringLiteral("This is Required")},

        {"numeric", v::numeric(), QString(), kNumeric},
        {"numeric", v::numeric(), QStringLiteral("98765abc"), kNumeric},
        {"numeric", v::numeric(), QStringLiteral("1,000"), kNumeric},
        {"numeric", v::numeric(), QStringLiteral("NaN"), kNumeric},
        {"numeric", v::numeric(), QStringLiteral("9876543210"), std::nullopt},
        {"numeric", v::numeric(), QStringLiteral(" -12.5e2 "), std::nullopt},
        {"numeric", v::numeric(), QStringLiteral("0x1F"), std::nullopt},
        {"numeric", v::numeric(), QStringLiteral("0x"), kNumeric},
        {"numeric", v::numeric(), QStringLiteral("1e-400"), std::nullopt},

        {"minLength", v::minLength(6), QString(), kMin6},
        {"minLength", v::minLength(6), QStringLiteral("12345"), kMin6},
        {"minLength", v::minLength(6), QStringLiteral("123456"), std::nullopt},
        // Six characters, although more than six UTF-16 units.
        {"minLength", v::minLength(6), QStringLiteral("\U0001F600\U0001F600\U0001F600abc"), std::nullopt},
        {"minLength", v::minLength(3), QStringLiteral("ab"),
         QStringLiteral("Value must have a length greater than or equal to 3.")},

        {"email", v::email(), QString(), kEmail},
        {"email", v::email(), QStringLiteral("gym@example"), kEmail},
        {"email", v::email(), QStringLiteral("gym example@mail.com"), kEmail},
        {"email", v::email(), QStringLiteral("@mail.com"), kEmail},
        {"email", v::email(), QStringLiteral("gym..fit@mail.com"), kEmail},
        {"email", v::email(), QStringLiteral("front.desk+1@fit-club.co.in"), std::nullopt},
    };
    // A null form is passed because none of these rules looks at another field; the streamed rule
    // and value name the failing row.
    for (const Case &c : cases)
        EXPECT_EQ(c.check(c.value, nullptr), c.message) << c.rule << " of " << c.value.toString().toStdString();
}

TEST(Validators, EqualToFieldComparesWithTheOtherFieldAsItStandsNow)
{
    // The field gets the form as its parent, which is how the validator, given only the name
    // resetPasswordNew and the form, is expected to reach it.
    ferrowin::forms::Form form{ferrowin::forms::FormKey()};
    auto *password =
        new ferrowin::forms::TextField(QStringLiteral("resetPasswordNew"), QStringLiteral("New Password"), {}, &form);
    const Validator same = v::equalToField(QStringLiteral("resetPasswordNew"), QStringLiteral("Password Mis-Match"));

    password->setValue(QStringLiteral("secret1"));
    EXPECT_EQ(same(QStringLiteral("secret1"), &form), std::nullopt);
    // The text is changed in the line edit itself, not through setValue, and the validator must
    // still see the new text: it compares with what the field holds when it is called.
    password->lineEdit()->setText(QStringLiteral("secret2"));
    EXPECT_EQ(same(QStringLiteral("secret1"), &form), QStringLiteral("Password Mis-Match"));
    // With no form there is no other field to compare against, and the rule refuses instead of
    // passing.
    EXPECT_EQ(same(QStringLiteral("secret1"), nullptr), QStringLiteral("Password Mis-Match"));
}
