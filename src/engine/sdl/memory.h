// SDL's memory: the pages of a large block (a decoded picture, a text canvas, a temporary of the
// software renderer) go back to the system the moment SDL frees it. Left to the common pool,
// every picture a scene dropped kept its pages with the process, held between the blocks that
// came after it. The blocks themselves stay in the pool: SDL's software drawing reads past the
// pixels of a picture, which a block mapped on its own would not survive.
#pragma once
#include <cstddef>

namespace eng::sdlmem {

// Freed blocks of this size and more give their pages back.
inline constexpr size_t kGiveBackBytes = size_t(256) << 10;

// Makes SDL allocate through these functions from now on; once per process, safe to call again.
void install();
// Whether this build gives pages back (glibc, and not under AddressSanitizer, which keeps freed
// blocks aside to catch late uses).
bool active();

// What has been given back so far.
struct Counts {
  size_t blocks = 0, bytes = 0;
};
Counts counts();

}  // namespace eng::sdlmem
