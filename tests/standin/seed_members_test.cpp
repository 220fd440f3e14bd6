// The seed size option: a large club for measuring the client, whose members read as the
// client's records, keep numbering on from the seed's own and, in the demo club, have
// bought and paid a package.
#include "club.h"
#include "dates.h"
#include "seed.h"

#include "app/dataModels/member_info.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using Json = nlohmann::ordered_json;

// The members of the club named "ferrowin_demo", copied out; an empty list when the registry holds
// no such club.
std::vector<Json> membersOf(standin::ClubRegistry &clubs)
{
    const standin::Club *club = clubs.find("ferrowin_demo");
    return club ? std::vector<Json>(club->documents("MemberInfo").begin(), club->documents("MemberInfo").end())
                : std::vector<Json>();
}

TEST(SeedMembers, AddsNumberedMembersThatReadAsTheClientsRecords)
{
    // Adds 500 members to the empty seed, 40 to the demo seed, and none, which must leave the
    // count unchanged.
    const struct {
        const char *seed;
        int added;
    } cases[] = {{"empty", 500}, {"demo", 40}, {"empty", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.seed) + " + " + std::to_string(c.added));
        // A fresh registry for each case, seeded and added to at the same time stamp.
        standin::ClubRegistry clubs(std::nullopt);
        const std::int64_t now = standin::dates::nowMs();
        standin::seedClub(clubs, c.seed, now);
        const std::size_t before = membersOf(clubs).size();
        standin::addSeedMembers(clubs, c.added, now);
        const std::vector<Json> members = membersOf(clubs);
        ASSERT_EQ(members.size(), before + std::size_t(c.added));

        // Registration and member numbers are checked across seeded and added members together, so
        // the added ones must go on from the seed's own.
        std::set<std::string> regNos;
        std::set<std::int64_t> numbers;
        for (const Json &member : members) {
            regNos.insert(member["regNo"].get<std::string>());
            numbers.insert(member["memberNo"].get<std::int64_t>());
        }
        EXPECT_EQ(regNos.size(), members.size()) << "every registration number once";
        EXPECT_EQ(numbers.size(), members.size());
        // Only the added slice, from index before onward, is parsed by the client's own model
        // code, and each member must come out active.
        const auto added = ferrowin::models::member_info::memberInfoFromJson(
            Json(std::vector<Json>(members.begin() + std::ptrdiff_t(before), members.end())).dump());
        ASSERT_EQ(added.size(), c.added);
        for (const auto &member : added)
            EXPECT_EQ(member.status(), 1);

        // Where the club sells packages, each added member has bought one and paid it.
        std::set<std::string> addedIds;
        for (const auto &member : added)
            addedIds.insert(member.id().toStdString());
        const standin::Club &club = *clubs.find("ferrowin_demo");
        // Counts records whose memberId is an added member and, when transType is given, of that
        // type; each match adds a bool, 0 or 1.
        const auto ofAdded = [&](const char *collection, const char *transType) {
            std::size_t count = 0;
            for (const Json &record : club.documents(collection))
                count += addedIds.count(record["memberId"].get<std::string>())
                         && (!transType || record["transType"] == transType);
            return count;
        };
        // In the demo club each added member has one subscription, one payment credit and one sale
        // debit; the empty club gets none, and neither does a case adding zero.
        const std::size_t sold = std::string(c.seed) == "demo" ? addedIds.size() : 0;
        EXPECT_EQ(ofAdded("MemberSubscription", nullptr), sold);
        EXPECT_EQ(ofAdded("MemberTransaction", "Credit"), sold);
        EXPECT_EQ(ofAdded("MemberTransaction", "Debit"), sold);
    }
}

}  // namespace
