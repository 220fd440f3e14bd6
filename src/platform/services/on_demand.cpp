/*
 * Finds and opens the program's on-demand shared libraries and looks up entry points in them. Each
 * QLibrary is kept for the life of the process in a map guarded by one mutex, so concurrent
 * callers share the same object.
 */
#include "platform/services/on_demand.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>
#include <string>

namespace ferrowin::services {
namespace {

// The folder of the running executable, with every symbolic link on the way resolved, so
// that a link to the program elsewhere still finds its libraries.
QString executableFolder()
{
    // Resolved once through the Linux /proc/self/exe link; the static keeps that first answer for
    // every later call.
    static const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder;
}

}  // namespace

QString onDemandLibraryPath(const QString &programFolder, const char *name)
{
    const QString file = QStringLiteral("libferrowin_") + QString::fromUtf8(name) + QStringLiteral(".so");
    const QString beside = QDir::cleanPath(programFolder + u'/' + file);
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../lib/ferrowin/") + file);
    // The installed path wins only when the file beside the executable is absent and the installed
    // one exists; otherwise the beside path is returned even when missing.
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

void *onDemandEntry(const char *name, const char *entry, QString *failure)
{
    static QMutex lock;
    static std::map<std::string, std::unique_ptr<QLibrary>> opened;
    QMutexLocker locked(&lock);
    auto &library = opened[name];
    if (!library) {
        library = std::make_unique<QLibrary>(onDemandLibraryPath(executableFolder(), name));
    }
    // A library that failed to load stays in the map, and loading is tried again on each later
    // call, each failure reported through *failure.
    if (!library->isLoaded() && !library->load()) {
        if (failure)
            *failure = library->errorString();
        return nullptr;
    }
    void *address = reinterpret_cast<void *>(library->resolve(entry));
    if (!address && failure)
        *failure = library->errorString();
    return address;
}

void warnOnDemandMissing(const char *name, const QString &failure)
{
    qWarning("The program's %s library is missing or broken (%s); that part cannot be used.", name,
             qPrintable(failure));
}

}  // namespace ferrowin::services
