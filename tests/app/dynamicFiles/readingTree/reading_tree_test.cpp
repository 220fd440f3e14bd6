#include "app/lockedFiles/lists/my_tab_bar.h"
#include "platform/ui/virtual_list.h"
#include "support/screen_window_client.h"
#include "support/wait.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace ferrowin;

namespace {

// Reads every node of the tree below root as a screen reader does when it reads the whole
// window at once: name, role, state, description, value, geometry, actions and the way
// back up. The number of nodes read.
int readWholeTree(QAccessibleInterface *root)
{
    int nodes = 0;
    std::vector<QAccessibleInterface *> pending{root};
    while (!pending.empty()) {
        QAccessibleInterface *node = pending.back();
        pending.pop_back();
        if (!node || !node->isValid())
            continue;
        ++nodes;
        (void)node->text(QAccessible::Name);
        (void)node->text(QAccessible::Description);
        (void)node->text(QAccessible::Value);
        (void)node->role();
        (void)node->state();
        (void)node->rect();
        if (QAccessibleInterface *parent = node->parent())
            (void)parent->indexOfChild(node);
        if (QAccessibleActionInterface *actions = node->actionInterface())
            (void)actions->actionNames();
        (void)QAccessible::uniqueId(node);
        for (int index = node->childCount() - 1; index >= 0; --index)
            pending.push_back(node->child(index));
    }
    return nodes;
}

// The ids of the interfaces the cache holds whose widget is gone: a reader that was told
// of one (in an event) and asks for it reads freed memory.
std::vector<QAccessible::Id> staleInterfaces()
{
    std::vector<QAccessible::Id> stale;
    QWidget probe;
    const QAccessible::Id last = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < last; ++id) {
        if (QAccessibleInterface *held = QAccessible::accessibleInterface(id); held && !held->isValid())
            stale.push_back(id);
    }
    return stale;
}

QWidget *s_window = nullptr;
// A reader on the bus: it hears every event and reads the whole window there and then.
void readOnEveryEvent(QAccessibleEvent *event)
{
    (void)event->accessibleInterface();
    if (s_window)
        readWholeTree(QAccessible::queryAccessibleInterface(s_window));
}

class ReadingTreeTest : public ::test::ScreenWindowClient {
protected:
    void SetUp() override
    {
        QAccessible::installUpdateHandler(readOnEveryEvent);
        QAccessible::setActive(true);
        ::test::ScreenWindowClient::SetUp();
        s_window = &window;
    }
    void TearDown() override
    {
        s_window = nullptr;
        ::test::ScreenWindowClient::TearDown();
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    // Reads the whole tree at once, then at each turn of the event loop until the
    // screen's requests are over, and once more.
    void readThroughout()
    {
        EXPECT_GT(readWholeTree(QAccessible::queryAccessibleInterface(&window)), 0);
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
            readWholeTree(QAccessible::queryAccessibleInterface(&window));
        }
        expectRequestsSettled();
        readWholeTree(QAccessible::queryAccessibleInterface(&window));
        EXPECT_TRUE(staleInterfaces().empty()) << staleInterfaces().size() << " interfaces outlived their widgets";
    }
};

TEST_F(ReadingTreeTest, TheWholeTreeCanBeReadAtAnyMomentOfPageChangesTabSwitchesAndOpenedRows)
{
    for (const char *route : {"/dashboard/register-enquiry", "/dashboard/renewed-pending", "/dashboard/attendance",
                              "/dashboard/active-expiring", "/dashboard/home-page"}) {
        SCOPED_TRACE(route);
        router.offAllNamed(QString::fromLatin1(route));
        readThroughout();
        MyTabBar *tabs = ::test::shownChild<MyTabBar>(window);
        for (int round = 0; tabs && round < 2; ++round) {
            for (int tab : {1, 0}) {
                if (QPushButton *button = tabs->tabButton(tab)) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    readThroughout();
                }
            }
        }
        // A row opened and closed again by its keys.
        for (ui::VirtualList *list : window.findChildren<ui::VirtualList *>()) {
            QWidget *row = list->isVisible() ? list->rowWidget(list->firstBuiltRow()) : nullptr;
            if (!row || !(row->focusPolicy() & Qt::TabFocus))
                continue;
            row->setFocus();
            QTest::keyClick(row, Qt::Key_Space);
            readThroughout();
        }
    }
}

}  // namespace
