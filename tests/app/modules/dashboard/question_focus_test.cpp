#include "platform/ui/confirmation_dialog.h"
#include "support/shell_fixture.h"

#include <QApplication>

using namespace ferrowin;
using namespace std::chrono_literals;

namespace {

class QuestionFocusTest : public ::test::ShellTest {
protected:
    // Tab from the focused control until control has the focus; false when it never does.
    static bool tabTo(QWidget *control)
    {
        for (int press = 0; press < 40 && QApplication::focusWidget() != control; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == control;
    }
};

// From the keys alone: the Logout and Reload questions of the side menu and the right-hand
// drawer, answered with Escape or with Cancel (where they open), give the focus back to the
// control that asked them, or, when that closed with its drawer, to the drawer's opener;
// not to the home page's tab, where it waited while the question came.
TEST_F(QuestionFocusTest, AQuestionAnsweredWithoutActingGivesTheFocusBackToItsOpener)
{
    const struct {
        const char *name;
        int width;
        const char *drawerOpener;  // "" when the control is shown without a drawer
        const char *control;
        Qt::Key answer;
        const char *focusedAfter;
    } cases[] = {
        {"the right-hand drawer's Logout, Escape", 1200, "settingsButton", "logoutBox", Qt::Key_Escape,
         "settingsButton"},
        {"the right-hand drawer's Logout, Cancel", 1200, "settingsButton", "logoutBox", Qt::Key_Space,
         "settingsButton"},
        {"the side bar's Logout on a wide window", 1200, "", "sideSignOutButton", Qt::Key_Escape, "sideSignOutButton"},
        {"the side bar's Reload on a wide window", 1200, "", "reloadButton", Qt::Key_Space, "reloadButton"},
        {"the side menu drawer's Logout on a narrow window", 800, "menuButton", "sideSignOutButton", Qt::Key_Escape,
         "menuButton"},
    };
    QWidget *window = router.view()->window();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resizeTo(c.width);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget *control = part(QString::fromLatin1(c.control));
        if (*c.drawerOpener) {
            QWidget *opener = part(QString::fromLatin1(c.drawerOpener));
            opener->setFocus(Qt::TabFocusReason);
            QTest::keyClick(opener, Qt::Key_Return);
            slideOver();
        } else {
            control->setFocus(Qt::TabFocusReason);
        }
        ASSERT_TRUE(tabTo(control)) << "not reached by Tab";
        QTest::keyClick(control, Qt::Key_Space);
        slideOver();
        clock.advance(600ms);
        ui::ConfirmationDialog *question = nullptr;
        ASSERT_EVENTUALLY((question = qobject_cast<ui::ConfirmationDialog *>(QApplication::activeModalWidget())));
        question->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(question));
        ASSERT_EVENTUALLY(QApplication::focusWidget() && question->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), c.answer);
        ASSERT_EVENTUALLY(!QApplication::activeModalWidget());
        EXPECT_EVENTUALLY(QApplication::focusWidget() == part(QString::fromLatin1(c.focusedAfter)))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nowhere");
        EXPECT_TRUE(server.requestsTo(QStringLiteral("entry/logOut")).empty());
        EXPECT_EQ(router.currentRoute(), "/dashboard/home-page");
    }
}

}  // namespace
