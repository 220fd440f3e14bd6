#pragma once

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include <string>

namespace test {

// A day from today as the server keeps a picked day: midnight universal time.
inline std::string dayFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "T00:00:00.000Z";
}

// A subscription of a membership status-list row, as the server sends it, running from
// startsIn to endsIn days from today.
inline nlohmann::ordered_json statusSubscription(const std::string &id, const nlohmann::ordered_json &memberId,
                                                 int startsIn, int endsIn, const std::string &package,
                                                 bool frozen = false)
{
    return {{"_id", id},
            {"memberId", memberId},
            {"subsRegFee", 0},
            {"subsPackage", package},
            {"subsBasicPrice", 1000.0},
            {"subsGstPrice", 0.0},
            {"subsNetPrice", 1000.0},
            {"subsDiscountPrice", 0.0},
            {"subsNetPayable", 1000.0},
            {"subsPaidAmount", 1000.0},
            {"subsBalanceAmount", 0.0},
            {"subsPaymentMethod", nullptr},
            {"subsActivation", dayFromToday(startsIn)},
            {"subsExpiry", dayFromToday(endsIn)},
            {"isFreeze", frozen},
            {"remarks", ""},
            {"transId", ""},
            {"invNumberDisplay", "INV-1"},
            {"gstType", "NA"},
            {"status", 1},
            {"createdAt", dayFromToday(-1)},
            {"updatedAt", dayFromToday(-1)},
            {"creationDate", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString()}};
}

}  // namespace test
