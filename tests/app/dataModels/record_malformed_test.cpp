#include "support/record_samples.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

namespace ferrowin::models::testing {
namespace {

// One way of spoiling a well-formed document at one key.
struct Spoiled {
    std::string what;  // for the failure message
    std::string key;
    Json document;
    bool stillReads;  // the key may be null or absent (a secret may be absent), or holds any kind
};

// A value of another JSON kind than the one the sample holds. A whole number with a
// fraction part (5.0) counts as another kind than an integer.
Json otherKind(const Json &value)
{
    if (value.is_string())
        return 5;
    if (value.is_boolean())
        return "true";
    if (value.is_number_integer())
        return 5.0;
    if (value.is_number())
        return "5";
    if (value.is_array())
        return Json::object();
    return Json::array();
}

// Every key of every record in the document, nested records and list elements included:
// left out, set to null, and set to a value of another kind.
void spoilEveryKey(const Json &sample, const Json::json_pointer &record, std::vector<Spoiled> &out)
{
    for (const auto &[key, value] : sample[record].items()) {
        const Json::json_pointer at = record / key;
        Json missing = sample;
        missing[record].erase(key);
        out.push_back({"without " + at.to_string(), key, std::move(missing), isNullableKey(key) || isSecretKey(key)});
        Json null = sample;
        null[at] = nullptr;
        out.push_back({"null at " + at.to_string(), key, std::move(null), isNullableKey(key)});
        Json wrong = sample;
        wrong[at] = otherKind(value);
        out.push_back({"other kind at " + at.to_string(), key, std::move(wrong), key == "otp"});

        if (isOpaqueKey(key))
            continue;
        if (value.is_object())
            spoilEveryKey(sample, at, out);
        if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                spoilEveryKey(sample, at / i, out);
        }
    }
}

class MalformedRecordTest : public ::testing::TestWithParam<RecordSample> {};

TEST_P(MalformedRecordTest, EveryMissingNullOrWrongKindKeyIsRefusedByName)
{
    const RecordSample &sample = GetParam();
    const Json document = Json::parse(sample.text);
    std::vector<Spoiled> cases;
    if (document.is_array()) {
        for (std::size_t i = 0; i < document.size(); ++i)
            spoilEveryKey(document, Json::json_pointer() / i, cases);
    } else {
        spoilEveryKey(document, Json::json_pointer(), cases);
    }
    ASSERT_FALSE(cases.empty());

    for (const Spoiled &spoiled : cases) {
        SCOPED_TRACE(spoiled.what);
        const std::string text = spoiled.document.dump();
        if (spoiled.stillReads) {
            EXPECT_NO_THROW(sample.decode(text));
            continue;
        }
        try {
            sample.decode(text);
            ADD_FAILURE() << "read without error";
        } catch (const RecordError &error) {
            EXPECT_NE(std::string(error.what()).find("key \"" + spoiled.key + "\""), std::string::npos) << error.what();
        }
    }
}

// Texts that are not JSON, or JSON of the wrong shape for the converter.
TEST_P(MalformedRecordTest, RefusesTextThatIsNotADocumentOfTheRecord)
{
    const RecordSample &sample = GetParam();
    const bool isList = Json::parse(sample.text).is_array();
    for (const std::string text : {"", "null", "{", "[1, 2]", R"("text")", "42", isList ? "{}" : "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(sample.decode(text), RecordError);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRecordFile, MalformedRecordTest, ::testing::ValuesIn(recordSamples()), ::test::caseName);

}  // namespace
}  // namespace ferrowin::models::testing
