/*
 * Routes every banner through whichever BannerPresenter the registry holds. ToastBannerPresenter
 * registers itself when built and leaves the registry when destroyed. The map and reply forms pull
 * out their message and turn their type text into a BannerType, then go through the string form,
 * which checks the sign-out.
 */
#include "app/lockedFiles/banners.h"

#include "app/lockedFiles/json_reply.h"
#include "app/lockedFiles/shared_state.h"
#include "app/theme/theme_service.h"
#include "platform/state/registry.h"
#include "platform/ui/toast.h"

namespace ferrowin {
namespace {

ui::ToastType toastTypeOf(BannerType type)
{
    switch (type) {
    case BannerType::Error:
        return ui::ToastType::Error;
    case BannerType::Warning:
        return ui::ToastType::Warning;
    case BannerType::Info:
        return ui::ToastType::Info;
    case BannerType::Success:
        break;
    }
    // Success leaves the switch and reaches this return, as would any value outside the enum.
    return ui::ToastType::Success;
}

}  // namespace

BannerType bannerTypeFromText(const QString &msgType)
{
    if (msgType == QLatin1String("error"))
        return BannerType::Error;
    if (msgType == QLatin1String("warning"))
        return BannerType::Warning;
    if (msgType == QLatin1String("info"))
        return BannerType::Info;
    return BannerType::Success;
}

ToastBannerPresenter::ToastBannerPresenter(QWidget *window)
    : QObject(window), m_overlay(new ui::ToastOverlay(window))
{
    state::Registry::instance().put<BannerPresenter>(this);
}

ToastBannerPresenter::~ToastBannerPresenter()
{
    // Pairs the put in the constructor, so the registry stops offering this presenter once it is
    // destroyed.
    state::Registry::instance().remove<BannerPresenter>(this);
}

void ToastBannerPresenter::present(BannerType type, const QString &message)
{
    // The overlay belongs to the window, so the QPointer turns null if the window deletes it
    // first, and the banner is then dropped.
    if (m_overlay)
        m_overlay->showToast(toastTypeOf(type), message, ThemeService::current().colors.primary);
}

void myMaterialBanner(const QString &message, BannerType type)
{
    // Only a registered session that is signed out silences banners; with no SessionState they
    // still show.
    if (const SessionState *session = state::Registry::instance().find<SessionState>(); session && session->isLoggedOut)
        return;
    if (BannerPresenter *presenter = state::Registry::instance().find<BannerPresenter>())
        presenter->present(type, message);
}

void myMaterialBanner(const QVariantMap &message, const QString &msgType)
{
    const auto text = message.constFind(QStringLiteral("message"));
    // A present but null "message" shows nothing; any other value is shown through toString.
    if (text != message.cend() && !text->isNull())
        myMaterialBanner(text->toString(), bannerTypeFromText(msgType));
}

void myMaterialBanner(const JsonReply &reply, const QString &msgType)
{
    if (const std::optional<QString> text = reply.message())
        myMaterialBanner(*text, bannerTypeFromText(msgType));
}

}  // namespace ferrowin
