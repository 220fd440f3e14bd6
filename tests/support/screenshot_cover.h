#pragma once

#include "platform/services/crash_reporter.h"

#include <QImage>
#include <QWidget>

namespace test {

// Whether a screenshot of the widget's window shows the widget as one plain block.
inline bool shownAsOneBlock(QImage shot, const QWidget *widget)
{
    const QWidget *window = widget->window();
    shot.setDevicePixelRatio(1);
    const qreal ratio = window->devicePixelRatioF();
    const QRect area(QPoint(widget->mapTo(window, QPoint(0, 0)) * ratio), widget->size() * ratio);
    if (!shot.rect().contains(area))
        return false;
    const QRgb first = shot.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != first)
                return false;
    return true;
}

// Whether a report's screenshot of the window in front shows the widget as one plain
// block: covered, nothing of its content readable.
inline bool coveredInReportScreenshot(const QWidget *widget)
{
    QImage shot;
    for (const auto &attachment : ferrowin::services::captureWindowAttachments(true, false)) {
        if (attachment.fileName == u"screenshot.png")
            shot.loadFromData(attachment.bytes, "PNG");
    }
    return !shot.isNull() && widget->isVisible() && shownAsOneBlock(shot, widget);
}

}  // namespace test
