#pragma once

#include <QMainWindow>
#include <QPointer>

namespace ferrowin {

namespace nav {
class Router;
}
class GlobalController;
class ScreenRegistry;
class ToastBannerPresenter;

// The program's one window: it holds the root navigator's page area, with the toast
// overlay for banners above it. Its title names the page shown ("Members · Ferrowin").
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The route table is built from the screens registered at start-up.
    MainWindow(GlobalController *global, const ScreenRegistry &screens, QWidget *parent = nullptr);
    ~MainWindow() override;

    nav::Router &router() const { return *m_router; }

    // Opens the first route, "/splash".
    void start();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followPageTitle();
    void keepFrameOnScreen();

    GlobalController *m_global;
    nav::Router *m_router;
    ToastBannerPresenter *m_banners;
    QPointer<QWidget> m_page;  // the page on top of the innermost navigator
    bool m_frameKept = false;  // the window's frame was fitted to the screen once it was known
};

}  // namespace ferrowin
