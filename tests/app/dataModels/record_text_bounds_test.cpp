/*
 * Checks that reading general notes is lenient and bounded: a bad or direction-changing character
 * spoils only its own title, and an over-long title is cut to bounds::kRecordTextBytes and ends
 * with kEllipsis. Each case builds a two-note array with noteWithTitle, reads it through
 * generalNotesFromJson in titleRead, and compares the first title's bytes while the second note is
 * checked to survive unchanged.
 */
#include "app/dataModels/general_notes.h"
#include "platform/services/input_bounds.h"

#include <gtest/gtest.h>

#include <string>

namespace ferrowin::models::testing {
namespace {

using general_notes::GeneralNotes;

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kReplacement = "\xEF\xBF\xBD";

// A note whose title is the given JSON text of a string (quotes and escapes included).
std::string noteWithTitle(const std::string &titleJson)
{
    // The title is spliced in as raw JSON text, so each case controls its own quoting and escapes;
    // the second note is fixed so every case can check that it is read untouched.
    return R"([{"_id":"n1","noteTitle":)" + titleJson
           + R"(,"noteBody":"body","status":1,"createdAt":"2024-01-02T03:04:05.000Z","updatedAt":"2024-01-02T03:04:05.000Z"},)"
             R"({"_id":"n2","noteTitle":"Second","noteBody":"fine","status":1,"createdAt":"2024-01-02T03:04:05.000Z","updatedAt":"2024-01-02T03:04:05.000Z"}])";
}

// The EXPECTs inside report without aborting, and QList::value gives a default note for a missing
// index, so a list that lost a record still yields a title to compare.
std::string titleRead(const std::string &titleJson)
{
    const QList<GeneralNotes> notes = general_notes::generalNotesFromJson(noteWithTitle(titleJson));
    EXPECT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.value(1).noteTitle(), QStringLiteral("Second")) << "the sound record next to it is untouched";
    return notes.value(0).noteTitle().toStdString();
}

TEST(RecordTextLenience, OneBadCharacterSpoilsOnlyItselfNotTheList)
{
    const struct {
        const char *what;
        std::string json;
        std::string read;
    } cases[] = {
        {"invalid UTF-8 byte", "\"Ra\xFFhul\"", "Ra" + kReplacement + "hul"},
        {"cut multi-byte character at the end", "\"Rahul \xE0\xA4\"", "Rahul " + kReplacement + kReplacement},
        {"encoded surrogate", "\"a\xED\xA0\x80z\"", "a" + kReplacement + kReplacement + kReplacement + "z"},
        {"lone high surrogate escape", R"("Rahul \ud800")", "Rahul " + kReplacement},
        {"high surrogate before another escape", R"("x\ud800\u0041")", "x" + kReplacement + "A"},
        {"lone low surrogate escape", R"("\udc00y")", kReplacement + "y"},
        {"raw NUL", std::string("\"Ra") + '\0' + "hul\"", "Ra" + kReplacement + "hul"},
        {"raw tab", "\"Ra\thul\"", "Ra" + kReplacement + "hul"},
        // What is sound stays byte for byte.
        {"surrogate pair", R"("smile \ud83d\ude00")", "smile \xF0\x9F\x98\x80"},
        {"escaped quote and backslash", R"("a\"b\\c")", "a\"b\\c"},
        {"Devanagari", "\"\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xB9\xE0\xA5\x81\xE0\xA4\xB2\"",
         "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xB9\xE0\xA5\x81\xE0\xA4\xB2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(titleRead(c.json), c.read);
    }
}

TEST(RecordTextLenience, DirectionControlsAreLeftOutOfWhatIsHeld)
{
    // "Rahul <RLO>gnp.exe Sharma" would show as "Rahul amrahS exe.png".
    EXPECT_EQ(titleRead("\"Rahul \xE2\x80\xAEgnp.exe Sharma\""), "Rahul gnp.exe Sharma");
    EXPECT_EQ(titleRead(R"("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j")"), "abcdefghij");
    // The marks that only hint a direction stay.
    EXPECT_EQ(titleRead(R"("a\u200Fb\u200Ec")"), "a\xE2\x80\x8F"
                                                 "b\xE2\x80\x8E"
                                                 "c");
}

TEST(RecordTextBounds, ATextLongerThanAnyClubNeedsIsHeldCutAndMarked)
{
    const std::size_t bound = bounds::kRecordTextBytes;
    // Exactly the bound is held whole; one more and it is cut with an ellipsis.
    EXPECT_EQ(titleRead("\"" + std::string(bound, 'a') + "\""), std::string(bound, 'a'));
    // One byte over the bound gives a result of exactly bound bytes, so the ellipsis replaces the
    // tail instead of being appended after it.
    const std::string cut = titleRead("\"" + std::string(bound + 1, 'a') + "\"");
    EXPECT_EQ(cut.size(), bound);
    EXPECT_EQ(cut.substr(cut.size() - kEllipsis.size()), kEllipsis);

    // A 5 MB name of three-byte characters is cut where a character begins.
    std::string name;
    // 5 * 1024 * 1024 / 3 is 1747626 iterations, which builds 5242878 bytes of three-byte
    // characters.
    for (int i = 0; i < 5 * 1024 * 1024 / 3; ++i)
        name += "\xE0\xA4\xB0";
    const std::string held = titleRead("\"" + name + "\"");
    EXPECT_LE(held.size(), bound);
    // The held text must fill nearly the whole bound, so a cut made far earlier than needed also
    // fails.
    ASSERT_GT(held.size(), bound - 8);
    const std::string body = held.substr(0, held.size() - kEllipsis.size());
    // Every character is three bytes long, so a body length divisible by three means the cut fell
    // where a character begins.
    EXPECT_EQ(body.size() % 3, 0U) << "no character is split";
    EXPECT_EQ(body, name.substr(0, body.size()));
    // QString::fromStdString reads UTF-8 and replaces malformed bytes, so getting the same bytes
    // back shows the cut text is valid UTF-8.
    EXPECT_EQ(QString::fromStdString(held).toUtf8().toStdString(), held) << "the cut text is sound UTF-8";
}

}  // namespace
}  // namespace ferrowin::models::testing
