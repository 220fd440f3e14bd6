#include "app/modules/app_modules.h"

#include "app/modules/activeExpiring/active_expiring_module.h"
#include "app/modules/artificialIntelligence/artificial_intelligence_module.h"
#include "app/modules/attendance/attendance_module.h"
#include "app/modules/auth/auth_module.h"
#include "app/modules/birthday/birthday_module.h"
#include "app/modules/bizSettings/biz_settings_module.h"
#include "app/modules/dashboard/dashboard_module.h"
#include "app/modules/expiredNonactive/expired_nonactive_module.h"
#include "app/modules/commonArea/common_area_module.h"
#include "app/modules/generalNotes/general_notes_module.h"
#include "app/modules/homePage/home_page_module.h"
#include "app/modules/loginControls/login_controls_module.h"
#include "app/modules/memberAccounts/member_accounts_module.h"
#include "app/modules/memberAttendance/member_attendance_module.h"
#include "app/modules/memberMeasurements/member_measurements_module.h"
#include "app/modules/memberPlans/member_plans_module.h"
#include "app/modules/memberMedia/member_media_module.h"
#include "app/modules/memberSubscription/member_subscription_module.h"
#include "app/modules/packPayments/pack_payments_module.h"
#include "app/modules/paymentRecord/payment_record_module.h"
#include "app/modules/planExercise/plan_exercise_module.h"
#include "app/modules/print/print_module.h"
#include "app/modules/purpose/purpose_module.h"
#include "app/modules/registerEnquiry/register_enquiry_module.h"
#include "app/modules/renewedPending/renewed_pending_module.h"
#include "app/modules/waiting/waiting_module.h"
#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {
namespace {

namespace icons = theme::icons;

// How to add a screen:
// 1. Make its folder app/modules/<module>/ with bindings/, controllers/ and views/, and
//    one registration function, void register<Module>Module(ScreenRegistry &), that adds
//    its routes (addShellPage, addMemberList, addMemberPage, addSignInRoute, ...) with
//    their bindings and pages, and its menu entry with its access key and icon (glyphs
//    from app/theme/icon_catalogue.h); a member page also its button (a MemberAction),
//    and a screen with sensitive fields their keys (addSensitiveKeys). Route names stay
//    in app/routes/app_routes.h.
// 2. Add that function to the list below, in its place: the order of this list is the
//    order of the route table, of the menus and of the member rows' buttons.
// Entries stand apart by an empty line, so that two screens landing at once never
// change neighbouring lines. Nothing else needs to change: the executable hands the filled
// registry to the start-up, and the route table, the guards, the menu tree, the member rows'
// buttons and the redacted keys are built from what the modules register.
std::vector<ModuleRegistration> appModules()
{
    return {
        registerWaitingModule,

        registerAuthModule,

        registerDashboardModule,

        registerCommonAreaModule,

        registerHomePageModule,

        registerRegisterEnquiryModule,

        registerRenewedPendingModule,

        registerActiveExpiringModule,

        registerExpiredNonactiveModule,

        registerPaymentRecordModule,

        registerBirthdayModule,

        registerAttendanceModule,

        registerGeneralNotesModule,

        registerArtificialIntelligenceModule,

        menuGroup(MenuEntry::side(QStringLiteral("master"), QStringLiteral("Master"), icons::settings())),

        registerPurposeModule,

        registerPlanExerciseModule,

        registerPackPaymentsModule,

        registerLoginControlsModule,

        registerBizSettingsModule,

        registerPrintModule,

        registerMemberSubscriptionModule,

        registerMemberPlansModule,

        registerMemberMeasurementsModule,

        registerMemberAttendanceModule,

        registerMemberMediaModule,

        registerMemberAccountsModule,
    };
}

}  // namespace

ScreenRegistry appScreens()
{
    ScreenRegistry registry;
    for (const ModuleRegistration &registration : appModules())
        registration(registry);
    return registry;
}

}  // namespace ferrowin
