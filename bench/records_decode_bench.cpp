// Decoding one page of 1,000 members from the reply's text into records, against
// simdjson's bare parse of the same text. The goal is at most 2.5 times the bare parse:
// compare BM_DecodeMemberPage with BM_BareParse in the same run.

#include "app/dataModels/member_info.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

namespace {

// Builds one fixed JSON page of 1,000 member objects and times two things over it: simdjson
// parsing it into a DOM alone, and the member decoder turning it into a list of records. Both
// report bytes per second over the same text, so their ratio can be read straight off one run.
constexpr int kMembersPerPage = 1000;

// Members as the server writes them; every member differs so no text is shared.
std::string memberPage()
{
    // Each member carries its index in several fields, so the 1,000 objects differ in value while
    // keeping the same keys and layout; with i from 0 to 999 the contact runs from 9876510000 to
    // 9876510999.
    std::string page = "[";
    for (int i = 0; i < kMembersPerPage; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0)
            page += ',';
        page += R"({"_id":"65e6f1a2b3c4d5e6f7a8)" + std::to_string(100000 + i) + R"(","memberContact":"98765)"
                + std::to_string(10000 + i) + R"(","status":1,"createdAt":"2024-03-05T18:30:00.000Z",
"isNotInterested":false,"memberAdditionalContact":"","memberAddress":"House )"
                + n + R"(, MG Road, Pune",
"memberAnniversary":"2015-11-20T00:00:00.000Z","memberBiometricCode":"B-)"
                + n + R"(","memberBloodGp":"O+",
"countryCode":"91","memberDob":"1990-07-14T00:00:00.000Z","memberDocuments":[],"memberEmail":"member)"
                + n
                + R"(@example.com","memberEnquiryFollowUp":false,"memberEnquiryFollowUpDate":"2024-03-12T04:30:00.000Z",
"memberEnquiryPackage":"","memberEnquiryResponse":"","memberEntryDate":"2024-03-05T00:00:00.000Z",
"memberFavourName":"Suresh Kumar","memberFavourOf":"S/O","memberMarital":"MARRIED","memberName":"Member number )"
                + n + R"(","memberNo":)" + n + R"(,"memberOccupation":"Engineer",
"memberPassword":"$2b$10$abcdefghijklmnopqrstuv)"
                + n + R"(","memberPurpose":"65e6f1a2b3c4d5e6f7a8b9aa",
"memberQuery":"","memberReferredBy":"","profileImage":"member-)"
                + n + R"(.jpg","regNo":"GYM)" + n + R"(",
"updatedAt":"2024-03-06T09:15:42.123Z"})";
    }
    page += "]";
    return page;
}

const std::string &pageText()
{
    // Built once, on the first call, which comes before the timed loop of whichever benchmark runs
    // first, so building the text is never measured.
    static const std::string text = memberPage();
    return text;
}

void BM_BareParse(benchmark::State &state)
{
    // The padded copy and the parser are made once outside the loop, and the parser keeps its
    // buffers between iterations, so each iteration times the parse alone.
    const simdjson::padded_string padded(pageText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        // A failed parse marks the run as an error, so its figure is not comparable.
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            state.SkipWithError("the page does not parse");
        benchmark::DoNotOptimize(root);
    }
    // Throughput is iterations times the page's size, and both benchmarks use the same text, so
    // their bytes per second compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(pageText().size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMicrosecond);

void BM_DecodeMemberPage(benchmark::State &state)
{
    for (auto _ : state) {
        // The decoder is handed the plain string, so any copying or padding it does falls inside
        // the timed loop.
        QList<ferrowin::models::member_info::MemberInfo> members =
            ferrowin::models::member_info::memberInfoFromJson(pageText());
        // Any count other than 1,000 means records were lost or the decode failed, and the run is
        // marked as an error.
        if (members.size() != kMembersPerPage)
            state.SkipWithError("the page did not decode");
        benchmark::DoNotOptimize(members);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(pageText().size()));
}
BENCHMARK(BM_DecodeMemberPage)->Unit(benchmark::kMicrosecond);

}  // namespace

// No Qt application object is made for these runs.
BENCHMARK_MAIN();
