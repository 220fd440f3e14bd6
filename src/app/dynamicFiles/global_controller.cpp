#include "app/dynamicFiles/global_controller.h"

#include "platform/state/registry.h"

namespace ferrowin {

GlobalController::GlobalController(QObject *parent) : QObject(parent)
{
    state::Registry::instance().put<GlobalController>(this);
}

GlobalController::~GlobalController()
{
    state::Registry::instance().remove<GlobalController>(this);
}

GlobalController *GlobalController::find()
{
    return state::Registry::instance().find<GlobalController>();
}

}  // namespace ferrowin
