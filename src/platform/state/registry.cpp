/*
 * Gives the program one registry, made on the first call.
 */
#include "platform/state/registry.h"

namespace ferrowin::state {

Registry &Registry::instance()
{
    static Registry registry;
    return registry;
}

}  // namespace ferrowin::state
