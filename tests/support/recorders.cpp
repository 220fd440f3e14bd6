#include "support/recorders.h"

#include "platform/state/registry.h"

#include <algorithm>

using ferrowin::state::Registry;

namespace test {

RecordingBannerPresenter::RecordingBannerPresenter()
{
    Registry::instance().put<ferrowin::BannerPresenter>(this);
}
RecordingBannerPresenter::~RecordingBannerPresenter()
{
    Registry::instance().remove<ferrowin::BannerPresenter>(this);
}

void RecordingBannerPresenter::present(ferrowin::BannerType type, const QString &message)
{
    banners.push_back({type, message});
    effectTimeline().push_back(QStringLiteral("banner ") + message);
}

RecordingNetworkBanners::RecordingNetworkBanners()
{
    Registry::instance().put<ferrowin::NetworkBannerPresenter>(this);
}
RecordingNetworkBanners::~RecordingNetworkBanners()
{
    Registry::instance().remove<ferrowin::NetworkBannerPresenter>(this);
}

void RecordingNetworkBanners::showOffline(std::function<void()> onRetry)
{
    events.push_back(QStringLiteral("offline"));
    retry = std::move(onRetry);
    shown = true;
}

void RecordingNetworkBanners::hideBanner()
{
    events.push_back(QStringLiteral("hidden"));
    shown = false;
}

void RecordingNetworkBanners::showNotice(const QString &title, const QString &message)
{
    events.push_back(QStringLiteral("notice ") + title + QStringLiteral(": ") + message);
}

int RecordingNetworkBanners::offlineShown() const
{
    return int(std::count(events.begin(), events.end(), QStringLiteral("offline")));
}

}  // namespace test
