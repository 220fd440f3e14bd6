// The members list of the register/enquiry screen against a stand-in club of 50,000 members
// (the real server program, started with "--members 50000" on a free port), in this process:
// - BM_FirstPageShown: from the screen's controller and view being made to the first page's
//   rows drawn;
// - BM_ScrollStepAtEnd/50000: one wheel step near the end of the list once every member is
//   loaded (compare with BM_ScrollStep/100 of list_scroll_bench, the same step over 100 rows);
//   its counters give the resident memory of the process holding the 50,000 rows and its peak.

#include "standin_process.h"

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/common_utils.h"
#include "app/lockedFiles/tab_display_area.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/modules/registerEnquiry/views/register_enquiry_view.h"
#include "platform/state/controller_scope.h"
#include "platform/ui/virtual_list.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace ferrowin;
using Json = nlohmann::ordered_json;
using registerEnquiry::RegisterEnquiryController;
using registerEnquiry::RegisterEnquiryView;

constexpr int kMembers = 50000;
constexpr int kWheelStep = 60;
const char *const kMaster = "9876543210";
const char *const kUser = "9876501234";
const char *const kPassword = "demo@1234";

// "VmRSS" or "VmHWM" of this process in megabytes.
std::optional<double> statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return std::nullopt;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until done() or the deadline.
bool waitFor(const std::function<bool()> &done, int milliseconds = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The large club, the client signed in at it, and the application-wide controller.
class LargeClub {
public:
    LargeClub()
    {
        qputenv("FERROWIN_DEMO_MASTER_CONTACT", kMaster);
        qputenv("FERROWIN_DEMO_USER_CONTACT", kUser);
        qputenv("FERROWIN_DEMO_PASSWORD", kPassword);
        server = std::make_unique<bench::StandinProcess>(
            std::vector<std::string>{"--seed", "empty", "--members", std::to_string(kMembers)});
        const QByteArray address = "http://127.0.0.1:" + QByteArray::number(server->port());
        qputenv("FERROWIN_SERVER_ADDRESS", address);
        const QByteArray root = home.path().toLocal8Bit();
        qputenv("HOME", root);
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_CONFIG_HOME", root + "/config");
        StorageHelper::openStores();
        setupDefaultStyleStorage();
        StorageHelper::write(QStringLiteral("token"), signIn(address));
        global = std::make_unique<GlobalController>();
    }

    static QString signIn(const QByteArray &address)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QString::fromLatin1(address + "/ferrowin/_api/entry/signIn")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const Json body = {{"countryCode", "91"}, {"regContact", kMaster}, {"loginUserName", kUser},
                           {"loginPassword", kPassword}};
        QNetworkReply *reply = network.post(request, QByteArray::fromStdString(body.dump()));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const Json answer = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        if (!answer.is_object() || !answer.contains("data"))
            throw std::runtime_error("the stand-in server refused the sign-in");
        return QString::fromStdString(answer["data"].get<std::string>());
    }

    QTemporaryDir home;
    std::unique_ptr<bench::StandinProcess> server;
    std::unique_ptr<GlobalController> global;
};

LargeClub &club()
{
    static LargeClub made;
    return made;
}

// The screen as its route shows it: the controller made and started, then the view.
struct Screen {
    Screen()
        : scope({QStringLiteral("/dashboard/register-enquiry"), {}, {}}),
          controller(scope.put<RegisterEnquiryController>()),
          view(std::make_unique<RegisterEnquiryView>(controller))
    {
        view->resize(1280, 800);
        view->show();
    }
    ~Screen()
    {
        view.reset();
        scope.close();
        settle();
    }

    ui::VirtualList *list() const { return view->area(0)->list(); }
    bool firstRowDrawn() const { return list()->rowWidget(0) != nullptr; }

    state::ControllerScope scope;
    RegisterEnquiryController &controller;
    std::unique_ptr<RegisterEnquiryView> view;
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
