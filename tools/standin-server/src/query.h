#pragma once

#include "schema.h"

#include <functional>
#include <vector>

namespace standin {

using Predicate = std::function<bool(const Json &document)>;

// Compiles a "useWhere" filter once for a whole scan: equality, "$and", "$or", "$nor", "$regex"
// with "$options", "$ne", "$eq", "$in", "$nin", "$exists", "$gt", "$gte", "$lt", "$lte". Operands
// are cast into the kind of the field as the collection stores it ("1" matches the integer 1);
// a "y-MM-dd" operand compares with a stored date-time by calendar date. An unknown operator or
// a pattern that does not compile is refused.
Predicate compileFilter(const Json &where, const CollectionSchema *schema);

// "useSort": a field name ("-name" descending, several separated by spaces) or a map of fields to
// 1 / -1. Stable: documents that compare equal keep their stored order.
void sortDocuments(std::vector<const Json *> &documents, const Json &sort);

struct Page {
    std::vector<const Json *> documents;
    bool hasNextPage = false;
    Json nextPage; // null on the last page
};

// "useLimit" absent or 0 gives every document on one page; "usePage" counts from 1.
Page paginate(std::vector<const Json *> documents, const Json &limit, const Json &page);

} // namespace standin
