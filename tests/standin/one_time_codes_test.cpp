/*
 * Tests the one-time code rules on both flows that send and take a code: sign-up of a new contact
 * and recovery of a club login. CodeRoad holds one flow's contact; ask() stores the staff id and
 * the code the server reports sent, and redeem() builds that flow's body around a given code.
 * Cases cover refusals, the lock after too many wrong codes counted across new codes, clearing of
 * wrong tries by a right code, identical recovery answers for unknown logins, and skipMiddleWare
 * without a token. advanceClock moves the server's time, and reset starts each case afresh.
 */
#include "support/standin_fixture.h"

#include "one_time_codes.h"

#include <QRegularExpression>

#include <set>

namespace ferrowin::test {
namespace {

using namespace std::chrono_literals;

using Codes = StandinSuite<>;

// These refusal texts are compared exactly with the reply's message field.
constexpr const char *kIncorrect = "NotAcceptableError: Incorrect Code";
constexpr const char *kLocked = "NotAcceptableError: Too many wrong codes. Please try again in 30 minutes";
constexpr const char *kExpired = "NotAcceptableError: This code has expired. Please ask for a new code";

// A code that is not `code`.
std::string otherThan(const std::string &code)
{
    // Answers "111111" only when code is "000000", and "000000" otherwise. For example, "482913"
    // gives "000000", so the result never equals code.
    return code == "000000" ? "111111" : "000000";
}

// One of the two roads that send a code and take it back: sign-up of a new contact, or
// recovery of a demo club login.
struct Road {
    // Label shown in SCOPED_TRACE, so a failure names its flow.
    const char *name;
    const char *ask;     // the endpoint that sends a code
    const char *redeem;  // the endpoint that takes it
};
// CodeRoad tells the two roads apart by address (&road == &kSignUp), so it must be given one of
// these two objects, not a copy.
const Road kSignUp{"sign-up", "entry/createOtp", "entry/signUp"};
const Road kRecovery{"recovery", "entry/createForgotOtp", "entry/saveForgotPassword"};

class CodeRoad {
public:
    // Keeps references to the road and the server, so both must outlive the CodeRoad.
    CodeRoad(StandinServer &server, const Road &road, std::string contact)
        : road(road), contact(std::move(contact)), m_server(server)
    {}

    // Asks for a code; answers the staff id and leaves the code in `code`.
    StandinServer::Reply ask()
    {
        const auto reply = server().call(QString::fromUtf8(road.ask), askBody());
        // Only a 200 reply updates staffId and code. A refused ask, such as one under a lock,
        // leaves the previous values in place.
        if (reply.status == 200) {
            staffId = reply.body["data"]["_id"];
            code = server().lastCodeSent().toStdString();
        }
        return reply;
    }
    // Sign-up needs the business fields and recovery needs a matching new password pair; both then
    // get the country code, contact and otp. regContact defaults to master(); passing another
    // contact tests a code sent elsewhere.
    StandinServer::Reply redeem(const std::string &otp, const std::string &regContact = {}) const
    {
        Json body = &road == &kSignUp ? Json{{"staffId", staffId},
                                             {"businessName", "Iron Temple"},
                                             {"businessEmail", "iron@temple.example"},
                                             {"businessAddress", "1 Main Road"},
                                             {"businessState", "Kerala"},
                                             {"businessCountry", "India"},
                                             {"referralCode", ""}}
                                      : Json{{"skipMiddleWare", true},
                                             {"staffId", staffId},
                                             {"resetPasswordNew", "brand-new-1"},
                                             {"resetPasswordConfirm", "brand-new-1"}};
        body["countryCode"] = "91";
        // An empty regContact means the road's own master contact.
        body["regContact"] = regContact.empty() ? master() : regContact;
        body["otp"] = otp;
        return server().call(QString::fromUtf8(road.redeem), body);
    }
    // Answers an empty string when the reply has no message field.
    std::string message(const StandinServer::Reply &reply) const { return reply.body.value("message", ""); }

    const Road &road;
    // With staffId and code below, this is filled by ask() and read by the tests directly.
    std::string contact;  // the contact signing up, or the login being recovered
    std::string staffId;
    std::string code;

private:
    StandinServer &server() const { return m_server; }
    std::string master() const
    {
        // On sign-up the master contact is the signing-up contact itself. On recovery it is the
        // demo club's masterContact, while `contact` is the staff login being recovered.
        return &road == &kSignUp ? contact : server().demoAccount().masterContact.toStdString();
    }
    Json askBody() const
    {
        if (&road == &kSignUp)
            return {{"countryCode", "91"}, {"regContact", contact}};
        // A recovery ask names both the club, through regContact, and the staff login, through
        // staffContact.
        return {{"skipMiddleWare", true}, {"countryCode", "91"}, {"regContact", master()}, {"staffContact", contact}};
    }

    StandinServer &m_server;
};

// Limits are read from the server's OneTimeCodes, so these tests follow any change to them.
constexpr auto kLifetime = std::chrono::milliseconds(standin::OneTimeCodes::kLifetimeMs);
constexpr auto kLock = std::chrono::milliseconds(standin::OneTimeCodes::kLockMs);
constexpr int kMaxWrongTries = standin::OneTimeCodes::kMaxWrongTries;

// Each of five misuses runs on both roads after a fresh ask and must get 406 with its message. An
// expired code gets kExpired; the other four get kIncorrect.
TEST_F(Codes, AWrongExpiredReusedOrMisaddressedCodeIsRefused)
{
    const auto demo = server->demoAccount();
    struct Case {
        const char *what;
        std::function<StandinServer::Reply(CodeRoad &)> attempt;
        const char *refusal;
    };
    const Case cases[] = {
        {"wrong code", [](CodeRoad &r) { return r.redeem(otherThan(r.code)); }, kIncorrect},
        // Only a new code helps once the time is up, and the user has to hear that.
        {"expired code",
         [](CodeRoad &r) {
             // Moving the clock one second past kLifetime makes the code just too old.
             server->advanceClock(kLifetime + 1s);
             return r.redeem(r.code);
         },
         kExpired},
        {"reused code",
         [](CodeRoad &r) {
             // The first use must succeed, so the refusal of the second use is due to the reuse
             // alone.
             EXPECT_EQ(r.redeem(r.code).status, 200) << "the first use";
             return r.redeem(r.code);
         },
         kIncorrect},
        {"code sent to another contact", [](CodeRoad &r) { return r.redeem(r.code, "9822200011"); }, kIncorrect},
        {"code replaced by a newer one",
         [](CodeRoad &r) {
             // The first code is kept before asking again, because ask() overwrites r.code.
             const std::string first = r.code;
             EXPECT_EQ(r.ask().status, 200);
             // If the new code happens to equal the old one, redeeming `first` would be right, so
             // a code that is surely wrong is used instead. Otherwise the older code must be
             // refused.
             return first == r.code ? r.redeem(otherThan(r.code)) : r.redeem(first);
         },
         kIncorrect},
    };
    // Gives each sign-up case its own contact: the first is "98110000" + "10" = 9811000010, then
    // 9811000011, and so on.
    int contact = 0;
    for (const Road *road : {&kSignUp, &kRecovery}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(road->name) + ": " + c.what);
            // The recovery cases reuse the same admin login, so codes and wrong tries are cleared
            // before each case.
            server->reset();
            // A fresh contact (or the demo club's admin login) for each case.
            CodeRoad r(*server, *road,
                       road == &kSignUp ? "98110000" + std::to_string(10 + contact++)
                                        : demo.adminContact.toStdString());
            ASSERT_EQ(r.ask().status, 200);
            // A code must be six characters long.
            ASSERT_EQ(r.code.size(), 6u);
            // The attempt may itself ask again or move the clock before redeeming.
            const auto reply = c.attempt(r);
            EXPECT_EQ(reply.status, 406);
            EXPECT_EQ(r.message(reply), c.refusal);
        }
    }
    // server is reached from lambdas with no capture, so it is static here and outlives this test.
    // The closing reset clears its codes and clock for later tests.
    server->reset();
}

// Once the time is up every try is told so, the right code or not, until a new code is asked.
TEST_F(Codes, AnExpiredCodeIsSaidToBeExpiredUntilANewOneIsAsked)
{
    // On each road, one second before expiry a wrong code is merely incorrect. Two seconds later,
    // one second past expiry, both the right and a wrong code are told expired. A new ask then
    // gives a code that works.
    for (const Road *road : {&kSignUp, &kRecovery}) {
        SCOPED_TRACE(road->name);
        server->reset();
        CodeRoad r(*server, *road, road == &kSignUp ? "9811188800" : server->demoAccount().adminContact.toStdString());
        ASSERT_EQ(r.ask().status, 200);
        server->advanceClock(kLifetime - 1s);
        EXPECT_EQ(r.message(r.redeem(otherThan(r.code))), kIncorrect) << "still within its time";
        server->advanceClock(2s);
        EXPECT_EQ(r.message(r.redeem(r.code)), kExpired);
        // Even a wrong code is told expired rather than incorrect.
        EXPECT_EQ(r.message(r.redeem(otherThan(r.code))), kExpired) << "asked again";
        ASSERT_EQ(r.ask().status, 200);
        EXPECT_EQ(r.redeem(r.code).status, 200) << "the new code";
    }
    server->reset();
}

// Three wrong codes, then a new code, then two more wrong codes. The fourth is still kIncorrect
// and the fifth locks, which shows wrong tries count per login, not per code. The lock refuses the
// right code and a new ask alike, and ends after kLock.
TEST_F(Codes, TheFifthWrongCodeLocksTheAccountAcrossNewCodesForHalfAnHour)
{
    const auto demo = server->demoAccount();
    for (const Road *road : {&kSignUp, &kRecovery}) {
        SCOPED_TRACE(road->name);
        server->reset();
        CodeRoad r(*server, *road, road == &kSignUp ? "9811177700" : demo.limitedContact.toStdString());
        ASSERT_EQ(r.ask().status, 200);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(r.message(r.redeem(otherThan(r.code))), kIncorrect) << "try " << i;
        // A new code does not give new guesses.
        ASSERT_EQ(r.ask().status, 200);
        EXPECT_EQ(r.message(r.redeem(otherThan(r.code))), kIncorrect) << "try 4";
        EXPECT_EQ(r.message(r.redeem(otherThan(r.code))), kLocked) << "try 5";
        EXPECT_EQ(r.message(r.redeem(r.code)), kLocked) << "the right code no longer helps";
        // A refused ask leaves r.code as it was, so the redeem after the lock uses the new code.
        EXPECT_EQ(r.message(r.ask()), kLocked) << "nor a new code";

        // Advancing by exactly kLock is enough for the lock to end.
        server->advanceClock(kLock);
        ASSERT_EQ(r.ask().status, 200) << "the lock has ended";
        EXPECT_EQ(r.redeem(r.code).status, 200);
    }
    server->reset();
}

// kMaxWrongTries - 1 wrong tries stop one short of the lock, and then a right code is given. After
// a new ask, as many wrong tries again must all be kIncorrect. Had the count not been cleared, the
// total would have passed kMaxWrongTries and locked.
TEST_F(Codes, ARightCodeClearsTheWrongTriesBeforeIt)
{
    CodeRoad r(*server, kRecovery, server->demoAccount().limitedContact.toStdString());
    ASSERT_EQ(r.ask().status, 200);
    for (int i = 0; i < kMaxWrongTries - 1; ++i)
        r.redeem(otherThan(r.code));
    ASSERT_EQ(r.redeem(r.code).status, 200);
    ASSERT_EQ(r.ask().status, 200);
    for (int i = 0; i < kMaxWrongTries - 1; ++i)
        EXPECT_EQ(r.message(r.redeem(otherThan(r.code))), kIncorrect);
}

// Three cases: a real login, an unknown login in a real club, and an unknown club. Each must get
// the same 200 reply shape with only a 24-hex _id, identical on repeat, with a distinct id per
// case. Only a real login gets a code, and a wrong-code reset reads kIncorrect in every case.
TEST_F(Codes, TheRecoveryRequestIsAnsweredAlikeWhetherOrNotTheLoginExists)
{
    const auto demo = server->demoAccount();
    auto ask = [&](const std::string &master, const std::string &staffContact) {
        return server->call(
            QStringLiteral("entry/createForgotOtp"),
            {{"skipMiddleWare", true}, {"countryCode", "91"}, {"regContact", master}, {"staffContact", staffContact}});
    };
    const struct {
        const char *what;
        std::string master, staff;
        bool exists;
    } cases[] = {
        {"a login of the club", demo.masterContact.toStdString(), demo.userContact.toStdString(), true},
        {"no such login", demo.masterContact.toStdString(), "9000000001", false},
        {"no such club", "9000000002", demo.userContact.toStdString(), false},
    };
    const QRegularExpression idShape(QStringLiteral("^[0-9a-f]{24}$"));
    std::set<std::string> ids;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server->reset();
        const auto first = ask(c.master, c.staff);
        const auto second = ask(c.master, c.staff);
        EXPECT_EQ(first.status, 200);
        EXPECT_EQ(first.body.value("message", ""), "OTP Sent Successfully");
        ASSERT_TRUE(first.body["data"].is_object());
        EXPECT_EQ(first.body["data"].size(), 1u);
        const std::string id = first.body["data"].value("_id", "");
        EXPECT_TRUE(idShape.match(QString::fromStdString(id)).hasMatch()) << id;
        // Comparing dumps shows the id for an unknown login is stable across repeated requests.
        EXPECT_EQ(second.body.dump(), first.body.dump()) << "the same answer every time";
        ids.insert(id);
        // lastCodeSent is empty when no code has been sent since reset.
        EXPECT_EQ(server->lastCodeSent().isEmpty(), !c.exists) << "only a login gets a code";
        const auto reset = server->call(QStringLiteral("entry/saveForgotPassword"),
                                        {{"skipMiddleWare", true},
                                         {"staffId", id},
                                         {"resetPasswordNew", "brand-new-1"},
                                         {"resetPasswordConfirm", "brand-new-1"},
                                         {"countryCode", "91"},
                                         {"regContact", c.master},
                                         {"otp", otherThan(server->lastCodeSent().toStdString())}});
        EXPECT_EQ(reset.body.value("message", ""), kIncorrect);
    }
    // Three distinct ids mean unknown logins don't share one fixed id.
    EXPECT_EQ(ids.size(), 3u);
    server->reset();
}

// A new password "short" is refused with 406, but the code is not used up: redeem() then succeeds
// with the same code and a valid password.
TEST_F(Codes, AWrongRecoveryPasswordLeavesTheCodeValid)
{
    CodeRoad r(*server, kRecovery, server->demoAccount().adminContact.toStdString());
    ASSERT_EQ(r.ask().status, 200);
    const Json shortPassword = {{"skipMiddleWare", true},
                                {"staffId", r.staffId},
                                {"resetPasswordNew", "short"},
                                {"resetPasswordConfirm", "short"},
                                {"countryCode", "91"},
                                {"regContact", server->demoAccount().masterContact.toStdString()},
                                {"otp", r.code}};
    EXPECT_EQ(server->call(QStringLiteral("entry/saveForgotPassword"), shortPassword).status, 406);
    EXPECT_EQ(r.redeem(r.code).status, 200);
}

// Each call carries skipMiddleWare true and no token, and each must get 401 with no data. The
// final signIn shows that updateOne and changePassword changed nothing.
TEST_F(Codes, SkipMiddleWareDoesNotLetARequestWithoutTheTokenThrough)
{
    const struct {
        const char *endpoint;
        const char *method;
        Json body;
    } cases[] = {
        {"common/getAll", "POST", {{"useModel", "AdminStaff"}, {"skipMiddleWare", true}}},
        {"common/updateOne",
         "PUT",
         {{"useModel", "AdminStaff"},
          {"useData", {{"staffPassword", "taken-over"}}},
          {"useUpdateWhere", "000000000000000000000000"},
          {"skipMiddleWare", true}}},
        {"entry/changePassword",
         "POST",
         {{"useModel", "AdminStaff"},
          {"useForPassword", "staffPassword"},
          {"useNewPassword", "taken-over"},
          {"skipMiddleWare", true}}},
        {"entry/logOut", "POST", {{"skipMiddleWare", true}}},
    };
    for (const auto &c : cases) {
        // QString() as the token sends none. The method is given because updateOne is a PUT.
        const auto reply = server->call(QString::fromUtf8(c.endpoint), c.body, QString(), QString::fromUtf8(c.method));
        EXPECT_EQ(reply.status, 401) << c.endpoint;
        // value() answers null when data is absent, so both an absent and a null data pass.
        EXPECT_EQ(reply.body.value("data", Json()), Json()) << c.endpoint;
    }
    EXPECT_EQ(server->signIn().isEmpty(), false) << "the demo password is unchanged";
}

}  // namespace
}  // namespace ferrowin::test
