#include "platform/services/variant_json.h"

#include <QDate>
#include <QSize>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>

namespace {

using ferrowin::services::jsonOfVariant;
using ferrowin::services::variantTextJson;
using Json = nlohmann::ordered_json;

// Values of other kinds are marked, so that a case shows where they were handed on.
Json marked(const QVariant &value)
{
    return "other:" + std::string(value.typeName());
}

TEST(VariantJson, WritesEachKindJsonHoldsAsThatKind)
{
    const struct {
        const char *what;
        QVariant value;
        const char *json;
    } cases[] = {
        {"nothing", QVariant(), "null"},
        {"a flag", true, "true"},
        {"a whole number", -5, "-5"},
        {"a long whole number", qint64(1) << 40, "1099511627776"},
        {"an unsigned number past the signed range", std::numeric_limits<quint64>::max(), "18446744073709551615"},
        {"a real number", 1180.5, "1180.5"},
        {"a real number of single precision", 0.5f, "0.5"},
        {"a text", QStringLiteral("Asha \"A\""), R"("Asha \"A\"")"},
        {"a calendar date", QDate(2024, 3, 5), R"("2024-03-05")"},
        {"a list of texts", QStringList{"a", "b"}, R"(["a","b"])"},
        {"a map, in its key order, with a list inside", QVariantMap{{"b", 1}, {"a", QVariantList{QVariant(), false}}},
         R"({"a":[null,false],"b":1})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jsonOfVariant(c.value, marked).dump(), c.json) << c.what;
}

TEST(VariantJson, HandsEveryOtherKindToItsCallerAtAnyDepth)
{
    const QVariant nested = QVariantMap{{"size", QSize(1, 2)}, {"list", QVariantList{QSize(3, 4)}}};
    EXPECT_EQ(jsonOfVariant(nested, marked).dump(), R"({"list":["other:QSize"],"size":"other:QSize"})");
    EXPECT_EQ(jsonOfVariant(QVariant::fromValue(long(7)), variantTextJson).dump(), R"("7")")
        << "the text fallback writes a kind it does not know as its text";
}

}  // namespace
