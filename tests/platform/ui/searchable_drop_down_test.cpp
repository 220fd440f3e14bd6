/*
 * Tests SearchableDropDown through a fixture that puts one drop-down in a shown window and gives
 * it hooks for drawing, matching by id and filtering by a lowercase key. The tests cover four
 * behaviours: the hint giving way to the chosen item, searching and choosing in the dialog popup
 * or a bottom sheet, how a chosen item is drawn and compared, and how the choice survives a new
 * item list. Several tests depend on the fixture's item order p1, p2, p3.
 */
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/searchable_drop_down.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "support/wait.h"

using ferrowin::ui::BottomSheet;
using ferrowin::ui::ChoicePopup;
using ferrowin::ui::SearchableDropDown;

namespace {

// Items as maps with an id, a search key and a title, drawn by hooks as a screen draws
// its own items.
QVariant item(const QString &id, const QString &title)
{
    // The key is the lowercased title, so the filter can compare it with a lowercased query; for
    // example "Gold Monthly" gets the key "gold monthly".
    return QVariantMap{
        {QStringLiteral("id"), id}, {QStringLiteral("key"), title.toLower()}, {QStringLiteral("title"), title}};
}

class SearchableDropDownTest : public ::testing::Test {
protected:
    SearchableDropDownTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(dropDown);
        dropDown->setAccessibleName(QStringLiteral("Package"));
        dropDown->setHint(QStringLiteral("Select Package"));
        // The first hook draws the chosen item as a label the tests find by the name
        // "chosenTitle". The second hook draws each list row and records, in drawnSelected, the id
        // of every row it is asked to draw as selected.
        dropDown->setViews(
            [](QWidget *parent, const QVariant &chosen) -> QWidget * {
                auto *label = new QLabel(chosen.toMap().value(QStringLiteral("title")).toString(), parent);
                label->setObjectName(QStringLiteral("chosenTitle"));
                return label;
            },
            [this](QWidget *parent, const QVariant &row, bool isSelected) -> QWidget * {
                if (isSelected)
                    drawnSelected.append(row.toMap().value(QStringLiteral("id")).toString());
                auto *label = new QLabel(row.toMap().value(QStringLiteral("title")).toString(), parent);
                label->setAccessibleName(label->text());
                return label;
            });
        // Two items are the same when their ids match, whatever their titles, so a copy with
        // another title or no title still counts as the chosen item.
        dropDown->setSame([](const QVariant &a, const QVariant &b) {
            return a.toMap().value(QStringLiteral("id")) == b.toMap().value(QStringLiteral("id"));
        });
        // Matching is a case-insensitive substring test, because the key is already lowercase and
        // the query is lowered here. For example, "GOLD" becomes "gold" and matches p1 and p3.
        dropDown->setFilter([](const QVariant &row, const QString &query) {
            return row.toMap().value(QStringLiteral("key")).toString().contains(query.toLower());
        });
        // This order fixes the row indices the tests use: Silver Yearly, p2, is row 1.
        dropDown->setItems({item("p1", "Gold Monthly"), item("p2", "Silver Yearly"), item("p3", "Gold Yearly")});
        window.resize(900, 700);
        window.show();
    }

    // Rows the filter hides are skipped. When no list exists because the popup is closed, the null
    // check makes the result an empty list.
    QStringList shownTitles() const
    {
        QStringList titles;
        QListWidget *list = dropDown->choiceList();
        for (int row = 0; list && row < list->count(); ++row) {
            if (!list->item(row)->isHidden())
                titles << list->item(row)->data(Qt::AccessibleTextRole).toString();
        }
        return titles;
    }

    QWidget window;
    // The layout in the constructor reparents the drop-down into window, so window's destruction
    // releases it.
    SearchableDropDown *dropDown = new SearchableDropDown;
    // Ids of the rows drawn as selected, in drawing order.
    QStringList drawnSelected;
};

TEST_F(SearchableDropDownTest, ShowsTheHintUntilAnItemIsChosen)
{
    auto *hint = dropDown->findChild<QLabel *>(QStringLiteral("searchDropHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Select Package"));
    dropDown->setSelectedItem(item("p2", "Silver Yearly"));
    auto *chosen = dropDown->findChild<QLabel *>(QStringLiteral("chosenTitle"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->text(), QStringLiteral("Silver Yearly"));
    // After a choice, the hint label is gone from the widget tree, not merely hidden.
    EXPECT_EQ(dropDown->findChild<QLabel *>(QStringLiteral("searchDropHint")), nullptr);
}

TEST_F(SearchableDropDownTest, SearchNarrowsTheListAndAClickChoosesAndCloses)
{
    // A mouse click on the drop-down opens its default popup, which is a dialog of fixed width and
    // bounded height.
    QTest::mouseClick(dropDown, Qt::LeftButton);
    auto *dialog = qobject_cast<QDialog *>(dropDown->popup());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width(), 500);
    EXPECT_LE(dialog->height(), 600);
    EXPECT_EQ(shownTitles(), (QStringList{"Gold Monthly", "Silver Yearly", "Gold Yearly"}));

    // "GOLD" leaves Gold Monthly and Gold Yearly. "platinum" matches no key, and "yearly" leaves
    // Silver Yearly and Gold Yearly.
    dropDown->searchBox()->setText(QStringLiteral("GOLD"));
    EXPECT_EQ(shownTitles(), (QStringList{"Gold Monthly", "Gold Yearly"}));
    dropDown->searchBox()->setText(QStringLiteral("platinum"));
    EXPECT_TRUE(shownTitles().isEmpty());
    dropDown->searchBox()->setText(QStringLiteral("yearly"));

    QSignalSpy chosen(dropDown, &SearchableDropDown::selectionChanged);
    QListWidget *list = dropDown->choiceList();
    // The shown rows come first, in their order: "Gold Yearly" is the second.
    ASSERT_EQ(list->item(1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Gold Yearly"));
    // The click is aimed at the centre of the row's rectangle in the list's viewport, where mouse
    // events are delivered.
    const QRect goldYearly = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, goldYearly.center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(dropDown->selectedItem().toMap().value("id"), "p3");
    // The popup closes after the click is handled, so the test polls for it instead of checking
    // right away.
    QTRY_COMPARE_WITH_TIMEOUT(dropDown->popup(), nullptr, ::test::kEventWaitMs);
}

TEST_F(SearchableDropDownTest, EnterInTheSearchTakesTheFirstRowLeft)
{
    dropDown->openPopup();
    // Only Silver Yearly matches "silver", so it is the first shown row that Enter takes.
    dropDown->searchBox()->setText(QStringLiteral("silver"));
    QTest::keyClick(dropDown->searchBox(), Qt::Key_Return);
    EXPECT_EQ(dropDown->selectedItem().toMap().value("id"), "p2");
}

TEST_F(SearchableDropDownTest, TheChosenItemIsDrawnAsSelectedInTheList)
{
    // Another copy of the same item (same id) counts as the chosen one.
    dropDown->setSelectedItem(item("p2", "Silver Yearly"));
    // The popup is opened after the choice, so the row hook runs with isSelected true for p2
    // alone, and the current row becomes 1, p2's index.
    dropDown->openPopup();
    EXPECT_EQ(drawnSelected, QStringList{"p2"});
    EXPECT_EQ(dropDown->choiceList()->currentRow(), 1);
    QSignalSpy chosen(dropDown, &SearchableDropDown::selectionChanged);
    // A map with only the matching id is the same item under setSame, so choosing it again emits
    // nothing.
    dropDown->setSelectedItem(QVariant(QVariantMap{{"id", "p2"}}));
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(SearchableDropDownTest, OpensAsABottomSheetOfAtMostTheGivenHeight)
{
    // The style hook is asked with the top-level window. It returns a bottom sheet whose last
    // field, 500, caps the content height checked below.
    dropDown->setPopupStyle([this](const QWidget *asked) {
        EXPECT_EQ(asked, &window);
        return ChoicePopup{ChoicePopup::Kind::BottomSheet, 0, 500};
    });
    dropDown->openPopup();
    BottomSheet *sheet = BottomSheet::containing(dropDown->choiceList());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(dropDown->popup(), sheet);
    EXPECT_LE(sheet->content()->maximumHeight(), 500);
    // The click is sent as the list's itemClicked signal rather than as a mouse event, and this
    // still chooses row 0, p1.
    dropDown->choiceList()->itemClicked(dropDown->choiceList()->item(0));
    EXPECT_EQ(dropDown->selectedItem().toMap().value("id"), "p1");
}

TEST_F(SearchableDropDownTest, NewItemsWithoutTheChosenOneClearTheChoice)
{
    dropDown->setSelectedItem(item("p1", "Gold Monthly"));
    QSignalSpy chosen(dropDown, &SearchableDropDown::selectionChanged);
    // p1 is still in the list, only with a new title, so the choice is kept silently. The next
    // list lacks p1, so the choice is cleared with exactly one signal.
    dropDown->setItems({item("p1", "Gold Monthly (new price)"), item("p2", "Silver Yearly")});
    EXPECT_EQ(chosen.count(), 0);
    dropDown->setItems({item("p2", "Silver Yearly")});
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_FALSE(dropDown->selectedItem().isValid());
}

}  // namespace
