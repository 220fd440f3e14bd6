/*
 * Builds new documents and applies updates by walking a collection schema's fields. Sent values
 * pass through coerce, while server-owned keys (_id, the stamps, otp and internal fields) take
 * defaults or are skipped. fillServerFields then assigns the numbers and types that depend on the
 * collection. buildDocument writes keys in schema field order; applyUpdate touches only schema
 * keys the client may set, then restamps updatedAt.
 */
#include "documents.h"

#include "club.h"
#include "coercion.h"
#include "json_util.h"

#include <algorithm>
#include <cstdio>

namespace standin {
namespace {

bool isServerField(const Field &field)
{
    // These are the fields a client can never set: buildDocument gives them defaults, and
    // applyUpdate skips them even when they are sent.
    return field.key == "_id" || field.key == "createdAt" || field.key == "updatedAt" || field.key == "otp"
           || field.internal;
}

// Returns the largest integer value of key across the collection's stored documents, skipping
// non-integers. It starts from 0, so an empty collection gives 0 and the first member number
// becomes 1.
std::int64_t highest(const Club &club, const std::string &collection, const std::string &key)
{
    std::int64_t top = 0;
    for (const Json &doc : club.documents(collection))
        if (doc.contains(key) && doc[key].is_number_integer())
            top = std::max(top, doc[key].get<std::int64_t>());
    return top;
}

std::string padded(std::int64_t number, int width)
{
    char buffer[32];
    // The * takes the width from the argument, so padded(42, 5) gives "00042"; a number longer
    // than width is printed in full.
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(number));
    return buffer;
}

void fillServerFields(const std::string &collection, Json &doc, const Json &data, Club &club)
{
    if (collection == "MemberInfo") {
        // Expects memberNo as an integer and regNo as a string, as buildDocument has set them; a
        // non-positive number becomes one more than the highest stored.
        if (doc["memberNo"].get<std::int64_t>() <= 0)
            doc["memberNo"] = highest(club, collection, "memberNo") + 1;
        if (doc["regNo"].get_ref<const std::string &>().empty()) {
            // The prefix comes from the sent data first, then from the club's business record;
            // e.g. prefix "GYM" with memberNo 12 gives regNo "GYM12".
            std::string prefix = textOf(data, "regPrefix");
            if (prefix.empty())
                if (const Json *business = club.business())
                    prefix = textOf(*business, "regPrefix");
            doc["regNo"] = prefix + std::to_string(doc["memberNo"].get<std::int64_t>());
        }
    } else if (collection == "MemberSubscription") {
        // Numbered by the count of stored subscriptions plus one, whatever their status: with 4
        // stored, the next gets "INV-00005" and "TXN00000005".
        const std::size_t number = club.documents(collection).size() + 1;
        if (doc["invNumberDisplay"].get_ref<const std::string &>().empty())
            doc["invNumberDisplay"] = "INV-" + padded(static_cast<std::int64_t>(number), 5);
        if (doc["transId"].get_ref<const std::string &>().empty())
            doc["transId"] = "TXN" + padded(static_cast<std::int64_t>(number), 8);
    } else if (collection == "MemberTransaction") {
        if (doc["entryType"].get_ref<const std::string &>().empty())
            doc["entryType"] = "MANUAL";
    } else if (collection == "MemberMedia") {
        if (doc["entryType"].get_ref<const std::string &>().empty())
            doc["entryType"] = "DOCUMENT";
    } else if (collection == "Purpose") {
        if (doc["entryType"].get_ref<const std::string &>().empty())
            doc["entryType"] = "MASTER";
    }
}

}  // namespace

Json buildDocument(const CollectionSchema &schema, const Json &data, Club &club, std::int64_t now)
{
    Json doc = Json::object();
    // Every schema field gets a value, in the schema's order, whether or not it was sent.
    for (const Field &field : schema.fields) {
        if (field.key == "_id")
            doc["_id"] = club.newId(now);
        else if (isServerField(field))
            doc[field.key] = defaultValue(field, now);
        else if (data.contains(field.key))
            doc[field.key] = coerce(field, data[field.key], nullptr, club, now);
        else if (field.key == "status")
            doc["status"] = 1;
        else
            doc[field.key] = defaultValue(field, now);
    }
    // Runs after all fields are set, because it reads the coerced memberNo and regNo;
    // buildDocument does not store the document itself.
    fillServerFields(schema.name, doc, data, club);
    return doc;
}

void applyUpdate(const CollectionSchema &schema, Json &document, const Json &data, Club &club, std::int64_t now)
{
    // A body that is not an object changes nothing, not even updatedAt.
    if (!data.is_object())
        return;
    for (const auto &[key, value] : data.items()) {
        const Field *field = schema.find(key);
        if (!field || isServerField(*field))
            continue;
        // The current value, or null when the key is absent, is passed to coerce together with the
        // sent one.
        document[key] = coerce(*field, value, document.value(key, Json()), club, now);
    }
    // Requires the schema to define an updatedAt field.
    document["updatedAt"] = defaultValue(*schema.find("updatedAt"), now);
}

}  // namespace standin
