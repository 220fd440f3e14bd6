// The main() of every benchmark that has none of its own: an offscreen application around
// the run, so that widgets can be built without a display. A benchmark that starts in
// another way (a core application only, work before the run) keeps its own main().

#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
