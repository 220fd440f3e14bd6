/*
 * Tests ChipGroup, a wrapping set of checkable chips built from ChipOption values: a value, a
 * label, a picture address, initials and a colour. The fixture puts one group in a shown 600x200
 * window. click presses a chip by its value, and ticked reads the checked chips in chip order
 * while checking that each check mark matches its chip's checked state. The tests cover the order
 * of the selection, the selectionChanged signal on clicks but not on setSelection, values with no
 * chip, the kind of avatar each chip shows and wrapping height.
 */
#include "platform/ui/chip_group.h"
#include "platform/ui/initials_avatar.h"
#include "platform/ui/network_image.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using ferrowin::ui::Chip;
using ferrowin::ui::ChipGroup;
using ferrowin::ui::ChipOption;

namespace {

class ChipGroupTest : public ::testing::Test {
protected:
    ChipGroupTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(group);
        window.resize(600, 200);
        window.show();
    }

    // Only p1 has a picture address, so only it should get a NetworkImage; the others fall back to
    // their initials.
    static QList<ChipOption> options()
    {
        return {{QStringLiteral("p1"), QStringLiteral("Chest Day"), QUrl(QStringLiteral("http://127.0.0.1:1/c.png")),
                 QStringLiteral("CD"), Qt::darkRed},
                {QStringLiteral("p2"), QStringLiteral("Leg Day"), {}, QStringLiteral("LD"), Qt::darkBlue},
                {QStringLiteral("p3"), QStringLiteral("Cardio"), {}, QStringLiteral("C"), Qt::darkGreen}};
    }

    void click(const QString &value)
    {
        Chip *chip = group->chip(value);
        // ASSERT in a void helper leaves only the helper, not the test; the message names the
        // value that has no chip.
        ASSERT_NE(chip, nullptr) << value.toStdString();
        // The press lands on the chip's centre, so it falls inside the chip.
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
    }

    QStringList ticked() const
    {
        QStringList values;
        for (Chip *chip : group->chips()) {
            // Checked for every chip: the visible check mark must follow the checked state.
            EXPECT_EQ(chip->isChecked(), chip->checkMark()->isVisible()) << chip->value().toStdString();
            if (chip->isChecked())
                values.append(chip->value());
        }
        return values;
    }

    // Declared before group, and members start in declaration order, so the window exists when the
    // group is built as its child.
    QWidget window;
    // Parented to window, which deletes it.
    ChipGroup *group = new ChipGroup(options(), &window);
};

TEST_F(ChipGroupTest, TicksAppendInTheOrderChosenAndUntickRemoves)
{
    QSignalSpy changes(group, &ChipGroup::selectionChanged);
    click(QStringLiteral("p3"));
    click(QStringLiteral("p1"));
    // The selection keeps the order of clicks, p3 then p1, while ticked follows the chips' own
    // order, p1 then p3.
    EXPECT_EQ(group->selection(), (QStringList{QStringLiteral("p3"), QStringLiteral("p1")}));
    EXPECT_EQ(ticked(), (QStringList{QStringLiteral("p1"), QStringLiteral("p3")})) << "the chips keep their own order";
    click(QStringLiteral("p3"));
    EXPECT_EQ(group->selection(), QStringList{QStringLiteral("p1")});
    // One emission per click, three in all; the last carries what is left, just p1.
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.last().at(0).toStringList(), QStringList{QStringLiteral("p1")});
}

TEST_F(ChipGroupTest, ASelectionKeepsItsOrderAndTheValuesThatHaveNoChip)
{
    QSignalSpy changes(group, &ChipGroup::selectionChanged);
    // "gone" has no chip, yet it stays in the selection in its place.
    group->setSelection({QStringLiteral("p2"), QStringLiteral("gone"), QStringLiteral("p1")});
    EXPECT_TRUE(changes.isEmpty()) << "a selection set by the program is not a choice";
    EXPECT_EQ(ticked(), (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));

    click(QStringLiteral("p3"));
    click(QStringLiteral("p2"));
    // Clicking p3 appends it and clicking p2 removes it, leaving gone, p1, p3 with "gone" still
    // first.
    EXPECT_EQ(group->selection(), (QStringList{QStringLiteral("gone"), QStringLiteral("p1"), QStringLiteral("p3")}))
        << "the value without a chip is never dropped";
}

TEST_F(ChipGroupTest, AChipShowsItsPictureOrItsInitialsInACircleBesideItsLabel)
{
    const Chip *pictured = group->chip(QStringLiteral("p1"));
    auto *picture = qobject_cast<ferrowin::ui::NetworkImage *>(pictured->avatar());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->address(), QUrl(QStringLiteral("http://127.0.0.1:1/c.png")));
    EXPECT_EQ(picture->size(), QSize(Chip::kAvatarSize, Chip::kAvatarSize));

    const Chip *named = group->chip(QStringLiteral("p2"));
    auto *initials = qobject_cast<ferrowin::ui::InitialsAvatar *>(named->avatar());
    ASSERT_NE(initials, nullptr);
    EXPECT_EQ(initials->initials(), QStringLiteral("LD"));
    // A corner radius of half the avatar size turns the square initials avatar into a circle.
    EXPECT_DOUBLE_EQ(initials->cornerRadius(), Chip::kAvatarSize / 2.0);
    EXPECT_EQ(named->text(), QStringLiteral("Leg Day"));
    EXPECT_EQ(named->accessibleName(), QStringLiteral("Leg Day"));
    // The label is also a child widget named chipLabel, besides the button text and the accessible
    // name.
    EXPECT_EQ(named->findChild<QLabel *>(QStringLiteral("chipLabel"))->text(), QStringLiteral("Leg Day"));
}

TEST_F(ChipGroupTest, ChipsWrapIntoMoreLinesWhenTheWidthIsShort)
{
    const int oneLine = group->heightForWidth(2000);
    // A width of p1's hint plus 4 holds about one chip per line, so three chips need at least
    // three chip heights.
    const int narrow = group->heightForWidth(group->chip(QStringLiteral("p1"))->sizeHint().width() + 4);
    EXPECT_GE(narrow, 3 * group->chip(QStringLiteral("p1"))->sizeHint().height());
    EXPECT_LT(oneLine, narrow);
}

}  // namespace
