/*
 * Builds the JSON a client reads for a stored document. readView copies it, drops the fields its
 * schema keeps back and swaps reference ids for projected copies of the referenced records.
 * replyText caches that view's text in the club's map, keyed by the document's address.
 * paymentView shapes ledger entries for payment rows.
 */
#include "views.h"

#include "club.h"
#include "json_util.h"

namespace standin {
namespace {

// A non-string id, or one that names no record, comes back unchanged. A found record is cut down
// to its collection's reply keys.
Json embedded(const Club &club, const std::string &collection, const Json &id)
{
    if (!id.is_string())
        return id;
    const Json *target = club.findById(collection, id.get<std::string>());
    return target ? project(*target, replyKeys(collection)) : id;
}

// Like embedded, except that any id that does not resolve to a record becomes null.
Json embeddedOrNull(const Club &club, const std::string &collection, const Json &id)
{
    if (!id.is_string())
        return nullptr;
    const Json *target = club.findById(collection, id.get<std::string>());
    return target ? project(*target, replyKeys(collection)) : Json(nullptr);
}

}  // namespace

Json project(const Json &document, const std::vector<std::string> &keys)
{
    Json out = Json::object();
    for (const std::string &key : keys) {
        const auto it = document.find(key);
        // Absent keys come out as null, so every listed key is always present.
        out[key] = it == document.end() ? Json(nullptr) : *it;
    }
    return out;
}

Json readView(const Club &club, const std::string &collection, const Json &document)
{
    const CollectionSchema *schema = findSchema(collection);
    // Collections without a schema are returned exactly as stored.
    if (!schema)
        return document;
    Json view = document;
    for (const Field &field : schema->fields) {
        if (isKeptBack(field))
            view.erase(field.key);
        if (field.target.empty() || !view.contains(field.key))
            continue;
        Json &value = view[field.key];
        // Member references take the attendance member keys, not the reply keys. An unknown member
        // id is left as it was.
        if (field.kind == Kind::Ref && field.target == "MemberInfo") {
            const Json *member = value.is_string() ? club.findById("MemberInfo", value.get<std::string>()) : nullptr;
            if (member)
                value = project(*member, attendanceMemberKeys());
        } else if (field.kind == Kind::Ref) {
            value = embedded(club, field.target, value);
        } else if (field.kind == Kind::NullableRef) {
            value = embeddedOrNull(club, field.target, value);
        } else if (field.kind == Kind::RefList && value.is_array()) {
            Json plans = Json::array();
            for (const Json &id : value)
                if (Json plan = embedded(club, field.target, id); plan.is_object())
                    plans.push_back(std::move(plan));
            value = std::move(plans);
        }
    }
    return view;
}

const std::string &replyText(const Club &club, const std::string &collection, const Json &document)
{
    auto &texts = club.replyTexts();
    auto it = texts.find(&document);
    // On a miss the view is built and dumped once; later calls for the same document object return
    // that text without rebuilding.
    if (it == texts.end())
        it = texts.emplace(&document, readView(club, collection, document).dump()).first;
    return it->second;
}

Json paymentView(const Club &club, const Json &entry)
{
    // Requires a MemberTransaction schema; the lookup is dereferenced without a check.
    const CollectionSchema &ledger = *findSchema("MemberTransaction");
    Json view = Json::object();
    for (const auto &[key, value] : entry.items()) {
        const Field *field = ledger.find(key);
        // The payment method is skipped here and written after the loop, as its record or null.
        if (key == "transPaymentMethod" || (field && isKeptBack(*field)))
            continue;
        if (key == "memberId") {
            const Json *member = value.is_string() ? club.findById("MemberInfo", value.get<std::string>()) : nullptr;
            // The member is projected with the member info keys; an id naming no member stays as
            // the raw value.
            view[key] = member ? project(*member, memberInfoKeys()) : value;
        } else {
            view[key] = value;
        }
    }
    view["transPaymentMethod"] = embeddedOrNull(club, "PaymentMethod", memberOf(entry, "transPaymentMethod"));
    return view;
}

}  // namespace standin
