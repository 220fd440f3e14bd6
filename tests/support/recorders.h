#pragma once

#include "app/lockedFiles/banners.h"
#include "support/platform_recorders.h"

#include <QObject>

#include <vector>

namespace test {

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

}  // namespace test
