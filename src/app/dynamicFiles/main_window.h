#pragma once

#include <QMainWindow>

namespace ferrowin {

namespace nav {
class Router;
}
class GlobalController;
class ScreenRegistry;
class ToastBannerPresenter;

// The program's one window: it holds the root navigator's page area, with the toast
// overlay for banners above it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The route table is built from the screens registered at start-up.
    MainWindow(GlobalController *global, const ScreenRegistry &screens, QWidget *parent = nullptr);
    ~MainWindow() override;

    nav::Router &router() const { return *m_router; }

    // Opens the first route, "/splash".
    void start();

private:
    GlobalController *m_global;
    nav::Router *m_router;
    ToastBannerPresenter *m_banners;
};

}  // namespace ferrowin
