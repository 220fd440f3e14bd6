/*
 * Runs one typed test suite twice, once for the workout plan page and once for the nutrition chart
 * page, each described by a traits struct. Both pages list Purpose records of the member, told
 * apart by entryType, and MASTER records serve as presets for the new form. Each weekday is a form
 * field named by the kind prefix plus the day. A workout day holds a list of plan ids, and a
 * nutrition day holds text. The helpers turn server records and form fields into Json of that same
 * shape, so tests compare them as dump() strings. The tests cover the list request and filter, the
 * empty view, new plans with and without a preset, editing, printing without the password, limited
 * access and layout.
 */
#include "app/dataModels/purpose.h"
#include "app/lockedFiles/export/print_arguments.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberPlans/controllers/member_plans_controller.h"
#include "app/modules/memberPlans/views/member_plans_rows.h"
#include "app/modules/memberPlans/views/member_plans_view.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/chip_group_field.h"
#include "platform/ui/fit_text_label.h"
#include "support/form_page_driver.h"
#include "support/member_page_fixture.h"

#include <QLabel>
#include <QPushButton>

using namespace ferrowin;

namespace {

using memberPlans::MemberNutritionController;
using memberPlans::MemberPlansTab1Display;
using memberPlans::MemberPlansView;
using memberPlans::MemberWorkoutController;
using Json = nlohmann::ordered_json;

// The seven day names appended to the dayKey prefix, for example "workoutMonday".
const char *const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Traits of the workout page: its controller, view and row types, route segment, the entryType of
// its records and of the other kind, title ending and print document type.
struct WorkoutPage {
    using Controller = MemberWorkoutController;
    using View = memberPlans::MemberWorkoutView;
    using Row = memberPlans::MemberWorkoutTab1Display;
    static constexpr const char *segment = "/member-workout";
    static constexpr const char *entryType = "MEMBER_WORKOUT";
    // Used to seed a record of the other page's kind, which must not appear here.
    static constexpr const char *otherEntryType = "MEMBER_NUTRITION";
    static constexpr const char *titleEnding = "'s Workout Plan";
    // Sent as selectedType in the print document.
    static constexpr const char *documentType = "workout";
    // Chooses the shape of a day value: an id list when true, text when false.
    static constexpr bool workout = true;
};

// Same traits for the nutrition page, whose days are text.
struct NutritionPage {
    using Controller = MemberNutritionController;
    using View = memberPlans::MemberNutritionView;
    using Row = memberPlans::MemberNutritionTab1Display;
    static constexpr const char *segment = "/member-nutrition";
    static constexpr const char *entryType = "MEMBER_NUTRITION";
    static constexpr const char *otherEntryType = "MEMBER_WORKOUT";
    static constexpr const char *titleEnding = "'s Nutrition Chart";
    static constexpr const char *documentType = "nutrition";
    static constexpr bool workout = false;
};

// Fixture parameterised by the traits. Base members need this-> because the base class depends on
// the template argument.
template <class Page>
class MemberPlansTest : public ::test::MemberPageTest<MemberPlansView, typename Page::Controller> {
protected:
    using Base = ::test::MemberPageTest<MemberPlansView, typename Page::Controller>;
    using typename Base::MemberInfo;

    // Route of the list: kList plus the page's segment.
    QString pageRoute() const override { return Base::kList + QString::fromLatin1(Page::segment); }

    // workout + "Monday" gives "workoutMonday", and on the nutrition page "nutritionMonday".
    static std::string dayKey(const char *day) { return std::string(Page::workout ? "workout" : "nutrition") + day; }

    // A demo member who has plans of both kinds.
    MemberInfo memberWithPlans() const
    {
        // Takes the member of the first Purpose of this page's entryType; at(0) throws if there is
        // none.
        const auto reply = this->server.call(
            QStringLiteral("common/getAll"),
            {{"useModel", "Purpose"}, {"useWhere", {{"entryType", Page::entryType}}}, {"useLimit", 1}}, this->token);
        return this->memberWithId(reply.body["data"]["docs"].at(0)["memberId"].template get<std::string>());
    }

    Json storedPlans(const MemberInfo &member, const char *entryType) const
    {
        // Every live plan of the given kind for the member, sorted by purposeName with a limit of
        // 1000; the same order the list should show.
        return this->server
            .call(QStringLiteral("common/getAll"),
                  {{"useModel", "Purpose"},
                   {"useWhere",
                    {{"$and",
                      Json::array(
                          {{{"entryType", entryType}}, {{"memberId", member.id().toStdString()}}, {{"status", 1}}})}}},
                   {"useSort", "purposeName"},
                   {"useLimit", 1000}},
                  this->token)
            .body["data"]["docs"];
    }

    std::string addPlan(const MemberInfo &member, const char *entryType, const std::string &name)
    {
        // insertOne/fetchOne returns the stored record, and the helper returns its _id, or an
        // empty string if none came back. It uses EXPECT, not ASSERT, so the test goes on after a
        // failure.
        const auto reply = this->server.call(
            QStringLiteral("common/insertOne/fetchOne"),
            {{"useModel", "Purpose"},
             {"useData", {{"memberId", member.id().toStdString()}, {"purposeName", name}, {"entryType", entryType}}}},
            this->token);
        EXPECT_EQ(reply.status, 200);
        return reply.body["data"].value("_id", std::string());
    }

    Json listBody(const MemberInfo &member) const
    {
        // The exact getAll body of the list: a single page of up to 1000 plans, sorted by name.
        return {{"useModel", "Purpose"},
                {"useSort", "purposeName"},
                {"useMessage", (member.memberName() + QString::fromLatin1(Page::titleEnding)).toStdString()},
                {"useWhere",
                 {{"$and", Json::array({{{"entryType", Page::entryType}},
                                        {{"memberId", member.id().toStdString()}},
                                        {{"status", 1}}})}}},
                {"useLimit", 1000},
                {"usePage", 1}};
    }

    QStringList shownNames() const
    {
        QStringList names;
        // The static_cast relies on each loaded record being a Purpose.
        for (const auto &record : this->pageController()->tab1Data.get())
            names.append(static_cast<const models::purpose::Purpose &>(*record).purposeName());
        return names;
    }

    // What a weekday field shows: the chosen plan ids or the diet text.
    Json dayValue(const char *day) const
    {
        forms::Field *shown = this->form()->template findChild<forms::Field *>(QString::fromStdString(dayKey(day)));
        // Returns "(missing)" when no field has that name, so the dump comparison fails with
        // readable text instead of crashing.
        if (!shown)
            return "(missing)";
        if (Page::workout) {
            // A workout field's value is a string list of ids, rebuilt here as a Json array.
            Json ids = Json::array();
            for (const QString &id : shown->value().toStringList())
                ids.push_back(id.toStdString());
            return ids;
        }
        return shown->value().toString().toStdString();
    }

    // A preset goal's weekday as the form should take it.
    static Json goalDay(const Json &goal, const char *day)
    {
        // at() throws if the record lacks the day key. A nutrition day is stored as text and
        // returned as it is.
        const Json &stored = goal.at(dayKey(day));
        if (!Page::workout)
            return stored;
        // A stored workout day is a list of plan objects, reduced here to their _id values to
        // match what the form holds.
        Json ids = Json::array();
        for (const Json &plan : stored)
            ids.push_back(plan.at("_id"));
        return ids;
    }

    const Json &goalNamed(const Json &goals, const std::string &name) const
    {
        // Linear scan by purposeName. With no match it records a failure and returns the first
        // goal so the test can go on; at(0) throws if goals is empty.
        for (const Json &goal : goals)
            if (goal.value("purposeName", "") == name)
                return goal;
        ADD_FAILURE() << "no goal " << name;
        return goals.at(0);
    }

    Json presetGoals() const
    {
        // Live presets, which carry the entryType MASTER, sorted by name.
        return this->server
            .call(QStringLiteral("common/getAll"),
                  {{"useModel", "Purpose"},
                   {"useWhere", {{"$and", Json::array({{{"entryType", "MASTER"}}, {{"status", 1}}})}}},
                   {"useSort", "purposeName"},
                   {"useLimit", 1000}},
                  this->token)
            .body["data"]["docs"];
    }

    void openNewForm()
    {
        // The ASSERT inside means callers wrap this in ASSERT_NO_FATAL_FAILURE.
        QTest::mouseClick(this->page()->addNewButton(), Qt::LeftButton);
        ASSERT_NE(this->waitForForm(), nullptr);
    }
};

using PlanPages = ::testing::Types<WorkoutPage, NutritionPage>;
// Names the typed instances "Workout" and "Nutrition" instead of by their index.
class PageName {
public:
    template <class Page>
    static std::string GetName(int)
    {
        return Page::workout ? "Workout" : "Nutrition";
    }
};
TYPED_TEST_SUITE(MemberPlansTest, PlanPages, PageName);

TYPED_TEST(MemberPlansTest, ListsTheMembersLivePlansOfItsKindOnlyByName)
{
    const auto member = this->memberWithPlans();
    // One extra plan of this kind and one of the other kind; only the first may appear.
    this->addPlan(member, TypeParam::entryType, "Another plan");
    this->addPlan(member, TypeParam::otherEntryType, "Of the other kind");
    const Json stored = this->storedPlans(member, TypeParam::entryType);
    MemberPlansView *view = this->openPage(member);
    ASSERT_NE(view, nullptr);

    const auto reads = this->server.requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(reads.size(), 1u);
    // One list read, equal in every key and value to listBody.
    EXPECT_EQ(reads[0].json().dump(), this->listBody(member).dump());
    EXPECT_EQ(view->title()->text(), member.memberName() + QString::fromLatin1(TypeParam::titleEnding));
    QStringList expected;
    for (const Json &plan : stored)
        expected.append(QString::fromStdString(plan["purposeName"].template get<std::string>()));
    // The demo plan plus the added one gives at least two.
    ASSERT_GE(expected.size(), 2);
    EXPECT_EQ(this->shownNames(), expected);
    EXPECT_FALSE(this->shownNames().contains(QStringLiteral("Of the other kind")));

    EXPECT_NE(qobject_cast<typename TypeParam::View *>(view), nullptr);
    QWidget *shown = this->row(0);
    ASSERT_NE(qobject_cast<typename TypeParam::Row *>(shown), nullptr);
    const QString id = QString::fromStdString(stored.at(0)["_id"].template get<std::string>());
    // The row's date is derived from the record id through mongoIdDate.
    EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("rowDate"))->text(), mongoIdDate(id));
    // A plan without a picture shows a text avatar.
    EXPECT_NE(shown->findChild<MyTextAvatar *>(), nullptr) << "a plan without a picture shows its initials";
    EXPECT_NE(shown->findChild<QPushButton *>(QStringLiteral("printButton")), nullptr);
}

TYPED_TEST(MemberPlansTest, AMemberWithPlansOfTheOtherKindOnlyShowsTheEmptyView)
{
    // A member of the demo club without plans, given one of the other kind.
    const auto reply =
        this->server.call(QStringLiteral("common/getAll"),
                          {{"useModel", "MemberInfo"}, {"useWhere", {{"status", 1}}}, {"useLimit", 3}}, this->token);
    // Takes the second of three live members, which is asserted next to hold no plans of this
    // kind.
    const auto member = this->memberWithId(reply.body["data"]["docs"].at(1)["_id"].template get<std::string>());
    ASSERT_TRUE(this->storedPlans(member, TypeParam::entryType).empty());
    this->addPlan(member, TypeParam::otherEntryType, "Of the other kind");
    ASSERT_NE(this->openPage(member), nullptr);
    // The list stays empty and the empty view is shown, even though the member has a plan of the
    // other kind.
    EXPECT_TRUE(this->pageController()->tab1Data.get().isEmpty());
    auto *empty =
        this->page()->listArea()->template findChild<EmptyFailureNoInternetView *>(QStringLiteral("emptyView"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
}

TYPED_TEST(MemberPlansTest, ANewPlanWithoutAPresetSendsEmptyDaysAndNoPreset)
{
    const auto member = this->memberWithPlans();
    ASSERT_NE(this->openPage(member), nullptr);
    const Json lastList = this->pageController()->fetchTab1;
    ASSERT_NO_FATAL_FAILURE(this->openNewForm());
    EXPECT_EQ(this->form()->template findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("New ") + member.memberName() + QString::fromLatin1(TypeParam::titleEnding));
    // The preset dropdown appears on a new form.
    ASSERT_NE(this->template field<forms::DropDownField>("memberPurpose"), nullptr);

    this->server.reset();
    // Without a name, the save sends no insert and the form stays open.
    this->save();
    EXPECT_TRUE(this->server.requestsTo(QStringLiteral("common/insertOne")).empty()) << "a name is required";
    EXPECT_EQ(this->router.current().name, this->kFormPage);

    this->type("purposeName", QStringLiteral("Summer Plan"));
    this->save();
    this->waitForPage();
    const auto inserts = this->server.requestsTo(QStringLiteral("common/insertOne"));
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].method, "POST");
    // With no preset, the image is empty, memberPurpose is null, and each day is an empty array on
    // the workout page or "" on the nutrition page.
    Json useData = {{"profileImage", ""},
                    {"entryType", TypeParam::entryType},
                    {"memberId", member.id().toStdString()},
                    {"memberPurpose", nullptr},
                    {"purposeName", "Summer Plan"}};
    for (const char *day : kWeekdays)
        useData[this->dayKey(day)] = TypeParam::workout ? Json::array() : Json("");
    Json expected = lastList;
    expected["useData"] = useData;
    this->expectSameKeys(inserts[0].json(), expected);
    EXPECT_EQ(this->router.current().name, this->pageRoute()) << "the page opened afresh";
    ASSERT_FALSE(this->banners.banners.empty());
    EXPECT_EQ(this->banners.banners.back().type, BannerType::Success);
    EXPECT_TRUE(this->shownNames().contains(QStringLiteral("Summer Plan")));
}

TYPED_TEST(MemberPlansTest, ChoosingAPresetCopiesItsNamePictureAndSevenDays)
{
    Json goals = this->presetGoals();
    const std::string pictured = this->goalNamed(goals, "Weight Loss")["_id"].template get<std::string>();
    // Gives the Weight Loss preset a picture through a PUT, then waits for the app's global
    // records to be fetched again.
    ASSERT_EQ(
        this->server
            .call(QStringLiteral("common/updateOne"),
                  {{"useModel", "Purpose"}, {"useUpdateWhere", pictured}, {"useData", {{"profileImage", "goal.png"}}}},
                  this->token, QStringLiteral("PUT"))
            .status,
        200);
    ::test::finish(this->global.fetchRecords());
    // Read again so the goals carry the new picture. first and second refer into goals, so goals
    // must not be reassigned after this.
    goals = this->presetGoals();
    const Json &first = this->goalNamed(goals, "Weight Loss");
    const Json &second = this->goalNamed(goals, "Muscle Gain");

    ASSERT_NE(this->openPage(this->memberWithPlans()), nullptr);
    ASSERT_NO_FATAL_FAILURE(this->openNewForm());
    // A picture of the user's own first: the preset's picture replaces it.
    this->pageController()->firstImageName = QStringLiteral("own.png");
    this->pageController()->isFileSelected.set(true);

    // Choosing Weight Loss copies its picture, its name and all seven days into the form.
    ASSERT_NO_FATAL_FAILURE(::test::chooseEntry(this->form(), "memberPurpose", QStringLiteral("Weight Loss")));
    EXPECT_EQ(this->pageController()->firstImageName, QStringLiteral("goal.png"));
    EXPECT_TRUE(this->pageController()->isFileSelected.get());
    EXPECT_EQ(this->template field<forms::TextField>("purposeName")->value().toString(), QStringLiteral("Weight Loss"));
    for (const char *day : kWeekdays)
        EXPECT_EQ(this->dayValue(day).dump(), this->goalDay(first, day).dump()) << day;

    // A second preset without a picture: name and days again, the picture stays.
    ASSERT_NO_FATAL_FAILURE(::test::chooseEntry(this->form(), "memberPurpose", QStringLiteral("Muscle Gain")));
    EXPECT_EQ(this->pageController()->firstImageName, QStringLiteral("goal.png"));
    EXPECT_EQ(this->template field<forms::TextField>("purposeName")->value().toString(), QStringLiteral("Muscle Gain"));
    for (const char *day : kWeekdays)
        EXPECT_EQ(this->dayValue(day).dump(), this->goalDay(second, day).dump()) << day;

    this->server.reset();
    this->save();
    this->waitForPage();
    const auto inserts = this->server.requestsTo(QStringLiteral("common/insertOne"));
    ASSERT_EQ(inserts.size(), 1u);
    // The saved body carries the last chosen preset's id as memberPurpose, along with its name and
    // days.
    const Json sent = inserts[0].json().at("useData");
    EXPECT_EQ(sent.at("profileImage"), "goal.png");
    EXPECT_EQ(sent.at("memberPurpose"), second.at("_id"));
    EXPECT_EQ(sent.at("purposeName"), "Muscle Gain");
    for (const char *day : kWeekdays)
        EXPECT_EQ(sent.at(this->dayKey(day)).dump(), this->goalDay(second, day).dump()) << day;
}

TYPED_TEST(MemberPlansTest, AnEditStartsFromTheStoredPlanAndUpdatesIt)
{
    const auto member = this->memberWithPlans();
    const Json stored = this->storedPlans(member, TypeParam::entryType).at(0);
    ASSERT_NE(this->openPage(member), nullptr);
    const Json lastList = this->pageController()->fetchTab1;
    // The trailing icon opens the stored plan; an edit has no preset dropdown, and its days start
    // from the stored values.
    QTest::mouseClick(this->row(0)->template findChild<ListTrailingIcon *>(), Qt::LeftButton);
    ASSERT_NE(this->waitForForm(), nullptr);
    EXPECT_EQ(this->template field<forms::DropDownField>("memberPurpose"), nullptr) << "no preset for a stored plan";
    for (const char *day : kWeekdays)
        EXPECT_EQ(this->dayValue(day).dump(), this->goalDay(stored, day).dump()) << day;

    this->type("purposeName", QStringLiteral("Renamed"));
    this->server.reset();
    this->save();
    this->waitForPage();
    const auto updates = this->server.requestsTo(QStringLiteral("common/updateOne"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].method, "PUT");
    // The update body has no memberPurpose key, unlike the insert body.
    Json useData = {{"profileImage", ""},
                    {"entryType", TypeParam::entryType},
                    {"memberId", member.id().toStdString()},
                    {"purposeName", "Renamed"}};
    for (const char *day : kWeekdays)
        useData[this->dayKey(day)] = this->goalDay(stored, day);
    Json expected = lastList;
    expected["useData"] = useData;
    // useUpdateWhere holds the stored plan's id.
    expected["useUpdateWhere"] = stored.at("_id");
    this->expectSameKeys(updates[0].json(), expected);
    EXPECT_TRUE(this->shownNames().contains(QStringLiteral("Renamed")));
}

TYPED_TEST(MemberPlansTest, PrintSendsThePlansDocumentWithoutTheMembersPassword)
{
    Json written = this->memberWithPlans().toJson();
    // A password is added to the member data before the member the page opens with is built.
    written["memberPassword"] = "hunter2";
    const auto member = models::member_info::MemberInfo::fromJson(written);
    const Json plan = this->storedPlans(member, TypeParam::entryType).at(0);
    ASSERT_NE(this->openPage(member), nullptr);

    auto *shown = qobject_cast<MemberPlansTab1Display *>(this->row(0));
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->printButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(this->router.current().name == this->kList + QStringLiteral("/print"));
    EXPECT_EVENTUALLY(!this->server.requestsTo(QStringLiteral("share/getPdf")).empty());

    // The member data the print is expected to carry: the same data, without the password key.
    Json profile = written;
    profile.erase("memberPassword");
    // The print document carries the parent route details, the callback route, the member id, the
    // document type, the email, the plan id and a balance of 0.
    const Json expected = {
        {"parentCallback", {{"parentBase", this->kList.toStdString()}, {"parentTab", 1}, {"useProfileData", profile}}},
        {"callBack", this->pageRoute().toStdString()},
        {"selectedId", member.id().toStdString()},
        {"selectedType", TypeParam::documentType},
        {"useEmail", member.memberEmail().toStdString()},
        {"purposeId", plan.at("_id")},
        {"nowBalance", 0}};
    // The document is read from the print route's arguments. The same document must be the body
    // sent to share/getPdf.
    const std::optional<Json> document = printDocumentOf(this->router.current().arguments);
    ASSERT_TRUE(document);
    this->expectSameKeys(*document, expected);
    const auto asked = this->server.requestsTo(QStringLiteral("share/getPdf"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].json().dump(), expected.dump());
    // The raw request body is searched for both the password text and its key.
    EXPECT_FALSE(asked[0].body.contains("hunter2"));
    EXPECT_FALSE(asked[0].body.contains("memberPassword"));
}

TYPED_TEST(MemberPlansTest, WithoutTheEditRightNoFormOpensAndThePictureSlotIsCleared)
{
    // Signs in as the demo account's limited contact and reloads the init data so that its rights
    // take effect.
    StorageHelper::write(QStringLiteral("token"), this->server.signIn(this->server.demoAccount().limitedContact));
    ASSERT_TRUE(::test::finish(this->global.fetchInitData()));
    ASSERT_NE(this->openPage(this->memberWithPlans()), nullptr);
    // Left-over picture state, which the refused edit is expected to clear.
    this->pageController()->firstImageName = QStringLiteral("left-over.png");
    this->pageController()->isFileSelected.set(true);
    this->banners.banners.clear();

    QTest::mouseClick(this->row(0)->template findChild<ListTrailingIcon *>(), Qt::LeftButton);
    // Lets the click's events run before the route and banner are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(this->router.current().name, this->pageRoute()) << "the front desk may not edit";
    ASSERT_EQ(this->banners.banners.size(), 1u);
    EXPECT_EQ(this->banners.banners[0].message, QStringLiteral("Limited Access!"));
    EXPECT_TRUE(this->pageController()->firstImageName.isEmpty());
    EXPECT_FALSE(this->pageController()->isFileSelected.get());
    // The edit reference is reset to "0" as well.
    EXPECT_EQ(this->pageController()->formEditReference.get(), QStringLiteral("0"));
}

TYPED_TEST(MemberPlansTest, TheLayoutIsSoundOnTheListAndOnTheForm)
{
    ASSERT_NE(this->openPage(this->memberWithPlans()), nullptr);
    // The layout is checked on the list and on the new form, for each page kind.
    this->expectPageLayoutSound();
    ASSERT_NO_FATAL_FAILURE(this->openNewForm());
    this->expectPageLayoutSound();
}

}  // namespace
