/*
 * Builds the texts that name a package in lists and choosers, and looks up a club package by its
 * id. The header's template overloads forward here with a package's own fields.
 */
#include "app/lockedFiles/values/package_text.h"

#include "app/lockedFiles/values/money.h"

namespace ferrowin {

QString packageDurationText(qint64 duration, const QString &unit)
{
    return QString::number(duration) + u' ' + unit;
}

SearchableDropDown packageSearchItem(const QString &id, const QString &name, const QString &duration, double price)
{
    // The name goes in twice, once lowercased. The last text joins the duration and the formatted
    // price, for example "3 Month [₹1,500.00]".
    return {id, name.toLower(), name, duration + QStringLiteral(" [") + indianPriceFormat(price) + u']'};
}

const models::gym_packages::GymPackages *packageWithId(const QList<models::gym_packages::GymPackages> &packages,
                                                       const QString &id)
{
    // A linear search where the first package with the id wins. The pointer returned points into
    // the list and is valid only while that list stays unchanged.
    for (const auto &package : packages) {
        if (package.id() == id)
            return &package;
    }
    return nullptr;
}

PackageNameAndDuration packageNameAndDuration(const QList<models::gym_packages::GymPackages> &packages,
                                              const QString &id)
{
    if (const auto *package = packageWithId(packages, id))
        return {package->packageName(), packageDurationText(*package)};
    // An id with no package gives "-" for both the name and the duration.
    return {QStringLiteral("-"), QStringLiteral("-")};
}

}  // namespace ferrowin
