#pragma once

#include "app/lockedFiles/widgets/banners.h"
#include "support/platform_recorders.h"

#include <QObject>

#include <ostream>
#include <vector>

namespace test {

struct ShownBanner {
    ferrowin::BannerType type;
    QString message;
};
// So that a failed check on the banners names what was shown.
inline void PrintTo(const ShownBanner &banner, std::ostream *out)
{
    *out << "banner " << static_cast<int>(banner.type) << " \"" << banner.message.toStdString() << "\"";
}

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

}  // namespace test
