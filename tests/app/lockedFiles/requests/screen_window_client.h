#pragma once

#include "app/lockedFiles/requests/signed_in_client.h"
#include "app/routes/app_pages.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/launcher.h"
#include "platform/ui/network_image.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QWidget>

namespace test {

// The signed-in demo club with the program's route table in a shown 1280x800 window,
// the working data loaded and the home page open; the confirmations and the launcher are
// the test's.
class ScreenWindowClient : public SignedInClient {
protected:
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
    // what the server logged and the banners shown until then are cleared.
    void showHomeInWindow()
    {
        router.setTransitionDuration(0);
        ferrowin::AppPages::install(router);
        window.resize(1280, 800);
        router.view()->setParent(&window);
        router.view()->resize(window.size());
        window.show();
        router.offAllNamed(QStringLiteral("/dashboard/home-page"));
        EXPECT_EVENTUALLY(!global.isSubmitting.get() && !global.isLoadingBusiness.get());
        server.reset();
        banners.banners.clear();
    }

    void TearDown() override
    {
        // Pictures still on their way would outlive the test.
        for (ferrowin::ui::NetworkImage *picture : window.findChildren<ferrowin::ui::NetworkImage *>())
            EXPECT_EVENTUALLY(!picture->image().isNull() || picture->hasFailed());
        leaveTo(QStringLiteral("/not-found"));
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
};

}  // namespace test
