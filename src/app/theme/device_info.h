#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace ferrowin {

// What the operating system tells about this computer.
struct DeviceFacts {
    QByteArray machineId;  // the system's machine identifier
    QString computerName;
    QString osVersion;

    static std::optional<DeviceFacts> read();  // none when the system gives no identifier
};

// The device record sent with each sign-in.
class MyDeviceInfo {
public:
    static QCoro::Task<nlohmann::ordered_json> initPlatformState();

    // {"deviceId", "deviceName", "deviceOsVersion", "devicePlatform"} in this order,
    // or {"Error:": "Failed to get platform version."} without facts.
    static nlohmann::ordered_json record(const std::optional<DeviceFacts> &facts);
};

}  // namespace ferrowin
