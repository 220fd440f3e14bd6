#pragma once

#include "platform/navigation/navigator.h"

#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace ferrowin {

// The application's navigator from the dependency registry; nullptr before the shell
// exists (early start-up and tests without screens).
nav::Navigator *appNavigator();

// Replaces the current page; does nothing when no navigator is registered.
void replaceRoute(const QString &route, const nav::RouteArguments &arguments = {});

// A return route that carries its list's tab in the query, as "/dashboard/register-enquiry?tab=0":
// the route without the query, and the arguments {"tab": what follows the last "="} (the
// whole text when it has no "=") that the list is opened with again.
struct TabCallback {
    QString route;
    nav::RouteArguments arguments;
};
TabCallback splitTabCallback(const QString &callBack);

// The back-to-home step: on the root navigator, remove pages from the top until the
// shell is on top (the first page always stays), then open the home page. Does nothing
// while no navigator is registered.
void backToHome();

// The arguments a member list gives the member sub-pages it opens.
struct MemberPageArguments {
    QString parentBase;       // the member list's route, to return to
    int parentTab = 0;        // the list's tab, to reselect there
    QVariant useProfileData;  // the member record

    // Nothing when one of the three is missing; the sub-page then goes back to home.
    static std::optional<MemberPageArguments> read(const nav::RouteArguments &arguments);
    nav::RouteArguments toArguments() const;
};

// Leaves a member sub-page for its list: "parentBase" opens in its place with the
// argument "tab" set to "parentTab". Does nothing while no navigator is registered.
void returnToParentBase(const MemberPageArguments &arguments);

// The system's back key (the keyboard's Back key or the mouse's back button) on the pages
// shown in `pages`: it does what the shown page's own back arrow ("backButton") does, so a
// form or member page goes back to its list as by a press on the arrow. A page without the
// arrow (a list, home) stays, and nothing happens while a dialog or sheet is open over it.
// Lives as long as `pages`.
void installSystemBack(QWidget *pages);

}  // namespace ferrowin
