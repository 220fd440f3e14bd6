#pragma once

#include "schema.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace standin {

using Predicate = std::function<bool(const Json &document)>;

// What one request may ask of a query, so that no request stalls the server: the others wait
// for the one lock while it runs.
struct QueryLimits {
    static constexpr int kMaxDepth = 16;            // "$and" / "$or" / "$nor" inside each other
    static constexpr std::size_t kMaxTerms = 1000;  // field tests, list operands and list filters
    static constexpr std::size_t kMaxSortKeys = 32;
    static constexpr std::size_t kMaxPatternLength = 256;
    static constexpr std::int64_t kMaxPageSize = 100'000;
    static constexpr std::int64_t kMaxPageNumber = 1'000'000;
};

// The time a request's queries may take in all; past it the request is refused, so that one
// club's request holds another club's for a bounded time only.
class Deadline {
public:
    static constexpr std::chrono::milliseconds kQueryBudget{3000};

    // No end: for the server's own scans.
    Deadline() = default;
    static Deadline after(std::chrono::milliseconds budget);
    // Refuses the request once the time is up.
    void check() const;

private:
    std::chrono::steady_clock::time_point _end = std::chrono::steady_clock::time_point::max();
};

// Compiles a "useWhere" filter once for a whole scan: equality, "$and", "$or", "$nor", "$regex"
// with "$options" ("i", "m", "s"), "$ne", "$eq", "$in", "$nin", "$exists", "$gt", "$gte", "$lt",
// "$lte". Operands are cast into the kind of the field as the collection stores it ("1" matches
// the integer 1); a "y-MM-dd" operand compares with a stored date-time by calendar date. Patterns
// run on a linear-time engine (RE2). An unknown operator, a pattern that does not compile, a key
// that replies do not carry and a filter beyond QueryLimits are refused.
Predicate compileFilter(const Json &where, const CollectionSchema *schema);

// "useSort": a field name ("-name" descending, several separated by spaces) or a map of fields to
// 1 / -1. Stable: documents that compare equal keep their stored order. A key that replies do not
// carry is refused.
void sortDocuments(std::vector<const Json *> &documents, const Json &sort, const CollectionSchema *schema);

struct Page {
    std::vector<const Json *> documents;
    bool hasNextPage = false;
    Json nextPage;  // null on the last page
};

// "useLimit" absent or 0 gives every document on one page; "usePage" counts from 1. Numbers that
// are not whole or lie beyond QueryLimits are refused.
Page paginate(std::vector<const Json *> documents, const Json &limit, const Json &page);

}  // namespace standin
