/*
 * Declares the fields and kinds of every collection in one table, built once on first use, and
 * answers lookups on it. isKeptBack marks password fields, the "otp" key and internal fields,
 * which isReadable and the reply key lists leave out. replyKeys builds each collection's
 * returnable keys in declaration order and caches them in a static map; memberInfoKeys and
 * attendanceMemberKeys use only the first 32 member fields, the second with the two wish flags in
 * front. Field order therefore matters: it fixes reply key order and which member fields fall
 * inside the first 32.
 */
#include "schema.h"

#include <algorithm>
#include <map>

namespace standin {
namespace {

// Each helper makes a Field of one kind with no target collection; only nullableDateTime sets the
// fourth member to true.
Field text(std::string key)
{
    return {std::move(key), Kind::Text};
}
Field integer(std::string key)
{
    return {std::move(key), Kind::Integer};
}
Field real(std::string key)
{
    return {std::move(key), Kind::Real};
}
Field boolean(std::string key)
{
    return {std::move(key), Kind::Boolean};
}
Field dateTime(std::string key)
{
    return {std::move(key), Kind::DateTime};
}
Field nullableDateTime(std::string key)
{
    return {std::move(key), Kind::DateTime, {}, true};
}

// The three stamps are appended last, after the collection's own fields.
std::vector<Field> withStamps(std::vector<Field> fields)
{
    fields.push_back(integer("status"));
    fields.push_back(dateTime("createdAt"));
    fields.push_back(dateTime("updatedAt"));
    return fields;
}

// The first 32 entries end at updatedAt, so the three flags after it are left out of
// memberInfoKeys.
std::vector<Field> memberFields()
{
    return {
        text("_id"),
        text("memberContact"),
        integer("status"),
        dateTime("createdAt"),
        boolean("isNotInterested"),
        text("memberAdditionalContact"),
        text("memberAddress"),
        nullableDateTime("memberAnniversary"),
        text("memberBiometricCode"),
        text("memberBloodGp"),
        text("countryCode"),
        dateTime("memberDob"),
        {"memberDocuments", Kind::List},
        text("memberEmail"),
        boolean("memberEnquiryFollowUp"),
        nullableDateTime("memberEnquiryFollowUpDate"),
        text("memberEnquiryPackage"),
        text("memberEnquiryResponse"),
        dateTime("memberEntryDate"),
        text("memberFavourName"),
        text("memberFavourOf"),
        text("memberMarital"),
        text("memberName"),
        integer("memberNo"),
        text("memberOccupation"),
        {"memberPassword", Kind::Password},
        text("memberPurpose"),
        text("memberQuery"),
        text("memberReferredBy"),
        text("profileImage"),
        text("regNo"),
        dateTime("updatedAt"),
        // Kept with the member for the status lists and attendance marks, which carry them.
        boolean("anniversaryWished"),
        boolean("birthdayWished"),
        boolean("isFreeze"),
    };
}

// subsPackage names GymPackage as its target; subsPaymentMethod declares none.
std::vector<Field> subscriptionFields()
{
    return {
        text("_id"),
        text("memberId"),
        integer("subsRegFee"),
        {"subsPackage", Kind::Ref, "GymPackage"},
        real("subsBasicPrice"),
        real("subsGstPrice"),
        real("subsNetPrice"),
        real("subsDiscountPrice"),
        real("subsNetPayable"),
        real("subsPaidAmount"),
        real("subsBalanceAmount"),
        {"subsPaymentMethod", Kind::NullableRef},
        dateTime("subsActivation"),
        dateTime("subsExpiry"),
        boolean("isFreeze"),
        text("remarks"),
        text("transId"),
        text("invNumberDisplay"),
        text("gstType"),
        integer("status"),
        dateTime("createdAt"),
        dateTime("updatedAt"),
        dateTime("creationDate"),
    };
}

// The nutrition and workout keys are day names joined to a prefix, the same keys documentLines
// builds when printing a plan; each workout day lists ExercisePlan ids.
std::vector<Field> purposeFields()
{
    std::vector<Field> fields{text("_id"), text("purposeName"), text("profileImage")};
    static const char *days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (const char *day : days)
        fields.push_back(text(std::string("nutrition") + day));
    for (const char *day : days)
        fields.push_back({std::string("workout") + day, Kind::RefList, "ExercisePlan"});
    fields.push_back(text("entryType"));
    fields = withStamps(std::move(fields));
    // memberId comes after the stamps, so it is last in reply key order.
    fields.push_back(text("memberId"));  // a member's own plan; empty for a preset goal
    return fields;
}

// All 22 measurement values are declared as text.
std::vector<Field> measurementFields()
{
    std::vector<Field> fields{text("_id"), text("memberId"), dateTime("measureDate")};
    for (const char *key :
         {"measureWeight",      "measureHeight",        "measureNeck",       "measureShoulder", "measureChestExtended",
          "measureChestNormal", "measureForearms",      "measureBiceps",     "measureWrist",    "measureUpperAbs",
          "measureLowerAbs",    "measureWaist",         "measureHips",       "measureThigh",    "measureCalves",
          "measureAnkles",      "measureBloodPressure", "measureSugarLevel", "measureFat",      "measureBmi",
          "measureBmr",         "measureMedical"})
        fields.push_back(text(key));
    fields.push_back(text("profileImage"));
    return withStamps(std::move(fields));
}

// smsLimit is the counter the message routes spend one unit at a time; mailPass is a password
// field and so is kept back from replies.
std::vector<Field> businessFields()
{
    std::vector<Field> fields{text("_id")};
    for (const char *key : {"countryCode",
                            "businessName",
                            "businessTagline",
                            "businessContact",
                            "businessAdditionalContact",
                            "businessWebsite",
                            "businessEmail",
                            "ownerName",
                            "address",
                            "city",
                            "state",
                            "country",
                            "pinCode",
                            "mapLocation",
                            "twitterBusiness",
                            "facebookBusiness",
                            "instagramBusiness",
                            "whatsappBusiness",
                            "profileImage",
                            "businessGst",
                            "invoiceWishes",
                            "termsConditions"})
        fields.push_back(text(key));
    fields.push_back(integer("regFee"));
    fields.push_back(text("regPrefix"));
    for (const char *key : {"bankName", "bankBranchName", "bankType", "bankHolder", "bankNumber", "bankIfsc"})
        fields.push_back(text(key));
    for (const char *key : {"printLogo", "printBankDetails", "smsOnSubscription", "smsOnBirthday", "smsOnAnniversary",
                            "smsOnExpiring", "smsOnExpired", "emailOnLogin"})
        fields.push_back(boolean(key));
    fields.push_back(text("mailUser"));
    fields.push_back({"mailPass", Kind::Password});
    for (const char *key : {"appId", "appAuthId", "smsSenderId"})
        fields.push_back(text(key));
    fields.push_back(integer("smsLimit"));
    fields.push_back(real("walletAmount"));
    fields.push_back(text("softVersion"));
    return withStamps(std::move(fields));
}

// Collections are listed in the order findSchema scans them.
std::vector<CollectionSchema> buildSchemas()
{
    return {
        {"MemberInfo", memberFields()},
        {"MemberSubscription", subscriptionFields()},
        {"MemberTransaction",
         {text("_id"),
          text("memberId"),
          dateTime("transDate"),
          real("transAmount"),
          text("transDescription"),
          text("transType"),
          text("transSource"),
          {"transPaymentMethod", Kind::NullableRef, "PaymentMethod"},
          text("entryType"),
          text("profileImage"),
          integer("status"),
          dateTime("createdAt"),
          dateTime("updatedAt"),
          // The subscription whose sale wrote the entry, so that the ledger follows the subscription.
          {"saleOf", Kind::Text, {}, false, true}}},
        {"MemberAttendance",
         {text("_id"),
          dateTime("attendanceDate"),
          {"memberId", Kind::Ref, "MemberInfo"},
          dateTime("createdAt"),
          integer("status"),
          dateTime("updatedAt")}},
        {"MemberMeasurement", measurementFields()},
        {"MemberMedia", withStamps({text("_id"), text("memberId"), dateTime("mediaDate"), text("profileImage"),
                                    text("remarks"), text("entryType")})},
        {"GymPackage", withStamps({text("_id"), text("packageName"), text("packageDetails"),
                                   text("packageDurationUnit"), integer("packageDuration"), real("packagePrice"),
                                   text("packageGst"), text("profileImage"), text("hsn")})},
        {"PaymentMethod", withStamps({text("_id"), text("methodName"), text("remarks")})},
        {"Purpose", purposeFields()},
        {"ExercisePlan",
         withStamps({text("_id"), text("exercisePlanName"), text("profileImage"), {"exercisePlan", Kind::Entries}})},
        {"Exercise",
         withStamps({text("_id"), text("exerciseName"), text("exerciseDescription"), text("profileImage")})},
        {"GeneralNote", withStamps({text("_id"), text("noteTitle"), text("noteBody")})},
        {"AccessLevel",
         withStamps({text("_id"), text("accessName"), {"pageControls", Kind::Map}, {"activityControls", Kind::Map}})},
        {"AdminStaff",
         {text("_id"),
          text("staffName"),
          text("staffContact"),
          {"staffPassword", Kind::Password},
          text("profileImage"),
          {"accessLevel", Kind::Ref, "AccessLevel"},
          {"otp", Kind::Any},
          integer("status"),
          dateTime("createdAt"),
          dateTime("updatedAt")}},
        {"BusinessInfo", businessFields()},
    };
}

// Takes the first count fields in order; count must not exceed fields.size(), as fields[i] is not
// bounds-checked.
std::vector<std::string> replyKeysOf(const std::vector<Field> &fields, std::size_t count)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i)
        if (!isKeptBack(fields[i]))
            keys.push_back(fields[i].key);
    return keys;
}

}  // namespace

// Linear scan; the first field with the key wins.
const Field *CollectionSchema::find(std::string_view key) const
{
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const Field &f) { return f.key == key; });
    return it == fields.end() ? nullptr : &*it;
}

const std::vector<CollectionSchema> &allSchemas()
{
    // A function-local static, so the table is built once, on the first call.
    static const std::vector<CollectionSchema> schemas = buildSchemas();
    return schemas;
}

// Returns null for an unknown name; callers in these files dereference the result directly, so the
// names they pass must be declared here.
const CollectionSchema *findSchema(std::string_view collection)
{
    for (const auto &schema : allSchemas())
        if (schema.name == collection)
            return &schema;
    return nullptr;
}

bool isKeptBack(const Field &field)
{
    return field.kind == Kind::Password || field.key == "otp" || field.internal;
}

// Only the part before the first '.' is checked: "memberPassword.x" is refused, while a key with
// no declared field is readable.
bool isReadable(const CollectionSchema &schema, std::string_view path)
{
    const Field *field = schema.find(path.substr(0, path.find('.')));
    return !field || !isKeptBack(*field);
}

const std::vector<std::string> &replyKeys(const std::string &collection)
{
    static const std::map<std::string, std::vector<std::string>> keys = [] {
        std::map<std::string, std::vector<std::string>> byCollection;
        for (const CollectionSchema &schema : allSchemas())
            byCollection[schema.name] = replyKeysOf(schema.fields, schema.fields.size());
        return byCollection;
    }();
    // at throws std::out_of_range for a collection that is not declared.
    return keys.at(collection);
}

const std::vector<std::string> &memberInfoKeys()
{
    // The first 32 member fields run up to updatedAt; dropping memberPassword leaves 31 keys.
    static const std::vector<std::string> keys = replyKeysOf(memberFields(), 32);
    return keys;
}

const std::vector<std::string> &attendanceMemberKeys()
{
    static const std::vector<std::string> keys = [] {
        // The two wish flags come first, then the 31 member keys, 33 in all.
        std::vector<std::string> k{"birthdayWished", "anniversaryWished"};
        const auto &member = memberInfoKeys();
        k.insert(k.end(), member.begin(), member.end());
        return k;
    }();
    return keys;
}

}  // namespace standin
