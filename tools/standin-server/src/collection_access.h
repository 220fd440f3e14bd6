#pragma once

#include "schema.h"

#include <string>
#include <vector>

namespace standin {

class Club;
struct Call;

// The collection that "useModel" names; refused when it is not one of the fifteen.
const CollectionSchema &requireModel(const Json &body);

// The documents of the caller's club that match "useWhere", in "useSort" order, of those the
// caller may read; refused once the request's time for queries is up.
std::vector<const Json *> selectDocuments(const Call &call, const CollectionSchema &schema, const Json &where,
                                          const Json &sort);

// The reply text: the request's "useMessage" label (or the given fallback) and what was done.
std::string replyMessage(const Json &body, const std::string &fallback, const std::string &done);

// Inserts a document from a form's values after the rights checks, answering the stored one.
Json &insertDocument(Call &call, const CollectionSchema &schema, const Json &data);

// The identifier in "useUpdateWhere": the id text, or a map with "_id".
std::string updateTarget(const Json &body);

}  // namespace standin
