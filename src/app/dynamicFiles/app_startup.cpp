#include "app/dynamicFiles/app_startup.h"

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/dynamicFiles/main_window.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/routes/screen_registry.h"
#include "app/settings/build_settings.h"
#include "app/settings/secrets.h"
#include "app/stores/storage_helper.h"
#include "app/theme/start_pages.h"
#include "app/theme/translation_meta.h"
#include "platform/services/font_preload.h"
#include "platform/services/guarded_application.h"
#include "platform/services/process_network.h"
#include "platform/state/async.h"
#include "platform/ui/wheel_guard.h"

#include <QEvent>

#include <cstdio>
#include <cstdlib>

namespace ferrowin {
namespace {

// Tells once when a window has first been exposed on screen.
class FirstShowWatcher : public QObject {
public:
    FirstShowWatcher(QWidget *window, std::function<void()> onShown) : QObject(window), m_onShown(std::move(onShown))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            if (m_onShown)
                QMetaObject::invokeMethod(this, m_onShown, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_onShown;
};

// Why the current exception was thrown, in words.
QString currentFailure()
{
    try {
        throw;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

}  // namespace

services::ReporterOptions reportingOptions()
{
    services::ReporterOptions options;
    options.reportingAddress = settings::reportingAddress();
    options.release = settings::installedVersion();
    options.attachScreenshot = true;
    options.attachViewHierarchy = true;
    options.sendDefaultPersonalData = true;
    options.traceSampleRate = 1.0;
    options.profileSampleRate = 1.0;
    options.replaySampleRate = 0.1;
    return options;
}

QLocale applicationLocale(bool isSecondLanguage)
{
    return isSecondLanguage ? QLocale(QLocale::Hindi, QLocale::India)
                            : QLocale(QLocale::English, QLocale::UnitedStates);
}

bool prepareStores()
{
    StorageHelper::openStores();
    setupDefaultStyleStorage();
    // The store drops a value of the wrong kind when it loads, so this is a bool now;
    // anything else would already have been reported.
    return StorageHelper::read(QStringLiteral("isSecondLanguage"), kStyleStore).toBool();
}

QWidget *startApplication(const ScreenRegistry &screens, std::function<void()> onShown)
{
    // Before anything could launch a program that would inherit them.
    settings::takeSecretsFromEnvironment();
    // What the screens registered is shared first: from the first request on, the request
    // log and crash reports leave out the values of their sensitive fields.
    shareRegistrations(screens);
    const bool isSecondLanguage = prepareStores();

    auto &reporter = services::CrashReporter::instance();
    reporter.start(reportingOptions());
    services::installMessageReporting();
    // Before the first widget: no control of the program takes the focus or a new value
    // from a wheel that only scrolls past it.
    ui::installWheelGuard();
    async::setUncaughtHandler([](std::exception_ptr error, const QString &where) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            services::CrashReporter::instance().captureCurrentException(where);
        }
    });

    const QLocale locale = applicationLocale(isSecondLanguage);
    QLocale::setDefault(locale);
    QCoreApplication::installTranslator(new TranslationMeta(locale, qApp));
    auto *global = new GlobalController(screens.menuTree(), qApp);  // lives as long as the application
    // The splash applies the stored theme again; here it is in place before the first
    // widget is made, so that nothing has to be polished twice.
    applyStoredTheme();

    auto *window = new MainWindow(global, screens);
    new FirstShowWatcher(window, std::move(onShown));
    window->show();
    window->start();

    setReportGlobalUserId();
    return window;
}

int runFerrowin(int argc, char **argv, const ScreenRegistry &screens)
{
    const services::FontConfigurationPreload fonts;
    services::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrowin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ferrowin"));
    QApplication::setApplicationVersion(settings::installedVersion());
    try {
        startApplication(screens);
    } catch (...) {
        // Without its main window nobody could see or end the program: say why it stops
        // and end with a failure status.
        services::CrashReporter::instance().captureCurrentException(QStringLiteral("start-up"));
        std::fprintf(stderr, "Ferrowin could not start: %s\n", qPrintable(currentFailure()));
        // The report goes out before the program ends, or the end of its network drops it.
        services::CrashReporter::instance().flush(5000);
        return EXIT_FAILURE;
    }
    const int status = QApplication::exec();
    services::endProcessNetworks();
    return status;
}

}  // namespace ferrowin
