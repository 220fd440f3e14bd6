/*
 * Tests the release check that follows a home-page load: whether a release note is shown and
 * reported, and how the warnings the splash queued are shown one at a time. The fixture signs in
 * and loads the business record. Each test sets the installed and server releases through
 * releases(), calls checkMyVersion or showWarningPop, and advances the test clock to fire the
 * delays. Questions are captured either by ScriptedConfirmationDialogs or by HeldDialogs, which
 * keeps each question open until okay() is called, so a test can load the home page while a dialog
 * is open. Assertions read the asked questions, the pending timers and the requests the server
 * recorded.
 */
#include <qcoro/qcorosignal.h>
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/server/api_service.h"
#include "platform/services/dialogs.h"
#include "support/start_pages_fixture.h"
#include "support/wait.h"

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

// The release check that follows each home-page load, with the warnings the splash queued.
class ReleaseCheckTest : public ::test::StartPagesTest {
protected:
    // Installs no pages of its own, then stores a signed-in token and loads the business record.
    // Later tests read countryCode and businessContact from that record, so a missing record stops
    // the test here.
    void SetUp() override
    {
        StartPagesTest::SetUp();
        install({});
        StorageHelper::write(QStringLiteral("token"), server.signIn());
        ::test::finish(global.fetchBusinessDetails(QStringLiteral("init")));  // names release "1.0.0"
        ASSERT_TRUE(global.businessInfo);
    }

    // The installed release and the server's current one.
    void releases(const char *installed, const char *server)
    {
        // The installed release, which the note check compares against the server's release and
        // the business record's release.
        global.packageInfo = QString::fromUtf8(installed);
        // softMessage becomes the note's message, for example "Release Note: V1.1.0:Faster
        // receipts".
        this->server.setRelease({{"softVersion", server}, {"softMessage", "Faster receipts"}});
        // Built from the server's own reply, so softwareVersionData has the shape a real fetch
        // gives.
        global.softwareVersionData = models::master_version::masterVersionFromMap(
            this->server.call(QStringLiteral("common/getSoftwareVersion"), Json::object()).body["data"].dump());
        // The reset runs after the read, so softwareVersionData as built above is unaffected by
        // it.
        this->server.reset();
    }

    // Joins each question's title and message with ':', so a test compares one string per
    // question, for example "Information:first".
    QStringList askedTitles() const
    {
        QStringList titles;
        for (const auto &question : dialogs.asked())
            titles << question.title + u':' + question.message;
        return titles;
    }

    services::ScriptedConfirmationDialogs dialogs;
};

// Installed, server and business record all name 1.0.0, so no note is due and only the queued
// warnings show, six seconds apart.
TEST_F(ReleaseCheckTest, ConfirmedReleaseShowsTheQueuedWarningsOneByOne)
{
    releases("1.0.0", "1.0.0");
    global.warningMessages.replace({{{"message", "first"}}, {{"message", "second"}}});
    ::test::finish(global.checkMyVersion());
    // 5999 ms asks nothing and the next 1 ms asks the first warning, so the wait is exactly 6000
    // ms.
    clock.advance(5999ms);
    EXPECT_TRUE(dialogs.asked().empty());
    clock.advance(1ms);
    ASSERT_EVENTUALLY(dialogs.asked().size() == 1);
    EXPECT_EQ(askedTitles(), QStringList({"Information:first"}));
    // A warning is an information notice: no cancel button, and it cannot be dismissed.
    EXPECT_TRUE(dialogs.asked()[0].cancelLabel.isEmpty());
    EXPECT_FALSE(dialogs.asked()[0].dismissible);
    clock.advance(6s);
    ASSERT_EVENTUALLY(dialogs.asked().size() == 2);
    EXPECT_EQ(askedTitles().last(), "Information:second");
    // Each shown warning leaves the queue, so after two notices it is empty.
    EXPECT_TRUE(global.warningMessages.get().isEmpty());
    // With an empty queue and a confirmed release, a later load neither asks anything nor reports
    // a note.
    clock.advance(60s);
    ::test::finish(global.checkMyVersion());
    clock.advance(60s);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.asked().size(), 2u);
    EXPECT_TRUE(server.requestsTo("custom/releaseNote").empty());
}

// Installed 1.1.0 differs from the business record's 1.0.0, so the note shows three seconds after
// the load, is reported, and then the warnings follow.
TEST_F(ReleaseCheckTest, UnconfirmedReleaseShowsItsNoteThenReportsItThenTheWarnings)
{
    releases("1.1.0", "1.1.0");
    global.warningMessages.replace({{{"message", "after the note"}}});
    ::test::finish(global.checkMyVersion());
    clock.advance(2999ms);
    EXPECT_TRUE(dialogs.asked().empty());
    clock.advance(1ms);
    ASSERT_EVENTUALLY(server.requestsTo("custom/releaseNote").size() == 1);
    EXPECT_EQ(askedTitles(), QStringList({"Release Note: V1.1.0:Faster receipts"}));
    // The report carries exactly the release, the dial code and the business contact, compared as
    // one dumped string.
    const Json body = server.requestsTo("custom/releaseNote")[0].json();
    Json expected = Json::object();
    expected["softVersion"] = "1.1.0";
    expected["countryCode"] = global.businessInfo->countryCode().toStdString();
    expected["businessContact"] = global.businessInfo->businessContact().toStdString();
    EXPECT_EQ(body.dump(), expected.dump());
    // Once the note is closed, the single pending timer is the six-second wait for the warnings.
    ASSERT_EVENTUALLY(clock.pendingCount() == 1);
    clock.advance(6s);
    ASSERT_EVENTUALLY(dialogs.asked().size() == 2);
    EXPECT_EQ(askedTitles().last(), "Information:after the note");
}

// A server release newer than the installed one shows no note, yet the warnings still show after
// six seconds.
TEST_F(ReleaseCheckTest, OlderInstalledReleaseShowsNoNoteOnlyWarnings)
{
    releases("1.0.0", "2.0.0");
    global.warningMessages.replace({{{"message", "update soon"}}});
    ::test::finish(global.checkMyVersion());
    clock.advance(6s);
    ASSERT_EVENTUALLY(dialogs.asked().size() == 1);
    EXPECT_EQ(askedTitles(), QStringList({"Information:update soon"}));
}

// Holds each question open until the test answers it, as a user does.
class HeldDialogs : public services::TestSeam<services::ConfirmationDialogs> {
    Q_OBJECT
public:
    // confirm() below records the title and message, raises open, suspends until answered() is
    // emitted, then lowers open and returns true, so open counts the questions showing right now.
    HeldDialogs() : TestSeam(nullptr) {}
    QCoro::Task<bool> confirm(services::ConfirmationQuestion question) override
    {
        asked.push_back(question.title + u':' + question.message);
        ++open;
        co_await qCoro(this, &HeldDialogs::answered);
        --open;
        co_return true;
    }
    void okay() { emit answered(); }
    std::vector<QString> asked;
    int open = 0;

signals:
    void answered();
};

// Loads at 0 s and 2 s still give one note at 3 s; a third load while the note is open and a
// fourth after it was confirmed add neither a question nor a report.
TEST_F(ReleaseCheckTest, HomeLoadsWithinTheDelayShowTheNoteOnceAndReportItOnce)
{
    HeldDialogs held;
    releases("1.1.0", "1.1.0");
    ::test::finish(global.checkMyVersion());
    clock.advance(2s);
    ::test::finish(global.checkMyVersion());
    clock.advance(1s);
    ASSERT_EVENTUALLY(held.open == 1);
    // A load while the note is shown adds nothing.
    ::test::finish(global.checkMyVersion());
    clock.advance(10s);
    EXPECT_EQ(held.asked.size(), 1u);
    // The report is sent only after the note is answered.
    held.okay();
    ASSERT_EVENTUALLY(server.requestsTo("custom/releaseNote").size() == 1);
    // The business record still names the old release until it is reloaded; the note
    // was confirmed in this run all the same.
    ::test::finish(global.checkMyVersion());
    clock.advance(10s);
    QCoreApplication::processEvents();
    EXPECT_EQ(held.asked.size(), 1u);
    EXPECT_EQ(server.requestsTo("custom/releaseNote").size(), 1u);
}

// The note ends once its report reached the server, for the sign-in it was confirmed in:
// a failed report or a new sign-in brings it back at the next home load.
TEST_F(ReleaseCheckTest, TheNoteComesBackAfterAFailedReportAndAfterASignOut)
{
    releases("1.1.0", "1.1.0");
    // Each call is one home load: after 3 s the note must have been shown and reported `times`
    // times in total, and settleRequests lets the report finish before the next load.
    const auto noteShownAndReported = [this](std::size_t times) {
        ::test::finish(global.checkMyVersion());
        clock.advance(3s);
        EXPECT_EVENTUALLY(dialogs.asked().size() == times && server.requestsTo("custom/releaseNote").size() == times);
        ASSERT_TRUE(::test::settleRequests());
        QCoreApplication::processEvents();
    };
    // Only the first report fails, with status 500, so the second load shows the note again and
    // its report succeeds.
    server.failWith(QStringLiteral("custom/releaseNote"), 500, QStringLiteral("Try later"), 1);
    noteShownAndReported(1);
    noteShownAndReported(2);
    // Reported: this sign-in does not see it again.
    ::test::finish(global.checkMyVersion());
    clock.advance(10s);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.asked().size(), 2u);
    // Signing out and in again starts a new sign-in, so the third load shows the note once more.
    localLogoutAction(QStringLiteral("Login Session Expired"));
    StorageHelper::write(QStringLiteral("token"), server.signIn());
    global.isLoggedOut = false;
    noteShownAndReported(3);
    EXPECT_EQ(askedTitles().last(), "Release Note: V1.1.0:Faster receipts");
}

// Drives showWarningPop directly: one timer for every call made within the delay, one notice at a
// time, and Okay removes by value the entry it showed.
TEST_F(ReleaseCheckTest, OneWarningAtATimeAndOkayRemovesTheEntryItShowed)
{
    HeldDialogs held;
    releases("1.0.0", "1.0.0");
    global.warningMessages.replace({{{"message", "first"}}, {{"message", "second"}}});
    global.showWarningPop();
    // Calls at 0 s and 3 s leave one pending timer, and the first notice opens 6 s after the first
    // call.
    clock.advance(3s);
    global.showWarningPop();  // a second home-page load within the delay
    EXPECT_EQ(clock.pendingCount(), 1u);
    clock.advance(3s);
    ASSERT_EVENTUALLY(held.open == 1);
    // A call while a notice is open asks nothing, even 12 s later.
    global.showWarningPop();
    clock.advance(12s);
    EXPECT_EQ(held.asked, std::vector<QString>({"Information:first"}));

    // The splash queued again while the notice was open: "Okay" removes "first" only.
    global.warningMessages.replace({{{"message", "new"}}, {{"message", "first"}}});
    held.okay();
    ASSERT_EVENTUALLY(held.open == 0);
    EXPECT_EQ(global.warningMessages.get(), QList<QVariantMap>({{{"message", "new"}}}));
    clock.advance(6s);
    ASSERT_EVENTUALLY(held.open == 1);
    EXPECT_EQ(held.asked.back(), "Information:new");
    held.okay();
    ASSERT_EVENTUALLY(held.open == 0);
    EXPECT_TRUE(global.warningMessages.get().isEmpty());
    // An empty queue does nothing, now and at later loads.
    EXPECT_EQ(clock.pendingCount(), 0u);
    ::test::finish(global.checkMyVersion());
    EXPECT_EQ(clock.pendingCount(), 0u);
    EXPECT_EQ(held.asked.size(), 2u);
}

}  // namespace

#include "release_check_test.moc"
