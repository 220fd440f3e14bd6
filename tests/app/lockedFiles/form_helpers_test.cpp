/*
 * Tests the form helpers: prepareInputForm picks which tab's form opens and what edit reference is
 * kept, innerPageValidation and outerPageValidation check a form before saving, and the searchable
 * drop-down builders and fields show their items. RecordingListController and RecordingPage act as
 * controllers and record which form method or save ran. FormPageTest registers a form under the
 * global form key with one required field, so validation can pass or fail. PackageChoiceTest and
 * the date field test build real fields and read back what they show.
 */
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/searchable_drop_down.h"
#include "platform/forms/fields.h"
#include "platform/forms/validators.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <vector>
#include "support/ctest_labels.h"
#include "support/program_screens.h"
#include "support/wait.h"

namespace v = ferrowin::forms::validators;
using ferrowin::FormMode;
using ferrowin::GlobalController;
using ferrowin::SearchableDropDown;

namespace {

// A list controller that records which form operations ran, with the edit reference
// they found, and refuses edits as a user without the edit right would be refused.
class RecordingListController : public ferrowin::ListFormContract {
public:
    // Each tab entry passes its own number to open, so the record shows which tab ran.
    void myFormTab1(FormMode mode, const QString &reference) override { open(1, mode, reference); }
    void myFormTab2(FormMode mode, const QString &reference) override { open(2, mode, reference); }
    void myFormTab3(FormMode mode, const QString &reference) override { open(3, mode, reference); }
    QCoro::Task<> saveFormData1() override
    {
        saves.push_back(1);
        co_return;
    }
    QCoro::Task<> saveFormData2() override
    {
        saves.push_back(2);
        co_return;
    }

    bool editAllowed = true;
    std::vector<QString> opened;  // "<tab> <mode> <reference found>"
    std::vector<int> saves;

private:
    // Records the reference as found on entry, before any change. Then, only in Edit mode with the
    // right granted, it stores the new reference, so a refused edit keeps what prepareInputForm
    // left.
    void open(int tab, FormMode mode, const QString &reference)
    {
        const QString modeName = mode == FormMode::Edit ? QStringLiteral("EDIT") : QStringLiteral("NEW");
        // arg(tab) fills %1, then arg(modeName, reference) fills %2 and %3.
        opened.push_back(QStringLiteral("%1 %2 %3").arg(tab).arg(modeName, formEditReference.get()));
        if (mode == FormMode::Edit && editAllowed)
            formEditReference.set(reference);
    }
};

class RecordingPage : public ferrowin::PageFormContract {
public:
    QCoro::Task<> saveFormData() override
    {
        ++saves;
        co_return;
    }
    int saves = 0;
};

// The generic form page's body: a form under the global form key with one required field.
class FormPageTest : public ::testing::Test {
protected:
    FormPageTest()
    {
        global.isSubmitting.set(false);
        // Parented to page and built with the global formKey, so the helpers reach it through
        // global.formKey.
        auto *form = new ferrowin::forms::Form(global.formKey, &page);
        new QVBoxLayout(form);
        field = new ferrowin::forms::TextField(QStringLiteral("accessName"), QStringLiteral("Access Level Name"),
                                               {v::required()});
        form->layout()->addWidget(field);
        // The page is shown so validation can move focus to the field.
        page.show();
    }

    GlobalController global{::test::programScreens().menuTree()};
    QWidget page;
    ferrowin::forms::TextField *field;
    RecordingListController controller;
};

}  // namespace

TEST(PrepareInputForm, StartsFromANewRecordAndOpensTheTabsForm)
{
    // The reference starts as "earlier", and every case sees "0" on opening, so prepareInputForm
    // resets it first. Tabs 0 to 2 map to myFormTab1 to 3, while tabs 3 and -1 open nothing but
    // still end at "0". For example, tab 1 in Edit records "2 EDIT 0" and then stores "rec42".
    const struct {
        int tab;
        FormMode mode;
        bool editAllowed;
        std::vector<QString> opened;
        QString referenceAfter;
    } cases[] = {
        {0, FormMode::New, true, {"1 NEW 0"}, "0"},
        {1, FormMode::Edit, true, {"2 EDIT 0"}, "rec42"},
        {2, FormMode::Edit, true, {"3 EDIT 0"}, "rec42"},
        {0, FormMode::Edit, false, {"1 EDIT 0"}, "0"},  // edit right refused
        {3, FormMode::New, true, {}, "0"},
        {-1, FormMode::Edit, true, {}, "0"},
    };
    for (const auto &c : cases) {
        RecordingListController controller;
        controller.editAllowed = c.editAllowed;
        controller.formEditReference.set(QStringLiteral("earlier"));
        ferrowin::prepareInputForm(controller, c.mode, c.tab, QStringLiteral("rec42"));
        EXPECT_EQ(controller.opened, c.opened) << c.tab << int(c.mode);
        EXPECT_EQ(controller.formEditReference.get(), c.referenceAfter) << c.tab << int(c.mode);
    }
}

TEST_F(FormPageTest, ValidFormSetsSubmittingAndRunsTheTabsSave)
{
    field->setValue(QStringLiteral("Manager"));
    // Tab 0 runs saveFormData1, and tabs 1 and 5 both run saveFormData2.
    for (const auto &[tab, save] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {5, 2}}) {
        controller.saves.clear();
        global.isSubmitting.set(false);
        ferrowin::innerPageValidation(controller, tab);
        EXPECT_EQ(controller.saves, std::vector<int>{save}) << tab;
        EXPECT_TRUE(global.isSubmitting.get());
    }
    // The value entered is readable through the form the global key points to.
    EXPECT_EQ(global.formKey.currentForm()->values().value(QStringLiteral("accessName")), "Manager");
}

TEST_F(FormPageTest, InvalidFormSendsNothingAndFocusesTheField)
{
    ferrowin::innerPageValidation(controller, 0);
    EXPECT_TRUE(controller.saves.empty());
    EXPECT_FALSE(global.isSubmitting.get());
    EXPECT_EQ(field->errorText(), "This field cannot be empty.");
    // Focus goes to the invalid field's line edit.
    EXPECT_EQ(page.focusWidget(), field->lineEdit());
}

TEST_F(FormPageTest, ARenewedKeyWithoutItsFormSendsNothing)
{
    field->setValue(QStringLiteral("Manager"));
    // A fresh FormKey has no form registered, so validation finds nothing to check and neither
    // saves nor sets the busy flag.
    global.formKey = ferrowin::forms::FormKey();
    ferrowin::innerPageValidation(controller, 0);
    EXPECT_TRUE(controller.saves.empty());
    EXPECT_FALSE(global.isSubmitting.get());
}

TEST(OuterPageValidation, ValidatesThePagesOwnFormAndTakesTheFocusFromItsFields)
{
    RecordingPage controller;
    QWidget page;
    // This form uses the page's own builderFormKey, not the global key.
    auto *form = new ferrowin::forms::Form(controller.builderFormKey, &page);
    auto *password = new ferrowin::forms::TextField(QStringLiteral("loginPassword"), QStringLiteral("Password"),
                                                    {v::required()}, form);
    page.show();
    // Making the page the active window lets the field really gain focus and then lose it.
    QApplication::setActiveWindow(&page);
    password->lineEdit()->setFocus();

    password->setValue(QStringLiteral("secret"));
    ferrowin::outerPageValidation(&page, controller);
    EXPECT_EQ(controller.saves, 1);
    // After a valid save, focus is taken away from the field.
    EXPECT_FALSE(password->lineEdit()->hasFocus());
    EXPECT_EQ(form->values().value(QStringLiteral("loginPassword")), "secret");

    password->setValue(QString());
    ferrowin::outerPageValidation(&page, controller);
    // The count stays at 1, so an empty required field blocks the save.
    EXPECT_EQ(controller.saves, 1);
    EXPECT_EQ(password->errorText(), "This field cannot be empty.");
}

TEST(SearchableDropDownItems, SameIdIsTheSameItemAndSearchIgnoresCase)
{
    // The first value is the id. renamed shares gold's id but not its text, while silver shares
    // its text but not its id.
    const SearchableDropDown gold{"p1", "gold plan", "Gold Plan", "12 Month [₹12,000.00]"};
    const SearchableDropDown renamed{"p1", "gold plus", "Gold Plus", ""};
    const SearchableDropDown silver{"p2", "gold plan", "Gold Plan", ""};
    // searchCompare matches on the id alone.
    EXPECT_TRUE(ferrowin::searchCompare(gold, renamed));
    EXPECT_FALSE(ferrowin::searchCompare(gold, silver));

    // Matching is a case-insensitive substring test, such as "d pl" against "gold plan". An empty
    // query matches everything.
    const struct {
        const char *query;
        bool passes;
    } queries[] = {{"", true}, {"GOLD", true}, {"d pl", true}, {"Plan", true}, {"silver", false}};
    for (const auto &q : queries)
        EXPECT_EQ(ferrowin::searchFilter(gold, QString::fromUtf8(q.query)), q.passes) << q.query;
}

TEST(SearchableDropDownItems, RowsShowTitleAndSubtitleOnlyWhenThereIsOne)
{
    QWidget context;
    const SearchableDropDown gold{"p1", "gold plan", "<b>Gold</b>", "12 Month"};
    QWidget *row = ferrowin::searchPopBuilder(&context, gold, true);
    const auto *title = row->findChild<QLabel *>(QStringLiteral("searchPopTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "<b>Gold</b>");
    // The title is plain text, so "<b>Gold</b>" shows its tags instead of bold text.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_NE(row->findChild<QLabel *>(QStringLiteral("searchPopSubtitle")), nullptr);
    // Passing true, as for the chosen row, gives its tile a border; passing false leaves the style
    // sheet empty.
    EXPECT_TRUE(row->findChild<QWidget *>(QStringLiteral("searchPopTile"))->styleSheet().contains("border"));

    QWidget *plain = ferrowin::searchPopBuilder(&context, {"p2", "silver", "Silver", ""}, false);
    EXPECT_EQ(plain->findChild<QLabel *>(QStringLiteral("searchPopSubtitle")), nullptr);
    EXPECT_TRUE(plain->findChild<QWidget *>(QStringLiteral("searchPopTile"))->styleSheet().isEmpty());

    // With nothing chosen, the drop builder returns a widget of zero size.
    EXPECT_EQ(ferrowin::searchDropBuilder(&context, std::nullopt)->size(), QSize(0, 0));
    EXPECT_EQ(static_cast<QLabel *>(ferrowin::searchDropBuilder(&context, gold))->text(), "<b>Gold</b>");
}

// A reader hears a row as the whole item: two packages of one name differ by their
// duration and price.
TEST(SearchableDropDownItems, ARowIsReadWithItsSubtitle)
{
    QWidget context;
    // The subtitle "30 Days [₹2,500.00]" is read as "30 Days, ₹2,500.00", with the brackets
    // dropped. An empty subtitle leaves just the title.
    const struct {
        SearchableDropDown item;
        const char *said;
    } cases[] = {
        {{"p1", "personal training", "Personal Training", "30 Days [\u20B92,500.00]"},
         "Personal Training, 30 Days, \u20B92,500.00"},
        {{"p2", "silver", "Silver", ""}, "Silver"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(ferrowin::searchPopBuilder(&context, c.item, false)->accessibleName(), QString::fromUtf8(c.said));
    }
}

namespace {

// The package choice as the member and subscription forms build it.
class PackageChoiceTest : public ::testing::Test {
protected:
    PackageChoiceTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        window.show();
    }

    QWidget window;
    ferrowin::SearchableDropDown gold{"p1", "gold monthly", "Gold Monthly", "1 Months [₹1,000.00]"};
    ferrowin::SearchableDropDown silver{"p2", "silver yearly", "Silver Yearly", ""};
    // The field offers both packages, starts on silver and is required.
    ferrowin::forms::SearchableDropDownField *field =
        ferrowin::formSearchableDropDownField("memberEnquiryPackage", "Interested In Package", "Select Package",
                                              {gold, silver}, silver, {ferrowin::forms::validators::required()});
};

TEST_F(PackageChoiceTest, IsValuedByTheChosenPackagesId)
{
    // The field's value is the chosen package's id, while its label shows the main value.
    EXPECT_EQ(field->value(), QVariant("p2"));
    EXPECT_EQ(field->findChild<QLabel *>(QStringLiteral("searchDropValue"))->text(), QStringLiteral("Silver Yearly"));
    field->setValue(QStringLiteral("p1"));
    EXPECT_EQ(field->dropDown()->selectedItem().value<ferrowin::SearchableDropDown>().mainValue, "Gold Monthly");
}

TEST_F(PackageChoiceTest, OpensAsADialogOnADesktopWideWindowAndAsASheetOtherwise)
{
    struct Case {
        int width;
        bool dialog;
    };
    // A window 1280 wide gets a dialog and one 700 wide gets a bottom sheet.
    for (const Case c : {Case{1280, true}, Case{700, false}}) {
        window.resize(c.width, 700);
        field->dropDown()->openPopup();
        QWidget *popup = field->dropDown()->popup();
        ASSERT_NE(popup, nullptr) << c.width;
        EXPECT_EQ(popup->inherits("QDialog"), c.dialog) << c.width;
        EXPECT_EQ(popup->inherits("ferrowin::ui::BottomSheet"), !c.dialog) << c.width;
        // Rows are the shared popup rows, the chosen one outlined.
        EXPECT_EQ(field->dropDown()->choiceList()->count(), 2);
        field->dropDown()->searchBox()->setText(QStringLiteral("GOLD"));
        // After searching "GOLD", the silver row at index 1 is hidden.
        EXPECT_TRUE(field->dropDown()->choiceList()->item(1)->isHidden());
        field->dropDown()->closePopup();
        // The popup does not close at once, so the loop waits for it to be gone before the next
        // width.
        QTRY_COMPARE_WITH_TIMEOUT(field->dropDown()->popup(), nullptr, ::test::kEventWaitMs);
    }
}

FERROWIN_SUITE_LABEL(FormDateField, timezone);

TEST(FormDateField, ShowsTheFormsDateFormAndStaysUnsetWithoutAValue)
{
    // The last argument becomes the picker's last date. The date shows in the form's "ddd,
    // dd-MM-yyyy" style.
    auto *dob = ferrowin::formDateField("memberDob", "Date Of Birth", QDate(1990, 1, 1), {}, {}, QDate(2026, 1, 1));
    auto *anniversary = ferrowin::formDateField("memberAnniversary", "Date Of Anniversary", {});
    EXPECT_EQ(dob->dateEdit()->lineEdit()->text(), QStringLiteral("Mon, 01-01-1990"));
    EXPECT_EQ(dob->dateEdit()->lastDate(), QDate(2026, 1, 1));
    // With no starting date, the field's value stays invalid instead of defaulting to a date.
    EXPECT_FALSE(anniversary->value().isValid());
    // Neither field has a parent, so each is deleted by hand.
    delete dob;
    delete anniversary;
}

}  // namespace
