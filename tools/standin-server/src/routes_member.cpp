/*
 * Serves the member screens as token-guarded POST handlers: member lists and counts, paged
 * payments, dashboard figures, attendance marks, new members and subscriptions, plus two calls
 * that only acknowledge. Each handler gets the caller's club through call.requireClub, reads its
 * inputs from call.body and answers with a Reply holding a JSON payload and a message. Saving a
 * subscription hands the stored document to recordSale so the ledger gets its entries, and it may
 * spend one unit of the business smsLimit on a WhatsApp message. Lists that are never paged still
 * use the docs/hasNextPage/nextPage shape through unpaged.
 */
#include "api.h"
#include "api_error.h"
#include "collection_access.h"
#include "dates.h"
#include "documents.h"
#include "json_util.h"
#include "memberships.h"
#include "query.h"
#include "rights.h"
#include "sales.h"
#include "views.h"

#include <cmath>

namespace standin {
namespace {

// The chart leaves out the first point, so a week takes eight.
constexpr int kVisitGraphDays = 8;

// Puts a whole result in the paged reply shape with no further page; with onlyCount,
// aggregateMembers passes a bare count as docs.
Json unpaged(Json docs)
{
    return {{"docs", std::move(docs)}, {"hasNextPage", false}, {"nextPage", nullptr}};
}

// Keeps the memberships that belongsTo accepts for infoType, today's local date and filterPackage,
// and whose member passes the searchHelper filter compiled against the MemberInfo schema.
Reply aggregateMembers(Call &call)
{
    const Club &club = call.requireClub();
    const std::string infoType = textOf(call.body, "infoType");
    const dates::CalendarDate today = dates::localDate(call.now);
    const Predicate search = compileFilter(memberOf(call.body, "searchHelper"), findSchema("MemberInfo"));
    const std::string package = textOf(call.body, "filterPackage");
    std::vector<Membership> selected;
    for (Membership &membership : memberships(club)) {
        // Checked once per membership, so a scan of a large club is bounded by the call's
        // deadline.
        call.deadline.check();
        if (belongsTo(membership, infoType, today, package) && search(*membership.member))
            selected.push_back(std::move(membership));
    }
    // The count is taken before sorting and building rows, which it does not need.
    if (flagOf(call.body, "onlyCount"))
        return {unpaged(static_cast<std::int64_t>(selected.size())), "Member Count"};
    // stable_sort keeps the order from memberships() among members with equal names.
    std::stable_sort(selected.begin(), selected.end(), [](const Membership &a, const Membership &b) {
        return textOf(*a.member, "memberName") < textOf(*b.member, "memberName");
    });
    Json rows = Json::array();
    for (const Membership &membership : selected)
        rows.push_back(membershipRow(membership));
    return {unpaged(std::move(rows)), "Member List Fetched Successfully"};
}

// useWhere and useSort select and order MemberTransaction documents, and paginate cuts one page by
// useLimit and usePage; each entry goes through paymentView before it is returned.
Reply getPayments(Call &call)
{
    const Club &club = call.requireClub();
    const CollectionSchema &schema = *findSchema("MemberTransaction");
    const Page page =
        paginate(selectDocuments(call, schema, memberOf(call.body, "useWhere"), memberOf(call.body, "useSort")),
                 memberOf(call.body, "useLimit"), memberOf(call.body, "usePage"));
    Json docs = Json::array();
    for (const Json *entry : page.documents)
        docs.push_back(paymentView(club, *entry));
    return {{{"docs", std::move(docs)}, {"hasNextPage", page.hasNextPage}, {"nextPage", page.nextPage}},
            replyMessage(call.body, "Payment Info", "Fetched Successfully")};
}

// Status 1 members are counted as members and status 2 ones as follow-ups, but only when
// memberEnquiryFollowUp is set and its date falls on today's local date.
Reply dashboardData(Call &call)
{
    const Club &club = call.requireClub();
    const dates::CalendarDate today = dates::localDate(call.now);
    std::int64_t members = 0, followUps = 0;
    for (const Json &member : club.documents("MemberInfo")) {
        const std::int64_t status = integerOf(member, "status");
        members += status == 1;
        followUps += status == 2 && flagOf(member, "memberEnquiryFollowUp")
                     && dayOf(memberOf(member, "memberEnquiryFollowUpDate")) == today;
    }
    double collection = 0;
    // Only live Credit entries dated today add to the collection; an amount that is not a number
    // is skipped rather than counted as zero.
    for (const Json &entry : club.documents("MemberTransaction"))
        if (integerOf(entry, "status") == 1 && textOf(entry, "transType") == "Credit"
            && dayOf(memberOf(entry, "transDate")) == today && memberOf(entry, "transAmount").is_number())
            collection += memberOf(entry, "transAmount").get<double>();
    Json graph = Json::array();
    // back runs from 7 down to 0, giving eight days oldest first; with today on the 10th the
    // points are the 3rd to the 10th. Each day rescans every attendance mark.
    for (int back = kVisitGraphDays - 1; back >= 0; --back) {
        const dates::CalendarDate day = dates::addDays(today, -back);
        std::int64_t visits = 0;
        for (const Json &mark : club.documents("MemberAttendance"))
            visits += integerOf(mark, "status") == 1 && dayOf(memberOf(mark, "attendanceDate")) == day;
        // The local day is sent as its UTC midnight in ISO form.
        graph.push_back({{"date", dates::toIso(dates::midnightUtc(day))}, {"count", visits}});
    }
    return {{{"totalMembers", members},
             {"todayCollection", collection},
             {"todayFollowUp", followUps},
             {"visitGraph", std::move(graph)}},
            "Dashboard Data"};
}

// Keeps one mark per member per day: an existing mark for that day only has its status replaced,
// otherwise the built document is added.
Reply markAttendance(Call &call)
{
    Club &club = call.requireClub();
    const std::string memberId = textOf(call.body, "memberId");
    if (!club.findById("MemberInfo", memberId))
        refuse("No member with this id");
    const CollectionSchema &schema = *findSchema("MemberAttendance");
    const Json data = {{"memberId", memberId},
                       {"attendanceDate", memberOf(call.body, "attendanceDate")},
                       {"status", memberOf(call.body, "status")}};
    // The document is built through the schema first, so the day compared below comes from the
    // same built form that stored marks have.
    Json fresh = buildDocument(schema, data, club, call.now);
    const dates::CalendarDate day = dayOf(memberOf(fresh, "attendanceDate"));
    for (const Json &mark : club.documents("MemberAttendance")) {
        if (textOf(mark, "memberId") == memberId && dayOf(memberOf(mark, "attendanceDate")) == day) {
            Json *stored = club.edit("MemberAttendance", textOf(mark, "_id"));
            applyUpdate(schema, *stored, {{"status", memberOf(fresh, "status")}}, club, call.now);
            return {readView(club, schema.name, *stored), "Attendance Marked"};
        }
    }
    const Json &stored = club.add(schema.name, std::move(fresh));
    return {readView(club, schema.name, stored), "Attendance Marked"};
}

// Insertion and its checks are left to insertDocument; the reply is the stored document as
// readView shows it.
Reply saveNewMember(Call &call)
{
    const CollectionSchema &schema = *findSchema("MemberInfo");
    const Json &stored = insertDocument(call, schema, call.body);
    return {readView(call.requireClub(), schema.name, stored), "Member Info Saved Successfully"};
}

// Member and package must both exist before anything is stored.
Reply saveSubscription(Call &call)
{
    Club &club = call.requireClub();
    const Json *member = club.findById("MemberInfo", textOf(call.body, "memberId"));
    if (!member)
        refuse("No member with this id");
    const Json *package = club.findById("GymPackage", textOf(call.body, "subsPackage"));
    if (!package)
        refuse("No package with this id");
    const CollectionSchema &schema = *findSchema("MemberSubscription");
    const Json &subscription = insertDocument(call, schema, call.body);
    const std::string invoice = textOf(subscription, "invNumberDisplay");
    // The sale is dated by transDate when the body gives it as a string, otherwise by the
    // subscription's activation date.
    const Json day = memberOf(call.body, "transDate").is_string() ? memberOf(call.body, "transDate")
                                                                  : memberOf(subscription, "subsActivation");
    // Runs after the insert, so the subscription already has the _id that its ledger entries point
    // back to.
    recordSale(club, subscription, day, call.now);
    // With no business record or a zero smsLimit the message is skipped without error and the
    // subscription stays saved.
    if (flagOf(call.body, "whatsAppOnSubscription")) {
        Json *business = club.editBusiness();
        if (business && integerOf(*business, "smsLimit") > 0) {
            (*business)["smsLimit"] = integerOf(*business, "smsLimit") - 1;
            call.send("whatsapp", textOf(*member, "countryCode") + textOf(*member, "memberContact"),
                      "Dear " + textOf(*member, "memberName") + ", your " + textOf(*package, "packageName")
                          + " membership (" + invoice + ") runs until "
                          + dates::toText(dayOf(memberOf(subscription, "subsExpiry"))) + ".");
        }
    }
    return {readView(club, schema.name, subscription), "Subscription Saved Successfully"};
}

// Without a business record nothing is stored, but the reply is the same.
Reply releaseNote(Call &call)
{
    Club &club = call.requireClub();
    if (Json *business = club.editBusiness()) {
        applyUpdate(*findSchema("BusinessInfo"), *business, {{"softVersion", memberOf(call.body, "softVersion")}}, club,
                    call.now);
    }
    return {nullptr, "Release Noted"};
}

// The body is ignored; the call is only acknowledged.
Reply netSpeed(Call &)
{
    return {nullptr, "Network Speed Saved"};
}

}  // namespace

// Every route here is POST and needs a token.
void addMemberRoutes(Api &api)
{
    api.add("custom/aggregateMembers", "POST", Access::Token, aggregateMembers);
    api.add("custom/getPayments", "POST", Access::Token, getPayments);
    api.add("custom/dashboardData", "POST", Access::Token, dashboardData);
    api.add("custom/markAttendance", "POST", Access::Token, markAttendance);
    api.add("custom/saveNewMember", "POST", Access::Token, saveNewMember);
    api.add("custom/saveSubscription", "POST", Access::Token, saveSubscription);
    api.add("custom/releaseNote", "POST", Access::Token, releaseNote);
    api.add("custom/netSpeed", "POST", Access::Token, netSpeed);
}

}  // namespace standin
