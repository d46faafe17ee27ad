#include "engine/sdl/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/display/text.h"
#include "engine/log.h"
#include "engine/sdl/blend.h"
#include "engine/sdl/stretch.h"
#include "engine/sdl/triangle.h"

namespace eng {
namespace {

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A step's key: its fields and vertices mixed into 64 bits (FNV-1a over the bytes).
struct KeyMix {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
};

bool noClip(const SDL_Rect& r) { return r.w < 0; }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& clip) {
  if (noClip(clip)) return a;
  int x0 = std::max(a.x, clip.x), y0 = std::max(a.y, clip.y);
  int x1 = std::min(a.x + a.w, clip.x + clip.w), y1 = std::min(a.y + a.h, clip.y + clip.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool inside(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// The output pixels a box of float corners may touch: a pixel more on every side than it
// spans, for the renderers' rounding.
SDL_Rect touched(float x0, float y0, float x1, float y1) {
  int a = int(std::floor(x0)) - 1, b = int(std::floor(y0)) - 1;
  return {a, b, int(std::ceil(x1)) + 1 - a, int(std::ceil(y1)) + 1 - b};
}

// The output pixels an opaque box surely overwrites: two pixels in from every side, whichever
// way the renderer rounds its edges.
SDL_Rect overwritten(const SDL_FRect& d) {
  int a = int(std::ceil(d.x)) + 2, b = int(std::ceil(d.y)) + 2;
  int w = int(std::floor(d.x + d.w)) - 2 - a, h = int(std::floor(d.y + d.h)) - 2 - b;
  return {a, b, std::max(0, w), std::max(0, h)};
}

// Whether every pixel of a decoded picture is fully opaque.
bool allOpaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (f->Amask == 0) return !SDL_HasColorKey(s) && !f->palette;
  if (f->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(s)) return false;
  const Uint32 a = f->Amask;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    Uint32 all = a;
    for (int x = 0; x < s->w; ++x) all &= row[x];
    if ((all & a) != a) return false;
  }
  return true;
}

}  // namespace

// Worker threads that decode picture files in the order asked and hand the results back.
class PictureLoader {
 public:
  PictureLoader(std::function<DecodedPicture(const std::string&)> decode, int threads) : decode_(std::move(decode)) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
  }
  ~PictureLoader() {
    {
      std::lock_guard lock(m_);
      quit_ = true;
    }
    work_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& [path, d] : done_)
      if (d.s) SDL_FreeSurface(d.s);
  }
  void request(const std::string& path, const std::string& file) {
    {
      std::lock_guard lock(m_);
      jobs_.push_back({path, file});
    }
    work_.notify_one();
  }
  // The pictures decoded since the last call (null surface: could not be read); with `all`,
  // first waits until nothing is left to decode.
  std::vector<std::pair<std::string, DecodedPicture>> take(bool all) {
    std::unique_lock lock(m_);
    if (all) idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    return std::exchange(done_, {});
  }
  // Waits until nothing is left to decode, or `ms` have passed.
  void awaitIdle(double ms) {
    std::unique_lock lock(m_);
    idle_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return jobs_.empty() && busy_ == 0; });
  }

 private:
  struct Job {
    std::string path, file;
  };
  void run() {
    std::unique_lock lock(m_);
    while (true) {
      work_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
      if (quit_) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      ++busy_;
      lock.unlock();
      DecodedPicture d = decode_(job.file);
      lock.lock();
      --busy_;
      done_.emplace_back(std::move(job.path), d);
      idle_.notify_all();
    }
  }
  std::function<DecodedPicture(const std::string&)> decode_;
  std::mutex m_;
  std::condition_variable work_, idle_;
  std::deque<Job> jobs_;
  std::vector<std::pair<std::string, DecodedPicture>> done_;
  int busy_ = 0;
  bool quit_ = false;
  std::vector<std::thread> threads_;
};

SdlRenderer::SdlRenderer(SDL_Renderer* r, App& app, uint32_t screenFormat, SDL_Surface* keptScreen)
    : r_(r), app_(app), textures_(app.options().pictureCacheBytes, [](Tex& t) {
        if (t.tex) SDL_DestroyTexture(t.tex);
      }) {
  // Once here, so that decoding on worker threads finds the loaders ready.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Pictures are converted to the renderer's own pixel format while they decode, off the main
  // thread, so that making the texture is a plain copy.
  SDL_RendererInfo info;
  bool software = false;
  if (SDL_GetRendererInfo(r_, &info) == 0) {
    if (info.num_texture_formats > 0) textureFormat_ = info.texture_formats[0];
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  software_ = software;
  screenKept_ = keptScreen != nullptr;
  screen_ = keptScreen;
  // A software renderer on a window draws on the window's own surface, which keeps its pixels
  // from one showing to the next: it serves as the kept screen, fetched anew at every drawing
  // (a resize makes another).
  if (software && !keptScreen) surfaceWindow_ = SDL_RenderGetWindow(r_);
  auto supported = [&](uint32_t f) {
    for (Uint32 i = 0; f && i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == f) return true;
    return false;
  };
  // On a software renderer a picture in the screen's own format is copied row by row; the layer
  // takes that format too, so that what is drawn on it blends exactly as on the screen.
  opaqueFormat_ = software && supported(screenFormat) ? screenFormat : textureFormat_;
  layerFormat_ = software ? (supported(screenFormat) ? screenFormat : 0) : textureFormat_;
  if (!software && !screenKept_) presenter_ = SubBufferPresenter::make(r_);
  checking_ = std::getenv("PALVIRON_CHECK_DRAWING") != nullptr;
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  loader_ = std::make_unique<PictureLoader>([this](const std::string& f) { return decode(f); },
                                            int(std::clamp(cores - 1, 1u, 3u)));
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // A visible placeholder for pictures the build did not make: magenta and black checks.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      Uint32 c = ((x / 4 + y / 4) % 2) ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 255);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
    }
  placeholder_.tex = SDL_CreateTextureFromSurface(r_, s);
  placeholder_.w = placeholder_.h = 16;
  placeholder_.id = nextTexId_++;
  SDL_FreeSurface(s);
}

SdlRenderer::~SdlRenderer() {
  loader_.reset();
  for (auto& [path, d] : decoded_)
    if (d.s) SDL_FreeSurface(d.s);
  textures_.clear();
  for (auto& [k, t] : texts_)
    if (t.t.tex) SDL_DestroyTexture(t.t.tex);
  if (placeholder_.tex) SDL_DestroyTexture(placeholder_.tex);
  if (layer_) SDL_DestroyTexture(layer_);
  if (checking_)
    std::fprintf(stderr, "drawing check: %ld drawings of changed boxes, %ld differed from a whole drawing\n",
                 checks_.drawings, checks_.differed);
  for (auto& p : parts_) SDL_DestroyTexture(p.tex);
}

void SdlRenderer::begin(const LetterBox& view) {
  view_ = view;
  drawCalls_ = 0;
  clips_.clear();
  steps_.clear();
  vertices_.clear();
  SDL_GetRendererOutputSize(r_, &outW_, &outH_);
  if (surfaceWindow_) {
    SDL_Surface* s = SDL_GetWindowSurface(surfaceWindow_);
    if (s != screen_ || !s || s->w != outW_ || s->h != outH_) keptValid_ = false;
    screen_ = s && s->w == outW_ && s->h == outH_ ? s : nullptr;
    screenKept_ = screen_ != nullptr;
  }
}

bool SdlRenderer::makeLayer(int w, int h) {
  if (layer_ && layerW_ == w && layerH_ == h) return true;
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  keptValid_ = false;
  if (!layerFormat_ || !SDL_RenderTargetSupported(r_)) return false;
  layer_ = SDL_CreateTexture(r_, layerFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!layer_) return false;
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
  layerW_ = w;
  layerH_ = h;
  return true;
}

void SdlRenderer::target(SDL_Texture* t) {
  SDL_SetRenderTarget(r_, t);
  appliedClip_ = {0, 0, -2, -2};  // a new target: the clip is set again at its first step
}

void SdlRenderer::applyClip(const SDL_Rect& box) {
  if (box.x == appliedClip_.x && box.y == appliedClip_.y && box.w == appliedClip_.w && box.h == appliedClip_.h) return;
  appliedClip_ = box;
  if (noClip(box)) SDL_RenderSetClipRect(r_, nullptr);
  else SDL_RenderSetClipRect(r_, &box);
}

namespace {

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

long area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? long(r.w) * r.h : 0; }

// Boxes to redraw, few and apart: one that meets another joins it, and past a handful the two
// whose union wastes least are joined.
class Damage {
 public:
  void add(SDL_Rect r) {
    if (area(r) == 0) return;
    boxes_.push_back(r);
    settle();
  }
  std::vector<SDL_Rect>& boxes() { return boxes_; }
  void settle() {
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t i = 0; i < boxes_.size() && !joined; ++i)
        for (size_t j = i + 1; j < boxes_.size() && !joined; ++j)
          if (meets(boxes_[i], boxes_[j])) {
            boxes_[i] = unite(boxes_[i], boxes_[j]);
            boxes_.erase(boxes_.begin() + long(j));
            joined = true;
          }
    }
    constexpr size_t kMost = 6;
    while (boxes_.size() > kMost) {
      size_t bi = 0, bj = 1;
      long best = -1;
      for (size_t i = 0; i < boxes_.size(); ++i)
        for (size_t j = i + 1; j < boxes_.size(); ++j) {
          long waste = area(unite(boxes_[i], boxes_[j])) - area(boxes_[i]) - area(boxes_[j]);
          if (best < 0 || waste < best) best = waste, bi = i, bj = j;
        }
      boxes_[bi] = unite(boxes_[bi], boxes_[bj]);
      boxes_.erase(boxes_.begin() + long(bj));
      settle();
    }
  }

 private:
  std::vector<SDL_Rect> boxes_;
};

}  // namespace

bool SdlRenderer::end() {
  const size_t n = steps_.size();
  counts_ = {int(n), 0, 0, 0, 0};
  const SDL_Rect screen{0, 0, outW_, outH_};
  // Where the kept frame is: the headless screen itself; a layer, for a software renderer on a
  // window; the back buffer, for an accelerated window shown in parts (never swapped). Any other
  // accelerated window has none (drawn into a render target its edges can round otherwise than
  // on the screen), so it draws the whole frame when anything changed and nothing when nothing
  // did.
  // The GL learns a new window size only at a swap: after a resize the window is swapped whole
  // until its size has held a while, then shown in parts again from a whole drawing.
  bool subBuffer = false;
  if (presenter_) {
    constexpr int kSteadyDrawings = 10;
    if (layerW_ != 0 && (outW_ != layerW_ || outH_ != layerH_)) steadySize_ = 0;
    subBuffer = steadySize_ >= kSteadyDrawings;
    if (steadySize_ == kSteadyDrawings) keptValid_ = false;  // a swapped back buffer holds nothing certain
    if (steadySize_ <= kSteadyDrawings) ++steadySize_;
  }
  const bool whole = !screenKept_ && !software_ && !subBuffer;
  bool keep = screenKept_ || whole || subBuffer || makeLayer(outW_, outH_);
  SDL_Texture* onto = !screenKept_ && !whole && !subBuffer && keep ? layer_ : nullptr;
  if (!keep || layerW_ != outW_ || layerH_ != outH_) keptValid_ = false;
  layerW_ = outW_;
  layerH_ = outH_;

  // Where this drawing differs from the kept frame: the pixels of every step that changed, as
  // drawn then and as drawn now. Steps in the same place compare one to one; when steps came or
  // went, the run between the common start and the common end counts as changed.
  Damage damage;
  if (!keptValid_) {
    damage.add(screen);
  } else if (kept_.size() == n) {
    for (size_t i = 0; i < n; ++i)
      if (kept_[i].key != steps_[i].key) {
        damage.add(kept_[i].touches);
        damage.add(steps_[i].touches);
      }
  } else {
    size_t m = std::min(n, kept_.size()), head = 0, tail = 0;
    while (head < m && kept_[head].key == steps_[head].key) ++head;
    while (tail < m - head && kept_[kept_.size() - 1 - tail].key == steps_[n - 1 - tail].key) ++tail;
    for (size_t i = head; i < kept_.size() - tail; ++i) damage.add(kept_[i].touches);
    for (size_t i = head; i < n - tail; ++i) damage.add(steps_[i].touches);
  }
  auto& boxes = damage.boxes();
  for (auto& b : boxes) b = intersect(b, screen);
  // A box takes whole every step that must not be drawn clipped, which can grow it into others.
  if (software_) {
    for (bool grown = true; grown;) {
      grown = false;
      for (auto& b : boxes)
        for (const Step& s : steps_) {
          SDL_Rect t = intersect(s.touches, screen);
          if (s.whole && meets(t, b) && !inside(t, b)) {
            b = unite(b, t);
            grown = true;
          }
        }
      damage.settle();
    }
  }
  long damaged = 0;
  for (const auto& b : boxes) damaged += area(b);
  // Most of the screen changed: one redraw of all of it costs less than many boxes.
  if (damaged * 10 > area(screen) * 6 || (whole && (!boxes.empty() || showAgain_))) boxes.assign(1, screen);

  if (!boxes.empty()) {
    target(onto);
    for (const auto& b : boxes) redraw(b);
    if (checking_ && keep && !onto && !(boxes.size() == 1 && area(boxes[0]) == area(screen))) checkAgainstWhole();
  }
  if (!keep) {
    target(nullptr);
    redraw(screen);
  } else if (onto && (showAgain_ || !boxes.empty())) {
    // The window's buffer holds nothing certain after it was shown: the whole layer is copied.
    target(nullptr);
    applyClip({0, 0, -1, -1});
    SDL_RenderCopy(r_, layer_, nullptr, nullptr);
  }
  const bool changed = !keep || showAgain_ || !boxes.empty();
  applyClip({0, 0, -1, -1});
  SDL_RenderFlush(r_);
  if (subBuffer && changed) presenter_->show(showAgain_ || checking_ ? std::vector<SDL_Rect>{screen} : boxes, outH_);
  showAgain_ = false;
  kept_.resize(n);
  for (size_t i = 0; i < n; ++i) kept_[i] = {steps_[i].key, steps_[i].touches};
  keptValid_ = keep;
  clips_.clear();

  // Parts of stretches and text textures not drawn for three seconds are dropped; they are
  // remade when needed again.
  for (auto it = parts_.begin(); it != parts_.end();) {
    if (frame_ - it->lastFrame > 90) {
      SDL_DestroyTexture(it->tex);
      it = parts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastFrame > 90) {
      if (it->second.t.tex) SDL_DestroyTexture(it->second.t.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  return changed && !subBuffer;
}

void SdlRenderer::checkAgainstWhole() {
  const SDL_Rect screen{0, 0, outW_, outH_};
  std::vector<Uint32> part(size_t(outW_) * size_t(outH_)), all(part.size());
  applyClip({0, 0, -1, -1});
  if (SDL_RenderReadPixels(r_, &screen, SDL_PIXELFORMAT_ARGB8888, part.data(), outW_ * 4) != 0) return;
  DrawingCounts counts = counts_;
  redraw(screen);
  counts_ = counts;
  applyClip({0, 0, -1, -1});
  if (SDL_RenderReadPixels(r_, &screen, SDL_PIXELFORMAT_ARGB8888, all.data(), outW_ * 4) != 0) return;
  long differ = 0;
  for (size_t i = 0; i < part.size(); ++i) differ += part[i] != all[i];
  ++checks_.drawings;
  if (differ > 0) {
    ++checks_.differed;
    std::fprintf(stderr, "drawing check: drawing %ld differs from a whole drawing in %ld pixels\n", frame_, differ);
  }
}

void SdlRenderer::redraw(const SDL_Rect& box) {
  if (area(box) == 0) return;
  counts_.pixels += area(box);
  applyClip(box);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderFillRect(r_, &box);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // From the front back: a step whose pixels in the box an opaque step after it overwrites is
  // left out. A few of the largest covering boxes are enough for backdrops and panels.
  constexpr size_t kCovers = 4;
  SDL_Rect covers[kCovers];
  size_t numCovers = 0;
  const size_t n = steps_.size();
  std::vector<char> run(n, 0);
  for (size_t i = n; i-- > 0;) {
    const Step& s = steps_[i];
    SDL_Rect here = intersect(s.touches, box);
    if (area(here) == 0) continue;
    bool covered = false;
    for (size_t c = 0; c < numCovers && !covered; ++c) covered = inside(here, covers[c]);
    if (covered) {
      ++counts_.covered;
      continue;
    }
    run[i] = 1;
    SDL_Rect cov = intersect(s.covers, box);
    if (area(cov) == 0) continue;
    if (numCovers < kCovers) {
      covers[numCovers++] = cov;
    } else {
      size_t smallest = 0;
      for (size_t c = 1; c < kCovers; ++c)
        if (area(covers[c]) < area(covers[smallest])) smallest = c;
      if (area(covers[smallest]) < area(cov)) covers[smallest] = cov;
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (run[i]) runStep(steps_[i], box);
}

void SdlRenderer::runStep(const Step& s, const SDL_Rect& box) {
  // Over the whole screen a step is drawn with its own clip only, as a drawing of everything is.
  bool whole = box.x == 0 && box.y == 0 && box.w == outW_ && box.h == outH_;
  const SDL_Rect clip = whole ? s.clipBox : intersect(noClip(s.clipBox) ? box : s.clipBox, box);
  applyClip(clip);
  ++counts_.ran;
  if (s.blend) ++counts_.blended;
  ++drawCalls_;
  if (s.kind == Step::fill) {
    if (s.blend && blendFill(s, clip)) return;
    SDL_SetRenderDrawColor(r_, s.col.r, s.col.g, s.col.b, s.col.a);
    // An opaque fill needs no blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(r_, s.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(r_, &s.dst);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);  // shapes drawn as triangles blend
    return;
  }
  Tex* t = s.tex;
  if (t) {
    // Changing a texture's modulation or blend mode is costly on the software renderer: only
    // when it differs.
    SDL_BlendMode mode = s.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (t->blend != mode) {
      SDL_SetTextureBlendMode(t->tex, mode);
      t->blend = mode;
    }
    SDL_Color c = s.kind == Step::copy ? s.col : SDL_Color{255, 255, 255, 255};
    unsigned packed = unsigned(c.r) << 24 | unsigned(c.g) << 16 | unsigned(c.b) << 8 | c.a;
    if (t->mod != packed) {
      SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(t->tex, c.a);
      t->mod = packed;
    }
  }
  if (s.kind == Step::copy) {
    if (s.flip) SDL_RenderCopyExF(r_, t->tex, &s.src, &s.dst, 0, nullptr, SDL_RendererFlip(s.flip));
    else if (s.ownStretch) stretchCopy(s, *t, clip);
    else if (!(blendsHere(*t) || plainBlendsHere(*t)) || !blendCopy(s, *t, clip)) SDL_RenderCopyF(r_, t->tex, &s.src, &s.dst);
    return;
  }
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (t && s.quad && drawQuad(s, *t, clip)) return;
  SDL_RenderGeometry(r_, t ? t->tex : nullptr, vertices_.data() + s.first, s.count, s.quad ? kQuad : nullptr,
                     s.quad ? 6 : 0);
}

void SdlRenderer::stretchCopy(const Step& s, Tex& t, const SDL_Rect& clip) {
  // SDL_RenderCopyF leaves out a copy that misses the screen; the software renderer cuts the
  // destination's corner and size to whole pixels.
  const SDL_FRect view{0, 0, float(outW_), float(outH_)};
  if (!SDL_HasIntersectionF(&s.dst, &view)) return;
  const SDL_Rect screen{0, 0, outW_, outH_};
  SDL_Rect src = s.src, dst{int(s.dst.x), int(s.dst.y), int(s.dst.w), int(s.dst.h)};
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= outW_ && dst.y + dst.h <= outH_) {
    // Inside the screen: stretched into the step's own clip, which moves the cut edges.
    const SDL_Rect own = noClip(s.clipBox) ? screen : intersect(s.clipBox, screen);
    if (!clippedStretch(s.src, dst, t.w, t.h, own, src, dst)) return;
    if (!stretchable(src.w, src.h, dst.w, dst.h)) {
      SDL_RenderCopyF(r_, t.tex, &s.src, &s.dst);
      return;
    }
  }
  const SDL_Rect shown = intersect(dst, noClip(clip) ? screen : intersect(clip, screen));
  if (area(shown) == 0) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t.tex, nullptr, &pixels, &pitch) != 0) {
    SDL_RenderCopyF(r_, t.tex, &s.src, &s.dst);
    return;
  }
  const auto* from = static_cast<const Uint8*>(pixels) + size_t(src.y) * size_t(pitch) + size_t(src.x) * 4;
  const SDL_Rect inDst{shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
  if (blendsHere(t) || plainBlendsHere(t)) {
    // Blended onto our own screen: each stretched row is blended as it is made, faded or tinted
    // as SDL's general blitter does, plain as its fast one does.
    const PictureBlend blend = pictureBlend(t);
    LinearStretch stretch(from, pitch, src.w, src.h, dst.w, dst.h, inDst);
    rowBuffer_.resize(size_t(shown.w));
    SDL_RenderFlush(r_);
    for (int y = 0; y < shown.h; ++y) {
      stretch.row(y, rowBuffer_.data());
      blend.row(rowBuffer_.data(), screenRow(shown.x, shown.y + y), shown.w);
    }
    SDL_UnlockTexture(t.tex);
    return;
  }
  if (screen_ && t.blend == SDL_BLENDMODE_NONE && t.mod == 0xffffffffu && t.format == screen_->format->format &&
      !SDL_MUSTLOCK(screen_)) {
    // Copied unblended in the screen's own format, which SDL does byte for byte: stretched
    // straight onto the screen.
    SDL_RenderFlush(r_);
    stretchLinearPart(from, pitch, src.w, src.h, dst.w, dst.h, inDst,
                      static_cast<Uint8*>(screen_->pixels) + size_t(shown.y) * size_t(screen_->pitch) + size_t(shown.x) * 4,
                      screen_->pitch);
    SDL_UnlockTexture(t.tex);
    return;
  }
  SDL_Texture* part = partTexture(t.format, shown.w, shown.h);
  if (!part) {
    SDL_UnlockTexture(t.tex);
    SDL_RenderCopyF(r_, t.tex, &s.src, &s.dst);
    return;
  }
  const SDL_Rect piece{0, 0, shown.w, shown.h};
  void* out = nullptr;
  int outPitch = 0;
  if (SDL_LockTexture(part, &piece, &out, &outPitch) == 0) {
    stretchLinearPart(from, pitch, src.w, src.h, dst.w, dst.h, inDst, out, outPitch);
    SDL_UnlockTexture(part);
  }
  SDL_UnlockTexture(t.tex);
  SDL_SetTextureBlendMode(part, t.blend);
  SDL_SetTextureColorMod(part, Uint8(t.mod >> 24), Uint8(t.mod >> 16), Uint8(t.mod >> 8));
  SDL_SetTextureAlphaMod(part, Uint8(t.mod));
  SDL_RenderCopy(r_, part, &piece, &shown);
}

Uint32* SdlRenderer::screenRow(int x, int y) const {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen_->pixels) + size_t(y) * size_t(screen_->pitch)) + x;
}

PictureBlend SdlRenderer::pictureBlend(const Tex& t) const {
  Channels sc, dc;
  channelsOf(t.format, sc);
  channelsOf(screen_->format->format, dc);
  return PictureBlend(sc, dc, t.mod);
}

bool SdlRenderer::blendsHere(const Tex& t) const {
  // A modulated blend goes through SDL's general blitter, which this matches.
  Channels c;
  return screen_ && t.readable && t.blend == SDL_BLENDMODE_BLEND && t.mod != 0xffffffffu && channelsOf(t.format, c) &&
         channelsOf(screen_->format->format, c) && !SDL_MUSTLOCK(screen_);
}

bool SdlRenderer::plainBlendsHere(const Tex& t) const {
  // SDL's plain blend between the same formats, or red and blue swapped, has fast paths of its
  // own, which this matches and outruns.
  Channels sc, dc;
  return screen_ && t.readable && t.blend == SDL_BLENDMODE_BLEND && t.mod == 0xffffffffu && channelsOf(t.format, sc) &&
         channelsOf(screen_->format->format, dc) && PlainBlend::covers(sc, dc) && !SDL_MUSTLOCK(screen_);
}

bool SdlRenderer::blendCopy(const Step& s, Tex& t, const SDL_Rect& clip) {
  if (int(s.dst.w) != s.src.w || int(s.dst.h) != s.src.h) return false;
  const SDL_FRect view{0, 0, float(outW_), float(outH_)};
  if (!SDL_HasIntersectionF(&s.dst, &view)) return true;
  // A copy at its own size is blitted with the destination cut to the clip and the source by
  // as much.
  const SDL_Rect screen{0, 0, outW_, outH_};
  const SDL_Rect dst{int(s.dst.x), int(s.dst.y), s.src.w, s.src.h};
  const SDL_Rect shown = intersect(dst, noClip(clip) ? screen : intersect(clip, screen));
  if (area(shown) == 0) return true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t.tex, nullptr, &pixels, &pitch) != 0) return false;
  const PictureBlend blend = pictureBlend(t);
  SDL_RenderFlush(r_);
  for (int y = 0; y < shown.h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                       size_t(s.src.y + shown.y - dst.y) * size_t(pitch)) +
                       (s.src.x + shown.x - dst.x);
    blend.row(from + size_t(y) * size_t(pitch / 4), screenRow(shown.x, shown.y + y), shown.w);
  }
  SDL_UnlockTexture(t.tex);
  return true;
}

bool SdlRenderer::blendFill(const Step& s, const SDL_Rect& clip) {
  Channels dc;
  if (!screen_ || SDL_MUSTLOCK(screen_) || !channelsOf(screen_->format->format, dc)) return false;
  // The software renderer cuts the corner and size to whole pixels, at least one pixel across,
  // and fills what the clip shows: the colour premultiplied by its alpha, over the destination
  // kept by the rest, each divided by 255 and cut, which is the modulated blend of a picture of
  // that one colour.
  const SDL_Rect screen{0, 0, outW_, outH_};
  const SDL_Rect box{int(s.dst.x), int(s.dst.y), std::max(int(s.dst.w), 1), std::max(int(s.dst.h), 1)};
  const SDL_Rect shown = intersect(box, noClip(clip) ? screen : intersect(clip, screen));
  if (area(shown) == 0) return true;
  const Uint32 colour = Uint32(s.col.r) << dc.r | Uint32(s.col.g) << dc.g | Uint32(s.col.b) << dc.b | Uint32(s.col.a) << dc.a;
  rowBuffer_.assign(size_t(shown.w), colour);
  const ModulatedBlend blend({255, 255, 255, 255});
  SDL_RenderFlush(r_);
  for (int y = 0; y < shown.h; ++y) {
    blend.row(rowBuffer_.data(), dc, screenRow(shown.x, shown.y + y), dc, shown.w);
  }
  return true;
}

bool SdlRenderer::drawQuad(const Step& s, Tex& t, const SDL_Rect& clip) {
  Channels sc, dc;
  if (!screen_ || !t.readable || SDL_MUSTLOCK(screen_) || !channelsOf(t.format, sc) ||
      !channelsOf(screen_->format->format, dc))
    return false;
  const SDL_Vertex* v = vertices_.data() + s.first;
  // One colour at every corner (as the renderer records pictures); a quad with corners in line
  // with the axes SDL draws as a copy instead.
  for (int i = 1; i < 4; ++i) {
    const SDL_Color a = v[0].color, b = v[i].color;
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
  }
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (v[i].position.x == v[j].position.x || v[i].position.y == v[j].position.y) return false;
  // The two triangles as the software renderer queues them: corners cut to whole pixels and
  // doubled, texel corners cut from the picture's size.
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  TexturedTriangle tri[2];
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 3; ++i) {
      const SDL_Vertex& p = v[kQuad[k * 3 + i]];
      tri[k].dst[i] = {int(p.position.x) * 2, int(p.position.y) * 2};
      tri[k].src[i] = {int(p.tex_coord.x * float(t.w)), int(p.tex_coord.y * float(t.h))};
    }
    if (!triangleInside(tri[k], t.w, t.h)) return false;
  }
  // Blended, both triangles are made here as SDL makes them. A triangle whose texel arithmetic
  // overflows in SDL is made here, blended or not, with the products in 64 bits: SDL would read
  // outside the picture. Other unblended ones SDL copies texel by texel itself.
  const bool overflows = triangleOverflows(tri[0]) || triangleOverflows(tri[1]);
  if (!s.blend && !overflows) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t.tex, nullptr, &pixels, &pitch) != 0) return false;
  const SDL_Rect screen{0, 0, outW_, outH_};
  const SDL_Rect shown = noClip(clip) ? screen : intersect(clip, screen);
  SDL_RenderFlush(r_);
  for (const auto& one : tri) drawTriangle(one, pixels, pitch, sc, screen_, dc, shown, v[0].color, s.blend, rowBuffer_);
  SDL_UnlockTexture(t.tex);
  return true;
}

SDL_Texture* SdlRenderer::partTexture(uint32_t format, int w, int h) {
  if (!format) return nullptr;
  auto it = std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.format == format; });
  if (it == parts_.end()) it = parts_.insert(parts_.end(), Part{format});
  it->lastFrame = frame_;
  if (it->tex && it->w >= w && it->h >= h) return it->tex;
  // Grown to the largest part asked for so far, which is never more than the screen.
  if (it->tex) SDL_DestroyTexture(it->tex);
  it->w = std::max(it->w, w);
  it->h = std::max(it->h, h);
  it->tex = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STREAMING, it->w, it->h);
  if (!it->tex) {
    parts_.erase(it);
    return nullptr;
  }
  return it->tex;
}

SDL_Rect SdlRenderer::currentClip() const { return clips_.empty() ? SDL_Rect{0, 0, -1, -1} : clips_.back(); }

void SdlRenderer::record(Step s) {
  s.clipBox = currentClip();
  s.touches = intersect(s.touches, s.clipBox);
  if (s.covers.w > 0) s.covers = intersect(s.covers, s.clipBox);
  KeyMix k;
  k.add(s.kind);
  k.add(s.tex ? s.tex->id : 0);
  k.add(s.src);
  k.add(s.dst);
  k.add(s.flip);
  k.add(s.col);
  k.add(s.blend);
  k.add(s.quad);
  k.add(s.clipBox);
  if (s.count > 0) k.bytes(vertices_.data() + s.first, sizeof(SDL_Vertex) * size_t(s.count));
  s.key = k.h;
  steps_.push_back(s);
}

SdlRenderer::Tex& SdlRenderer::texture(const std::string& path) {
  if (Tex* t = textures_.get(path, frame_)) return *t;
  std::string full = app_.resourcePath(path, "picture");
  DecodedPicture d = full.empty() ? DecodedPicture{} : decode(full);
  if (!full.empty() && !d.s) logError("picture \"" + path + "\" could not be read: " + IMG_GetError());
  return keep(path, d);
}

SdlRenderer::Tex& SdlRenderer::keep(const std::string& path, DecodedPicture d) {
  Tex t;
  size_t bytes = 64;  // an unreadable picture is remembered too, for next to nothing
  if (SDL_Surface* s = d.s) {
    // Room first, so that the pictures given up are gone before the texture is made.
    textures_.trim(frame_, size_t(s->w) * size_t(s->h) * 4);
    // The texture takes the surface's own format (chosen while decoding); its pixels are the
    // picture's one copy once the surface is freed.
    // On a software renderer the texture streams, so that its pixels can be read for stretches.
    t.tex = SDL_CreateTexture(r_, s->format->format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                              s->w, s->h);
    if (t.tex) {
      SDL_UpdateTexture(t.tex, nullptr, s->pixels, s->pitch);
      t.format = s->format->format;
      t.readable = software_;
    } else {
      t.tex = SDL_CreateTextureFromSurface(r_, s);
    }
    t.w = s->w;
    t.h = s->h;
    t.opaque = d.opaque;
    t.id = nextTexId_++;
    bytes = size_t(s->w) * size_t(s->h) * 4;
    SDL_FreeSurface(s);
    if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
  }
  return textures_.put(path, t, bytes, frame_);
}

DecodedPicture SdlRenderer::decode(const std::string& file) const {
  DecodedPicture d{IMG_Load(file.c_str()), false};
  if (!d.s) return d;
  d.opaque = allOpaque(d.s);
  uint32_t want = d.opaque ? opaqueFormat_ : textureFormat_;
  if (want == SDL_PIXELFORMAT_UNKNOWN || d.s->format->format == want) return d;
  if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(d.s, want, 0)) {
    SDL_FreeSurface(d.s);
    d.s = converted;
  }
  return d;
}

bool SdlRenderer::pictureOpaque(const std::string& path) {
  Tex* t = textures_.get(path, frame_);
  return t && t->opaque;
}

bool SdlRenderer::prepare(const std::vector<std::string>& paths, bool wait) {
  ++frame_;
  bool asked = false;
  for (const auto& p : paths) {
    if (textures_.get(p, frame_) || decoding_.count(p)) continue;  // held ones stay for this frame
    std::string f = app_.resourcePath(p, "picture");
    if (f.empty()) continue;  // missing: the drawing shows the placeholder and says so once
    loader_->request(p, f);
    decoding_.insert(p);
    asked = true;
  }
  if (decoding_.empty()) return true;
  if (asked) {
    // The pictures on their way take the place of the least recently drawn ones now, not once
    // they arrive, so that the cache and its newcomers never add up past its limit.
    size_t coming = 0;
    for (const auto& p : decoding_) {
      auto [w, h] = app_.pictureSize(p);
      coming += size_t(w) * size_t(h) * 4;
    }
    textures_.trim(frame_, coming);
  }
  for (auto& d : loader_->take(wait)) decoded_.push_back(d);
  // Making textures is an upload to the video driver: while the drawing is held, a few
  // megabytes a frame.
  constexpr size_t kUploadPerFrame = size_t(3) << 20;
  size_t uploaded = 0;
  while (!decoded_.empty() && (wait || uploaded < kUploadPerFrame)) {
    auto [path, d] = decoded_.front();
    decoded_.pop_front();
    decoding_.erase(path);
    if (d.s) {
      uploaded += size_t(d.s->w) * size_t(d.s->h) * 4;
      keep(path, d);
    } else {
      texture(path);  // tried once more here, and the failure reported
    }
  }
  for (const auto& p : paths)
    if (decoding_.count(p)) return false;
  return true;
}

size_t SdlRenderer::textBytes() const {
  size_t bytes = 0;
  for (const auto& [k, t] : texts_) bytes += size_t(t.t.w) * size_t(t.t.h) * 4;
  return bytes;
}

size_t SdlRenderer::waitingBytes() const {
  size_t bytes = 0;
  for (const auto& [path, d] : decoded_)
    if (d.s) bytes += size_t(d.s->pitch) * size_t(d.s->h);
  return bytes;
}

void SdlRenderer::awaitDecoding(double ms) {
  if (!decoding_.empty()) loader_->awaitIdle(ms);
}

size_t SdlRenderer::missingBytes(const std::vector<std::string>& paths) {
  size_t bytes = 0;
  for (const auto& p : paths) {
    if (textures_.contains(p)) continue;
    auto [w, h] = app_.pictureSize(p);
    bytes += size_t(w) * size_t(h) * 4;
  }
  return bytes;
}

void SdlRenderer::quad(Tex& t, SrcRect src, const Affine& m, double x0, double y0, double w, double h,
                       Color mod) {
  Tex& use = t.tex ? t : placeholder_;
  if (src.w < 0 || !t.tex) src = {0, 0, use.w, use.h};
  SDL_Color col = toSdl(mod);
  Step s;
  s.tex = &use;
  // A picture with no transparent pixel, drawn at full alpha, overwrites what is under it.
  s.blend = !(use.opaque && col.a == 255);
  // Fast path: an upright picture is a plain (possibly stretched or flipped) copy, far cheaper
  // than general geometry on the software renderer. Anything turned or skewed goes through two
  // textured triangles, which the software renderer draws faster than its turned copy.
  const double eps = 1e-9;
  if (std::abs(m.b) < eps && std::abs(m.c) < eps) {
    Vec2 p0 = m.apply({x0, y0}), p1 = m.apply({x0 + w, y0 + h});
    s.kind = Step::copy;
    s.col = col;
    s.src = {src.x, src.y, src.w, src.h};
    s.flip = (p1.x < p0.x ? SDL_FLIP_HORIZONTAL : 0) | (p1.y < p0.y ? SDL_FLIP_VERTICAL : 0);
    s.dst = {float(std::min(p0.x, p1.x) * view_.scale + view_.offsetX),
             float(std::min(p0.y, p1.y) * view_.scale + view_.offsetY), float(std::abs(p1.x - p0.x) * view_.scale),
             float(std::abs(p1.y - p0.y) * view_.scale)};
    s.touches = touched(s.dst.x, s.dst.y, s.dst.x + s.dst.w, s.dst.y + s.dst.h);
    if (!s.blend && !s.flip) s.covers = overwritten(s.dst);
    // The software renderer places a copy's pixels in whole output pixels (the corner and size
    // cut to whole numbers): unless that leaves the picture at its own size, it is stretched.
    // SDL makes a stretch that reaches past the screen's edge whole first and then copies it,
    // which clips exactly, but stretches one inside the screen straight into the clipped box, so
    // a box would have to take it whole. A stretch of a picture whose pixels can be read is made
    // here instead, for the clipped part alone, with the pixels SDL gives the whole drawing.
    int ix = int(s.dst.x), iy = int(s.dst.y), iw = int(s.dst.w), ih = int(s.dst.h);
    bool stretched = iw != s.src.w || ih != s.src.h;
    bool pastEdge = ix < 0 || iy < 0 || ix + iw > outW_ || iy + ih > outH_;
    s.ownStretch = software_ && stretched && !s.flip && use.readable && stretchable(s.src.w, s.src.h, iw, ih);
    s.whole = software_ && (s.flip || (stretched && !pastEdge && !s.ownStretch));
    record(s);
    return;
  }
  float u0 = float(src.x) / use.w, v0 = float(src.y) / use.h;
  float u1 = float(src.x + src.w) / use.w, v1 = float(src.y + src.h) / use.h;
  Vec2 c[4] = {m.apply({x0, y0}), m.apply({x0 + w, y0}), m.apply({x0 + w, y0 + h}), m.apply({x0, y0 + h})};
  float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  s.kind = Step::geometry;
  s.quad = true;
  s.first = int(vertices_.size());
  s.count = 4;
  float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex v;
    v.position = {float(c[i].x * view_.scale + view_.offsetX), float(c[i].y * view_.scale + view_.offsetY)};
    v.color = col;
    v.tex_coord = {uv[i][0], uv[i][1]};
    vertices_.push_back(v);
    bx0 = std::min(bx0, v.position.x), by0 = std::min(by0, v.position.y);
    bx1 = std::max(bx1, v.position.x), by1 = std::max(by1, v.position.y);
  }
  s.touches = touched(bx0, by0, bx1, by1);
  s.whole = software_;
  record(s);
}

void SdlRenderer::triangles(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  SDL_Color col = toSdl(c);
  Step s;
  s.kind = Step::geometry;
  s.col = col;
  s.first = int(vertices_.size());
  s.count = int(pts.size() - pts.size() % 3);
  float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
  for (int i = 0; i < s.count; ++i) {
    SDL_Vertex v;
    v.position = {float(pts[i].x * view_.scale + view_.offsetX), float(pts[i].y * view_.scale + view_.offsetY)};
    v.color = col;
    v.tex_coord = {0, 0};
    vertices_.push_back(v);
    bx0 = std::min(bx0, v.position.x), by0 = std::min(by0, v.position.y);
    bx1 = std::max(bx1, v.position.x), by1 = std::max(by1, v.position.y);
  }
  s.touches = touched(bx0, by0, bx1, by1);
  record(s);
}

void SdlRenderer::rect(const Affine& m, double x0, double y0, double w, double h, Color c) {
  if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) {
    Vec2 p0 = m.apply({x0, y0}), p1 = m.apply({x0 + w, y0 + h});
    Step s;
    s.kind = Step::fill;
    s.col = toSdl(c);
    s.blend = s.col.a != 255;
    s.dst = {float(std::min(p0.x, p1.x) * view_.scale + view_.offsetX),
             float(std::min(p0.y, p1.y) * view_.scale + view_.offsetY), float(std::abs(p1.x - p0.x) * view_.scale),
             float(std::abs(p1.y - p0.y) * view_.scale)};
    s.touches = touched(s.dst.x, s.dst.y, s.dst.x + s.dst.w, s.dst.y + s.dst.h);
    if (!s.blend) s.covers = overwritten(s.dst);
    record(s);
    return;
  }
  Vec2 q[4] = {m.apply({x0, y0}), m.apply({x0 + w, y0}), m.apply({x0 + w, y0 + h}), m.apply({x0, y0 + h})};
  triangles({q[0], q[1], q[2], q[0], q[2], q[3]}, c);
}

void SdlRenderer::picture(const std::string& path, SrcRect src, const Affine& m, double x0, double y0, double w,
                          double h, Color mod) {
  if (warming_) return;  // pictures are the workers' to decode
  quad(texture(path), src, m, x0, y0, w, h, mod);
}

void SdlRenderer::warmTexts(const std::function<void()>& draw) {
  warming_ = true;
  draw();
  warming_ = false;
  clips_.clear();
  steps_.clear();
  vertices_.clear();
}

void SdlRenderer::text(const Text& t, const Affine& m, Color mod) {
  if (t.text().empty() || t.lines().empty()) return;
  // Glyphs are rendered at the window's pixel scale so they stay sharp.
  double k = std::max(0.25, view_.scale);
  int px = std::max(1, int(std::lround(t.size() * k)));
  // Texts are rendered once for each look: a scene that makes its texts anew, or shows the same
  // label twice, finds the canvas made before.
  std::string look = t.font();
  look += '\0';
  look += std::to_string(px) + ' ' + std::to_string(int(t.align())) + ' ' + std::to_string(int(std::ceil(t.width * k)));
  for (const auto& line : t.lines()) {
    look += '\n';
    look += line;
  }
  auto& entry = texts_[std::hash<std::string>{}(look)];
  entry.lastFrame = frame_;
  if (!entry.t.tex || entry.look != look) {
    if (entry.t.tex) SDL_DestroyTexture(entry.t.tex);
    entry.t = {};
    entry.look = look;
    TTF_Font* font = app_.fonts().get(t.font(), px);
    if (!font) return;
    int skip = TTF_FontLineSkip(font);
    // At a window's scale a line can come out a pixel or two wider than it measured at the
    // content size: the canvas grows to hold it, and the drawing keeps the text's alignment.
    int boxW = std::max(1, int(std::ceil(t.width * k)));
    for (const auto& line : t.lines()) {
      int lw = 0, lh = 0;
      if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &lw, &lh) == 0) boxW = std::max(boxW, lw);
    }
    int boxH = std::max(1, skip * int(t.lines().size()));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    int y = 0;
    for (const auto& line : t.lines()) {
      if (!line.empty()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
          int x = 0;
          if (t.align() == Align::center) x = (boxW - s->w) / 2;
          else if (t.align() == Align::right) x = boxW - s->w;
          SDL_Rect dst{x, y, s->w, s->h};
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
          SDL_BlitSurface(s, nullptr, canvas, &dst);
          SDL_FreeSurface(s);
        }
      }
      y += skip;
    }
    // On a software renderer the canvas streams in its own format (as SDL would make it), so
    // that its pixels can be read for stretches.
    if (software_) {
      entry.t.tex = SDL_CreateTexture(r_, canvas->format->format, SDL_TEXTUREACCESS_STREAMING, boxW, boxH);
      if (entry.t.tex) {
        SDL_UpdateTexture(entry.t.tex, nullptr, canvas->pixels, canvas->pitch);
        entry.t.format = canvas->format->format;
        entry.t.readable = true;
      }
    }
    if (!entry.t.tex) entry.t.tex = SDL_CreateTextureFromSurface(r_, canvas);
    SDL_SetTextureBlendMode(entry.t.tex, SDL_BLENDMODE_BLEND);
    entry.t.w = boxW;
    entry.t.h = boxH;
    entry.t.id = nextTexId_++;
    SDL_FreeSurface(canvas);
  }
  if (!entry.t.tex) return;
  double extra = entry.t.w / k - t.width;  // how far the canvas outgrew the box
  double shift = t.align() == Align::center ? extra / 2 : t.align() == Align::right ? extra : 0;
  quad(entry.t, {}, m, t.left() - std::max(0.0, shift), t.top(), entry.t.w / k, entry.t.h / k, mod);
}

void SdlRenderer::pushClip(double x0, double y0, double x1, double y1) {
  int px0 = int(std::floor(x0 * view_.scale + view_.offsetX)), py0 = int(std::floor(y0 * view_.scale + view_.offsetY));
  int px1 = int(std::ceil(x1 * view_.scale + view_.offsetX)), py1 = int(std::ceil(y1 * view_.scale + view_.offsetY));
  if (!clips_.empty()) {
    const SDL_Rect& o = clips_.back();
    px0 = std::max(px0, o.x);
    py0 = std::max(py0, o.y);
    px1 = std::min(px1, o.x + o.w);
    py1 = std::min(py1, o.y + o.h);
  }
  clips_.push_back({px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)});
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace eng
