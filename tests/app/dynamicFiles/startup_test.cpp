/*
 * Starts the whole application with startApplication against store files written beforehand in the
 * app-data location, and checks what start-up settles before and while the first window shows. The
 * tests cover defaults on a clean machine, locale and translations from the language choice,
 * broken or out-of-range preferences that are reset and reported, a theme already in force before
 * events run, the report user taken from a stored token, the splash as the fallback route, secrets
 * taken out of the environment, and a window that fits the screen with a title following its page
 * and headings. start() waits for the shown callback; tests that look at the state before any
 * event is handled call startApplication directly.
 */
#include "app/dynamicFiles/app_startup.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/dynamicFiles/main_window.h"
#include "app/routes/screen_registry.h"
#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/modules/app_modules.h"
#include "app/stores/storage_helper.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_service.h"
#include "platform/navigation/router.h"
#include "platform/state/registry.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/tokens.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QStandardPaths>

#include <algorithm>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

// Writes the raw style-store file, so a test can plant content that the StorageHelper writers
// would never produce; it has to run before the program starts.
void writeStyleStore(const QByteArray &content)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/gymStyleStore03.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Plants a token in the main store file before start-up, as a previous sign-in would leave it.
void writeToken(const QString &token)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/gymSoftStore03.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"token\":\"" + token.toUtf8() + "\"}");
}

// EXPECT_EVENTUALLY runs until the callback handed to startApplication has fired, so the first
// window has been shown when start returns.
std::unique_ptr<QWidget> start()
{
    bool shown = false;
    std::unique_ptr<QWidget> window(startApplication(::test::programScreens(), [&shown] { shown = true; }));
    EXPECT_EVENTUALLY(shown);
    return window;
}

}  // namespace

TEST(StartUp, CleanMachineGetsDefaultsAndOpensTheSplash)
{
    auto window = start();
    // On a clean machine start-up writes the defaults: first theme, light mode, side bar shown,
    // and no token.
    EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore).toInt(), 0);
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore), QVariant(false));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("showDesktopSideBar"), kStyleStore), QVariant(true));
    EXPECT_FALSE(StorageHelper::read(QStringLiteral("token")).isValid());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ferrowin"));
    EXPECT_EQ(static_cast<MainWindow *>(window.get())->router().currentRoute(), QStringLiteral("/splash"));
    EXPECT_NE(GlobalController::find(), nullptr);
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    // "hello" coming back as "Hello" shows that the English translations were loaded and that the
    // source text is not simply passed through.
    EXPECT_EQ(QCoreApplication::translate("", "hello"), QStringLiteral("Hello"));
}

// The start-up hands the framework what the screens registered before anything runs:
// the member rows' buttons, and the keys the request log and the reports leave out.
TEST(StartUp, HandsDownWhatTheScreensRegistered)
{
    ScreenRegistry screens = appScreens();
    // lockerCode is added only to this registry, and the assertion before the start rules out that
    // it was already redacted.
    screens.addSensitiveKeys({"lockerCode"});
    // The shared sub-page list is emptied first, so the list shown after the start can only have
    // come from this registry.
    useMemberSubPages({});
    ASSERT_FALSE(isRedactedKey("lockerCode"));
    std::unique_ptr<QWidget> window(startApplication(screens));
    EXPECT_TRUE(isRedactedKey("lockerCode"));
    QStringList shown;
    for (const MemberSubPage &page : memberSubPages())
        shown.append(page.segment);
    QStringList registered;
    for (const MemberSubPage &page : screens.memberSubPages())
        registered.append(page.segment);
    EXPECT_FALSE(registered.isEmpty());
    EXPECT_EQ(shown, registered);
}

TEST(StartUp, SecondLanguageChoosesTheHindiLocale)
{
    // The stored false for the side bar must survive the start, showing that stored values are
    // kept and not replaced by defaults.
    writeStyleStore(R"({"isSecondLanguage":true,"showDesktopSideBar":false})");
    auto window = start();
    EXPECT_EQ(QLocale().name(), QStringLiteral("hi_IN"));
    EXPECT_EQ(QCoreApplication::translate("", "hello"), QString::fromUtf8("नमस्कार"));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("showDesktopSideBar"), kStyleStore), QVariant(false));
}

TEST(StartUp, ABrokenPreferenceIsReportedButTheProgramRuns)
{
    test::RecordingReportSink reports;
    // A string where a boolean belongs is reported, replaced by false in the store, and leaves the
    // locale English.
    writeStyleStore(R"({"isSecondLanguage":"hi"})");
    auto window = start();
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(StorageHelper::read(QStringLiteral("isSecondLanguage"), kStyleStore), QVariant(false));
    ASSERT_FALSE(reports.reports.empty());
    EXPECT_TRUE(reports.reports[0].errorText.contains(QStringLiteral("isSecondLanguage")));
}

TEST(StartUp, AStoredThemeOutsideTheFourStartsWithTheFirstAndIsReported)
{
    const struct {
        const char *stored;
        const char *reported;
    } cases[] = {
        {R"({"selectedTheme":4})", "names no theme"},
        {R"({"selectedTheme":-1})", "names no theme"},
        {R"({"selectedTheme":"dark"})", "wrong kind"},
        {R"({"selectedTheme":2.5})", "wrong kind"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Theme 3 is set first, so falling back to the first theme is a visible change and not the
        // value a previous case left.
        ThemeService::changeThemeMode(3);
        test::RecordingReportSink reports;
        writeStyleStore(c.stored);
        auto window = start();
        // Identity and not equality: current() must be the very theme that the first entry's name
        // points to.
        EXPECT_EVENTUALLY(&ThemeService::current() == ThemeService::themes()[0].name);
        // The stored value is rewritten as the integer 0, so the bad value does not come back at
        // the next start.
        EXPECT_EQ(StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore), QVariant(qint64(0)));
        const auto aboutTheTheme =
            std::count_if(reports.reports.begin(), reports.reports.end(), [&](const auto &report) {
                return report.errorText.contains(QStringLiteral("selectedTheme"))
                       && report.errorText.contains(QLatin1String(c.reported));
            });
        // Exactly one report per bad value, naming both the key and the kind of fault.
        EXPECT_EQ(aboutTheTheme, 1);
    }
}

TEST(StartUp, TheStoredThemeIsInForceBeforeTheFirstWindowShows)
{
    ThemeService::changeThemeMode(0);
    writeStyleStore(R"({"selectedTheme":1,"isDarkMode":true})");
    // Read before any event is handled: the splash has not applied anything itself yet.
    std::unique_ptr<QWidget> window(startApplication(::test::programScreens()));
    // The stylesheet and the window palette must already be those of the stored theme, although no
    // event has been handled yet.
    const AppTheme &dark = *ThemeService::themes()[1].name;
    EXPECT_EQ(&ThemeService::current(), &dark);
    EXPECT_EQ(qApp->styleSheet(), themeStyleSheet(dark));
    EXPECT_EQ(window->palette().color(QPalette::Window), dark.colors.surface);
}

TEST(StartUp, StoredTokenNamesTheReportUser)
{
    test::RecordingReportSink reports;
    writeToken(test::makeToken({{"_id", "staff-42"}, {"newDbName", "club_q"}, {"iat", 1}}));
    auto window = start();
    // An empty capture makes one report, so the user and tags attached at start-up from the
    // token's _id and newDbName can be read from it.
    services::CrashReporter::instance().capture({});
    ASSERT_FALSE(reports.reports.empty());
    EXPECT_EQ(reports.reports.back().userId, QStringLiteral("staff-42"));
    EXPECT_EQ(reports.reports.back().tags.at(QStringLiteral("vqmDbName")), QStringLiteral("club_q"));
}

TEST(StartUp, UnknownRouteOpensTheSplash)
{
    auto window = start();
    auto &router = static_cast<MainWindow *>(window.get())->router();
    // A route the router does not know falls back to /splash instead of leaving the previous page
    // shown.
    router.offAllNamed(QStringLiteral("/no-such-page"));
    EXPECT_EQ(router.currentRoute(), QStringLiteral("/splash"));
}

// A link or a phone number opened through the desktop starts another program, which inherits
// the environment: the secrets are out of it from the start on (that the program still has
// them is the settings' own test).
TEST(StartUp, SecretsAreTakenOutOfTheEnvironmentThatLaunchedProgramsInherit)
{
    // Distinct values, so that any trace of them in the child's output can be searched for.
    const QByteArray key = "AIzaStartUpTestKey-0123456789";
    const QByteArray password = "start-up-test-password";
    qputenv("FERROWIN_AI_KEY", key);
    qputenv("FERROWIN_DEMO_PASSWORD", password);
    auto window = start();
    EXPECT_FALSE(qEnvironmentVariableIsSet("FERROWIN_AI_KEY"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("FERROWIN_DEMO_PASSWORD"));

    QProcess launched;
    // The child is started after start-up and prints the environment it inherited, which shows
    // what the program left in its own environment.
    launched.start(QStringLiteral("/usr/bin/env"), {});
    ASSERT_TRUE(launched.waitForFinished(60000));
    const QByteArray inherited = launched.readAllStandardOutput();
    EXPECT_TRUE(inherited.contains("PATH=")) << "the program saw an environment";
    EXPECT_FALSE(inherited.contains(key));
    EXPECT_FALSE(inherited.contains(password));
    EXPECT_FALSE(inherited.contains("FERROWIN_AI_KEY"));
    EXPECT_FALSE(inherited.contains("FERROWIN_DEMO_PASSWORD"));
}

// The window fits the screen's free area (the test screen is smaller than the window's
// usual size, as a 1440x900 screen is at a text scale of 1.5), and its title names the
// page shown, so that a screen reader says where the user is.
TEST(StartUp, TheWindowOpensInsideTheScreenAndItsTitleNamesThePage)
{
    auto window = start();
    const QRect available = window->screen()->availableGeometry();
    // The size checks below only mean something if the screen is smaller than the window's usual
    // width.
    ASSERT_LT(available.width(), 1280) << "the test screen must be smaller than the window's usual size";
    EXPECT_LE(window->width(), available.width());
    EXPECT_LE(window->height(), available.height());
    // Its title bar and borders too: the bottom of a page is not pushed past the screen.
    ASSERT_EVENTUALLY(!window->windowHandle()->frameMargins().isNull());
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << "frame " << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " at "
        << window->frameGeometry().x() << "," << window->frameGeometry().y();

    auto &router = static_cast<MainWindow *>(window.get())->router();
    const struct {
        const char *route;
        const char *title;
    } pages[] = {
        {"/login", "Sign In \u00B7 Ferrowin"},
        {"/walkthrough", "Walkthrough \u00B7 Ferrowin"},
        {"/forget-init", nullptr},
    };
    // /forget-init takes its title from its own page, so only the program-name suffix is checked
    // for it.
    for (const auto &page : pages) {
        SCOPED_TRACE(page.route);
        router.offAllNamed(QString::fromLatin1(page.route));
        if (page.title)
            EXPECT_EQ(window->windowTitle(), QString::fromUtf8(page.title));
        else
            EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" \u00B7 Ferrowin")))
                << window->windowTitle().toStdString();
        // The focus is on the page, not left on the window.
        QWidget *focused = window->focusWidget();
        ASSERT_NE(focused, nullptr);
        // The focused widget must lie inside the current page, so opening a page moves the focus
        // into it.
        EXPECT_TRUE(router.view()->currentPage()->isAncestorOf(focused)) << focused->objectName().toStdString();
    }
}

namespace {

// A page whose heading comes only after the page has shown, as a form built once its
// record has loaded: the window is named by the page first, then by the heading.
TEST(StartUp, TheWindowTitleFollowsAHeadingThatComesAfterItsPage)
{
    ScreenRegistry screens;
    QPointer<QWidget> shownPage;
    // The page carries only an accessible name, which the window title uses while no heading is
    // shown.
    screens.addOpenRoute({.name = QStringLiteral("/late-heading"), .page = [&shownPage](const nav::PageContext &) {
                              auto *page = new QWidget;
                              page->setAccessibleName(QStringLiteral("Common Area"));
                              shownPage = page;
                              return page;
                          }});
    MainWindow window(nullptr, screens);
    window.show();
    window.router().offAllNamed(QStringLiteral("/late-heading"));
    ASSERT_EVENTUALLY(shownPage && shownPage->isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Common Area \u00B7 Ferrowin"));

    auto *built = new QWidget(shownPage);
    auto *heading = new QLabel(QStringLiteral("New Pooja Mehta's Subscription"), built);
    heading->setWindowTitle(heading->text());  // while the built part is not shown yet
    // A heading that sits in a hidden part does not rename the window.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Common Area \u00B7 Ferrowin"));
    built->show();
    // Showing the part makes its heading visible, and the title follows once events have been
    // processed.
    EXPECT_EVENTUALLY(window.windowTitle() == QStringLiteral("New Pooja Mehta's Subscription \u00B7 Ferrowin"))
        << window.windowTitle().toStdString();
}

}  // namespace
