// Hands the heap's free pages back to the system. A page switch frees a whole
// page's pictures, nodes and scene data at once, and the C library keeps most of
// that freed memory mapped: glibc returns only the free space at the very top of
// its heap, so every hole below a block that is still in use stays resident, and
// a long session's resident memory climbs with each switch although nothing is
// held. Called once after a scene has left the stage, never per frame (it walks
// the whole heap). A no-op where the C library has no such call.
// Depends on the C library only; never logs, never allocates.
#pragma once

namespace eng {

void returnFreeHeapToSystem();

}  // namespace eng
