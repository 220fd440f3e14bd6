#pragma once

#include "app/routes/app_pages.h"
#include "app/theme/start_pages.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/launcher.h"
#include "platform/ui/network_image.h"
#include "support/program_screens.h"
#include "support/shown_widget.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QSize>
#include <QWidget>

namespace test {

// The signed-in demo club with the program's route table in a shown 1280x800 window,
// the working data loaded and the home page open; the confirmations and the launcher are
// the test's.
class ScreenWindowClient : public SignedInClient {
protected:
    // Whether the tear-down waits for the pictures still on their way before it leaves.
    enum class PicturesAtEnd { Awaited, NotAwaited };

    explicit ScreenWindowClient(PicturesAtEnd pictures = PicturesAtEnd::Awaited) : m_picturesAtEnd(pictures) {}

    void SetUp() override
    {
        SignedInClient::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadWorkingData());
        showHomeInWindow();
    }

    // The club's working data, as the splash loads it after a sign-in.
    void loadWorkingData()
    {
        global.packageInfo = QStringLiteral("1.0.0");
        ASSERT_TRUE(::test::finish(global.fetchInitData()));
    }

    // The route table in the shown window with the home page open and its first load over;
    // then the test's own arrangements, after which what the server logged and the banners
    // shown until then are cleared.
    void showHomeInWindow()
    {
        showRoutesInWindow();
        router.offAllNamed(QStringLiteral("/dashboard/home-page"));
        EXPECT_EVENTUALLY(!global.isSubmitting.get() && !global.isLoadingBusiness.get());
        ASSERT_NO_FATAL_FAILURE(arrange());
        // The home page's own loads end before the log clears, so they never count as the
        // test's requests.
        expectRequestsSettled();
        server.reset();
        banners.banners.clear();
    }

    // What a test sets up once the home page is open, before the log and the banners clear.
    virtual void arrange() {}

    // The route table in the shown window of that size, no page open yet, in the theme
    // the splash applies, as in the program.
    void showRoutesInWindow(QSize size = {1280, 800})
    {
        ferrowin::applyStoredTheme();
        router.setTransitionDuration(0);
        ferrowin::AppPages::install(router, ::test::programScreens());
        window.resize(size);
        router.view()->setParent(&window);
        router.view()->resize(window.size());
        window.show();
    }

    void TearDown() override
    {
        // Pictures still on their way would outlive the test.
        if (m_picturesAtEnd == PicturesAtEnd::Awaited) {
            for (ferrowin::ui::NetworkImage *picture : window.findChildren<ferrowin::ui::NetworkImage *>())
                EXPECT_EVENTUALLY(!picture->image().isNull() || picture->hasFailed());
        }
        leaveTo(QStringLiteral("/not-found"));
    }

    // The visible view of that type while the route is the current one.
    template <class View>
    View *shownOn(const QString &route) const
    {
        return router.current().name == route ? ::test::shownChild<View>(window) : nullptr;
    }

    void leaveTo(const QString &route, const ferrowin::nav::RouteArguments &arguments = {})
    {
        router.offAllNamed(route, arguments);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ferrowin::nav::Router router;
    QWidget window;
    ferrowin::services::ScriptedConfirmationDialogs dialogs;
    ferrowin::services::RecordingUrlLauncher launcher;

private:
    PicturesAtEnd m_picturesAtEnd;
};

}  // namespace test
