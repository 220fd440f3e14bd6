#include "support/recorders.h"

#include "platform/state/registry.h"

using ferrowin::state::Registry;

namespace test {

RecordingBannerPresenter::RecordingBannerPresenter() { Registry::instance().put<ferrowin::BannerPresenter>(this); }
RecordingBannerPresenter::~RecordingBannerPresenter() { Registry::instance().remove<ferrowin::BannerPresenter>(this); }

void RecordingBannerPresenter::present(ferrowin::BannerType type, const QString &message)
{
    banners.push_back({type, message});
    effectTimeline().push_back(QStringLiteral("banner ") + message);
}

}  // namespace test
