/*
 * Tests the picker fields in one Form: two DateFields, a SearchableDropDownField whose value is
 * the chosen item's id, and a TypeAheadField. It covers the JSON they save, a drop-down value that
 * no item has, the difference between the program's changes and the user's when fields check on
 * user edits, and the valueChanged signals the type-ahead emits.
 */
#include "platform/forms/date_field.h"
#include "platform/forms/form.h"
#include "platform/forms/search_fields.h"
#include "platform/forms/validators.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/searchable_drop_down.h"
#include "platform/ui/type_ahead.h"
#include "support/ctest_labels.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace v = ferrowin::forms::validators;
using ferrowin::forms::DateField;
using ferrowin::forms::Form;
using ferrowin::forms::FormKey;
using ferrowin::forms::SearchableDropDownField;
using ferrowin::forms::TypeAheadField;
using ferrowin::forms::ValidationMode;

namespace {

// A form with a required date, a date that may stay unset, a required package choice
// valued by the package's id, and a type-ahead text.
class PickerFieldsTest : public ::testing::Test {
protected:
    // The fields already exist as member initializers when this body runs. Adding them to the
    // layout places them on the form.
    PickerFieldsTest()
    {
        auto *layout = new QVBoxLayout(form);
        for (ferrowin::forms::Field *field :
             std::initializer_list<ferrowin::forms::Field *>{dob, anniversary, package, occupation}) {
            // OnUserEdit makes each field check itself only when the user changes it, which the
            // later tests rely on.
            field->setValidationMode(ValidationMode::OnUserEdit);
            layout->addWidget(field);
        }
        package->dropDown()->setItems(
            {QVariantMap{{"id", "p1"}, {"name", "Gold"}}, QVariantMap{{"id", "p2"}, {"name", "Silver"}}});
        package->setValueOf([](const QVariant &item) { return item.toMap().value("id"); });
        form->show();
    }

    FormKey key;
    // key is declared before form because members are built in declaration order and the form is
    // constructed with the key.
    Form *form = new Form(key);
    DateField *dob = new DateField("memberDob", "Date Of Birth", {v::required()});
    DateField *anniversary = new DateField("memberAnniversary", "Date Of Anniversary");
    SearchableDropDownField *package = new SearchableDropDownField("memberPackage", "Package", {v::required()});
    TypeAheadField *occupation = new TypeAheadField("memberOccupation", "Occupation");
};

FERROWIN_TEST_LABEL(PickerFieldsTest, ValuesAreTheDateTheChosenItemsValueAndTheText, timezone);

TEST_F(PickerFieldsTest, ValuesAreTheDateTheChosenItemsValueAndTheText)
{
    // A date given as a string is read back as QDate(1990, 1, 1). The anniversary, never set,
    // saves as null.
    dob->setValue(QStringLiteral("1990-01-01"));
    package->setValue(QStringLiteral("p2"));
    occupation->setValue(QStringLiteral("Teacher"));
    form->save();
    EXPECT_EQ(
        form->values().toJson().dump(),
        R"({"memberDob":"1990-01-01","memberAnniversary":null,"memberPackage":"p2","memberOccupation":"Teacher"})");
    EXPECT_EQ(dob->value().toDate(), QDate(1990, 1, 1));
    EXPECT_EQ(package->dropDown()->selectedItem().toMap().value("name"), "Silver");
}

TEST_F(PickerFieldsTest, AValueThatNoItemHasChoosesNothing)
{
    package->setValue(QStringLiteral("p1"));
    package->setValue(QStringLiteral("gone"));
    // A value that no item has clears the earlier "p1" choice instead of keeping it, so the
    // required check fails.
    EXPECT_FALSE(package->value().isValid());
    EXPECT_FALSE(package->validate());
    EXPECT_EQ(package->errorText(), v::requiredMessage());
}

TEST_F(PickerFieldsTest, TheUsersChangesAreCheckedTheProgramsAreNot)
{
    // Setting and clearing the date from the program shows no error even though the field is
    // required.
    dob->setValue(QDate(2000, 1, 1));
    dob->setValue(QVariant());
    EXPECT_TRUE(dob->errorText().isEmpty());

    // Editing the date editor's text counts as a user edit, so clearing it shows the required
    // message.
    dob->dateEdit()->setDate(QDate(2000, 1, 1));
    dob->dateEdit()->lineEdit()->clear();
    EXPECT_EQ(dob->errorText(), v::requiredMessage());

    // Choosing an item directly in the drop-down emits valueChanged once, carrying the item's id
    // through the setValueOf mapping.
    QSignalSpy changes(package, &SearchableDropDownField::valueChanged);
    package->dropDown()->setSelectedItem(package->dropDown()->items().at(0));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0), QVariant("p1"));
}

TEST_F(PickerFieldsTest, EveryTextChangeOfTheTypeAheadIsTheFieldsValue)
{
    QSignalSpy changes(occupation, &TypeAheadField::valueChanged);
    // Typing "Nur" and then choosing "Nurse" are two changes, so the spy sees two signals and the
    // value ends as the chosen text.
    occupation->typeAhead()->lineEdit()->setText(QStringLiteral("Nur"));
    occupation->typeAhead()->choose(QStringLiteral("Nurse"));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(occupation->value(), QVariant("Nurse"));
}

}  // namespace
