/*
 * Checks that a ChipGroupField's value is a list of chosen keys. With nothing chosen it saves as
 * an empty JSON list. setValue replaces the list and emits valueChanged once. A click on a chip
 * appends that chip's key after entries already set, even one such as "old" that names no chip. An
 * invalid QVariant empties the list.
 */
#include "platform/forms/chip_group_field.h"
#include "platform/forms/form.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

TEST(ChipGroupFieldTest, TheValueIsTheChosenListAndSavesAsAJsonList)
{
    forms::FormKey key;
    forms::Form form(key);
    auto *layout = new QVBoxLayout(&form);
    auto *field =
        new forms::ChipGroupField(QStringLiteral("workoutMonday"), QStringLiteral("Monday Workout Plan"),
                                  {{QStringLiteral("a"), QStringLiteral("Arms"), {}, QStringLiteral("A"), Qt::gray},
                                   {QStringLiteral("b"), QStringLiteral("Back"), {}, QStringLiteral("B"), Qt::gray}},
                                  &form);
    layout->addWidget(field);
    form.show();

    form.save();
    EXPECT_EQ(form.values().toJson().dump(), R"({"workoutMonday":[]})") << "nothing chosen is an empty list";

    QSignalSpy changes(field, &forms::Field::valueChanged);
    field->setValue(QVariantList{QStringLiteral("old"), QStringLiteral("b")});
    EXPECT_EQ(changes.size(), 1);
    QTest::mouseClick(field->chipGroup()->chip(QStringLiteral("a")), Qt::LeftButton);
    EXPECT_EQ(changes.size(), 2);
    form.save();
    EXPECT_EQ(form.values().toJson().dump(), R"({"workoutMonday":["old","b","a"]})");

    field->setValue(QVariant());
    EXPECT_TRUE(field->value().toStringList().isEmpty());
}

}  // namespace
