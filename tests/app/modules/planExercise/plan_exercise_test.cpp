/*
 * A GoogleTest suite that drives the plan-exercise screen through a real window and a fake server:
 * tab 0 lists exercise plans and tab 1 lists exercises. Each test opens the screen through the
 * router and waits until no list load or save is running. It reads rows from the controller's tab
 * data, scrolls them into view, and opens the shared form page through a row's trailing icon or
 * the Add New button. It then checks the exact JSON bodies the server logged. Tests call
 * server.reset() right before the action under test, so onlyRequestTo and exerciseReads see only
 * the requests that action sent.
 */
#include "app/dataModels/exercise.h"
#include "app/dataModels/exercise_plan.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/planExercise/controllers/plan_exercise_controller.h"
#include "app/modules/planExercise/views/plan_exercise_view.h"
#include "app/routes/app_pages.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/navigation/router.h"
#include "platform/services/pickers.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/virtual_list.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/list_rows.h"
#include "support/list_search.h"
#include "support/picture_file.h"
#include "support/screen_window_client.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using planExercise::PlanExerciseController;
using planExercise::PlanExerciseView;

// Route names: the screen under test, the form page that both Add New and a row's edit icon open,
// and the home page.
const QString kScreen = QStringLiteral("/dashboard/plan-exercise");
const QString kFormPage = QStringLiteral("/dashboard/common-area");
const QString kHome = QStringLiteral("/dashboard/home-page");

// The demo club's plans and exercises in name order.
const QStringList kPlans = {"Back Day", "Cardio Burn", "Chest Day", "Leg Day"};
// The twelve live exercises, which appear as tab 1's rows and as the plan form's blocks, in this
// order in both places.
const QStringList kExercises = {"Back Squat",     "Barbell Row", "Bench Press", "Bicep Curl",
                                "Cycling",        "Deadlift",    "Leg Press",   "Lunges",
                                "Overhead Press", "Plank",       "Pull Up",     "Treadmill Run"};

// The exact body the plans tab sends to common/getAll. Tests compare dump() strings, and
// ordered_json keeps insertion order, so a body with the same keys in another order would not
// match.
Json plansBody(const Json &conditions)
{
    return {{"useModel", "ExercisePlan"},
            {"useSort", "exercisePlanName"},
            {"useMessage", "Exercise Plan Info"},
            {"useWhere", {{"$and", conditions}}},
            {"useLimit", 1000},
            {"usePage", 1}};
}

// The exercises tab's list body. The page argument lets a test match the plan form reading the
// library page by page, as in the second-page test where 1012 exercises with a limit of 1000 need
// pages 1 and 2.
Json exercisesBody(const Json &conditions, int page = 1)
{
    return {{"useModel", "Exercise"},
            {"useSort", "exerciseName"},
            {"useMessage", "Exercise Info"},
            {"useWhere", {{"$and", conditions}}},
            {"useLimit", 1000},
            {"usePage", page}};
}

// The filter a load sends when nothing is searched: a one-element $and list keeping records whose
// status is 1.
Json liveOnly()
{
    return Json::array({{{"status", 1}}});
}

// One element of a plan's exercisePlan array, with its keys in the order the app sends them so
// dumps compare equal; an empty string stands for a field left blank.
Json entry(const std::string &exerciseId, const char *set, const char *rep, const char *tempo, const char *rest)
{
    return {{"exerciseId", exerciseId},
            {"exerciseSet", set},
            {"exerciseRep", rep},
            {"exerciseTempo", tempo},
            {"exerciseRest", rest}};
}

class PlanExerciseTest : public ::test::ScreenWindowClient {
protected:
    PlanExerciseTest() : ScreenWindowClient(PicturesAtEnd::NotAwaited) {}

    // Returns null if the screen never becomes current within the wait.
    PlanExerciseView *openScreen(const nav::RouteArguments &arguments = {})
    {
        leaveTo(kScreen, arguments);
        return waitForScreen();
    }

    // The screen once its first load is over and no list or save is running.
    PlanExerciseView *waitForScreen()
    {
        // Requiring a logged getAll keeps the wait from passing right after navigation, before the
        // first load has started and while every loading flag is still false.
        EXPECT_EVENTUALLY(screen() && !controller()->isPageLoading.get() && !controller()->isLoadingTab1.get()
                          && !controller()->isLoadingTab2.get() && !global.isSubmitting.get()
                          && !server.requestsTo(QStringLiteral("common/getAll")).empty());
        // Flushes deleteLater'd widgets so views left over from an earlier route are gone before
        // screen() searches the window's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen();
    }

    PlanExerciseView *screen() const
    {
        // While the router is on another route, the screen counts as absent, even if a view widget
        // still exists.
        if (router.current().name != kScreen)
            return nullptr;
        for (PlanExerciseView *view : window.findChildren<PlanExerciseView *>()) {
            // A view still drawing its skeleton counts too, so tests can check the skeleton before
            // the first load ends. The first match wins.
            if (view->isVisible() || view->showsSkeleton())
                return view;
        }
        return nullptr;
    }

    // Looked up in the state registry, not through the view, so its flags can be read while the
    // view is being rebuilt.
    PlanExerciseController *controller() const { return state::Registry::instance().find<PlanExerciseController>(); }

    template <typename W>
    W *on(QWidget *page, const char *name) const
    {
        return ::test::childNamed<W>(page, name);
    }

    BaseTabDisplayArea *area(int tab) const
    {
        // Tab 0 maps to the plans area; any other number maps to the exercises area.
        return on<BaseTabDisplayArea>(screen(), tab == 0 ? "tabDisplayArea0" : "tabDisplayArea1");
    }

    QStringList rowTitles(int tab) const
    {
        QStringList titles;
        // Read from the controller's loaded records, not from row widgets, so the titles are right
        // even before the virtual list redraws. A record without the name field gives an empty
        // title.
        for (const auto &record : controller()->tab(tab)->data.get())
            titles.append(QString::fromStdString(
                record->field(tab == 0 ? "exercisePlanName" : "exerciseName").value_or("").get<std::string>()));
        return titles;
    }

    void search(int tab, const QString &text)
    {
        QLineEdit *field = area(tab)->searchField();
        // ASSERT in a void helper only returns from the helper; the calling test goes on.
        ASSERT_NE(field, nullptr);
        ::test::searchFor(field, text);
    }

    // The row of the tab with this title, scrolled into view.
    QWidget *row(int tab, const QString &title) const
    {
        // The record's index in the controller data is used as its row index in the virtual list.
        const int index = rowTitles(tab).indexOf(title);
        EXPECT_GE(index, 0) << title.toStdString();
        ui::VirtualList *list = area(tab)->list();
        // The list takes the loaded records in on its next redraw.
        if (index < 0 || !QTest::qWaitFor([&] { return list->rowCount() > index; }, ::test::kEventWaitMs))
            return nullptr;
        return ::test::rowInView(list, index);
    }

    void editRow(int tab, const QString &title)
    {
        QWidget *shown = row(tab, title);
        ASSERT_NE(shown, nullptr) << title.toStdString();
        // The trailing icon is built with the row, possibly after the row appears, so it is
        // awaited before the click.
        ASSERT_EVENTUALLY(shown->findChild<ListTrailingIcon *>());
        QTest::mouseClick(shown->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    }

    commonArea::CommonAreaView *formPage() const { return ::test::shownFormPage(window); }

    void type(const QString &field, const QString &text) { ::test::retype(formPage(), qPrintable(field), text); }

    void tick(const std::string &exerciseId)
    {
        // Each exercise block's checkbox is named by the exercise id. A click toggles it, so
        // ticking an already ticked exercise unticks it.
        auto *box = on<forms::CheckboxField>(formPage(), exerciseId.c_str());
        ASSERT_NE(box, nullptr) << exerciseId;
        QTest::mouseClick(box->checkBox(), Qt::LeftButton);
    }

    void save() { QTest::mouseClick(on<QToolButton>(formPage(), "saveButton"), Qt::LeftButton); }

    // The names of the exercises whose blocks the plan form shows, in order, and the ids
    // of the ticked ones.
    struct Blocks {
        QStringList names;
        QStringList ticked;
    };
    // Walks the form's fields in form order and keeps only checkbox fields, one per exercise
    // block, taking each name from the checkbox's accessible name.
    Blocks blocks() const
    {
        Blocks shown;
        for (forms::Field *field : formPage()->form()->fields()) {
            auto *box = qobject_cast<forms::CheckboxField *>(field);
            if (!box)
                continue;
            shown.names.append(box->checkBox()->accessibleName());
            if (box->value().toBool())
                shown.ticked.append(box->checkBox()->accessibleName());
        }
        return shown;
    }

    std::string idOf(const char *model, const char *key, const QString &name) const
    {
        // Returns an empty string when no record has that name.
        return stored(model, key, name).value("_id", "");
    }

    Json stored(const char *model, const char *key, const QString &name) const
    {
        // Queries the server directly with the test's token, bypassing the app, with an exact
        // match on one key. The result is the first document, or a null Json when none matches.
        const auto reply = server.call(QStringLiteral("common/getAll"),
                                       {{"useModel", model}, {"useWhere", {{key, name.toStdString()}}}}, token);
        const Json &docs = reply.body["data"]["docs"];
        return docs.empty() ? Json() : docs.at(0);
    }

    Json storedPlan(const QString &name) const { return stored("ExercisePlan", "exercisePlanName", name); }
    std::string exerciseId(const QString &name) const { return idOf("Exercise", "exerciseName", name); }

    std::string insertDirectly(const char *model, const Json &useData)
    {
        // Writes straight to the server so the app sees the record only on its next load.
        const auto reply =
            server.call(QStringLiteral("common/insertOne"), {{"useModel", model}, {"useData", useData}}, token);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        // The new record's _id, or an empty string if the reply carries none. A non-200 status
        // fails the test but does not stop it.
        return reply.body.value("data", Json::object()).value("_id", "");
    }

    void updateDirectly(const char *model, const std::string &id, const Json &useData)
    {
        // The record to change is named by useUpdateWhere, and the request is sent as PUT.
        const auto reply = server.call(QStringLiteral("common/updateOne"),
                                       {{"useModel", model}, {"useData", useData}, {"useUpdateWhere", id}}, token,
                                       QStringLiteral("PUT"));
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
    }

    // The requests for exercises since the log was last reset, in order.
    std::vector<Json> exerciseReads() const
    {
        std::vector<Json> reads;
        // Keeps only getAll requests for the Exercise model, which is how tests tell whether the
        // plan form fetched the library.
        for (const auto &read : server.requestsTo(QStringLiteral("common/getAll"))) {
            if (read.json().value("useModel", "") == "Exercise")
                reads.push_back(read.json());
        }
        return reads;
    }
};

TEST_F(PlanExerciseTest, TheFirstLoadAsksForTheExercisesThenThePlansAndShowsBothTabs)
{
    const struct {
        QVariant tab;
        int shown;
    } cases[] = {{QVariant(), 0}, {1, 1}, {QStringLiteral("1"), 1}, {0, 0}, {7, 0}, {QStringLiteral("x"), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab.toString().toStdString());
        // What the screen before asked for is in before the log clears.
        expectRequestsSettled();
        server.reset();
        // An invalid QVariant stands for no tab argument at all, not a null one.
        leaveTo(kScreen, c.tab.isValid() ? nav::RouteArguments{{QStringLiteral("tab"), c.tab}} : nav::RouteArguments{});
        ASSERT_NE(screen(), nullptr);
        // Checked right after navigation, before any wait, while the exercises are still loading.
        EXPECT_TRUE(screen()->showsSkeleton()) << "until the exercises are in";
        PlanExerciseView *view = waitForScreen();
        ASSERT_NE(view, nullptr);

        const auto reads = server.requestsTo(QStringLiteral("common/getAll"));
        // Exactly two reads, exercises then plans, both filtered to live records only.
        ASSERT_EQ(reads.size(), 2u);
        EXPECT_EQ(reads[0].json().dump(), exercisesBody(liveOnly()).dump()) << "the exercises first";
        EXPECT_EQ(reads[1].json().dump(), plansBody(liveOnly()).dump());
        EXPECT_EQ(screenRequests().size(), 2u) << "nothing else is asked for";
        EXPECT_FALSE(view->showsSkeleton());
        EXPECT_EQ(controller()->selectedTab.get(), c.shown);
        EXPECT_TRUE(area(c.shown)->isVisible());
        // Neither tab offers a filter button.
        EXPECT_FALSE(area(c.shown)->filterButton());
        EXPECT_EQ(on<MyTabBar>(view, "myTabBar")->tabLabel(0)->text(), QStringLiteral("Exercise Plans"));
        EXPECT_EQ(on<MyTabBar>(view, "myTabBar")->tabLabel(1)->text(), QStringLiteral("Exercises"));
        EXPECT_EQ(rowTitles(0), kPlans);
        EXPECT_EQ(rowTitles(1), kExercises);
        EXPECT_EQ(view->addNewButton()->toolTip(), QStringLiteral("Add New"));
    }
}

TEST_F(PlanExerciseTest, AFailedExerciseRequestStillLoadsThePlansAndLeavesTheSkeleton)
{
    // The exercises are asked for first, so the single getAll failure set up here falls on them.
    server.failWith(QStringLiteral("common/getAll"), 406, QStringLiteral("NotAcceptableError: Library unavailable"), 1);
    PlanExerciseView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // The skeleton clears even though the exercises never arrived, and tab 1 stays empty.
    EXPECT_FALSE(view->showsSkeleton());
    EXPECT_TRUE(rowTitles(1).isEmpty());
    EXPECT_EQ(rowTitles(0), kPlans);
    ASSERT_FALSE(banners.banners.empty());
    // The banner shows the server message without its error-type prefix.
    EXPECT_EQ(banners.banners.front().message, QStringLiteral("Library unavailable"));
}

TEST_F(PlanExerciseTest, EachTabSearchesItsOwnFieldsForWhatWasTyped)
{
    // Every search is a case-insensitive regex.
    const auto regex = [](const char *pattern) { return Json{{"$regex", pattern}, {"$options", "i"}}; };
    // The exercises tab matches its text against the name or the description, and still keeps only
    // live records.
    const auto inExercises = [&](const char *pattern) {
        return Json::array(
            {{{"$or", Json::array({{{"exerciseName", regex(pattern)}}, {{"exerciseDescription", regex(pattern)}}})}},
             {{"status", 1}}});
    };
    const struct {
        int tab;
        const char *typed;
        Json where;
        QStringList rows;
    } cases[] = {
        {0,
         "day",
         Json::array({{{"exercisePlanName", regex("day")}}, {{"status", 1}}}),
         {"Back Day", "Chest Day", "Leg Day"}},
        {0, "C.*", Json::array({{{"exercisePlanName", regex("C\\.\\*")}}, {{"status", 1}}}), {}},
        {1,
         "barbell",
         inExercises("barbell"),
         {"Back Squat", "Barbell Row", "Bench Press", "Deadlift", "Overhead Press"}},
        {1, "DUMBBELL", inExercises("DUMBBELL"), {"Bicep Curl", "Lunges"}},  // the descriptions
        {1, "(bench", inExercises("\\(bench"), {}},
    };
    ASSERT_NE(openScreen(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Taps the tab only when it is not already selected.
        if (controller()->selectedTab.get() != c.tab)
            ::test::tapTab(screen(), c.tab);
        waitForScreen();
        // Cleared after the tab settles so the search's request is the only getAll left to check.
        server.reset();
        search(c.tab, QString::fromUtf8(c.typed));
        // Waits first for the search request to go out, then for its load to finish.
        EXPECT_EVENTUALLY(!server.requestsTo(QStringLiteral("common/getAll")).empty());
        waitForScreen();
        const Json expected = c.tab == 0 ? plansBody(c.where) : exercisesBody(c.where);
        EXPECT_EQ(onlyRequestTo(QStringLiteral("common/getAll")).json().dump(), expected.dump());
        EXPECT_EQ(rowTitles(c.tab), c.rows);
    }
}

TEST_F(PlanExerciseTest, RowsShowTheCountOfExercisesAndThePictureOrTheInitials)
{
    const std::string press = exerciseId(QStringLiteral("Bench Press"));
    const std::string curl = exerciseId(QStringLiteral("Bicep Curl"));
    // Three plans test the count label and the avatar. Empty Plan stores the string "null" as its
    // picture, One Move has a real picture, and Two Moves has no picture field at all.
    insertDirectly("ExercisePlan",
                   {{"exercisePlanName", "Empty Plan"}, {"profileImage", "null"}, {"exercisePlan", Json::array()}});
    insertDirectly("ExercisePlan", {{"exercisePlanName", "One Move"},
                                    {"profileImage", "plan.png"},
                                    {"exercisePlan", Json::array({entry(press, "3", "10", "", "")})}});
    insertDirectly("ExercisePlan",
                   {{"exercisePlanName", "Two Moves"},
                    {"exercisePlan", Json::array({entry(press, "", "", "", ""), entry(curl, "", "", "", "")})}});
    insertDirectly("Exercise", {{"exerciseName", "Kettlebell Swing"},
                                {"exerciseDescription", "Hip hinge, arms loose"},
                                {"profileImage", "swing.png"}});
    PlanExerciseView *view = openScreen();
    ASSERT_NE(view, nullptr);

    const struct {
        const char *plan;
        const char *count;
        bool pictured;
    } plans[] = {{"Empty Plan", "0 Exercise", false},
                 {"One Move", "1 Exercise", true},
                 {"Two Moves", "2 Exercises", false},
                 {"Chest Day", "3 Exercises", false}};
    for (const auto &c : plans) {
        SCOPED_TRACE(c.plan);
        QWidget *shown = row(0, QString::fromUtf8(c.plan));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(on<ui::FitTextLabel>(shown, "rowTitle")->text(), QString::fromUtf8(c.plan));
        EXPECT_EQ(on<QPushButton>(shown, "rowExerciseCount")->text(), QString::fromUtf8(c.count));
        EXPECT_EQ(shown->findChild<ZoomProfileImage *>() != nullptr, c.pictured);
        EXPECT_EQ(shown->findChild<MyTextAvatar *>() != nullptr, !c.pictured);
    }

    ::test::tapTab(screen(), 1);
    waitForScreen();
    QWidget *swing = row(1, QStringLiteral("Kettlebell Swing"));
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(swing, "rowDescription")->text(), QStringLiteral("Hip hinge, arms loose"));
    EXPECT_TRUE(swing->findChild<ZoomProfileImage *>());
    QWidget *plain = row(1, QStringLiteral("Plank"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(plain, "rowTitle")->text(), QStringLiteral("Plank"));
    // Plank's description comes from the demo data, not from this test.
    EXPECT_EQ(on<ui::FitTextLabel>(plain, "rowDescription")->text(), QStringLiteral("Hold with a straight back"));
    EXPECT_TRUE(plain->findChild<MyTextAvatar *>());

    // A "null" picture opens the form with the add-photo button and is saved as none.
    ::test::tapTab(screen(), 0);
    waitForScreen();
    server.reset();
    editRow(0, QStringLiteral("Empty Plan"));
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    // The stored "null" picture does not count as a selected file.
    EXPECT_FALSE(controller()->isFileSelected.get());
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("uploadImageButton")));
    save();
    ASSERT_NE(waitForScreen(), nullptr);
    const Json useData = onlyRequestTo(QStringLiteral("common/updateOne")).json()["useData"];
    // The "?" default makes a missing key fail visibly. The picture must be sent as an empty
    // string, and the empty entry list as [].
    EXPECT_EQ(useData.value("profileImage", "?"), "");
    EXPECT_EQ(useData["exercisePlan"].dump(), "[]");
}

TEST_F(PlanExerciseTest, AnExerciseIsInsertedWithItsPictureAndEditedUnderItsId)
{
    PlanExerciseView *view = openScreen({{QStringLiteral("tab"), 1}});
    ASSERT_NE(view, nullptr);
    // Kept so the insert can be checked as this list body with useData added.
    const Json listBody = controller()->fetchTab2;
    QTemporaryDir folder;
    const QString picture = ::test::writePicture(folder, QStringLiteral("move.png"), Qt::darkGreen);
    ASSERT_FALSE(picture.isEmpty());
    // The picker returns this file for the next file choice, so the upload button needs no real
    // dialog.
    services::ScriptedFilePickers pickers;
    pickers.setNextFile(picture);
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("New Exercise Info"));
    EXPECT_EQ(on<QLineEdit>(form, "exerciseNameEdit")->placeholderText(), QStringLiteral("Squats/Push-ups"));
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("uploadImageButton")), Qt::LeftButton);
    // The upload is done once the exercise picture's name is set and the uploading flag has
    // dropped.
    EXPECT_EVENTUALLY(!controller()->secondImageName.isEmpty() && !controller()->isFileUploading.get());
    EXPECT_TRUE(controller()->firstImageName.isEmpty()) << "the exercise form's picture has its own slot";
    const std::string pictureName = controller()->secondImageName.toStdString();
    type(QStringLiteral("exerciseName"), QStringLiteral("Farmer Walk"));
    auto *description = on<forms::MultiLineTextField>(form, "exerciseDescription");
    ASSERT_NE(description, nullptr);
    QTest::keyClicks(description->textEdit(), QStringLiteral("Heavy carry"));
    save();
    ASSERT_NE(waitForScreen(), nullptr);

    const auto insert = onlyRequestTo(QStringLiteral("common/insertOne"));
    EXPECT_EQ(insert.method, "POST");
    Json expected = listBody;
    expected["useData"] = {
        {"profileImage", pictureName}, {"exerciseName", "Farmer Walk"}, {"exerciseDescription", "Heavy carry"}};
    EXPECT_EQ(insert.json().dump(), expected.dump());
    // After saving, the router returns to the screen with tab 1 as its argument, so the exercises
    // tab stays selected.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));
    EXPECT_EQ(controller()->selectedTab.get(), 1);
    EXPECT_TRUE(rowTitles(1).contains(QStringLiteral("Farmer Walk")));
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getMultipleAll")).empty()) << "no master-list refresh";

    // Edited: the stored values, the picture kept, the record's id.
    const std::string id = exerciseId(QStringLiteral("Farmer Walk"));
    server.reset();
    editRow(1, QStringLiteral("Farmer Walk"));
    form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("Edit Exercise Info"));
    // An exercise with a stored picture opens with a file already counted as selected.
    EXPECT_TRUE(controller()->isFileSelected.get());
    // values() is read after the form's own save(). It holds only the text fields; the picture
    // travels separately in useData.
    form->form()->save();
    EXPECT_EQ(form->form()->values().toJson().dump(),
              Json({{"exerciseName", "Farmer Walk"}, {"exerciseDescription", "Heavy carry"}}).dump());
    type(QStringLiteral("exerciseName"), QStringLiteral("Farmer Carry"));
    save();
    ASSERT_NE(waitForScreen(), nullptr);
    const auto update = onlyRequestTo(QStringLiteral("common/updateOne"));
    EXPECT_EQ(update.method, "PUT");
    Json sent = update.json();
    Json want = listBody;
    want["useData"] = {
        {"profileImage", pictureName}, {"exerciseName", "Farmer Carry"}, {"exerciseDescription", "Heavy carry"}};
    // The update targets the record's id from the server, and the rest of the body matches the
    // list body.
    want["useUpdateWhere"] = id;
    EXPECT_EQ(sent.dump(), want.dump());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
}

TEST_F(PlanExerciseTest, ANewPlanSavesTheTickedExercisesInTheLibrarysOrder)
{
    PlanExerciseView *view = openScreen();
    ASSERT_NE(view, nullptr);
    const Json listBody = controller()->fetchTab1;
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(on<ui::FitTextLabel>(form, "pageTitle")->text(), QStringLiteral("New Exercise Plan Info"));
    EXPECT_EQ(on<QLineEdit>(form, "exercisePlanNameEdit")->placeholderText(), QStringLiteral("Upper Body/Legs"));
    EXPECT_TRUE(exerciseReads().empty()) << "the tab holds the whole library already";
    // The blocks follow the library's name order, and none is ticked on a new plan.
    EXPECT_EQ(blocks().names, kExercises);
    EXPECT_TRUE(blocks().ticked.isEmpty());

    const std::string run = exerciseId(QStringLiteral("Treadmill Run"));
    const std::string row = exerciseId(QStringLiteral("Barbell Row"));
    const std::string plank = exerciseId(QStringLiteral("Plank"));
    type(QStringLiteral("exercisePlanName"), QStringLiteral("Full Body"));
    // Ticked last first; a press on the name ticks too.
    tick(run);
    // Set, rep, tempo and rest fields are named by a prefix followed by the exercise id.
    type(QString::fromStdString("set" + run), QStringLiteral("1"));
    type(QString::fromStdString("rest" + run), QStringLiteral("20 min"));
    // The block's name widget is found inside the block container, which is named exerciseBlock_
    // plus the id.
    QWidget *rowName =
        on<QWidget>(form, ("exerciseBlock_" + row).c_str())->findChild<QWidget *>(QStringLiteral("exerciseName"));
    ASSERT_NE(rowName, nullptr);
    QTest::mouseClick(rowName, Qt::LeftButton);
    EXPECT_TRUE(on<forms::CheckboxField>(form, row.c_str())->value().toBool());
    // Typed into, never ticked.
    type(QString::fromStdString("rep" + plank), QStringLiteral("99"));
    save();
    ASSERT_NE(waitForScreen(), nullptr);

    Json expected = listBody;
    expected["useData"] = {
        {"profileImage", ""},
        {"exercisePlanName", "Full Body"},
        {"exercisePlan", Json::array({entry(row, "", "", "", ""), entry(run, "1", "", "", "20 min")})}};
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/insertOne")).json().dump(), expected.dump());
    // A saved plan returns the screen to tab 0.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 0}}));
    EXPECT_TRUE(rowTitles(0).contains(QStringLiteral("Full Body")));
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getMultipleAll")).empty()) << "no master-list refresh";
}

// The plan form stands on the whole library: every page, whatever the Exercises tab
// searched. A plan's entries keep their order, an entry whose exercise has left the library
// goes back as stored, and what is ticked anew comes last.
TEST_F(PlanExerciseTest, APlanEditedBeyondTheSearchAndTheFirstPageKeepsEveryEntry)
{
    // 1000 more exercises push the library onto a second page, which holds Overhead Press
    // (in the plan) and Plank (ticked anew).
    for (int n = 0; n < 1000; ++n)
        insertDirectly("Exercise",
                       {{"exerciseName", QStringLiteral("Drill %1").arg(n, 4, 10, QLatin1Char('0')).toStdString()},
                        {"exerciseDescription", ""}});
    const std::string bench = exerciseId(QStringLiteral("Bench Press"));
    const std::string overhead = exerciseId(QStringLiteral("Overhead Press"));
    const std::string curl = exerciseId(QStringLiteral("Bicep Curl"));
    const std::string cycling = exerciseId(QStringLiteral("Cycling"));
    const std::string plank = exerciseId(QStringLiteral("Plank"));
    const std::string retired =
        insertDirectly("Exercise", {{"exerciseName", "Battle Ropes"}, {"exerciseDescription", ""}});
    // Setting status 0 takes Battle Ropes out of every live-only read, while Chest Day still
    // refers to it.
    updateDirectly("Exercise", retired, {{"status", 0}});
    const Json chestDay = storedPlan(QStringLiteral("Chest Day"));
    Json entries = chestDay["exercisePlan"];  // Bench Press, Overhead Press, Bicep Curl
    ASSERT_EQ(entries.size(), 3u);
    // The retired exercise's entry goes in second, between Bench Press and Overhead Press.
    entries.insert(entries.begin() + 1, entry(retired, "5", "5", "3-1-1", "2 min"));
    updateDirectly("ExercisePlan", chestDay.value("_id", ""), {{"exercisePlan", entries}});
    // Read back from the server so the expected entry includes whatever the server added when
    // storing it.
    entries = storedPlan(QStringLiteral("Chest Day"))["exercisePlan"];
    const Json retiredEntry = entries[1];
    ASSERT_EQ(retiredEntry.value("exerciseId", ""), retired);

    PlanExerciseView *view = openScreen({{QStringLiteral("tab"), 1}});
    ASSERT_NE(view, nullptr);
    // Tab 1 loaded only the first page, and the search below narrows it further.
    EXPECT_TRUE(controller()->tab2MoreData.get()) << "the tab holds the first page only";
    search(1, QStringLiteral("bench"));
    EXPECT_EVENTUALLY(rowTitles(1) == QStringList{QStringLiteral("Bench Press")});
    waitForScreen();
    ::test::tapTab(screen(), 0);
    waitForScreen();
    const Json listBody = controller()->fetchTab1;
    server.reset();

    editRow(0, QStringLiteral("Chest Day"));
    commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
    ASSERT_NE(form, nullptr);
    const std::vector<Json> reads = exerciseReads();
    // Opening the form reads the whole live library page by page. The tab's bench search is
    // ignored.
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].dump(), exercisesBody(liveOnly(), 1).dump());
    EXPECT_EQ(reads[1].dump(), exercisesBody(liveOnly(), 2).dump());
    const Blocks shown = blocks();
    // 1012 blocks: the twelve demo exercises plus the 1000 drills. The retired exercise gets no
    // block.
    ASSERT_EQ(shown.names.size(), 1012);
    EXPECT_EQ(shown.names.mid(0, 7), (QStringList{"Back Squat", "Barbell Row", "Bench Press", "Bicep Curl", "Cycling",
                                                  "Deadlift", "Drill 0000"}));
    EXPECT_EQ(shown.names.mid(1006),
              (QStringList{"Leg Press", "Lunges", "Overhead Press", "Plank", "Pull Up", "Treadmill Run"}));
    EXPECT_FALSE(shown.names.contains(QStringLiteral("Battle Ropes")));
    // Ticked blocks come from the stored plan, in library order.
    EXPECT_EQ(shown.ticked, (QStringList{"Bench Press", "Bicep Curl", "Overhead Press"}));
    // The stored tempo fills the block of an exercise that only the second page holds.
    EXPECT_EQ(on<forms::TextField>(form, ("tempo" + overhead).c_str())->value().toString(), QStringLiteral("2-0-2"));

    type(QString::fromStdString("rep" + curl), QStringLiteral("15"));
    tick(overhead);  // unticked: it leaves the plan
    tick(plank);
    // Plank is ticked before Cycling, but the saved order below puts Cycling first.
    tick(cycling);
    type(QString::fromStdString("set" + plank), QStringLiteral("4"));
    save();
    ASSERT_NE(waitForScreen(), nullptr);

    Json expected = listBody;
    expected["useData"] = {
        {"profileImage", ""},
        {"exercisePlanName", "Chest Day"},
        {"exercisePlan",
         Json::array({entry(bench, "3", "12", "2-0-2", "60s"), retiredEntry, entry(curl, "3", "15", "2-0-2", "60s"),
                      entry(cycling, "", "", "", ""), entry(plank, "4", "", "", "")})}};
    expected["useUpdateWhere"] = chestDay["_id"];
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).json().dump(), expected.dump());
    const Json kept = storedPlan(QStringLiteral("Chest Day"))["exercisePlan"];
    ASSERT_EQ(kept.size(), 5u);
    // Stored again exactly as it was read back.
    EXPECT_EQ(kept[1].dump(), retiredEntry.dump()) << "with its own id";
}

TEST_F(PlanExerciseTest, ThePlanFormOpensOnlyWithTheWholeLibrary)
{
    ASSERT_NE(openScreen(), nullptr);
    ::test::tapTab(screen(), 1);
    waitForScreen();
    // The search leaves three exercises in tab 1; the form must still get all twelve.
    search(1, QStringLiteral("press"));
    EXPECT_EVENTUALLY(rowTitles(1).size() == 3);
    waitForScreen();
    ::test::tapTab(screen(), 0);
    waitForScreen();
    server.reset();
    banners.banners.clear();

    // The next library read fails once, so the first edit cannot gather the exercises.
    server.failWith(QStringLiteral("common/getAll"), 406, QStringLiteral("NotAcceptableError: Library unavailable"), 1);
    editRow(0, QStringLiteral("Leg Day"));
    // Events are processed after the banner so any late navigation would have happened before the
    // route is checked.
    EXPECT_EVENTUALLY(!banners.banners.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(router.current().name, kScreen) << "a form without every exercise would drop entries";
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Library unavailable"));

    // Asked again, it opens with every exercise although the tab still shows three.
    editRow(0, QStringLiteral("Leg Day"));
    // The second try reads the library again and opens the form.
    ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
    EXPECT_EQ(blocks().names, kExercises);
    // Leg Day's stored entries, shown as ticked in library order.
    EXPECT_EQ(blocks().ticked, (QStringList{"Back Squat", "Leg Press", "Lunges"}));
    EXPECT_EQ(rowTitles(1).size(), 3);
}

TEST_F(PlanExerciseTest, AnEmptyNameOrAFailedSaveKeepsTheFormOpen)
{
    const struct {
        int tab;
        const char *nameField;
        const char *endpoint;
    } cases[] = {{0, "exercisePlanName", "common/insertOne"}, {1, "exerciseName", "common/insertOne"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nameField);
        PlanExerciseView *view = openScreen({{QStringLiteral("tab"), c.tab}});
        ASSERT_NE(view, nullptr);
        server.reset();
        banners.banners.clear();
        QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
        commonArea::CommonAreaView *form = ::test::waitForForm(router, kFormPage);
        ASSERT_NE(form, nullptr);

        // Saving with an empty name sends nothing and leaves no save running.
        save();
        QCoreApplication::processEvents();
        EXPECT_EQ(on<forms::TextField>(form, c.nameField)->errorText(), QStringLiteral("This field cannot be empty."));
        EXPECT_TRUE(server.requestsTo(QString::fromLatin1(c.endpoint)).empty());
        EXPECT_FALSE(global.isSubmitting.get());

        // Only the insert fails from here on; the form must stay open with the typed name.
        server.failWith(QString::fromLatin1(c.endpoint), 406, QStringLiteral("NotAcceptableError: Name taken"));
        type(QString::fromLatin1(c.nameField), QStringLiteral("Stretching"));
        save();
        // Waits until exactly one insert was sent and the save has ended.
        EXPECT_EVENTUALLY(server.requestsTo(QString::fromLatin1(c.endpoint)).size() == 1u
                          && !global.isSubmitting.get());
        QCoreApplication::processEvents();
        EXPECT_EQ(router.current().name, kFormPage);
        ASSERT_NE(formPage(), nullptr);
        EXPECT_EQ(on<forms::TextField>(formPage(), c.nameField)->value().toString(), QStringLiteral("Stretching"));
        ASSERT_FALSE(banners.banners.empty());
        EXPECT_EQ(banners.banners.back().type, BannerType::Error);
        EXPECT_EQ(banners.banners.back().message, QStringLiteral("Name taken"));
        server.reset();
    }
}

TEST_F(PlanExerciseTest, WithoutTheEditRightNoFormOpensAndNoLibraryIsFetched)
{
    // Signs in as the demo club's limited contact and reloads the init data, so the app runs with
    // that contact's rights.
    StorageHelper::write(QStringLiteral("token"), server.signIn(server.demoAccount().limitedContact));
    ASSERT_TRUE(::test::finish(global.fetchInitData()));
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        ASSERT_NE(openScreen({{QStringLiteral("tab"), tab}}), nullptr);
        server.reset();
        banners.banners.clear();
        // The edit icon leads only to the "Limited Access!" banner; the route stays on the screen
        // and no request is sent.
        editRow(tab, tab == 0 ? QStringLiteral("Chest Day") : QStringLiteral("Plank"));
        QCoreApplication::processEvents();
        EXPECT_EQ(router.current().name, kScreen);
        ASSERT_EQ(banners.banners.size(), 1u);
        EXPECT_EQ(banners.banners[0].message, QStringLiteral("Limited Access!"));
        // Without the edit right, the controller's edit reference stays "0".
        EXPECT_EQ(controller()->formEditReference.get(), QStringLiteral("0"));
        EXPECT_TRUE(screenRequests().empty());
    }
}

TEST_F(PlanExerciseTest, TheLayoutIsSoundOnEachTabAndOnBothForms)
{
    ASSERT_NE(openScreen(), nullptr);
    // After resizing to the window, waits for the screen again so any reload is done before the
    // layout is checked.
    const auto followWindow = [this] {
        router.view()->resize(window.size());
        waitForScreen();
    };
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        ::test::tapTab(screen(), tab);
        ::test::expectLayoutSound(&window, followWindow);
    }
    const struct {
        int tab;
        const char *row;
    } openings[] = {{0, "Chest Day"}, {1, "Bench Press"}};
    for (const auto &c : openings) {
        SCOPED_TRACE(c.row);
        // Reopens the screen on the tab that holds the row to edit.
        leaveTo(kScreen, {{QStringLiteral("tab"), c.tab}});
        ASSERT_NE(waitForScreen(), nullptr);
        editRow(c.tab, QString::fromUtf8(c.row));
        ASSERT_NE(::test::waitForForm(router, kFormPage), nullptr);
        // The save button floats over the form on purpose.
        ::test::declareOverlay(on<QToolButton>(formPage(), "saveButton"));
        ::test::expectLayoutSound(&window, [this] { router.view()->resize(window.size()); });
    }
}

}  // namespace
