#pragma once

#include "platform/navigation/navigator.h"

#include <QString>
#include <QVariantMap>

namespace ferrowin::nav {

// A route as it was asked for, or as it is open.
struct RouteInfo {
    QString name;            // the path: a route's full name, "/dashboard/home-page"
    QString text;            // the whole request, query included: "/login?then=%2Fdashboard"
    QVariantMap parameters;  // the query, decoded: {"then": "/dashboard"}
    RouteArguments arguments;
};

// Splits a route text into its path and decoded query.
RouteInfo parseRoute(const QString &text, const RouteArguments &arguments = {});

}  // namespace ferrowin::nav
