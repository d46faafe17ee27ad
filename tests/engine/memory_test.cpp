// SDL's freed large blocks give their pages back to the system a few frames later, and nothing
// else: the blocks around them keep their contents, small blocks are left to the pool, a block of
// the same size asked for meanwhile gets the held one, and the memory is whole and writable when
// it is used again.
#include <gtest/gtest.h>

#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/sdl/memory.h"

namespace sdlmem = eng::sdlmem;

namespace {

const uintptr_t kPage = uintptr_t(sysconf(_SC_PAGESIZE));

// Resident pages among the whole pages strictly inside [p, p + n), leaving out the first and the
// last (the pool writes its records at a free block's edges). Unmapped counts as not resident.
size_t residentInside(const void* p, size_t n) {
  uintptr_t from = (uintptr_t(p) + kPage - 1) / kPage * kPage + kPage, to = (uintptr_t(p) + n) / kPage * kPage - kPage;
  size_t count = 0;
  for (uintptr_t a = from; a < to; a += kPage) {
    unsigned char v = 0;
    if (mincore(reinterpret_cast<void*>(a), kPage, &v) == 0 && (v & 1)) ++count;
  }
  return count;
}

size_t differing(const unsigned char* p, size_t n, unsigned char v) {
  size_t d = 0;
  for (size_t i = 0; i < n; ++i) d += p[i] != v;
  return d;
}

class SdlMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdlmem::active()) GTEST_SKIP() << "SDL keeps its own allocator in this build";
    sdlmem::install();
    // The pool of this program keeps from here on whatever it is given (no block mapped apart,
    // no trimming of its end), so that a page which leaves does so by the give-back alone.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
  }
};

}  // namespace

TEST_F(SdlMemory, AFreedLargeBlockGivesItsPagesBackAndItsNeighboursKeepTheirs) {
  const size_t side = 300 << 10, big = size_t(2) << 20;
  auto* a = static_cast<unsigned char*>(SDL_malloc(side));
  auto* b = static_cast<unsigned char*>(SDL_malloc(big));
  auto* c = static_cast<unsigned char*>(SDL_malloc(side));
  auto* tiny = static_cast<unsigned char*>(SDL_malloc(100));
  ASSERT_TRUE(a && b && c && tiny);
  std::memset(a, 0xa1, side);
  std::memset(b, 0xb2, big);
  std::memset(c, 0xc3, side);
  ASSERT_GT(residentInside(b, big), 0u);

  sdlmem::giveBackHeld();
  const auto before = sdlmem::counts();
  SDL_free(b);
  EXPECT_EQ(sdlmem::counts().held, 1u);
  for (long f = 0; f < sdlmem::kHoldFrames; ++f) sdlmem::frameDone();
  EXPECT_EQ(sdlmem::counts().held, 1u) << "held for the frames that follow";
  sdlmem::frameDone();
  EXPECT_EQ(sdlmem::counts().held, 0u);
  EXPECT_EQ(residentInside(b, big), 0u) << "the freed block's pages left the process";
  EXPECT_EQ(sdlmem::counts().blocks, before.blocks + 1);
  EXPECT_GE(sdlmem::counts().bytes, before.bytes + big - 2 * kPage);
  EXPECT_EQ(differing(a, side, 0xa1), 0u);
  EXPECT_EQ(differing(c, side, 0xc3), 0u);

  SDL_free(tiny);
  SDL_free(static_cast<unsigned char*>(SDL_malloc(sdlmem::kGiveBackBytes / 2)));
  sdlmem::giveBackHeld();
  EXPECT_EQ(sdlmem::counts().blocks, before.blocks + 1) << "small blocks are left to the pool";

  // The memory comes back whole when it is used again.
  auto* again = static_cast<unsigned char*>(SDL_malloc(big));
  ASSERT_NE(again, nullptr);
  std::memset(again, 0x5d, big);
  EXPECT_EQ(differing(again, big, 0x5d), 0u);
  EXPECT_EQ(differing(a, side, 0xa1), 0u);
  EXPECT_EQ(differing(c, side, 0xc3), 0u);
  SDL_free(again);
  SDL_free(a);
  SDL_free(c);
}

TEST_F(SdlMemory, AHeldBlockServesTheNextOfItsSizeAndASurfacesPixelsGoBackWithIt) {
  sdlmem::giveBackHeld();
  const auto before = sdlmem::counts();
  // A temporary of the same size in the next frame, as a stretched copy makes in every frame:
  // the held block, cleared where asked, not fresh pages.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1000, 800, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 9, 8, 7, 255));
  void* pixels = s->pixels;
  const auto pixelsAt = uintptr_t(pixels);
  SDL_FreeSurface(s);
  sdlmem::frameDone();
  s = SDL_CreateRGBSurfaceWithFormat(0, 1000, 800, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(uintptr_t(s->pixels), pixelsAt);
  EXPECT_EQ(sdlmem::counts().reused, before.reused + 1);
  EXPECT_EQ(differing(static_cast<unsigned char*>(s->pixels), 1000 * 800 * 4, 0), 0u) << "a new surface is clear";
  // calloc's block reads as zero even when it is a held one that was written.
  auto* dirty = static_cast<unsigned char*>(SDL_malloc(1000 * 800 * 4));
  std::memset(dirty, 0xee, 1000 * 800 * 4);
  const auto dirtyAt = uintptr_t(dirty);
  SDL_free(dirty);
  auto* zeroed = static_cast<unsigned char*>(SDL_calloc(1000, 800 * 4));
  EXPECT_EQ(uintptr_t(zeroed), dirtyAt);
  EXPECT_EQ(differing(zeroed, 1000 * 800 * 4, 0), 0u);
  EXPECT_EQ(sdlmem::counts().reused, before.reused + 2);
  // A block much smaller does not take a held one.
  SDL_free(zeroed);
  void* smaller = SDL_malloc(1000 * 800 * 2);
  EXPECT_EQ(sdlmem::counts().reused, before.reused + 2);
  SDL_free(smaller);

  SDL_FreeSurface(s);
  sdlmem::giveBackHeld();
  EXPECT_EQ(sdlmem::counts().held, 0u);
  EXPECT_EQ(residentInside(pixels, 1000 * 800 * 4), 0u);
  EXPECT_GE(sdlmem::counts().blocks, before.blocks + 1);
}
