/*
 * Checks the record converters against the sample documents. A test parses a sample, changes one
 * place through a JSON pointer and runs the file's decoder. It then compares the written JSON at
 * that place, or checks that the refusal message names the key. Other tests cover the typed
 * accessors, copies, generic access by field name, the status-list row and the debug form. The
 * three helpers below are the common path, and refusal turns a thrown RecordError into its message
 * so that messages can be compared as text.
 */
#include "support/record_samples.h"

#include "app/dataModels/attendance.h"
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/member_info.h"
#include "app/dataModels/pdf_buffer.h"
#include "app/dataModels/staff_info.h"

#include <gtest/gtest.h>

#include <QDebug>

namespace ferrowin::models::testing {
namespace {

Json sampleDocument(std::string_view file)
{
    // The sample is parsed afresh on every call, so each case starts from the unchanged document.
    return Json::parse(recordSample(file).text);
}

Json decode(std::string_view file, const Json &document)
{
    // The edited document is dumped back to text because the sample's decoder reads text. The
    // result is the record's written JSON.
    return recordSample(file).decode(document.dump());
}

std::string refusal(std::string_view file, const Json &document)
{
    // Only RecordError is caught; any other exception still ends the test.
    try {
        decode(file, document);
    } catch (const RecordError &error) {
        return error.what();
    }
    // A success gives a marker text instead of an empty one, so a missing refusal shows up in the
    // failure message.
    return "(read without error)";
}

// A changed value at one place of a sample and what the record writes there.
struct ValueCase {
    const char *file;
    // A JSON pointer such as "/0/packagePrice"; list samples start with the element index.
    const char *pointer;
    // Replaces the sample's value at the pointer.
    Json value;
    const char *written;  // nullptr: the document is refused, naming the key
};

TEST(RecordValueTest, ReadsEachKindStrictly)
{
    // A whole number such as 1500 at a real key is written as 1500.0. 3.0 or 12.0 at an integer
    // key is refused, and so is a text "1500" at a real key.
    const ValueCase cases[] = {
        // A real key takes a whole number and writes it as a real.
        {"gym_packages", "/0/packagePrice", 1500, "1500.0"},
        {"member_transaction", "/0/transAmount", 500, "500.0"},
        {"business_info", "/walletAmount", 0, "0.0"},
        {"dashboard_data", "/todayCollection", 0, "0.0"},
        {"gym_packages", "/0/packagePrice", "1500", nullptr},
        // An integer key takes no fraction part, not even .0.
        {"business_info", "/regFee", 500, "500"},
        {"business_info", "/regFee", 500.5, nullptr},
        {"gym_packages", "/0/packageDuration", 3.0, nullptr},
        {"member_info", "/0/memberNo", 12.0, nullptr},
        {"member_info", "/0/memberNo", 18446744073709551615ULL, nullptr},
        {"master_version", "/forceUpdate", "true", nullptr},
        {"member_measurement", "/0/measureWeight", 72, nullptr},
        {"master_version", "/specialMessage", "", "\"\""},
        // Lists and maps are kept element by element; null is not an empty list.
        {"member_info", "/0/memberDocuments", Json::array(), "[]"},
        {"member_info", "/0/memberDocuments", nullptr, nullptr},
        {"access_controls", "/0/pageControls", Json::object(), "{}"},
        {"access_controls", "/0/activityControls", nullptr, nullptr},
        {"access_controls", "/0/activityControls", {{"add_data", "yes"}}, R"({"add_data":"yes"})"},
        {"dashboard_data", "/visitGraph", Json::array(), "[]"},
        // The one-time code is taken as it comes.
        {"staff_info", "/0/otp", 4821, "4821"},
        {"staff_info", "/0/otp", "4821", "\"4821\""},
        {"staff_info", "/0/otp", nullptr, "null"},
        // Embedded records are required where the server embeds them.
        {"member_subscription", "/0/subsPackage", "65e6f1a2b3c4d5e6f7a8b9c1", nullptr},
        {"member_transaction", "/0/transPaymentMethod", "65e6f1a2b3c4d5e6f7a8b9d1", nullptr},
        {"payment_transaction", "/0/memberId", "65e6f1a2b3c4d5e6f7a8b901", nullptr},
        {"staff_info", "/0/accessLevel", "65e6f1a2b3c4d5e6f7a8ba61", nullptr},
        {"purpose", "/0/workoutFriday", {"65e6f1a2b3c4d5e6f7a8ba41"}, nullptr},
        {"member_and_subscriptions", "/0/subscriptions/0/subsPaymentMethod", 5, nullptr},
        // Date-times: offsets become universal time; the two date fields keep their own day.
        {"member_info", "/0/memberDob", "1990-07-14T05:30:00+05:30", "\"1990-07-14T00:00:00.000Z\""},
        {"member_info", "/0/memberDob", "1990-07-14", "\"1990-07-14T00:00:00.000\""},
        {"member_info", "/0/memberDob", "14-07-1990", nullptr},
        {"member_info", "/0/memberDob", "1990-02-30T00:00:00.000Z", nullptr},
        {"member_and_subscriptions", "/0/subscriptions/0/creationDate", "2024-03-05T23:30:00.000Z", "\"2024-03-05\""},
        {"dashboard_data", "/visitGraph/0/date", "2024-03-05T23:30:00.000Z", "\"2024-03-05\""},
        {"dashboard_data", "/visitGraph/0/date", "2024-03-05", "\"2024-03-05\""},
        {"dashboard_data", "/visitGraph/0/date", "March 5", nullptr},
        // Document bytes are bytes: nothing outside 0-255 is cut down to one.
        {"pdf_buffer", "/pdfServerBuffer/data", Json::array(), "[]"},
        {"pdf_buffer", "/pdfServerBuffer/data", {0, 255}, "[0,255]"},
        {"pdf_buffer", "/pdfServerBuffer/data", {37, 256}, nullptr},
        {"pdf_buffer", "/pdfServerBuffer/data", {-1}, nullptr},
        {"pdf_buffer", "/pdfServerBuffer/data", {37.0}, nullptr},
        {"pdf_buffer", "/pdfServerBuffer/data", {"37"}, nullptr},
    };
    for (const ValueCase &c : cases) {
        const Json::json_pointer at(c.pointer);
        SCOPED_TRACE(std::string(c.file) + c.pointer + " = " + c.value.dump());
        Json document = sampleDocument(c.file);
        // Assigning through the pointer replaces only that one value and leaves the rest of the
        // sample as it was.
        document[at] = c.value;
        if (c.written == nullptr) {
            const std::string reason = refusal(c.file, document);
            // The last pointer token, for example "packagePrice", must appear as key
            // "packagePrice" anywhere in the message, after any outer path.
            EXPECT_NE(reason.find("key \"" + at.back() + "\""), std::string::npos) << reason;
            continue;
        }
        // Only the changed place is compared, so the rest of the written record is not checked
        // here.
        EXPECT_EQ(decode(c.file, document)[at].dump(), c.written);
    }
}

// The keys that may be null may also be absent: they read as empty and are written as
// null in their own place.
TEST(RecordValueTest, NullableKeysMayBeAbsentAndAreWrittenAsNullInPlace)
{
    const struct {
        const char *file;
        const char *pointer;
    } cases[] = {
        {"member_subscription", "/0/subsPaymentMethod"},
        {"member_and_subscriptions", "/0/subscriptions/1/subsPaymentMethod"},
        {"member_transaction", "/0/transPaymentMethod"},
        {"payment_transaction", "/0/transPaymentMethod"},
        // A member's anniversary and follow-up day are unset until someone enters them.
        {"member_info", "/1/memberAnniversary"},
        {"member_info", "/1/memberEnquiryFollowUpDate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        const Json::json_pointer at(c.pointer);
        Json expected = sampleDocument(c.file);
        // The expected document has null at the place.
        expected[at] = nullptr;
        Json absent = expected;
        // The absent document has the key erased from its enclosing object. Decoding it must give
        // null at the same place, and comparing dumps also checks the key order.
        absent[at.parent_pointer()].erase(at.back());
        EXPECT_EQ(decode(c.file, absent).dump(), expected.dump());
    }
}

TEST(RecordValueTest, KeysTheRecordDoesNotNameAreNotWrittenBack)
{
    for (const RecordSample &sample : recordSamples()) {
        SCOPED_TRACE(sample.name);
        Json document = Json::parse(sample.text);
        Json &record = document.is_array() ? document[0] : document;
        // When a sample already has memberId it is assigned to itself and stays the same.
        // Otherwise a text is added, which must be dropped rather than read.
        record["memberId"] = record.contains("memberId") ? record["memberId"] : Json("a member's plan");
        // emplace never overwrites an existing key, so these only add keys the sample lacks.
        record.emplace("__v", 3);
        record.emplace("addedLater", Json::object());
        // The decoded output must equal the unchanged sample.
        EXPECT_EQ(sample.decode(document.dump()).dump(), Json::parse(sample.text).dump());
    }
}

TEST(RecordValueTest, EmptyPagesGiveEmptyLists)
{
    for (const RecordSample &sample : recordSamples()) {
        // Only list samples are tried. For them the text "[]" must decode to an empty array.
        if (Json::parse(sample.text).is_array())
            EXPECT_EQ(sample.decode("[]"), Json::array()) << sample.name;
    }
}

// A failure names each record and key on the way down, and the element of the page.
TEST(RecordErrorTest, NamesTheRecordsAndKeysOnTheWayDown)
{
    // Each level adds its part in front, outer first: element index, record name, key, and again
    // for the nested list.
    Json page = sampleDocument("member_and_subscriptions");
    page[0]["subscriptions"][1].erase("creationDate");
    EXPECT_EQ(
        refusal("member_and_subscriptions", page),
        R"(element 0: MemberAndSubscriptions: key "subscriptions": element 1: Subscription: key "creationDate": missing)");

    Json member = sampleDocument("member_info");
    member[1]["memberName"] = 7;
    EXPECT_EQ(refusal("member_info", member),
              R"(element 1: MemberInfo: key "memberName": expected text, found integer)");

    Json bytes = sampleDocument("pdf_buffer");
    // A byte value past 255 is refused, and the message names its element.
    bytes["pdfServerBuffer"]["data"][2] = 300;
    EXPECT_EQ(
        refusal("pdf_buffer", bytes),
        R"(PdfBuffer: key "pdfServerBuffer": PdfServerBuffer: key "data": element 2: byte value 300 outside 0-255)");

    // nullptr becomes JSON null, so the dumped text is "null" and no key is named.
    EXPECT_EQ(refusal("business_info", nullptr), "BusinessInfo: expected an object, found null");
}

TEST(RecordAccessTest, TypedFieldsHoldTheReadValues)
{
    const QList<member_info::MemberInfo> members = member_info::memberInfoFromJson(recordSample("member_info").text);
    ASSERT_EQ(members.size(), 2);
    const member_info::MemberInfo &member = members[0];
    EXPECT_EQ(member.id(), QStringLiteral("65e6f1a2b3c4d5e6f7a8b901"));
    EXPECT_EQ(member.memberNo(), 1042);
    // The date of birth in the sample carries a designator and reads as universal time. The
    // follow-up date has none and reads as local.
    EXPECT_TRUE(member.memberDob().isUtc());
    EXPECT_EQ(member.memberDob().date(), QDate(1990, 7, 14));
    ASSERT_TRUE(member.memberEnquiryFollowUpDate().has_value());
    EXPECT_FALSE(member.memberEnquiryFollowUpDate()->isUtc());
    EXPECT_EQ(member.memberDocuments().size(), 2u);
    EXPECT_EQ(members[1].memberName(), QString::fromUtf8("Sūrya Prakāsh \"Jr\""));
    EXPECT_EQ(members[1].status(), 2);

    const pdf_buffer::PdfBuffer pdf = pdf_buffer::pdfBufferFromJson(recordSample("pdf_buffer").text);
    // The explicit length of 11 keeps the embedded zero byte and the 0xff byte in the expected
    // bytes.
    EXPECT_EQ(pdf.pdfServerBuffer().data(), QByteArray("%PDF-1.7\n\0\xff", 11));

    const QList<member_and_subscriptions::MemberAndSubscriptions> rows =
        member_and_subscriptions::memberAndSubscriptionsFromJson(recordSample("member_and_subscriptions").text);
    EXPECT_EQ(rows[0].subscriptions()[0].subsPaymentMethod(), QStringLiteral("65e6f1a2b3c4d5e6f7a8b9d1"));
}

// A record copied from another, or assigned another, keeps the values once the other is gone.
TEST(RecordAccessTest, CopiesOutliveTheirOriginal)
{
    const Json expected = sampleDocument("member_info")[1];
    std::optional<member_info::MemberInfo> copied;
    // Assigned starts from another element, so the later assignment really replaces its values.
    member_info::MemberInfo assigned = member_info::memberInfoFromJson(recordSample("member_info").text)[0];
    {
        const QList<member_info::MemberInfo> members =
            member_info::memberInfoFromJson(recordSample("member_info").text);
        copied.emplace(members[1]);
        // Both the copy and the assignment come from a list that is destroyed at the end of the
        // block.
        assigned = members[1];
    }
    EXPECT_EQ(copied->toJson(), expected);
    EXPECT_EQ(assigned.toJson(), expected);
    EXPECT_EQ(assigned.memberName(), QString::fromUtf8("Sūrya Prakāsh \"Jr\""));
}

// Code that does not know a record's class reads its fields by name and its written map.
TEST(RecordAccessTest, GenericCodeReadsFieldsByName)
{
    const QList<gym_packages::GymPackages> packages =
        gym_packages::gymPackagesFromJson(recordSample("gym_packages").text);
    // Read through the base Record, with no knowledge of the concrete class.
    const Record &record = packages[0];
    EXPECT_EQ(record.field("id"), Json("65e6f1a2b3c4d5e6f7a8b9c1"));
    EXPECT_EQ(record.field("packagePrice"), Json(4500.5));
    EXPECT_EQ(record.field("packageDuration"), Json(3));
    EXPECT_EQ(record.field("status"), Json(1));
    // Fields are looked up by the record's own names. The server's "_id" is not one, and a key the
    // record does not name gives nullopt.
    EXPECT_EQ(record.field("_id"), std::nullopt);
    EXPECT_EQ(record.field("memberId"), std::nullopt);
    EXPECT_EQ(record.toJson(), Json::parse(recordSample("gym_packages").text)[0]);

    // The encoder writes records in their written form wherever they stand.
    const QList<member_info::MemberInfo> members = member_info::memberInfoFromJson(recordSample("member_info").text);
    const Json body = {{"parentCallback", {{"useProfileData", members[0]}}}, {"all", members}};
    EXPECT_EQ(body["parentCallback"]["useProfileData"], members[0].toJson());
    // A list of records is encoded as the array, equal to the whole sample.
    EXPECT_EQ(body["all"], Json::parse(recordSample("member_info").text));
}

// A status-list row's written map reads as a member; the status list's member keys and
// the member record's stay in step.
TEST(RecordAccessTest, StatusListRowReadsAsTheMember)
{
    // The row is decoded first, so only its written form is read as a member.
    const Json row = decode("member_and_subscriptions", sampleDocument("member_and_subscriptions"))[0];
    const member_info::MemberInfo member = member_info::MemberInfo::fromJson(row);
    Json expected = Json::object();
    // Expected keeps, in the row's order, the row keys that the member writes. Comparing dumps
    // then checks both the values and the order.
    for (const auto &[key, value] : row.items()) {
        if (member.toJson().contains(key))
            expected[key] = value;
    }
    // The count pins the member record at 32 keys, so a key added to only one of the two records
    // is caught.
    EXPECT_EQ(member.toJson().size(), 32u);
    EXPECT_EQ(member.toJson().dump(), expected.dump());
    // The row's member part must also equal the first member_info sample, so the two samples
    // describe the same member.
    EXPECT_EQ(member.toJson().dump(), sampleDocument("member_info")[0].dump());
}

TEST(RecordAccessTest, AttendanceMemberNeedsItsGreetingFlags)
{
    Json page = sampleDocument("attendance");
    // The embedded attendance member requires birthdayWished, while MemberInfo::fromJson reads the
    // same object without it.
    page[0]["memberId"].erase("birthdayWished");
    EXPECT_NE(refusal("attendance", page).find(R"(key "memberId": MemberId: key "birthdayWished": missing)"),
              std::string::npos);
    EXPECT_NO_THROW(member_info::MemberInfo::fromJson(page[0]["memberId"]));
}

TEST(RecordAccessTest, DebugStreamShowsTheLogForm)
{
    const QList<staff_info::StaffInfo> staff = staff_info::staffInfoFromJson(recordSample("staff_info").text);
    QString logged;
    // QDebug writes into the QString. trimmed removes the spacing QDebug adds, so the text can be
    // compared with describe().
    QDebug(&logged) << staff[0];
    EXPECT_EQ(logged.trimmed(), staff[0].describe());
    EXPECT_TRUE(logged.contains(QLatin1String("staffName: \"Meera\""))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QLatin1String("accessName: \"Front desk\""))) << logged.toStdString();
    // No text containing SECRET may reach the logged form.
    EXPECT_FALSE(logged.contains(QLatin1String("SECRET"))) << logged.toStdString();
}

}  // namespace
}  // namespace ferrowin::models::testing
