// Sign-ins as a guessing client meets them: wrong passwords wait longer and then lock the login,
// an unknown login is answered as a known one in word and in time, and "Remove All Logins"
// ends a login's sign-ins. And the local trial's console, where the codes "sent" are read.
#include "support/standin_fixture.h"

#include "seed.h"
#include "sign_in_limits.h"

#include <httplib.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <cstdint>
#include <functional>

#include <csignal>
#include <sys/prctl.h>

namespace ferrowin::test {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// The message every wrong password gets while it is within the free tries, for known and unknown
// logins alike.
constexpr const char *kWrong = "NotAcceptableError: Incorrect contact or password";

// The refusal while a wait is running; left is the remaining time as worded, such as "4 seconds".
std::string wait(const char *left)
{
    return std::string("NotAcceptableError: Too many wrong passwords. Please try again in ") + left;
}
// The refusal once the login is locked, with the remaining lock time.
std::string locked(const char *left)
{
    return std::string("NotAcceptableError: Too many wrong passwords. This login is locked; please try again in ")
           + left;
}

class SignIns : public StandinSuite<> {
protected:
    // Adds a Front Desk staff login with the password "right-pass"; the access level is looked up
    // from the seed by name.
    static std::string addLogin(const std::string &contact)
    {
        const std::string level =
            docs({{"useModel", "AccessLevel"}, {"useWhere", {{"accessName", "Front Desk"}}}})[0]["_id"];
        return insert("AdminStaff", {{"staffName", "Login " + contact},
                                     {"staffContact", contact},
                                     {"staffPassword", "right-pass"},
                                     {"accessLevel", level}})
            .value("_id", "");
    }
    // Signs in under the demo account's club with the login's own contact and password, and no
    // token.
    static StandinServer::Reply signInAs(const std::string &contact, const std::string &password)
    {
        return server->call(QStringLiteral("entry/signIn"),
                            {{"countryCode", "91"},
                             {"regContact", server->demoAccount().masterContact.toStdString()},
                             {"loginUserName", contact},
                             {"loginPassword", password}});
    }
    static std::string messageOf(const StandinServer::Reply &reply) { return reply.body.value("message", ""); }
};

TEST_F(SignIns, WrongPasswordsWaitLongerEachTimeAndThenLockTheLogin)
{
    addLogin("9000400001");
    // Five wrong passwords pass as plain failures before any wait starts.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(messageOf(signInAs("9000400001", "wrong-pass")), kWrong) << "try " << i + 1;
    // Beyond the free tries even the right password waits its turn.
    const struct {
        const char *wait;
        seconds step;
    } waits[] = {{"1 second", seconds(1)},
                 {"2 seconds", seconds(2)},
                 {"4 seconds", seconds(4)},
                 {"8 seconds", seconds(8)},
                 {"16 seconds", seconds(16)}};
    // In each round the right password is refused while the wait runs, the clock moves exactly to
    // its end, and one more wrong password doubles the next wait: 1, 2, 4, 8, 16 seconds.
    for (const auto &w : waits) {
        EXPECT_EQ(messageOf(signInAs("9000400001", "right-pass")), wait(w.wait));
        server->advanceClock(w.step);
        EXPECT_EQ(messageOf(signInAs("9000400001", "wrong-pass")), kWrong) << "after " << w.wait;
    }
    // Ten wrong passwords lock the login for 15 minutes; 14 minutes later one minute is left, and
    // after it the right password signs in.
    EXPECT_EQ(messageOf(signInAs("9000400001", "right-pass")), locked("15 minutes"));
    server->advanceClock(minutes(14));
    EXPECT_EQ(messageOf(signInAs("9000400001", "right-pass")), locked("1 minute"));
    server->advanceClock(minutes(1));
    EXPECT_EQ(signInAs("9000400001", "right-pass").status, 200) << "the lock ends";
}

TEST_F(SignIns, OnlyWrongPasswordsCountAndASuccessStartsAfresh)
{
    addLogin("9000400002");
    // Four wrong tries stay within the five free ones, and a success then clears the count, so
    // three rounds make twelve failures without a wait.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(messageOf(signInAs("9000400002", "wrong-pass")), kWrong);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(signInAs("9000400002", "right-pass").status, 200);
    }
    // A wrong password for the demo login is refused only as wrong, and the demo login can still
    // sign in, because the counts above belong to the other login.
    EXPECT_EQ(signInAs(server->demoAccount().userContact.toStdString(), "wrong-pass").status, 406);
    EXPECT_EQ(server->signIn().isEmpty(), false) << "another login's count is its own";
}

TEST_F(SignIns, AnUnknownLoginIsAnsweredAsAKnownOneInWordAndInTime)
{
    addLogin("9000400003");
    // Six wrong tries: five plain failures, then the first wait.
    const auto sixTries = [](const std::string &contact) {
        std::vector<std::string> messages;
        for (int i = 0; i < 6; ++i)
            messages.push_back(messageOf(signInAs(contact, "wrong-pass")));
        return messages;
    };
    const std::vector<std::string> known = sixTries("9000400003");
    EXPECT_EQ(sixTries("9000499999"), known);
    EXPECT_EQ(known.back(), wait("1 second"));
    // Sixteen minutes outlast every wait or lock from the tries above.
    server->advanceClock(minutes(16));

    // The password check costs an unknown login the same hashing work as a known one, so the
    // time of the answer tells nothing. Fresh names every time, and a success between, keep the
    // counts from answering in place of the check.
    const auto work = [](const std::function<StandinServer::Reply()> &attempt) {
        // Counts the hashing rounds the server spends on one refused sign-in.
        const std::uint64_t before = server->passwordHashingRounds();
        EXPECT_EQ(attempt().status, 406);
        return server->passwordHashingRounds() - before;
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::uint64_t known = work([] { return signInAs("9000400003", "wrong-pass"); });
        EXPECT_GT(known, 0u);
        // A new unknown contact each time, 9000410010 to 9000410015, so its count never reaches a
        // wait; it must cost the same rounds as the known login.
        EXPECT_EQ(work([i] { return signInAs("90004100" + std::to_string(10 + i), "wrong-pass"); }), known);
        // After every third wrong try the known login succeeds, which resets its count below the
        // free tries.
        if (i % 3 == 2)
            ASSERT_EQ(signInAs("9000400003", "right-pass").status, 200);
    }
}

TEST_F(SignIns, RemoveAllLoginsEndsEveryEarlierSignInOfThatLoginOnly)
{
    const std::string login = addLogin("9000400004");
    // Two sign-ins of the same login, each token taken from the reply's data.
    const QString first = QString::fromStdString(signInAs("9000400004", "right-pass").body.value("data", ""));
    const QString second = QString::fromStdString(signInAs("9000400004", "right-pass").body.value("data", ""));
    // A sign-in of the demo login, which the removal must leave working.
    const QString owner = server->signIn();
    const auto works = [](const QString &as) {
        return server->call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, as).status == 200;
    };
    ASSERT_TRUE(works(first) && works(second));
    // As the staff form sends it with "Remove All Logins" ticked.
    const auto reply =
        put(QStringLiteral("common/updateOne"),
            {{"useModel", "AdminStaff"},
             {"useSort", "staffName"},
             {"useMessage", "Staff Info"},
             {"useData", {{"staffName", "Login 9000400004"}, {"removeLogin", true}, {"loginToken", Json::array()}}},
             {"useForPassword", "staffPassword"},
             {"useUpdateWhere", login}});
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    // Both earlier tokens are now refused as invalid.
    for (const QString &ended : {first, second}) {
        const auto refused = server->call(QStringLiteral("common/getAll"), {{"useModel", "GymPackage"}}, ended);
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(refused.body["message"], "Invalid Token");
    }
    EXPECT_TRUE(works(owner)) << "the sign-ins of other logins hold";
    // The suite's own token, of another login, holds too.
    EXPECT_TRUE(works(token));
    EXPECT_TRUE(works(QString::fromStdString(signInAs("9000400004", "right-pass").body.value("data", ""))))
        << "a later sign-in holds";

    // loginToken may only be set to an empty list; a token filled in by the client is refused with
    // 406.
    const auto filled = put(
        QStringLiteral("common/updateOne"),
        {{"useModel", "AdminStaff"}, {"useData", {{"loginToken", {"a-token-of-my-own"}}}}, {"useUpdateWhere", login}});
    EXPECT_EQ(filled.status, 406);
    EXPECT_EQ(messageOf(filled), "NotAcceptableError: \"loginToken\" can only be emptied");
}

TEST(SignInLimitsPolicy, CountsPerAccountWaitsDoubleAndLocksEndAndAreForgotten)
{
    // Small limits to trace: two free tries, a first wait of 100 ms that doubles with each
    // failure, and a lock of 1000 ms from the fourth failure.
    standin::SignInLimits limits({.freeTries = 2, .firstWaitMs = 100, .lockAfter = 4, .lockMs = 1000});
    std::int64_t now = 0;
    const auto refusal = [&] { return limits.refusal("a", now).value_or(""); };
    limits.failed("a", now);
    // One failure is within the free tries.
    EXPECT_EQ(refusal(), "");
    limits.failed("a", now);
    // The second failure starts a 100 ms wait, worded rounded up to 1 second.
    EXPECT_EQ(refusal(), "Too many wrong passwords. Please try again in 1 second");
    EXPECT_EQ(limits.refusal("b", now), std::nullopt) << "each account counts alone";
    now += 100;
    // At 100 ms the wait has run out.
    EXPECT_EQ(refusal(), "");
    limits.failed("a", now);
    now += 150;
    // The third failure at 100 started a 200 ms wait; at 250 there are 50 ms left, still worded as
    // 1 second.
    EXPECT_EQ(refusal(), "Too many wrong passwords. Please try again in 1 second") << "the wait doubled to 200 ms";
    now += 50;
    limits.failed("a", now);
    // The fourth failure, at 300, locks for 1000 ms, worded as 1 minute.
    EXPECT_EQ(refusal(), "Too many wrong passwords. This login is locked; please try again in 1 minute");
    now += 1000;
    EXPECT_EQ(refusal(), "") << "the lock ended";
    // A failure after the lock starts a new count at one, within the free tries.
    limits.failed("a", now);
    EXPECT_EQ(refusal(), "") << "and the count with it";
    // A success forgets the count, so the next failure is again the first.
    limits.succeeded("a");
    limits.failed("a", now);
    EXPECT_EQ(refusal(), "");
}

// The local trial's stand-in, as scripts/run starts it: what it "sends" is on its standard error.
TEST(StandinConsole, TheTrialShowsEveryCodeAndMessageSentAndNoPasswordTyped)
{
    QProcess process;
    // The child gets SIGKILL if this test process dies, so no server outlives a crashed run.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Port 0 leaves the choice of port to the server, which the test then reads back.
    process.start(QStringLiteral(FERROWIN_STANDIN_SERVER_PATH),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed"), QStringLiteral("demo"),
                   QStringLiteral("--show-messages")});
    QByteArray output;
    const QDeadlineTimer deadline(30000);
    // Reads standard output until a full line arrives, for at most 30 seconds or until the process
    // stops.
    while (!output.contains('\n') && !deadline.hasExpired() && process.state() != QProcess::NotRunning
           && process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        output += process.readAllStandardOutput();
    // The first line is the port; toInt gives 0 when it is missing or not a number.
    const int port = output.left(output.indexOf('\n')).trimmed().toInt();
    ASSERT_GT(port, 0) << output.toStdString();
    httplib::Client client("127.0.0.1", port);
    const auto post = [&](const char *endpoint, const Json &body) {
        const auto result =
            client.Post((std::string("/ferrowin/_api/") + endpoint).c_str(), body.dump(), "application/json");
        // A failed request gives a null Json; a body that is not JSON parses to a discarded value
        // instead of throwing.
        return result ? Json::parse(result->body, nullptr, false) : Json();
    };
    const Json otp = post("entry/createOtp", {{"countryCode", "91"}, {"regContact", "9811122233"}});
    ASSERT_TRUE(otp["data"].is_object()) << otp.dump();
    const standin::DemoAccount demo = standin::DemoAccount::fromEnvironment();
    // A sign-in with a wrong password, whose text must not reach the console.
    post("entry/signIn", {{"countryCode", "91"},
                          {"regContact", demo.masterContact},
                          {"loginUserName", demo.userContact},
                          {"loginPassword", "typed-wrong-password"}});
    post("entry/createForgotOtp",
         {{"countryCode", "91"}, {"regContact", demo.masterContact}, {"staffContact", demo.userContact}});

    QByteArray console;
    const QDeadlineTimer read(10000);
    // Waits up to 10 seconds for two lines on standard error, one for each code sent.
    while (console.count('\n') < 2 && !read.hasExpired()) {
        process.waitForReadyRead(200);
        console += process.readAllStandardError();
    }
    process.terminate();
    process.waitForFinished(5000);
    const QString shown = QString::fromUtf8(console);
    // A six-digit code to the country code and contact joined, for the new registration and for
    // the password reset.
    EXPECT_TRUE(shown.contains(QRegularExpression(
        QStringLiteral("stand-in sent by whatsapp to 919811122233: \\d{6} is your Ferrowin verification code\\."))))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QRegularExpression(
        QStringLiteral("stand-in sent by whatsapp to 91%1: \\d{6} is your Ferrowin password reset code\\.")
            .arg(QString::fromStdString(demo.userContact)))))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("typed-wrong-password")));
    // No bearer token may be printed either.
    EXPECT_FALSE(shown.contains(QStringLiteral("Bearer")));
}

}  // namespace
}  // namespace ferrowin::test
