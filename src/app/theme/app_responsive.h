#pragma once

#include <QWidget>

class QStackedLayout;

namespace ferrowin {

// Window-width classes in logical pixels, and a container that shows its narrow or its
// wide layout by the width it is given.
class AppResponsiveWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMiniScreenBelow = 340;
    static constexpr int kMobileBelow = 768;
    static constexpr int kDesktopFrom = 960;

    AppResponsiveWidget(QWidget *mobile, QWidget *desktop, QWidget *parent = nullptr);

    QWidget *mobile() const { return m_mobile; }
    QWidget *desktop() const { return m_desktop; }
    QWidget *shown() const;

    // The classes of the application's current window.
    static bool isMiniScreen();
    static bool isMobile();
    static bool isTablet();
    static bool isDesktop();

    // The classes of a given width.
    static bool isMiniScreen(int width) { return width < kMiniScreenBelow; }
    static bool isMobile(int width) { return width < kMobileBelow; }
    static bool isTablet(int width) { return width >= kMobileBelow && width < kDesktopFrom; }
    static bool isDesktop(int width) { return width >= kDesktopFrom; }

    // The width of the window the user works in: the active one, else the first one shown.
    static int currentWindowWidth();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_mobile;
    QWidget *m_desktop;
    QStackedLayout *m_stack;
};

}  // namespace ferrowin
