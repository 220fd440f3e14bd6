#pragma once

#include "app/dataModels/gym_packages.h"
#include "app/lockedFiles/forms/form_helpers.h"

#include <QList>
#include <QString>

namespace ferrowin {

// How the lists, choosers and titles name a package: the club's packages and the package
// a subscription was sold with (the same keys) alike.

// Its duration: "3 Month".
QString packageDurationText(qint64 duration, const QString &unit);
template <class Package>
QString packageDurationText(const Package &package)
{
    return packageDurationText(package.packageDuration(), package.packageDurationUnit());
}

// Its item of the searchable drop-downs: the name, with the duration and the price below it.
SearchableDropDown packageSearchItem(const QString &id, const QString &name, const QString &duration, double price);
template <class Package>
SearchableDropDown packageSearchItem(const Package &package)
{
    return packageSearchItem(package.id(), package.packageName(), packageDurationText(package), package.packagePrice());
}

// The club's package with the id; none when the club has no such package (any more).
const models::gym_packages::GymPackages *packageWithId(const QList<models::gym_packages::GymPackages> &packages,
                                                       const QString &id);

// The name and the duration of the club's package with the id; "-" each when there is none.
struct PackageNameAndDuration {
    QString name;
    QString duration;
};
PackageNameAndDuration packageNameAndDuration(const QList<models::gym_packages::GymPackages> &packages,
                                              const QString &id);

}  // namespace ferrowin
