#include "app/dataModels/general_notes.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/generalNotes/controllers/general_notes_controller.h"
#include "app/modules/generalNotes/views/general_notes_rows.h"
#include "app/modules/generalNotes/views/general_notes_view.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/ui/fit_text_block.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/virtual_list.h"
#include "support/ctest_labels.h"
#include "support/list_rows.h"
#include "support/shell_list_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using generalNotes::GeneralNotesController;
using generalNotes::GeneralNotesTab1Display;
using generalNotes::GeneralNotesView;
using models::general_notes::GeneralNotes;

const QString kScreen = QStringLiteral("/dashboard/general-notes");
const QString kFormPage = QStringLiteral("/dashboard/common-area");

// Builds the list read the screen is expected to send: the model, sort by title, the message, the
// given conditions under an $and, fifty to a page and the page number. For example,
// listBody(kLive, 2) is the second page of live notes. The keys are listed in the order the
// controller writes them, because the comparisons are on the dumped text.
Json listBody(const Json &conditions, int page = 1)
{
    return {{"useModel", "GeneralNote"},          {"useSort", "noteTitle"}, {"useMessage", "Note Info"},
            {"useWhere", {{"$and", conditions}}}, {"useLimit", 50},         {"usePage", page}};
}

// The condition for live notes only, status 1, as the single element of the $and array.
const Json kLive = Json::array({{{"status", 1}}});

using NotesScreenTest = ::test::ShellListScreenTest<GeneralNotesView, GeneralNotesController>;

class GeneralNotesTest : public NotesScreenTest {
protected:
    // Hands the route to the shell fixture so that openScreen() opens the notes list.
    GeneralNotesTest() : NotesScreenTest(kScreen) {}

    GeneralNotesController *notes() const { return listController(); }

    // The stored live notes in the server's order for the list's sort.
    QStringList storedTitles() const
    {
        // Reads up to 1000 live notes in title order straight from the server, without the screen.
        // The limit is far above the 55 notes the paging test adds.
        const auto reply = server.call(
            QStringLiteral("common/getAll"),
            {{"useModel", "GeneralNote"}, {"useWhere", {{"status", 1}}}, {"useSort", "noteTitle"}, {"useLimit", 1000}},
            token);
        QStringList titles;
        for (const Json &note : reply.body["data"]["docs"])
            titles.append(QString::fromStdString(note["noteTitle"].get<std::string>()));
        return titles;
    }

    QStringList rowTitles() const
    {
        QStringList titles;
        // Each record is a GeneralNotes behind a base pointer, so it is cast to read its title.
        for (const auto &record : notes()->tab1Data.get())
            titles.append(static_cast<const GeneralNotes &>(*record).noteTitle());
        return titles;
    }

    void addNotes(int count)
    {
        for (int n = 0; n < count; ++n) {
            // Titles below ten are zero padded so that text order matches number order; for
            // example, n = 3 gives "Extra note 03" and n = 12 gives "Extra note 12".
            const std::string title = "Extra note " + std::string(n < 10 ? "0" : "") + std::to_string(n);
            // A failed ASSERT here only returns from the helper, which is why the caller wraps it
            // in ASSERT_NO_FATAL_FAILURE.
            ASSERT_EQ(server
                          .call(QStringLiteral("common/insertOne"),
                                {{"useModel", "GeneralNote"}, {"useData", {{"noteTitle", title}, {"noteBody", ""}}}},
                                token)
                          .status,
                      200);
        }
    }

    // Clicks the open form's save button by its object name; form() must already be showing.
    void save() { QTest::mouseClick(form()->findChild<QToolButton *>(QStringLiteral("saveButton")), Qt::LeftButton); }

    GeneralNotesTab1Display *row(int index)
    {
        // qobject_cast yields nullptr when the widget at that position is not a notes row, which
        // the callers assert against.
        return qobject_cast<GeneralNotesTab1Display *>(::test::rowInView(screen()->listArea()->list(), index));
    }
};

TEST_F(GeneralNotesTest, TheListAsksForLiveNotesByTitleAndShowsThemInTheServersOrder)
{
    GeneralNotesView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // Opening the screen sends exactly one read, the first page of live notes.
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].json().dump(), listBody(kLive).dump());
    EXPECT_EQ(notes()->tab1Title.get(), QStringLiteral("Notes"));
    EXPECT_FALSE(rowTitles().isEmpty());
    // The rows must match the server's own order, not an order the client makes up.
    EXPECT_EQ(rowTitles(), storedTitles());
    QStringList sorted = rowTitles();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(rowTitles(), sorted) << "by title";

    GeneralNotesTab1Display *first = row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->findChild<ui::FitTextLabel *>(QStringLiteral("rowTitle"))->text(), rowTitles().at(0));
    EXPECT_EQ(first->findChild<ui::FitTextBlock *>(QStringLiteral("rowBody"))->text(),
              static_cast<const GeneralNotes &>(*notes()->tab1Data.get().at(0)).noteBody());
    EXPECT_TRUE(view->listArea()->searchField()) << "the notes are searched";
    EXPECT_FALSE(view->listArea()->filterButton());
    EXPECT_TRUE(view->addNewButton()->isEnabled());
    EXPECT_EQ(view->addNewButton()->toolTip(), QStringLiteral("Add New"));
}

TEST_F(GeneralNotesTest, ASearchMatchesTitleOrBodyLiterallyBeforeTheStatus)
{
    // Each case gives the typed text, the pattern expected in the request with regex
    // metacharacters escaped, and the rows expected back.
    const struct {
        const char *typed;
        const char *pattern;
        QStringList rows;
    } cases[] = {
        {"locker", "locker", {"Locker keys"}},
        {"TUESDAY", "TUESDAY", {"Water supply"}},  // the body, in another letter case
        {"11 a.m", "11 a\\.m", {}},                // a dot is a dot
        {"(7", "\\(7", {}},
    };
    ASSERT_NE(openScreen(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The count is reset per case so that each search's single read is checked on its own.
        server.reset();
        search(QString::fromUtf8(c.typed));
        const Json regex = {{"$regex", c.pattern}, {"$options", "i"}};
        // The title and body matches are OR-ed together and placed in the $and before the status
        // condition.
        const Json any = {{"$or", Json::array({{{"noteTitle", regex}}, {{"noteBody", regex}}})}};
        ASSERT_EQ(reads().size(), 1u);
        EXPECT_EQ(reads()[0].json().dump(), listBody(Json::array({any, {{"status", 1}}})).dump());
        EXPECT_EQ(rowTitles(), c.rows);
    }
}

TEST_F(GeneralNotesTest, NotesComeFiftyToAPageAndNothingIsAskedPastTheLast)
{
    // 55 notes are added on top of the stored ones. The bounds then require between 51 and 100
    // live notes in all, which is exactly two pages.
    ASSERT_NO_FATAL_FAILURE(addNotes(55));
    const QStringList stored = storedTitles();
    ASSERT_GT(stored.size(), 50);
    ASSERT_LE(stored.size(), 100);
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_EQ(reads().size(), 1u);
    // The first page holds the first 50 stored titles, and the controller flags that more exist.
    EXPECT_EQ(rowTitles(), stored.mid(0, 50));
    EXPECT_TRUE(notes()->tab1MoreData.get());

    server.reset();
    ui::VirtualList *list = screen()->listArea()->list();
    // Scrolling to the bottom of the list triggers the next page, which is awaited until the row
    // count reaches the stored count.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    waitForList();
    EXPECT_EVENTUALLY(notes()->tab1Data.get().size() == stored.size());
    ASSERT_EQ(reads().size(), 1u);
    EXPECT_EQ(reads()[0].json().dump(), listBody(kLive, 2).dump());
    EXPECT_EQ(rowTitles(), stored);
    EXPECT_FALSE(notes()->tab1MoreData.get());

    server.reset();
    ::test::finish(notes()->fetchDataTab1());
    EXPECT_TRUE(reads().empty()) << "no page after the last";
}

TEST_F(GeneralNotesTest, ANewNoteIsInsertedWithTheListBodyAndAnEditedOneUpdatedByItsId)
{
    GeneralNotesView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // Keeps the body of the last list read; the insert is expected to be that body plus useData.
    const Json lastList = notes()->fetchTab1;
    EXPECT_EQ(lastList.dump(), listBody(kLive).dump()) << "the list keeps the body it sent";
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    EXPECT_EQ(form()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("New Note Info"));
    // A title of blanks is refused, and nothing goes out.
    type("noteTitle", QStringLiteral("   "));
    // The form checks the blank title before any request, so the page stays on the form and the
    // error label shows.
    save();
    settle();
    EXPECT_EQ(router.current().name, kFormPage);
    EXPECT_TRUE(screenRequests().empty());
    auto *error = form()->findChild<QLabel *>(QStringLiteral("noteTitleError"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("This field cannot be empty."));

    // Typing replaces the blanks with a real title.
    type("noteTitle", QStringLiteral("Mats cleaned"));
    save();
    waitForList();
    const auto inserts = server.requestsTo(QStringLiteral("common/insertOne"));
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].method, "POST");
    Json expected = lastList;
    // The body field was never touched, so it goes out as an empty string.
    expected["useData"] = {{"noteTitle", "Mats cleaned"}, {"noteBody", ""}};
    EXPECT_EQ(inserts[0].json().dump(), expected.dump()) << "an empty description is saved as it is";
    // After saving, the router is back on the list at tab 0, and the list is read again.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 0}}));
    EXPECT_TRUE(rowTitles().contains(QStringLiteral("Mats cleaned"))) << "the list was loaded again";
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);

    // The new note's row and its id are found for the edit, which is expected to target that id.
    const int index = rowTitles().indexOf(QStringLiteral("Mats cleaned"));
    const QString id = static_cast<const GeneralNotes &>(*notes()->tab1Data.get().at(index)).id();
    server.reset();
    GeneralNotesTab1Display *shown = row(index);
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    EXPECT_EQ(form()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("Edit Note Info"));
    // Commits the form's fields so that values() shows what the edit form was filled with: the
    // stored title and the empty body.
    form()->form()->save();
    EXPECT_EQ(form()->form()->values().toJson().dump(), Json({{"noteTitle", "Mats cleaned"}, {"noteBody", ""}}).dump());
    auto *body = form()->findChild<forms::MultiLineTextField *>(QStringLiteral("noteBody"));
    ASSERT_NE(body, nullptr);
    body->setValue(QStringLiteral("Every evening\nafter 9 pm"));
    save();
    waitForList();
    const auto updates = server.requestsTo(QStringLiteral("common/updateOne"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].method, "PUT");
    // The update is built on a fresh list body rather than lastList, with useData and
    // useUpdateWhere holding the note's id as a string.
    expected = listBody(kLive);
    expected["useData"] = {{"noteTitle", "Mats cleaned"}, {"noteBody", "Every evening\nafter 9 pm"}};
    expected["useUpdateWhere"] = id.toStdString();
    EXPECT_EQ(updates[0].json().dump(), expected.dump());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
}

TEST_F(GeneralNotesTest, TheLayoutIsSoundAtEachWidth)
{
    ASSERT_NE(openScreen(), nullptr);
    // settle() is passed in to run between widths, so each layout is checked after it settles.
    expectShellLayoutSound([this] { settle(); });
}

// The date box shows the calendar date written in the stored time stamp, in every zone.
class GeneralNotesDateTest : public ::testing::Test {};

// Attaches the timezone label to this suite through the project's label macro.
FERROWIN_SUITE_LABEL(GeneralNotesDateTest, timezone);

TEST_F(GeneralNotesDateTest, TheDateBoxShowsTheStoredDayInEveryZone)
{
    // Each case gives a stored time stamp and the day and month-year texts the row must show for
    // it.
    const struct {
        const char *updatedAt;
        const char *day;
        const char *monthYear;
    } cases[] = {
        {"2024-03-05T22:10:00.000Z", "05", "Mar - 2024"},  // past midnight in Kolkata
        {"2024-03-05T00:30:00.000Z", "05", "Mar - 2024"},  // the evening before west of UTC
        {"2024-12-31T23:59:59.999Z", "31", "Dec - 2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.updatedAt);
        // A fresh controller per case, with no server behind it, holds the single record the row
        // reads.
        GeneralNotesController controller;
        const Json note = {
            {"_id", "65f000000000000000000001"}, {"noteTitle", "Stamp"},    {"noteBody", ""}, {"status", 1},
            {"createdAt", c.updatedAt},          {"updatedAt", c.updatedAt}};
        controller.tab1Data.set(RecordList{std::make_shared<const GeneralNotes>(GeneralNotes::fromJson(note))});
        // The row is built straight from the controller at index 0, outside any list.
        GeneralNotesTab1Display shown(controller, 0);
        EXPECT_EQ(shown.findChild<QLabel *>(QStringLiteral("dateBoxDay"))->text(), QString::fromLatin1(c.day));
        EXPECT_EQ(shown.findChild<QLabel *>(QStringLiteral("dateBoxMonthYear"))->text(),
                  QString::fromLatin1(c.monthYear));
    }
}

}  // namespace
