#include "platform/state/controller.h"

namespace ferrowin::state {

Controller::Controller(QObject *parent) : QObject(parent) {}

void Controller::start(ControllerOrigin origin)
{
    m_origin = std::move(origin);
    onInit();
    // Queued on the controller itself: a controller deleted meanwhile drops the call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_closed)
                onReady();
        },
        Qt::QueuedConnection);
}

void Controller::close()
{
    if (m_closed)
        return;
    m_closed = true;
    onClose();
}

}  // namespace ferrowin::state
