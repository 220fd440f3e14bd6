/*
 * Finds the application's navigator in the dependency registry and navigates through it. Every
 * helper here does nothing when no navigator is registered. MemberPageArguments reads and writes
 * three route arguments under the keys below, and returnToParentBase reopens the parent list on
 * the tab those arguments carry.
 */
#include "app/lockedFiles/app_navigation.h"

#include "app/routes/app_routes.h"
#include "platform/state/registry.h"

namespace ferrowin {
namespace {

const QString kParentBase = QStringLiteral("parentBase");
const QString kParentTab = QStringLiteral("parentTab");
const QString kUseProfileData = QStringLiteral("useProfileData");

}  // namespace

nav::Navigator *appNavigator()
{
    return state::Registry::instance().find<nav::Navigator>();
}

void replaceRoute(const QString &route, const nav::RouteArguments &arguments)
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamed(route, arguments);
}

TabCallback splitTabCallback(const QString &callBack)
{
    const qsizetype equals = callBack.lastIndexOf(u'=');
    const qsizetype query = callBack.indexOf(u'?');
    // For "/list?tab=2": '?' ends the route "/list" and the text after the last '=' gives "2". The
    // tab value stays a QString here, while returnToParentBase passes an int.
    return {.route = query < 0 ? callBack : callBack.left(query),
            .arguments = {{QStringLiteral("tab"), equals < 0 ? callBack : callBack.mid(equals + 1)}}};
}

void backToHome()
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamedUntil(Routes::DASHBOARD_HOME_PAGE, Routes::DASHBOARD);
}

std::optional<MemberPageArguments> MemberPageArguments::read(const nav::RouteArguments &arguments)
{
    const QString parentBase = arguments.value(kParentBase).toString();
    bool tabIsNumber = false;
    const int parentTab = arguments.value(kParentTab).toInt(&tabIsNumber);
    const QVariant member = arguments.value(kUseProfileData);
    // Arguments missing a parent route, with a tab absent or not numeric, or with no member value
    // give nothing. A member that is valid but holds a null value still passes.
    if (parentBase.isEmpty() || !tabIsNumber || !member.isValid())
        return std::nullopt;
    return MemberPageArguments{parentBase, parentTab, member};
}

nav::RouteArguments MemberPageArguments::toArguments() const
{
    return {{kParentBase, parentBase}, {kParentTab, parentTab}, {kUseProfileData, useProfileData}};
}

void returnToParentBase(const MemberPageArguments &arguments)
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamed(arguments.parentBase, {{QStringLiteral("tab"), arguments.parentTab}});
}

}  // namespace ferrowin
