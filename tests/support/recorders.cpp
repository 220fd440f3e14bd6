#include "support/recorders.h"

#include "platform/state/registry.h"

#include <algorithm>

using ferrowin::state::Registry;

namespace test {

std::vector<QString> &effectTimeline()
{
    static std::vector<QString> timeline;
    return timeline;
}

void RecordingReportSink::deliver(const ferrowin::services::CrashReport &report)
{
    reports.push_back(report);
    effectTimeline().push_back(QStringLiteral("report ") + report.errorType);
}

void RecordingBannerPresenter::present(ferrowin::BannerType type, const QString &message)
{
    banners.push_back({type, message});
    effectTimeline().push_back(QStringLiteral("banner ") + message);
}

RecordingReportSink::RecordingReportSink() { ferrowin::services::CrashReporter::instance().setSink(this); }
RecordingReportSink::~RecordingReportSink() { ferrowin::services::CrashReporter::instance().setSink(nullptr); }

RecordingBannerPresenter::RecordingBannerPresenter() { Registry::instance().put<ferrowin::BannerPresenter>(this); }
RecordingBannerPresenter::~RecordingBannerPresenter() { Registry::instance().remove<ferrowin::BannerPresenter>(this); }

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

RecordingNavigator::RecordingNavigator() { Registry::instance().put<ferrowin::nav::Navigator>(this); }
RecordingNavigator::~RecordingNavigator() { Registry::instance().remove<ferrowin::nav::Navigator>(this); }

void RecordingNavigator::toNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("toNamed"), route, arguments});
    effectTimeline().push_back(QStringLiteral("toNamed ") + route);
    m_current = route;
}

void RecordingNavigator::offNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("offNamed"), route, arguments});
    effectTimeline().push_back(QStringLiteral("offNamed ") + route);
    m_current = route;
}

void RecordingNavigator::offAllNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("offAllNamed"), route, arguments});
    effectTimeline().push_back(QStringLiteral("offAllNamed ") + route);
    m_current = route;
}

void RecordingNavigator::back() { calls.push_back({QStringLiteral("back"), {}, {}}); }

void RecordingNavigator::offNamedUntil(const QString &route, const QString &untilRoute,
                                       const ferrowin::nav::RouteArguments &arguments)
{
    calls.push_back({QStringLiteral("offNamedUntil"), route, arguments, untilRoute});
    effectTimeline().push_back(QStringLiteral("offNamedUntil ") + route);
    m_current = route;
}

}  // namespace test
