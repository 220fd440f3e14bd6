#pragma once

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/stores/storage_helper.h"
#include "app/theme/start_pages.h"
#include "platform/navigation/router.h"
#include "platform/services/timers.h"
#include "support/fresh_client.h"
#include "support/program_screens.h"
#include "support/recorders.h"
#include "support/stand_in_page.h"
#include "support/standin_harness.h"
#include "support/wait.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace test {

// A client pointed at a fresh stand-in server, with the preference defaults of a start
// and its theme, the application-wide controller, banners and reports recorded, the timers on a virtual
// clock, and a router in a shown window whose table holds the screens under test and a
// titled stand-in page for every route they lead to.
class StartPagesTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startFreshClient(server));
        // The pages after the splash are shown in the theme it applied.
        ferrowin::applyStoredTheme();
        effectTimeline().clear();
        // The application-wide controller starts its connectivity listener 1 s after it
        // is ready; done here, so that only the screens' own delays wait on the clock.
        QCoreApplication::processEvents();
        clock.advance(std::chrono::seconds(1));
    }

    void TearDown() override
    {
        router.offAllNamed(QStringLiteral("/blank"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Installs the screens under test beside stand-ins for where they lead.
    void install(std::vector<ferrowin::nav::RouteDefinition> screens)
    {
        for (const char *name : {"/blank", "/splash", "/walkthrough", "/login", "/network-issue", "/app-update",
                                 "/dashboard/home-page", "/forget-init", "/sign-up-init"}) {
            const QString route = QString::fromUtf8(name);
            if (std::none_of(screens.begin(), screens.end(), [&](const auto &s) { return s.name == route; }))
                screens.push_back({.name = route, .page = ferrowin::test::standInPage(route)});
        }
        router.setTransitionDuration(0);
        router.setRoutes(screens);
        router.view()->resize(1000, 800);
        router.view()->show();
    }

    QString route() const { return router.currentRoute(); }
    QWidget *page() const { return router.view()->currentPage(); }

    std::vector<QString> bannerTexts() const
    {
        std::vector<QString> texts;
        for (const auto &banner : banners.banners)
            texts.push_back(banner.message);
        return texts;
    }

    ferrowin::test::StandinServer server;
    ferrowin::GlobalController global{::test::programScreens().menuTree()};
    RecordingBannerPresenter banners;
    RecordingReportSink reports;
    ferrowin::services::VirtualClock clock;
    ferrowin::nav::Router router;
};

}  // namespace test
