// Start-up cost: the time from process start to the first exposed window of the client,
// against an empty Qt Widgets window started the same way, in pairs in the same run. The
// client side is this program, which links and starts like the client; the empty window is
// a program of its own that links Qt Widgets alone, so the client's libraries count too.
// The same program with one line of text in its window is timed alongside: the least any
// first window that shows words costs, since the first text laid out loads the system's
// font configuration, so the client is held against it: text_ratio is the client against
// the one-label window, label_ratio the one-label window against the empty one.
//
//   build/bin/startup_bench            (goal: text_ratio at most 1.5)

#include "app/dynamicFiles/app_startup.h"
#include "app/modules/app_modules.h"
#include "platform/services/font_preload.h"
#include "platform/services/guarded_application.h"
#include "quit_when_exposed.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int runClient(int argc, char **argv)
{
    const ferrowin::services::FontConfigurationPreload fonts;
    ferrowin::services::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrowin"));
    QWidget *window = ferrowin::startApplication(ferrowin::appScreens());
    new bench::QuitWhenExposed(*window);
    return QApplication::exec();
}

// Nanoseconds from starting the child to its first exposed window (its tear-down is not
// counted), or -1 when it did not get there or did not end well.
qint64 timeChild(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    environment.insert(QStringLiteral("FERROWIN_SERVER_ADDRESS"), QStringLiteral("http://127.0.0.1:9"));
    environment.remove(QStringLiteral("FERROWIN_REPORTING_ADDRESS"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    if (!child.waitForReadyRead(60000))
        return -1;
    const qint64 exposed = clock.nsecsElapsed();
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    return exposed;
}

void StartupToFirstWindow(benchmark::State &state)
{
    QTemporaryDir home;
    std::vector<double> ratios, textRatios, labelRatios;
    double client = 0, empty = 0, text = 0;
    const QString reference = QStringLiteral(FERROWIN_EMPTY_WINDOW_PATH);
    for (auto _ : state) {
        // Paired runs: each client start is set against the references started just
        // before it, so a busy machine slows them alike.
        const qint64 emptyRun = timeChild(reference, {}, home.path());
        const qint64 textRun = timeChild(reference, {QStringLiteral("--text")}, home.path());
        const qint64 clientRun =
            timeChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-client")}, home.path());
        if (emptyRun < 0 || textRun < 0 || clientRun < 0) {
            state.SkipWithError("a child did not reach its first window");
            return;
        }
        empty += double(emptyRun);
        text += double(textRun);
        client += double(clientRun);
        ratios.push_back(double(clientRun) / double(emptyRun));
        textRatios.push_back(double(clientRun) / double(textRun));
        labelRatios.push_back(double(textRun) / double(emptyRun));
    }
    const auto medianOf = [](std::vector<double> &values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double runs = double(state.iterations());
    state.counters["empty_ms"] = empty / runs / 1e6;
    state.counters["text_ms"] = text / runs / 1e6;
    state.counters["client_ms"] = client / runs / 1e6;
    // Each the median pair.
    state.counters["ratio"] = medianOf(ratios);
    state.counters["text_ratio"] = medianOf(textRatios);
    state.counters["label_ratio"] = medianOf(labelRatios);
}
BENCHMARK(StartupToFirstWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-client") == 0)
        return runClient(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
