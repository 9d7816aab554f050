// HeapTrim: glibc's malloc_trim, elsewhere nothing.
#include "engine/core/HeapTrim.h"

#include <cstdlib>  // also names the C library (__GLIBC__) for the test below

#if defined(__GLIBC__)
#include <malloc.h>  // malloc_trim: glibc's own call, not in the C++ standard
#endif

namespace eng {

void returnFreeHeapToSystem() {
#if defined(__GLIBC__)
    // 0: keep no spare room at the top; every whole free page in every arena goes back.
    malloc_trim(0);
#endif
}

}  // namespace eng
