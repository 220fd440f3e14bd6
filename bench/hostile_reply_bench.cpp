// What a hostile reply costs the client, in this process against the stand-in server (the
// real server program on a free port, its fault modes making the replies as they are sent):
// - BM_PageOfManyRows: a member list asked for as 30 rows and answered with 100,000, read
//   through the list road (rows parsed as they arrive) as the list tabs read it;
// - BM_HugeReply: a reply of 2 GB to an ordinary request, its length announced or not.
// Each case's counters give its wall time and the process's peak resident memory during it
// (the peak is reset before each run), and "refused" whether the client gave the reply up.

#include "large_club.h"

#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/stores/storage_helper.h"
#include "app/dataModels/member_info.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

using namespace ferrowin;
using Json = nlohmann::ordered_json;

// Sets the peak resident size back to the size now, so that each run reads its own peak.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The stand-in club with its test controls, the client pointed at it and signed in.
struct Club {
    Club()
    {
        server = std::make_unique<bench::StandinProcess>(std::vector<std::string>{"--seed", "demo", "--control"});
        address = "http://127.0.0.1:" + QByteArray::number(server->port());
        bench::pointClientAt(address, home);
        const Json signedIn = post("/ferrowin/_api/entry/signIn", {{"countryCode", "91"},
                                                                   {"regContact", "9876543210"},
                                                                   {"loginUserName", "9876501234"},
                                                                   {"loginPassword", "demo@1234"}});
        token = QString::fromStdString(signedIn.value("data", std::string()));
        StorageHelper::write(QStringLiteral("token"), token);
        const Json members = post("/ferrowin/_api/common/getAll",
                                  {{"useModel", "MemberInfo"}, {"useWhere", Json::object()}, {"useLimit", 1}}, token);
        row = members["data"]["docs"][0];
    }

    Json post(const QByteArray &path, const Json &body, const QString &bearer = {}) const
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QString::fromLatin1(address + path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        if (!bearer.isEmpty())
            request.setRawHeader("authorization", "Bearer " + bearer.toUtf8());
        if (path.startsWith("/__control/"))
            request.setRawHeader("x-control-secret", QByteArray::fromStdString(server->controlSecret()));
        QNetworkReply *reply = network.post(request, QByteArray::fromStdString(body.dump()));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        Json answer = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return answer;
    }

    void fault(const Json &body) const { post("/__control/fault", body); }

    QTemporaryDir home;
    std::unique_ptr<bench::StandinProcess> server;
    QByteArray address;
    QString token;
    Json row;
};

Club &club()
{
    static Club made;
    return made;
}

// Runs the request to its end; true when it failed.
bool failed(QCoro::Task<ApiReply> task)
{
    bool done = false;
    bool refused = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (const std::exception &) {
            refused = true;
        }
        done = true;
    };
    auto running = runner();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return refused;
}

void BM_PageOfManyRows(benchmark::State &state)
{
    Club &c = club();
    bool refused = false;
    double peak = 0;
    std::int64_t rowsRead = 0;
    for (auto _ : state) {
        c.fault({{"endpoint", "common/getAll"}, {"mode", "rows"}, {"rows", 100000}, {"body", c.row.dump()}});
        resetPeak();
        ArrivedRows rows;
        const Json body = {{"useModel", "MemberInfo"}, {"useWhere", Json::object()}, {"useLimit", 30}, {"usePage", 1}};
        refused = failed(BasicApiProvider::instance().jsonListApi(
            QStringLiteral("common/getAll"), HttpVerb::Post, body,
            arrivingRows(listDecoder(models::member_info::memberInfoFromJson), rows), {.reloadOnFail = false}));
        rowsRead = rows.records.size();
        peak = bench::statusMegabytes("VmHWM").value_or(-1);
        rows = {};
    }
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["rows_read"] = double(rowsRead);
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_PageOfManyRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_HugeReply(benchmark::State &state)
{
    Club &c = club();
    const bool announce = state.range(0) != 0;
    bool refused = false;
    double peak = 0;
    for (auto _ : state) {
        c.fault({{"endpoint", "common/getSoftwareVersion"},
                 {"mode", "oversized"},
                 {"bytes", 2LL * 1000 * 1000 * 1000},
                 {"announce", announce}});
        resetPeak();
        refused =
            failed(BasicApiProvider::instance().jsonApi(QStringLiteral("common/getSoftwareVersion"), HttpVerb::Post,
                                                        Json::object(), {.useToken = false, .reloadOnFail = false}));
        peak = bench::statusMegabytes("VmHWM").value_or(-1);
    }
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_HugeReply)
    ->ArgName("announced")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
