#pragma once

#include "platform/navigation/page_stack_view.h"

#include <QImage>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace test {

// Stops every page slide running in the window half way and holds that, wherever a
// sliding page lies, the window shows that page as it draws itself alone: nothing of the
// page it covers or uncovers shows through it. The number of slides looked at.
inline int expectSlidingPagesShowAlone(QWidget *window)
{
    int slides = 0;
    QList<ferrowin::nav::PageStackView *> stacks = window->findChildren<ferrowin::nav::PageStackView *>();
    if (auto *own = qobject_cast<ferrowin::nav::PageStackView *>(window))
        stacks.prepend(own);
    for (auto *stack : stacks) {
        auto *slide = stack->findChild<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly);
        if (!slide || slide->state() != QAbstractAnimation::Running || !stack->isVisible())
            continue;
        slide->setCurrentTime(slide->duration() / 2);
        for (auto *page : stack->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // The page that moves; the other one stands in place under it.
            if (!page->isVisible() || page->pos() == QPoint(0, 0))
                continue;
            ++slides;
            const QPoint pageAt = page->mapTo(window, QPoint(0, 0));
            // Where it lies in the window: a page of a sliding page may stand partly outside.
            const QRect shown =
                QRect(pageAt, page->size()) & QRect(stack->mapTo(window, QPoint(0, 0)), stack->size()) & window->rect();
            EXPECT_FALSE(shown.isEmpty()) << page->objectName().toStdString() << " is half way in";
            const QImage inWindow = window->grab().toImage();
            const QImage alone = page->grab().toImage();
            int differing = 0;
            for (int y = shown.top(); y <= shown.bottom(); y += 5) {
                for (int x = shown.left(); x <= shown.right(); x += 5) {
                    // A page of a page that is itself covered shows only where it is on top.
                    QWidget *top = window->childAt(x, y);
                    if (top != page && !page->isAncestorOf(top))
                        continue;
                    if (inWindow.pixel(x, y) != alone.pixel(QPoint(x, y) - pageAt))
                        ++differing;
                }
            }
            EXPECT_EQ(differing, 0) << page->objectName().toStdString()
                                    << ": points where what lies under it shows through";
        }
    }
    return slides;
}

}  // namespace test
