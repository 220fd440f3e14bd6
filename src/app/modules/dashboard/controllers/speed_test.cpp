/*
 * Times a GET of the speed-test file, turns the received byte count into megabits per second,
 * shows it in downloadSpeed, and posts it to the server. isSpeedTesting lets only one test run at
 * a time. A QPointer guards the global controller across the awaits, since it may be destroyed
 * meanwhile. A failed or overrun download is reported and thrown, and exceptions of type
 * std::exception end at the crash reporter.
 */
#include "app/modules/dashboard/controllers/speed_test.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/request_redaction.h"
#include "app/settings/build_settings.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/input_bounds.h"
#include "platform/services/reply_limits.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>

namespace ferrowin {

QCoro::Task<> testDownloadSpeed(GlobalController &global)
{
    // A second request while one runs returns here without touching the shown figure.
    if (global.isSpeedTesting)
        co_return;
    // Writes after the first await go through this guard, so a global controller destroyed
    // mid-test is skipped, not written to.
    QPointer<GlobalController> guard(&global);
    global.isSpeedTesting = true;
    global.downloadSpeed.set(QStringLiteral("..."));

    try {
        BasicApiProvider &client = BasicApiProvider::instance();
        OutgoingRequest request;
        request.url = settings::speedTestAddress();
        request.endpoint = QStringLiteral("5mb.zip");
        request.method = QByteArrayLiteral("GET");
        ErrorReportInterceptor::onRequest(request);

        QElapsedTimer stopwatch;
        stopwatch.start();
        QNetworkRequest networkRequest{QUrl(request.url)};
        networkRequest.setTransferTimeout(int(settings::requestTimeout().count()));
        ReplyHolder reply(client.network().get(networkRequest));
        // A download that never ends (or trickles) is given up at the deadline of any request.
        services::limitReply(*reply, {bounds::kMaxApiReplyBytes, services::requestDeadline(bounds::kRequestDeadline)});
        // Holds the latest running total from downloadProgress; this count, not any kept body, is
        // what the speed is computed from.
        qint64 received = 0;
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [&received](qint64 bytes, qint64) { received = bytes; });
        // The bytes themselves are of no use: drop them as they arrive.
        QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                         [raw = reply.get()] { raw->skip(raw->bytesAvailable()); });
        co_await reply.get();
        if (reply->error() != QNetworkReply::NoError
            || services::replyOverrun(*reply) != services::ReplyOverrun::None) {
            const ClientError error = clientErrorFrom(reply.get());
            ErrorReportInterceptor::onError(request, error);
            throw ApiError(error.text, error);
        }
        // A download faster than the clock's resolution still counts one millisecond.
        const qint64 milliseconds = std::max<qint64>(1, stopwatch.elapsed());
        // For example, 5,000,000 bytes in 2000 ms gives 5e6 * 8 / 1e6 = 40 megabits over 2 s,
        // which is 20.00 Mb/s.
        const double megabitsPerSecond = double(received) * 8.0 / 1'000'000.0 / (double(milliseconds) / 1000.0);
        // Fixed notation with two decimals, so 20 becomes "20.00".
        const QString speed = QString::number(megabitsPerSecond, 'f', 2);
        if (guard)
            guard->downloadSpeed.set(speed);
        // The report has its own try block, so an ApiError while posting keeps the figure already
        // shown and does not reach the crash reporter.
        try {
            nlohmann::ordered_json body = nlohmann::ordered_json::object();
            body["netSpeed"] = speed;
            co_await client.jsonApi(QStringLiteral("custom/netSpeed"), HttpVerb::Post, std::move(body));
        } catch (const ApiError &) {
            // Already shown by the failure road.
        }
    } catch (const std::exception &error) {
        services::CrashReporter::instance().captureException(error, QStringLiteral("speed test"));
    }
    // Reached after success and after any caught failure, so the next test can start; it is
    // skipped if the global controller is gone.
    if (guard)
        guard->isSpeedTesting = false;
}

}  // namespace ferrowin
