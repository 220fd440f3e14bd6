/*
 * Tests the three-page introduction screen. SetUp registers the /walkthrough route with its view,
 * controller and binding, sets the shared action button to Success, and makes the walkthrough the
 * only route in history. The tests move between pages in several ways: arrow clicks, Space keys,
 * hand-built drags and direct onPageChanged calls. They then check that the controller's
 * currentPage, the pager index, the visible bottom control, the focus, the dots and the page
 * layout all agree. The fake clock is advanced by SwipePager::kSlide so that a slide animation can
 * finish or stop halfway.
 */
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/auth/bindings/walkthrough_binding.h"
#include "support/layout_check.h"
#include "support/start_pages_fixture.h"
#include "app/modules/auth/views/walkthrough_view.h"
#include "app/theme/theme_service.h"
#include "platform/ui/progress_button.h"
#include "platform/ui/swipe_pager.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

using namespace ferrowin;

namespace {

// Each test starts on a freshly opened walkthrough, so currentPage begins at 0.
class WalkthroughTest : public ::test::StartPagesTest {
protected:
    void SetUp() override
    {
        StartPagesTest::SetUp();
        install({{.name = QStringLiteral("/walkthrough"),
                  .page = nav::controllerPage<WalkthroughView, WalkthroughController>(),
                  .binding = std::make_shared<WalkthroughBinding>()}});
        // Success is set first so that ThreePagesWithTheirPicturesAndWords can see the
        // introduction put it back to Idle; if the button started Idle, that check would prove
        // nothing.
        global.buttonState.set(ButtonState::Success);
        // offAllNamed clears the history, so after Get Started replaces this route, the history
        // holds only "/login".
        router.offAllNamed(QStringLiteral("/walkthrough"));
        QCoreApplication::processEvents();  // the controller is ready
    }

    // Assumes page() is the WalkthroughView; the cast result is dereferenced without a check.
    WalkthroughView &view() const { return *qobject_cast<WalkthroughView *>(page()); }
    WalkthroughController &controller() const { return state::Registry::instance().get<WalkthroughController>(); }
    // Both controls are found by object name under the page, so renaming either widget makes these
    // helpers return null.
    QToolButton *arrow() const { return page()->findChild<QToolButton *>(QStringLiteral("walkthroughNext")); }
    RmButton *getStarted() const { return page()->findChild<RmButton *>(QStringLiteral("getStartedButton")); }

    // The bottom control shown: "arrow" or "Get Started".
    QString bottomControl() const
    {
        // isVisibleTo(page()) judges visibility relative to the page, so this works even when the
        // window was never shown; only the focus test shows it.
        if (arrow()->isVisibleTo(page()) && !getStarted()->isVisibleTo(page()))
            return QStringLiteral("arrow");
        if (getStarted()->isVisibleTo(page()) && !arrow()->isVisibleTo(page()))
            return QStringLiteral("Get Started");
        // A third answer makes a state with both controls or neither show up in the failure
        // message instead of passing as either one.
        return QStringLiteral("both or neither");
    }

    // Drags horizontally from the pager's centre by dx pixels: a positive dx drags right, back to
    // the previous page, and a negative dx drags forward. For example, swipe(300) on page 2 goes
    // to page 1, while swipe(60) is too short to turn a page.
    void swipe(int dx)
    {
        QWidget *pager = view().pager();
        const QPoint from = pager->rect().center();
        QTest::mousePress(pager, Qt::LeftButton, {}, from);
        // The move event is built by hand so that its buttons field carries LeftButton, which
        // marks it as part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)),
                         pager->mapToGlobal(QPointF(from + QPoint(dx, 0))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(pager, &move);
        QTest::mouseRelease(pager, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }
};

TEST_F(WalkthroughTest, ThreePagesWithTheirPicturesAndWords)
{
    // Each pair holds the picture resource and the exact text of one page, in pager order,
    // including its spaces and line breaks.
    const std::pair<const char *, const char *> pages[] = {
        {":/images/sduser.svg", "Very User \nfriendly"},
        {":/images/sdreport.svg", "Monthly report \n on hand"},
        {":/images/sdclip.svg", "Management made easy"},
    };
    ASSERT_EQ(view().pager()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        // A page is drawn once it is in view.
        view().pager()->animateToPage(i);
        // Advancing by kSlide finishes the slide so the target page is fully in view.
        clock.advance(ui::SwipePager::kSlide);
        QWidget *shown = page()->findChild<QWidget *>(QStringLiteral("walkthroughPage%1").arg(i));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("walkthroughText"))->text(), pages[i].second);
        const auto labels = shown->findChildren<QLabel *>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) {
            // A picture label counts only if its "resource" property names the expected file and
            // its pixmap is not null, so both the choice of image and its loading are checked.
            return l->property("resource").toString() == pages[i].first && !l->pixmap().isNull();
        })) << pages[i].first;
    }
    // Ready, the introduction resets the action button.
    EXPECT_EQ(global.buttonState.get(), ButtonState::Idle);
}

TEST_F(WalkthroughTest, ArrowAndSwipeBothReachGetStartedAndBack)
{
    EXPECT_EQ(controller().currentPage.get(), 0);
    EXPECT_EQ(bottomControl(), "arrow");
    // Two clicks from page 0 reach page 2, the last page, where Get Started replaces the arrow.
    QTest::mouseClick(arrow(), Qt::LeftButton);
    QTest::mouseClick(arrow(), Qt::LeftButton);
    EXPECT_EQ(controller().currentPage.get(), 2);
    EXPECT_EQ(view().pager()->currentIndex(), 2);
    EXPECT_EQ(bottomControl(), "Get Started");

    swipe(300);
    EXPECT_EQ(controller().currentPage.get(), 1);
    EXPECT_EQ(bottomControl(), "arrow");
    swipe(60);  // too short to turn the page
    EXPECT_EQ(controller().currentPage.get(), 1);
    swipe(-300);
    EXPECT_EQ(controller().currentPage.get(), 2);
    EXPECT_EQ(bottomControl(), "Get Started");
    swipe(-300);  // no page after the last
    EXPECT_EQ(controller().currentPage.get(), 2);
}

// Space on the arrow turns the pages; on the last one the focus is on Get Started, which
// took the arrow's place, so Space goes on to the sign-in; a swipe back gives it back.
TEST_F(WalkthroughTest, TheKeysGoOnFromTheArrowToGetStartedInItsPlace)
{
    // The window must be shown and active before focus and key events reach its widgets;
    // qWaitForWindowActive blocks until it is.
    page()->window()->show();
    page()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    // TabFocusReason gives the arrow focus the way a keyboard user would.
    arrow()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(arrow(), Qt::Key_Space);
    QTest::keyClick(arrow(), Qt::Key_Space);
    ASSERT_EQ(controller().currentPage.get(), 2);
    // On failure, the message names whichever widget holds the focus instead.
    EXPECT_TRUE(getStarted()->button()->hasFocus())
        << "the focus fell to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
    swipe(300);
    ASSERT_EQ(controller().currentPage.get(), 1);
    EXPECT_TRUE(arrow()->hasFocus());
    swipe(-300);
    ASSERT_TRUE(getStarted()->button()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The route change is polled for rather than read at once.
    EXPECT_EVENTUALLY(router.currentRoute() != QStringLiteral("/walkthrough"));
}

// A page out of view is not there for a screen reader, which reads only the one shown;
// while a page slides in, both it and the one leaving are there.
TEST_F(WalkthroughTest, OnlyThePageInViewIsRead)
{
    // Collects the indices of the pages whose widgets are currently visible.
    const auto shownPages = [this] {
        QList<int> shown;
        for (int i = 0; i < 3; ++i) {
            if (page()->findChild<QWidget *>(QStringLiteral("walkthroughPage%1").arg(i))->isVisible())
                shown << i;
        }
        return shown;
    };
    EXPECT_EQ(shownPages(), QList<int>{0});
    QTest::mouseClick(arrow(), Qt::LeftButton);
    // Halfway through the slide, both the leaving page and the arriving page are visible.
    clock.advance(ui::SwipePager::kSlide / 2);
    EXPECT_EQ(shownPages(), (QList<int>{0, 1}));
    // At 1.5 × kSlide in total, the slide is over and only page 1 remains.
    clock.advance(ui::SwipePager::kSlide);
    EXPECT_EQ(shownPages(), QList<int>{1});
    QTest::mouseClick(arrow(), Qt::LeftButton);
    // Twice kSlide covers one slide with room to spare.
    clock.advance(ui::SwipePager::kSlide * 2);
    EXPECT_EQ(shownPages(), QList<int>{2});
}

TEST_F(WalkthroughTest, DotsMarkTheCurrentPage)
{
    for (int current = 0; current < 3; ++current) {
        // The page is set directly, without animating, and then the dots are built from it: the
        // current dot is 9 with the primary colour, the others 6 and gray. For example, with
        // current = 1 the sides are 6, 9, 6.
        controller().onPageChanged(current);
        const auto dots = controller().buildDotIndicator();
        ASSERT_EQ(dots.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dots[i].side, i == current ? 9 : 6);
            EXPECT_EQ(dots[i].color, i == current ? ThemeService::current().colors.primary : QColor(Qt::gray));
        }
    }
}

TEST_F(WalkthroughTest, GetStartedOpensTheSignInInItsPlace)
{
    // Jumps to the last page so Get Started is shown; clicking it replaces the walkthrough, so the
    // history is just "/login".
    controller().onPageChanged(2);
    QTest::mouseClick(getStarted()->button(), Qt::LeftButton);
    EXPECT_EQ(router.history(), QStringList({"/login"}));
}

TEST_F(WalkthroughTest, LayoutOfEachPageIsSoundAtEveryWidth)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        controller().onPageChanged(i);
        QWidget *shown = page()->findChild<QWidget *>(QStringLiteral("walkthroughPage%1").arg(i));
        clock.advance(ui::SwipePager::kSlide);
        // The layout is checked only once the page has reached x = 0, fully in place; a page still
        // sliding would be judged at a passing position.
        ASSERT_EQ(shown->x(), 0);
        ::test::expectLayoutSound(router.view());
    }
}

}  // namespace
