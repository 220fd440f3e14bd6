/*
 * Checks how a streamed JSON reply is split into the rows of its top-level "data"."docs" array and
 * a rest, which is the reply with that array emptied. Each reply is fed in pieces of every size,
 * and after each piece sit bytes the splitter must not read. The rows and the rest must come out
 * the same for every cut, and `rowCount` must match the rows handed out. Malformed replies,
 * nesting past `kMaxReplyDepth` and rows past a limit must throw `JsonError`. `ArrivingRows` is
 * shown to parse each row as soon as it is whole and to hand back the rest at `finish`.
 */
#include "app/lockedFiles/server/json_reply.h"
#include "app/lockedFiles/server/reply_rows.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ferrowin;

namespace {

// What one split produced: the rows in the order the callback got them, and the rest that `finish`
// returned.
struct Split {
    std::vector<std::string> rows;
    std::string rest;
};

// The reply fed in pieces of `piece` bytes, each followed by bytes the splitter must not
// read as part of it (as the transport's buffer holds the next piece's or stale bytes).
Split split(const std::string &reply, std::size_t piece)
{
    Split result;
    // Each row is copied out of the view at once, since the view points into a piece buffer that
    // is overwritten on the next loop.
    ReplyRowSplitter splitter([&result](std::string_view row) { result.rows.emplace_back(row); }, kMaxReplyDepth);
    for (std::size_t at = 0; at < reply.size(); at += piece) {
        std::string bytes = reply.substr(at, piece);
        const std::size_t length = bytes.size();
        // The padding simdjson needs after the data is filled with '}' rather than spaces, so a
        // splitter that read past `length` would close objects early and give other rows or
        // another rest.
        bytes.append(simdjson::SIMDJSON_PADDING, '}');
        splitter.feed(std::string_view(bytes.data(), length));
    }
    // `finish` comes only after the last piece; the rest is copied out of its padded string
    // without the padding.
    const simdjson::padded_string rest = splitter.finish();
    result.rest.assign(rest.data(), rest.size());
    // The splitter's own count must agree with the callbacks it made.
    EXPECT_EQ(splitter.rowCount(), result.rows.size());
    return result;
}

struct SplitCase {
    const char *name;
    std::string reply;
    std::vector<std::string> rows;
    std::string rest;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name;
}

// Each case holds the reply, the rows expected byte for byte with their inner spacing, and the
// rest with the docs array reduced to "[]" and every byte outside the rows kept.
const SplitCase kSplits[] = {
    {"pagedList",
     R"({"data":{"docs":[{"a":1},{"b":"x"}],"hasNextPage":false,"nextPage":null},"message":"ok"})",
     {R"({"a":1})", R"({"b":"x"})"},
     R"({"data":{"docs":[],"hasNextPage":false,"nextPage":null},"message":"ok"})"},
    {"spacesKeptOutsideTheRows",
     "{ \"data\" :\n { \"docs\" : [ {\"a\" : 1} ,\r\n\t{\"b\":2}\n ] } }",
     {R"({"a" : 1})", R"({"b":2})"},
     "{ \"data\" :\n { \"docs\" : [] } }"},
    {"textsHoldingWhatEndsARow",
     R"({"data":{"docs":[{"t":"a}],\"b\\"},{"t":"\\\\\"]"},{"t":"{[\u005d"}]}})",
     {R"({"t":"a}],\"b\\"})", R"({"t":"\\\\\"]"})", R"({"t":"{[\u005d"})"},
     R"({"data":{"docs":[]}})"},
    {"rowsOfEveryKind",
     R"({"data":{"docs":[1,-2.5e3,true,null,"x,]",[1,[2]],{},"\""]}})",
     {"1", "-2.5e3", "true", "null", R"("x,]")", "[1,[2]]", "{}", R"("\"")"},
     R"({"data":{"docs":[]}})"},
    {"scalarsBeforeSpacesAndTheEnd", R"({"data":{"docs":[7 ,8]}})", {"7", "8"}, R"({"data":{"docs":[]}})"},
    {"emptyRows", R"({"data":{"docs":[ ]},"message":"none"})", {}, R"({"data":{"docs":[]},"message":"none"})"},
    {"onlyTheDocsOfData",
     R"({"docs":[1],"meta":{"data":{"docs":[2]}},"data":{"meta":{"docs":[3]},"docs":[4]}})",
     {"4"},
     R"({"docs":[1],"meta":{"data":{"docs":[2]}},"data":{"meta":{"docs":[3]},"docs":[]}})"},
    {"keysAreNotValues",
     R"({"x":"data","y":["data",{"data":{"docs":[1]}}],"data":{"z":"docs","docs":[2]}})",
     {"2"},
     R"({"x":"data","y":["data",{"data":{"docs":[1]}}],"data":{"z":"docs","docs":[]}})"},
    {"theFirstDataOnly",
     R"({"data":{"docs":[1]},"data":{"docs":[2]}})",
     {"1"},
     R"({"data":{"docs":[]},"data":{"docs":[2]}})"},
    {"theFirstDocsOnly", R"({"data":{"docs":[1],"docs":[2]}})", {"1"}, R"({"data":{"docs":[],"docs":[2]}})"},
    // What a lookup would find first is no object or array: the rows stay in the rest.
    {"dataThatIsNoObject", R"({"data":[{"docs":[1]}]})", {}, R"({"data":[{"docs":[1]}]})"},
    {"aFirstDataThatIsNoObject", R"({"data":5,"data":{"docs":[1]}})", {}, R"({"data":5,"data":{"docs":[1]}})"},
    {"docsThatAreNoArray", R"({"data":{"docs":{"x":[1]}}})", {}, R"({"data":{"docs":{"x":[1]}}})"},
    {"keysLongerThanTheNames",
     R"({"database":{"docs":[1]},"data":{"docsCount":[2],"docs":[3]}})",
     {"3"},
     R"({"database":{"docs":[1]},"data":{"docsCount":[2],"docs":[]}})"},
    // A key is read with its escapes undone, as the parser of the rest reads it.
    {"escapedKeys", R"({"d\u0061ta":{"docs":[1]}})", {"1"}, R"({"d\u0061ta":{"docs":[]}})"},
    {"anEscapedDocsBeforeAPlainOne",
     R"({"data":{"d\u006Fcs":[1],"docs":[2]}})",
     {"1"},
     R"({"data":{"d\u006Fcs":[],"docs":[2]}})"},
    {"anEscapedDataBeforeAPlainOne",
     R"({"\u0064\u0061\u0074\u0061":{"docs":[1]},"data":{"docs":[2]}})",
     {"1"},
     R"({"\u0064\u0061\u0074\u0061":{"docs":[]},"data":{"docs":[2]}})"},
    // Escapes that stand for no letter of the names, or for more than ASCII.
    {"escapesOfOtherCharacters",
     R"({"data":{"do\"cs":[1],"d\u00f6cs":[2],"doc\u0073s":[3],"docs":[4]}})",
     {"4"},
     R"({"data":{"do\"cs":[1],"d\u00f6cs":[2],"doc\u0073s":[3],"docs":[]}})"},
    {"aReplyThatIsAList", R"([{"data":{"docs":[1]}}])", {}, R"([{"data":{"docs":[1]}}])"},
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheSameRowsAndRestHoweverTheReplyIsBroken)
{
    const SplitCase &c = GetParam();
    // Piece sizes run from 1, where every byte arrives alone, up to the whole reply in one feed,
    // so every cut point is tried, including cuts inside escapes, keys and scalars.
    for (std::size_t piece = 1; piece <= c.reply.size(); ++piece) {
        const Split got = split(c.reply, piece);
        // ASSERT stops at the first piece size that fails, so the message names that size.
        ASSERT_EQ(got.rows, c.rows) << "pieces of " << piece;
        ASSERT_EQ(got.rest, c.rest) << "pieces of " << piece;
    }
}

// `caseName` names each instance after the case's `name` field.
INSTANTIATE_TEST_SUITE_P(ReplyRows, SplitTest, ::testing::ValuesIn(kSplits), ::test::caseName);

struct MalformedCase {
    const char *name;
    std::string reply;
};

void PrintTo(const MalformedCase &c, std::ostream *out)
{
    *out << c.name;
}

// What taking the rows out would hide from the parser of the rest.
const MalformedCase kMalformed[] = {
    {"rowsWithoutAComma", R"({"data":{"docs":[{"a":1} {"b":2}]}})"},
    {"scalarsWithoutAComma", R"({"data":{"docs":[1 2]}})"},
    {"aCommaBeforeTheEnd", R"({"data":{"docs":[{"a":1},]}})"},
    {"aCommaFirst", R"({"data":{"docs":[,{"a":1}]}})"},
    {"twoCommas", R"({"data":{"docs":[1,,2]}})"},
    {"anEndInsideTheRows", R"({"data":{"docs":[{"a":1},{"b":)"},
    {"anEndInsideARowText", R"({"data":{"docs":["abc)"},
    {"anEndBetweenRows", R"({"data":{"docs":[{"a":1},)"},
    {"moreClosedThanOpened", R"({"data":{}}}]})"},
    {"nestedTooDeeply",
     R"({"data":{"docs":[)" + std::string(kMaxReplyDepth, '[') + std::string(kMaxReplyDepth, ']') + "]}}"},
    {"nestedTooDeeplyOutsideTheRows", std::string(kMaxReplyDepth + 1, '[') + std::string(kMaxReplyDepth + 1, ']')},
};

class MalformedSplitTest : public ::testing::TestWithParam<MalformedCase> {};

// Malformed replies must throw on some feed or at `finish`; `split` does not catch, so the throw
// reaches EXPECT_THROW.
TEST_P(MalformedSplitTest, IsNotJsonHoweverTheReplyIsBroken)
{
    const std::string &reply = GetParam().reply;
    // Single bytes, pieces of three, and the whole reply at once.
    for (std::size_t piece : {std::size_t(1), std::size_t(3), reply.size()})
        EXPECT_THROW(split(reply, piece), JsonError) << "pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(ReplyRows, MalformedSplitTest, ::testing::ValuesIn(kMalformed), ::test::caseName);

TEST(ReplyRows, TheDeepestNestingAllowedStillSplits)
{
    // The reply's object, "data" and "docs" take three of the levels.
    const std::size_t inRow = kMaxReplyDepth - 3;
    // With 3 levels taken by the reply, the row's own depth brings the total to exactly
    // `kMaxReplyDepth`; the "nestedTooDeeply" case puts `kMaxReplyDepth` levels inside the docs
    // and goes 3 past it.
    const std::string row = std::string(inRow, '[') + std::string(inRow, ']');
    // The 5-byte pieces cut the row's brackets across several feeds.
    const Split got = split(R"({"data":{"docs":[)" + row + "]}}", 5);
    EXPECT_EQ(got.rows, std::vector<std::string>{row});
}

// Rows parsed one at a time: a row that is no JSON makes the whole reply unreadable, and the
// rows after it are not read.
TEST(ReplyRows, ARowThatIsNoJsonIsAReplyThatIsNoJson)
{
    // The second row holds `tru`, which is no JSON value; its brackets still balance, so the
    // splitter can find where it ends.
    const std::string reply = R"({"data":{"docs":[{"a":1},{"a":tru},{"a":3}]}})";
    for (std::size_t piece : {std::size_t(1), std::size_t(4), reply.size()}) {
        std::vector<std::int64_t> read;
        ArrivingRows rows([&read](simdjson::dom::element row) { read.push_back(row["a"].get_int64().value()); });
        for (std::size_t at = 0; at < reply.size(); at += piece) {
            std::string bytes = reply.substr(at, piece);
            const std::size_t length = bytes.size();
            bytes.append(simdjson::SIMDJSON_PADDING, ' ');
            // Every `feed` here must return normally, as it sits outside EXPECT_THROW; the bad row
            // is reported at `finish`.
            rows.feed(std::string_view(bytes.data(), length));
        }
        EXPECT_THROW(rows.finish(), JsonError) << "pieces of " << piece;
        // Only the first row reached the callback: reading stopped at the bad one, and the third
        // was never parsed.
        EXPECT_EQ(read, std::vector<std::int64_t>{1}) << "pieces of " << piece;
    }
}

TEST(ReplyRows, RowsAreParsedAsTheyArriveAndTheRestIsTheReply)
{
    const std::string reply = R"({"data":{"docs":[{"a":1},{"a":2}],"hasNextPage":true,"nextPage":2}})";
    std::vector<std::int64_t> read;
    ArrivingRows rows([&read](simdjson::dom::element row) { read.push_back(row["a"].get_int64().value()); });
    // The first 26 bytes end with the first row, its comma and the `{` that opens the second row:
    // 8 for `{"data":`, 9 for `{"docs":[`, 7 for `{"a":1}`, then `,` and `{`.
    std::string bytes = reply.substr(0, 26);
    bytes.append(simdjson::SIMDJSON_PADDING, ' ');
    rows.feed(std::string_view(bytes.data(), 26));
    EXPECT_EQ(read, std::vector<std::int64_t>{1}) << "the first row is read before the reply has ended";
    // A padded_string carries its own padding, so its data can be fed without a copy.
    const simdjson::padded_string more(reply.substr(26));
    rows.feed(std::string_view(more.data(), more.size()));
    EXPECT_EQ(read, (std::vector<std::int64_t>{1, 2}));
    // The rest is itself a reply that JsonReply parses, with the paging keys untouched.
    const auto rest = JsonReply::parse(rows.finish());
    EXPECT_EQ(rest->bytes(), R"({"data":{"docs":[],"hasNextPage":true,"nextPage":2}})");
}

// A list holds at most the rows asked for: the reply is refused at the first byte of the
// row past them, before that row has arrived whole, and no row past them is read.
TEST(ReplyRows, ARowPastThoseAskedForIsRefusedAsItBegins)
{
    // npos marks a reply that was read to the end without a throw.
    constexpr std::size_t kRead = std::string::npos;
    struct LimitCase {
        std::string reply;
        std::size_t maxRows;
        std::size_t refusedAt;  // the byte the reply is refused at; kRead: it reads
    };
    // A limit of 0 sets no limit: three rows read. In the third refused case, the second row `"2"`
    // begins at byte 21, after `"1"` at 17–19 and the comma at 20.
    const LimitCase cases[] = {
        {R"({"data":{"docs":[{"a":1},{"a":2}]}})", 2, kRead},
        {R"({"data":{"docs":[1,"two",[3]]}})", 3, kRead},
        {R"({"data":{"docs":[]}})", 1, kRead},
        {R"({"data":{"docs":[{"a":1},{"a":2},{"a":3}]}})", 0, kRead},
        {R"({"data":{"docs":[{"a":1},{"a":2},{"a":3}]}})", 2, 33},
        {R"({"data":{"docs":[1,2,3]}})", 2, 21},
        {R"({"data":{"docs":["1","2","3"]}})", 1, 21},
    };
    for (const LimitCase &c : cases) {
        std::vector<std::string> rows;
        ReplyRowSplitter splitter([&rows](std::string_view row) { rows.emplace_back(row); }, kMaxReplyDepth, c.maxRows);
        std::size_t refusedAt = kRead;
        // Bytes go in one at a time, and feeding stops at the first throw, so `refusedAt` is the
        // exact byte that opened the extra row.
        for (std::size_t at = 0; at < c.reply.size() && refusedAt == kRead; ++at) {
            std::string byte = c.reply.substr(at, 1);
            byte.append(simdjson::SIMDJSON_PADDING, ' ');
            try {
                splitter.feed(std::string_view(byte.data(), 1));
            } catch (const JsonError &) {
                refusedAt = at;
            }
        }
        EXPECT_EQ(refusedAt, c.refusedAt) << c.reply << " at most " << c.maxRows;
        // Only a reply that was read to the end is finished.
        if (refusedAt == kRead)
            EXPECT_NO_THROW(splitter.finish()) << c.reply;
        // With no limit, any count passes; otherwise, no more rows than the limit reached the
        // callback, even in refused replies.
        EXPECT_LE(rows.size(), c.maxRows == 0 ? rows.size() : c.maxRows) << c.reply;
    }
}

}  // namespace
