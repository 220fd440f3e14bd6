/*
 * Turns a request's filter, sort and page options into work over in-memory JSON documents.
 * FilterCompiler walks a "useWhere" map once, checking keys against the schema and QueryLimits,
 * and builds a tree of closures. Each field term resolves its dotted path with lookup, casts
 * operands to the field's stored kind, and tests values with equals, compare or a compiled RE2
 * pattern. sortDocuments orders document pointers by parsed keys, paginate slices them, and
 * Deadline holds a steady-clock end point that check compares against.
 */
#include "query.h"

#include "api_error.h"
#include "dates.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <re2/re2.h>

namespace standin {
namespace {

// Follows a dotted path such as "address.city" one key at a time; a step into a non-object or a
// missing key answers null, which equals treats as matching only a null operand and "$exists"
// treats as absent.
const Json *lookup(const Json &document, const std::string &path)
{
    const Json *node = &document;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object())
            return nullptr;
        const auto it = node->find(part);
        if (it == node->end())
            return nullptr;
        node = &*it;
        if (dot == std::string::npos)
            return node;
        start = dot + 1;
    }
}

std::optional<double> asNumber(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        char *end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // Text counts only if strtod consumes all of it and the result is finite: "12" gives 12,
        // while "12a", "" and "inf" give none.
        if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

// An operand as the field stores it, so that a form's text finds the stored number.
Json cast(const Field *field, const Json &operand)
{
    // Null, list and map operands pass through untouched, and without a schema field nothing is
    // cast.
    if (!field || operand.is_null() || operand.is_array() || operand.is_object())
        return operand;
    switch (field->kind) {
    case Kind::Integer:
    case Kind::Real:
        if (const auto number = asNumber(operand))
            return *number;
        // A numeric field refuses any operand that is neither a number nor text that reads wholly
        // as one.
        refuse("\"" + field->key + "\" must be compared with a number");
    case Kind::Boolean:
        if (operand == "true")
            return true;
        if (operand == "false")
            return false;
        // Only the texts "true" and "false" convert; any other operand stays as given, and a
        // number then never equals a stored boolean, since compare cannot order the two.
        return operand;
    case Kind::Text:
    case Kind::Ref:
    case Kind::NullableRef:
    case Kind::RefList:
        // Text and reference fields compare as text, so the operand 5 becomes "5".
        return operand.is_string() ? operand : Json(operand.dump());
    default:
        return operand;
    }
}

// -1, 0, 1, or nullopt when the two cannot be ordered.
std::optional<int> compare(const Json &stored, const Json &operand, bool dateField)
{
    // For a date-time field with both values as text, a date-only operand compares against the
    // stored instant's UTC calendar day; otherwise both are parsed as instants, and an unparseable
    // value on either side is unordered.
    if (dateField && stored.is_string() && operand.is_string()) {
        const auto storedMs = dates::parse(stored.get_ref<const std::string &>());
        if (!storedMs)
            return std::nullopt;
        if (const auto day = dates::parseDateOnly(operand.get_ref<const std::string &>())) {
            const dates::CalendarDate storedDay = dates::utcDate(*storedMs);
            return storedDay < *day ? -1 : storedDay > *day ? 1 : 0;
        }
        const auto operandMs = dates::parse(operand.get_ref<const std::string &>());
        if (!operandMs)
            return std::nullopt;
        return *storedMs < *operandMs ? -1 : *storedMs > *operandMs ? 1 : 0;
    }
    if (stored.is_number() && operand.is_number()) {
        const double a = stored.get<double>();
        const double b = operand.get<double>();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    if (stored.is_string() && operand.is_string()) {
        const int c = stored.get_ref<const std::string &>().compare(operand.get_ref<const std::string &>());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (stored.is_boolean() && operand.is_boolean())
        return stored == operand ? 0 : (stored.get<bool>() ? 1 : -1);
    if (stored.is_null() && operand.is_null())
        return 0;
    if ((stored.is_object() && operand.is_object()) || (stored.is_array() && operand.is_array()))
        return stored == operand ? std::optional(0) : std::nullopt;
    return std::nullopt;
}

bool equals(const Json *stored, const Json &operand, bool dateField)
{
    if (!stored)
        return operand.is_null();
    // A stored list matches a single operand when any element equals it, so ["a","b"] matches "b";
    // a list operand compares with the whole list.
    if (stored->is_array() && !operand.is_array())
        return std::any_of(stored->begin(), stored->end(),
                           [&](const Json &element) { return compare(element, operand, dateField) == 0; });
    return compare(*stored, operand, dateField) == 0;
}

using ValueTest = std::function<bool(const Json *stored)>;

bool anyValue(const Json *stored, const std::function<bool(const Json &value)> &test)
{
    // An absent value fails; a list passes if any element does.
    if (!stored)
        return false;
    if (stored->is_array())
        return std::any_of(stored->begin(), stored->end(), test);
    return test(*stored);
}

bool isOperatorMap(const Json &value)
{
    // Only the first key decides: {"$gt": 1} is a set of operators, while {"a": 1} is a literal
    // map matched by equality.
    return value.is_object() && !value.empty() && value.begin().key().rfind('$', 0) == 0;
}

// One filter's compilation, which counts what the filter asks for against QueryLimits.
class FilterCompiler {
public:
    explicit FilterCompiler(const CollectionSchema *schema) : _schema(schema) {}

    Predicate filter(const Json &where, int depth)
    {
        // No filter matches every document.
        if (where.is_null())
            return [](const Json &) { return true; };
        if (!where.is_object())
            refuse("\"useWhere\" must be a map");
        // Depth is checked before the map's keys are walked, so nesting beyond kMaxDepth is
        // refused before any deeper level is compiled.
        if (depth > QueryLimits::kMaxDepth)
            refuse("The filter nests more than " + std::to_string(QueryLimits::kMaxDepth) + " levels deep");
        std::vector<Predicate> terms;
        for (const auto &[key, value] : where.items()) {
            if (key == "$and" || key == "$or" || key == "$nor") {
                terms.push_back(combination(key, value, depth));
                continue;
            }
            if (key.rfind('$', 0) == 0)
                refuse("unsupported filter operator \"" + key + "\"");
            if (_schema && !isReadable(*_schema, key))
                refuse("\"" + key + "\" cannot be searched");
            // Each field term counts one toward kMaxTerms; the count lives in the compiler, so it
            // covers the whole filter across every nesting level.
            count(1);
            const Field *field = _schema ? _schema->find(key) : nullptr;
            ValueTest test;
            if (isOperatorMap(value)) {
                test = operators(value, field);
            } else {
                const Json operand = cast(field, value);
                const bool dateField = field && field->kind == Kind::DateTime;
                test = [operand, dateField](const Json *stored) { return equals(stored, operand, dateField); };
            }
            // The path and test are captured by value, so the predicate outlives the request's
            // JSON.
            terms.push_back([path = key, test](const Json &doc) { return test(lookup(doc, path)); });
        }
        return [terms](const Json &doc) {
            return std::all_of(terms.begin(), terms.end(), [&](const Predicate &p) { return p(doc); });
        };
    }

private:
    void count(std::size_t terms)
    {
        _terms += terms;
        if (_terms > QueryLimits::kMaxTerms)
            refuse("The filter has more than " + std::to_string(QueryLimits::kMaxTerms) + " terms");
    }

    Predicate combination(const std::string &op, const Json &list, int depth)
    {
        if (!list.is_array() || list.empty())
            refuse("\"" + op + "\" needs a non-empty list of filters");
        // Each listed filter counts as a term on top of the fields inside it.
        count(list.size());
        std::vector<Predicate> parts;
        for (const Json &element : list)
            parts.push_back(filter(element, depth + 1));
        auto any = [parts](const Json &doc) {
            return std::any_of(parts.begin(), parts.end(), [&](const Predicate &p) { return p(doc); });
        };
        if (op == "$and")
            return [parts](const Json &doc) {
                return std::all_of(parts.begin(), parts.end(), [&](const Predicate &p) { return p(doc); });
            };
        if (op == "$or")
            return any;
        // "$nor" is the negation of "$or": no listed filter may match.
        return [any](const Json &doc) { return !any(doc); };
    }

    ValueTest regex(const Json &pattern, const Json &options)
    {
        if (!pattern.is_string() || pattern.get_ref<const std::string &>().size() > QueryLimits::kMaxPatternLength)
            refuse("\"$regex\" must be a text of at most " + std::to_string(QueryLimits::kMaxPatternLength)
                   + " characters");
        std::string flags;
        if (options.is_string()) {
            for (const char option : options.get_ref<const std::string &>()) {
                if (option != 'i' && option != 'm' && option != 's')
                    refuse("\"$options\" may hold only \"i\", \"m\" and \"s\"");
                // Repeated flags are kept once, so "ii" becomes "(?i)".
                if (flags.find(option) == std::string::npos)
                    flags += option;
            }
        } else if (!options.is_null()) {
            refuse("\"$options\" must be a text");
        }
        RE2::Options settings;
        settings.set_log_errors(false);
        // Only PartialMatch is called, so no capture groups are needed; max_mem caps memory per
        // pattern as kRegexMemory describes.
        settings.set_never_capture(true);
        settings.set_max_mem(kRegexMemory);
        // Flags go in front as an inline group: pattern "^a" with options "i" compiles as
        // "(?i)^a".
        const std::string text = (flags.empty() ? std::string() : "(?" + flags + ")") + pattern.get<std::string>();
        // Held by shared pointer, so every copy of the closure uses the one compiled expression.
        auto expression = std::make_shared<const RE2>(text, settings);
        if (!expression->ok())
            refuse("\"$regex\" is not a valid pattern: " + expression->error());
        return [expression](const Json *stored) {
            return anyValue(stored, [&](const Json &value) {
                // Values that are not text never match, and the pattern may match anywhere in the
                // text.
                return value.is_string() && RE2::PartialMatch(value.get_ref<const std::string &>(), *expression);
            });
        };
    }

    ValueTest operators(const Json &operators, const Field *field)
    {
        const bool dateField = field && field->kind == Kind::DateTime;
        std::vector<ValueTest> tests;
        for (const auto &[op, raw] : operators.items()) {
            // "$options" is read only alongside "$regex"; on its own it adds no test.
            if (op == "$options")
                continue;
            if (op == "$regex") {
                tests.push_back(regex(raw, operators.contains("$options") ? operators["$options"] : Json()));
            } else if (op == "$eq" || op == "$ne") {
                const Json operand = cast(field, raw);
                const bool negate = op == "$ne";
                tests.push_back([=](const Json *stored) { return equals(stored, operand, dateField) != negate; });
            } else if (op == "$in" || op == "$nin") {
                if (!raw.is_array())
                    refuse("\"" + op + "\" needs a list");
                // Each operand of "$in" or "$nin" counts as a term.
                count(raw.size());
                Json operands = Json::array();
                for (const Json &element : raw)
                    operands.push_back(cast(field, element));
                const bool negate = op == "$nin";
                tests.push_back([=](const Json *stored) {
                    const bool any = std::any_of(operands.begin(), operands.end(), [&](const Json &operand) {
                        return equals(stored, operand, dateField);
                    });
                    return any != negate;
                });
            } else if (op == "$exists") {
                // Only true or 1 ask for presence; any other value asks for absence. A stored null
                // still exists, since lookup finds it.
                const bool wanted = raw == true || raw == 1;
                tests.push_back([=](const Json *stored) { return (stored != nullptr) == wanted; });
            } else if (op == "$gt" || op == "$gte" || op == "$lt" || op == "$lte") {
                const Json operand = cast(field, raw);
                // The second character tells "$gt"/"$gte" from "$lt"/"$lte", and a length of four
                // means the trailing "e" (or equal).
                const bool greater = op[1] == 'g';
                const bool orEqual = op.size() == 4;
                tests.push_back([=](const Json *stored) {
                    // An absent or unordered value fails every range test, so "$lt" on a text
                    // field against a stored number never matches.
                    if (!stored)
                        return false;
                    const auto order = compare(*stored, operand, dateField);
                    if (!order)
                        return false;
                    return (greater ? *order > 0 : *order < 0) || (orEqual && *order == 0);
                });
            } else {
                refuse("unsupported filter operator \"" + op + "\"");
            }
        }
        // All operators in one map must hold, so {"$gte": 1, "$lt": 5} is a half-open range.
        return [tests](const Json *stored) {
            return std::all_of(tests.begin(), tests.end(), [&](const ValueTest &test) { return test(stored); });
        };
    }

    // The memory one pattern's engine may take, its compiled program and its matching
    // automaton together; a pattern that needs more is refused.
    static constexpr std::int64_t kRegexMemory = 1 << 20;

    const CollectionSchema *_schema;
    std::size_t _terms = 0;
};

}  // namespace

Deadline Deadline::after(std::chrono::milliseconds budget)
{
    Deadline deadline;
    // A steady clock, so changes to the wall clock neither extend nor cut the budget.
    deadline._end = std::chrono::steady_clock::now() + budget;
    return deadline;
}

void Deadline::check() const
{
    // A default Deadline ends at the clock's maximum, so check never refuses it.
    if (std::chrono::steady_clock::now() > _end)
        refuse("The query took too long; narrow it down");
}

Predicate compileFilter(const Json &where, const CollectionSchema *schema)
{
    // A fresh compiler per filter, so the term count starts at zero for each request.
    return FilterCompiler(schema).filter(where, 0);
}

void sortDocuments(std::vector<const Json *> &documents, const Json &sort, const CollectionSchema *schema)
{
    std::vector<std::pair<std::string, int>> keys;
    // "name -age" gives name ascending then age descending; repeated spaces yield empty names,
    // which are skipped.
    if (sort.is_string()) {
        const std::string &text = sort.get_ref<const std::string &>();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string::npos)
                end = text.size();
            std::string name = text.substr(start, end - start);
            if (!name.empty())
                keys.emplace_back(name[0] == '-' ? name.substr(1) : name, name[0] == '-' ? -1 : 1);
            start = end + 1;
        }
    } else if (sort.is_object()) {
        for (const auto &[name, direction] : sort.items()) {
            // Only -1, "-1", "desc" and "descending" sort descending; any other value, including
            // 0, sorts ascending.
            const bool descending =
                direction == -1 || direction == "-1" || direction == "desc" || direction == "descending";
            keys.emplace_back(name, descending ? -1 : 1);
        }
    } else if (!sort.is_null()) {
        refuse("\"useSort\" must be a field name or a map of fields to 1 or -1");
    }
    if (keys.empty())
        return;
    if (keys.size() > QueryLimits::kMaxSortKeys)
        refuse("\"useSort\" names more than " + std::to_string(QueryLimits::kMaxSortKeys) + " fields");
    for (const auto &[name, direction] : keys)
        if (schema && !isReadable(*schema, name))
            refuse("\"" + name + "\" cannot be sorted on");
    // Values of different kinds order by kind first: absent or null, then numbers, texts, maps,
    // lists, and booleans last.
    auto rank = [](const Json *value) {
        if (!value || value->is_null())
            return 0;
        if (value->is_number())
            return 1;
        if (value->is_string())
            return 2;
        if (value->is_object())
            return 3;
        if (value->is_array())
            return 4;
        return 5;
    };
    std::stable_sort(documents.begin(), documents.end(), [&](const Json *a, const Json *b) {
        for (const auto &[name, direction] : keys) {
            const Json *left = lookup(*a, name);
            const Json *right = lookup(*b, name);
            int order = rank(left) - rank(right);
            if (order == 0 && left && right)
                order = compare(*left, *right, false).value_or(0);
            if (order != 0)
                return direction * order < 0;
        }
        return false;
    });
}

Page paginate(std::vector<const Json *> documents, const Json &limit, const Json &page)
{
    // Read as a double and checked before it becomes an integer: 1e300 has no integer.
    auto whole = [](const Json &value, const char *key, std::int64_t bound) -> std::int64_t {
        if (value.is_null())
            return 0;
        const auto number = asNumber(value);
        if (!number || std::floor(*number) != *number || std::fabs(*number) > static_cast<double>(bound))
            refuse(std::string("\"") + key + "\" must be a whole number from -" + std::to_string(bound) + " to "
                   + std::to_string(bound));
        return static_cast<std::int64_t>(*number);
    };
    // A negative limit reads as its size, so -10 means 10.
    const std::int64_t size = std::abs(whole(limit, "useLimit", QueryLimits::kMaxPageSize));
    const std::int64_t asked = whole(page, "usePage", QueryLimits::kMaxPageNumber);
    Page result;
    // With no limit, every document comes back on one page, with hasNextPage false and nextPage
    // null.
    if (size == 0) {
        result.documents = std::move(documents);
        return result;
    }
    const auto total = static_cast<std::int64_t>(documents.size());
    // Pages below 1 read as 1; a page past the end gives an empty page. With 25 documents and
    // limit 10, page 2 gives indexes 10–19 and nextPage 3, and page 3 gives 20–24 with no next
    // page.
    const std::int64_t number = std::clamp<std::int64_t>(asked, 1, total + 1);
    const std::int64_t first = std::min(total, (number - 1) * size);
    const std::int64_t last = std::min(total, first + size);
    result.documents.assign(documents.begin() + first, documents.begin() + last);
    result.hasNextPage = last < total;
    // nextPage is set only when documents remain, so it stays null on the last page.
    if (result.hasNextPage)
        result.nextPage = number + 1;
    return result;
}

}  // namespace standin
