#pragma once

#include "platform/ui/virtual_list.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include "support/wait.h"

namespace test {

// The row of a list area scrolled into view and built; nullptr when it is not built within
// the event wait. Rows not yet drawn have estimated heights, so the list is scrolled to the
// row again until it stands there.
inline QWidget *rowInView(ferrowin::ui::VirtualList *list, int index)
{
    // The answer is the row itself, or nullptr when the wait ran out.
    (void)QTest::qWaitFor(
        [&] {
            list->verticalScrollBar()->setValue(int(list->rowRect(index).top()));
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            return list->rowWidget(index) != nullptr;
        },
        kEventWaitMs);
    return list->rowWidget(index);
}

}  // namespace test
