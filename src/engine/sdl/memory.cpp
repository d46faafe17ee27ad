#include "engine/sdl/memory.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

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

struct Held {
  void* p;
  size_t bytes;  // usable
  long frame;    // when it was freed
};

// Never destroyed: SDL may free blocks while the program ends.
struct State {
  std::mutex m;
  std::vector<Held> held;  // oldest first
  size_t heldBytes = 0;
  long frame = 0;
};
State& state() {
  static auto* s = new State;
  return *s;
}
std::atomic<size_t> givenBlocks{0}, givenBytes{0}, reused{0};

// Gives the whole pages inside the block back, then frees it. The pool keeps its records only at
// the edges of a free block, and a page given back reads as zeros when it is used again.
void giveBack(void* p, size_t n) {
  static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (uintptr_t(p) + page - 1) / page * page;
  const uintptr_t to = (uintptr_t(p) + n) / page * page;
  if (to > from && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) {
    ++givenBlocks;
    givenBytes += to - from;
  }
  std::free(p);
}

// A held block that fits `n` bytes without wasting more than a quarter, taken out of the list.
void* takeHeld(size_t n) {
  State& s = state();
  std::lock_guard lock(s.m);
  size_t best = s.held.size();
  for (size_t i = 0; i < s.held.size(); ++i)
    if (s.held[i].bytes >= n && s.held[i].bytes <= n + n / 4 && (best == s.held.size() || s.held[i].bytes < s.held[best].bytes))
      best = i;
  if (best == s.held.size()) return nullptr;
  void* p = s.held[best].p;
  s.heldBytes -= s.held[best].bytes;
  s.held.erase(s.held.begin() + long(best));
  ++reused;
  return p;
}

// Takes out the held blocks that must go: past the count or bytes held, or older than the age.
std::vector<Held> expired(State& s) {
  std::vector<Held> out;
  while (!s.held.empty() && (s.held.size() > kHoldMost || s.heldBytes > kHoldBytes ||
                             s.frame - s.held.front().frame > kHoldFrames)) {
    out.push_back(s.held.front());
    s.heldBytes -= s.held.front().bytes;
    s.held.erase(s.held.begin());
  }
  return out;
}

void* allocate(size_t n) {
  if (n >= kGiveBackBytes)
    if (void* p = takeHeld(n)) return p;
  return std::malloc(n);
}

void* allocateZeroed(size_t n, size_t size) {
  if (size != 0 && n > SIZE_MAX / size) return nullptr;
  if (n * size >= kGiveBackBytes)
    if (void* p = takeHeld(n * size)) return std::memset(p, 0, n * size);
  return std::calloc(n, size);
}

void* reallocate(void* p, size_t n) { return std::realloc(p, n); }

void release(void* p) {
  if (!p) return;
  const size_t n = malloc_usable_size(p);
  if (n < kGiveBackBytes) return std::free(p);
  if (n > kHoldLargest) return giveBack(p, n);
  State& s = state();
  std::vector<Held> out;
  {
    std::lock_guard lock(s.m);
    s.held.push_back({p, n, s.frame});
    s.heldBytes += n;
    out = expired(s);
  }
  for (const auto& h : out) giveBack(h.p, h.bytes);
}

}  // namespace

void install() {
  // SDL's blocks all come from the C library's pool, before and after, so the switch is safe at
  // any time.
  static std::once_flag once;
  std::call_once(once, [] { SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release); });
}

bool active() { return true; }

void frameDone() {
  State& s = state();
  std::vector<Held> out;
  {
    std::lock_guard lock(s.m);
    ++s.frame;
    out = expired(s);
  }
  for (const auto& h : out) giveBack(h.p, h.bytes);
}

void giveBackHeld() {
  State& s = state();
  std::vector<Held> out;
  {
    std::lock_guard lock(s.m);
    out.swap(s.held);
    s.heldBytes = 0;
  }
  for (const auto& h : out) giveBack(h.p, h.bytes);
}

Counts counts() {
  State& s = state();
  std::lock_guard lock(s.m);
  return {givenBlocks.load(), givenBytes.load(), reused.load(), s.held.size(), s.heldBytes};
}

#else
void install() {}
bool active() { return false; }
void frameDone() {}
void giveBackHeld() {}
Counts counts() { return {}; }
#endif

}  // namespace eng::sdlmem
