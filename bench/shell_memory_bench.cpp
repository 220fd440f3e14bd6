// Memory of the signed-in shell at rest: the real program, started offscreen with a stored
// sign-in against the stand-in server's demo club, left alone once its home page has
// loaded. It prints the resident size then and the peak of the run.
//
//   build/bin/shell_memory_bench       (goal: idle_rss_mb under 100)

#include "standin_process.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Measures the resident memory of the client program once it has started already signed in and
// then sits idle. It runs the server as a child process with a control interface, signs in to that
// server's demo club over HTTP, and writes the token into a private data folder that the client is
// then pointed at. The client is launched offscreen, and the server's request log is polled until
// the home page's dashboard request has been answered. After kRestSeconds of rest, the client's
// resident and peak sizes are read from /proc before the client is ended.
constexpr unsigned long kRestSeconds = 5;

// A figure of /proc/<pid>/status in megabytes ("VmRSS", "VmHWM").
std::optional<double> statusMegabytes(qint64 pid, const QByteArray &field)
{
    // Values in this file are in kB: the line "VmRSS:   81920 kB" trims to "81920 kB", its first
    // word is 81920, and dividing by 1024 gives 80.0. An unreadable file, as when the process has
    // gone, or an absent field gives no value.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

// The demo club's sign-in token, as the sign-in screen would have stored it.
std::string demoToken(httplib::Client &server)
{
    // The control endpoint hands out the demo account's details, which are reshaped into the field
    // names the sign-in request takes.
    const auto demo = Json::parse(server.Get("/__control/demo")->body)["data"];
    const Json credentials = {{"countryCode", demo["countryCode"]},
                              {"regContact", demo["masterContact"]},
                              {"loginUserName", demo["userContact"]},
                              {"loginPassword", demo["password"]}};
    const auto reply = server.Post("/ferrowin/_api/entry/signIn", credentials.dump(), "application/json");
    if (!reply || reply->status != 200)
        throw std::runtime_error("the demo sign-in was refused");
    // The data field of the reply is taken as the token itself.
    return Json::parse(reply->body)["data"];
}

bool homePageLoaded(httplib::Client &server)
{
    // A failed or refused control request counts as not yet loaded, so the caller simply polls
    // again.
    const auto reply = server.Get("/__control/requests");
    if (!reply || reply->status != 200)
        return false;
    const Json log = Json::parse(reply->body);
    for (const Json &request : log["data"]) {
        // Only a logged dashboard request that has a status recorded counts; a logged request
        // whose status is still null does not.
        if (request["path"].get<std::string>().ends_with("custom/dashboardData") && !request["status"].is_null())
            return true;
    }
    return false;
}

void SignedInShellAtRest(benchmark::State &state)
{
    bench::StandinProcess club({"--seed", "demo", "--control"});
    httplib::Client server("127.0.0.1", club.port());
    server.set_default_headers({{"x-control-secret", club.controlSecret()}});
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/ferrowin"));
    // The store sits under the folder later given to the client as XDG_DATA_HOME, so the client
    // finds the token there at start.
    QFile store(data + QStringLiteral("/ferrowin/gymSoftStore03.json"));
    if (!store.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the sign-in store");
        return;
    }
    store.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    store.write(QByteArray::fromStdString(Json{{"token", demoToken(server)}}.dump()));
    store.close();

    for (auto _ : state) {
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Separate data and config folders keep the client away from the user's real store and
        // settings.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("FERROWIN_SERVER_ADDRESS"),
                           QStringLiteral("http://127.0.0.1:%1").arg(club.port()));
        environment.remove(QStringLiteral("FERROWIN_REPORTING_ADDRESS"));
        client.setProcessEnvironment(environment);
        // The client's output goes straight to the benchmark's own terminal.
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(QStringLiteral(FERROWIN_CLIENT_PATH), QStringList());
        if (!client.waitForStarted()) {
            state.SkipWithError("the client did not start");
            return;
        }
        const QDeadlineTimer deadline(std::chrono::seconds(60));
        // Polls every 100 ms for up to 60 s and stops early if the client exits; the check after
        // the loop tells which of these ended it.
        while (!homePageLoaded(server) && !deadline.hasExpired() && client.state() == QProcess::Running)
            QThread::msleep(100);
        if (!homePageLoaded(server) || client.state() != QProcess::Running) {
            state.SkipWithError("the client did not reach its home page");
            return;
        }
        // Waits so that start-up work settles before the resident size is read.
        QThread::sleep(kRestSeconds);
        // Both figures are read before terminate, while the process and its /proc entry still
        // exist.
        const auto idle = statusMegabytes(client.processId(), "VmRSS");
        const auto peak = statusMegabytes(client.processId(), "VmHWM");
        client.terminate();
        client.waitForFinished();
        if (!idle || !peak) {
            state.SkipWithError("the client's status could not be read");
            return;
        }
        state.counters["idle_rss_mb"] = *idle;
        state.counters["peak_rss_mb"] = *peak;
    }
}
// One iteration, timed in wall-clock time, since the work happens in the client process while this
// process mostly sleeps.
BENCHMARK(SignedInShellAtRest)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // A core application without a GUI is used, since every widget lives in the client process.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
