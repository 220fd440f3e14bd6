/*
 * Checks the device record built from machine facts: its JSON keeps a fixed key order, carries a
 * 32-hex-digit id derived from the machine id rather than the id itself, and gives the same id for
 * the same facts and another for other facts. Missing facts give a one-key error record, and the
 * coroutine that reads this computer yields all four keys.
 */
#include "app/theme/device_info.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using ferrowin::DeviceFacts;
using ferrowin::MyDeviceInfo;

namespace {

TEST(DeviceRecord, KeepsItsKeysInOrderAndNeverCarriesTheRawMachineId)
{
    const DeviceFacts facts{QByteArrayLiteral("4f1c2a9be7d84c0f9a5b6c7d8e9f0a1b"), QStringLiteral("front-desk"),
                            QStringLiteral("Debian GNU/Linux 12 (bookworm)")};
    const nlohmann::ordered_json record = MyDeviceInfo::record(facts);
    // The expected text splices in the record's own deviceId, which is checked on its own below.
    // Since ordered_json keeps insertion order, comparing dump() output also checks the key order.
    const std::string expected =
        R"j({"deviceId":")j" + record["deviceId"].get<std::string>()
        + R"j(","deviceName":"front-desk","deviceOsVersion":"Debian GNU/Linux 12 (bookworm)",)j"
          R"j("devicePlatform":"Windows"})j";
    EXPECT_EQ(record.dump(), expected);
    const QString id = QString::fromStdString(record["deviceId"].get<std::string>());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    // The derived id has the same 32-hex-character shape as the raw machine id, so it must be
    // compared with it directly to show the raw id is not passed through.
    EXPECT_NE(id, QString::fromLatin1(facts.machineId));
    // Stable for one computer, different for another.
    EXPECT_EQ(MyDeviceInfo::record(facts)["deviceId"], record["deviceId"]);
    DeviceFacts other = facts;
    other.machineId = QByteArrayLiteral("0000000000000000000000000000000a");
    EXPECT_NE(MyDeviceInfo::record(other)["deviceId"], record["deviceId"]);
}

TEST(DeviceRecord, WithoutDeviceInformationIsTheErrorRecord)
{
    EXPECT_EQ(MyDeviceInfo::record(std::nullopt).dump(), R"({"Error:":"Failed to get platform version."})");
}

TEST(DeviceRecord, IsReadFromThisComputer)
{
    const nlohmann::ordered_json record = QCoro::waitFor(MyDeviceInfo::initPlatformState());
    // The record is awaited before this check, so the read runs on every machine. Only its
    // assertions are skipped where DeviceFacts::read() finds nothing.
    if (!DeviceFacts::read())
        GTEST_SKIP() << "this machine has no machine identifier";
    // Four keys, as in the first test, rather than the single key of the error record.
    EXPECT_EQ(record.size(), 4u);
    EXPECT_FALSE(record["deviceName"].get<std::string>().empty());
}

}  // namespace
