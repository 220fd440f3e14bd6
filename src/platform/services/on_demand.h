#pragma once

#include <QString>

namespace ferrowin::services {

// Parts of the program whose libraries are large and that the first window does not need
// (phone number rules, charts, PDF pages, spreadsheets) are built as libraries of their
// own, next to the executable, and opened when first used: every start then maps and
// relocates only what the first window needs.
//
// The address of `entry` in the on-demand library `name` (for "phone_rules":
// libferrowin_phone_rules.so, found as onDemandLibraryPath says), or nullptr with the
// reason in *failure. A library once opened stays open.
void *onDemandEntry(const char *name, const char *entry, QString *failure = nullptr);

// Where the library `name` is opened from, for an executable in `executableFolder`: beside
// it (the build tree), or else in lib/ferrowin beside its bin folder (an installed tree).
// Always a path relative to the executable, never to the current directory, and never a bare
// name that the loader would look for along its search path. When neither file exists the
// path beside the executable is given, so that the failure names it.
QString onDemandLibraryPath(const QString &executableFolder, const char *name);

void warnOnDemandMissing(const char *name, const QString &failure);

// The same as a typed function pointer; nullptr when it is missing, after one warning
// naming the library and the reason (the warning reaches the crash report).
template <typename Function>
Function *onDemandFunction(const char *name, const char *entry)
{
    QString failure;
    void *address = onDemandEntry(name, entry, &failure);
    if (!address)
        warnOnDemandMissing(name, failure);
    return reinterpret_cast<Function *>(address);
}

}  // namespace ferrowin::services
