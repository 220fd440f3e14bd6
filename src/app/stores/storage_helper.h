#pragma once

#include <QString>
#include <QVariant>

namespace ferrowin {

inline const QString kSignInStore = QStringLiteral("gymSoftStore03");
inline const QString kStyleStore = QStringLiteral("gymStyleStore03");

// A stored text that counts as empty: empty, or the four letters "null" that the
// server writes for a value never given.
inline bool isEmptyText(const QString &text)
{
    return text.isEmpty() || text == u"null";
}

// The only way in and out of the two local stores. A value is an int, a bool, a text
// or none (an invalid QVariant). Reads are served from memory; writes reach the disk
// before they return.
class StorageHelper {
public:
    // Loads both stores from disk. Runs once at start, before anything reads them;
    // calling it again reloads them (tests use this to simulate a restart).
    static void openStores();

    // The preference store when storeName is "gymStyleStore03", the sign-in store otherwise.
    static QVariant read(const QString &key, const QString &storeName = {});
    static void write(const QString &key, const QVariant &value, const QString &storeName = {});
    // Always the preference store; writes only when the key holds nothing.
    static void writeIfNull(const QString &key, const QVariant &value);
    // Erases every key of a store.
    static void erase(const QString &storeName = {});
    // Reports a stored value the program cannot use, as the stores report their own
    // problems: a warning, the program goes on.
    static void reportProblem(const QString &storeName, const QString &problem);
};

}  // namespace ferrowin
