#pragma once

#include <QWidget>

namespace test {

// The visible widget of that type below root, if any: the pages a router keeps under the
// current one are hidden.
template <class W>
W *shownChild(const QWidget &root)
{
    for (W *widget : root.findChildren<W *>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

}  // namespace test
