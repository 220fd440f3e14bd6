/*
 * Fills a club with a fixed sample data set. It adds two access levels and their staff, payment
 * methods, six packages, and the exercises, plans and goals. It then adds members with
 * subscriptions, measurements, documents and personal plans, followed by enquiries, three weeks of
 * attendance and a few notes. DemoBuilder runs these steps in a set order, because later steps
 * read ids that earlier ones kept in its vectors, and attendance reads back every stored
 * subscription. Each document goes through add, which builds it against its collection's schema
 * with a creation time no later than now. Every choice comes from a seeded generator or a loop
 * position, so the same day gives the same club.
 */
#include "demo_club.h"

#include "crypto.h"
#include "dates.h"
#include "documents.h"
#include "sales.h"

#include <cmath>
#include <cstdio>

namespace standin {
namespace {

using dates::CalendarDate;

// With the i % 10 scheme in memberships, each of the ten membership states gets 16 members.
constexpr int kMembers = 160;
constexpr int kEnquiries = 40;
// Attendance covers today and the 20 days before it.
constexpr int kAttendanceDays = 21;
// Percentage that sale uses for both tax-inclusive and tax-exclusive packages.
constexpr double kGstRate = 18.0;

// SplitMix64: the same numbers on every machine, so the demo club is the same on every start.
class DemoRandom {
public:
    // The same seed gives the same sequence, so the data repeats only while the calls come in the
    // same order.
    explicit DemoRandom(std::uint64_t seed) : _state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Returns 0 to n − 1; n must be positive.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Inclusive at both ends: between(30, 400) draws one of 371 values.
    int between(int low, int high) { return low + below(high - low + 1); }
    // chance(40) is true for 40 of the 100 equally likely draws.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T &pick(const T (&items)[N])
    {
        // The array size comes from its type, so a name added to a list is picked with no other
        // change.
        return items[below(static_cast<int>(N))];
    }
    const std::string &pick(const std::vector<std::string> &items)
    {
        return items[below(static_cast<int>(items.size()))];
    }

private:
    std::uint64_t _state;
};

const char *const kFirstNames[] = {"Aarav",   "Vivaan", "Aditya", "Vihaan", "Arjun",    "Sai",    "Reyansh", "Ayaan",
                                   "Krishna", "Ishaan", "Ananya", "Diya",   "Aadhya",   "Saanvi", "Pari",    "Anika",
                                   "Navya",   "Myra",   "Kiara",  "Riya",   "Rohan",    "Kabir",  "Meera",   "Tara",
                                   "Nikhil",  "Pooja",  "Farhan", "Zoya",   "Gurpreet", "Lakshmi"};
const char *const kLastNames[] = {"Sharma", "Verma",  "Iyer",   "Nair",  "Reddy",  "Patel",    "Gupta",
                                  "Khan",   "Singh",  "Das",    "Menon", "Rao",    "Joshi",    "Kulkarni",
                                  "Bose",   "Pillai", "Chopra", "Mehta", "Shetty", "Fernandes"};
const char *const kOccupations[] = {"Software Engineer", "Teacher",  "Doctor", "Student", "Business Owner",
                                    "Accountant",        "Designer", "Nurse",  "Lawyer",  "Banker"};
const char *const kBloodGroups[] = {"NOT KNOWN", "A+", "A-", "B+", "B-", "O+", "O-", "AB+", "AB-"};
const char *const kRelations[] = {"S/O", "D/O", "W/O"};
const char *const kResponses[] = {"Will join next month", "Comparing prices", "Wants a trial first",
                                  "Asked about personal training", "Call back in the evening"};
const char *const kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// A one-pixel PNG, so that seeded pictures and documents are real images.
const std::string kPixelPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00"
    "\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xb8\xd0\x65\x03\x00\x03\xc4\x01\x97\xd8\xff\x6e"
    "\x44\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    69);

struct Package {
    std::string id;
    std::string name;
    std::string unit;
    int duration;
    double price;
    std::string gst;
};

// Rounds to three decimals, the precision of the money figures here: 411.8644 becomes 411.864.
double toThousandths(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

class DemoBuilder {
public:
    DemoBuilder(Club &club, const DemoAccount &demo, std::int64_t now)
        : _club(club), _demo(demo), _now(now), _today(dates::localDate(now))
    {}

    // Order matters: staff, payment methods, packages and fitness fill the ids that members
    // reference, and members runs attendance last, after every subscription exists. Reordering the
    // steps also shifts every random draw.
    void build()
    {
        staff();
        paymentMethods();
        packages();
        fitness();
        members();
        notes();
    }

private:
    // An instant on a day of the club's calendar, at the given hour of universal time.
    std::int64_t at(const CalendarDate &day, int hour) const { return dates::midnightUtc(day) + hour * 3'600'000LL; }
    static std::string dayText(const CalendarDate &day) { return dates::toIso(dates::midnightUtc(day)); }
    // Counts back from the club's local date, not the UTC date.
    CalendarDate daysAgo(int days) const { return dates::addDays(_today, -days); }

    std::string add(const std::string &collection, const Json &data, std::int64_t createdMs)
    {
        // Creation times are clamped to now, because at(today, 6) can still be later than the
        // current instant.
        Json doc = buildDocument(*findSchema(collection), data, _club, std::min(createdMs, _now));
        // The id is read before the document is moved into the club.
        std::string id = doc["_id"];
        _club.add(collection, std::move(doc));
        return id;
    }

    void staff()
    {
        const CalendarDate opened = daysAgo(400);
        // Manager has every activity right and no page switched off; Front Desk may only add and
        // has four pages switched off.
        const std::string manager =
            add("AccessLevel",
                {{"accessName", "Manager"},
                 {"pageControls", Json::object()},
                 {"activityControls", {{"add_data", true}, {"edit_data", true}, {"delete_data", true}}}},
                at(opened, 6));
        const std::string frontDesk =
            add("AccessLevel",
                {{"accessName", "Front Desk"},
                 {"pageControls",
                  {{"paymentRecord", false},
                   {"artificialIntelligence", false},
                   {"loginControls", false},
                   {"bizSettings", false}}},
                 {"activityControls", {{"add_data", true}, {"edit_data", false}, {"delete_data", false}}}},
                at(opened, 6));
        // Both staff share the demo account's password under the two fixed demo contacts; the
        // password goes to buildDocument as form data.
        add("AdminStaff",
            {{"staffName", "Asha Menon"},
             {"staffContact", kDemoAdminContact},
             {"staffPassword", _demo.password},
             {"accessLevel", manager}},
            at(opened, 7));
        add("AdminStaff",
            {{"staffName", "Ravi Kumar"},
             {"staffContact", kDemoLimitedContact},
             {"staffPassword", _demo.password},
             {"accessLevel", frontDesk}},
            at(opened, 7));
    }

    void paymentMethods()
    {
        const std::pair<const char *, const char *> methods[] = {{"Cash", "Front desk cash box"},
                                                                 {"UPI", "Club UPI handle"},
                                                                 {"Card", "Card terminal"},
                                                                 {"Bank Transfer", "Current account"}};
        // Ids are kept in order so that subscribe can pick one at random.
        for (const auto &[name, remarks] : methods)
            _methods.push_back(add("PaymentMethod", {{"methodName", name}, {"remarks", remarks}}, at(daysAgo(400), 8)));
    }

    void packages()
    {
        // GST codes as sale reads them: "IN" means the price includes tax, "EX" means tax is added
        // on top, and any other code means no tax.
        const Package all[] = {
            {"", "Monthly Basic", "Months", 1, 1000, "NA"},   {"", "Quarterly Plus", "Months", 3, 2700, "IN"},
            {"", "Half-Yearly Pro", "Months", 6, 5000, "EX"}, {"", "Annual Gold", "Months", 12, 9000, "IN"},
            {"", "15-Day Trial", "Days", 15, 500, "NA"},      {"", "Personal Training", "Months", 1, 3000, "EX"},
        };
        // Iterates by copy so the stored id can be filled in before the package is kept for later
        // sales.
        for (Package package : all) {
            package.id = add("GymPackage",
                             {{"packageName", package.name},
                              {"packageDetails", std::to_string(package.duration) + " " + package.unit + " access"},
                              {"packageDurationUnit", package.unit},
                              {"packageDuration", package.duration},
                              {"packagePrice", package.price},
                              {"packageGst", package.gst},
                              {"hsn", "999723"}},
                             at(daysAgo(400), 8));
            _packages.push_back(package);
        }
    }

    void fitness()
    {
        const std::pair<const char *, const char *> exercises[] = {
            {"Bench Press", "Flat barbell press for the chest"},
            {"Back Squat", "Barbell squat to parallel"},
            {"Deadlift", "Conventional barbell deadlift"},
            {"Pull Up", "Overhand grip, full range"},
            {"Overhead Press", "Standing barbell press"},
            {"Barbell Row", "Bent-over row"},
            {"Lunges", "Walking lunges with dumbbells"},
            {"Plank", "Hold with a straight back"},
            {"Treadmill Run", "Steady pace"},
            {"Cycling", "Stationary bike intervals"},
            {"Bicep Curl", "Dumbbell curls"},
            {"Leg Press", "Machine leg press"},
        };
        std::vector<std::string> exerciseIds;
        for (const auto &[name, description] : exercises)
            exerciseIds.push_back(
                add("Exercise", {{"exerciseName", name}, {"exerciseDescription", description}}, at(daysAgo(390), 9)));
        // Indexes into exerciseIds: Chest Day uses Bench Press, Overhead Press and Bicep Curl.
        const std::pair<const char *, std::vector<int>> plans[] = {
            {"Chest Day", {0, 4, 10}}, {"Leg Day", {1, 6, 11}}, {"Back Day", {2, 3, 5}}, {"Cardio Burn", {8, 9, 7}}};
        std::vector<std::string> planIds;
        for (const auto &[name, members] : plans) {
            Json entries = Json::array();
            for (int index : members)
                entries.push_back({{"exerciseId", exerciseIds[static_cast<std::size_t>(index)]},
                                   {"exerciseSet", "3"},
                                   {"exerciseRep", "12"},
                                   {"exerciseTempo", "2-0-2"},
                                   {"exerciseRest", "60s"}});
            planIds.push_back(
                add("ExercisePlan", {{"exercisePlanName", name}, {"exercisePlan", entries}}, at(daysAgo(390), 9)));
        }
        _plans = planIds;
        const char *goals[] = {"General Fitness", "Muscle Gain", "Weight Loss", "Rehabilitation"};
        // Each goal rotates through the four plans by weekday as (g + d) % 4, with Sunday (d = 6)
        // left empty; Weight Loss (g = 2) gets the lighter nutrition text.
        for (int g = 0; g < 4; ++g) {
            Json goal = {{"purposeName", goals[g]}, {"entryType", "MASTER"}};
            for (int d = 0; d < 7; ++d) {
                goal[std::string("workout") + kWeekdays[d]] =
                    d == 6 ? Json::array() : Json::array({planIds[static_cast<std::size_t>((g + d) % 4)]});
                goal[std::string("nutrition") + kWeekdays[d]] =
                    g == 2 ? "Oats, fruit, grilled vegetables, dal" : "Eggs, rice, chicken or paneer, curd";
            }
            _goals.push_back(add("Purpose", goal, at(daysAgo(390), 10)));
        }
    }

    // Price, tax and totals of a sale, with the client's arithmetic, so the demo figures agree
    // with what the subscription form would have sent.
    Json sale(const Package &package, const std::string &memberId, const CalendarDate &activation,
              const CalendarDate &expiry, int fee, double discount, double paid, const std::string &method,
              std::int64_t created)
    {
        // Inclusive example: price 2700 gives gst 2700·18/118 ≈ 411.864, basic ≈ 2288.136 and net
        // 2700. Exclusive example: 5000 gives gst 900 and net 5900.
        double gst, basic, net;
        if (package.gst == "IN") {
            gst = package.price * kGstRate / (kGstRate + 100);
            basic = package.price - gst;
            net = package.price;
        } else {
            gst = package.gst == "EX" ? kGstRate * package.price / 100 : 0;
            basic = package.price;
            net = package.price + gst;
        }
        // With net 2700, fee 500 and discount 100, payable is 3100.
        const double payable = toThousandths(toThousandths(net + fee) - discount);
        // The clamp lets a caller pass a huge amount to mean fully paid.
        paid = std::min(paid, payable);
        return {{"memberId", memberId},
                {"subsRegFee", fee},
                {"subsPackage", package.id},
                {"subsBasicPrice", toThousandths(basic)},
                {"subsGstPrice", toThousandths(gst)},
                {"subsNetPrice", toThousandths(net + fee)},
                {"subsDiscountPrice", discount},
                {"subsNetPayable", payable},
                {"subsPaidAmount", paid},
                {"subsBalanceAmount", toThousandths(payable - paid)},
                {"subsPaymentMethod", paid > 0 ? Json(method) : Json(nullptr)},
                {"subsActivation", dayText(activation)},
                {"subsExpiry", dayText(expiry)},
                {"gstType", "SGST"},
                {"remarks", ""},
                {"creationDate", dates::toIso(std::min(created, _now))}};
    }

    void subscribe(const Package &package, const std::string &memberId, const CalendarDate &activation, int fee,
                   double unpaid, std::int64_t created)
    {
        // Month packages end on the same day of a later month; day packages count the first day,
        // so a 15-day trial from day 0 ends on day 14.
        const CalendarDate expiry = package.unit == "Months" ? dates::addMonths(activation, package.duration)
                                                             : dates::addDays(activation, package.duration - 1);
        // Method and discount are drawn once, before both sale calls, so both calls agree on them.
        const std::string method = _methods[static_cast<std::size_t>(_random.below(static_cast<int>(_methods.size())))];
        const double discount = _random.chance(25) ? 100 : 0;
        // The first pass, treated as fully paid, only finds the payable amount that the unpaid
        // part is taken from.
        Json subscription = sale(package, memberId, activation, expiry, fee, discount, 1e12, method, created);
        const double payable = subscription["subsNetPayable"].get<double>();
        // With payable 3100 and unpaid 800, paid is 2300 and the stored balance is 800; paid never
        // goes below zero.
        const double paid = std::max(0.0, payable - unpaid);
        subscription = sale(package, memberId, activation, expiry, fee, discount, paid, method, created);
        const std::string id = add("MemberSubscription", subscription, created);
        // recordSale is given the document as the club stores it, with its id, instead of the
        // local Json.
        recordSale(_club, *_club.findById("MemberSubscription", id), dayText(activation), std::min(created, _now));
    }

    const Package &packageNamed(const std::string &name) const
    {
        for (const Package &package : _packages)
            if (package.name == name)
                return package;
        // An unknown name falls back to the first package, Monthly Basic.
        return _packages.front();
    }

    Json person(int index, int status)
    {
        const std::string first = _random.pick(kFirstNames);
        const std::string last = _random.pick(kLastNames);
        // Days stop at 28 so that every month accepts them.
        CalendarDate dob{_random.between(1970, 2006), _random.between(1, 12), _random.between(1, 28)};
        // Every 23rd person (index 0, 23, 46, …) has a birthday today, and every married 7th has
        // an anniversary today.
        if (index % 23 == 0)
            dob = {dob.year, _today.month, _today.day};
        const bool married = _random.chance(40);
        CalendarDate anniversary{_random.between(1995, 2023), _random.between(1, 12), _random.between(1, 28)};
        if (married && index % 7 == 0)
            anniversary = {anniversary.year, _today.month, _today.day};
        std::string lower = first + "." + last;
        // Casts to unsigned char because tolower takes only values that fit it, or EOF.
        for (char &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Braced initializers are evaluated left to right, so the draws below happen in key order,
        // and the marital ternary draws only for unmarried people; reordering keys changes all
        // later data. The contact grows with index, so each index gets its own number.
        return {{"memberName", first + " " + last},
                {"memberContact", std::to_string(9100000000LL + index * 7919LL)},
                {"countryCode", "91"},
                {"status", std::to_string(status)},
                {"memberDob", dates::toText(dob)},
                {"memberMarital", married              ? "MARRIED"
                                  : _random.chance(80) ? "SINGLE"
                                                       : "NOT KNOWN"},
                {"memberAnniversary", dates::toText(anniversary)},
                {"memberEmail", _random.chance(80) ? lower + "@mail.example" : ""},
                {"memberAdditionalContact", ""},
                {"memberAddress",
                 std::to_string(_random.between(1, 300)) + " Residency Road, Bengaluru, Karnataka, India - 560025"},
                {"memberBloodGp", _random.pick(kBloodGroups)},
                {"memberFavourOf", _random.pick(kRelations)},
                {"memberFavourName", std::string(_random.pick(kFirstNames)) + " " + last},
                {"memberOccupation", _random.pick(kOccupations)},
                {"memberPurpose", _random.pick(_goals)},
                {"memberQuery", ""},
                {"memberBiometricCode", std::to_string(1000 + index)},
                {"memberReferredBy", _random.chance(30) ? std::string(_random.pick(kFirstNames)) : ""}};
    }

    void members()
    {
        for (int i = 0; i < kMembers; ++i) {
            // Joining dates lie 30 to 400 days back.
            const CalendarDate joined = daysAgo(_random.between(30, 400));
            Json data = person(i, 1);
            data["memberEntryDate"] = dates::toText(joined);
            // Every 25th member, 7 of the 160, gets a picture stored as media under the name kept
            // in the document.
            if (i % 25 == 0) {
                data["profileImage"] = unguessableMediaName("seed_member_" + std::to_string(i) + ".png");
                _club.putMedia("profilePicture", data["profileImage"], kPixelPng);
            }
            const std::string id = add("MemberInfo", data, at(joined, 5));
            // Both run after add because they reference the new member's id.
            memberships(i, id, joined);
            fitnessOf(i, id, joined);
        }
        for (int i = 0; i < kEnquiries; ++i) {
            const CalendarDate asked = daysAgo(_random.between(0, 40));
            // Enquiries use indexes after kMembers, so their contacts and biometric codes stay
            // distinct from the members'.
            Json data = person(kMembers + i, 2);
            data["memberEntryDate"] = dates::toText(asked);
            // Enquiries ask about Monthly Basic, Quarterly Plus or the 15-Day Trial.
            data["memberEnquiryPackage"] =
                _random.pick(std::vector<std::string>{_packages[0].id, _packages[1].id, _packages[4].id});
            data["memberEnquiryResponse"] = _random.pick(kResponses);
            // One enquiry in five has no follow-up. One in four is due today; the rest fall
            // between three days ago and five days ahead.
            data["memberEnquiryFollowUp"] = i % 5 != 0;
            data["memberEnquiryFollowUpDate"] =
                dates::toText(dates::addDays(_today, i % 4 == 0 ? 0 : _random.between(-3, 5)));
            add("MemberInfo", data, at(asked, 6));
        }
        attendance();
    }

    // Every membership state the status lists tell apart, by the member's position.
    void memberships(int i, const std::string &id, const CalendarDate &joined)
    {
        const Package &monthly = packageNamed("Monthly Basic");
        const Package &quarterly = packageNamed("Quarterly Plus");
        // Draws index 1 to 3: Quarterly Plus, Half-Yearly Pro or Annual Gold.
        const Package &longer = _packages[static_cast<std::size_t>(1 + _random.below(3))];
        switch (i % 10) {
        case 0:
        case 1:
        case 2:  // active
            subscribe(longer, id, daysAgo(_random.between(5, 40)), 500, 0, at(daysAgo(40), 6));
            break;
        case 3: {  // expiring within the week
            // Expiry falls 0 to 6 days ahead; activation is one month earlier, so the monthly
            // package ends on that day.
            const CalendarDate expiry = dates::addDays(_today, _random.between(0, 6));
            subscribe(monthly, id, dates::addMonths(expiry, -1), 500, 0, at(dates::addMonths(expiry, -1), 6));
            break;
        }
        case 4:
        case 5: {  // expired; some of them marked in-active
            const CalendarDate expiry = daysAgo(_random.between(1, 60));
            subscribe(quarterly, id, dates::addMonths(expiry, -3), 500, 0, at(dates::addMonths(expiry, -3), 6));
            // Only i % 20 == 5 (i = 5, 25, 45, …), half of the case-5 members, is marked not
            // interested.
            if (i % 20 == 5)
                _club.edit("MemberInfo", id)->at("isNotInterested") = true;
            break;
        }
        case 6:  // renewed today after an expired one
            // The first monthly package ends three days ago; the quarterly one starts today with
            // no fee and is created now.
            subscribe(monthly, id, dates::addMonths(daysAgo(3), -1), 500, 0, at(dates::addMonths(daysAgo(3), -1), 6));
            subscribe(quarterly, id, _today, 0, 0, _now);
            break;
        case 7:  // active with a balance pending
            // Leaves 500 to 1500 unpaid, in steps of 100.
            subscribe(longer, id, daysAgo(_random.between(5, 30)), 500, _random.between(5, 15) * 100.0,
                      at(daysAgo(30), 6));
            break;
        case 8:  // a long-standing member
            subscribe(quarterly, id, dates::addMonths(daysAgo(10), -3), 500, 0,
                      at(dates::addMonths(daysAgo(10), -3), 6));
            subscribe(packageNamed("Annual Gold"), id, daysAgo(10), 0, 0, at(daysAgo(10), 6));
            break;
        default:  // registered only, or on a trial
            // Half of the i % 10 == 9 members get a trial from two days ago; the rest have no
            // subscription.
            if (i % 20 == 19)
                subscribe(packageNamed("15-Day Trial"), id, daysAgo(2), 0, 0, at(daysAgo(2), 6));
            break;
        }
        (void)joined;
    }

    void fitnessOf(int i, const std::string &id, const CalendarDate &joined)
    {
        if (i % 8 == 0) {
            for (int n = 0; n < 2; ++n) {
                // Joining lies at least 30 days back, so the second measurement is never after
                // today.
                const CalendarDate day = dates::addDays(joined, n * 30);
                add("MemberMeasurement",
                    {{"memberId", id},
                     {"measureDate", dayText(day)},
                     {"measureWeight", std::to_string(_random.between(55, 95) - n * 2)},
                     {"measureHeight", std::to_string(_random.between(150, 190))},
                     {"measureWaist", std::to_string(_random.between(28, 40))},
                     {"measureBloodPressure", "120/80"},
                     {"measureFat", std::to_string(_random.between(12, 30))},
                     {"measureMedical", n == 0 ? "None" : ""}},
                    at(day, 7));
            }
        }
        if (i % 16 == 0) {
            // Every 16th member, 10 of the 160, gets an ID document image.
            const std::string name = unguessableMediaName("seed_document_" + std::to_string(i) + ".png");
            _club.putMedia("documents", name, kPixelPng);
            add("MemberMedia",
                {{"memberId", id},
                 {"mediaDate", dayText(joined)},
                 {"profileImage", name},
                 {"remarks", "ID proof"},
                 {"entryType", "DOCUMENT"}},
                at(joined, 7));
        }
        // Every 12th member gets a personal workout and diet, stored as Purpose documents with
        // member entry types.
        if (i % 12 == 0) {
            Json workout = {{"memberId", id}, {"purposeName", "Personal plan"}, {"entryType", "MEMBER_WORKOUT"}};
            Json diet = {{"memberId", id}, {"purposeName", "Personal diet"}, {"entryType", "MEMBER_NUTRITION"}};
            for (int d = 0; d < 7; ++d) {
                workout[std::string("workout") + kWeekdays[d]] = Json::array({_plans[static_cast<std::size_t>(d % 4)]});
                diet[std::string("nutrition") + kWeekdays[d]] = "Breakfast: oats; lunch: rice and dal; dinner: salad";
            }
            add("Purpose", workout, at(joined, 8));
            add("Purpose", diet, at(joined, 8));
        }
    }

    void attendance()
    {
        // One span per subscription; a member with two subscriptions has two spans.
        std::vector<std::pair<std::string, std::pair<CalendarDate, CalendarDate>>> spans;
        for (const Json &subscription : _club.documents("MemberSubscription")) {
            // These texts were written by dayText, so parse reads them as midnight UTC and utcDate
            // recovers the same calendar day.
            const auto from = dates::parse(subscription["subsActivation"].get<std::string>());
            const auto to = dates::parse(subscription["subsExpiry"].get<std::string>());
            spans.push_back({subscription["memberId"], {dates::utcDate(*from), dates::utcDate(*to)}});
        }
        // Oldest day first, so creation times rise through the loop.
        for (int back = kAttendanceDays - 1; back >= 0; --back) {
            const CalendarDate day = daysAgo(back);
            for (const auto &[memberId, span] : spans) {
                // Each member has a 40% chance of a record on each day their span covers.
                if (day < span.first || span.second < day || !_random.chance(40))
                    continue;
                // Today's records are stamped ten minutes before now so they never lie after the
                // current instant; earlier days use 01:00 UTC.
                add("MemberAttendance",
                    {{"memberId", memberId}, {"attendanceDate", dayText(day)}, {"status", _random.chance(90) ? 1 : 0}},
                    back == 0 ? _now - 600'000LL : at(day, 1));
            }
        }
    }

    void notes()
    {
        const std::pair<const char *, const char *> notes[] = {
            {"Deep cleaning", "Steam room closed on Sunday for deep cleaning."},
            {"New treadmills", "Two treadmills arrive next week; clear the corner by the window."},
            {"Zumba batch", "Evening Zumba batch moves to 7 pm from Monday."},
            {"Locker keys", "Three locker keys are missing; ask members to return them."},
            {"Diwali offer", "Ten percent off on annual packages until the end of the month."},
            {"Trainer leave", "Trainer Sameer on leave Thursday and Friday."},
            {"Water supply", "Water cans are delivered every Tuesday morning."},
            {"Fire drill", "Fire drill on the first Saturday of the month at 11 am."},
        };
        int back = 20;
        // back -= 2 runs before daysAgo, so the eight notes fall 18, 16, …, 4 days ago.
        for (const auto &[title, body] : notes)
            add("GeneralNote", {{"noteTitle", title}, {"noteBody", body}}, at(daysAgo(back -= 2), 9));
    }

    Club &_club;
    const DemoAccount &_demo;
    std::int64_t _now;
    CalendarDate _today;
    // A fixed seed; with the call order in build, it fixes every piece of demo data.
    DemoRandom _random{0xF3E770D1ULL};
    std::vector<std::string> _methods;
    std::vector<Package> _packages;
    std::vector<std::string> _plans;
    std::vector<std::string> _goals;
};

}  // namespace

// A new builder on each call restarts the seeded sequence, so each fill yields the same data for
// the same day.
void fillDemoClub(Club &club, const DemoAccount &demo, std::int64_t now)
{
    DemoBuilder(club, demo, now).build();
}

}  // namespace standin
