#pragma once

#include <QString>

namespace ferrowin {

// Route names. Children of the shell are given by their own segment and opened under
// DASHBOARD + segment; the member sub-pages under a member list's full name + segment.
class Routes {
public:
    // Top routes
    static inline const QString NOT_FOUND = QStringLiteral("/not-found");
    static inline const QString NETWORK_ISSUE = QStringLiteral("/network-issue");
    static inline const QString APP_UPDATE = QStringLiteral("/app-update");
    static inline const QString SPLASH = QStringLiteral("/splash");
    static inline const QString WALKTHROUGH = QStringLiteral("/walkthrough");
    static inline const QString LOGIN = QStringLiteral("/login");
    static inline const QString SIGN_UP_INIT = QStringLiteral("/sign-up-init");
    static inline const QString SIGN_UP_OTP = QStringLiteral("/sign-up-otp");
    static inline const QString SIGN_UP_FORM = QStringLiteral("/sign-up-form");
    static inline const QString FORGET_INIT = QStringLiteral("/forget-init");
    static inline const QString FORGET_OTP = QStringLiteral("/forget-otp");
    static inline const QString FORGET_FORM = QStringLiteral("/forget-form");
    static inline const QString DASHBOARD = QStringLiteral("/dashboard");

    // Children of the shell
    static inline const QString COMMON_AREA = QStringLiteral("/common-area");
    static inline const QString HOME_PAGE = QStringLiteral("/home-page");
    static inline const QString REGISTER_ENQUIRY = QStringLiteral("/register-enquiry");
    static inline const QString RENEWED_PENDING = QStringLiteral("/renewed-pending");
    static inline const QString ACTIVE_EXPIRING = QStringLiteral("/active-expiring");
    static inline const QString EXPIRED_NONACTIVE = QStringLiteral("/expired-nonactive");
    static inline const QString PAYMENT_RECORD = QStringLiteral("/payment-record");
    static inline const QString BIRTHDAY = QStringLiteral("/birthday");
    static inline const QString ATTENDANCE = QStringLiteral("/attendance");
    static inline const QString GENERAL_NOTES = QStringLiteral("/general-notes");
    static inline const QString ARTIFICIAL_INTELLIGENCE = QStringLiteral("/artificial-intelligence");
    static inline const QString PURPOSE = QStringLiteral("/purpose");
    static inline const QString PLAN_EXERCISE = QStringLiteral("/plan-exercise");
    static inline const QString PACK_PAYMENTS = QStringLiteral("/pack-payments");
    static inline const QString LOGIN_CONTROLS = QStringLiteral("/login-controls");
    static inline const QString BIZ_SETTINGS = QStringLiteral("/biz-settings");

    // Member sub-pages (and the generic form page, COMMON_AREA, under each member list)
    static inline const QString PRINT = QStringLiteral("/print");
    static inline const QString MEMBER_SUBSCRIPTION = QStringLiteral("/member-subscription");
    static inline const QString MEMBER_WORKOUT = QStringLiteral("/member-workout");
    static inline const QString MEMBER_NUTRITION = QStringLiteral("/member-nutrition");
    static inline const QString MEMBER_MEASUREMENTS = QStringLiteral("/member-measurements");
    static inline const QString MEMBER_ATTENDANCE = QStringLiteral("/member-attendance");
    static inline const QString MEMBER_MEDIA = QStringLiteral("/member-media");
    static inline const QString MEMBER_ACCOUNTS = QStringLiteral("/member-accounts");

    // The home page inside the shell, where sign-in and the back-to-home step lead.
    static inline const QString DASHBOARD_HOME_PAGE = QStringLiteral("/dashboard/home-page");

    // "/login?then=" and the route, encoded as a query component ("/", "?" and "=" too).
    static QString LOGIN_THEN(const QString &route);
};

}  // namespace ferrowin
