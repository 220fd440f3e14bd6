// Start-up cost: the time from process start to the first shown window of the client,
// against an empty Qt Widgets window started the same way, in the same run.
//
//   build/bin/startup_bench            (goal: ratio at most 1.5)

#include "app/dynamicFiles/app_startup.h"
#include "platform/services/guarded_application.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <cstring>

namespace {

// Quits the application once the window has first been exposed.
class QuitWhenShown : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

int runEmptyWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    QuitWhenShown quit;
    window.installEventFilter(&quit);
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}

int runClient(int argc, char **argv)
{
    ferrowin::services::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrowin"));
    ferrowin::startApplication([] { QCoreApplication::quit(); });
    return QApplication::exec();
}

qint64 timeChild(const char *mode, const QString &home)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    environment.insert(QStringLiteral("FERROWIN_SERVER_ADDRESS"), QStringLiteral("http://127.0.0.1:9"));
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    child.waitForFinished(60000);
    return clock.nsecsElapsed();
}

void StartupToFirstWindow(benchmark::State &state)
{
    QTemporaryDir home;
    double client = 0, empty = 0;
    for (auto _ : state) {
        empty += double(timeChild("--child-empty", home.path()));
        client += double(timeChild("--child-client", home.path()));
    }
    const double runs = double(state.iterations());
    state.counters["empty_ms"] = empty / runs / 1e6;
    state.counters["client_ms"] = client / runs / 1e6;
    state.counters["ratio"] = client / empty;
}
BENCHMARK(StartupToFirstWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child-empty") == 0)
        return runEmptyWindow(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--child-client") == 0)
        return runClient(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
