/*
 * Turns a QVariant into ordered JSON, recursing through lists and maps. Kinds that JSON cannot
 * hold directly go to the caller's otherKind at any depth.
 */
#include "platform/services/variant_json.h"

#include <QDate>
#include <QVariantList>
#include <QVariantMap>

namespace ferrowin::services {

nlohmann::ordered_json jsonOfVariant(const QVariant &value, const OtherKindJson &otherKind)
{
    using Json = nlohmann::ordered_json;
    // An invalid value and a null value of any kind both give JSON null.
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Unsigned values stay unsigned, so a value above the largest signed 64-bit number does
        // not wrap to negative.
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toStdString();
    // A QStringList goes through toList(), so each of its texts becomes a JSON string item.
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        Json list = Json::array();
        for (const QVariant &item : value.toList())
            list.push_back(jsonOfVariant(item, otherKind));
        return list;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = jsonOfVariant(it.value(), otherKind);
        return object;
    }
    default:
        return otherKind(value);
    }
}

nlohmann::ordered_json variantTextJson(const QVariant &value)
{
    return value.toString().toStdString();
}

}  // namespace ferrowin::services
