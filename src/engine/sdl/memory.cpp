#include "engine/sdl/memory.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PALVIRON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PALVIRON_ASAN 1
#endif
#endif

namespace eng::sdlmem {

#if defined(__GLIBC__) && !defined(PALVIRON_ASAN)
namespace {

std::atomic<size_t> givenBlocks{0}, givenBytes{0};

void* allocate(size_t n) { return std::malloc(n); }
void* allocateZeroed(size_t n, size_t size) { return std::calloc(n, size); }
void* reallocate(void* p, size_t n) { return std::realloc(p, n); }

void release(void* p) {
  if (!p) return;
  const size_t n = malloc_usable_size(p);
  if (n >= kGiveBackBytes) {
    // The whole pages inside the block, while it is still ours: the pool keeps its own records
    // only at the edges of a free block, and a page given back reads as zeros when it is used
    // again.
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(p) + page - 1) / page * page;
    const uintptr_t to = (uintptr_t(p) + n) / page * page;
    if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) {
      ++givenBlocks;
      givenBytes += to - from;
    }
  }
  std::free(p);
}

}  // namespace

void install() {
  // SDL's blocks all come from the C library's pool, before and after, so the switch is safe at
  // any time.
  static std::once_flag once;
  std::call_once(once, [] { SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release); });
}

bool active() { return true; }

Counts counts() { return {givenBlocks.load(), givenBytes.load()}; }

#else
void install() {}
bool active() { return false; }
Counts counts() { return {}; }
#endif

}  // namespace eng::sdlmem
