/*
 * Pins down how QString travels through nlohmann::ordered_json using the conversions in
 * json_text.h. A text is written as its UTF-8 with the usual JSON escapes and reads back
 * unchanged, while bytes that are not UTF-8 read as replacement characters. Values that are not
 * strings are refused with the library's own type_error, as for std::string. textOr falls back to
 * a default for a missing or non-text member, and key, keyText and dumpText convert keys and whole
 * dumps between QString and UTF-8.
 */
#include "platform/json/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::ordered_json;
namespace json = ferrowin::json;

struct TextCase {
    const char *name;
    QString text;
    std::string written;  // the value as dump() writes it
};

// The byte strings are split into adjacent literals so that the hex escape before them ends where
// it should and does not swallow the digits or letters that follow.
const TextCase kTextCases[] = {
    {"empty", QString(), "\"\""},
    {"ascii", QStringLiteral("Ravi Kumar"), "\"Ravi Kumar\""},
    {"rupee", QStringLiteral("₹12,34,567.89"),
     "\"\xE2\x82\xB9"
     "12,34,567.89\""},
    {"devanagari", QStringLiteral("नमस्ते"),
     "\"\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87\""},
    {"beyond the basic plane", QStringLiteral("🏋 gym"), "\"\xF0\x9F\x8F\x8B gym\""},
    {"escapes", QStringLiteral("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\u0001\""},
    {"direction control", QStringLiteral("\u202Eevil"),
     "\"\xE2\x80\xAE"
     "evil\""},
};

TEST(JsonTextTest, ATextIsWrittenAsItsUtf8AndReadBackTheSame)
{
    for (const TextCase &c : kTextCases) {
        SCOPED_TRACE(c.name);
        Json body = Json::object();
        body["memberName"] = c.text;
        EXPECT_EQ(body.dump(), "{\"memberName\":" + c.written + "}");
        // Building the object from a braced list must go through the same conversion as assigning
        // to a member, so both dumps have to agree.
        EXPECT_EQ(Json({{"memberName", c.text}}).dump(), body.dump()) << "in a braced list as by assignment";
        // Parsing the dump and reading the member back closes the round trip: the QString must
        // come back equal to the one written.
        const QString read = Json::parse(body.dump()).at("memberName").get<QString>();
        EXPECT_EQ(read, c.text);
    }
}

TEST(JsonTextTest, TextsThatAreNotSoundUnicodeReadAndWriteAsQtTurnsThem)
{
    // Bytes that are not UTF-8 read as one U+FFFD each.
    EXPECT_EQ(Json(std::string("a\xFF"
                               "b"))
                  .get<QString>(),
              QStringLiteral("a\uFFFDb"));
    // A multi-byte sequence cut short after two bytes reads as two replacement characters, one per
    // byte, not one for the whole sequence.
    EXPECT_EQ(Json(std::string("\xE0\xA4")).get<QString>(), QStringLiteral("\uFFFD\uFFFD"));
    // A lone surrogate, which UTF-8 cannot carry, goes as "?" (QString's UTF-8 of it), so
    // that what is sent is always UTF-8.
    const Json written = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
    EXPECT_EQ(written.dump(), "\"x?y\"");
}

TEST(JsonTextTest, AValueThatIsNotATextIsRefusedAsForAStdString)
{
    const Json values = {{"count", 5}, {"flag", true}, {"none", nullptr}, {"name", "Asha"}};
    for (const char *key : {"count", "flag", "none"}) {
        SCOPED_TRACE(key);
        // Both get<QString> and value() throw for a number, a bool or null; value() only uses its
        // default when the key is absent, as the missing key below shows.
        EXPECT_THROW((void)values.at(key).get<QString>(), nlohmann::json::type_error);
        EXPECT_THROW((void)values.value(key, QString()), nlohmann::json::type_error);
    }
    EXPECT_EQ(values.value("name", QString()), QStringLiteral("Asha"));
    EXPECT_EQ(values.value("missing", QStringLiteral("-")), QStringLiteral("-"));
}

TEST(JsonTextTest, TextOrTellsAnEmptyTextFromAMissingOne)
{
    // The values include an empty string, a text, a number and null, so that each way of having or
    // lacking a text is checked against the same fallback.
    const Json values = {{"empty", ""}, {"name", "सीता"}, {"count", 5}, {"none", nullptr}};
    const QString otherwise = QStringLiteral("Member Info");
    EXPECT_EQ(json::textOr(values, "name", otherwise), QStringLiteral("सीता"));
    EXPECT_EQ(json::textOr(values, "empty", otherwise), QString()) << "an empty text is a text";
    for (const char *key : {"missing", "count", "none"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(json::textOr(values, key, otherwise), otherwise);
    }
    // Without a fallback argument, a missing member gives an empty QString.
    EXPECT_TRUE(json::textOr(values, "missing").isEmpty());
    // A container that is not an object, an array or null here, also gives the fallback instead of
    // throwing.
    EXPECT_EQ(json::textOr(Json::array({"name"}), "name", otherwise), otherwise);
    EXPECT_EQ(json::textOr(Json(nullptr), "name", otherwise), otherwise);
}

TEST(JsonTextTest, KeysNamedByQStringsAreTheirUtf8)
{
    Json values = Json::object();
    // ordered_json keeps keys in insertion order, which is why the expected dump lists the
    // Devanagari key first and set65a second.
    values[json::key(QStringLiteral("नाम"))] = 1;
    values[json::key(QStringLiteral("set65a"))] = "3";
    EXPECT_EQ(values.dump(), "{\"\xE0\xA4\xA8\xE0\xA4\xBE\xE0\xA4\xAE\":1,\"set65a\":\"3\"}");
    EXPECT_NE(values.find(json::key(QStringLiteral("नाम"))), values.end());
    // An empty QString becomes an empty key, which was never inserted, so find reaches end().
    EXPECT_EQ(values.find(json::key(QString())), values.end());
    EXPECT_EQ(json::keyText(values.begin().key()), QStringLiteral("नाम"));
    // dumpText gives the dump as a QString read from its UTF-8, so the non-ASCII key compares as
    // ordinary text.
    EXPECT_EQ(json::dumpText(values), QStringLiteral("{\"नाम\":1,\"set65a\":\"3\"}"));
}

}  // namespace
