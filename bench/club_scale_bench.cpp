// The client against a stand-in club of 50,000 members who have each bought and paid a
// package in the last year (the real server program, started with "--seed demo --members
// 50000" on a free port), in this process:
// - BM_SignInToHomePage: from pressing "Sign In" to the home page's figures, along the
//   program's own road (the sign-in, the network page, the splash with its release check
//   and working-data load, the home page's figures); the pauses the road makes on purpose
//   run on a virtual clock, so that only the work is timed;
// - BM_StatusList/<list>: one status list as the client asks for it ("custom/aggregateMembers",
//   the whole list in one answer), with reply_ms (sending until the reply is read, its rows
//   read into records as it arrives) and decode_ms (of that, the parsed rows into records)
//   per iteration;
// - BM_PaymentRecordOfAYear: the payments of the last 365 days as the payment record asks
//   for them ("custom/getPayments", every page), with the same counters;
// - BM_HoldingEverything: the resident memory of the process holding every list above at once,
//   beside the bytes of the replies those records were read from (reply_mb);
// - BM_DecodeExpiredList: the expired list's reply already in memory into records, as its
//   rows arrive (arriving) and parsed whole first (whole), with no network in the timing.
// The list benchmarks report rows, their replies' bytes and the resident memory while their
// records are held.

#include "large_club.h"

#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/payment_transaction.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/app_modules.h"
#include "app/modules/auth/views/login_view.h"
#include "app/modules/homePage/controllers/home_page_controller.h"
#include "app/routes/app_pages.h"
#include "platform/forms/fields.h"
#include "platform/navigation/page_stack_view.h"
#include "platform/navigation/router.h"
#include "platform/services/timers.h"
#include "platform/state/registry.h"
#include "platform/ui/phone_field.h"
#include "platform/ui/progress_button.h"

#include <QDate>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <map>

namespace {

using namespace ferrowin;
using Json = nlohmann::ordered_json;

bench::LargeClub &club()
{
    static bench::LargeClub made("demo");
    return made;
}

// A list as a benchmark read it: its records and the bytes of the replies they came from.
struct HeldList {
    RecordList records;
    qint64 replyBytes = 0;
};

// Every list a benchmark has read, kept for the memory of holding them all.
std::map<std::string, HeldList> &held()
{
    static std::map<std::string, HeldList> lists;
    return lists;
}

constexpr double kMegabyte = 1024.0 * 1024.0;

void reportMemory(benchmark::State &state)
{
    state.counters["rss_mb"] = bench::statusMegabytes("VmRSS").value_or(-1);
    state.counters["peak_rss_mb"] = bench::statusMegabytes("VmHWM").value_or(-1);
}

struct Fetched {
    RecordList records;
    qint64 replyBytes = 0;
    qint64 replyNs = 0;
    qint64 decodeNs = 0;
};

// One page as the list machinery asks for it: its rows are read into records while the
// reply arrives, each timed (decodeNs) inside the whole request (replyNs). None when the
// request failed or a row did not read.
QCoro::Task<std::optional<ApiReply>> ask(QString endpoint, Json body, const ListDecoder &decode, Fetched &fetched)
{
    ArrivedRows rows;
    const ReplyRowReader read = arrivingRows(decode, rows);
    const ReplyRowReader timed = [&read, &fetched](simdjson::dom::element row) {
        QElapsedTimer timer;
        timer.start();
        read(row);
        fetched.decodeNs += timer.nsecsElapsed();
    };
    std::optional<ApiReply> reply;
    try {
        reply = co_await BasicApiProvider::instance().jsonListApi(std::move(endpoint), HttpVerb::Post, std::move(body),
                                                                  timed, {.reloadOnFail = false});
    } catch (const ApiError &) {
        co_return std::nullopt;
    }
    if (rows.error)
        co_return std::nullopt;
    fetched.records.append(std::move(rows.records));
    co_return reply;
}

// Every page of a list request, as the list machinery reads them: the body's "usePage" is
// moved on to the reply's "nextPage" while "hasNextPage" holds. None when a request failed.
std::optional<Fetched> fetchAll(const QString &endpoint, Json body, const ListDecoder &decode)
{
    Fetched fetched;
    for (;;) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<ApiReply> reply = QCoro::waitFor(ask(endpoint, body, decode, fetched));
        fetched.replyNs += timer.nsecsElapsed();
        if (!reply)
            return std::nullopt;
        fetched.replyBytes += qint64((*reply)->receivedSize());
        bool more = false;
        std::int64_t next = 0;
        const simdjson::dom::element data = replyData((*reply)->root());
        if (!body.contains("usePage") || data["hasNextPage"].get(more) || !more || data["nextPage"].get(next))
            return fetched;
        body["usePage"] = next;
    }
}

void runListBenchmark(benchmark::State &state, const std::string &name, const QString &endpoint, const Json &body,
                      const ListDecoder &decode)
{
    club();
    std::optional<Fetched> last;
    qint64 replyNs = 0, decodeNs = 0;
    for (auto _ : state) {
        // The list machinery empties a tab before it loads it again.
        last.reset();
        last = fetchAll(endpoint, body, decode);
        if (!last) {
            state.SkipWithError("the request failed");
            return;
        }
        replyNs += last->replyNs;
        decodeNs += last->decodeNs;
    }
    const double iterations = double(state.iterations());
    state.counters["rows"] = double(last->records.size());
    state.counters["reply_ms"] = double(replyNs) / 1e6 / iterations;
    state.counters["decode_ms"] = double(decodeNs) / 1e6 / iterations;
    state.counters["reply_mb"] = double(last->replyBytes) / kMegabyte;
    held()[name] = {std::move(last->records), last->replyBytes};
    reportMemory(state);
}

// The lists of the status screens, each as its tab asks for it without a search.
const char *const kStatusLists[] = {"activeSubs", "expiringSubs",   "expiredSubs", "nonActiveSubs",
                                    "todaySubs",  "pendingBalance", "birthday",    "anniversary"};

void BM_StatusList(benchmark::State &state, const char *infoType)
{
    Json body = Json::object();
    body["infoType"] = infoType;
    body["searchHelper"] = memberSearchFilter(QString());
    runListBenchmark(state, infoType, QStringLiteral("custom/aggregateMembers"), body,
                     listDecoder(models::member_and_subscriptions::memberAndSubscriptionsFromJson));
}

void BM_PaymentRecordOfAYear(benchmark::State &state)
{
    const QDate today = QDate::currentDate();
    const Json range = {
        {"$and", Json::array({{{"transDate", {{"$gte", today.addDays(-364).toString(Qt::ISODate).toStdString()}}}},
                              {{"transDate", {{"$lte", today.toString(Qt::ISODate).toStdString()}}}}})}};
    Json body = Json::object();
    body["useModel"] = "MemberTransaction";
    body["useSort"] = "transDate";
    body["useMessage"] = "Payment Info";
    body["useWhere"] = {{"$and", Json::array({range, {{"transType", "Credit"}}, {{"status", 1}}})}};
    body["useLimit"] = 0;
    body["usePage"] = 1;
    runListBenchmark(state, "payments", QStringLiteral("custom/getPayments"), body,
                     listDecoder(models::payment_transaction::paymentTransactionFromJson));
}
BENCHMARK(BM_PaymentRecordOfAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SignInToHomePage(benchmark::State &state)
{
    club();
    services::VirtualClock clock;
    nav::Router router;
    router.setTransitionDuration(0);
    AppPages::install(router, appScreens());
    router.view()->resize(1280, 800);
    router.view()->show();
    const auto homePageShown = [&] {
        const QString route = router.currentRoute();
        if (route.startsWith(QStringLiteral("/network-issue")) || route.startsWith(QStringLiteral("/splash")))
            clock.advanceToNext();
        const auto *home = state::Registry::instance().find<homePage::HomePageController>();
        return route == QStringLiteral("/dashboard/home-page") && home && home->dashboardData && !home->isLoading.get();
    };
    for (auto _ : state) {
        state.PauseTiming();
        localLogoutAction(QStringLiteral("Logout Successfully"));
        router.offAllNamed(QStringLiteral("/login"));
        bench::settle();
        LoginView *login = nullptr;
        for (LoginView *view : router.view()->findChildren<LoginView *>())
            if (view->isVisible())
                login = view;
        if (!login) {
            state.SkipWithError("the sign-in screen did not open");
            return;
        }
        login->phoneField()->numberEdit()->setText(QString::fromLatin1(bench::kMaster));
        login->userContactField()->lineEdit()->setText(QString::fromLatin1(bench::kUser));
        login->passwordField()->lineEdit()->setText(QString::fromLatin1(bench::kPassword));
        bench::settle();
        state.ResumeTiming();

        login->signInButton()->button()->click();
        if (!bench::waitFor(homePageShown)) {
            state.SkipWithError("the home page did not show its figures");
            return;
        }
    }
    reportMemory(state);
    router.offAllNamed(QStringLiteral("/not-found"));
    bench::settle();
}
BENCHMARK(BM_SignInToHomePage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HoldingEverything(benchmark::State &state)
{
    std::size_t rows = 0;
    qint64 replyBytes = 0;
    for (auto _ : state) {
        rows = 0;
        replyBytes = 0;
        for (const auto &[name, list] : held()) {
            rows += std::size_t(list.records.size());
            replyBytes += list.replyBytes;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["reply_mb"] = double(replyBytes) / kMegabyte;
    reportMemory(state);
}

// The expired list's reply, as its bytes came, for the decode benchmarks.
const std::string &expiredReply()
{
    static const std::string bytes = [] {
        club();
        Json body = Json::object();
        body["infoType"] = "expiredSubs";
        body["searchHelper"] = memberSearchFilter(QString());
        const ApiReply reply = QCoro::waitFor(BasicApiProvider::instance().jsonApi(
            QStringLiteral("custom/aggregateMembers"), HttpVerb::Post, std::move(body), {.reloadOnFail = false}));
        return std::string(reply->bytes());
    }();
    return bytes;
}

const ListDecoder &statusRowDecoder()
{
    static const ListDecoder decoder = listDecoder(models::member_and_subscriptions::memberAndSubscriptionsFromJson);
    return decoder;
}

// The expired list's 45,777 rows from the bytes of its reply into records, with nothing
// on the network: as the rows arrive, in pieces of the size the transport reads, or parsed
// whole and then decoded (as the client read a list before).
void BM_DecodeExpiredList(benchmark::State &state, bool arriving)
{
    const simdjson::padded_string bytes(expiredReply());
    constexpr std::size_t kPiece = 1024 * 1024;
    RecordList records;
    for (auto _ : state) {
        state.PauseTiming();
        records = RecordList();
        state.ResumeTiming();
        if (arriving) {
            ArrivedRows rows;
            ArrivingRows reader(arrivingRows(statusRowDecoder(), rows));
            for (std::size_t at = 0; at < bytes.size(); at += kPiece)
                reader.feed(std::string_view(bytes.data() + at, std::min(kPiece, bytes.size() - at)));
            const ApiReply rest = JsonReply::parse(reader.finish());
            records = std::move(rows.records);
        } else {
            const ApiReply reply = JsonReply::parse(simdjson::padded_string(bytes.data(), bytes.size()));
            records = statusRowDecoder()(replyDocs(reply->root()));
        }
        benchmark::DoNotOptimize(records);
    }
    state.counters["rows"] = double(records.size());
    state.counters["reply_mb"] = double(bytes.size()) / kMegabyte;
}

// Registered after the benchmarks above, in this order.
[[maybe_unused]] const bool kListsRegistered = [] {
    for (const char *list : kStatusLists)
        benchmark::RegisterBenchmark((std::string("BM_StatusList/") + list).c_str(), BM_StatusList, list)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    // Registered last, so that it runs after every list is held.
    benchmark::RegisterBenchmark("BM_HoldingEverything", BM_HoldingEverything)->Iterations(1);
    // After it, so that the whole parse's memory is not taken for the lists' peak.
    benchmark::RegisterBenchmark("BM_DecodeExpiredList/arriving", BM_DecodeExpiredList, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("BM_DecodeExpiredList/whole", BM_DecodeExpiredList, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    return true;
}();

}  // namespace
