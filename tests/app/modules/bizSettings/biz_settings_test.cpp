/*
 * Tests the business settings screen and the three forms its cards open: information, presets and
 * WhatsApp switches. openSettings routes to the settings screen and waits for page moves to end.
 * openForm taps a card: the router goes to the home page at once, and 600 ms later on the fake
 * clock the common-area form page opens. field, type and save drive that form. savedUpdate waits
 * for the single common/updateOne request it causes and returns it. storedRecord and
 * changeStoredRecord read and write the business record on the server directly, bypassing the
 * screens.
 */
#include "app/dataModels/business_info.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/bizSettings/controllers/biz_settings_controller.h"
#include "app/modules/bizSettings/controllers/business_settings_forms.h"
#include "app/modules/bizSettings/views/biz_settings_view.h"
#include "app/modules/bizSettings/views/business_form_cells.h"
#include "app/modules/commonArea/views/common_area_view.h"
#include "app/routes/app_routes.h"
#include "platform/forms/fields.h"
#include "platform/services/dialogs.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/phone_field.h"
#include "support/layout_check.h"
#include "support/shell_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace ferrowin;
using namespace std::chrono_literals;
using bizSettings::BizSettingsView;
using bizSettings::BusinessSettingsForms;
using models::business_info::businessInfoFromJson;

namespace {

const QString kSettingsRoute = QStringLiteral("/dashboard/biz-settings");
// The route of the common-area page that hosts each settings form.
const QString kFormPage = QStringLiteral("/dashboard/common-area");

// Returns the keys in insertion order, which ordered_json keeps, so tests can check the order
// fields were sent in; an empty object gives an empty vector.
std::vector<std::string> keysOf(const nlohmann::ordered_json &map)
{
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The 25 fields the information form sends, in order, after its three leading keys profileImage,
// countryCode and businessContact.
const std::vector<std::string> kBusinessFormKeys = {"businessName",
                                                    "businessAdditionalContact",
                                                    "businessWebsite",
                                                    "businessEmail",
                                                    "ownerName",
                                                    "address",
                                                    "pinCode",
                                                    "city",
                                                    "state",
                                                    "country",
                                                    "mapLocation",
                                                    "twitterBusiness",
                                                    "facebookBusiness",
                                                    "instagramBusiness",
                                                    "whatsappBusiness",
                                                    "bankName",
                                                    "bankBranchName",
                                                    "bankType",
                                                    "bankHolder",
                                                    "bankNumber",
                                                    "bankIfsc",
                                                    "businessGst",
                                                    "invoiceWishes",
                                                    "businessTagline",
                                                    "termsConditions"};

class BizSettingsTest : public ::test::ShellTest {
protected:
    // The route check does not stop the test, so a failed navigation still returns whatever
    // visible view is found, or null.
    BizSettingsView *openSettings()
    {
        router.toNamed(kSettingsRoute);
        settle();
        EXPECT_EQ(router.currentRoute(), kSettingsRoute);
        settlePages();
        return shown<BizSettingsView>();
    }

    // Until every page move has ended: one page shown in each page area.
    void settlePages()
    {
        EXPECT_EVENTUALLY(
            std::ranges::all_of(view()->findChildren<nav::PageStackView *>(), [](nav::PageStackView *area) {
                int shownPages = 0;
                for (QObject *child : area->children())
                    if (auto *page = qobject_cast<QWidget *>(child); page && page->isVisible())
                        ++shownPages;
                // During a slide, both the leaving and the arriving page are visible, so an area
                // counts as settled only at one visible child; an empty area also passes.
                return shownPages <= 1;
            }));
    }
    template <typename W>
    W *shown() const
    {
        // Returns the first visible widget of type W, skipping pages left hidden in a stack;
        // returns null if none is visible.
        for (W *widget : view()->findChildren<W *>())
            if (widget->isVisible())
                return widget;
        return nullptr;
    }

    // Taps a card of the settings screen; the form opens 600 ms later above the home page.
    commonArea::CommonAreaView *openForm(int card)
    {
        BizSettingsView *settings = openSettings();
        // Returns null when settings did not open, so each caller can stop with ASSERT_NE.
        if (!settings)
            return nullptr;
        click(settings->cards().at(card));
        EXPECT_EQ(router.currentRoute(), Routes::DASHBOARD_HOME_PAGE);
        // Stepping to 599 ms and then 1 ms more proves the form opens exactly at 600 ms and not
        // before.
        clock.advance(599ms);
        settle();
        EXPECT_EQ(router.currentRoute(), Routes::DASHBOARD_HOME_PAGE);
        clock.advance(1ms);
        settle();
        // Polls until the form page is current and visible and has built its form.
        EXPECT_EVENTUALLY(formPage() && formPage()->form());
        settlePages();
        return formPage();
    }

    commonArea::CommonAreaView *formPage() const
    {
        // Checks the route first, so nothing is returned when another page is current.
        if (router.current().name != kFormPage)
            return nullptr;
        return shown<commonArea::CommonAreaView>();
    }

    template <typename W>
    W *field(const char *name) const
    {
        // Looks the widget up by object name under the form page; when it is missing, a non-fatal
        // failure names it and null is returned.
        W *found = formPage() ? formPage()->findChild<W *>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void type(const char *name, const QString &text)
    {
        // Select-all then delete clears the old text; the new text is then typed key by key so the
        // field sees real key events. An empty text just leaves the field empty.
        QLineEdit *edit = field<forms::TextField>(name)->lineEdit();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    void save()
    {
        auto *button = formPage()->findChild<QToolButton *>(QStringLiteral("saveButton"));
        ASSERT_NE(button, nullptr);
        click(button);
    }

    ferrowin::test::StandinServer::LoggedRequest savedUpdate()
    {
        // The count must be exactly one, so a second update request keeps this check from passing.
        EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("common/updateOne")).size() == 1);
        // The server logs the request before its reply reaches the program: wait for the
        // program to have taken the reply in.
        EXPECT_EVENTUALLY(!global.isSubmitting.get());
        settle();
        return onlyRequestTo(QStringLiteral("common/updateOne"));
    }

    // The business record as the server holds it now, read as strictly as every read.
    models::business_info::BusinessInfo storedRecord() const
    {
        // Reads the BusinessInfo record with status 1 using the fixture's token. The data is
        // dumped and parsed again by businessInfoFromJson, so the record goes through the same
        // parser the program uses.
        const auto reply = server.call(QStringLiteral("common/getOne"),
                                       {{"useModel", "BusinessInfo"}, {"useWhere", {{"status", 1}}}}, token);
        return businessInfoFromJson(reply.body["data"].dump());
    }

    void changeStoredRecord(const nlohmann::ordered_json &fields)
    {
        // Writes the fields with a PUT addressed by the current record's id, and stops the test on
        // any status other than 200. The program then reloads the record, so forms open with the
        // new values. Resetting the server afterwards keeps this direct update from counting among
        // the form's requests checked later.
        const auto reply = server.call(QStringLiteral("common/updateOne"),
                                       {{"useModel", "BusinessInfo"},
                                        {"useData", fields},
                                        {"useUpdateWhere", global.businessInfo->id().toStdString()}},
                                       token, QStringLiteral("PUT"));
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        ::test::finish(global.fetchBusinessDetails(QStringLiteral("settings")));
        server.reset();
    }
};

TEST_F(BizSettingsTest, ScreenShowsThreeCardsThatLayOutAtEveryWidth)
{
    BizSettingsView *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    QStringList titles;
    // Card titles come from each card's accessible name, in the order cards() returns them.
    for (QToolButton *card : settings->cards())
        titles << card->accessibleName();
    EXPECT_EQ(titles, QStringList({"Information", "Presets", "WhatsApp"}));
    ::test::expectLayoutSound(router.view()->window());
}

TEST_F(BizSettingsTest, EachCardOpensItsFormAboveTheHomePage)
{
    // Each case gives a card index, the title its form must show and one field that only that form
    // has.
    const struct {
        int card;
        QString title;
        const char *someField;
    } cases[] = {{0, QStringLiteral("Edit Business Info"), "businessName"},
                 {1, QStringLiteral("Edit Presets Info"), "regFee"},
                 {2, QStringLiteral("Edit WhatsApp Info"), "smsOnSubscription"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // The side key is set before each opening so the check below can see that opening a form
        // clears it.
        global.selectedSideKey.set(QStringLiteral("bizSettings"));
        commonArea::CommonAreaView *page = openForm(c.card);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(global.selectedSideKey.get(), QString());
        EXPECT_EQ(page->findChild<ui::FitTextLabel *>(QStringLiteral("pageTitle"))->text(), c.title);
        EXPECT_NE(page->findChild<forms::Field *>(QString::fromLatin1(c.someField)), nullptr);
        // The delete button stays hidden because these forms edit the one existing record.
        EXPECT_FALSE(page->findChild<QToolButton *>(QStringLiteral("deleteDataButton"))->isVisible());
        // The save button floats over the form on purpose.
        ::test::declareOverlay(page->findChild<QToolButton *>(QStringLiteral("saveButton")));
        ::test::expectLayoutSound(router.view()->window());
        // Going back lands on the home page, not on settings, since the form was opened above the
        // home page.
        router.back();
        settle();
        ASSERT_EQ(router.currentRoute(), Routes::DASHBOARD_HOME_PAGE);
    }
}

TEST_F(BizSettingsTest, BusinessInfoSavesItsFormInKeyOrderAndReloadsTheWorkingData)
{
    ASSERT_NE(openForm(0), nullptr);
    // The stored contact (dial code 91 and ten digits) shows as India and the digits.
    EXPECT_EQ(field<ui::PhoneField>("businessContactField")->value(),
              (ui::PhoneNumber{QStringLiteral("IN"), global.businessInfo->businessContact()}));
    // With no logo stored, the logo slot shows the upload area.
    EXPECT_NE(qobject_cast<UploadImageArea *>(field<ImageSlotArea>("businessLogo")->shown()), nullptr)
        << "no logo stored";
    type("businessName", QStringLiteral("Iron Temple Fitness"));
    type("businessAdditionalContact", QStringLiteral("080-23456789"));
    type("businessEmail", QStringLiteral("desk@irontemple.example"));
    type("pinCode", QStringLiteral("560001"));
    type("city", QStringLiteral("Bengaluru"));
    // The text is set directly, with markup-like characters, to check that it is sent as typed.
    field<forms::MultiLineTextField>("termsConditions")
        ->textEdit()
        ->setPlainText(QStringLiteral("No refunds.<br/>Be kind."));
    save();

    const auto request = savedUpdate();
    const auto body = request.json();
    EXPECT_EQ(request.method, "PUT");
    // The top-level keys must come in this exact order, not just be present.
    EXPECT_EQ(keysOf(body),
              (std::vector<std::string>{"useModel", "useWhere", "useMessage", "useData", "useUpdateWhere"}));
    EXPECT_EQ(body["useModel"], "BusinessInfo");
    EXPECT_EQ(body["useWhere"], nlohmann::ordered_json({{"status", 1}}));
    EXPECT_EQ(body["useMessage"], "Business Info");
    EXPECT_EQ(body["useUpdateWhere"], global.businessInfo->id().toStdString());
    std::vector<std::string> expected = {"profileImage", "countryCode", "businessContact"};
    expected.insert(expected.end(), kBusinessFormKeys.begin(), kBusinessFormKeys.end());
    // 3 leading keys plus the 25 form keys: 28 keys in order.
    EXPECT_EQ(keysOf(body["useData"]), expected);
    // Saved unchanged, the contact goes back as it was stored; no logo sends "".
    EXPECT_EQ(body["useData"]["countryCode"], global.businessInfo->countryCode().toStdString());
    EXPECT_EQ(body["useData"]["businessContact"], global.businessInfo->businessContact().toStdString());
    EXPECT_EQ(body["useData"]["profileImage"], "");
    EXPECT_EQ(body["useData"]["bankType"], global.businessInfo->bankType().toStdString());
    EXPECT_EQ(body["useData"]["termsConditions"], "No refunds.<br/>Be kind.");

    // The reply's message is not shown; the home page comes at once, the reload 600 ms later.
    EXPECT_EQ(router.currentRoute(), Routes::DASHBOARD_HOME_PAGE);
    EXPECT_FALSE(global.isSubmitting.get());
    EXPECT_TRUE(banners.banners.empty());
    EXPECT_FALSE(global.syncDate.get().isEmpty());
    clock.advance(600ms);
    settle();
    // After 600 ms, syncDate is cleared and a reload starts; in this test it ends on a
    // /network-issue route, which is polled for.
    EXPECT_TRUE(global.syncDate.get().isEmpty());
    EXPECT_EVENTUALLY(router.currentRoute().startsWith(QStringLiteral("/network-issue")));

    // Reading the server's record confirms that the typed values were stored, not just sent.
    const auto stored = storedRecord();
    EXPECT_EQ(stored.businessName(), "Iron Temple Fitness");
    EXPECT_EQ(stored.pinCode(), "560001");
}

TEST_F(BizSettingsTest, PresetsSendOnlyTheirValuesAndTheFeeAsAWholeNumber)
{
    ASSERT_NE(openForm(1), nullptr);
    // The fee field shows the stored fee as plain number text.
    EXPECT_EQ(field<forms::TextField>("regFee")->lineEdit()->text(), QString::number(global.businessInfo->regFee()));
    type("regFee", QStringLiteral("750"));
    // Read before the save: the save reloads the business record.
    const bool printedBankDetails = global.businessInfo->printBankDetails();
    field<forms::CheckboxField>("printBankDetails")->checkBox()->click();
    save();
    const auto body = savedUpdate().json();
    EXPECT_EQ(body["useMessage"], "Presets Info");
    EXPECT_EQ(keysOf(body["useData"]),
              (std::vector<std::string>{"regFee", "regPrefix", "emailOnLogin", "printLogo", "printBankDetails"}));
    // Checked separately because nlohmann compares numbers by value: 750.0 would equal 750, and
    // only the type check rules out a float.
    EXPECT_TRUE(body["useData"]["regFee"].is_number_integer()) << body.dump();
    EXPECT_EQ(body["useData"]["regFee"], 750);
    // A click flips the checkbox, so the value sent must be the opposite of the one read before.
    EXPECT_EQ(body["useData"]["printBankDetails"], !printedBankDetails);
    // The record still reads, strictly, with the new fee.
    EXPECT_EQ(storedRecord().regFee(), 750);
}

TEST_F(BizSettingsTest, WhatsAppSendsOnlyItsSwitchesUnderThePresetsMessage)
{
    ASSERT_NE(openForm(2), nullptr);
    // Read before the save: the save reloads the business record.
    const bool sentOnBirthday = global.businessInfo->smsOnBirthday();
    field<forms::CheckboxField>("smsOnBirthday")->checkBox()->click();
    save();
    const auto body = savedUpdate().json();
    // The WhatsApp form sends under the same message as the presets form.
    EXPECT_EQ(body["useMessage"], "Presets Info");
    EXPECT_EQ(keysOf(body["useData"]), (std::vector<std::string>{"smsOnSubscription", "smsOnExpiring", "smsOnExpired",
                                                                 "smsOnBirthday", "smsOnAnniversary"}));
    EXPECT_EQ(body["useData"]["smsOnBirthday"], !sentOnBirthday);
}

TEST_F(BizSettingsTest, EmptyOrUnchosenFieldsAreRefusedWithTheirMessages)
{
    // Each case empties one field on the given card and expects the message shown under it.
    // Emptied regFee and pinCode get the numeric message, not the empty one.
    const struct {
        int card;
        const char *name;
        QString message;
    } cases[] = {{1, "regFee", QStringLiteral("Value must be numeric.")},
                 {0, "pinCode", QStringLiteral("Value must be numeric.")},
                 {0, "businessEmail", QStringLiteral("This field requires a valid email address.")},
                 {0, "businessName", QStringLiteral("This field cannot be empty.")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openForm(c.card), nullptr);
        type(c.name, QString());
        save();
        EXPECT_EQ(field<forms::Field>(c.name)->errorText(), c.message);
        // Staying on the form page shows the save was refused.
        EXPECT_EQ(router.currentRoute(), kFormPage);
        // Going back means every case starts from a freshly opened form.
        router.back();
        settle();
    }
    ASSERT_NE(openForm(0), nullptr);
    // Index -1 leaves the drop-down with no choice.
    field<forms::DropDownField>("bankType")->comboBox()->setCurrentIndex(-1);
    save();
    EXPECT_EQ(field<forms::Field>("bankType")->errorText(), "This field cannot be empty.");
    // None of the refused saves above sent an update.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty());
}

// Enter moves on from one field to the next, as on the sign-in screen.
TEST_F(BizSettingsTest, EnterMovesOnToTheNextField)
{
    const struct {
        int card;
        const char *from;
    } cases[] = {{0, "businessName"}, {0, "pinCode"}, {1, "regFee"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        ASSERT_NE(openForm(c.card), nullptr);
        QLineEdit *edit = field<forms::TextField>(c.from)->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        // Return must move the focus to a different widget inside the form, without saving.
        QWidget *focused = edit->window()->focusWidget();
        EXPECT_NE(focused, edit);
        EXPECT_TRUE(focused && formPage()->form()->isAncestorOf(focused));
        EXPECT_EQ(router.currentRoute(), kFormPage) << "Enter saves nothing";
        router.back();
        settle();
    }
}

TEST_F(BizSettingsTest, AContactThePhoneLibraryCannotReadOpensAsIndiaAndAsksForANumber)
{
    // The contact is emptied and profileImage set to the string "null". A few other fields are
    // filled so that the contact is what the save stops on.
    ASSERT_NO_FATAL_FAILURE(changeStoredRecord({{"countryCode", ""},
                                                {"businessContact", ""},
                                                {"profileImage", "null"},
                                                {"businessAdditionalContact", "080-23456789"},
                                                {"city", "Kochi"},
                                                {"pinCode", "682001"}}));
    ASSERT_NE(openForm(0), nullptr);
    auto *phone = field<ui::PhoneField>("businessContactField");
    // With an empty dial code and contact, the field falls back to region IN with no number.
    EXPECT_EQ(phone->value(), (ui::PhoneNumber{QStringLiteral("IN"), QString()}));
    // "null" is no logo: the add-logo button shows.
    EXPECT_NE(qobject_cast<UploadImageArea *>(field<ImageSlotArea>("businessLogo")->shown()), nullptr);
    save();
    // The refusal shows an error banner, keeps the form open and leaves isSubmitting false.
    ASSERT_FALSE(banners.banners.empty());
    EXPECT_EQ(banners.banners.back().message, "Invalid Business Contact");
    EXPECT_EQ(banners.banners.back().type, BannerType::Error);
    EXPECT_EQ(router.currentRoute(), kFormPage);
    EXPECT_FALSE(global.isSubmitting.get());
    // The field tells what is wrong under itself and takes the focus, as typed ones do.
    EXPECT_EQ(phone->errorText(), QStringLiteral("Required phone number"));
    EXPECT_EQ(phone->window()->focusWidget(), phone->numberEdit());
    // Five digits are too short. The focus is moved away before saving, so the check after shows
    // that the save itself puts the focus back on the number.
    QTest::keyClicks(phone->numberEdit(), QStringLiteral("12345"));
    phone->window()->setFocus();
    save();
    EXPECT_EQ(phone->errorText(), QStringLiteral("Invalid mobile phone number"));
    EXPECT_EQ(phone->window()->focusWidget(), phone->numberEdit());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty());
    phone->numberEdit()->clear();

    // A valid number typed in is saved with India's dial code.
    QTest::keyClicks(phone->numberEdit(), QStringLiteral("9123456780"));
    save();
    const auto body = savedUpdate().json();
    EXPECT_EQ(body["useData"]["countryCode"], "91");
    EXPECT_EQ(body["useData"]["businessContact"], "9123456780");
}

// The parameter is the card index, so each of the three forms is checked.
class BizSettingsSecrets : public BizSettingsTest, public ::testing::WithParamInterface<int> {};

TEST_P(BizSettingsSecrets, TheRecordsSecretsAreNeverShownNorSent)
{
    // Secret values are stored on the record before the form opens.
    ASSERT_NO_FATAL_FAILURE(changeStoredRecord({{"mailPass", "SECRET-mail"},
                                                {"appId", "SECRET-app-id"},
                                                {"appAuthId", "SECRET-auth-id"},
                                                {"businessAdditionalContact", "080-23456789"},
                                                {"city", "Kochi"},
                                                {"pinCode", "682001"}}));
    ASSERT_NE(openForm(GetParam()), nullptr);
    // No line edit on the form may show any secret value.
    for (const QLineEdit *edit : formPage()->findChildren<QLineEdit *>())
        EXPECT_FALSE(edit->text().contains(QStringLiteral("SECRET"))) << edit->objectName().toStdString();
    save();
    const auto request = savedUpdate();
    // Two of these keys were not set here; they are checked by name as well.
    for (const char *secret : {"mailPass", "appId", "appAuthId", "mailUser", "smsSenderId"})
        EXPECT_FALSE(request.json()["useData"].contains(secret)) << secret;
    // The raw body is searched too, catching a secret value sent under any key.
    EXPECT_FALSE(request.body.contains("SECRET"));
}

INSTANTIATE_TEST_SUITE_P(EachForm, BizSettingsSecrets, ::testing::Values(0, 1, 2));

TEST_F(BizSettingsTest, AWhatsAppSwitchShowsItsMessageSample)
{
    // The scripted dialogs record each question instead of showing it; they are created before the
    // form opens so they catch the sample.
    services::ScriptedConfirmationDialogs dialogs;
    ASSERT_NE(openForm(2), nullptr);
    // Each switch's sample button is named after the switch with "Sample" added.
    click(field<QToolButton>("smsOnExpiringSample"));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Gym Membership Expiring");
    EXPECT_EQ(dialogs.asked()[0].confirmLabel, "OK");
    EXPECT_TRUE(dialogs.asked()[0].cancelLabel.isEmpty());
    // The sample message includes the stored business name.
    EXPECT_TRUE(dialogs.asked()[0].message.contains(global.businessInfo->businessName()));
    // The sample is shown here only: nothing is sent.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty());
}

// storedContact turns a dial code and digits into a region and a national number, for example "44"
// and "7400123456" into GB. Input it cannot read, such as an empty dial code, too few digits or
// non-digits, falls back to IN with an empty number.
TEST(BusinessContact, StoredDigitsGiveCountryAndNationalNumber)
{
    const struct {
        const char *dialCode;
        const char *contact;
        ui::PhoneNumber shown;
    } cases[] = {{"91", "9876543210", {"IN", "9876543210"}},
                 {"44", "7400123456", {"GB", "7400123456"}},
                 {"", "", {"IN", ""}},
                 {"", "12", {"IN", ""}},
                 {"91", "98x", {"IN", ""}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.dialCode) + "/" + c.contact);
        EXPECT_EQ(BusinessSettingsForms::storedContact(QString::fromLatin1(c.dialCode), QString::fromLatin1(c.contact)),
                  c.shown);
    }
}

}  // namespace
