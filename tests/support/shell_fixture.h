#pragma once

#include "app/dynamicFiles/global_controller.h"
#include "app/modules/dashboard/controllers/dashboard_controller.h"
#include "app/modules/dashboard/views/dashboard_view.h"
#include "app/routes/app_pages.h"
#include "app/theme/start_pages.h"
#include "platform/navigation/page_stack_view.h"
#include "platform/navigation/router.h"
#include "platform/services/timers.h"
#include "platform/state/registry.h"
#include "platform/ui/drawer.h"
#include "platform/ui/scaffold.h"
#include "support/layout_check.h"
#include "support/program_screens.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QTest>

namespace test {

// The signed-in shell of the demo club in a shown window, in the theme the program starts
// with, with the program's route table, the timers on a virtual clock, and the home
// page's first load done.
class ShellTest : public SignedInClient {
protected:
    static constexpr int kWindowHeight = 700;

    void SetUp() override
    {
        SignedInClient::SetUp();
        ASSERT_NO_FATAL_FAILURE(openShell());
    }

    void TearDown() override { router.view()->hide(); }

    void openShell(int width = 1200)
    {
        // As the splash page does before any screen is shown.
        ferrowin::applyStoredTheme();
        ASSERT_TRUE(::test::finish(global.fetchInitData()));
        global.packageInfo = QStringLiteral("1.0.0");
        router.setTransitionDuration(0);
        ferrowin::AppPages::install(router, ::test::programScreens());
        router.offAllNamed(QStringLiteral("/dashboard"));
        router.view()->show();
        resizeTo(width);
        // The home page's figures arrive, then its reload of the business record ends.
        ASSERT_EVENTUALLY(server.requestsTo(QStringLiteral("custom/dashboardData")).size() == 1
                          && server.requestsTo(QStringLiteral("common/getOne")).size() >= 3
                          && !global.isLoadingBusiness.get());
        settle();
        server.reset();
    }

    void resizeTo(int width)
    {
        router.view()->resize(width, kWindowHeight);
        settle();
    }

    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    ferrowin::dashboard::DashboardView *view() const
    {
        return router.view()->findChild<ferrowin::dashboard::DashboardView *>();
    }
    ferrowin::dashboard::DashboardController *controller() const
    {
        return ferrowin::state::Registry::instance().find<ferrowin::dashboard::DashboardController>();
    }
    template <typename T = QWidget>
    T *part(const QString &name) const
    {
        T *found = view() ? view()->findChild<T *>(name) : nullptr;
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    ferrowin::nav::PageStackView *pageArea() const
    {
        return part<ferrowin::nav::PageStackView>(QStringLiteral("nestedNavigator"));
    }
    // A widget's rectangle in the shell's coordinates.
    QRect placeOf(const QWidget *widget) const { return {widget->mapTo(view(), QPoint(0, 0)), widget->size()}; }
    void click(QWidget *widget)
    {
        ASSERT_TRUE(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }
    void slideOver()
    {
        clock.advance(ferrowin::ui::Drawer::kSlideDuration);
        settle();
    }

    // The layout check over the shell's window. The home page's chat button floats over
    // the end corner of the page by design (its figures leave room to scroll out from
    // under it, which the home page's own test holds).
    void expectShellLayoutSound(const std::function<void()> &atEachSize = {})
    {
        if (QWidget *chat = router.view()->findChild<QWidget *>(QStringLiteral("whatsAppShare")))
            ::test::declareOverlay(chat);
        ::test::expectLayoutSound(router.view(), atEachSize);
    }

    ferrowin::services::VirtualClock clock;
    ferrowin::nav::Router router;
};

// The shell with one of the program's screens opened in it: the screen is left before the
// shell goes.
class ShellScreenTest : public ShellTest {
protected:
    void TearDown() override
    {
        router.offAllNamed(QStringLiteral("/not-found"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
};

}  // namespace test
