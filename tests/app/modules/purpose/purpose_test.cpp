/*
 * Tests the Purpose screen, a list of preset diet-and-workout goals, and the shared common-area
 * form it opens for adding and editing one. The fixture builds on ShellListScreenTest and adds
 * helpers that read row names from the controller's tab1Data, find each weekday's chip group of
 * exercise plans, tick a plan by id and look plan ids up in the global cache. The tests check the
 * exact list request bodies for each search, the insert and update bodies sent on save, that the
 * global caches are refilled only after a successful save, and the layout of both pages.
 */
#include "app/dataModels/purpose.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/purpose/controllers/purpose_controller.h"
#include "app/modules/purpose/views/purpose_rows.h"
#include "app/modules/purpose/views/purpose_view.h"
#include "platform/forms/chip_group_field.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/ui/fit_text_label.h"
#include "support/list_rows.h"
#include "support/shell_list_screen.h"

#include <QLineEdit>
#include <QToolButton>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using models::purpose::Purpose;
using purpose::PurposeController;
using purpose::PurposeTab1Display;
using purpose::PurposeView;

const QString kScreen = QStringLiteral("/dashboard/purpose");
const QString kFormPage = QStringLiteral("/dashboard/common-area");
// Also fixes the order in which expected useData keys are built, which matters because bodies are
// compared as dumped ordered JSON.
const char *const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

Json listBody(Json conditions)
{
    // Every list read has this shape, with all filters combined under $and.
    return {{"useModel", "Purpose"},
            {"useSort", "purposeName"},
            {"useMessage", "Purpose - Diet & Workout"},
            {"useWhere", {{"$and", std::move(conditions)}}},
            {"useLimit", 1000},
            {"usePage", 1}};
}

// The two filters every list read carries; a search term's condition is put in front of them.
const Json kPresets = Json::array({{{"entryType", "MASTER"}}, {{"status", 1}}});

using PurposeScreenTest = ::test::ShellListScreenTest<PurposeView, PurposeController>;

class PurposeTest : public PurposeScreenTest {
protected:
    PurposeTest() : PurposeScreenTest(kScreen) {}

    PurposeController *goals() const { return listController(); }

    QStringList rowNames() const
    {
        QStringList names;
        for (const auto &record : goals()->tab1Data.get())
            names.append(static_cast<const Purpose &>(*record).purposeName());
        return names;
    }

    commonArea::CommonAreaView *waitForForm()
    {
        commonArea::CommonAreaView *page = ::test::waitForForm(router, kFormPage);
        // Settles after the route arrives so the form's fields exist before a test looks them up.
        settle();
        return page;
    }

    forms::ChipGroupField *day(const char *weekday) const
    {
        // Each weekday's group is named "workout" plus the day, for example "workoutTuesday".
        return form()->findChild<forms::ChipGroupField *>(QStringLiteral("workout") + QString::fromLatin1(weekday));
    }

    void tick(const char *weekday, const QString &planId)
    {
        forms::ChipGroupField *group = day(weekday);
        ASSERT_NE(group, nullptr) << weekday;
        // A plan that the day does not offer has no chip.
        ui::Chip *chip = group->chipGroup()->chip(planId);
        ASSERT_NE(chip, nullptr) << planId.toStdString();
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
    }

    void save()
    {
        QTest::mouseClick(form()->findChild<QToolButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
        settle();
    }

    // On an unknown name the test is marked failed and an empty id is returned, so the caller
    // keeps running.
    QString planId(const char *name) const
    {
        for (const auto &plan : global.exercisePlans)
            if (plan.exercisePlanName() == QLatin1String(name))
                return plan.id();
        ADD_FAILURE() << "no exercise plan " << name;
        return {};
    }

    PurposeTab1Display *row(int index)
    {
        // Null when the row at that index is not a purpose row.
        return qobject_cast<PurposeTab1Display *>(::test::rowInView(screen()->listArea()->list(), index));
    }
};

TEST_F(PurposeTest, TheListAsksForLivePresetGoalsByNameAndSearchesTheNameLiterally)
{
    // Each typed search with the regex pattern it must produce and the rows it must leave; an
    // empty entry is the first load.
    const struct {
        const char *typed;
        const char *pattern;
        QStringList rows;
    } cases[] = {
        {"", nullptr, {"General Fitness", "Muscle Gain", "Rehabilitation", "Weight Loss"}},
        {"LOSS", "LOSS", {"Weight Loss"}},
        {"personal", "personal", {}},  // a member's own plan is no preset
        {"(m", "\\(m", {}},
    };
    ASSERT_NE(openScreen(), nullptr);
    EXPECT_EQ(goals()->tab1Title.get(), QStringLiteral("Purpose"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The first case checks the load made on opening, so nothing is typed.
        if (*c.typed) {
            server.reset();
            search(QString::fromUtf8(c.typed));
        }
        Json conditions = kPresets;
        if (c.pattern) {
            // The pattern is matched case-insensitively, so "LOSS" finds "Weight Loss"; in "(m"
            // the bracket is escaped so it matches literally.
            const Json byName = {{"purposeName", {{"$regex", c.pattern}, {"$options", "i"}}}};
            conditions.insert(conditions.begin(), byName);
        }
        // Since the reset, each search makes exactly one read.
        ASSERT_EQ(reads().size(), 1u);
        EXPECT_EQ(reads()[0].json().dump(), listBody(conditions).dump());
        EXPECT_EQ(rowNames(), c.rows);
    }
}

TEST_F(PurposeTest, ANewGoalIsSavedAsAPresetSoThatItIsListedAndOfferedAfterwards)
{
    PurposeView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // The insert reuses the last list request's fields and adds useData to them.
    const Json lastList = goals()->fetchTab1;
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    EXPECT_EQ(form()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("New Purpose - Diet & Workout"));
    // Every day offers every exercise plan, in the cached order.
    QStringList offered;
    // Chips must follow the cached plan order.
    for (const auto &plan : global.exercisePlans)
        offered.append(plan.id());
    ASSERT_FALSE(offered.isEmpty());
    for (const char *weekday : kWeekdays) {
        QStringList chips;
        for (const ui::Chip *chip : day(weekday)->chipGroup()->chips())
            chips.append(chip->value());
        EXPECT_EQ(chips, offered) << weekday;
    }

    type("purposeName", QStringLiteral("Marathon Prep"));
    ASSERT_NO_FATAL_FAILURE(tick("Tuesday", planId("Leg Day")));
    ASSERT_NO_FATAL_FAILURE(tick("Tuesday", planId("Chest Day")));
    form()->findChild<forms::MultiLineTextField *>(QStringLiteral("nutritionMonday"))->setValue(QStringLiteral("Oats"));
    server.reset();
    save();
    waitForList();

    const auto inserts = server.requestsTo(QStringLiteral("common/insertOne"));
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].method, "POST");
    // The form sends all fourteen day fields; assigning Tuesday and Monday below replaces values
    // in place, so their key positions stay.
    Json useData = {{"profileImage", ""}, {"purposeName", "Marathon Prep"}};
    for (const char *weekday : kWeekdays)
        useData[std::string("workout") + weekday] = Json::array();
    // Ticked plans keep the order in which they were ticked.
    useData["workoutTuesday"] = {planId("Leg Day").toStdString(), planId("Chest Day").toStdString()};
    for (const char *weekday : kWeekdays)
        useData[std::string("nutrition") + weekday] = "";
    useData["nutritionMonday"] = "Oats";
    // entryType is added last, marking the goal as a preset.
    useData["entryType"] = "MASTER";
    Json expected = lastList;
    expected["useData"] = useData;
    EXPECT_EQ(inserts[0].json().dump(), expected.dump());
    // Back on the list at tab 0, this time as an integer.
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 0}}));
    EXPECT_TRUE(rowNames().contains(QStringLiteral("Marathon Prep"))) << "listed again";
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);

    // The master lists are refilled, so the member forms offer it.
    EXPECT_EVENTUALLY(std::any_of(global.purposes.begin(), global.purposes.end(), [](const Purpose &goal) {
        return goal.purposeName() == QStringLiteral("Marathon Prep") && goal.entryType() == QStringLiteral("MASTER");
    }));
}

TEST_F(PurposeTest, AnEditKeepsAPlanThatIsNoLongerOfferedAndAppendsNewlyTickedOnes)
{
    // A plan made after the last refill of the cached plans has no chip.
    const auto added =
        server.call(QStringLiteral("common/insertOne/fetchOne"),
                    {{"useModel", "ExercisePlan"}, {"useData", {{"exercisePlanName", "Late Plan"}}}}, token);
    ASSERT_EQ(added.status, 200);
    const std::string late = added.body["data"]["_id"].get<std::string>();
    const std::string chest = planId("Chest Day").toStdString();
    // The "Aaa" name sorts first by purposeName, putting the stored goal in row 0.
    ASSERT_EQ(server
                  .call(QStringLiteral("common/insertOne"),
                        {{"useModel", "Purpose"},
                         {"useData",
                          {{"purposeName", "Aaa Stored Goal"},
                           {"entryType", "MASTER"},
                           {"workoutMonday", {late, chest}},
                           {"nutritionFriday", "Fish"}}}},
                        token)
                  .status,
              200);
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_EQ(rowNames().value(0), QStringLiteral("Aaa Stored Goal"));
    const QString id = static_cast<const Purpose &>(*goals()->tab1Data.get().at(0)).id();
    // The row's trailing icon opens the goal for editing.
    QTest::mouseClick(row(0)->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);

    // The stored value keeps both ids even though one has no chip.
    EXPECT_EQ(day("Monday")->value().toStringList(),
              (QStringList{QString::fromStdString(late), QString::fromStdString(chest)}));
    EXPECT_EQ(day("Monday")->chipGroup()->chip(QString::fromStdString(late)), nullptr) << "not offered";
    EXPECT_TRUE(day("Monday")->chipGroup()->chip(QString::fromStdString(chest))->isChecked());
    ASSERT_NO_FATAL_FAILURE(tick("Monday", planId("Leg Day")));
    server.reset();
    save();
    waitForList();

    const auto updates = server.requestsTo(QStringLiteral("common/updateOne"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].method, "PUT");
    const Json sent = updates[0].json();
    EXPECT_EQ(sent.at("useUpdateWhere"), id.toStdString());
    // The unoffered plan survives the save and the newly ticked one is appended after the stored
    // ones.
    EXPECT_EQ(sent.at("useData").at("workoutMonday").dump(),
              Json({late, chest, planId("Leg Day").toStdString()}).dump());
    // Fields the edit did not touch are sent back unchanged.
    EXPECT_EQ(sent.at("useData").at("nutritionFriday"), "Fish");
    EXPECT_EQ(sent.at("useData").at("entryType"), "MASTER");
}

TEST_F(PurposeTest, ARefusedSaveStaysOnTheFormAndLeavesTheCachedListsAsTheyWere)
{
    PurposeView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // Cache size before the attempt, to show the refusal leaves it as it was.
    const qsizetype cached = global.purposes.size();
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    type("purposeName", QStringLiteral("Refused Goal"));
    server.reset();
    banners.banners.clear();
    server.failWith(QStringLiteral("common/insertOne"), 406, QStringLiteral("NotAcceptableError: Name taken"));
    save();
    // Both the error banner and the end of submitting are awaited before the result is judged.
    EXPECT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
    EXPECT_EQ(banners.banners.back().type, BannerType::Error);
    EXPECT_EQ(router.current().name, kFormPage) << "the form stays";
    // A list refill would use getMultipleAll, so its absence shows nothing was reloaded.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getMultipleAll")).empty()) << "no refill after a refusal";
    EXPECT_EQ(global.purposes.size(), cached);
}

TEST_F(PurposeTest, TheLayoutIsSoundOnTheListAndOnTheForm)
{
    PurposeView *view = openScreen();
    ASSERT_NE(view, nullptr);
    expectShellLayoutSound([this] { settle(); });
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    ::test::declareOverlay(form()->findChild<QToolButton *>(QStringLiteral("saveButton")));
    expectShellLayoutSound([this] { settle(); });
}

}  // namespace
