/*
 * Sends messages to the user through presenters held in the state registry. ToastBannerPresenter
 * shows toasts over a window, and WindowNetworkBanners shows the offline banner and short notices
 * at the top of a window. Each registers itself in its constructor and removes itself in its
 * destructor, so myMaterialBanner and networkBanners reach whichever one is alive, or nothing. The
 * myMaterialBanner overloads take a text, a map or a server reply, turn the type text into a
 * BannerType and end at the registered presenter.
 */
#include "app/lockedFiles/widgets/banners.h"

#include "app/lockedFiles/server/json_reply.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/services/timers.h"
#include "platform/state/registry.h"
#include "platform/ui/top_banner.h"
#include "platform/ui/toast.h"

namespace ferrowin {
namespace {

ui::ToastType toastTypeOf(BannerType type)
{
    // Success leaves the switch and reaches the final return, which also covers a value outside
    // the listed cases.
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
    return ui::ToastType::Success;
}

}  // namespace

BannerType bannerTypeFromText(const QString &msgType)
{
    // The match is exact and case-sensitive, so "Error" or "ERROR" counts as a success.
    if (msgType == QLatin1String("error"))
        return BannerType::Error;
    if (msgType == QLatin1String("warning"))
        return BannerType::Warning;
    if (msgType == QLatin1String("info"))
        return BannerType::Info;
    return BannerType::Success;
}

// The overlay is a child of the window. If the window deletes it first, m_overlay turns null,
// which present checks.
ToastBannerPresenter::ToastBannerPresenter(QWidget *window) : QObject(window), m_overlay(new ui::ToastOverlay(window))
{
    state::Registry::instance().put<BannerPresenter>(this);
}

ToastBannerPresenter::~ToastBannerPresenter()
{
    // Removing itself keeps registry lookups from reaching this presenter once it is destroyed.
    state::Registry::instance().remove<BannerPresenter>(this);
}

void ToastBannerPresenter::present(BannerType type, const QString &message)
{
    if (m_overlay)
        m_overlay->showToast(toastTypeOf(type), message, ThemeService::current().colors.primary);
}

WindowNetworkBanners::WindowNetworkBanners(QWidget *window)
    : QObject(window),
      m_banner(new ui::TopBanner(window, QStringLiteral("networkBanner"))),
      m_notice(new ui::TopBanner(window, QStringLiteral("networkNotice")))
{
    state::Registry::instance().put<NetworkBannerPresenter>(this);
    // The offline banner may stand for long: it takes a new theme's colours while shown.
    ThemeService::follow(this, [this](const AppTheme &shown) {
        if (m_banner)
            m_banner->setColours(shown.colors.error, shown.colors.onError);
        if (m_notice)
            m_notice->setColours(shown.colors.onSurface, shown.colors.surface);
    });
}

WindowNetworkBanners::~WindowNetworkBanners()
{
    state::Registry::instance().remove<NetworkBannerPresenter>(this);
}

void WindowNetworkBanners::showOffline(std::function<void()> retry)
{
    if (m_banner)
        m_banner->present({.icon = theme::icons::wifiOff(),
                           .title = {},
                           .text = QStringLiteral("No Network Connectivity!"),
                           .actionLabel = QStringLiteral("Retry"),
                           .action = std::move(retry)});
}

void WindowNetworkBanners::hideBanner()
{
    if (m_banner)
        m_banner->dismiss();
}

void WindowNetworkBanners::showNotice(const QString &title, const QString &message)
{
    if (!m_notice)
        return;
    m_notice->present({.icon = {}, .title = title, .text = message, .actionLabel = {}, .action = {}});
    // Each notice gets the next number, and its timer remembers that number.
    const quint64 shown = ++m_noticeCount;
    services::Timers::singleShot(kNoticeTime, m_notice, [this, shown] {
        // Only the newest notice hides itself. Say one notice is shown at 0 s (number 1) and
        // another at 2 s (number 2). The first timer fires at 3 s, sees 2, and leaves the newer
        // notice up; the second hides it at 5 s.
        if (shown == m_noticeCount && m_notice)
            m_notice->dismiss();
    });
}

NetworkBannerPresenter *networkBanners()
{
    // Gives nullptr when no window has registered network banners.
    return state::Registry::instance().find<NetworkBannerPresenter>();
}

void myMaterialBanner(const QString &message, BannerType type)
{
    if (BannerPresenter *presenter = state::Registry::instance().find<BannerPresenter>())
        presenter->present(type, message);
}

void myMaterialBanner(const QVariantMap &message, const QString &msgType)
{
    const auto text = message.constFind(QStringLiteral("message"));
    // A "message" key that holds null shows nothing. Any other value is shown through its
    // toString.
    if (text != message.cend() && !text->isNull())
        myMaterialBanner(text->toString(), bannerTypeFromText(msgType));
}

void myMaterialBanner(const JsonReply &reply, const QString &msgType)
{
    // A reply whose message() is empty shows nothing.
    if (const std::optional<QString> text = reply.message())
        myMaterialBanner(*text, bannerTypeFromText(msgType));
}

}  // namespace ferrowin
