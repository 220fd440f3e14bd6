#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace ferrowin {

namespace ui {
class ToastOverlay;
}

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

// Shows a banner through the registered presenter. Silent while the client is signed
// out, and when nothing presents banners.
void myMaterialBanner(const QString &message, BannerType type);
// The map form: shows the map's "message" as text; a map without one shows nothing.
void myMaterialBanner(const QVariantMap &message, const QString &msgType = QStringLiteral("success"));
// A server reply as it came: shows its "message"; a reply without one shows nothing.
void myMaterialBanner(const JsonReply &reply, const QString &msgType = QStringLiteral("success"));

}  // namespace ferrowin
