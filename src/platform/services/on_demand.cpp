#include "platform/services/on_demand.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>
#include <string>

namespace ferrowin::services {
namespace {

// The folder of the running executable; the on-demand libraries are built beside it.
QString executableFolder()
{
    static const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder;
}

}  // namespace

void *onDemandEntry(const char *name, const char *entry, QString *failure)
{
    static QMutex lock;
    static std::map<std::string, std::unique_ptr<QLibrary>> opened;
    QMutexLocker locked(&lock);
    auto &library = opened[name];
    if (!library) {
        library = std::make_unique<QLibrary>(executableFolder() + QStringLiteral("/libferrowin_") +
                                             QString::fromUtf8(name) + QStringLiteral(".so"));
    }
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
