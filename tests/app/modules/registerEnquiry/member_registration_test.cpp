/*
 * Drives the member registration form end to end: it opens the form on a real window, types into
 * its widgets, presses Save and checks the requests the test server recorded, the route the router
 * ends on and the banners shown. RegisterEnquiryHost plays the register/enquiry list the form
 * belongs to, hands its form operations to a MemberRegistrationForm and counts reloads.
 * MemberRegistrationTest builds a fresh host per test, opens the form through prepareInputForm or
 * through the real list's Add New button, and finds widgets on the shown form page by object name.
 * Most tests call server.reset() just before the step under test, so a following onlyRequestTo
 * reads the one request that step made. The cases cover saved bodies and their key order, contact
 * validation and lookup, occupation suggestions, refused, failed and lost saves, layout and
 * keyboard focus.
 */
#include "app/dataModels/member_info.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/modules/registerEnquiry/controllers/member_registration_form.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/modules/registerEnquiry/views/register_enquiry_view.h"
#include "app/routes/app_pages.h"
#include "platform/forms/date_field.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/search_fields.h"
#include "platform/navigation/router.h"
#include "platform/services/timers.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/phone_field.h"
#include "platform/ui/type_ahead.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/screen_window_client.h"
#include "support/unreachable_server.h"
#include "support/wait.h"

#include <QApplication>
#include <QCheckBox>
#include "platform/ui/searchable_drop_down.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;
using registerEnquiry::MemberRegistrationForm;

// Route of the page the form opens on; the list's route is kList, and the subscription page opens
// at kList + "/member-subscription".
const QString kFormPage = QStringLiteral("/dashboard/common-area");
const QString kList = QStringLiteral("/dashboard/register-enquiry");

// The register/enquiry list as far as its form reaches it: both tabs' last request
// bodies and rows, and its form operations handed to the registration form.
class RegisterEnquiryHost : public QObject, public MemberListController {
public:
    // The bases are constructed before the member form, so the form receives a built
    // MemberListController and QObject parent in this same object, plus the global controller it
    // reads defaults from.
    explicit RegisterEnquiryHost(GlobalController &global) : form(*this, this, global)
    {
        // Two tabs whose fetch bodies differ in status (1 for members, 2 for enquiries) and in
        // message, the same split storedPeople and the lookup use.
        totalTabs = 2;
        fetchTab1 = {{"useModel", "MemberInfo"}, {"useMessage", "Member Info"}, {"useWhere", {{"status", 1}}}};
        fetchTab2 = {{"useModel", "MemberInfo"}, {"useMessage", "Enquiry Info"}, {"useWhere", {{"status", 2}}}};
    }

    // No tab widget is built; the host never shows a list of its own and only lends its form
    // operations and row data to the form.
    QWidget *tab1builder(QWidget *, int) override { return nullptr; }
    // Neither fetch reaches the server; each only counts, so a test can tell whether the form
    // asked this host's list to reload.
    QCoro::Task<> fetchDataTab1() override
    {
        ++reloads;
        co_return;
    }
    QCoro::Task<> fetchDataTab2() override
    {
        ++reloads;
        co_return;
    }
    void initPageData() override {}
    // Both tabs go to the form's single tab-1 entry points; the tests set selectedTab before
    // opening, and the status the save sends follows that choice ("1" for tab 0, "2" for tab 1).
    void myFormTab1(FormMode mode, const QString &reference) override { form.myFormTab1(mode, reference); }
    void myFormTab2(FormMode mode, const QString &reference) override { form.myFormTab1(mode, reference); }
    QCoro::Task<> saveFormData1() override { return form.saveFormData1(); }
    QCoro::Task<> saveFormData2() override { return form.saveFormData1(); }

    // Owned by the host; tests read its controllerOccupation directly to see what the occupation
    // box handed the form.
    MemberRegistrationForm form;
    // Stays 0 in the tests that check it, because the form saved there was opened on this host
    // while the shown list is another controller.
    int reloads = 0;
};

class MemberRegistrationTest : public ::test::ScreenWindowClient {
protected:
    MemberRegistrationTest() : ScreenWindowClient(PicturesAtEnd::NotAwaited) {}

    // A new host per test, so reloads, tab rows and form state never carry over between tests.
    void arrange() override { host = std::make_unique<RegisterEnquiryHost>(global); }

    static registerEnquiry::RegisterEnquiryController *listController()
    {
        // Null until the list route has been opened and has registered its controller, which is
        // why callers poll it.
        return state::Registry::instance().find<registerEnquiry::RegisterEnquiryController>();
    }
    // Opens the register/enquiry list and waits until its members tab has loaded past its
    // first page.
    void openLoadedList()
    {
        // offAllNamed clears the navigation stack; the wait then requires the controller, a page
        // counter past 1 and no load in progress, so the first page has been fetched before a test
        // clicks anything.
        router.offAllNamed(kList);
        ASSERT_EVENTUALLY(listController() && listController()->tab1UsePage.get() > 1
                          && !listController()->isLoadingTab1.get());
    }
    // The list's view on screen.
    registerEnquiry::RegisterEnquiryView *shownListView() const
    {
        // Keeps the last visible view among the window's children, or null when none is visible,
        // so a hidden earlier view is never returned.
        registerEnquiry::RegisterEnquiryView *view = nullptr;
        for (auto *shown : window.findChildren<registerEnquiry::RegisterEnquiryView *>())
            view = shown->isVisible() ? shown : view;
        return view;
    }

    // Opens the form of a tab as the list's Add-New button or a row's "Edit" does.
    commonArea::CommonAreaView *openForm(int tab, FormMode mode = FormMode::New, const QString &id = {})
    {
        // The tab is selected first, as a click on the list's tab would, and the same tab is
        // passed to prepareInputForm.
        host->selectedTab.set(tab);
        prepareInputForm(*host, mode, tab, id);
        // EXPECT rather than ASSERT, so a failure still returns formPage(), possibly null; every
        // caller checks the result with ASSERT_NE.
        EXPECT_EVENTUALLY(router.current().name == kFormPage && formPage() && formPage()->form());
        return formPage();
    }

    commonArea::CommonAreaView *formPage() const { return ::test::shownFormPage(window); }

    template <typename W>
    W *on(const char *name) const
    {
        // Null when no form page is shown or no child has that object name, which lets a test
        // check that a field is absent.
        return formPage() ? formPage()->findChild<W *>(QString::fromLatin1(name)) : nullptr;
    }

    ui::PhoneField *contact() const { return on<ui::PhoneField>("memberContactField"); }

    void typeContact(const QString &iso, const QString &number)
    {
        // The country goes first, so the number is read against the country it belongs to; setting
        // the number is the edit that starts validation and the lookup.
        contact()->countrySelector()->setSelectedItem(iso);
        contact()->numberEdit()->setText(number);
    }

    void typeText(const char *field, const QString &text)
    {
        // Select-all plus del empties the field, then keyClicks types key by key, so the field
        // sees user key events rather than one setText.
        QLineEdit *edit = on<forms::TextField>(field)->lineEdit();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    void save() { QTest::mouseClick(on<QToolButton>("saveButton"), Qt::LeftButton); }

    // The rows of a tab as the list holds them after a search for the record.
    void loadRows(int tab, const Json &record)
    {
        // Fetches the record by its _id so the tab holds exactly the row an Edit opens, decoded
        // the same way the list decodes its pages.
        const auto reply = server.call(QStringLiteral("common/getAll"),
                                       {{"useModel", "MemberInfo"}, {"useWhere", {{"_id", record["_id"]}}}}, token);
        ASSERT_EQ(reply.status, 200);
        // The tab's decoder is set along with the rows it decodes.
        host->tabs[tab].dataModel = listDecoder(models::member_info::memberInfoFromJson);
        simdjson::dom::parser parser;
        // The docs array is dumped to text and parsed again by simdjson, because the list decoder
        // takes a simdjson element rather than nlohmann JSON.
        const std::string docs = reply.body["data"]["docs"].dump();
        host->tabs[tab].data.set(listDecoder(models::member_info::memberInfoFromJson)(parser.parse(docs).value()));
    }

    // A record made directly at the server, as the test's own data.
    Json insertMember(Json data)
    {
        const auto reply =
            server.call(QStringLiteral("common/insertOne"), {{"useModel", "MemberInfo"}, {"useData", data}}, token);
        // EXPECT only: a failed insert still returns the reply's data, and the test then fails on
        // its own checks.
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["data"];
    }

    static std::vector<std::string> keysOf(const Json &map)
    {
        std::vector<std::string> keys;
        // ordered_json keeps insertion order, so comparing keysOf results checks the order of the
        // fields and not only which fields are present.
        for (auto it = map.begin(); it != map.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    QString businessAddress() const
    {
        const auto &business = *global.businessInfo;
        // Builds the default address of a new member from the business info, e.g. city "A", state
        // "B", country "C" and pin "1" give "A, B, C - 1".
        return business.city() + ", " + business.state() + ", " + business.country() + " - " + business.pinCode();
    }

    std::unique_ptr<RegisterEnquiryHost> host;
};

TEST(MemberAge, IsTheCalendarDifferenceInYearsMonthsAndDays)
{
    // Each case gives a birth date, a day to count to and the exact text expected.
    const struct {
        QDate dob;
        QDate today;
        const char *age;
    } cases[] = {
        {QDate(1990, 1, 1), QDate(2026, 12, 16), "Years: 36, Months: 11, Days: 15"},
        {QDate(2000, 12, 16), QDate(2026, 12, 16), "Years: 26, Months: 0, Days: 0"},
        {QDate(2000, 12, 17), QDate(2026, 12, 16), "Years: 25, Months: 11, Days: 29"},
        {QDate(2000, 1, 31), QDate(2026, 3, 1), "Years: 26, Months: 1, Days: 1"},
        {QDate(2026, 12, 16), QDate(2026, 12, 16), "Years: 0, Months: 0, Days: 0"},
    };
    // The difference is counted in whole years, then whole months, then days: 2000-12-17 to
    // 2026-12-16 is 25 years to 2025-12-17, 11 months to 2026-11-17, then 29 days; 2000-01-31 to
    // 2026-03-01 gives 26 years, 1 month to the end of February, and 1 day.
    for (const auto &c : cases)
        EXPECT_EQ(MemberRegistrationForm::ageText(c.dob, c.today), QString::fromLatin1(c.age))
            << c.dob.toString(Qt::ISODate).toStdString();
}

// A new member saved without touching the dates: everything in the order of the form,
// the contact, the occupation, and no day invented for the anniversary or the follow-up.
TEST_F(MemberRegistrationTest, ANewMembersBodyAndTheRoadToTheSubscriptionPage)
{
    // The virtual clock holds time still, so the delay before the subscription page passes only
    // when the test advances it.
    services::VirtualClock clock;
    ASSERT_NE(openForm(0), nullptr);
    // A new member's title ends in a space where an edited record's title carries its registration
    // number in brackets.
    EXPECT_EQ(router.current().arguments.value("formTitle").toString(), QStringLiteral("Member Info "));
    // With nothing typed yet, the contact's country comes from the business's country.
    EXPECT_EQ(contact()->value().isoCode, QStringLiteral("IN")) << "the business's country";
    typeContact("IN", "9000012345");
    typeText("memberName", "Kavya Rao");
    // setText on the type-ahead skips the suggestion request that typing would start.
    on<forms::TypeAheadField>("memberOccupationHelp")->typeAhead()->setText(QStringLiteral("Teacher"));
    // Forgets everything recorded while the form was filled, so the save's request can be read on
    // its own.
    server.reset();
    save();
    ASSERT_EVENTUALLY(router.current().name == kList);

    const Json body = onlyRequestTo(QStringLiteral("custom/saveNewMember")).json();
    // Untouched fields go out with the form's defaults: birth date 1990-01-01, "S/O", the first
    // purpose, "NOT KNOWN" for blood group and marital status, and null, not a day, for the
    // anniversary and follow-up dates; status is sent as the string "1".
    const Json expected = {{"skipMiddleWare", true},
                           {"profileImage", ""},
                           {"status", "1"},
                           {"regPrefix", global.businessInfo->regPrefix().toStdString()},
                           {"memberName", "Kavya Rao"},
                           {"memberDob", "1990-01-01"},
                           {"memberAdditionalContact", ""},
                           {"memberEmail", ""},
                           {"memberOccupationHelp", "Teacher"},
                           {"memberAddress", businessAddress().toStdString()},
                           {"memberFavourOf", "S/O"},
                           {"memberFavourName", ""},
                           {"memberPurpose", global.purposes.first().id().toStdString()},
                           {"memberBloodGp", "NOT KNOWN"},
                           {"memberMarital", "NOT KNOWN"},
                           {"memberAnniversary", nullptr},
                           {"memberQuery", ""},
                           {"memberBiometricCode", ""},
                           {"memberReferredBy", ""},
                           {"countryCode", "91"},
                           {"memberContact", "9000012345"},
                           {"memberOccupation", "Teacher"},
                           {"memberEnquiryFollowUpDate", nullptr}};
    // Keys are compared before the whole dump, so a failure shows an ordering difference on its
    // own.
    EXPECT_EQ(keysOf(body), keysOf(expected));
    EXPECT_EQ(body.dump(), expected.dump());
    EXPECT_EQ(router.current().arguments.value("tab").toInt(), 0);
    // Opened on the host, the form returns to the list route, which belongs to another controller,
    // so this host's fetches are not called.
    EXPECT_EQ(host->reloads, 0) << "the list the form came from is not the one shown now";
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Member Info Saved Successfully"));
    // The submitting flag is cleared once the save is done, whatever page is shown.
    EXPECT_FALSE(global.isSubmitting.get());

    // One second later, not before, the new member's subscription page opens over the list.
    clock.advance(999ms);
    EXPECT_EQ(router.current().name, kList);
    clock.advance(1ms);
    ASSERT_EVENTUALLY(router.current().name == kList + "/member-subscription");
    const auto arguments = router.current().arguments;
    EXPECT_EQ(arguments.value("parentBase").toString(), kList);
    EXPECT_EQ(arguments.value("parentTab").toInt(), 0);
    // The subscription page receives the list as parent route and tab, and no root controller
    // argument.
    EXPECT_FALSE(arguments.contains("rootController"));
    // The profile passed on is the saved member, including fields the server filled in.
    const Json member = arguments.value("useProfileData").value<Json>();
    EXPECT_EQ(member["memberName"], "Kavya Rao");
    EXPECT_TRUE(member["memberAnniversary"].is_null());
    // regNo was not typed, so a non-empty value shows the server's reply was used.
    EXPECT_FALSE(member["regNo"].get<std::string>().empty()) << "the server numbers the member";
}

// An enquiry carries its card: the response, the package's id and the follow-up day; it
// returns to the enquiries and opens no subscription page.
TEST_F(MemberRegistrationTest, ANewEnquirySendsItsCardAndStaysOnTheList)
{
    // Ten in the morning of the day the working data was loaded on: the pages admit only
    // the day the club's data was synced, whatever the hour the test runs at.
    const QDate day = services::Timers::now().date();
    services::VirtualClock clock;
    // With the follow-up box checked and no day picked, the sent follow-up date is the clock's day
    // in ISO form, so it is pinned at 10:00 on a known day.
    clock.setNow(QDateTime(day, QTime(10, 0)));
    ASSERT_NE(openForm(1), nullptr);
    EXPECT_EQ(router.current().arguments.value("formTitle").toString(), QStringLiteral("Enquiry Info"));
    typeContact("IN", "9000054321");
    typeText("memberName", "Farhan");
    typeText("memberEnquiryResponse", "Will visit on Monday");
    auto *package = on<forms::SearchableDropDownField>("memberEnquiryPackage");
    // The second package in the search list; its id is what the body must carry as
    // memberEnquiryPackage.
    const SearchableDropDown chosen = global.packageSearchItems.get().at(1);
    package->setValue(chosen.id);
    on<forms::CheckboxField>("memberEnquiryFollowUp")->checkBox()->setChecked(true);
    server.reset();
    save();
    ASSERT_EVENTUALLY(router.current().name == kList);
    const Json body = onlyRequestTo(QStringLiteral("custom/saveNewMember")).json();
    EXPECT_EQ(body["status"], "2");
    EXPECT_EQ(body["memberEnquiryResponse"], "Will visit on Monday");
    EXPECT_EQ(body["memberEnquiryPackage"], chosen.id.toStdString());
    EXPECT_EQ(body["memberEnquiryFollowUp"], true);
    EXPECT_EQ(body["memberEnquiryFollowUpDate"], day.toString(Qt::ISODate).toStdString());
    const std::vector<std::string> keys = keysOf(body);
    // Gives the key's position in the body's order, or keys.size() when the key is missing, so a
    // missing key fails the order checks below.
    const auto at = [&](const char *key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    // Enquiry fields come after the occupation help and before the address, in the order the form
    // shows them.
    EXPECT_LT(at("memberOccupationHelp"), at("memberEnquiryResponse"));
    EXPECT_LT(at("memberEnquiryFollowUpDate"), at("memberAddress"));
    EXPECT_EQ(router.current().arguments.value("tab").toInt(), 1);
    // Five seconds later the list is still current: an enquiry opens no subscription page.
    clock.advance(5s);
    EXPECT_EQ(router.current().name, kList);
}

// Editing a member: "common/updateOne" with the id, no message, the stored values back,
// and the stored follow-up day left alone (the members' form has no such field).
TEST_F(MemberRegistrationTest, AnEditedMembersBodyKeepsTheStoredFollowUpDay)
{
    // The stored record holds a follow-up day although the members' form has no field for it; the
    // reread below shows the update leaves it as it was.
    const Json stored = insertMember({{"status", 1},
                                      {"memberName", "Meera Iyer"},
                                      {"countryCode", "91"},
                                      {"memberContact", "9811122233"},
                                      {"memberDob", "1985-06-30"},
                                      {"memberAnniversary", "2010-02-14"},
                                      {"memberEnquiryFollowUpDate", "2024-03-05"},
                                      {"memberOccupation", "Architect"},
                                      {"memberMarital", "MARRIED"},
                                      {"memberFavourOf", "W/O"},
                                      {"memberBloodGp", "B+"},
                                      {"memberPurpose", global.purposes.last().id().toStdString()},
                                      {"profileImage", "meera.jpg"},
                                      {"regNo", "FW-77"}});
    // The row must be in the tab before an Edit open, which reads the record from the tab's rows.
    loadRows(0, stored);
    ASSERT_NE(openForm(0, FormMode::Edit, QString::fromStdString(stored["_id"])), nullptr);
    // An edited record's title carries its registration number in brackets.
    EXPECT_EQ(router.current().arguments.value("formTitle").toString(), QStringLiteral("Member Info [FW-77]"));
    // Country code "91" comes back as the country "IN" with the number unchanged.
    EXPECT_EQ(contact()->value(), (ui::PhoneNumber{"IN", "9811122233"}));
    EXPECT_EQ(on<forms::DateField>("memberDob")->date(), QDate(1985, 6, 30));
    EXPECT_EQ(on<forms::DateField>("memberAnniversary")->date(), QDate(2010, 2, 14));
    typeText("memberFavourName", "Raghav");
    server.reset();
    save();
    ASSERT_EVENTUALLY(router.current().name == kList);

    const Json body = onlyRequestTo(QStringLiteral("common/updateOne")).json();
    // An edit is sent with the PUT method, where a new person goes by custom/saveNewMember.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/updateOne")).method, QStringLiteral("PUT"));
    // useUpdateWhere is the bare id; useData drops skipMiddleWare, regPrefix and the follow-up
    // date, and the address stays empty rather than taking the business's address as a new
    // member's does.
    const Json expected = {{"useModel", "MemberInfo"},
                           {"useUpdateWhere", stored["_id"]},
                           {"useData",
                            {{"profileImage", "meera.jpg"},
                             {"status", "1"},
                             {"memberName", "Meera Iyer"},
                             {"memberDob", "1985-06-30"},
                             {"memberAdditionalContact", ""},
                             {"memberEmail", ""},
                             {"memberOccupationHelp", "Architect"},
                             {"memberAddress", ""},
                             {"memberFavourOf", "W/O"},
                             {"memberFavourName", "Raghav"},
                             {"memberPurpose", global.purposes.last().id().toStdString()},
                             {"memberBloodGp", "B+"},
                             {"memberMarital", "MARRIED"},
                             {"memberAnniversary", "2010-02-14"},
                             {"memberQuery", ""},
                             {"memberBiometricCode", ""},
                             {"memberReferredBy", ""},
                             {"countryCode", "91"},
                             {"memberContact", "9811122233"},
                             {"memberOccupation", "Architect"}}}};
    EXPECT_EQ(keysOf(body["useData"]), keysOf(expected["useData"]));
    EXPECT_EQ(body.dump(), expected.dump());

    // Reading the record back shows the update changed only what it sent: the new favour name is
    // there and the follow-up day is still the stored one.
    const auto reread = server.call(QStringLiteral("common/getOne"),
                                    {{"useModel", "MemberInfo"}, {"useWhere", {{"_id", stored["_id"]}}}}, token);
    EXPECT_EQ(reread.body["data"]["memberEnquiryFollowUpDate"], stored["memberEnquiryFollowUpDate"]);
    EXPECT_EQ(reread.body["data"]["memberFavourName"], "Raghav");
}

// An enquiry's follow-up day is sent on edit only when the user changed it.
TEST_F(MemberRegistrationTest, AnEditedEnquirySendsTheFollowUpDayOnlyWhenChanged)
{
    // The follow-up day is stored with a time of day; the field shows just its date, and a changed
    // day goes back as a plain date.
    const Json stored = insertMember({{"status", 2},
                                      {"memberName", "Ira"},
                                      {"countryCode", "91"},
                                      {"memberContact", "9811100001"},
                                      {"memberEnquiryResponse", "Call back"},
                                      {"memberEnquiryFollowUp", true},
                                      {"memberEnquiryFollowUpDate", "2024-03-05T04:30:00.000Z"},
                                      {"memberEnquiryPackage", global.gymPackages.first().id().toStdString()},
                                      {"memberDob", "2000-01-01"},
                                      {"memberFavourOf", "S/O"},
                                      {"memberBloodGp", "A+"},
                                      {"memberMarital", "SINGLE"},
                                      {"memberPurpose", global.purposes.first().id().toStdString()}});
    // The same stored enquiry is opened twice, first saved unchanged, then with a new follow-up
    // day.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        // The save reloads the list, which has the enquiry among its rows again.
        loadRows(1, stored);
        ASSERT_NE(openForm(1, FormMode::Edit, QString::fromStdString(stored["_id"])), nullptr);
        EXPECT_EQ(on<forms::DateField>("memberEnquiryFollowUpDate")->date(), QDate(2024, 3, 5));
        EXPECT_EQ(on<forms::SearchableDropDownField>("memberEnquiryPackage")->value().toString(),
                  global.gymPackages.first().id());
        if (change)
            on<forms::DateField>("memberEnquiryFollowUpDate")->dateEdit()->setDate(QDate(2024, 3, 9));
        server.reset();
        save();
        ASSERT_EVENTUALLY(router.current().name == kList);
        const Json data = onlyRequestTo(QStringLiteral("common/updateOne")).json()["useData"];
        EXPECT_EQ(data["status"], "2");
        EXPECT_EQ(data["memberEnquiryPackage"], global.gymPackages.first().id().toStdString());
        // The key is absent when the day was not changed, so the stored value and its time of day
        // stay on the server.
        EXPECT_EQ(data.contains("memberEnquiryFollowUpDate"), change);
        if (change)
            EXPECT_EQ(data["memberEnquiryFollowUpDate"], "2024-03-09");
    }
}

TEST_F(MemberRegistrationTest, TheContactMustBeAMobileNumberOfItsCountry)
{
    const struct {
        const char *country;
        const char *number;
        const char *message;  // "" when valid
    } cases[] = {
        {"IN", "", "Required phone number"},
        {"IN", "9876543210", ""},
        {"IN", "98765", "Invalid mobile phone number"},
        {"IN", "2226543210", "Invalid mobile phone number"},  // a fixed line in Mumbai
        {"GB", "7400123456", ""},
        {"GB", "2079460000", "Invalid mobile phone number"},  // a London fixed line
        {"US", "2015550123", ""},                             // the plan does not tell them apart
        {"AE", "501234567", ""},
        {"AE", "9876543210", "Invalid mobile phone number"},
    };
    ASSERT_NE(openForm(0), nullptr);
    typeText("memberName", "Someone");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.number);
        // Typing "1" first makes each case's number a new edit, even when it matches the previous
        // case's number or is empty.
        typeContact(c.country, "1");
        typeContact(c.country, c.number);
        server.reset();
        // A case with a message must block the save: the error shows, no save request goes out and
        // the form page stays.
        if (*c.message) {
            save();
            EXPECT_EQ(contact()->errorText(), QString::fromLatin1(c.message));
            EXPECT_TRUE(server.requestsTo(QStringLiteral("custom/saveNewMember")).empty()) << "nothing is sent";
            EXPECT_EQ(router.current().name, kFormPage);
        } else {
            // A valid case is only validated, not saved, so no record is created for each valid
            // number.
            EXPECT_TRUE(contact()->validate());
            EXPECT_TRUE(contact()->errorText().isEmpty());
        }
    }
}

TEST_F(MemberRegistrationTest, ANewMembersMobileNumberFillsTheFormFromTheEnquiry)
{
    // An enquiry (status 2) with a full profile, which a new member typed with the same number
    // should take over.
    insertMember({{"status", 2},
                  {"memberName", "Rohan Das"},
                  {"countryCode", "91"},
                  {"memberContact", "9123400001"},
                  {"memberDob", "1995-05-20"},
                  {"memberEmail", "rohan@example.org"},
                  {"memberOccupation", "Chef"},
                  {"memberAddress", "4 Lake Road"},
                  {"memberFavourOf", "D/O"},
                  {"memberBloodGp", "O+"},
                  {"memberMarital", "MARRIED"},
                  {"memberAnniversary", "2019-11-02"},
                  {"memberReferredBy", "Anil"},
                  {"memberPurpose", global.purposes.last().id().toStdString()},
                  {"profileImage", "rohan.png"}});
    ASSERT_NE(openForm(0), nullptr);
    // Recording starts before the number is typed, so the lookup it starts is the only getOne
    // request seen.
    server.reset();
    typeContact("IN", "9123400001");
    ASSERT_EVENTUALLY(on<forms::TextField>("memberName")->value().toString() == QStringLiteral("Rohan Das"));
    const Json lookup = onlyRequestTo(QStringLiteral("common/getOne")).json();
    // The lookup matches the number case-insensitively as a regular expression, together with the
    // country code and status 2, so only enquiries are found.
    const Json expected = {{"useModel", "MemberInfo"},
                           {"useMessage", "Member Profile"},
                           {"useWhere",
                            {{"$and", Json::array({{{"memberContact", {{"$regex", "9123400001"}, {"$options", "i"}}}},
                                                   {{"countryCode", "91"}},
                                                   {{"status", 2}}})}}}};
    EXPECT_EQ(lookup.dump(), expected.dump());
    EXPECT_EQ(on<forms::DateField>("memberDob")->date(), QDate(1995, 5, 20));
    // Setting the birth date also writes the age into the field's label.
    EXPECT_TRUE(on<QLabel>("memberDobLabel")->text().startsWith(QStringLiteral("Date Of Birth [Age : Years: ")));
    EXPECT_EQ(on<forms::TypeAheadField>("memberOccupationHelp")->value().toString(), QStringLiteral("Chef"));
    // The form's occupation value follows the box when the box is filled by the lookup.
    EXPECT_EQ(host->form.controllerOccupation.get(), QStringLiteral("Chef"));
    EXPECT_EQ(on<forms::DropDownField>("memberFavourOf")->value().toString(), QStringLiteral("D/O"));
    EXPECT_EQ(on<forms::DateField>("memberAnniversary")->date(), QDate(2019, 11, 2));
    // The enquiry's profile image name is handed to the host, where the save reads it back.
    EXPECT_EQ(host->firstImageName, QStringLiteral("rohan.png"));
    EXPECT_EQ(contact()->value(), (ui::PhoneNumber{"IN", "9123400001"})) << "the contact stays as typed";

    // The saved member carries no link to the enquiry.
    server.reset();
    save();
    ASSERT_EVENTUALLY(router.current().name == kList);
    const Json body = onlyRequestTo(QStringLiteral("custom/saveNewMember")).json();
    EXPECT_EQ(body["memberName"], "Rohan Das");
    EXPECT_EQ(body["profileImage"], "rohan.png");
    EXPECT_EQ(body["memberAnniversary"], "2019-11-02");
    // No _id goes out and status is "1", so the save creates a new member rather than turning the
    // enquiry into one.
    EXPECT_FALSE(body.contains("_id"));
    EXPECT_EQ(body["status"], "1");
}

TEST_F(MemberRegistrationTest, OnlyANewMembersValidNumberIsLookedUp)
{
    const Json stored =
        insertMember({{"status", 1}, {"memberName", "Old"}, {"countryCode", "91"}, {"memberContact", "9811100002"}});
    // Puts the stored member on tab 0, so the Edit case has a row to open.
    loadRows(0, stored);
    const struct {
        const char *what;
        int tab;
        FormMode mode;
        const char *number;
    } cases[] = {
        {"an invalid number", 0, FormMode::New, "91234"},
        {"on the enquiries tab", 1, FormMode::New, "9123400001"},
        {"while editing", 0, FormMode::Edit, "9123400001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openForm(c.tab, c.mode, QString::fromStdString(stored["_id"])), nullptr);
        server.reset();
        typeContact("IN", c.number);
        // Waiting for every request to settle makes the empty result mean no lookup, not a late
        // one.
        ASSERT_TRUE(::test::settleRequests());
        EXPECT_TRUE(server.requestsTo(QStringLiteral("common/getOne")).empty());
    }
}

// An answer for a number the user has typed over since is another person's: dropped.
TEST_F(MemberRegistrationTest, ALookupAnsweredAfterTheNumberChangedFillsNothing)
{
    // Two enquiries with different numbers, so each lookup's answer can be told apart by the name
    // it would fill.
    insertMember(
        {{"status", 2}, {"memberName", "First Person"}, {"countryCode", "91"}, {"memberContact", "9123400011"}});
    insertMember(
        {{"status", 2}, {"memberName", "Second Person"}, {"countryCode", "91"}, {"memberContact", "9123400022"}});
    ASSERT_NE(openForm(0), nullptr);
    server.reset();
    // Holds back the next getOne answer, so the first number's lookup is still out when the number
    // changes.
    server.delay(QStringLiteral("common/getOne"), 600, 1);
    typeContact("IN", "9123400011");
    ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("common/getOne")).size() == 1u);
    // The number changes while the first lookup waits; the second lookup answers first and fills
    // the form.
    contact()->numberEdit()->setText(QStringLiteral("9123400022"));
    ASSERT_EVENTUALLY(on<forms::TextField>("memberName")->value().toString() == QStringLiteral("Second Person"));
    // Both answers are in; the slow one, for the first number, changed nothing.
    ASSERT_EVENTUALLY([&] {
        const auto asked = server.requestsTo(QStringLiteral("common/getOne"));
        return asked.size() == 2u && asked[0].status == 200 && asked[1].status == 200;
    }());
    ASSERT_TRUE(::test::settleRequests());
    EXPECT_EQ(on<forms::TextField>("memberName")->value().toString(), QStringLiteral("Second Person"));

    // A number typed over while its lookup runs leaves what the user typed.
    server.reset();
    // Holds back the lookup for the valid number typed next, which is then replaced by an invalid
    // one that starts no lookup.
    server.delay(QStringLiteral("common/getOne"), 300, 1);
    typeText("memberName", "Typed By Hand");
    contact()->numberEdit()->setText(QStringLiteral("9123400011"));
    contact()->numberEdit()->setText(QStringLiteral("91234"));
    ASSERT_EVENTUALLY(!server.requestsTo(QStringLiteral("common/getOne")).empty()
                      && server.requestsTo(QStringLiteral("common/getOne"))[0].status == 200);
    ASSERT_TRUE(::test::settleRequests());
    // The held answer came back with 200, yet the name typed by hand stays, because the number it
    // answered for is no longer in the field.
    EXPECT_EQ(on<forms::TextField>("memberName")->value().toString(), QStringLiteral("Typed By Hand"));
}

// The occupation box asks once per pause in typing, from three characters on, for the
// earlier occupations that hold the text (escaped, in small letters).
TEST_F(MemberRegistrationTest, OccupationSuggestionsAreAskedOncePerPause)
{
    services::VirtualClock clock;
    ASSERT_NE(openForm(0), nullptr);
    ui::TypeAhead *box = on<forms::TypeAheadField>("memberOccupationHelp")->typeAhead();
    server.reset();
    // One and two characters, each followed by a full second, ask for nothing.
    for (const QString &typed : {QStringLiteral("T"), QStringLiteral("Te")}) {
        box->lineEdit()->setText(typed);
        clock.advance(1s);
    }
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/typeData")).empty()) << "below three characters";
    // Three quick edits 100 ms apart, then one default pause: a single request goes out, for the
    // last text.
    for (const QString &typed : {QStringLiteral("Tea"), QStringLiteral("Teac"), QStringLiteral("Teach")}) {
        box->lineEdit()->setText(typed);
        clock.advance(100ms);
    }
    clock.advance(ui::TypeAhead::kDefaultPause);
    ASSERT_EVENTUALLY(box->isListShown());
    const Json asked = onlyRequestTo(QStringLiteral("common/typeData")).json();
    // The text is sent in small letters as a case-insensitive regular expression on
    // memberOccupation.
    const Json expected = {{"textId", "memberOccupation"},
                           {"useModel", "MemberInfo"},
                           {"useWhere", {{"memberOccupation", {{"$regex", "teach"}, {"$options", "i"}}}}},
                           {"useMessage", "Type Data"}};
    EXPECT_EQ(asked.dump(), expected.dump());
    EXPECT_TRUE(box->suggestions().contains(QStringLiteral("Teacher")));

    // Regular-expression characters are sent escaped; choosing a suggestion fills the box.
    server.reset();
    box->lineEdit()->setText(QStringLiteral("C++ Dev"));
    clock.advance(ui::TypeAhead::kDefaultPause);
    ASSERT_EVENTUALLY(box->isListShown() && !box->listMessage().isEmpty());
    EXPECT_EQ(onlyRequestTo(QStringLiteral("common/typeData")).json()["useWhere"]["memberOccupation"]["$regex"],
              "c\\+\\+ dev");
    // With no match, the list shows this message in place of suggestions.
    EXPECT_EQ(box->listMessage(), QStringLiteral("No items found!"));
    box->choose(QStringLiteral("Teacher"));
    // Choosing a suggestion hands it to the form's occupation value as well as the box.
    EXPECT_EQ(host->form.controllerOccupation.get(), QStringLiteral("Teacher"));
}

// A save the server refuses, or that fails, leaves the form page open with everything
// typed (no network page takes its place).
TEST_F(MemberRegistrationTest, ARefusedSaveKeepsEverythingTyped)
{
    ASSERT_NE(openForm(0), nullptr);
    typeContact("IN", "9000099999");
    typeText("memberName", "Nila");
    typeText("memberEmail", "nila@example.com");
    on<forms::DateField>("memberAnniversary")->dateEdit()->setDate(QDate(2020, 2, 2));
    on<forms::TypeAheadField>("memberOccupationHelp")->typeAhead()->setText(QStringLiteral("Pilot"));
    // The comma expression runs the form's save() before reading its values, so before holds the
    // saved field values every failed case is compared with.
    Json before = (formPage()->form()->save(), formPage()->form()->values().toJson());
    const struct {
        const char *what;
        std::function<void()> fault;
        const char *banner;
    } cases[] = {
        {"refused", [this] { server.failWith("custom/saveNewMember", 400, "Contact already registered", 1); },
         "Contact already registered"},
        {"not acceptable",
         [this] { server.failWith("custom/saveNewMember", 406, "NotAcceptableError: Duplicate biometric code", 1); },
         "Duplicate biometric code"},
        {"failed", [this] { server.failWith("custom/saveNewMember", 502, std::nullopt, 1); }, "Something Went Wrong"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        // Banners and reports are cleared for each case, so the checks below see only that case's
        // own.
        banners.banners.clear();
        reports.reports.clear();
        // Each fault applies to one save request only.
        c.fault();
        save();
        ASSERT_EVENTUALLY(!server.requestsTo(QStringLiteral("custom/saveNewMember")).empty()
                          && !global.isSubmitting.get());
        ASSERT_TRUE(::test::settleRequests());
        ASSERT_EQ(router.current().name, kFormPage);
        formPage()->form()->save();
        EXPECT_EQ(formPage()->form()->values().toJson().dump(), before.dump());
        EXPECT_EQ(contact()->value(), (ui::PhoneNumber{"IN", "9000099999"}));
        std::vector<QString> shown;
        for (const auto &banner : banners.banners)
            shown.push_back(banner.message);
        // Exactly two banners, in this order: the reason, then the general saving error.
        EXPECT_EQ(shown,
                  (std::vector<QString>{QString::fromLatin1(c.banner), QStringLiteral("Error saving form data")}));
        // A failed save reloads no list.
        EXPECT_EQ(host->reloads, 0);
        // Among the reports, one carries the hint message for a failed save.
        EXPECT_TRUE(std::any_of(reports.reports.begin(), reports.reports.end(), [](const auto &report) {
            return report.contexts.value("hint", Json::object()).value("message", "") == "Error while saving form data";
        }));
    }
    // Put right, the same form saves.
    server.reset();
    save();
    ASSERT_EVENTUALLY(router.current().name == kList);
    // The anniversary typed before the three failures is still sent after them.
    EXPECT_EQ(onlyRequestTo(QStringLiteral("custom/saveNewMember")).json()["memberAnniversary"], "2020-02-02");
}

// A failed save's report says why it failed in the server client's own words, the words
// the request itself fails with, while the user sees the same banners as ever.
TEST_F(MemberRegistrationTest, AFailedSavesReportGivesTheServerClientsReason)
{
    ASSERT_NE(openForm(0), nullptr);
    typeContact("IN", "9000099999");
    typeText("memberName", "Nila");
    server.reset();
    reports.reports.clear();
    server.failWith("custom/saveNewMember", 502, std::nullopt, 1);
    save();
    ASSERT_EVENTUALLY(!server.requestsTo(QStringLiteral("custom/saveNewMember")).empty() && !global.isSubmitting.get());
    // The report for the failed save is the one whose error type is SaveFormError.
    const auto saveReport = std::find_if(reports.reports.begin(), reports.reports.end(),
                                         [](const auto &report) { return report.errorType == u"SaveFormError"; });
    ASSERT_NE(saveReport, reports.reports.end());
    const QString reported = saveReport->errorText;

    // The same failure is set up again for a direct call, so the error text can be compared word
    // for word.
    server.failWith("custom/saveNewMember", 502, std::nullopt, 1);
    QString reason;
    try {
        ::test::finish(BasicApiProvider::instance().jsonApi(QStringLiteral("custom/saveNewMember"), HttpVerb::Post,
                                                            Json::object(), {.reloadOnFail = false}));
    } catch (const ApiError &error) {
        reason = QString::fromUtf8(error.what());
    }
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_EQ(reported.toStdString(), reason.toStdString());
}

// The people stored under a name and number, as members (status 1) or enquiries (2).
int storedPeople(const ferrowin::test::StandinServer &server, const QString &token, const char *name,
                 const char *number, int status)
{
    // Matches name, contact and status all at once, limited to 100 rows, and returns how many were
    // found.
    const auto reply = server.call(
        QStringLiteral("common/getAll"),
        {{"useModel", "MemberInfo"},
         {"useWhere",
          {{"$and", Json::array({{{"memberName", name}}, {{"memberContact", number}}, {{"status", status}}})}}},
         {"useLimit", 100}},
        token);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return int(reply.body["data"]["docs"].size());
}

// The three outcomes of a save without a reply: found saved, surely not saved, and unknown.
const QString kSavedWithoutReply = QStringLiteral("The server's reply was lost, but the record was saved.");
const QString kNotSaved = QStringLiteral("The record was not saved. You can press Save again.");
const QString kMaybeSaved =
    QStringLiteral("No reply from the server: the record may have been saved. Look at the list before you save again.");

// A new member or enquiry stored by the server whose reply never came: the client finds
// it, says so, and the form closes as after a reply; nothing is left for the desk to
// send twice. On each tab, since the two kinds share the save and differ in "status".
TEST_F(MemberRegistrationTest, ANewPersonWhoseReplyIsLostIsFoundStoredOnce)
{
    services::VirtualClock clock;
    const struct {
        int tab;
        const char *number;
    } cases[] = {{0, "9000061001"}, {1, "9000061002"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_NE(openForm(c.tab), nullptr);
        typeContact("IN", c.number);
        typeText("memberName", "Lost Reply");
        if (c.tab == 1) {
            typeText("memberEnquiryResponse", "Will call back");
            on<forms::SearchableDropDownField>("memberEnquiryPackage")
                ->setValue(global.packageSearchItems.get().at(0).id);
        }
        ASSERT_TRUE(::test::settleRequests());
        server.reset();
        banners.banners.clear();
        // The server stores the next save and then drops its reply.
        server.handleThenDrop(QStringLiteral("custom/saveNewMember"), 1);
        save();
        ASSERT_EVENTUALLY(!server.requestsTo(QStringLiteral("custom/saveNewMember")).empty()
                          && !global.isSubmitting.get());
        ASSERT_TRUE(::test::settleRequests());
        // What the screen offers: a form still open would be saved again.
        if (router.current().name == kFormPage && formPage()) {
            save();
            ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("custom/saveNewMember")).size() > 1
                              && !global.isSubmitting.get());
        }
        // status is tab + 1, so tab 0 counts members and tab 1 counts enquiries.
        EXPECT_EQ(storedPeople(server, token, "Lost Reply", c.number, c.tab + 1), 1);
        EXPECT_EQ(router.current().name, kList);
        EXPECT_EQ(router.current().arguments.value("tab").toInt(), c.tab);
        ASSERT_FALSE(banners.banners.empty());
        EXPECT_EQ(banners.banners.back().message, kSavedWithoutReply);
        // The found record is reported as a success, and the list opens on the same tab as after a
        // reply.
        EXPECT_EQ(banners.banners.back().type, BannerType::Success);
    }
}

// A save that stored nothing (the connection was refused, or closed before the server
// handled it): the form stays as typed, the desk reads that Save is safe, and the next
// press stores the one record.
TEST_F(MemberRegistrationTest, ANewPersonNotStoredWithoutAReplyIsSavedOnceMore)
{
    const struct {
        const char *what;
        const char *number;
        bool refused;
    } cases[] = {{"refused", "9000062001", true}, {"dropped before it was handled", "9000062002", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openForm(1), nullptr);
        typeContact("IN", c.number);
        typeText("memberName", "Not Stored");
        typeText("memberEnquiryResponse", "Wants a trial");
        on<forms::SearchableDropDownField>("memberEnquiryPackage")->setValue(global.packageSearchItems.get().at(0).id);
        ASSERT_TRUE(::test::settleRequests());
        server.reset();
        banners.banners.clear();
        {
            // The unreachable server exists only for the refused case and is destroyed when this
            // block ends, so the second save below reaches the server again.
            std::optional<::test::UnreachableServer> unreachable;
            if (c.refused)
                unreachable.emplace();
            else
                server.drop(QStringLiteral("custom/saveNewMember"), 1);
            save();
            ASSERT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
            ASSERT_TRUE(::test::settleRequests());
        }
        // Nothing was stored, so the banner says Save is safe as an error, and the form keeps what
        // was typed.
        EXPECT_EQ(storedPeople(server, token, "Not Stored", c.number, 2), 0);
        ASSERT_EQ(router.current().name, kFormPage);
        ASSERT_NE(formPage(), nullptr);
        EXPECT_EQ(on<forms::TextField>("memberName")->value().toString(), QStringLiteral("Not Stored"));
        EXPECT_EQ(banners.banners.back().message, kNotSaved);
        EXPECT_EQ(banners.banners.back().type, BannerType::Error);

        // The second press stores exactly one enquiry and returns to the list.
        save();
        ASSERT_EVENTUALLY(router.current().name == kList && !global.isSubmitting.get());
        EXPECT_EQ(storedPeople(server, token, "Not Stored", c.number, 2), 1);
    }
}

// The reply was lost and the server cannot answer the question either: nobody knows, so
// the form stays, the desk is told to look at the list first, and the list behind the
// form loads again.
TEST_F(MemberRegistrationTest, ASaveWhoseOutcomeCannotBeFoundSendsTheDeskToTheList)
{
    ASSERT_NO_FATAL_FAILURE(openLoadedList());
    // A pointer to the static listController, so list() finds the controller registered by the
    // shown list each time it is called.
    const auto list = &listController;
    registerEnquiry::RegisterEnquiryView *view = shownListView();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(router.current().name == kFormPage && formPage() && formPage()->form());
    typeContact("IN", "9000063001");
    typeText("memberName", "Maybe Stored");
    ASSERT_TRUE(::test::settleRequests());
    server.reset();
    banners.banners.clear();
    // The save is stored and its reply dropped, and the next getAll fails with 503, so whether the
    // record exists cannot be found out.
    server.handleThenDrop(QStringLiteral("custom/saveNewMember"), 1);
    server.failWith(QStringLiteral("common/getAll"), 503, QStringLiteral("Busy"), 1);
    save();
    ASSERT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
    ASSERT_TRUE(::test::settleRequests());
    EXPECT_EQ(router.current().name, kFormPage);
    EXPECT_NE(formPage(), nullptr);
    EXPECT_EQ(banners.banners.back().message, kMaybeSaved);
    // The unknown outcome is a warning, the form stays open, and the desk is told to look at the
    // list before saving again.
    EXPECT_EQ(banners.banners.back().type, BannerType::Warning);
    // More than one getAll and no load in progress means the list behind the form fetched again
    // after the failed check.
    ASSERT_EVENTUALLY(!list()->isLoadingTab1.get() && server.requestsTo(QStringLiteral("common/getAll")).size() > 1);
    EXPECT_EQ(server.requestsTo(QStringLiteral("common/getAll")).back().json()["useMessage"], "Member Info")
        << "the list behind the form loads again";
    // The record was stored once, which is why the desk is not told to save again.
    EXPECT_EQ(storedPeople(server, token, "Maybe Stored", "9000063001", 1), 1);
}

// A save that ran out of time may still be at work on the server: not finding the record
// yet does not make it unsaved, so the desk is sent to the list rather than told to save
// again, and the record the server stores a moment later is the only one.
TEST_F(MemberRegistrationTest, ASaveThatRanOutOfTimeIsNeverCalledUnsaved)
{
    ASSERT_NE(openForm(1), nullptr);
    typeContact("IN", "9000064001");
    typeText("memberName", "Slow Server");
    typeText("memberEnquiryResponse", "Asked about timings");
    on<forms::SearchableDropDownField>("memberEnquiryPackage")->setValue(global.packageSearchItems.get().at(0).id);
    ASSERT_TRUE(::test::settleRequests());
    server.reset();
    banners.banners.clear();
    // Short enough for the test to run quickly; the server holds the save far longer.
    qputenv("FERROWIN_REQUEST_TIMEOUT_MS", "1000");
    server.delay(QStringLiteral("custom/saveNewMember"), 600000, 1);
    save();
    ASSERT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
    // The variable is removed once the save has timed out, so later requests use the usual
    // timeout.
    qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
    ASSERT_TRUE(::test::settleRequests());
    EXPECT_EQ(router.current().name, kFormPage);
    // Not finding the record yet gives the unknown-outcome banner, not the one that says Save is
    // safe.
    EXPECT_EQ(banners.banners.back().message, kMaybeSaved);
    // The server ends its wait and stores the record it was sent.
    server.reset();
    // Polls until the held save has been stored, and only once.
    EXPECT_EVENTUALLY(storedPeople(server, token, "Slow Server", "9000064001", 2) == 1);
}

// A lookup that fails is shown, and the form stays as typed.
TEST_F(MemberRegistrationTest, AFailedLookupKeepsTheForm)
{
    ASSERT_NE(openForm(0), nullptr);
    typeText("memberName", "Typed First");
    server.reset();
    // The next lookup fails with a message of its own, which the banner shows.
    server.failWith(QStringLiteral("common/getOne"), 500, QStringLiteral("Lookup is down"), 1);
    typeContact("IN", "9123400001");
    ASSERT_EVENTUALLY(!banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Lookup is down"));
    ASSERT_TRUE(::test::settleRequests());
    EXPECT_EQ(router.current().name, kFormPage);
    // The name typed before the failed lookup is left as it was.
    EXPECT_EQ(on<forms::TextField>("memberName")->value().toString(), QStringLiteral("Typed First"));
}

TEST_F(MemberRegistrationTest, TheFormsLayoutHoldsAtEveryWidth)
{
    // Both tabs' forms, since the enquiry tab adds its own card of fields.
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        ASSERT_NE(openForm(tab), nullptr);
        // The save button floats over the scrolling form by design.
        ::test::declareOverlay(on<QToolButton>("saveButton"));
        ::test::expectLayoutSound(&window, [this] { router.view()->resize(window.size()); });
    }
}

// Through the list itself: "Add New" on the members tab opens the form, the save returns
// to the reloaded list, and a second later the new member's subscription page opens.
TEST_F(MemberRegistrationTest, TheListsAddNewButtonRegistersAMember)
{
    services::VirtualClock clock;
    // Goes through the real list, so the save returns to a list that reloads.
    ASSERT_NO_FATAL_FAILURE(openLoadedList());
    const auto list = &listController;
    registerEnquiry::RegisterEnquiryView *view = shownListView();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->addNewButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(router.current().name == kFormPage && formPage() && formPage()->form());
    // The members tab's form has no enquiry card, so no child carries that field's name.
    EXPECT_EQ(on<QWidget>("memberEnquiryResponse"), nullptr) << "no enquiry card on the members tab";
    typeContact("IN", "9000077777");
    typeText("memberName", "Devika Menon");
    server.reset();
    save();
    // Waits until the shown list is back, has asked for its rows and finished loading.
    ASSERT_EVENTUALLY(router.current().name == kList && list() && !list()->isLoadingTab1.get()
                      && !server.requestsTo(QStringLiteral("common/getAll")).empty());
    EXPECT_EQ(onlyRequestTo(QStringLiteral("custom/saveNewMember")).json()["memberName"], "Devika Menon");
    // kSubscriptionDelay is the wait before the new member's subscription page opens.
    clock.advance(MemberRegistrationForm::kSubscriptionDelay);
    ASSERT_EVENTUALLY(router.current().name == kList + "/member-subscription");
    EXPECT_EQ(router.current().arguments.value("useProfileData").value<Json>()["memberName"], "Devika Menon");
}

// From the keys alone: Space (or Return) on "Add New" opens the form with the focus on its
// first field; the focus does not stay on the frame's tab, where it waited while the form
// read its arguments.
TEST_F(MemberRegistrationTest, TheKeysOnAddNewOpenTheFormWithTheFocusOnItsFirstField)
{
    ASSERT_NO_FATAL_FAILURE(openLoadedList());
    const auto list = &listController;
    // The window must be active for key events and focus changes to take effect.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Return");
        registerEnquiry::RegisterEnquiryView *view = shownListView();
        ASSERT_NE(view, nullptr);
        // The button takes the focus as if reached with Tab, before its key is pressed.
        view->addNewButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->addNewButton(), key);
        ASSERT_EVENTUALLY(router.current().name == kFormPage && formPage() && formPage()->form());
        EXPECT_EVENTUALLY(QApplication::focusWidget() && formPage()->isAncestorOf(QApplication::focusWidget()));
        // The focus lands on the form's first useful control, not merely somewhere inside the form
        // page.
        EXPECT_EQ(QApplication::focusWidget(), ui::firstUsefulControl(formPage()));
        // Back to the list, so the next key starts from the list's Add New button again.
        router.back();
        ASSERT_EVENTUALLY(router.current().name == kList);
    }
}

}  // namespace
