#include "support/record_samples.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

#include <QDebug>

namespace ferrowin::models::testing {
namespace {

// The document without any secret key, in nested records and list elements too.
Json withoutSecrets(Json json)
{
    if (json.is_object()) {
        for (const std::string_view key : secretKeys())
            json.erase(std::string(key));
    }
    if (json.is_structured()) {
        for (Json &value : json)
            value = withoutSecrets(std::move(value));
    }
    return json;
}

class RecordRoundTripTest : public ::testing::TestWithParam<RecordSample> {};

// Same keys, same order, same values: the written form is the document as the server sent it.
TEST_P(RecordRoundTripTest, WritesBackTheDocumentByteForByte)
{
    const RecordSample &sample = GetParam();
    const Json written = sample.decode(sample.text);
    EXPECT_EQ(written.dump(), Json::parse(sample.text).dump());
    // Reading the written form again gives the same record.
    EXPECT_EQ(sample.decode(written.dump()).dump(), written.dump());
}

// A server may keep secrets back: the records read without them and are written back
// without them, never with an empty text that an update would store.
TEST_P(RecordRoundTripTest, SecretsTheServerKeptBackStayAbsent)
{
    const RecordSample &sample = GetParam();
    const Json keptBack = withoutSecrets(Json::parse(sample.text));
    EXPECT_EQ(sample.decode(keptBack.dump()).dump(), keptBack.dump());
}

// The server client hands over the "docs" (or "data") element of a reply it has parsed.
TEST_P(RecordRoundTripTest, ReadsTheElementOfAnAlreadyParsedReply)
{
    const RecordSample &sample = GetParam();
    const std::string reply = R"({"status":true,"data":{"docs":)" + sample.text + "}}";
    simdjson::dom::parser parser;
    simdjson::dom::element docs;
    ASSERT_EQ(parser.parse(reply).at_pointer("/data/docs").get(docs), simdjson::SUCCESS);
    EXPECT_EQ(sample.decodeElement(docs).dump(), Json::parse(sample.text).dump());
}

// Passwords, mail and messaging credentials and one-time codes are carried, never logged.
TEST_P(RecordRoundTripTest, LogFormLeavesSecretsOut)
{
    const RecordSample &sample = GetParam();
    const QString described = sample.describe(sample.text);
    EXPECT_FALSE(described.isEmpty());
    EXPECT_FALSE(described.contains(QLatin1String("SECRET"))) << described.toStdString();
    for (const std::string_view secretKey : secretKeys())
        EXPECT_FALSE(described.contains(QLatin1StringView(secretKey))) << secretKey;
}

INSTANTIATE_TEST_SUITE_P(EveryRecordFile, RecordRoundTripTest, ::testing::ValuesIn(recordSamples()), ::test::caseName);

}  // namespace
}  // namespace ferrowin::models::testing
