#include "app/dynamicFiles/global_controller.h"

#include "app/lockedFiles/app_navigation.h"
#include "app/lockedFiles/banners.h"
#include "app/lockedFiles/common_utils.h"
#include "app/routes/app_routes.h"
#include "app/theme/icon_fonts.h"

#include <stdexcept>

namespace ferrowin {
namespace {

namespace icons = theme::icons;

const QString kTop = QStringLiteral("Top");
const QString kSide = QStringLiteral("Side");
const QString kSub = QStringLiteral("Sub");
const QString kShowDesktopSideBar = QStringLiteral("showDesktopSideBar");

// Material Icons code points of the glyphs the tree names by meaning.
constexpr char32_t kMaterialSettings = 0xe8b8;
constexpr char32_t kMaterialFitnessCenter = 0xeb43;
constexpr char32_t kMaterialLockOutline = 0xe899;
// The notes entry's own icon set is not installed; a note of FontAwesome stands in.
constexpr char32_t kFontAwesomeStickyNote = 0xf249;

ConnectedScreen entry(const QString &placement, const char *id, const char *title, std::optional<QString> route,
                      ui::Glyph icon)
{
    return {placement, true, QString::fromLatin1(id), QString::fromLatin1(title), std::move(route), std::move(icon), {}};
}

// A map of the access level: a key it does not hold allows. Values other than true
// refuse, so a level written wrongly never opens more than it says.
bool allows(const nlohmann::ordered_json &controls, const QString &key)
{
    if (!controls.is_object())
        return false;
    const auto it = controls.find(key.toStdString());
    return it == controls.end() || (it->is_boolean() && it->get<bool>());
}

// A copy as the menus hold it: visible, with the given children.
ConnectedScreen menuCopy(const ConnectedScreen &entry, QList<ConnectedScreen> children)
{
    ConnectedScreen copy = entry;
    copy.visible = true;
    copy.children = std::move(children);
    return copy;
}

bool isActivityAllowed(const GlobalController &global, const QString &key)
{
    const bool allowed = global.staffInfo && allows(global.staffInfo->accessLevel().activityControls(), key);
    if (!allowed)
        myMaterialBanner(QStringLiteral("Limited Access!"), BannerType::Warning);
    return allowed;
}

}  // namespace

QList<ConnectedScreen> GlobalController::buildMenuTree()
{
    ConnectedScreen master = entry(kSide, "master", "Master", std::nullopt, icons::materialIcons(kMaterialSettings));
    master.children = {
        entry(kSub, "purpose", "Purpose", Routes::PURPOSE, icons::materialIcons(kMaterialFitnessCenter)),
        entry(kSub, "planExercise", "Plan & Exercise", Routes::PLAN_EXERCISE, icons::fontAwesome5Solid(63244)),
        entry(kSub, "packPayments", "Pack & Payment", Routes::PACK_PAYMENTS, icons::fontAwesome5Solid(62787)),
        entry(kSub, "loginControls", "Login Controls", Routes::LOGIN_CONTROLS,
              icons::materialIcons(kMaterialLockOutline)),
        entry(kSub, "bizSettings", "Settings", Routes::BIZ_SETTINGS, icons::materialIcons(kMaterialSettings)),
    };
    return {
        entry(kTop, "home", "Home", Routes::HOME_PAGE, icons::fontAwesome(61461)),
        entry(kTop, "registerEnquiry", "Register/Enquiry", Routes::REGISTER_ENQUIRY, icons::fontAwesome(62137)),
        entry(kTop, "renewedPending", "Renewed/Pending", Routes::RENEWED_PENDING, icons::fontAwesome(61782)),
        entry(kTop, "activeExpiring", "Active/Expiring", Routes::ACTIVE_EXPIRING,
              icons::materialCommunityIcons(987485)),
        entry(kTop, "expiredNonactive", "Expired/Non-Active", Routes::EXPIRED_NONACTIVE, icons::fontAwesome(62005)),
        entry(kSide, "paymentRecord", "Payment Record", Routes::PAYMENT_RECORD, icons::materialCommunityIcons(983489)),
        entry(kSide, "birthday", "Birthday/Anniversary", Routes::BIRTHDAY, icons::fontAwesome(61949)),
        entry(kSide, "attendance", "Attendance", Routes::ATTENDANCE, icons::fontAwesome(61555)),
        entry(kSide, "generalNotes", "Notes", Routes::GENERAL_NOTES, icons::fontAwesome(kFontAwesomeStickyNote)),
        entry(kSide, "artificialIntelligence", "AI Chat", Routes::ARTIFICIAL_INTELLIGENCE,
              icons::materialCommunityIcons(983617)),
        master,
    };
}

QCoro::Task<> GlobalController::prepareMenu()
{
    topMenuItems.clear();
    sideMenuItems.clear();
    topMenuIcons.clear();
    for (const ConnectedScreen &screen : menuTree) {
        QList<ConnectedScreen> children;
        for (const ConnectedScreen &child : screen.children) {
            if (_isScreenAccessible(child.id))
                children.append(menuCopy(child, {}));
        }
        if (screen.placement == kTop)
            topMenuItems.append(menuCopy(screen, std::move(children)));
        else if (_isScreenAccessible(screen.id))
            sideMenuItems.append(menuCopy(screen, std::move(children)));
    }
    const QVariant shown = StorageHelper::read(kShowDesktopSideBar, kStyleStore);
    if (shown.typeId() != QMetaType::Bool)
        throw std::runtime_error(R"(the style store holds no "showDesktopSideBar" choice)");
    isDesktopSideBarShown.set(shown.toBool());
    for (const ConnectedScreen &top : topMenuItems)
        topMenuIcons.append(top.icon);
    co_return;
}

// Before the staff record is loaded the shell is closed by its load date, not by rights.
bool GlobalController::_isScreenAccessible(const QString &id) const
{
    return !staffInfo || allows(staffInfo->accessLevel().pageControls(), id);
}

bool GlobalController::isAddAllowed() const { return isActivityAllowed(*this, QStringLiteral("add_data")); }

bool GlobalController::isEditAllowed() const { return isActivityAllowed(*this, QStringLiteral("edit_data")); }

bool GlobalController::isDeleteAllowed() const { return isActivityAllowed(*this, QStringLiteral("delete_data")); }

void GlobalController::topBottomSelected(int index)
{
    if (index < 0 || index >= topMenuItems.size())
        return;
    selectedSideKey.set(QString());
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(Routes::DASHBOARD + topMenuItems.at(index).route.value_or(QString()));
}

void GlobalController::changeValue()
{
    isDesktopSideBarShown.set(!isDesktopSideBarShown.get());
    StorageHelper::write(kShowDesktopSideBar, isDesktopSideBarShown.get(), kStyleStore);
}

bool GlobalController::isPageAllowed(const QString &pageRoute) const
{
    for (const ConnectedScreen &screen : menuTree) {
        if (screen.route == pageRoute)
            return screen.placement == kTop || _isScreenAccessible(screen.id);
        for (const ConnectedScreen &child : screen.children) {
            if (child.route == pageRoute)
                return _isScreenAccessible(screen.id) && _isScreenAccessible(child.id);
        }
    }
    return true;
}

}  // namespace ferrowin
