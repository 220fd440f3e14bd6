/*
 * Builds the clubs the server starts with and can add many generated members to the demo account's
 * club. openClub creates a club in the registry and writes three records: its business record, an
 * Administrator access level and the owner's staff login. Each goes through buildDocument, so
 * seeded data passes the same coercion as a request's data. seedClub checks the seed name, opens
 * the demo account's club and, for "demo", hands it to fillDemoClub. addSeedMembers appends
 * numbered members to that club, and when SeedSales finds an active monthly package and an active
 * payment method, it sells each new member one fully paid subscription and books it as a sale.
 */
#include "seed.h"

#include "demo_club.h"
#include "documents.h"
#include "dates.h"
#include "json_util.h"
#include "sales.h"
#include "schema.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace standin {
namespace {

// Falls back when the variable is unset and also when it is set but empty, so an exported blank
// value still gives the default.
std::string environment(const char *name, const char *fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Dereferences findSchema's result without a check, so collection must be one of the schema's
// collection names; returns the document as the club stored it.
Json insert(Club &club, const std::string &collection, const Json &data, std::int64_t now)
{
    return club.add(collection, buildDocument(*findSchema(collection), data, club, now));
}

// In a club with a package counted in months and a payment method (the demo club), each
// added member buys the shortest such package once, on one of the last 365 days, and pays
// it in full: the status lists then hold members in every state, and the payment record
// payments all year.
class SeedSales {
public:
    // Chooses the active (status 1) package counted in Months with the fewest months, keeping the
    // first found on a tie, and the first active payment method. For example, active packages of
    // 3, 1 and 12 months give the 1-month one. Either one missing means no sales at all. The
    // constructor copies out what it needs, so the pointers into the club's lists are not kept.
    static std::optional<SeedSales> of(Club &club, std::int64_t now)
    {
        const Json *package = nullptr;
        for (const Json &candidate : club.documents("GymPackage"))
            if (integerOf(candidate, "status") == 1 && textOf(candidate, "packageDurationUnit") == "Months"
                && (!package || integerOf(candidate, "packageDuration") < integerOf(*package, "packageDuration")))
                package = &candidate;
        const Json *method = nullptr;
        for (const Json &candidate : club.documents("PaymentMethod"))
            if (integerOf(candidate, "status") == 1) {
                method = &candidate;
                break;
            }
        if (!package || !method)
            return std::nullopt;
        return SeedSales(club, *package, textOf(*method, "_id"), now);
    }

    // The index sets how many days before today the package starts, wrapping every 365 members.
    // Member 0 starts today, member 364 starts 364 days ago, and member 365 starts today again.
    // Expiry is the activation date moved on by the package's month count, and both are written as
    // UTC midnight.
    void sell(const std::string &memberId, int index)
    {
        const dates::CalendarDate activation = dates::addDays(_today, -(index % 365));
        const std::string day = dates::toIso(dates::midnightUtc(activation));
        const std::string expiry = dates::toIso(dates::midnightUtc(dates::addMonths(activation, _months)));
        // Fully paid with no registration fee, tax or discount: the basic, net, payable and paid
        // amounts all equal the package price and the balance is 0. The creation date equals the
        // activation day.
        const Json subscription = insert(_club, "MemberSubscription",
                                         {{"memberId", memberId},
                                          {"subsRegFee", 0},
                                          {"subsPackage", _packageId},
                                          {"subsBasicPrice", _price},
                                          {"subsGstPrice", 0},
                                          {"subsNetPrice", _price},
                                          {"subsDiscountPrice", 0},
                                          {"subsNetPayable", _price},
                                          {"subsPaidAmount", _price},
                                          {"subsBalanceAmount", 0},
                                          {"subsPaymentMethod", _methodId},
                                          {"subsActivation", day},
                                          {"subsExpiry", expiry},
                                          {"gstType", "SGST"},
                                          {"remarks", ""},
                                          {"creationDate", day}},
                                         _now);
        // Books the payment on the activation day, which spreads the seeded payments over the past
        // year.
        recordSale(_club, subscription, day, _now);
    }

private:
    // A package price that is not a number becomes 0. Today is taken as the local calendar date of
    // now, while the dates written are UTC midnights of such dates.
    SeedSales(Club &club, const Json &package, std::string methodId, std::int64_t now)
        : _club(club),
          _packageId(textOf(package, "_id")),
          _months(static_cast<int>(integerOf(package, "packageDuration"))),
          _price(memberOf(package, "packagePrice").is_number() ? memberOf(package, "packagePrice").get<double>() : 0),
          _methodId(std::move(methodId)),
          _today(dates::localDate(now)),
          _now(now)
    {}

    // A reference to the club being seeded, so a SeedSales must not outlive that club.
    Club &_club;
    std::string _packageId;
    int _months;
    double _price;
    std::string _methodId;
    dates::CalendarDate _today;
    std::int64_t _now;
};

}  // namespace

// Each of the three settings is read on every call and falls back to its default when unset or
// blank.
DemoAccount DemoAccount::fromEnvironment()
{
    return {environment("FERROWIN_DEMO_MASTER_CONTACT", "9876543210"),
            environment("FERROWIN_DEMO_USER_CONTACT", "9876501234"),
            environment("FERROWIN_DEMO_PASSWORD", "demo@1234")};
}

// Creates the club under profile.dbName with the given identifier source, then writes its records
// in order. The access level is inserted before the owner because the owner's record names the
// level's _id.
Club &openClub(ClubRegistry &clubs, const ClubProfile &profile, IdSource ids, std::int64_t now)
{
    Club &club = clubs.create(profile.dbName, ids);
    insert(club, "BusinessInfo",
           {{"countryCode", profile.countryCode},
            {"businessName", profile.businessName},
            {"businessContact", profile.masterContact},
            {"businessEmail", profile.businessEmail},
            {"ownerName", profile.ownerName},
            {"address", profile.address},
            {"city", profile.city},
            {"state", profile.state},
            {"country", profile.country},
            {"pinCode", profile.pinCode},
            {"regFee", 500},
            {"regPrefix", "FW"},
            {"bankType", "Current"},
            {"printLogo", true},
            {"smsOnSubscription", true},
            {"smsLimit", 100},
            {"walletAmount", 0},
            {"softVersion", "1.0.0"},
            {"termsConditions", "Fees once paid are not refundable."},
            {"invoiceWishes", "Thank you for choosing us!"}},
           now);
    // Grants all three activity controls, starts with an empty pageControls map and takes status
    // 2.
    const Json level = insert(club, "AccessLevel",
                              {{"accessName", "Administrator"},
                               {"pageControls", Json::object()},
                               {"activityControls", {{"add_data", true}, {"edit_data", true}, {"delete_data", true}}},
                               {"status", 2}},
                              now);
    // Built here rather than through insert, so that a non-empty ownerId can replace the
    // identifier before the record is added. An empty ownerId keeps whatever buildDocument
    // produced.
    Json owner = buildDocument(*findSchema("AdminStaff"),
                               {{"staffName", profile.ownerName},
                                {"staffContact", profile.ownerContact},
                                {"staffPassword", profile.ownerPassword},
                                {"accessLevel", level["_id"]}},
                               club, now);
    if (!profile.ownerId.empty())
        owner["_id"] = profile.ownerId;
    club.add("AdminStaff", std::move(owner));
    return club;
}

// The seed name is checked before anything is created, so an unknown name throws and leaves the
// registry untouched.
void seedClub(ClubRegistry &clubs, const std::string &seed, std::int64_t now)
{
    if (seed != "demo" && seed != "empty")
        throw std::invalid_argument("unknown seed \"" + seed + "\" (demo or empty)");
    // Both seeds open the same club, "ferrowin_demo", with the demo account's contact numbers and
    // password. Only "demo" fills it further.
    const DemoAccount demo = DemoAccount::fromEnvironment();
    // A fixed identifier source keeps the seeded identifiers the same from one start to the next.
    Club &club =
        openClub(clubs,
                 {"ferrowin_demo", "91", demo.masterContact, "Ferrowin Demo Fitness", "desk@demo.example", "12 MG Road",
                  "Bengaluru", "Karnataka", "India", "560001", "", "Demo Owner", demo.userContact, demo.password},
                 IdSource(0x00DE30C1B5ULL, 1), now);
    // "empty" stops here, leaving just the business record, the access level and the owner login.
    if (seed == "demo")
        fillDemoClub(club, demo, now);
}

// A count of zero or less returns before looking for the club, so it never throws in that case.
void addSeedMembers(ClubRegistry &clubs, int count, std::int64_t now)
{
    if (count <= 0)
        return;
    Club *club = clubs.find("ferrowin_demo");
    if (!club)
        throw std::invalid_argument("no club to add members to");
    // The schema and the sales plan are both looked up once, before the loop.
    const CollectionSchema &schema = *findSchema("MemberInfo");
    std::optional<SeedSales> sales = SeedSales::of(*club, now);
    // Numbering continues from the highest memberNo already present, and a member without one
    // counts as 0. For example, existing numbers 3 and 7 make the first new member 8.
    std::int64_t number = 0;
    for (const Json &member : club->documents("MemberInfo"))
        number = std::max(number, member.value("memberNo", std::int64_t{0}));
    static const char *const firstNames[] = {"Aarav", "Diya", "Kabir", "Meera", "Rohan", "Sara", "Vihaan", "Zoya"};
    static const char *const lastNames[] = {"Iyer", "Khan", "Mehta", "Nair", "Patel", "Rao", "Singh", "Verma"};
    // First names cycle with every member, while last names change every eight members. For
    // example, i = 9 gives "Diya Khan " followed by the member's number. The number suffix keeps
    // each name distinct.
    for (int i = 0; i < count; ++i) {
        ++number;
        const std::string n = std::to_string(number);
        // Numbered here: the server's own numbering looks through every member each time.
        const Json data = {{"memberName", std::string(firstNames[i % 8]) + " " + lastNames[(i / 8) % 8] + " " + n},
                           {"memberContact", std::to_string(8000000000LL + number)},
                           {"countryCode", "91"},
                           {"status", 1},
                           {"memberNo", number},
                           {"regNo", "FW" + n},
                           {"memberDob", "1990-01-01T00:00:00.000Z"},
                           {"memberEntryDate", "2024-01-01T00:00:00.000Z"},
                           {"memberEmail", "member" + n + "@mail.example"},
                           {"memberFavourOf", "S/O"},
                           {"memberFavourName", "Parent " + n},
                           {"memberOccupation", "Engineer"}};
        // The stored member comes back from add, and its _id links the subscription to it.
        const Json &member = club->add("MemberInfo", buildDocument(schema, data, *club, now));
        if (sales)
            sales->sell(textOf(member, "_id"), i);
    }
}

}  // namespace standin
