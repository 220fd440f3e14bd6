#include "support/record_samples.h"

#include "app/dataModels/access_controls.h"
#include "app/dataModels/attendance.h"
#include "app/dataModels/business_info.h"
#include "app/dataModels/dashboard_data.h"
#include "app/dataModels/exercise.h"
#include "app/dataModels/exercise_plan.h"
#include "app/dataModels/general_notes.h"
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/master_version.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/member_info.h"
#include "app/dataModels/member_measurement.h"
#include "app/dataModels/member_media.h"
#include "app/dataModels/member_subscription.h"
#include "app/dataModels/member_transaction.h"
#include "app/dataModels/payment_methods.h"
#include "app/dataModels/payment_transaction.h"
#include "app/dataModels/pdf_buffer.h"
#include "app/dataModels/purpose.h"
#include "app/dataModels/single_staff_info.h"
#include "app/dataModels/staff_info.h"

#include <algorithm>
#include <set>

namespace ferrowin::models::testing {

namespace {

// The pieces of a member document, so that the member snapshots of other records carry
// the same member. Dates come in the server's forms: universal time with and without
// microseconds, and local time without a zone.
const std::string kMemberHead = R"("_id":"65e6f1a2b3c4d5e6f7a8b901","memberContact":"9876543210","status":1)";
const std::string kMemberCreated = R"("createdAt":"2024-03-05T18:30:00.000Z")";
const std::string kMemberTail = R"("isNotInterested":false,"memberAdditionalContact":"9123456780",
"memberAddress":"12 MG Road, Pune","memberAnniversary":"2015-11-20T00:00:00.000Z","memberBiometricCode":"B-1042",
"memberBloodGp":"O+","countryCode":"91","memberDob":"1990-07-14T00:00:00.000Z",
"memberDocuments":["aadhaar-1042.pdf",{"name":"pan.pdf","pages":2,"verified":true}],"memberEmail":"ravi@example.com",
"memberEnquiryFollowUp":false,"memberEnquiryFollowUpDate":"2024-03-12T10:00:00.000","memberEnquiryPackage":"",
"memberEnquiryResponse":"","memberEntryDate":"2024-03-05T00:00:00.000Z","memberFavourName":"Suresh Kumar",
"memberFavourOf":"S/O","memberMarital":"MARRIED","memberName":"Ravi Kumar","memberNo":1042,
"memberOccupation":"Engineer","memberPassword":"SECRET-member-hash","memberPurpose":"65e6f1a2b3c4d5e6f7a8b9aa",
"memberQuery":"","memberReferredBy":"Anita","profileImage":"member-1042.jpg","regNo":"GYM1042",
"updatedAt":"2024-03-06T09:15:42.123456Z")";

std::string member()
{
    return "{" + kMemberHead + "," + kMemberCreated + "," + kMemberTail + "}";
}

const std::string kEnquiry = R"({"_id":"65e6f1a2b3c4d5e6f7a8b902","memberContact":"9988776655","status":2,
"createdAt":"2024-03-07T11:00:00.000Z","isNotInterested":true,"memberAdditionalContact":"","memberAddress":"",
"memberAnniversary":"1970-01-01T00:00:00.000Z","memberBiometricCode":"","memberBloodGp":"NOT KNOWN","countryCode":"91",
"memberDob":"2001-02-03T00:00:00.000Z","memberDocuments":[],"memberEmail":"","memberEnquiryFollowUp":true,
"memberEnquiryFollowUpDate":"2024-03-09T04:30:00.000Z","memberEnquiryPackage":"65e6f1a2b3c4d5e6f7a8b9c1",
"memberEnquiryResponse":"Will visit on Saturday","memberEntryDate":"2024-03-07T00:00:00.000Z",
"memberFavourName":"","memberFavourOf":"D/O","memberMarital":"SINGLE","memberName":"Sūrya Prakāsh \"Jr\"",
"memberNo":0,"memberOccupation":"Student","memberPassword":"SECRET-enquiry-hash","memberPurpose":"",
"memberQuery":"Evening batch?","memberReferredBy":"","profileImage":"","regNo":"",
"updatedAt":"2024-03-07T11:00:00.000Z"})";

const std::string kPackage =
    R"({"_id":"65e6f1a2b3c4d5e6f7a8b9c1","packageName":"Quarterly","packageDetails":"Gym floor and cardio",
"packageDurationUnit":"Months","packageDuration":3,"packagePrice":4500.5,"packageGst":"IN","profileImage":"quarterly.png",
"hsn":"999723","status":1,"createdAt":"2024-01-02T08:00:00.000Z","updatedAt":"2024-01-02T08:00:00.000Z"})";

const std::string kPaymentMethod = R"({"_id":"65e6f1a2b3c4d5e6f7a8b9d1","methodName":"Cash","remarks":"Front desk",
"status":1,"createdAt":"2024-01-02T08:00:00.000Z","updatedAt":"2024-01-02T08:00:00.000Z"})";

// Keys 5 to 22 of a subscription, shared by both subscription records.
const std::string kSubscriptionTail = R"("subsBasicPrice":3813.98,"subsGstPrice":686.52,"subsNetPrice":5000.5,
"subsDiscountPrice":0.0,"subsNetPayable":5000.5,"subsPaidAmount":3000.0,"subsBalanceAmount":2000.5,
"subsPaymentMethod":"65e6f1a2b3c4d5e6f7a8b9d1","subsActivation":"2024-03-05T00:00:00.000Z",
"subsExpiry":"2024-06-04T00:00:00.000Z","isFreeze":false,"remarks":"","transId":"TXN-88",
"invNumberDisplay":"INV/2024/88","gstType":"SGST","status":1,"createdAt":"2024-03-05T18:30:00.000Z",
"updatedAt":"2024-03-05T18:30:00.000Z")";

const std::string kSubscriptionHead =
    R"("_id":"65e6f1a2b3c4d5e6f7a8b9e1","memberId":"65e6f1a2b3c4d5e6f7a8b901","subsRegFee":500)";

std::string memberAndSubscriptions()
{
    const std::string subscription = "{" + kSubscriptionHead + R"(,"subsPackage":"65e6f1a2b3c4d5e6f7a8b9c1",)"
                                     + kSubscriptionTail + R"(,"creationDate":"2024-03-05"})";
    return "[{" + kMemberHead + R"(,"anniversaryWished":false,"birthdayWished":true,)" + kMemberCreated + ","
           + kMemberTail + ",\"subscriptions\":[" + subscription + "," + subscription
           + R"(],"isFreeze":false,"totalDebit":5500.5,"totalCredit":3000.25}])";
}

std::string memberSubscription()
{
    return "[{" + kSubscriptionHead + ",\"subsPackage\":" + kPackage + "," + kSubscriptionTail + "}]";
}

const std::string kLedgerMoney = R"("transDate":"2024-03-05T18:30:00.000Z","transAmount":499.5,
"transDescription":"March fees","transType":"Credit","transSource":"Payment")";
const std::string kLedgerTail = R"("entryType":"SUBSCRIPTION","profileImage":"","status":1,
"createdAt":"2024-03-05T18:30:00.000Z","updatedAt":"2024-03-05T18:30:00.000Z")";

std::string memberTransaction()
{
    return R"([{"_id":"65e6f1a2b3c4d5e6f7a8b9f1","memberId":"65e6f1a2b3c4d5e6f7a8b901",)" + kLedgerMoney
           + ",\"transPaymentMethod\":" + kPaymentMethod + "," + kLedgerTail + "}]";
}

std::string paymentTransaction()
{
    return R"([{"_id":"65e6f1a2b3c4d5e6f7a8b9f1","memberId":)" + member() + "," + kLedgerMoney + "," + kLedgerTail
           + ",\"transPaymentMethod\":" + kPaymentMethod + "}]";
}

std::string attendance()
{
    return R"([{"_id":"65e6f1a2b3c4d5e6f7a8ba01","attendanceDate":"2024-03-05T00:00:00.000Z","memberId":{"birthdayWished":false,"anniversaryWished":true,)"
           + kMemberHead + "," + kMemberCreated + "," + kMemberTail
           + R"(},"createdAt":"2024-03-05T03:31:07.000Z","status":1,"updatedAt":"2024-03-05T03:31:07.000Z"}])";
}

const std::string kMeasurement = R"([{"_id":"65e6f1a2b3c4d5e6f7a8ba11","memberId":"65e6f1a2b3c4d5e6f7a8b901",
"measureDate":"2024-03-05T00:00:00.000Z","measureWeight":"72.5","measureHeight":"175","measureNeck":"38",
"measureShoulder":"46","measureChestExtended":"102","measureChestNormal":"96","measureForearms":"29",
"measureBiceps":"34","measureWrist":"17","measureUpperAbs":"84","measureLowerAbs":"86","measureWaist":"82",
"measureHips":"95","measureThigh":"55","measureCalves":"37","measureAnkles":"22","measureBloodPressure":"120/80",
"measureSugarLevel":"95","measureFat":"18","measureBmi":"23.7","measureBmr":"1700","measureMedical":"None",
"profileImage":"measure-1.jpg","status":1,"createdAt":"2024-03-05T18:30:00.000Z","updatedAt":"2024-03-05T18:30:00.000Z"}])";

const std::string kMedia = R"([{"_id":"65e6f1a2b3c4d5e6f7a8ba21","memberId":"65e6f1a2b3c4d5e6f7a8b901",
"mediaDate":"2024-03-05T00:00:00.000Z","profileImage":"doc-1.pdf","remarks":"Medical certificate",
"entryType":"DOCUMENT","status":1,"createdAt":"2024-03-05T18:30:00.000Z","updatedAt":"2024-03-05T18:30:00.000Z"}])";

const std::string kExerciseEntry = R"({"exerciseId":"65e6f1a2b3c4d5e6f7a8ba31","exerciseSet":"3","exerciseRep":"12",
"exerciseTempo":"2-0-2","exerciseRest":"60s","_id":"65e6f1a2b3c4d5e6f7a8ba32"})";

std::string storedPlan()
{
    return R"({"_id":"65e6f1a2b3c4d5e6f7a8ba41","exercisePlanName":"Push day","profileImage":"push.png","exercisePlan":[)"
           + kExerciseEntry + "," + kExerciseEntry
           + R"(],"status":1,"createdAt":"2024-02-01T06:00:00.000Z","updatedAt":"2024-02-01T06:00:00.000Z"})";
}

std::string purpose()
{
    const std::string day = "[" + storedPlan() + "]";
    return R"([{"_id":"65e6f1a2b3c4d5e6f7a8b9aa","purposeName":"Weight loss","profileImage":"loss.png",
"nutritionMonday":"Oats","nutritionTuesday":"Eggs","nutritionWednesday":"Salad","nutritionThursday":"Dal",
"nutritionFriday":"Fish","nutritionSaturday":"Fruit","nutritionSunday":"Rest day",
"workoutMonday":)"
           + day + R"(,"workoutTuesday":[],"workoutWednesday":)" + day
           + R"(,"workoutThursday":[],"workoutFriday":[],"workoutSaturday":[],"workoutSunday":[],
"entryType":"MASTER","status":1,"createdAt":"2024-02-01T06:00:00.000Z","updatedAt":"2024-02-01T06:00:00.000Z"}])";
}

const std::string kExercise = R"([{"_id":"65e6f1a2b3c4d5e6f7a8ba31","exerciseName":"Bench press",
"exerciseDescription":"Flat bench, barbell","profileImage":"bench.png","status":1,
"createdAt":"2024-02-01T06:00:00.000Z","updatedAt":"2024-02-01T06:00:00.000Z"}])";

const std::string kNote = R"([{"_id":"65e6f1a2b3c4d5e6f7a8ba51","noteTitle":"AC service","noteBody":"Call on Monday",
"status":1,"createdAt":"2024-02-01T06:00:00.000Z","updatedAt":"2024-02-11T06:00:00.000Z"}])";

const std::string kAccessLevel = R"({"_id":"65e6f1a2b3c4d5e6f7a8ba61","accessName":"Front desk",
"pageControls":{"members":true,"reports":false},"activityControls":{"add_data":true,"edit_data":true,"delete_data":false},
"status":2,"createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-01T00:00:00.000Z"})";

std::string staff()
{
    return R"({"_id":"65e6f1a2b3c4d5e6f7a8ba71","staffName":"Meera","staffContact":"9000000001",
"staffPassword":"SECRET-staff-hash","profileImage":"meera.jpg","accessLevel":)"
           + kAccessLevel
           + R"(,"otp":"SECRET-otp-4821","status":1,"createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-05T00:00:00.000Z"})";
}

const std::string kBusiness = R"({"_id":"65e6f1a2b3c4d5e6f7a8ba81","countryCode":"91","businessName":"Iron Temple",
"businessTagline":"Stronger every day","businessContact":"9000000000","businessAdditionalContact":"",
"businessWebsite":"https://irontemple.example","businessEmail":"desk@irontemple.example","ownerName":"Vikram",
"address":"4 Station Road","city":"Pune","state":"Maharashtra","country":"India","pinCode":"411001",
"mapLocation":"https://maps.example/iron","twitterBusiness":"","facebookBusiness":"","instagramBusiness":"",
"whatsappBusiness":"https://wa.example/919000000000","profileImage":"logo.png","businessGst":"27ABCDE1234F1Z5",
"invoiceWishes":"Thank you!","termsConditions":"Fees are not refundable.<br/>Keep your card.","regFee":500,
"regPrefix":"GYM","bankName":"State Bank","bankBranchName":"Camp","bankType":"Current","bankHolder":"Iron Temple",
"bankNumber":"00112233","bankIfsc":"SBIN0000001","printLogo":true,"printBankDetails":false,"smsOnSubscription":true,
"smsOnBirthday":true,"smsOnAnniversary":false,"smsOnExpiring":true,"smsOnExpired":false,"emailOnLogin":false,
"mailUser":"mailer@irontemple.example","mailPass":"SECRET-mail-pass","appId":"SECRET-app-id",
"appAuthId":"SECRET-app-auth","smsSenderId":"IRONTM","smsLimit":250,"walletAmount":125.75,"softVersion":"1.0.0",
"status":1,"createdAt":"2023-12-01T00:00:00.000Z","updatedAt":"2024-03-01T00:00:00.000Z"})";

const std::string kMasterVersion = R"({"_id":"65e6f1a2b3c4d5e6f7a8ba91","softVersion":"1.0.1","softBuild":"101",
"softName":"Spring","softMessage":"Faster lists","userVersion":"1.0.0","otherVersion":"","status":1,
"createdAt":"2024-03-01T00:00:00.000Z","updatedAt":"2024-03-01T00:00:00.000Z","forceUpdate":false,
"specialMessage":"Maintenance on Sunday"})";

const std::string kDashboard = R"({"totalMembers":120,"todayCollection":15500.5,"todayFollowUp":4,
"visitGraph":[{"date":"2024-03-04","count":41},{"date":"2024-03-05","count":38}]})";

const std::string kPdf = R"({"pdfServerBuffer":{"type":"Buffer","data":[37,80,68,70,45,49,46,55,10,0,255]}})";

template <class R>
Json written(const QList<R> &records)
{
    return records;
}

Json written(const Record &record)
{
    return record;
}

// The release record has no written form: its fields, asked for by name, stand in.
Json written(const kit::TableBacked &record)
{
    Json json = Json::object();
    for (const kit::FieldRow &row : record.fieldTable())
        json.emplace(std::string(row.key), record.field(row.name).value());
    return json;
}

template <class R>
QString described(const QList<R> &records)
{
    QString text;
    for (const R &record : records)
        text += record.describe();
    return text;
}

QString described(const kit::TableBacked &record)
{
    return record.describe();
}

template <class Convert>
RecordSample sample(std::string name, std::string text, Convert convert)
{
    return RecordSample{
        std::move(name),
        std::move(text),
        [convert](std::string_view json) { return written(convert(json)); },
        [convert](simdjson::dom::element element) { return written(convert(element)); },
        [convert](std::string_view json) { return described(convert(json)); },
    };
}

}  // namespace

const std::vector<RecordSample> &recordSamples()
{
    static const std::vector<RecordSample> samples{
        sample("member_info", "[" + member() + "," + kEnquiry + "]",
               [](auto in) { return member_info::memberInfoFromJson(in); }),
        sample("member_and_subscriptions", memberAndSubscriptions(),
               [](auto in) { return member_and_subscriptions::memberAndSubscriptionsFromJson(in); }),
        sample("gym_packages", "[" + kPackage + "]", [](auto in) { return gym_packages::gymPackagesFromJson(in); }),
        sample("member_subscription", memberSubscription(),
               [](auto in) { return member_subscription::memberSubscriptionFromJson(in); }),
        sample("payment_methods", "[" + kPaymentMethod + "]",
               [](auto in) { return payment_methods::paymentMethodsFromJson(in); }),
        sample("member_transaction", memberTransaction(),
               [](auto in) { return member_transaction::memberTransactionFromJson(in); }),
        sample("payment_transaction", paymentTransaction(),
               [](auto in) { return payment_transaction::paymentTransactionFromJson(in); }),
        sample("attendance", attendance(), [](auto in) { return attendance::attendanceFromJson(in); }),
        sample("member_measurement", kMeasurement,
               [](auto in) { return member_measurement::memberMeasurementFromJson(in); }),
        sample("member_media", kMedia, [](auto in) { return member_media::memberMediaFromJson(in); }),
        sample("purpose", purpose(), [](auto in) { return purpose::purposeFromJson(in); }),
        sample("exercise_plan", "[" + storedPlan() + "]",
               [](auto in) { return exercise_plan::exercisePlanFromJson(in); }),
        sample("exercise", kExercise, [](auto in) { return exercise::exerciseFromJson2(in); }),
        sample("general_notes", kNote, [](auto in) { return general_notes::generalNotesFromJson(in); }),
        sample("access_controls", "[" + kAccessLevel + "]",
               [](auto in) { return access_controls::accessControlsFromJson(in); }),
        sample("staff_info", "[" + staff() + "]", [](auto in) { return staff_info::staffInfoFromJson(in); }),
        sample("single_staff_info", staff(), [](auto in) { return single_staff_info::singleStaffInfoFromJson(in); }),
        sample("business_info", kBusiness, [](auto in) { return business_info::businessInfoFromJson(in); }),
        sample("master_version", kMasterVersion, [](auto in) { return master_version::masterVersionFromMap(in); }),
        sample("dashboard_data", kDashboard, [](auto in) { return dashboard_data::dashboardDataFromJson(in); }),
        sample("pdf_buffer", kPdf, [](auto in) { return pdf_buffer::pdfBufferFromJson(in); }),
    };
    return samples;
}

const RecordSample &recordSample(std::string_view file)
{
    for (const RecordSample &sample : recordSamples()) {
        if (sample.name == file)
            return sample;
    }
    throw std::invalid_argument("no sample for " + std::string(file));
}

bool isNullableKey(std::string_view key)
{
    static const std::set<std::string_view> keys{"subsPaymentMethod", "transPaymentMethod", "otp", "memberAnniversary",
                                                 "memberEnquiryFollowUpDate"};
    return keys.contains(key);
}

const std::vector<std::string_view> &secretKeys()
{
    static const std::vector<std::string_view> keys{"memberPassword", "staffPassword", "mailPass",
                                                    "appId",          "appAuthId",     "otp"};
    return keys;
}

bool isSecretKey(std::string_view key)
{
    return std::ranges::find(secretKeys(), key) != secretKeys().end();
}

bool isOpaqueKey(std::string_view key)
{
    static const std::set<std::string_view> keys{"memberDocuments", "pageControls", "activityControls", "otp", "data"};
    return keys.contains(key);
}

}  // namespace ferrowin::models::testing
