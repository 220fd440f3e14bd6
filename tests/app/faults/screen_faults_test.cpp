// Every way the server can fail, struck at each screen's own request while that screen is
// open: the program never crashes or freezes, keeps what the user typed wherever it stays
// on the screen, and takes the failure road (banner, error view, network page, sign-out).

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/modules/attendance/views/attendance_rows.h"
#include "app/modules/bizSettings/views/biz_settings_view.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "support/shell_fixture.h"
#include "app/routes/app_routes.h"
#include "app/stores/storage_helper.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/search_fields.h"
#include "platform/services/dialogs.h"
#include "platform/services/pickers.h"
#include "platform/ui/phone_field.h"
#include "platform/ui/searchable_drop_down.h"
#include "platform/ui/type_ahead.h"
#include "support/case_name.h"
#include "support/form_page_driver.h"
#include "support/picture_file.h"
#include "support/shell_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <optional>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using Server = ferrowin::test::StandinServer;

class ScreenFaultsTest;

// One request of one screen: how to bring the screen to the moment before the request,
// the user's action that sends it, and what the user had entered that must survive.
struct ScreenRequest {
    const char *name;
    QString endpoint;
    // Opens the screen (and its form, filled in); the fault is set after this.
    std::function<void(ScreenFaultsTest &)> prepare;
    // What the user does that sends the request.
    std::function<void(ScreenFaultsTest &)> act;
    // The request asks not to leave for the network page when it fails.
    bool staysOnFailure = false;
    // What the user typed, checked while the screen is still shown after the failure.
    std::function<void(ScreenFaultsTest &)> expectKept = {};
};

void PrintTo(const ScreenRequest &row, std::ostream *out)
{
    *out << row.name;
}

// How the server misbehaves, and the banner the failure road shows for it.
struct FaultMode {
    const char *name;
    std::function<void(Server &, const QString &)> strike;
    std::optional<QString> banner;  // none: the road shows nothing of its own
    bool takesTheRoad;              // the network page, unless the caller stays
    bool signsOut;
    bool layoutChecked = false;  // the state it leaves is drawn at every width
};

// Short enough for the table to run quickly, long enough for the stand-in's ordinary replies.
constexpr int kShortTimeOutMs = 1000;

const FaultMode kFaultModes[] = {
    // Every time until the next fault: Qt sends a request again once when a kept-alive
    // connection closes under it.
    {"droppedConnection", [](Server &s, const QString &endpoint) { s.drop(endpoint); },
     QStringLiteral("Server Not Available!"), true, false},
    // After the dropped connection: the save held back here is stored once the next case
    // resets the server, and a later lost reply of the same record would rightly find it
    // stored; every later case answers.
    {"slowerThanTheTimeOut",
     [](Server &s, const QString &endpoint) {
         qputenv("FERROWIN_REQUEST_TIMEOUT_MS", QByteArray::number(kShortTimeOutMs));
         s.delay(endpoint, 30000, 1);
     },
     QStringLiteral("Server Not Available!"), true, false},
    {"malformedBody", [](Server &s, const QString &endpoint) { s.malformed(endpoint, 1); }, std::nullopt, false, false,
     true},
    {"status500WithMessage",
     [](Server &s, const QString &endpoint) { s.failWith(endpoint, 500, QStringLiteral("Database busy"), 1); },
     QStringLiteral("Database busy"), true, false},
    {"status500WithoutMessage", [](Server &s, const QString &endpoint) { s.failWith(endpoint, 500, std::nullopt, 1); },
     QStringLiteral("Something Went Wrong"), true, false},
    {"status406",
     [](Server &s, const QString &endpoint) { s.failWith(endpoint, 406, QStringLiteral("Plan limit reached"), 1); },
     QStringLiteral("Plan limit reached"), true, false},
    {"invalidToken",
     [](Server &s, const QString &endpoint) { s.failWith(endpoint, 401, QStringLiteral("Invalid Token"), 1); },
     QStringLiteral("Login Session Expired"), true, true},
};

// The signed-in shell of the demo club, brought back after each fault.
class ScreenFaultsTest : public ::test::ShellTest, public ::testing::WithParamInterface<ScreenRequest> {
public:
    using ShellTest::router;
    using ShellTest::settle;

    void TearDown() override
    {
        qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
        router.offAllNamed(QStringLiteral("/not-found"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        faultClock.reset();
        ShellTest::TearDown();
    }

    // The shell as at the start: signed in, its working data loaded, no fault set.
    void backToTheShell()
    {
        qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
        server.reset();
        // The delays of the last fault's pages (the network page's restart, the home page's
        // member counts) die with its clock.
        faultClock.reset();
        faultClock.emplace();
        if (!AuthHelper::isLoggedIn()) {
            token = server.signIn();
            StorageHelper::write(QStringLiteral("token"), token);
            global.isLoggedOut = false;
            router.offAllNamed(QStringLiteral("/not-found"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            openShell();
        }
        if (memberPage.isEmpty()) {
            const auto member = models::member_info::MemberInfo::fromJson(firstRecord("MemberInfo"));
            memberPage = MemberPageArguments{kMemberList, 0, QVariant::fromValue(member.toJson())}.toArguments();
        }
        banners.banners.clear();
        reports.reports.clear();
    }

    nav::RouteArguments memberPage;  // read while no fault is set
    services::ScriptedConfirmationDialogs dialogs;
    services::ScriptedFilePickers pickers;
    // Each fault's own clock, above the shell's.
    std::optional<services::VirtualClock> faultClock;

    // Opens a route in place of everything shown and waits until its loads are done.
    void open(const QString &route, const nav::RouteArguments &arguments = {})
    {
        router.offAllNamed(route, arguments);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waitUntilIdle();
    }

    // A member sub-page of the register/enquiry list, for the club's first member.
    void toMemberPage(const QString &page) { router.toNamed(kMemberList + page, memberPage); }

    // Until the page shows its list and its add button, ready to be tapped.
    void openMemberPage(const QString &page)
    {
        toMemberPage(page);
        EXPECT_EVENTUALLY(shown("addNewButton") && shown("addNewButton")->isEnabled());
        waitUntilIdle();
    }

    // Until nothing is sent or loading: no list shows its skeleton, no add button waits
    // for its tab's load, no save runs.
    void waitUntilIdle()
    {
        settle();
        EXPECT_EVENTUALLY(!global.isSubmitting.get() && !global.isLoadingBusiness.get() && !aListIs(Shown::Skeleton)
                          && !(shown("addNewButton") && !shown("addNewButton")->isEnabled()));
        settle();
    }

    using Shown = BaseTabDisplayArea::Shown;
    bool aListIs(Shown state) const
    {
        for (BaseTabDisplayArea *area : router.view()->findChildren<BaseTabDisplayArea *>()) {
            if (area->isVisible() && area->shown() == state)
                return true;
        }
        return false;
    }

    template <typename W = QWidget>
    W *shown(const char *name) const
    {
        const QString objectName = name ? QString::fromLatin1(name) : QString();
        for (W *widget : router.view()->findChildren<W *>(objectName)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    void tap(const char *name)
    {
        QWidget *widget = shown(name);
        ASSERT_NE(widget, nullptr) << name << " on " << router.currentRoute().toStdString();
        ASSERT_TRUE(widget->isEnabled()) << name;
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }

    commonArea::CommonAreaView *form() const { return ::test::shownFormPage(*router.view()); }

    // Taps Add New and waits for the form page.
    void addNew()
    {
        ASSERT_NO_FATAL_FAILURE(tap("addNewButton"));
        ASSERT_EVENTUALLY(form() && form()->form()) << router.currentRoute().toStdString();
        settle();
    }

    // The add form of a screen ("/dashboard/...") or of a member sub-page of the member
    // list ("/member-..."), once the list under it has loaded.
    void openNewForm(const QString &route)
    {
        if (route.startsWith(QStringLiteral("/dashboard"))) {
            open(route);
            // A screen with a first load of its own shows its add button after it.
            EXPECT_EVENTUALLY(shown("addNewButton") && shown("addNewButton")->isEnabled());
            waitUntilIdle();
        } else {
            open(kMemberList);
            openMemberPage(route);
        }
        ASSERT_NO_FATAL_FAILURE(addNew());
    }

    // The form of a list screen's first record, opened with its row's edit button.
    void editFirstRow(const QString &route)
    {
        open(route);
        ASSERT_NO_FATAL_FAILURE(tap("editDataButton"));
        ASSERT_EVENTUALLY(form() && form()->form()) << route.toStdString();
        settle();
    }

    void typeContact(const QString &number)
    {
        auto *contact = ::test::childNamed<ui::PhoneField>(form(), "memberContactField");
        ASSERT_NE(contact, nullptr);
        contact->numberEdit()->setText(number);
    }

    ui::TypeAhead *occupationBox() const
    {
        auto *field = ::test::childNamed<forms::TypeAheadField>(form(), "memberOccupationHelp");
        return field ? field->typeAhead() : nullptr;
    }

    QTemporaryDir pictures;

    void type(const char *field, const QString &text) { ::test::retype(form(), field, text); }
    void choose(const char *field, const QString &label) { ::test::chooseEntry(form(), field, label); }

    QString typedIn(const char *field) const
    {
        auto *text = ::test::childNamed<forms::TextField>(form(), field);
        return text ? text->lineEdit()->text() : QStringLiteral("<no field %1>").arg(QString::fromLatin1(field));
    }

    void expectTyped(const char *field, const QString &text) const
    {
        ASSERT_NE(form(), nullptr) << "the form page is gone";
        EXPECT_EQ(typedIn(field), text) << field;
    }

    // What the user sees of a failure: the banners, and the fields the form refused.
    QString shownBanners() const
    {
        QStringList texts;
        for (const auto &banner : banners.banners)
            texts.append(banner.message);
        QStringList refused;
        if (form())
            for (const forms::Field *field : form()->findChildren<forms::Field *>())
                if (!field->errorText().isEmpty())
                    refused.append(field->objectName() + QStringLiteral(": ") + field->errorText());
        return QStringLiteral("banners [%1], refused [%2]")
            .arg(texts.join(QStringLiteral(", ")), refused.join(QStringLiteral(", ")));
    }

    // The layout check of the shell; the floating add and save buttons float on purpose.
    void expectScreenLayoutSound()
    {
        for (const char *floating : {"addNewButton", "saveButton"})
            for (QWidget *widget : router.view()->findChildren<QWidget *>(QString::fromLatin1(floating)))
                ::test::declareOverlay(widget);
        expectShellLayoutSound([] { settle(); });
    }

    static inline const QString kMemberList = QStringLiteral("/dashboard/register-enquiry");
};

// A list screen's first page, asked for as the screen opens.
ScreenRequest listOpens(const char *name, const char *route, const char *endpoint = "common/getAll")
{
    const QString target = QString::fromLatin1(route);
    return {name, QString::fromLatin1(endpoint), [](ScreenFaultsTest &t) { t.open(Routes::DASHBOARD_HOME_PAGE); },
            [target](ScreenFaultsTest &t) { t.router.offAllNamed(target); }};
}

// A member sub-page's list, asked for as the page opens over the member list.
ScreenRequest memberPageOpens(const char *name, const char *page)
{
    const QString target = QString::fromLatin1(page);
    return {name, QStringLiteral("common/getAll"), [](ScreenFaultsTest &t) { t.open(ScreenFaultsTest::kMemberList); },
            [target](ScreenFaultsTest &t) { t.toMemberPage(target); }};
}

void saveTheForm(ScreenFaultsTest &t)
{
    t.tap("saveButton");
}

// A form opened with Add New on a screen ("/dashboard/...") or on a member sub-page of the
// member list ("/member-..."), with one field typed (and the rest that its checks want);
// Save sends the request, and the typed field must survive where the form stays.
ScreenRequest formSaves(const char *name, const char *endpoint, const char *screen, const char *field,
                        const char *typed, std::function<void(ScreenFaultsTest &)> fillTheRest = {},
                        bool staysOnFailure = true)
{
    const QString route = QString::fromLatin1(screen);
    const QString text = QString::fromUtf8(typed);
    return {name,
            QString::fromLatin1(endpoint),
            [=](ScreenFaultsTest &t) {
                ASSERT_NO_FATAL_FAILURE(t.openNewForm(route));
                t.type(field, text);
                if (fillTheRest)
                    fillTheRest(t);
            },
            saveTheForm,
            staysOnFailure,
            [=](ScreenFaultsTest &t) { t.expectTyped(field, text); }};
}

// A record's form opened with its row's edit button, one field retyped; Save sends the
// update, and the retyped field must survive, since the form stays.
ScreenRequest formEdits(const char *name, const char *screen, const char *field, const char *typed)
{
    const QString route = QString::fromLatin1(screen);
    const QString text = QString::fromUtf8(typed);
    return {name,
            QStringLiteral("common/updateOne"),
            [=](ScreenFaultsTest &t) {
                ASSERT_NO_FATAL_FAILURE(t.editFirstRow(route));
                t.type(field, text);
            },
            saveTheForm,
            true,
            [=](ScreenFaultsTest &t) { t.expectTyped(field, text); }};
}

// The new member form with a name typed: what it asks the server while the user goes on
// typing must never take the form away.
void startANewMember(ScreenFaultsTest &t)
{
    ASSERT_NO_FATAL_FAILURE(t.openNewForm(ScreenFaultsTest::kMemberList));
    t.type("memberName", QStringLiteral("Nila Rao"));
}

void expectTheNewMemberKept(ScreenFaultsTest &t)
{
    t.expectTyped("memberName", QStringLiteral("Nila Rao"));
}

const ScreenRequest kScreenRequests[] = {
    {"homePageFigures", QStringLiteral("custom/dashboardData"),
     [](ScreenFaultsTest &t) { t.open(QStringLiteral("/dashboard/general-notes")); },
     [](ScreenFaultsTest &t) { t.router.offAllNamed(Routes::DASHBOARD_HOME_PAGE); }, true},
    listOpens("registerEnquiryList", "/dashboard/register-enquiry"),
    listOpens("attendanceOfTheDay", "/dashboard/attendance"),
    listOpens("generalNotesList", "/dashboard/general-notes"),
    listOpens("packagesList", "/dashboard/pack-payments"),
    listOpens("staffLoginsList", "/dashboard/login-controls"),
    listOpens("presetGoalsList", "/dashboard/purpose"),
    listOpens("exercisePlansList", "/dashboard/plan-exercise"),
    listOpens("paymentRecordList", "/dashboard/payment-record", "custom/getPayments"),
    listOpens("renewedPendingList", "/dashboard/renewed-pending", "custom/aggregateMembers"),
    listOpens("activeExpiringList", "/dashboard/active-expiring", "custom/aggregateMembers"),
    listOpens("expiredNonactiveList", "/dashboard/expired-nonactive", "custom/aggregateMembers"),
    listOpens("birthdayList", "/dashboard/birthday", "custom/aggregateMembers"),
    memberPageOpens("memberSubscriptionsList", "/member-subscription"),
    memberPageOpens("memberMeasurementsList", "/member-measurements"),
    memberPageOpens("memberAttendanceList", "/member-attendance"),
    memberPageOpens("memberMediaList", "/member-media"),
    memberPageOpens("memberLedgerList", "/member-accounts"),
    memberPageOpens("memberWorkoutList", "/member-workout"),
    memberPageOpens("memberDietList", "/member-nutrition"),
    formSaves("noteSave", "common/insertOne", "/dashboard/general-notes", "noteTitle", "Locker keys"),
    formSaves("packageSave", "common/insertOne", "/dashboard/pack-payments", "packageName", "Weekend Pass",
              [](ScreenFaultsTest &t) {
                  t.choose("packageDurationUnit", QStringLiteral("Days"));
                  t.type("packageDuration", QStringLiteral("2"));
                  t.type("packagePrice", QStringLiteral("400"));
                  t.choose("packageGst", QStringLiteral("Not Applicable"));
              }),
    formSaves("presetGoalSave", "common/insertOne", "/dashboard/purpose", "purposeName", "Marathon Prep"),
    formSaves("workoutPlanSave", "common/insertOne", "/member-workout", "purposeName", "Summer Plan"),
    formSaves("exercisePlanSave", "common/insertOne", "/dashboard/plan-exercise", "exercisePlanName", "Core Day"),
    formSaves("newMemberSave", "custom/saveNewMember", "/dashboard/register-enquiry", "memberName", "Nila Rao",
              [](ScreenFaultsTest &t) {
                  ASSERT_NO_FATAL_FAILURE(t.typeContact(QStringLiteral("9000099999")));
                  t.waitUntilIdle();
              }),
    formSaves("measurementSave", "common/insertOne", "/member-measurements", "measureWeight", "72.5 kg"),
    formSaves("ledgerPayment", "common/insertOne/fetchOne", "/member-accounts", "transAmount", "250",
              [](ScreenFaultsTest &t) { t.choose("transPaymentMethod", QStringLiteral("Cash")); }),
    {"subscriptionSale", QStringLiteral("custom/saveSubscription"),
     [](ScreenFaultsTest &t) {
         t.open(ScreenFaultsTest::kMemberList);
         t.openMemberPage(QStringLiteral("/member-subscription"));
         t.addNew();
         ui::SearchableDropDown *box =
             ::test::childNamed<forms::SearchableDropDownField>(t.form(), "subsPackage")->dropDown();
         box->openPopup();
         ASSERT_TRUE(box->searchBox());
         QTest::keyClicks(box->searchBox(), QStringLiteral("Monthly Basic"));
         QTest::keyClick(box->searchBox(), Qt::Key_Return);
         ASSERT_EVENTUALLY(!box->popup());
         t.type("subsDiscountPrice", QStringLiteral("0"));
         t.type("subsPaidAmount", QStringLiteral("100"));
         t.choose("subsPaymentMethod", QStringLiteral("Cash"));
     },
     saveTheForm, true, [](ScreenFaultsTest &t) { t.expectTyped("subsPaidAmount", QStringLiteral("100")); }},
    formEdits("noteEdit", "/dashboard/general-notes", "noteTitle", "Locker keys, second row"),
    {"noteDelete", QStringLiteral("common/updateOne"),
     [](ScreenFaultsTest &t) { t.editFirstRow(QStringLiteral("/dashboard/general-notes")); },
     [](ScreenFaultsTest &t) {
         t.dialogs.setNextAnswer(true);
         t.tap("deleteDataButton");
     }},
    {"enquiryLookup", QStringLiteral("common/getOne"), startANewMember,
     [](ScreenFaultsTest &t) { t.typeContact(QStringLiteral("9000099999")); }, true, expectTheNewMemberKept},
    {"occupationSuggestions", QStringLiteral("common/typeData"), startANewMember,
     [](ScreenFaultsTest &t) {
         ui::TypeAhead *box = t.occupationBox();
         ASSERT_NE(box, nullptr);
         box->lineEdit()->setText(QStringLiteral("Teach"));
         t.faultClock->advance(ui::TypeAhead::kDefaultPause);
     },
     true,
     [](ScreenFaultsTest &t) {
         expectTheNewMemberKept(t);
         ASSERT_NE(t.occupationBox(), nullptr);
         EXPECT_EQ(t.occupationBox()->lineEdit()->text(), QStringLiteral("Teach"));
     }},
    {"pictureUpload", QStringLiteral("common/media/profilePicture"),
     [](ScreenFaultsTest &t) {
         ASSERT_NO_FATAL_FAILURE(t.openNewForm(QStringLiteral("/dashboard/pack-payments")));
         t.type("packageName", QStringLiteral("Weekend Pass"));
         const QString picture = ::test::writePicture(t.pictures, QStringLiteral("pass.png"));
         ASSERT_FALSE(picture.isEmpty());
         t.pickers.setNextFile(picture);
     },
     [](ScreenFaultsTest &t) { t.tap("uploadImageButton"); }, true,
     [](ScreenFaultsTest &t) { t.expectTyped("packageName", QStringLiteral("Weekend Pass")); }},
    {"attendanceMark", QStringLiteral("custom/markAttendance"),
     [](ScreenFaultsTest &t) { t.open(QStringLiteral("/dashboard/attendance")); },
     [](ScreenFaultsTest &t) {
         auto *card = t.shown<attendance::AttendanceMemberCard>(nullptr);
         ASSERT_NE(card, nullptr);
         t.dialogs.setNextAnswer(true);
         // A tap on the card, away from its buttons, marks the member.
         QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 24, card->height() / 2));
     }},
    {"businessSettingsSave", QStringLiteral("common/updateOne"),
     [](ScreenFaultsTest &t) {
         t.open(QStringLiteral("/dashboard/biz-settings"));
         auto *settings = t.router.view()->findChild<bizSettings::BizSettingsView *>();
         ASSERT_NE(settings, nullptr);
         QTest::mouseClick(settings->cards().at(0), Qt::LeftButton);
         // The form opens a moment after the card is tapped.
         t.faultClock->advance(600ms);
         ASSERT_EVENTUALLY(t.form() && t.form()->form());
         t.settle();
         t.type("businessName", QStringLiteral("Iron Temple Fitness"));
         t.type("businessAdditionalContact", QStringLiteral("080-23456789"));
         t.type("businessEmail", QStringLiteral("desk@irontemple.example"));
         t.type("pinCode", QStringLiteral("560001"));
         t.type("city", QStringLiteral("Bengaluru"));
     },
     saveTheForm, true,
     [](ScreenFaultsTest &t) { t.expectTyped("businessName", QStringLiteral("Iron Temple Fitness")); }},
};

TEST_P(ScreenFaultsTest, EachFaultTakesTheFailureRoadAndLeavesTheScreenUsable)
{
    const ScreenRequest &row = GetParam();
    for (const FaultMode &fault : kFaultModes) {
        SCOPED_TRACE(fault.name);
        ASSERT_NO_FATAL_FAILURE(backToTheShell());
        ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
        // A request of the last fault's pages still on its way would meet this fault
        // first (a one-time delay taken by a page that is gone shows nothing).
        ASSERT_TRUE(::test::settleRequests()) << "the last fault's requests did not settle";
        server.reset();
        banners.banners.clear();
        reports.reports.clear();

        fault.strike(server, row.endpoint);
        row.act(*this);
        const auto roadHasRun = [&] {
            if (server.requestsTo(row.endpoint).empty())
                return false;
            if (fault.banner)
                return std::any_of(banners.banners.begin(), banners.banners.end(),
                                   [&](const auto &shown) { return shown.message == *fault.banner; });
            return std::any_of(reports.reports.begin(), reports.reports.end(),
                               [](const auto &report) { return report.errorType == u"ReplyDecodeError"; });
        };
        ASSERT_EVENTUALLY(roadHasRun()) << shownBanners().toStdString() << " at " << router.currentRoute().toStdString()
                                        << ", requests " << server.requestsTo(row.endpoint).size();
        const QString screen = router.currentRoute();
        waitUntilIdle();

        if (fault.banner)
            EXPECT_EQ(banners.banners.front().type, BannerType::Error);
        EXPECT_EQ(AuthHelper::isLoggedIn(), !fault.signsOut);
        const bool leaves = fault.signsOut || (fault.takesTheRoad && !row.staysOnFailure);
        if (leaves) {
            EXPECT_TRUE(router.currentRoute().startsWith(Routes::NETWORK_ISSUE)) << router.currentRoute().toStdString();
            continue;
        }
        EXPECT_EQ(router.currentRoute(), screen) << "the screen stays";
        EXPECT_FALSE(aListIs(Shown::Empty)) << "a list that could not be read is not shown as empty";
        if (QWidget *save = shown("saveButton"))
            EXPECT_TRUE(save->isEnabled()) << "the form can be saved again";
        if (row.expectKept)
            row.expectKept(*this);
        if (fault.layoutChecked)
            expectScreenLayoutSound();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenFaultsTest, ::testing::ValuesIn(kScreenRequests), ::test::caseName);

}  // namespace
