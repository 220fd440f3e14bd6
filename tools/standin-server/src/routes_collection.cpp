/*
 * Serves the generic record routes, which name their collection in "useModel". Every read goes
 * through selectDocuments, which applies the filter, the one-record limit for logins without the
 * login-controls page, and the sort. Every write checks the record right first, then
 * requireWriteAccess on the document as it would be stored, and only then stores it. Lists are
 * written straight as JSON text from each document's cached reply text, while single records are
 * answered as read views.
 */
#include "api.h"
#include "api_error.h"
#include "coercion.h"
#include "collection_access.h"
#include "documents.h"
#include "json_util.h"
#include "query.h"
#include "rights.h"
#include "sales.h"
#include "views.h"

#include <utility>

namespace standin {

// Any name without a schema is refused, so every later step can rely on a known schema.
const CollectionSchema &requireModel(const Json &body)
{
    const std::string name = textOf(body, "useModel");
    const CollectionSchema *schema = findSchema(name);
    if (!schema)
        refuse("Unknown collection \"" + name + "\"");
    return *schema;
}

std::vector<const Json *> selectDocuments(const Call &call, const CollectionSchema &schema, const Json &where,
                                          const Json &sort)
{
    // Checked before the filter is compiled and again for each document, so a long scan over a
    // large collection can be cut off by the request's deadline.
    call.deadline.check();
    const Predicate matches = compileFilter(where, &schema);
    // Set only for AdminStaff or AccessLevel when the caller may not open the login-controls page;
    // then only the caller's own login or level can match, and the filter still applies on top of
    // that.
    const std::optional<std::string> only = onlyReadable(call, schema.name);
    std::vector<const Json *> selected;
    for (const Json &doc : call.requireClub().documents(schema.name)) {
        call.deadline.check();
        if ((!only || textOf(doc, "_id") == *only) && matches(doc))
            selected.push_back(&doc);
    }
    sortDocuments(selected, sort, &schema);
    return selected;
}

std::string replyMessage(const Json &body, const std::string &fallback, const std::string &done)
{
    // Trailing spaces are trimmed so that a label of only spaces falls back; for example "Member
    // " with done "Saved Successfully" gives "Member Saved Successfully".
    std::string label = textOf(body, "useMessage", fallback);
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    return (label.empty() ? fallback : label) + " " + done;
}

Json &insertDocument(Call &call, const CollectionSchema &schema, const Json &data)
{
    if (!data.is_object())
        refuse("\"useData\" must be a map");
    // The Add right is checked before the document is built; the collection's own checks then run
    // on the built document, because they judge the values as stored.
    requireRight(call, Right::Add);
    Club &club = call.requireClub();
    Json doc = buildDocument(schema, data, club, call.now);
    requireWriteAccess(call, schema.name, nullptr, doc, data);
    // Only live logins count, so a contact that belongs only to deleted logins (status 0) can be
    // used again.
    if (schema.name == "AdminStaff" && club.findFirst("AdminStaff", [&](const Json &other) {
            return other["staffContact"] == doc["staffContact"] && integerOf(other, "status") != 0;
        }))
        refuse("A login with this contact already exists");
    // The reference points into the club's storage, and insertOne reads its view from there.
    return club.add(schema.name, std::move(doc));
}

std::string updateTarget(const Json &body)
{
    // Accepts either a bare id string or a map with a non-empty "_id"; anything else is refused.
    const Json &target = memberOf(body, "useUpdateWhere");
    if (target.is_string())
        return target.get<std::string>();
    if (const std::string id = textOf(target, "_id"); !id.empty())
        return id;
    refuse("\"useUpdateWhere\" must name the record to update");
}

namespace {

// Appends the paged answer {"docs", "hasNextPage", "nextPage"} as JSON text, from the documents'
// cached reply texts: a page of a thousand records is then little more than a copy.
void appendPage(std::string &text, const Call &call, const CollectionSchema &schema, const Json &body)
{
    const Club &club = call.requireClub();
    const Page page = paginate(selectDocuments(call, schema, memberOf(body, "useWhere"), memberOf(body, "useSort")),
                               memberOf(body, "useLimit"), memberOf(body, "usePage"));
    std::vector<const std::string *> texts;
    // 64 bytes cover the fixed frame and nextPage; each document adds its text plus one comma.
    std::size_t size = 64;
    for (const Json *doc : page.documents) {
        texts.push_back(&replyText(club, schema.name, *doc));
        size += texts.back()->size() + 1;
    }
    text.reserve(text.size() + size);
    text += R"({"docs":[)";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            text += ',';
        text += *texts[i];
    }
    text += R"(],"hasNextPage":)";
    text += page.hasNextPage ? "true" : "false";
    // nextPage is written with dump, so whatever JSON value paginate gave, null included, appears
    // as is.
    text += R"(,"nextPage":)" + page.nextPage.dump() + "}";
}

Reply getAll(Call &call)
{
    const CollectionSchema &schema = requireModel(call.body);
    return textReply([&](std::string &out) { appendPage(out, call, schema, call.body); },
                     replyMessage(call.body, schema.name, "Fetched Successfully"));
}

Reply getOne(Call &call)
{
    const CollectionSchema &schema = requireModel(call.body);
    const Club &club = call.requireClub();
    const auto found = selectDocuments(call, schema, memberOf(call.body, "useWhere"), memberOf(call.body, "useSort"));
    Json data = found.empty() ? Json(nullptr) : readView(club, schema.name, *found.front());
    return {std::move(data), replyMessage(call.body, schema.name, "Fetched Successfully")};
}

Reply getMultipleAll(Call &call)
{
    const Json &requests = memberOf(call.body, "useData");
    if (!requests.is_array())
        refuse("\"useData\" must be a list of requests");
    return textReply(
        [&](std::string &out) {
            out += '[';
            for (std::size_t i = 0; i < requests.size(); ++i) {
                // Each sub-request is a copy with "useLimit" and "usePage" removed, so paging sent
                // inside it has no effect on what is listed.
                Json unpaged = requests[i];
                if (unpaged.is_object()) {
                    unpaged.erase("useLimit");
                    unpaged.erase("usePage");
                }
                // Each result is wrapped as {"data": page}, in the same order as the requests.
                out += i > 0 ? R"(,{"data":)" : R"({"data":)";
                appendPage(out, call, requireModel(unpaged), unpaged);
                out += '}';
            }
            out += ']';
        },
        replyMessage(call.body, "Records", "Fetched Successfully"));
}

Reply typeData(Call &call)
{
    const CollectionSchema &schema = requireModel(call.body);
    const std::string key = textOf(call.body, "textId");
    const Field *field = schema.find(key);
    // isReadable keeps this route from listing the values of a text field that reads would not
    // show.
    if (!field || field->kind != Kind::Text || !isReadable(schema, key))
        refuse("\"textId\" must name a text field of " + schema.name);
    Json texts = Json::array();
    std::set<std::string> seen;
    for (const Json *doc : selectDocuments(call, schema, memberOf(call.body, "useWhere"), nullptr)) {
        const std::string text = textOf(*doc, key);
        // Empty texts are skipped and each text is kept once, at its first appearance in the
        // selected order.
        if (!text.empty() && seen.insert(text).second)
            texts.push_back(text);
    }
    return {std::move(texts), replyMessage(call.body, "Type Data", "Fetched Successfully")};
}

Reply insertOne(Call &call)
{
    const CollectionSchema &schema = requireModel(call.body);
    const Json &stored = insertDocument(call, schema, memberOf(call.body, "useData"));
    return {readView(call.requireClub(), schema.name, stored),
            replyMessage(call.body, schema.name, "Saved Successfully")};
}

Reply updateOne(Call &call)
{
    const CollectionSchema &schema = requireModel(call.body);
    Club &club = call.requireClub();
    Json data = memberOf(call.body, "useData");
    if (!data.is_object())
        refuse("\"useData\" must be a map");
    const bool deleting = flagOf(call.body, "isDelete");
    // A delete is an update that sets status 0, which also makes rightForUpdate ask for the Delete
    // right.
    if (deleting)
        data["status"] = 0;
    const std::string id = updateTarget(call.body);
    const Json *stored = club.findById(schema.name, id);
    if (!stored)
        refuse("No " + schema.name + " record with this id");
    // The rights are decided on the values as they will be stored: "00" deletes as 0 does.
    std::optional<std::int64_t> status;
    if (data.contains("status"))
        status = coerce(*schema.find("status"), data["status"], nullptr, club, call.now).get<std::int64_t>();
    // No value means no record right is needed, as for the business settings or an update of
    // "isNotInterested" alone.
    if (const auto right = rightForUpdate(schema.name, call.body, data, status))
        requireRight(call, *right);
    // The update is applied to a copy, so a refusal from the checks below leaves the stored
    // document unchanged.
    Json updated = *stored;
    applyUpdate(schema, updated, data, club, call.now);
    requireWriteAccess(call, schema.name, stored, updated, data);
    // The list of a login's sign-ins, which the server keeps itself: a form may only empty it.
    if (schema.name == "AdminStaff" && data.contains("loginToken") && data["loginToken"] != Json::array())
        refuse("\"loginToken\" can only be emptied");
    // std::exchange stores the checked update and keeps the old version, which followSale compares
    // with the new one.
    Json &document = *club.edit(schema.name, id);
    const Json before = std::exchange(document, std::move(updated));
    // Only an empty list gets this far, and sending it ends every session of that login.
    if (schema.name == "AdminStaff" && data.contains("loginToken"))
        call.state.sessions.endAll(club.dbName(), id, call.now);
    if (schema.name == "MemberSubscription")
        followSale(club, before, document, call.now);
    return {readView(club, schema.name, document),
            replyMessage(call.body, schema.name, deleting ? "Deleted Successfully" : "Updated Successfully")};
}

}  // namespace

void addCollectionRoutes(Api &api)
{
    api.add("common/getAll", "POST", Access::Token, getAll);
    api.add("common/getOne", "POST", Access::Token, getOne);
    api.add("common/getMultipleAll", "POST", Access::Token, getMultipleAll);
    api.add("common/typeData", "POST", Access::Token, typeData);
    api.add("common/insertOne", "POST", Access::Token, insertOne);
    // Served by the same handler, so it answers with the saved record just as insertOne does.
    api.add("common/insertOne/fetchOne", "POST", Access::Token, insertOne);
    api.add("common/updateOne", "PUT", Access::Token, updateOne);
}

}  // namespace standin
