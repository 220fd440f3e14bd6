/*
 * Holds one route's controllers as typed slots. build() makes a controller on demand, parents it
 * to the scope and registers it before start runs its hooks. close() withdraws every slot, then
 * closes the built controllers newest first.
 */
#include "platform/state/controller_scope.h"

#include "platform/state/async.h"

namespace ferrowin::state {

ControllerScope::ControllerScope(ControllerOrigin origin, QObject *parent)
    : QObject(parent), m_origin(std::move(origin))
{}

ControllerScope::~ControllerScope()
{
    close();
}

Controller *ControllerScope::build(Slot &slot)
{
    if (m_closed)
        return nullptr;
    // A second lookup returns the same controller.
    if (slot.instance)
        return slot.instance;
    Controller *controller = slot.make().release();
    controller->setParent(this);
    slot.instance = controller;
    // m_built records the order of making, which close() walks in reverse.
    m_built.emplace_back(controller);
    // Registered before onInit, so that the hook and whatever it calls find it.
    slot.publish(*this, slot);
    controller->start(m_origin);
    return controller;
}

void ControllerScope::activate()
{
    if (m_closed)
        return;
    for (Slot &slot : m_slots)
        slot.publish(*this, slot);
}

void ControllerScope::close()
{
    if (m_closed)
        return;
    // Set first, so a lookup made during a close hook builds nothing new.
    m_closed = true;
    for (Slot &slot : m_slots)
        slot.withdraw(*this, slot);
    for (auto it = m_built.rbegin(); it != m_built.rend(); ++it) {
        // A controller already deleted is skipped.
        if (it->isNull())
            continue;
        // One failing hook must not keep the others from running.
        try {
            (*it)->close();
        } catch (...) {
            async::reportUncaught(std::current_exception(), QStringLiteral("controller close hook"));
        }
    }
}

}  // namespace ferrowin::state
