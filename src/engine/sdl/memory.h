// SDL's memory: the pages of a large block (a decoded picture, a text canvas, a temporary of the
// software renderer) go back to the system soon after SDL frees it. Left to the common pool,
// every picture a scene dropped kept its pages with the process, held between the blocks that
// came after it. The blocks themselves stay in the pool: SDL's software drawing reads past the
// pixels of a picture, which a block mapped on its own would not survive.
//
// A freed block is held a few frames first, so that the temporaries the software renderer makes
// for its stretched copies in every frame find the same pages again rather than fresh ones the
// system must clear.
#pragma once
#include <cstddef>

namespace eng::sdlmem {

// Freed blocks of this size and more give their pages back.
inline constexpr size_t kGiveBackBytes = size_t(256) << 10;
// Freed blocks held for reuse: at most this many, this many bytes, this many frames; blocks
// larger than kHoldLargest are given back at once.
inline constexpr size_t kHoldMost = 6;
inline constexpr size_t kHoldBytes = size_t(16) << 20;
inline constexpr size_t kHoldLargest = size_t(8) << 20;
inline constexpr long kHoldFrames = 2;

// Makes SDL allocate through these functions from now on; once per process, safe to call again.
void install();
// Whether this build gives pages back (glibc, and not under AddressSanitizer, which keeps freed
// blocks aside to catch late uses).
bool active();
// A frame has ended: blocks held longer than kHoldFrames give their pages back.
void frameDone();
// Every held block gives its pages back now.
void giveBackHeld();

struct Counts {
  size_t blocks = 0, bytes = 0;  // given back so far
  size_t reused = 0;             // allocations served by a held block
  size_t held = 0, heldBytes = 0;
};
Counts counts();

}  // namespace eng::sdlmem
