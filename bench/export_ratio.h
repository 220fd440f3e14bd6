#pragma once

// What the spreadsheet benchmarks share: a home of their own whose Downloads folder each
// export is written into and emptied of again, and a run that prints the export's time
// against the bare libxlsxwriter loop's ("BM_BareLibxlsxwriter").

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline QString downloads()
{
    return QDir::home().filePath(QStringLiteral("Downloads"));
}

inline void removeExports()
{
    QDir folder(downloads());
    for (const QString &file : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(file);
}

// After an export, outside the timing: it wrote its one file, which is removed again.
inline void expectOneExportThenRemove(benchmark::State &state)
{
    state.PauseTiming();
    if (QDir(downloads()).entryList(QDir::Files).size() != 1)
        state.SkipWithError("the export wrote no file");
    removeExports();
    state.ResumeTiming();
}

// The bare libxlsxwriter loop: each iteration a workbook of one sheet in the Downloads
// folder, whose cells writeCells(sheet) writes, closed and then, outside the timing, removed.
template <class WriteCells>
void runBareLoop(benchmark::State &state, WriteCells writeCells)
{
    const std::string path = QDir(downloads()).filePath(QStringLiteral("bare.xlsx")).toStdString();
    for (auto _ : state) {
        lxw_workbook *workbook = workbook_new(path.c_str());
        writeCells(workbook_add_worksheet(workbook, "Sheet1"));
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("the bare loop wrote no file");
        state.PauseTiming();
        removeExports();
        state.ResumeTiming();
    }
}

// Prints the runs as usual and keeps each one's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// The main() of a spreadsheet benchmark: prepare runs before the timing starts, and the
// end prints the time of the benchmark named exported as a share of the bare loop's, as
// "<label> / bare libxlsxwriter: <ratio> (goal: at most 1.3)".
inline int runAgainstBareLoop(int argc, char **argv, const std::string &exported, const char *label,
                              const std::function<void()> &prepare = {})
{
    // The Downloads folder of a home of its own, so the run leaves nothing behind.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkdir(QStringLiteral("Downloads"));
    QCoreApplication app(argc, argv);

    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto measured = reporter.times.find(exported + "/real_time");
    const auto bare = reporter.times.find("BM_BareLibxlsxwriter/real_time");
    if (measured != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
        std::cout << label << " / bare libxlsxwriter: " << measured->second / bare->second << " (goal: at most 1.3)\n";
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
