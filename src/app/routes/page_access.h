#pragma once

#include <QString>

namespace ferrowin {

// Whether the signed-in staff member's access level lets them open a page of the shell.
// GlobalController answers it once the staff record is loaded; while nothing is
// registered every page is allowed (the server still checks every request).
class PageAccess {
public:
    virtual ~PageAccess() = default;
    // pageRoute is the shell child the request lies under, by its own segment:
    // "/payment-record" for "/dashboard/payment-record", "/birthday" for a member
    // sub-page under "/dashboard/birthday". The answer must agree with the menus, so
    // that no page a menu offers is refused.
    virtual bool isPageAllowed(const QString &pageRoute) const = 0;
};

// What the shell's guard asks of the working data before any page of the shell opens.
// GlobalController answers it; while nothing is registered the shell stays closed.
class WorkingDataState {
public:
    virtual ~WorkingDataState() = default;
    // Whether the splash has read the installed version; until then nothing else is asked.
    virtual bool isInstalledVersionKnown() const = 0;
    // The calendar day ("yyyy-MM-dd") the working data was last loaded; empty right
    // after sign-in.
    virtual QString workingDataDate() const = 0;
};

}  // namespace ferrowin
