#include "app/stores/storage_helper.h"

#include "platform/json/json_text.h"
#include "platform/services/input_bounds.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/variant_json.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;

enum class Kind { Text, Int, Bool };

// The keys each store keeps, with the kind each must hold. Anything else in a file is dropped
// on load; a known key of another kind too, so that its default is written again.
const std::map<QString, Kind> &knownKinds(const QString &storeName)
{
    static const std::map<QString, Kind> signIn = {
        {QStringLiteral("token"), Kind::Text},
    };
    static const std::map<QString, Kind> style = {
        {QStringLiteral("selectedTheme"), Kind::Int},     {QStringLiteral("isDarkMode"), Kind::Bool},
        {QStringLiteral("isSecondLanguage"), Kind::Bool}, {QStringLiteral("showDesktopSideBar"), Kind::Bool},
        {QStringLiteral("isFirstLaunch"), Kind::Bool},
    };
    return storeName == kStyleStore ? style : signIn;
}

bool holdsKind(const Json &value, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return value.is_string();
    case Kind::Int:
        return value.is_number_integer();
    case Kind::Bool:
        return value.is_boolean();
    }
    return false;
}

void reportStoreProblem(const QString &storeName, const QString &problem)
{
    services::CrashReporter::Capture capture;
    capture.level = QStringLiteral("warning");
    capture.errorType = QStringLiteral("StoreError");
    capture.errorText = storeName + QStringLiteral(": ") + problem;
    services::CrashReporter::instance().capture(std::move(capture));
}

QVariant toVariant(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return QVariant::fromValue<qint64>(value.get<qint64>());
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return value.get<QString>();
    return {};
}

// Reads a store file event by event, keeping the top-level values of the store's known keys
// and building nothing else: what a file holds beyond them costs no memory, and a file that
// nests deeper than bounds::kMaxStoreDepth is refused before anything walks it.
class StoreReader final : public nlohmann::json_sax<Json> {
public:
    StoreReader(const QString &storeName, Json &values) : m_storeName(storeName), m_values(values) {}

    bool null() override { return scalar(Json(nullptr)); }
    bool boolean(bool value) override { return scalar(Json(value)); }
    bool number_integer(number_integer_t value) override { return scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(Json(value)); }
    bool number_float(number_float_t value, const string_t &) override { return scalar(Json(value)); }
    bool string(string_t &value) override { return scalar(Json(std::move(value))); }
    bool binary(binary_t &) override { return scalar(Json(Json::value_t::discarded)); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    // A store is a map: a list at the top is no store.
    bool start_array(std::size_t) override { return m_depth > 0 && open(); }
    bool end_array() override { return close(); }
    bool key(string_t &key) override
    {
        if (m_depth == 1)
            m_key = std::move(key);
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

    bool tooDeep() const { return m_tooDeep; }
    const std::vector<std::string> &wrongKinds() const { return m_wrongKinds; }

private:
    bool open()
    {
        // A map or a list in place of a known key's value is of the wrong kind.
        if (m_depth == 1)
            scalar(Json(Json::value_t::discarded));
        if (++m_depth > bounds::kMaxStoreDepth) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }
    bool close()
    {
        --m_depth;
        return true;
    }
    bool scalar(Json value)
    {
        if (m_depth == 0)
            return false;
        if (m_depth != 1)
            return true;
        const auto &kinds = knownKinds(m_storeName);
        const auto known = kinds.find(json::keyText(m_key));
        if (known == kinds.end())
            return true;
        m_values.erase(m_key);
        if (value.is_null())
            return true;
        if (!holdsKind(value, known->second)) {
            m_wrongKinds.push_back(m_key);
            return true;
        }
        m_values[m_key] = std::move(value);
        return true;
    }

    const QString &m_storeName;
    Json &m_values;
    int m_depth = 0;
    std::string m_key;
    bool m_tooDeep = false;
    std::vector<std::string> m_wrongKinds;
};

// Where the stores live, and whether what is there may be used: the program's own folder and
// files, of this user, neither links nor shared with another name. Anything else is moved
// aside (never followed, never changed) and the store starts from its defaults.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Why the entry at `path` is not a store's own: empty when it is, or when there is nothing.
QString refusalOf(const QString &path, bool folder)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("is a symbolic link");
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        return folder ? QStringLiteral("is not a folder") : QStringLiteral("is not a plain file");
    if (info.st_uid != ::getuid())
        return QStringLiteral("belongs to another user");
    if (!folder && info.st_nlink > 1)
        return QStringLiteral("has another name (a hard link)");
    return {};
}

// Moves a refused entry out of the way under a name of its own, and says so on the console,
// as there may be no window yet to say it in. False when it could not be moved: then nothing
// is written there either.
bool moveAside(const QString &path, const QString &why)
{
    const QString aside = path + QStringLiteral(".refused-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    const bool moved = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    qWarning().noquote() << QStringLiteral("The local store \"%1\" %2; %3, and the program starts from its defaults.")
                                .arg(path, why,
                                     moved ? QStringLiteral("it was moved to \"%1\"").arg(aside)
                                           : QStringLiteral("it could not be moved aside and is left unused"));
    return moved;
}

// Makes an entry of the store owner-only, as a looser mode may have been left by anything.
void restrictMode(const QString &path, mode_t mode)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISLNK(info.st_mode)
        && (info.st_mode & 07777) != mode)
        ::chmod(QFile::encodeName(path).constData(), mode);
}

// Whether the stores may write into the data folder: false when it is not theirs and could
// not be moved aside.
bool checkDataFolder()
{
    const QString folder = dataFolder();
    if (const QString why = refusalOf(folder, true); !why.isEmpty())
        return moveAside(folder, why);
    restrictMode(folder, 0700);
    return true;
}

// One named container: a JSON object in <app data>/<name>.json, owner-only.
class Store {
public:
    explicit Store(QString name) : m_name(std::move(name)) {}

    void load(bool folderUsable)
    {
        m_values = Json::object();
        m_writable = folderUsable;
        const QString file = path();
        if (const QString why = refusalOf(file, false); !why.isEmpty()) {
            m_writable = m_writable && moveAside(file, why);
            return;
        }
        QFile stored(file);
        if (!stored.exists())
            return;
        restrictMode(file, 0600);
        if (!stored.open(QIODevice::ReadOnly)) {
            reportStoreProblem(m_name, QStringLiteral("unreadable store file"));
            return;
        }
        const QByteArray bytes = stored.readAll();
        StoreReader reader(m_name, m_values);
        const bool read = Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &reader);
        if (!read) {
            m_values = Json::object();
            reportStoreProblem(
                m_name, reader.tooDeep()
                            ? QStringLiteral("store file nests more than %1 levels deep").arg(bounds::kMaxStoreDepth)
                            : QStringLiteral("store file is not a JSON object"));
            return;
        }
        for (const std::string &key : reader.wrongKinds())
            reportStoreProblem(m_name,
                               QStringLiteral("key \"%1\" holds a value of the wrong kind").arg(json::keyText(key)));
    }

    QVariant read(const QString &key) const
    {
        const auto it = m_values.find(json::key(key));
        return it == m_values.end() ? QVariant() : toVariant(*it);
    }

    void write(const QString &key, const QVariant &value)
    {
        Json json = services::jsonOfVariant(value, services::variantTextJson);
        // Rewriting the file for a value it already holds only costs time (at every start,
        // and a flush to disk can take long on a busy machine). A number read back from the
        // file is unsigned while the same number written is signed: compare values, not kinds
        // (a number never equals a flag or a text, so those still count as changes).
        const auto it = m_values.find(json::key(key));
        if (it != m_values.end() && *it == json)
            return;
        m_values[json::key(key)] = std::move(json);
        save();
    }

    void erase()
    {
        m_values = Json::object();
        save();
    }

private:
    QString folder() const { return dataFolder(); }
    QString path() const { return folder() + u'/' + m_name + QStringLiteral(".json"); }

    void save()
    {
        if (!m_writable)
            return;
        const QString dir = folder();
        if (!QDir().mkpath(dir)) {
            reportStoreProblem(m_name, QStringLiteral("cannot create the data folder"));
            return;
        }
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSaveFile file(path());
        if (!file.open(QIODevice::WriteOnly)) {
            reportStoreProblem(m_name, QStringLiteral("cannot write the store file"));
            return;
        }
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QByteArray::fromStdString(m_values.dump()));
        if (!file.commit())
            reportStoreProblem(m_name, QStringLiteral("cannot save the store file"));
    }

    QString m_name;
    Json m_values = Json::object();
    bool m_writable = true;
};

Store &signInStore()
{
    static Store store(kSignInStore);
    return store;
}

Store &styleStore()
{
    static Store store(kStyleStore);
    return store;
}

Store &storeNamed(const QString &storeName)
{
    return storeName == kStyleStore ? styleStore() : signInStore();
}

}  // namespace

void StorageHelper::openStores()
{
    const bool folderUsable = checkDataFolder();
    signInStore().load(folderUsable);
    styleStore().load(folderUsable);
}

QVariant StorageHelper::read(const QString &key, const QString &storeName)
{
    return storeNamed(storeName).read(key);
}

void StorageHelper::write(const QString &key, const QVariant &value, const QString &storeName)
{
    storeNamed(storeName).write(key, value);
}

void StorageHelper::writeIfNull(const QString &key, const QVariant &value)
{
    if (!styleStore().read(key).isValid())
        styleStore().write(key, value);
}

void StorageHelper::erase(const QString &storeName)
{
    storeNamed(storeName).erase();
}

void StorageHelper::reportProblem(const QString &storeName, const QString &problem)
{
    reportStoreProblem(storeName, problem);
}

}  // namespace ferrowin
