#pragma once

#include <QString>

namespace ferrowin {

enum class BannerType { Success, Error, Warning, Info };

// Whatever shows banners to the user (the toast overlay; a recording fake in tests).
// Implementations are QObjects so that the dependency registry can hold them.
class BannerPresenter {
public:
    virtual ~BannerPresenter() = default;
    virtual void present(BannerType type, const QString &message) = 0;
};

// Shows a banner through the registered presenter. Silent while the client is signed
// out, and when nothing presents banners.
void myMaterialBanner(const QString &message, BannerType type);

}  // namespace ferrowin
