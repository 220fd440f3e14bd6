/*
 * Tests ToastOverlay, the stack of short messages in a window's top-end corner, on a virtual clock
 * so that display times pass without waiting. The fixture gives the overlay a window, shows toasts
 * through one helper, and reads back the stack newest first. runClock both advances time and
 * destroys the toasts queued for deletion, so checks after it see only live toasts. The tests
 * cover plain-text display, stacking and placement, closing by time, the cap on shown toasts, and
 * presses passing through to controls under the overlay.
 */
#include "platform/services/timers.h"
#include "platform/ui/toast.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ferrowin::services::VirtualClock;
using ferrowin::ui::Toast;
using ferrowin::ui::ToastOverlay;
using ferrowin::ui::ToastType;

namespace {

class ToastOverlayTest : public ::testing::Test {
protected:
    ToastOverlayTest()
    {
        window.resize(800, 600);
        window.show();
    }

    // The colour is fixed; no test checks it.
    void show(const QString &text, ToastType type = ToastType::Success)
    {
        overlay->showToast(type, text, QColor(0x00, 0x6a, 0x6a));
    }

    // Texts in the order toasts() returns them, which the tests expect to be newest first.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const Toast *toast : overlay->toasts())
            texts << toast->text();
        return texts;
    }

    // Toasts closed by their timers are only queued for deletion; delivering DeferredDelete
    // destroys them, so child counts right after a step are exact.
    void runClock(std::chrono::milliseconds step)
    {
        clock.advance(step);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared before window and overlay, so it is destroyed after them.
    VirtualClock clock;
    QWidget window;
    // Owned by window as a Qt child.
    ToastOverlay *overlay = new ToastOverlay(&window);
};

}  // namespace

TEST_F(ToastOverlayTest, ShowsServerTextAsPlainTextNeverAsMarkup)
{
    // Markup, an entity and a link must come back character for character in the label text and in
    // the accessible name, proving the label does not interpret them.
    const QString message = QStringLiteral("<b>Paid</b> &amp; <a href=\"http://x\">done</a>");
    show(message, ToastType::Error);
    const auto *label = overlay->findChild<QLabel *>(QStringLiteral("toastMessage"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), message);
    EXPECT_EQ(overlay->toasts().front()->accessibleName(), message);
    EXPECT_EQ(overlay->toasts().front()->type(), ToastType::Error);
}

TEST_F(ToastOverlayTest, StacksNewestOnTopInTheTopEndCorner)
{
    show(QStringLiteral("first"));
    show(QStringLiteral("second"));
    show(QStringLiteral("third"));
    EXPECT_EQ(shownTexts(), (QStringList{"third", "second", "first"}));

    const QList<Toast *> toasts = overlay->toasts();
    // Each toast's bottom lies above the next one's top, so the stack has no overlap.
    EXPECT_LT(toasts[0]->geometry().bottom(), toasts[1]->geometry().top());
    EXPECT_LT(toasts[1]->geometry().bottom(), toasts[2]->geometry().top());
    EXPECT_TRUE(overlay->isVisible());
    // QRect::right is inclusive, so in an 800-wide window the flush right edge is 799.
    EXPECT_EQ(overlay->geometry().right(), window.width() - 1);
    EXPECT_EQ(overlay->y(), 0);
    // The overlay covers only its stack, not the window's width.
    EXPECT_LT(overlay->width(), window.width());

    // In right-to-left layout the end corner is on the left. After switching back and resizing to
    // 1000, the right edge follows to 999.
    window.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(overlay->x(), 0);
    window.setLayoutDirection(Qt::LeftToRight);
    window.resize(1000, 600);
    EXPECT_EQ(overlay->geometry().right(), 999);
}

TEST_F(ToastOverlayTest, EachToastClosesByItselfAfterItsDisplayTime)
{
    // "older" opens at 0 ms and "newer" at 1000 ms. At displayTime - 1 ms in total both remain;
    // one more millisecond closes "older", and 1000 ms after that "newer" closes and the empty
    // overlay hides.
    show(QStringLiteral("older"));
    runClock(1000ms);
    show(QStringLiteral("newer"));

    runClock(ToastOverlay::displayTime - 1000ms - 1ms);
    EXPECT_EQ(shownTexts(), (QStringList{"newer", "older"}));
    runClock(1ms);
    EXPECT_EQ(shownTexts(), (QStringList{"newer"}));
    EXPECT_EQ(overlay->findChildren<Toast *>().size(), 1);
    runClock(1000ms);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ToastOverlayTest, OldestGivesWayWhenTooManyAreShown)
{
    // Seven toasts, maxShown + 2, are shown. The expectation keeps "7" down to "3", so the two
    // oldest give way.
    for (int i = 1; i <= ToastOverlay::maxShown + 2; ++i)
        show(QString::number(i));
    EXPECT_EQ(shownTexts(), (QStringList{"7", "6", "5", "4", "3"}));
    // The ones that gave way no longer have a timer that touches the stack.
    runClock(ToastOverlay::displayTime);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// A toast stands over the app bar and the tabs for seconds: a press meant for a control under
// it reaches that control, never the toast, and a press on the page beside it does too.
TEST_F(ToastOverlayTest, APressOnAControlUnderAToastReachesTheControl)
{
    auto *tab = new QPushButton(QStringLiteral("Expired"), &window);
    // The tab sits in the top-right corner, under the overlay; the other button sits at the left,
    // outside it.
    tab->setGeometry(window.width() - 200, 30, 160, 40);
    auto *beside = new QPushButton(QStringLiteral("Active"), &window);
    beside->setGeometry(20, 30, 160, 40);
    tab->show();
    beside->show();
    show(QStringLiteral("File Saved : Members.xlsx"));
    show(QStringLiteral("Message Sent Successfully"));
    // Presses below go through the platform window, which has to be exposed for them to arrive.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint onTab = tab->geometry().center();
    ASSERT_TRUE(overlay->geometry().contains(onTab)) << "the toast covers the tab";

    for (QPushButton *button : {tab, beside}) {
        SCOPED_TRACE(button->text().toStdString());
        QSignalSpy pressed(button, &QPushButton::clicked);
        // Sending the press to the window handle at the button's position routes it as a real
        // press would, so the overlay would receive it if it took presses at that point.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        EXPECT_EQ(pressed.count(), 1);
    }
    EXPECT_EQ(shownTexts().size(), 2) << "the press dismisses nothing";
}
