#include "app/theme/device_info.h"
#include "platform/json/json_text.h"

#include <QMessageAuthenticationCode>
#include <QSysInfo>

namespace ferrowin {
namespace {

// The raw machine identifier is meant to stay on the machine; the server gets a
// keyed hash of it, stable for this computer and useless to anyone else.
QString deviceIdOf(const QByteArray &machineId)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(machineId, QByteArrayLiteral("ferrowin device id"), QCryptographicHash::Sha256)
            .toHex()
            .left(32));
}

}  // namespace

std::optional<DeviceFacts> DeviceFacts::read()
{
    DeviceFacts facts{QSysInfo::machineUniqueId(), QSysInfo::machineHostName(), QSysInfo::prettyProductName()};
    if (facts.machineId.isEmpty())
        return std::nullopt;
    return facts;
}

QCoro::Task<nlohmann::ordered_json> MyDeviceInfo::initPlatformState()
{
    co_return record(DeviceFacts::read());
}

nlohmann::ordered_json MyDeviceInfo::record(const std::optional<DeviceFacts> &facts)
{
    if (!facts)
        return {{"Error:", "Failed to get platform version."}};
    return {
        {"deviceId", deviceIdOf(facts->machineId)},
        {"deviceName", facts->computerName},
        {"deviceOsVersion", facts->osVersion},
        {"devicePlatform", "Windows"},
    };
}

}  // namespace ferrowin
