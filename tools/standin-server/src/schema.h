#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace standin {

using Json = nlohmann::ordered_json;

// How a stored key is kept; form texts are coerced into it on every write.
enum class Kind {
    Text,
    Integer,
    Real,
    Boolean,
    DateTime,
    List,      // any elements, kept as sent
    Map,       // any members, kept as sent
    Any,       // any value, null included
    Password,  // stored as a salted hash, never in clear
    Ref,       // another document's "_id"; embedded on read where the collection says so
    NullableRef,
    RefList,  // a list of "_id"s
    Entries,  // a list of nested entries, each given its own "_id" by the server
};

struct Field {
    std::string key;
    Kind kind;
    // The collection whose document a reply embeds in place of the identifier; empty for an
    // identifier that replies carry as it is.
    std::string target = {};
    // A date that may be unset: null (or a blank on insert) is kept as null instead of
    // being filled with the time of the write.
    bool nullable = false;
    // The server's own note on a document: never set by a request, never in a reply, never
    // filtered or sorted on.
    bool internal = false;
};

struct CollectionSchema {
    std::string name;
    std::vector<Field> fields;  // in the documented key order
    const Field *find(std::string_view key) const;
};

// The fifteen collections that "useModel" may name; nullptr for any other name.
const CollectionSchema *findSchema(std::string_view collection);
const std::vector<CollectionSchema> &allSchemas();

// Password hashes, one-time codes and the server's own notes: they stay on the server, and no
// reply carries them.
bool isKeptBack(const Field &field);
// Whether a filter or a sort may name this key path ("memberName", "memberDocuments.name"): only
// what a reply may carry, so that no query tells anything about a kept-back field.
bool isReadable(const CollectionSchema &schema, std::string_view path);
// The keys that replies carry for a collection's documents, in the documented order.
const std::vector<std::string> &replyKeys(const std::string &collection);

// The keys of the member snapshot that attendance marks embed: the two greeting flags first.
const std::vector<std::string> &attendanceMemberKeys();
// The keys of a member record as the members' lists read it (replies carry no password).
const std::vector<std::string> &memberInfoKeys();

}  // namespace standin
