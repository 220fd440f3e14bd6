#include "platform/services/guarded_application.h"

#include "platform/services/crash_reporter.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/keyboard_focus.h"

#include <QSet>

namespace ferrowin::services {
namespace {

QtMessageHandler previousHandler = nullptr;

void reportingMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The failure these lines tell of has its report already.
    if (context.category && qstrcmp(context.category, reportedFailureLog().categoryName()) == 0)
        return;
    // One report per distinct warning text: a warning repeated in a loop must not flood.
    static QSet<QString> reported;
    if (type != QtFatalMsg && reported.contains(message))
        return;
    reported.insert(message);
    CrashReporter::Capture capture;
    capture.level = type == QtFatalMsg     ? QStringLiteral("fatal")
                    : type == QtWarningMsg ? QStringLiteral("warning")
                                           : QStringLiteral("error");
    capture.errorType = QStringLiteral("QtMessage");
    capture.errorText = message;
    capture.stackTrace = CrashReporter::currentStackTrace();
    if (context.category)
        capture.contexts["qt"] = {{"category", context.category}};
    CrashReporter::instance().capture(std::move(capture));
}

}  // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Enter on a button, the focus ring and what a reader is told hold in every window from
    // the first one on.
    ui::installKeyboardConventions(this);
    ui::installReadingConventions(this);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        CrashReporter::instance().captureCurrentException(QStringLiteral("event handler"));
        return false;
    }
}

void installMessageReporting()
{
    QtMessageHandler current = qInstallMessageHandler(reportingMessageHandler);
    if (current != reportingMessageHandler)
        previousHandler = current;
}

}  // namespace ferrowin::services
