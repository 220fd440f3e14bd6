#include "app/dynamicFiles/global_controller.h"

#include "app/lockedFiles/server/api_service.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/dialogs.h"
#include "platform/services/timers.h"
#include "platform/state/async.h"

#include <chrono>
#include <functional>

namespace ferrowin {
namespace {

using namespace std::chrono_literals;

constexpr auto kReleaseNoteDelay = 3s;
constexpr auto kWarningDelay = 6s;

// A notice with one button; neither a press outside nor Esc closes it.
services::ConfirmationQuestion notice(const QString &title, const QString &message)
{
    return {.title = title,
            .message = message,
            .confirmLabel = QStringLiteral("Okay"),
            .cancelLabel = {},
            .destructive = false,
            .dismissible = false};
}

// Shows a notice and, once it is confirmed, runs `then` unless the controller has gone.
QCoro::Task<> noticeThen(GlobalController *self, services::ConfirmationQuestion question, std::function<void()> then)
{
    const async::Lifeline life(self);
    co_await services::confirmationDialogs().confirm(std::move(question));
    if (!life.gone())
        then();
}

}  // namespace

QCoro::Task<> GlobalController::checkMyVersion()
{
    // The splash has read both before any home page loads.
    if (!softwareVersionData || !packageInfo)
        co_return;
    // A notice on its way goes on to the warnings by itself.
    if (_isNoticePending)
        co_return;
    const bool isServerRelease = softwareVersionData->softVersion() == *packageInfo;
    const bool isConfirmed =
        (businessInfo && businessInfo->softVersion() == *packageInfo) || _notedRelease == *packageInfo;
    if (isServerRelease && !isConfirmed) {
        _isNoticePending = true;
        services::Timers::singleShot(kReleaseNoteDelay, this, [this] { _showVersionDialog(); });
    } else {
        showWarningPop();
    }
}

void GlobalController::_showVersionDialog()
{
    if (!softwareVersionData) {
        _isNoticePending = false;
        return;
    }
    async::spawn(noticeThen(this,
                            notice(QStringLiteral("Release Note: V") + softwareVersionData->softVersion(),
                                   softwareVersionData->softMessage()),
                            [this] { async::spawn(_handleVersionUpdate()); }));
}

QCoro::Task<> GlobalController::_handleVersionUpdate()
{
    const async::Lifeline life(this);
    const std::optional<QString> confirmed = packageInfo;
    try {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["softVersion"] = packageInfo.value_or(QString());
        body["countryCode"] = businessInfo ? businessInfo->countryCode() : QString();
        body["businessContact"] = businessInfo ? businessInfo->businessContact() : QString();
        co_await BasicApiProvider::instance().jsonApi(QStringLiteral("custom/releaseNote"), HttpVerb::Post,
                                                      std::move(body), {.reloadOnFail = false});
        // Only a report the server took ends the note; a failed one is shown again at the
        // next home load, so that the confirmation still reaches the server.
        if (!life.gone())
            _notedRelease = confirmed;
    } catch (const std::exception &error) {
        services::CrashReporter::Capture capture;
        capture.errorType = QStringLiteral("ReleaseNoteError");
        capture.errorText = QString::fromUtf8(error.what());
        capture.tags[QStringLiteral("section")] = QStringLiteral("version_update");
        services::CrashReporter::instance().capture(std::move(capture));
    }
    if (life.gone())
        co_return;
    _isNoticePending = false;
    showWarningPop();
}

void GlobalController::showWarningPop()
{
    if (warningMessages.get().isEmpty() || _isNoticePending)
        return;
    _isNoticePending = true;
    services::Timers::singleShot(kWarningDelay, this, [this] { _showWarningDialog(); });
}

void GlobalController::_showWarningDialog()
{
    if (warningMessages.get().isEmpty()) {
        _isNoticePending = false;
        return;
    }
    const QVariantMap shown = warningMessages.get().first();
    async::spawn(noticeThen(
        this, notice(QStringLiteral("Information"), shown.value(QStringLiteral("message")).toString()), [this, shown] {
            // "Okay" is the only way the notice closes. The splash may have
            // refilled the queue meanwhile: only the entry shown leaves it.
            warningMessages.update([&shown](QList<QVariantMap> &queue) {
                const qsizetype at = queue.indexOf(shown);
                if (at >= 0)
                    queue.removeAt(at);
            });
            _isNoticePending = false;
            showWarningPop();
        }));
}

}  // namespace ferrowin
