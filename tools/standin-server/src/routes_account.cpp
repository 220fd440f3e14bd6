#include "api.h"
#include "api_error.h"
#include "coercion.h"
#include "crypto.h"
#include "json_util.h"
#include "seed.h"

namespace standin {
namespace {

constexpr std::size_t kMinPasswordLength = 6;

std::string digitsOnly(const std::string &text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    return digits;
}

const Json *findLogin(const Club &club, const std::string &staffContact)
{
    return club.findFirst("AdminStaff", [&](const Json &staff) {
        return textOf(staff, "staffContact") == staffContact && integerOf(staff, "status") != 0;
    });
}

void setPassword(Club &club, const std::string &staffId, const std::string &password, std::int64_t now)
{
    if (password.size() < kMinPasswordLength)
        refuse("The password needs at least 6 characters");
    Json *staff = club.edit("AdminStaff", staffId);
    if (!staff)
        refuse("Incorrect Code");
    (*staff)["staffPassword"] = crypto::hashPassword(password);
    (*staff)["updatedAt"] = defaultValue({"updatedAt", Kind::DateTime}, now);
}

Reply softwareVersion(Call &call)
{
    return {call.state.release, "Software Version"};
}

// A hash of no password, checked when the login asked for does not exist, so that the answer
// takes as long as for a login that does: the time tells nobody which contacts are logins.
const std::string &noLoginHash()
{
    static const std::string hash = crypto::hashPassword(crypto::randomBytes(16));
    return hash;
}

Reply signIn(Call &call)
{
    const std::string countryCode = textOf(call.body, "countryCode");
    const std::string masterContact = textOf(call.body, "regContact");
    const std::string userName = textOf(call.body, "loginUserName");
    Club *club = call.state.clubs.findByMasterContact(countryCode, masterContact);
    const Json *staff = club ? findLogin(*club, userName) : nullptr;
    const std::string staffId = staff ? textOf(*staff, "_id") : std::string();
    const std::string account = staff ? "login:" + club->dbName() + "/" + staffId
                                      : "none:" + countryCode + "/" + masterContact + "/" + userName;
    if (const auto refusal = call.state.signIns.refusal(account, call.now))
        refuse(*refusal);
    // A login saved without a password has no hash to check; the stand-in one takes its place.
    const std::string stored = staff ? textOf(*staff, "staffPassword") : std::string();
    const std::string &hash = stored.rfind("pbkdf2-sha256$", 0) == 0 ? stored : noLoginHash();
    bool matches = false;
    call.withoutLock([&] { matches = crypto::verifyPassword(textOf(call.body, "loginPassword"), hash); });
    // Looked up again: the login may have gone, or changed its password, meanwhile.
    staff = club ? club->findById("AdminStaff", staffId) : nullptr;
    matches = matches && staff && integerOf(*staff, "status") != 0 && textOf(*staff, "staffPassword") == stored;
    // One answer for every wrong part, so that a caller learns nothing about which was wrong.
    if (!matches) {
        call.state.signIns.failed(account, call.now);
        refuse("Incorrect contact or password");
    }
    call.state.signIns.succeeded(account);
    // "jti" tells apart two sign-ins of one login in the same second, so that signing out one
    // of them leaves the other valid.
    const std::string tokenId = crypto::toHex(crypto::randomBytes(8));
    Json claims = {{"_id", (*staff)["_id"]}, {"newDbName", club->dbName()}, {"iat", call.now / 1000}, {"jti", tokenId}};
    call.state.sessions.issued(tokenId);
    if (const Json *business = club->business(); business && (*business)["emailOnLogin"] == true)
        call.send("email", textOf(*business, "businessEmail"), textOf(*staff, "staffName") + " signed in.");
    return {call.state.tokens.issue(claims), "Login Successfully"};
}

// What the server says while an account's codes are locked after too many wrong ones.
constexpr const char *kTooManyWrongCodes = "Too many wrong codes. Please try again in 30 minutes";
// What it says when the code has outlived its time: typing it again cannot help.
constexpr const char *kCodeExpired = "This code has expired. Please ask for a new code";

// Refuses a code that did not match; a locked account is told so, whatever it sent.
Json redeemOrRefuse(Call &call, const std::string &purpose, const Json &binding)
{
    auto redemption =
        call.state.codes.redeem(textOf(call.body, "staffId"), purpose, textOf(call.body, "otp"), binding, call.now);
    if (redemption.outcome == OneTimeCodes::Outcome::Locked)
        refuse(kTooManyWrongCodes);
    if (redemption.outcome == OneTimeCodes::Outcome::Expired)
        refuse(kCodeExpired);
    if (redemption.outcome != OneTimeCodes::Outcome::Match)
        refuse("Incorrect Code");
    return std::move(redemption.details);
}

// The master contact a request names, as digits: what a code is sent to and bound to.
Json masterContactOf(const Json &body)
{
    return {{"countryCode", digitsOnly(textOf(body, "countryCode"))},
            {"regContact", digitsOnly(textOf(body, "regContact"))}};
}

Reply createOtp(Call &call)
{
    const Json contact = masterContactOf(call.body);
    const std::string countryCode = contact["countryCode"], regContact = contact["regContact"];
    if (countryCode.empty() || regContact.size() < 6)
        refuse("Invalid Contact");
    if (call.state.clubs.findByMasterContact(countryCode, regContact))
        refuse("This contact is already registered");
    const std::string staffId = call.state.ids.next(call.now);
    // Wrong codes count against the contact, which stays the same across new codes.
    const auto code = call.state.codes.issue(staffId, "signUp:" + countryCode + regContact, contact, call.now);
    if (!code)
        refuse(kTooManyWrongCodes);
    call.send("whatsapp", countryCode + regContact, *code + " is your Ferrowin verification code.", {{"otp", *code}});
    return {{{"_id", staffId}}, "OTP Sent Successfully"};
}

Reply signUp(Call &call)
{
    const std::string staffId = textOf(call.body, "staffId");
    const Json contact = redeemOrRefuse(call, "signUp", masterContactOf(call.body));
    const std::string countryCode = contact["countryCode"], regContact = contact["regContact"];
    const std::string dbName = "club_" + countryCode + regContact;
    if (call.state.clubs.find(dbName) || call.state.clubs.findByMasterContact(countryCode, regContact))
        refuse("This contact is already registered");
    // The new owner signs in with the master contact and a password sent to it.
    const std::string password = crypto::randomDigits(8);
    const std::string businessName = textOf(call.body, "businessName");
    openClub(call.state.clubs,
             {dbName, countryCode, regContact, businessName, textOf(call.body, "businessEmail"),
              textOf(call.body, "businessAddress"), "", textOf(call.body, "businessState"),
              textOf(call.body, "businessCountry"), "", staffId, businessName, regContact, password},
             IdSource(), call.now);
    call.send("whatsapp", countryCode + regContact,
              "Welcome to Ferrowin. Sign in with user " + regContact + " and password " + password + ".",
              {{"password", password}});
    return {{{"_id", staffId}}, "Account Created Successfully"};
}

Reply createForgotOtp(Call &call)
{
    const Json contact = masterContactOf(call.body);
    const std::string countryCode = contact["countryCode"];
    const std::string staffContact = textOf(call.body, "staffContact");
    Club *club = call.state.clubs.findByMasterContact(countryCode, textOf(call.body, "regContact"));
    const Json *staff = club ? findLogin(*club, staffContact) : nullptr;
    // The answer is the same whether or not the login exists, so that nobody can find out which
    // contacts are logins by asking: a missing one gets an id of its own that never has a code.
    const std::string staffId =
        staff ? textOf(*staff, "_id")
              : call.state.codes.standInId(countryCode + "/" + contact["regContact"].get<std::string>() + "/"
                                               + staffContact,
                                           club && club->business() ? textOf(*club->business(), "_id") : std::string());
    const std::string account = OneTimeCodes::accountOf("recovery", staffId);
    if (!staff) {
        if (call.state.codes.isLocked(account, call.now))
            refuse(kTooManyWrongCodes);
        return {{{"_id", staffId}}, "OTP Sent Successfully"};
    }
    Json details = contact;
    details["db"] = club->dbName();
    const auto code = call.state.codes.issue(staffId, account, std::move(details), call.now);
    if (!code)
        refuse(kTooManyWrongCodes);
    call.send("whatsapp", countryCode + textOf(*staff, "staffContact"),
              *code + " is your Ferrowin password reset code.", {{"otp", *code}});
    return {{{"_id", staffId}}, "OTP Sent Successfully"};
}

Reply saveForgotPassword(Call &call)
{
    const std::string password = textOf(call.body, "resetPasswordNew");
    if (password != textOf(call.body, "resetPasswordConfirm"))
        refuse("The two passwords differ");
    // Checked before the code is used up, so that a refused password leaves the code valid.
    if (password.size() < kMinPasswordLength)
        refuse("The password needs at least 6 characters");
    const Json details = redeemOrRefuse(call, "recovery", masterContactOf(call.body));
    Club *club = call.state.clubs.find(textOf(details, "db"));
    if (!club)
        refuse("Incorrect Code");
    setPassword(*club, textOf(call.body, "staffId"), password, call.now);
    return {nullptr, "Password Changed Successfully"};
}

Reply changePassword(Call &call)
{
    // Always the password of the staff member whose token this is, whatever the body names.
    setPassword(call.requireClub(), textOf(*call.staff, "_id"), textOf(call.body, "useNewPassword"), call.now);
    return {nullptr, "Password Changed"};
}

Reply logOut(Call &call)
{
    call.state.sessions.signOut(call.token);
    return {nullptr, "Logout Successfully"};
}

}  // namespace

void addAccountRoutes(Api &api)
{
    api.add("common/getSoftwareVersion", "POST", Access::Open, softwareVersion);
    api.add("entry/signIn", "POST", Access::Open, signIn);
    api.add("entry/signUp", "POST", Access::Open, signUp);
    api.add("entry/createOtp", "POST", Access::Open, createOtp);
    api.add("entry/createForgotOtp", "POST", Access::Open, createForgotOtp);
    api.add("entry/saveForgotPassword", "POST", Access::Open, saveForgotPassword);
    api.add("entry/changePassword", "POST", Access::Token, changePassword);
    api.add("entry/logOut", "POST", Access::Token, logOut);
}

}  // namespace standin
