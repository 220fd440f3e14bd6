/*
 * Checks the width classes at their break points. Mini screens also count as mobile, and each
 * break belongs to the class above it. The no-argument forms follow the width of the shown window
 * as it changes, and AppResponsiveWidget shows its wide child from 960 pixels of its own width.
 */
#include "app/theme/app_responsive.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

using ferrowin::AppResponsiveWidget;

namespace {

TEST(WidthClasses, FollowTheBreaksAt340And768And960)
{
    const struct {
        int width;
        bool mini, mobile, tablet, desktop;
    } cases[] = {
        {0, true, true, false, false},    {339, true, true, false, false},   {340, false, true, false, false},
        {767, false, true, false, false}, {768, false, false, true, false},  {959, false, false, true, false},
        {960, false, false, false, true}, {1920, false, false, false, true},
    };
    // Each pair around a break pins its edge, for example 767 is mobile and 768 is tablet, and 959
    // is tablet and 960 is desktop.
    for (const auto &c : cases) {
        EXPECT_EQ(AppResponsiveWidget::isMiniScreen(c.width), c.mini) << c.width;
        EXPECT_EQ(AppResponsiveWidget::isMobile(c.width), c.mobile) << c.width;
        EXPECT_EQ(AppResponsiveWidget::isTablet(c.width), c.tablet) << c.width;
        EXPECT_EQ(AppResponsiveWidget::isDesktop(c.width), c.desktop) << c.width;
    }
}

TEST(WidthClasses, AnswerForTheWindowTheUserWorksIn)
{
    QWidget window;
    window.resize(800, 500);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(AppResponsiveWidget::isTablet());
    // No events are processed after this resize, yet the class changes at once, so the answer
    // follows the window's current width.
    window.resize(960, 500);
    EXPECT_TRUE(AppResponsiveWidget::isDesktop());
    EXPECT_FALSE(AppResponsiveWidget::isTablet());
}

TEST(AppResponsiveWidget, ShowsTheWideLayoutFrom960OfItsOwnWidth)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // With zero margins the responsive widget is exactly as wide as the window, so the window's
    // width is the width it judges.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *mobile = new QLabel(QStringLiteral("narrow"));
    auto *desktop = new QLabel(QStringLiteral("wide"));
    auto *responsive = new AppResponsiveWidget(mobile, desktop);
    layout->addWidget(responsive);

    // The widths go from 1200 down to 959 and then back up to 960, so the switch is checked in
    // both directions at the break.
    for (const auto &[width, shown] : {std::pair{1200, desktop}, std::pair{959, mobile}, std::pair{960, desktop}}) {
        window.resize(width, 400);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(responsive->shown(), shown) << width;
        EXPECT_TRUE(shown->isVisible()) << width;
    }
}

}  // namespace
