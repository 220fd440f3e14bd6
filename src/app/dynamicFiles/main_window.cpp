#include "app/dynamicFiles/main_window.h"

#include "app/lockedFiles/widgets/banners.h"
#include "app/routes/app_pages.h"
#include "app/routes/app_routes.h"
#include "platform/navigation/router.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/window_bounds.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace ferrowin {
namespace {

const QString kProgramName = QStringLiteral("Ferrowin");

}  // namespace

MainWindow::MainWindow(GlobalController *global, const ScreenRegistry &screens, QWidget *parent)
    : QMainWindow(parent), m_global(global), m_router(new nav::Router(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(kProgramName);
    // Every dialog of the program is modal to this window, active or not.
    ui::setProgramWindow(this);
    // At any text scale the window opens inside the screen's free area, never past it.
    QSize size(1280, 800);
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size);
    AppPages::install(*m_router, screens);
    connect(m_router, &nav::Router::pageShown, this, [this](QWidget *page) {
        m_page = page;
        followPageTitle();
    });
    qApp->installEventFilter(this);
    setCentralWidget(m_router->view());
    m_banners = new ToastBannerPresenter(this);
    new WindowNetworkBanners(this);
}

MainWindow::~MainWindow() = default;

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        keepFrameOnScreen();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// The size chosen before the window was shown fits its inside to the screen's free area;
// the title bar and borders the window system puts around it are known only once it has
// framed the window, and would push the bottom of every page past the screen's edge
// (a 1280x800 window on a 1280x800 screen). Done once: later sizes are the user's.
void MainWindow::keepFrameOnScreen()
{
    if (m_frameKept || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QWindow *shownWindow = windowHandle();
    const QScreen *shown = screen();
    if (!shownWindow || !shown)
        return;
    const QMargins frame = shownWindow->frameMargins();
    if (frame.isNull())
        return;  // not framed yet, or never: a window without a frame fits as it is
    m_frameKept = true;
    const QRect inside =
        ui::placedInside(geometry().marginsAdded(frame), shown->availableGeometry(), true).marginsRemoved(frame);
    if (inside != geometry())
        setGeometry(inside);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A page's heading changes its title as its tabs switch, and a heading that shows after
    // its page did (a form built once its record has loaded) names the page from then on.
    const bool titled = event->type() == QEvent::WindowTitleChange
                        || (event->type() == QEvent::Show && watched->isWidgetType()
                            && !static_cast<QWidget *>(watched)->windowTitle().isEmpty());
    if (titled && m_page && watched != this && watched->isWidgetType()
        && (watched == m_page || m_page->isAncestorOf(static_cast<QWidget *>(watched))))
        followPageTitle();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::followPageTitle()
{
    const QString page = m_page ? nav::pageTitle(m_page) : QString();
    setWindowTitle(page.isEmpty() || page == kProgramName ? kProgramName
                                                          : page + QStringLiteral(" \u00B7 ") + kProgramName);
}

void MainWindow::start()
{
    m_router->offAllNamed(Routes::SPLASH);
}

}  // namespace ferrowin
