#include "app/stores/storage_helper.h"

#include "platform/services/crash_reporter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <map>

namespace ferrowin {
namespace {

using Json = nlohmann::ordered_json;

enum class Kind { Text, Int, Bool };

// The kind each known key must hold; a stored value of another kind is dropped on load
// so that its default is written again.
const std::map<QString, Kind> &knownKinds()
{
    static const std::map<QString, Kind> kinds = {
        {QStringLiteral("token"), Kind::Text},
        {QStringLiteral("selectedTheme"), Kind::Int},
        {QStringLiteral("isDarkMode"), Kind::Bool},
        {QStringLiteral("isSecondLanguage"), Kind::Bool},
        {QStringLiteral("showDesktopSideBar"), Kind::Bool},
        {QStringLiteral("isFirstLaunch"), Kind::Bool},
    };
    return kinds;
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
        return QString::fromStdString(value.get<std::string>());
    return {};
}

Json toJson(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString().toStdString();
    }
}

// One named container: a JSON object in <app data>/<name>.json, owner-only.
class Store {
public:
    explicit Store(QString name) : m_name(std::move(name)) {}

    void load()
    {
        m_values = Json::object();
        QFile file(path());
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            reportStoreProblem(m_name, QStringLiteral("unreadable store file"));
            return;
        }
        Json stored = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (!stored.is_object()) {
            reportStoreProblem(m_name, QStringLiteral("store file is not a JSON object"));
            return;
        }
        for (auto &[key, value] : stored.items()) {
            const auto known = knownKinds().find(QString::fromStdString(key));
            if (known != knownKinds().end() && !value.is_null() && !holdsKind(value, known->second)) {
                reportStoreProblem(
                    m_name,
                    QStringLiteral("key \"%1\" holds a value of the wrong kind").arg(QString::fromStdString(key)));
                continue;
            }
            m_values[key] = value;
        }
    }

    QVariant read(const QString &key) const
    {
        const auto it = m_values.find(key.toStdString());
        return it == m_values.end() ? QVariant() : toVariant(*it);
    }

    void write(const QString &key, const QVariant &value)
    {
        Json json = toJson(value);
        // Rewriting the file for a value it already holds only costs time (at every start,
        // and a flush to disk can take long on a busy machine). A number read back from the
        // file is unsigned while the same number written is signed: compare values, not kinds
        // (a number never equals a flag or a text, so those still count as changes).
        const auto it = m_values.find(key.toStdString());
        if (it != m_values.end() && *it == json)
            return;
        m_values[key.toStdString()] = std::move(json);
        save();
    }

    void erase()
    {
        m_values = Json::object();
        save();
    }

private:
    QString folder() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    QString path() const { return folder() + u'/' + m_name + QStringLiteral(".json"); }

    void save()
    {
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
    signInStore().load();
    styleStore().load();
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
