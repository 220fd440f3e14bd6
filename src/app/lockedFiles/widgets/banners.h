#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>

#include <functional>

class QWidget;

namespace ferrowin {

namespace ui {
class ToastOverlay;
class TopBanner;
}  // namespace ui

class JsonReply;

enum class BannerType { Success, Error, Warning, Info };

// "error", "warning" and "info" name their types; every other text is a success.
BannerType bannerTypeFromText(const QString &msgType);

// Whatever shows banners to the user (the toast overlay; a recording fake in tests).
// Implementations are QObjects so that the dependency registry can hold them.
class BannerPresenter {
public:
    virtual ~BannerPresenter() = default;
    virtual void present(BannerType type, const QString &message) = 0;
};

// Shows banners as toasts over one window, accented in the current theme's primary
// colour. It registers itself as the program's presenter while it lives.
class ToastBannerPresenter : public QObject, public BannerPresenter {
    Q_OBJECT
public:
    explicit ToastBannerPresenter(QWidget *window);
    ~ToastBannerPresenter() override;

    void present(BannerType type, const QString &message) override;

private:
    QPointer<ui::ToastOverlay> m_overlay;
};

// What the connectivity listener shows over the window: the lasting banner of a lost
// network with its "Retry", and a short notice of a network state it cannot read.
class NetworkBannerPresenter {
public:
    virtual ~NetworkBannerPresenter() = default;
    virtual void showOffline(std::function<void()> retry) = 0;
    // Hides the lasting banner when one is shown.
    virtual void hideBanner() = 0;
    // Shown for a few seconds, then gone by itself.
    virtual void showNotice(const QString &title, const QString &message) = 0;
};

// The network banners across the top of one window, in the current theme's colours.
// It registers itself as the program's presenter while it lives.
class WindowNetworkBanners : public QObject, public NetworkBannerPresenter {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kNoticeTime{3000};

    explicit WindowNetworkBanners(QWidget *window);
    ~WindowNetworkBanners() override;

    void showOffline(std::function<void()> retry) override;
    void hideBanner() override;
    void showNotice(const QString &title, const QString &message) override;

private:
    QPointer<ui::TopBanner> m_banner;
    QPointer<ui::TopBanner> m_notice;
    // Each notice hides itself only if no later one took its place.
    quint64 m_noticeCount = 0;
};

// The registered network banner presenter, or nullptr.
NetworkBannerPresenter *networkBanners();

// Shows a banner through the registered presenter; silent when nothing presents banners.
// (What an ended sign-in's requests meet is kept from here by the failure road.)
void myMaterialBanner(const QString &message, BannerType type);
// The map form: shows the map's "message" as text; a map without one shows nothing.
void myMaterialBanner(const QVariantMap &message, const QString &msgType = QStringLiteral("success"));
// A server reply as it came: shows its "message"; a reply without one shows nothing.
void myMaterialBanner(const JsonReply &reply, const QString &msgType = QStringLiteral("success"));

}  // namespace ferrowin
