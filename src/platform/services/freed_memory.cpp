/*
 * Trims freed heap pages back through glibc's malloc_trim; elsewhere does nothing.
 */
#include "platform/services/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ferrowin::services {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace ferrowin::services
