#include "app/dynamicFiles/main_window.h"

#include "app/lockedFiles/banners.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/navigation/router.h"
#include "platform/ui/modal_host.h"

namespace ferrowin {

MainWindow::MainWindow(GlobalController *global, const ScreenRegistry &screens, QWidget *parent)
    : QMainWindow(parent), m_global(global), m_router(new nav::Router(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Ferrowin"));
    // Every dialog of the program is modal to this window, active or not.
    ui::setProgramWindow(this);
    resize(1280, 800);
    AppPages::install(*m_router, screens);
    setCentralWidget(m_router->view());
    m_banners = new ToastBannerPresenter(this);
    new WindowNetworkBanners(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::start()
{
    m_router->offAllNamed(Routes::SPLASH);
}

}  // namespace ferrowin
