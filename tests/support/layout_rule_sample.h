#pragma once

#include "support/layout_check.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace test {

// What the layout check finds in a small sample window, shown at 320x200 once its
// layouts have settled.
inline QStringList faultsOfShownSample(QWidget &window)
{
    window.resize(320, 200);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return layoutFaults(&window);
}

// Expects faults to be exactly one, which names every one of parts.
inline void expectOneFaultNaming(const QStringList &faults, const QStringList &parts)
{
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    for (const QString &part : parts)
        EXPECT_TRUE(faults.front().contains(part)) << faults.front().toStdString() << " lacks " << part.toStdString();
}

}  // namespace test
