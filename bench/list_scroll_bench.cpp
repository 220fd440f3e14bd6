// A list area of 100, 10,000 and 50,000 member rows, offscreen: one scroll step (the
// viewport's update and paint) and the memory the area holds beyond the records.
// Goals: BM_ScrollStep/50000 costs at most 1.5 times BM_ScrollStep/100; "area_bytes_per_row"
// stays at most 2,048; BM_AppendPage (a page of 1,000 behind 10,000 rows) costs at most
// BM_DecodePage (reading that page) in the same run.

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "platform/ui/virtual_list.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count; g++ ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <memory>
#include <string>

namespace {

using namespace ferrowin;
using models::member_info::MemberInfo;

constexpr int kPage = 1000;
constexpr int kWheelStep = 60;  // one notch of the wheel: three lines of 20 pixels

std::size_t allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// One page of members as the server writes them, each one different.
std::string memberPage(int first)
{
    std::string page = "[";
    for (int i = first; i < first + kPage; ++i) {
        const std::string n = std::to_string(i);
        if (i > first)
            page += ',';
        page += R"({"_id":"65e6f1a2b3c4d5e6f7)" + std::to_string(1000000 + i) + R"(","memberContact":"98765)"
                + std::to_string(10000 + i % 90000) + R"(","status":1,"createdAt":"2024-03-05T18:30:00.000Z",
"isNotInterested":false,"memberAdditionalContact":"","memberAddress":"House )"
                + n + R"(, Ring Road",
"memberAnniversary":"2015-11-20T00:00:00.000Z","memberBiometricCode":"B)"
                + n + R"(","memberBloodGp":"B+",
"countryCode":"91","memberDob":"1992-01-04T00:00:00.000Z","memberDocuments":[],"memberEmail":"m)"
                + n
                + R"(@example.org","memberEnquiryFollowUp":false,"memberEnquiryFollowUpDate":"2024-03-12T04:30:00.000Z",
"memberEnquiryPackage":"","memberEnquiryResponse":"","memberEntryDate":"2024-03-05T00:00:00.000Z",
"memberFavourName":"","memberFavourOf":"S/O","memberMarital":"SINGLE","memberName":"Member )"
                + n + R"(","memberNo":)" + n + R"(,"memberOccupation":"Teacher","memberPassword":"","memberPurpose":"",
"memberQuery":"","memberReferredBy":"","profileImage":"","regNo":"R)"
                + n + R"(","updatedAt":"2024-03-06T09:15:42.123Z"})";
    }
    return page + "]";
}

const ListDecoder &decoder()
{
    static const ListDecoder decode = listDecoder(models::member_info::memberInfoFromJson);
    return decode;
}

RecordList decodePage(const std::string &text)
{
    simdjson::dom::parser parser;
    return decoder()(parser.parse(text));
}

RecordList members(int count)
{
    RecordList records;
    for (int first = 0; first < count; first += kPage) {
        RecordList page = decodePage(memberPage(first));
        records.append(page.mid(0, std::min(kPage, count - first)));
    }
    return records;
}

// A member list whose rows look like a screen's: name over contact, and a trailing label.
class MemberList : public TabbedListController {
public:
    MemberList() { tab1DataModel = decoder(); }

    QWidget *tab1builder(QWidget *context, int index) override
    {
        return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) {
            const auto &member = recordAt<MemberInfo>(tab1Data.get(), at);
            auto *row = new QWidget(parent);
            auto *column = new QVBoxLayout(row);
            column->setContentsMargins(16, 6, 16, 6);
            column->addWidget(new QLabel(member.memberName(), row));
            column->addWidget(new QLabel(member.memberContact(), row));
            return row;
        });
    }
    QCoro::Task<> fetchDataTab1() override { co_return; }
    void myFormTab1(ferrowin::FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }
};

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The area on screen with its records drawn.
struct ShownList {
    explicit ShownList(RecordList records)
    {
        controller.tab1MoreData.set(false);
        area = std::make_unique<MyTab1DisplayArea>(controller, true, false, ui::Glyph{}, std::function<void()>{});
        area->resize(480, 720);
        area->show();
        settle();
        emptyAreaBytes = allocatedBytes();
        controller.tab1Data.set(std::move(records));
        settle();
    }

    QScrollBar *bar() const { return area->list()->verticalScrollBar(); }

    MemberList controller;
    std::unique_ptr<BaseTabDisplayArea> area;
    std::size_t emptyAreaBytes = 0;
};

void BM_ScrollStep(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const std::size_t before = allocatedBytes();
    RecordList records = members(rows);
    const std::size_t recordBytes = allocatedBytes() - before;
    ShownList shown(std::move(records));
    QScrollBar *bar = shown.bar();
    bar->setValue(bar->maximum() / 2);
    settle();
    const std::size_t areaBytes = allocatedBytes() - shown.emptyAreaBytes;

    // Sweeps down and up again, a wheel notch at a time, so every step brings rows in.
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + direction * kWheelStep > bar->maximum() || bar->value() + direction * kWheelStep < 0)
            direction = -direction;
        bar->setValue(bar->value() + direction * kWheelStep);
        shown.area->repaint();
        settle();
    }
    state.counters["built_rows"] = shown.area->list()->builtRowCount();
    state.counters["record_bytes_per_row"] = double(recordBytes) / rows;
    state.counters["area_bytes_per_row"] = double(areaBytes) / rows;
}
BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);

void BM_DecodePage(benchmark::State &state)
{
    const std::string text = memberPage(10'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePage(text));
}
BENCHMARK(BM_DecodePage)->Unit(benchmark::kMicrosecond);

void BM_AppendPage(benchmark::State &state)
{
    const RecordList base = members(10'000);
    const RecordList page = decodePage(memberPage(10'000));
    ShownList shown(base);
    shown.controller.tab1MoreData.set(true);  // the progress row at the end, as while paging
    for (auto _ : state) {
        state.PauseTiming();
        RecordList fresh;
        fresh.reserve(base.size() + page.size());
        fresh.append(base);
        shown.controller.tab1Data.set(std::move(fresh));
        settle();
        shown.bar()->setValue(shown.bar()->maximum());
        settle();
        state.ResumeTiming();
        shown.controller.tab1Data.update([&page](RecordList &records) { records.append(page); });
        settle();
    }
}
BENCHMARK(BM_AppendPage)->Unit(benchmark::kMicrosecond);

}  // namespace
