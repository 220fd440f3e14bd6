#pragma once

#include "app/lockedFiles/banners.h"
#include "platform/navigation/navigator.h"
#include "platform/services/crash_reporter.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace test {

// One line per outside effect, in the order they happened, across all recorders:
// "report <errorText>", "banner <message>", "<kind> <route>".
std::vector<QString> &effectTimeline();

// Every crash report the program captures while it is installed.
class RecordingReportSink : public ferrowin::services::ReportSink {
public:
    RecordingReportSink();
    ~RecordingReportSink() override;
    void deliver(const ferrowin::services::CrashReport &report) override;
    std::vector<ferrowin::services::CrashReport> reports;
};

struct ShownBanner {
    ferrowin::BannerType type;
    QString message;
};

// Banners the program shows while it is registered.
class RecordingBannerPresenter : public QObject, public ferrowin::BannerPresenter {
public:
    RecordingBannerPresenter();
    ~RecordingBannerPresenter() override;
    void present(ferrowin::BannerType type, const QString &message) override;
    std::vector<ShownBanner> banners;
};

// The network banners the program shows while it is registered: "offline", "hidden",
// "notice <title>: <message>" in order.
class RecordingNetworkBanners : public QObject, public ferrowin::NetworkBannerPresenter {
public:
    RecordingNetworkBanners();
    ~RecordingNetworkBanners() override;
    void showOffline(std::function<void()> retry) override;
    void hideBanner() override;
    void showNotice(const QString &title, const QString &message) override;
    int offlineShown() const;
    bool isOfflineShown() const { return shown; }
    std::vector<QString> events;
    std::function<void()> retry;
    bool shown = false;
};

struct NavigationCall {
    QString kind;  // "toNamed", "offNamed", "offAllNamed", "back", "offNamedUntil"
    QString route;
    ferrowin::nav::RouteArguments arguments;
    QString untilRoute;  // offNamedUntil only
};

// Navigation the program asks for while it is registered.
class RecordingNavigator : public QObject, public ferrowin::nav::Navigator {
public:
    RecordingNavigator();
    ~RecordingNavigator() override;
    void toNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments) override;
    void offNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments) override;
    void offAllNamed(const QString &route, const ferrowin::nav::RouteArguments &arguments) override;
    void back() override;
    void offNamedUntil(const QString &route, const QString &untilRoute,
                       const ferrowin::nav::RouteArguments &arguments) override;
    QString currentRoute() const override { return m_current; }
    std::vector<NavigationCall> calls;

private:
    QString m_current;
};

}  // namespace test
