// Arbitrary bytes as the stand-in server's query reader gets them: a request body with its
// filter, sort and paging. The reader either refuses (an ApiError, as the server answers a
// query it will not run) or compiles a filter that then runs on the sample documents without
// throwing; "$nor" of the filter selects exactly what the filter leaves out, and a page holds
// documents of the sorted selection in its order.

#include "api_error.h"
#include "json_util.h"
#include "query.h"
#include "schema.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using standin::Json;

// Documents of each kind of value the filters compare: texts, whole and real numbers,
// date-times, flags, lists, maps, nulls and a kept-back password hash.
const std::vector<Json> &sampleDocuments()
{
    static const std::vector<Json> documents = [] {
        const char *const texts[] = {
            R"json({"_id":"65f0c0de0000000000000001","memberName":"Asha Menon","memberNo":1,"status":1,"memberDob":"1990-03-05T00:00:00.000Z","isNotInterested":false,"memberDocuments":["a.png","b.pdf"],"memberPassword":"pbkdf2-sha256$4096$00$00","packagePrice":1000.5,"noteBody":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac"})json",
            R"json({"_id":"65f0c0de0000000000000002","memberName":"ravi kumar","memberNo":2,"status":2,"memberDob":"2001-12-31T18:30:00.000Z","isNotInterested":true,"memberDocuments":[],"packagePrice":0,"accessLevel":{"status":2},"noteBody":"Ünïcödé ✓ 💪"})json",
            R"json({"_id":"65f0c0de0000000000000003","memberName":"","memberNo":-7,"status":0,"memberDob":null,"packagePrice":-2.25e3,"memberDocuments":[1,2.5,"3",null,{"x":1}]})json",
            R"json({"_id":"65f0c0de0000000000000004","status":"1","memberName":["Trial (15 days)"],"memberDob":"2024-03-05"})json",
        };
        std::vector<Json> out;
        for (const char *text : texts)
            out.push_back(Json::parse(text));
        return out;
    }();
    return documents;
}

std::vector<const Json *> select(const standin::Predicate &matches)
{
    std::vector<const Json *> selected;
    for (const Json &doc : sampleDocuments())
        if (matches(doc))
            selected.push_back(&doc);
    return selected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Json body = Json::parse(std::string_view(reinterpret_cast<const char *>(data), size), nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return 0;
    const Json &model = standin::memberOf(body, "useModel");
    const standin::CollectionSchema *schema =
        model.is_string() ? standin::findSchema(model.get<std::string>()) : nullptr;
    if (!schema)
        schema = standin::findSchema("MemberInfo");
    const Json &where = standin::memberOf(body, "useWhere");

    standin::Predicate matches;
    std::vector<const Json *> selected;
    try {
        matches = standin::compileFilter(where, schema);
    } catch (const standin::ApiError &) {
        return 0;
    }
    // A compiled filter runs on any document without a refusal.
    selected = select(matches);

    if (where.is_object()) {
        try {
            const std::vector<const Json *> rest = select(standin::compileFilter(Json{{"$nor", {where}}}, schema));
            for (const Json &doc : sampleDocuments())
                if ((std::find(selected.begin(), selected.end(), &doc) != selected.end())
                    == (std::find(rest.begin(), rest.end(), &doc) != rest.end()))
                    __builtin_trap();
        } catch (const standin::ApiError &) {
            // One level deeper than the filter may be one too many.
        }
    }

    try {
        std::vector<const Json *> sorted = selected;
        standin::sortDocuments(sorted, standin::memberOf(body, "useSort"), schema);
        if (!std::is_permutation(sorted.begin(), sorted.end(), selected.begin()))
            __builtin_trap();
        const standin::Page page =
            standin::paginate(sorted, standin::memberOf(body, "useLimit"), standin::memberOf(body, "usePage"));
        const auto first = std::search(sorted.begin(), sorted.end(), page.documents.begin(), page.documents.end());
        if (!page.documents.empty() && first == sorted.end())
            __builtin_trap();
        if (page.hasNextPage == page.nextPage.is_null())
            __builtin_trap();
    } catch (const standin::ApiError &) {}
    return 0;
}
