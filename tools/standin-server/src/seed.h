#pragma once

#include "club.h"

#include <cstdint>
#include <string>

namespace standin {

// What a club starts with: its business record, an administrator's access level and the owner's
// login.
struct ClubProfile {
    std::string dbName;
    std::string countryCode;
    std::string masterContact;
    std::string businessName;
    std::string businessEmail;
    std::string address;
    std::string city;
    std::string state;
    std::string country;
    std::string pinCode;
    std::string ownerId;  // empty: a new one
    std::string ownerName;
    std::string ownerContact;
    std::string ownerPassword;
};

Club &openClub(ClubRegistry &clubs, const ClubProfile &profile, IdSource ids, std::int64_t now);

// The demo club's two further logins (an administrator and a limited front-desk login), which
// share the demo account's password.
inline constexpr const char *kDemoAdminContact = "9876501001";
inline constexpr const char *kDemoLimitedContact = "9876501002";

// The demo account of the settings: FERROWIN_DEMO_MASTER_CONTACT, FERROWIN_DEMO_USER_CONTACT and
// FERROWIN_DEMO_PASSWORD, with defaults that only the stand-in knows.
struct DemoAccount {
    std::string masterContact;
    std::string userContact;
    std::string password;
    static DemoAccount fromEnvironment();
};

// "demo": the demo club with members, subscriptions, ledgers, attendance and fitness records made
// from a fixed seed around today's date; "empty": the demo account's club as a new club has it.
void seedClub(ClubRegistry &clubs, const std::string &seed, std::int64_t now);

// Adds count members (status 1, numbered on from the club's last member) to the demo
// account's club, for measuring the client against a large club. Where the club sells a
// monthly package (the demo seed), each of them has bought and paid it once in the last year.
void addSeedMembers(ClubRegistry &clubs, int count, std::int64_t now);

}  // namespace standin
