// The members list of the register/enquiry screen against a stand-in club of 50,000 members
// (the real server program, started with "--members 50000" on a free port), in this process:
// - BM_FirstPageShown: from the screen's controller and view being made to the first page's
//   rows drawn;
// - BM_ScrollStepAtEnd/50000: one wheel step near the end of the list once every member is
//   loaded (compare with BM_ScrollStep/100 of list_scroll_bench, the same step over 100 rows);
//   its counters give the resident memory of the process holding the 50,000 rows and its peak.

#include "large_club.h"

#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/modules/registerEnquiry/views/register_enquiry_view.h"
#include "platform/ui/virtual_list.h"

#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace ferrowin;
using registerEnquiry::RegisterEnquiryController;
using registerEnquiry::RegisterEnquiryView;

constexpr int kWheelStep = 60;
using bench::kMembers;
using bench::settle;
using bench::statusMegabytes;
using bench::waitFor;

bench::LargeClub &club()
{
    static bench::LargeClub made("empty");
    return made;
}

struct Screen : bench::ShownScreen<RegisterEnquiryController, RegisterEnquiryView> {
    Screen() : ShownScreen(QStringLiteral("/dashboard/register-enquiry")) {}

    ui::VirtualList *list() const { return view->area(0)->list(); }
    bool firstRowDrawn() const { return list()->rowWidget(0) != nullptr; }
};

void BM_FirstPageShown(benchmark::State &state)
{
    club();
    for (auto _ : state) {
        auto screen = std::make_unique<Screen>();
        if (!waitFor([&] { return screen->firstRowDrawn(); })) {
            state.SkipWithError("the first page was not shown");
            return;
        }
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPageShown)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ScrollStepAtEnd(benchmark::State &state)
{
    club();
    Screen screen;
    if (!waitFor([&] { return screen.firstRowDrawn(); })) {
        state.SkipWithError("the first page was not shown");
        return;
    }
    // Page after page, as scrolling to the end asks for them.
    while (screen.controller.tab1MoreData.get()) {
        if (!waitFor([&] { return !screen.controller.isLoadingTab1.get(); }))
            break;
        QCoro::waitFor(screen.controller.fetchDataTab1());
    }
    settle();
    const int rows = int(screen.controller.tab1Data.get().size());
    if (rows != kMembers) {
        state.SkipWithError("not every member was loaded");
        return;
    }
    QScrollBar *bar = screen.list()->verticalScrollBar();
    bar->setValue(bar->maximum() - 10 * kWheelStep);
    settle();
    int direction = 1;
    for (auto _ : state) {
        bar->setValue(bar->value() + direction * kWheelStep);
        screen.list()->viewport()->repaint();
        settle();
        direction = -direction;
    }
    state.counters["rows"] = rows;
    state.counters["rss_mb"] = statusMegabytes("VmRSS").value_or(-1);
    state.counters["peak_rss_mb"] = statusMegabytes("VmHWM").value_or(-1);
}
BENCHMARK(BM_ScrollStepAtEnd)->Arg(kMembers)->Unit(benchmark::kMicrosecond);

}  // namespace
