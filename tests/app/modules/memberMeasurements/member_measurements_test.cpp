/*
 * Tests the member measurements list and its add and edit form on top of MemberPageTest, which
 * supplies opening, row, form and save helpers. The fixture finds a member who has measurements,
 * reads that member's entries newest first, and builds the exact list request the page should
 * send. Form tests capture the controller's last list request before clearing the log, because
 * each save is expected to repeat that request's keys plus useData, and useUpdateWhere on edit.
 * Dates are compared on their first ten characters, so the calendar day must survive the round
 * trip unchanged in any zone.
 */
#include "app/dataModels/member_measurement.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/memberMeasurements/controllers/member_measurements_controller.h"
#include "app/modules/memberMeasurements/views/member_measurements_rows.h"
#include "app/modules/memberMeasurements/views/member_measurements_view.h"
#include "platform/forms/date_field.h"
#include "platform/services/timers.h"
#include "platform/ui/fit_text_label.h"
#include "support/ctest_labels.h"
#include "support/member_page_fixture.h"

#include <QPushButton>

using namespace ferrowin;

namespace {

using memberMeasurements::MemberMeasurementsController;
using memberMeasurements::MemberMeasurementsView;
using models::member_measurement::MemberMeasurement;

// The twenty measurement keys the form sends; with profileImage, memberId, measureDate,
// measureWeight and measureMedical they make the 25 useData keys checked on insert.
const char *const kMeasureKeys[] = {
    "measureHeight",        "measureNeck",       "measureShoulder", "measureChestExtended", "measureChestNormal",
    "measureForearms",      "measureBiceps",     "measureWrist",    "measureUpperAbs",      "measureLowerAbs",
    "measureWaist",         "measureHips",       "measureThigh",    "measureCalves",        "measureAnkles",
    "measureBloodPressure", "measureSugarLevel", "measureFat",      "measureBmi",           "measureBmr",
};

// The page in both zones: its dates are calendar dates that must not move.
class MemberMeasurementsDateTest : public ::test::MemberPageTest<MemberMeasurementsView, MemberMeasurementsController> {
protected:
    QString pageRoute() const override { return kList + QStringLiteral("/member-measurements"); }

    // A demo member with stored measurements.
    MemberInfo measuredMember() const
    {
        // Takes the member of the first live measurement and looks that member up by id.
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "MemberMeasurement"}, {"useWhere", {{"status", 1}}}, {"useLimit", 1}}, token);
        return memberWithId(reply.body["data"]["docs"].at(0)["memberId"].get<std::string>());
    }

    Json storedEntries(const MemberInfo &member) const
    {
        // Newest measureDate first, the same order as the rows.
        return recordsOf("MemberMeasurement", member, {{"measureDate", -1}});
    }

    Json listBody(const MemberInfo &member) const
    {
        // Only live entries are listed: the member's id and status 1 are joined under $and. The
        // test compares this body with the page's as dumped text.
        return {{"useModel", "MemberMeasurement"},
                {"useSort", {{"measureDate", -1}}},
                {"useMessage", (member.memberName() + QStringLiteral("'s Measurement")).toStdString()},
                {"useWhere", {{"$and", Json::array({{{"memberId", member.id().toStdString()}}, {{"status", 1}}})}}},
                {"useLimit", 1000},
                {"usePage", 1}};
    }

    static QString shownDay(const Json &entry)
    {
        // Same day formatting as the rows, e.g. "2023-01-15" shows as 15-Jan-2023.
        const QDate day =
            QDate::fromString(QString::fromStdString(entry["measureDate"].get<std::string>().substr(0, 10)),
                              QStringLiteral("yyyy-MM-dd"));
        return QLocale(QLocale::English).toString(day, QStringLiteral("dd-MMM-yyyy"));
    }

    void addEntry(const MemberInfo &member, const std::string &date, const std::string &weight)
    {
        ASSERT_EQ(server
                      .call(QStringLiteral("common/insertOne"),
                            {{"useModel", "MemberMeasurement"},
                             {"useData",
                              {{"memberId", member.id().toStdString()},
                               {"measureDate", date},
                               {"measureWeight", weight},
                               {"profileImage", ""}}}},
                            token)
                      .status,
                  200);
    }
};

FERROWIN_SUITE_LABEL(MemberMeasurementsDateTest, timezone);

TEST_F(MemberMeasurementsDateTest, TheListAsksForTheMembersLiveEntriesLatestDateFirst)
{
    const MemberInfo member = measuredMember();
    // Adds a dated entry so the member has at least three, one beside the demo entries.
    ASSERT_NO_FATAL_FAILURE(addEntry(member, "2023-01-15", "81.5 kg"));
    const Json stored = storedEntries(member);
    ASSERT_GE(stored.size(), 3u);
    MemberMeasurementsView *view = openPage(member);
    ASSERT_NE(view, nullptr);

    const auto reads = server.requestsTo(QStringLiteral("common/getAll"));
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].json().dump(), listBody(member).dump());
    EXPECT_EQ(view->title()->text(), member.memberName() + QStringLiteral("'s Measurement"));
    ASSERT_EQ(pageController()->tab1Data.get().size(), qsizetype(stored.size()));
    QString previous;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        const QString date = QString::fromStdString(stored[i]["measureDate"].get<std::string>());
        // ISO day strings sort as dates, so comparing text checks the newest-first order.
        EXPECT_TRUE(previous.isEmpty() || date <= previous) << "latest date first";
        previous = date;
        QWidget *shown = row(int(i));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->findChild<ui::FitTextLabel *>(QStringLiteral("rowTitle"))->text(), shownDay(stored[i]));
        // The weight text is shown exactly as stored, followed by " Kg".
        EXPECT_EQ(shown->findChild<QPushButton *>(QStringLiteral("rowWeight"))->text(),
                  QString::fromStdString(stored[i]["measureWeight"].get<std::string>()) + QStringLiteral(" Kg"))
            << "the weight as typed";
        // Entries without a picture show the member's initials instead.
        EXPECT_NE(shown->findChild<MyTextAvatar *>(), nullptr) << "no picture: the member's initials";
    }
    EXPECT_FALSE(view->listArea()->searchField());
    EXPECT_TRUE(view->addNewButton()->isEnabled());
}

TEST_F(MemberMeasurementsDateTest, ANewEntrySendsEveryKeyInOrderWithTheEmptyOnesAsEmptyTexts)
{
    const MemberInfo member = measuredMember();
    MemberMeasurementsView *view = openPage(member);
    ASSERT_NE(view, nullptr);
    // The page's last list request, saved before the log is cleared; the insert must repeat its
    // keys.
    const Json lastList = pageController()->fetchTab1;
    server.reset();

    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    EXPECT_EQ(form()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("New ") + member.memberName() + QStringLiteral("'s Measurement"));
    // A new entry is dated today by the test clock.
    EXPECT_EQ(field<forms::DateField>("measureDate")->value().toDate(), services::Timers::now().date());

    // Without a weight nothing is saved.
    save();
    EXPECT_EQ(router.current().name, kFormPage);
    EXPECT_TRUE(screenRequests().empty());

    field<forms::DateField>("measureDate")->setValue(QDate(2024, 3, 5));
    type("measureWeight", QStringLiteral("72.5 kg"));
    type("measureWaist", QStringLiteral("32 in"));
    type("measureBloodPressure", QStringLiteral("130/85"));
    field<forms::MultiLineTextField>("measureMedical")->setValue(QStringLiteral("Knee surgery\n2019"));
    save();
    waitForPage();

    const auto inserts = server.requestsTo(QStringLiteral("common/insertOne"));
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].method, "POST");
    Json useData = {{"profileImage", ""},
                    {"memberId", member.id().toStdString()},
                    {"measureDate", "2024-03-05"},
                    {"measureWeight", "72.5 kg"}};
    // Every untouched measurement key goes out as an empty text, not left out.
    for (const char *key : kMeasureKeys)
        useData[key] = "";
    useData["measureWaist"] = "32 in";
    useData["measureBloodPressure"] = "130/85";
    useData["measureMedical"] = "Knee surgery\n2019";
    Json expected = lastList;
    expected["useData"] = useData;
    expectSameKeys(inserts[0].json(), expected);
    // 20 measurement keys, profileImage, memberId, measureDate, measureWeight and measureMedical.
    EXPECT_EQ(inserts[0].json()["useData"].size(), 25u);

    // After saving, the list page is opened again with the same parent route and tab.
    EXPECT_EQ(router.current().name, pageRoute()) << "the page opened afresh";
    EXPECT_EQ(router.current().arguments.value(QStringLiteral("parentBase")).toString(), kList);
    EXPECT_EQ(router.current().arguments.value(QStringLiteral("parentTab")).toInt(), 1);
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    const Json stored = storedEntries(member);
    const auto added = std::find_if(stored.begin(), stored.end(),
                                    [](const Json &entry) { return entry["measureWeight"] == "72.5 kg"; });
    ASSERT_NE(added, stored.end());
    // The stored day equals the picked day, untouched by the zone.
    EXPECT_EQ((*added)["measureDate"].get<std::string>().substr(0, 10), "2024-03-05");
    EXPECT_EQ(pageController()->tab1Data.get().size(), qsizetype(stored.size())) << "the list was read again";
}

TEST_F(MemberMeasurementsDateTest, AnUneditedSaveSendsTheStoredDateAndValuesBack)
{
    const MemberInfo member = measuredMember();
    ASSERT_NE(openPage(member), nullptr);
    const Json stored = storedEntries(member).at(0);
    const std::string id = stored["_id"].get<std::string>();
    const Json lastList = pageController()->fetchTab1;
    server.reset();

    QWidget *shown = row(0);
    ASSERT_NE(shown, nullptr);
    // The row's trailing icon opens that entry in the edit form.
    QTest::mouseClick(shown->findChild<ListTrailingIcon *>(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    EXPECT_EQ(form()->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(),
              QStringLiteral("Edit ") + member.memberName() + QStringLiteral("'s Measurement"));
    const std::string storedDay = stored["measureDate"].get<std::string>().substr(0, 10);
    // The form shows the stored calendar day, not a day shifted by the zone offset.
    EXPECT_EQ(field<forms::DateField>("measureDate")->value().toDate(),
              QDate::fromString(QString::fromStdString(storedDay), QStringLiteral("yyyy-MM-dd")))
        << "the stored calendar day, in this zone too";
    save();
    waitForPage();

    const auto updates = server.requestsTo(QStringLiteral("common/updateOne"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].method, "PUT");
    Json useData = {{"profileImage", ""},
                    {"memberId", member.id().toStdString()},
                    {"measureDate", storedDay},
                    {"measureWeight", stored["measureWeight"]}};
    // Keys the stored entry lacks go back as empty texts.
    for (const char *key : kMeasureKeys)
        useData[key] = stored.value(key, "");
    useData["measureMedical"] = stored.value("measureMedical", "");
    Json expected = lastList;
    expected["useData"] = useData;
    // The update names the entry by its _id and is sent with PUT.
    expected["useUpdateWhere"] = id;
    expectSameKeys(updates[0].json(), expected);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/insertOne")).empty());
    EXPECT_EQ(storedEntries(member).at(0)["measureDate"].get<std::string>().substr(0, 10), storedDay)
        << "the stored date did not move";
}

TEST_F(MemberMeasurementsDateTest, BackReturnsToTheListOnItsTabAndMissingArgumentsLeadHome)
{
    const MemberInfo member = measuredMember();
    ASSERT_NE(openPage(member), nullptr);
    QTest::mouseClick(page()->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(router.current().name, kList);
    EXPECT_EQ(router.current().arguments, QVariantMap({{"tab", 1}}));

    router.offAllNamed(kList);
    server.reset();
    // Omits useProfileData, so the page has no member and must send the user home without reading
    // measurements.
    router.toNamed(pageRoute(), {{QStringLiteral("parentBase"), kList}, {QStringLiteral("parentTab"), 0}});
    EXPECT_EVENTUALLY(router.current().name == QStringLiteral("/dashboard/home-page"));
    for (const auto &read : server.requestsTo(QStringLiteral("common/getAll")))
        EXPECT_NE(read.json().value("useModel", ""), "MemberMeasurement");
}

TEST_F(MemberMeasurementsDateTest, TheLayoutIsSoundOnTheListAndOnTheForm)
{
    ASSERT_NE(openPage(measuredMember()), nullptr);
    // Checked on the list first, then again once the add button has opened the form.
    expectPageLayoutSound();
    QTest::mouseClick(page()->addNewButton(), Qt::LeftButton);
    ASSERT_NE(waitForForm(), nullptr);
    expectPageLayoutSound();
}

}  // namespace
