/*
 * TabController keeps the set's length and selected index; setIndex ignores an unchanged or
 * out-of-range index and emits indexChanged only on a real change.
 */
#include "platform/ui/tab_controller.h"

namespace ferrowin::ui {

TabController::TabController(int length, QObject *parent) : QObject(parent), m_length(length) {}

void TabController::setIndex(int index)
{
    if (index < 0 || index >= m_length || index == m_index)
        return;
    m_index = index;
    emit indexChanged(index);
}

}  // namespace ferrowin::ui
