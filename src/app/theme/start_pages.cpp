#include "app/theme/start_pages.h"

#include "app/assets/app_resources.h"
#include "app/stores/storage_helper.h"
#include "app/theme/app_responsive.h"
#include "app/theme/theme_service.h"
#include "platform/ui/plain_label.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

constexpr int kLogoSide = 160;
constexpr int kFooterHeight = 50;

// Draws its vector picture anew at every size, so it stays sharp as the window changes.
// Its page gives it its size; the layout keeps that room for it and never squeezes the
// picture under the texts around it.
class ArtLabel : public QLabel {
public:
    ArtLabel(const QString &resource, QWidget *parent) : QLabel(parent), m_renderer(resource)
    {
        setAlignment(Qt::AlignCenter);
        setMinimumSize(1, 1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setProperty("resource", resource);
    }

    QSize sizeHint() const override { return m_renderer.defaultSize().expandedTo(minimumSize()); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        if (!m_renderer.isValid() || event->size().isEmpty())
            return;
        const QSize fitted = m_renderer.defaultSize().scaled(event->size(), Qt::KeepAspectRatio);
        const qreal ratio = devicePixelRatioF();
        QPixmap picture(fitted * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        m_renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
        setPixmap(picture);
    }

private:
    QSvgRenderer m_renderer;
};

}  // namespace

QString splashImagePath()
{
    // The store drops a value of the wrong kind as it loads; nothing stored is the
    // default, the light mode.
    const bool dark = StorageHelper::read(QStringLiteral("isDarkMode"), kStyleStore).toBool();
    return dark ? QStringLiteral(":/images/logoDark.svg") : QStringLiteral(":/images/logo.svg");
}

void applyStoredTheme()
{
    // The store has dropped a value of the wrong kind as it loaded, so an int or nothing
    // (the default, the first theme) is left here. A choice that names no theme (another
    // release's, or an edited file) must not keep the program from starting.
    const QVariant stored = StorageHelper::read(QStringLiteral("selectedTheme"), kStyleStore);
    qint64 index = stored.isValid() ? stored.toLongLong() : 0;
    if (index < 0 || index >= qint64(ThemeService::themes().size())) {
        StorageHelper::reportProblem(kStyleStore, QStringLiteral(R"(key "selectedTheme" names no theme)"));
        index = 0;
    }
    ThemeService::changeThemeMode(int(index));
}

QLabel *artImage(const QString &resource, QWidget *parent)
{
    registerAppResources();
    return new ArtLabel(resource, parent);
}

QLabel *splashImage(QWidget *parent)
{
    QLabel *logo = artImage(splashImagePath(), parent);
    logo->setObjectName(QStringLiteral("splashImage"));
    logo->setAccessibleName(QStringLiteral("Ferrowin"));
    logo->setFixedSize(kLogoSide, kLogoSide);
    return logo;
}

int pageContentWidth(int windowWidth)
{
    if (AppResponsiveWidget::isDesktop(windowWidth))
        return windowWidth * 60 / 100;
    if (AppResponsiveWidget::isTablet(windowWidth))
        return windowWidth * 90 / 100;
    return windowWidth;
}

QLabel *styledLabel(const QString &text, int pixelSize, bool bold, const QColor &color, QWidget *parent)
{
    QLabel *label = ui::plainLabel(text, QString(), parent);
    QFont font = label->font();
    font.setBold(bold);
    font.setPixelSize(pixelSize);
    label->setFont(font);
    if (color.isValid()) {
        QPalette colored = label->palette();
        colored.setColor(QPalette::WindowText, color);
        label->setPalette(colored);
    }
    return label;
}

QWidget *poweredByFooter(QWidget *parent)
{
    const ui::ColorScheme &colors = ThemeService::current().colors;
    auto *footer = new QWidget(parent);
    footer->setObjectName(QStringLiteral("poweredByFooter"));
    footer->setFixedHeight(kFooterHeight);
    footer->setAutoFillBackground(true);
    QPalette background = footer->palette();
    background.setColor(QPalette::Window, colors.secondaryContainer);
    footer->setPalette(background);
    auto *shadow = new QGraphicsDropShadowEffect(footer);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, -1);
    shadow->setColor(QColor(0, 0, 0, 40));
    footer->setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    QLabel *powered = styledLabel(QStringLiteral("Powered By"), 14, false, colors.onSurfaceVariant, footer);
    powered->setAlignment(Qt::AlignCenter);
    QLabel *maker = styledLabel(kMakerName, 16, true, {}, footer);
    maker->setObjectName(QStringLiteral("makerName"));
    maker->setAlignment(Qt::AlignCenter);
    column->addWidget(powered);
    column->addWidget(maker);
    return footer;
}

}  // namespace ferrowin
