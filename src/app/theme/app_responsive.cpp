/*
 * Shows one of two layouts by width: both children sit in one stacked layout, and each resize
 * brings forward the wide one from kDesktopFrom up and the narrow one below it. The static class
 * tests apply the same width helpers to the application's current window.
 */
#include "app/theme/app_responsive.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedLayout>

namespace ferrowin {

AppResponsiveWidget::AppResponsiveWidget(QWidget *mobile, QWidget *desktop, QWidget *parent)
    : QWidget(parent), m_mobile(mobile), m_desktop(desktop), m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Added first, the narrow layout is the one shown until the first resize arrives.
    m_stack->addWidget(mobile);
    m_stack->addWidget(desktop);
}

QWidget *AppResponsiveWidget::shown() const
{
    return m_stack->currentWidget();
}

void AppResponsiveWidget::resizeEvent(QResizeEvent *event)
{
    // Tablet widths get the narrow layout: at 800 pixels isDesktop is false, so m_mobile stays in
    // front.
    m_stack->setCurrentWidget(isDesktop(event->size().width()) ? m_desktop : m_mobile);
    QWidget::resizeEvent(event);
}

int AppResponsiveWidget::currentWindowWidth()
{
    if (const QWidget *active = QApplication::activeWindow())
        return active->width();
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow() && widget->windowType() == Qt::Window)
            return widget->width();
    }
    const QScreen *screen = QApplication::primaryScreen();
    // With no window and no screen the width is 0, which counts as mini screen and mobile.
    return screen ? screen->availableGeometry().width() : 0;
}

bool AppResponsiveWidget::isMiniScreen()
{
    return isMiniScreen(currentWindowWidth());
}
bool AppResponsiveWidget::isMobile()
{
    return isMobile(currentWindowWidth());
}
bool AppResponsiveWidget::isTablet()
{
    return isTablet(currentWindowWidth());
}
bool AppResponsiveWidget::isDesktop()
{
    return isDesktop(currentWindowWidth());
}

}  // namespace ferrowin
