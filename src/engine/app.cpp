#include "engine/app.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/display/image.h"
#include "engine/log.h"
#include "engine/sdl/memory.h"
#include "engine/sdl/renderer.h"

namespace eng {
namespace {

App* gApp = nullptr;

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The game's thread's own processor time in ms (without the time it waited or was preempted).
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Width and height from a PNG's header, without decoding it.
bool pngSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  if (b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return true;
}

// Width and height from a JPEG's frame header, without decoding it: the markers are walked from
// the start of the file to the first start-of-frame.
bool jpegSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  auto byte = [&]() { return in.get(); };
  if (byte() != 0xff || byte() != 0xd8) return false;
  while (in) {
    int c = byte();
    if (c != 0xff) return false;
    int marker = byte();
    while (marker == 0xff) marker = byte();  // fill bytes
    if (marker < 0) return false;
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
    if (marker == 0xd9 || marker == 0xda) return false;  // the image data came before any frame header
    int hi = byte(), lo = byte();
    if (lo < 0) return false;
    int len = (hi << 8) | lo;
    if (len < 2) return false;
    // Start of frame: every SOFn but the Huffman (C4), arithmetic-coding (CC) and extension (C8)
    // markers that share their range.
    if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
      unsigned char f[5];
      if (len < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return false;
      h = (f[1] << 8) | f[2];
      w = (f[3] << 8) | f[4];
      return w > 0 && h > 0;
    }
    in.seekg(len - 2, std::ios::cur);
  }
  return false;
}

}  // namespace

bool pictureHeaderSize(const std::string& file, int& w, int& h) { return pngSize(file, w, h) || jpegSize(file, w, h); }

App& app() {
  if (!gApp) throw std::logic_error("no app is running");
  return *gApp;
}

bool hasApp() { return gApp != nullptr; }

int contentHeightFor(int screenW, int screenH) {
  int longSide = std::max(screenW, screenH), shortSide = std::max(1, std::min(screenW, screenH));
  return int(std::floor(kContentWidth / (double(longSide) / double(shortSide))));
}

LetterBox letterBox(double contentW, double contentH, int windowW, int windowH) {
  LetterBox lb;
  lb.scale = std::min(windowW / contentW, windowH / contentH);
  lb.offsetX = (windowW - contentW * lb.scale) / 2;
  lb.offsetY = (windowH - contentH * lb.scale) / 2;
  return lb;
}

App::App(AppOptions opts)
    : opts_(std::move(opts)),
      contentH_(contentHeightFor(opts_.screenWidth, opts_.screenHeight)),
      files_(opts_.resourceDir, opts_.documentsDir) {
  if (gApp) throw std::logic_error("only one app may run at a time");
  gApp = this;
#ifdef __GLIBC__
  // Pictures and sounds decode on worker threads; a memory pool of their own each would keep the
  // largest buffers freed there for good. One pool serves every thread.
  mallopt(M_ARENA_MAX, 1);
#endif
  sdlmem::install();
  if (opts_.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  SDL_Init(SDL_INIT_EVENTS);
  fonts_ = std::make_unique<Fonts>(opts_.resourceDir);
  std::unique_ptr<AudioBackend> backend;
  if (!opts_.headless || opts_.realAudio) backend = makeMixerBackend();
  if (!backend) backend = makeRecordingBackend();
  audio_ = std::make_unique<Audio>(std::move(backend));
  audio_->resolve = [this](const std::string& p) { return resourcePath(p, "sound"); };
  audio_->clock = [this] { return now(); };
  stage_ = Group::make();
  stage_->name = "stage";
  sceneLayer_ = std::static_pointer_cast<Group>(stage_->group({.name = "scenes"}).weak().lock());
  scenes_ = std::make_unique<SceneManager>(*this, *sceneLayer_);
  physics_ = std::make_unique<Physics>();
  std::unique_ptr<NetTransport> transport;
  if (opts_.headless) transport = std::make_unique<ScriptedTransport>([this] { return now(); });
  else transport = makeRealTransport();
  net_ = std::make_unique<Net>(files_, std::move(transport), [this] { return frameNumber_; });
  sensors_ = std::make_unique<Sensors>(input_, !opts_.headless);
  system_ = std::make_unique<System>(!opts_.headless, [this] { requestExit(); });
  if (opts_.headless) system_->setScreen(std::nullopt, opts_.screenWidth, opts_.screenHeight);
  posting_ = std::make_unique<PostingKit>(*system_, opts_.headless, [this] { return frameNumber_; });
  // Readings first: a tilt sets the gravity of the step that follows.
  servicesUpdate_ = updates_.add([this](double dt) {
    sensors_->update(dt);
    physics_->update(dt);
    net_->update();
    posting_->update();
  });
  if (!opts_.headless) initVideo();
}

App::~App() {
  scenes_->removeAll();
  for (auto list = std::move(teardown_); auto& [key, fn] : list) fn();
  stage_->removeAll();
  servicesUpdate_.remove();
  posting_.reset();
  net_.reset();  // cancels what is pending and waits for the workers
  sensors_.reset();
  physics_.reset();
  system_.reset();
  audio_.reset();
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  fonts_.reset();
  SDL_Quit();
  sdlmem::giveBackHeld();
  files_.flush();  // every save the scenes made, their clean-ups' too, is on the disk
  gApp = nullptr;
}

void App::initVideo() {
  if (opts_.headless) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(kContentWidth), int(contentH_), 32, SDL_PIXELFORMAT_RGBA32);
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    window_ = SDL_CreateWindow("PALVIRON", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts_.screenWidth,
                               opts_.screenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    if (!drawOnProcessor()) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) {
      // Drawn by the processor: straight onto the window's own surface, shown without a GL.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *this,
                                            surface_ ? surface_->format->format : SDL_GetWindowPixelFormat(window_),
                                            /*keptScreen=*/surface_);
}

// Whether the window is drawn by the processor rather than a GL: asked for with
// PALVIRON_RENDERER=software (=gpu asks for the GL), or on a Linux desktop with no graphics
// chip (no render node), where a GL would rasterise on the processor anyway, slower than the
// software renderer's drawing of only what changed and with a compiler's worth of memory.
bool App::drawOnProcessor() {
  if (const char* asked = std::getenv("PALVIRON_RENDERER")) {
    if (std::strcmp(asked, "software") == 0) return true;
    if (std::strcmp(asked, "gpu") == 0) return false;
  }
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

int App::random(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  if (auto it = scriptedDraws_.find({lo, hi}); it != scriptedDraws_.end() && !it->second.empty()) {
    const int v = it->second.front();
    it->second.pop_front();
    return std::clamp(v, lo, hi);
  }
  return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

void App::scriptRandom(int lo, int hi, std::vector<int> values) {
  if (hi < lo) std::swap(lo, hi);
  auto& queue = scriptedDraws_[{lo, hi}];
  queue.insert(queue.end(), values.begin(), values.end());
}

double App::random01() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

std::string App::resourcePath(const std::string& name, const char* what) {
  if (files_.exists(Dir::resource, name)) return files_.path(Dir::resource, name)->string();
  if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
    missing_.push_back(name);
    logError(std::string("missing ") + what + ": " + name);
  }
  if (opts_.strictResources) throw MissingResource(std::string("missing ") + what + ": " + name);
  return {};
}

std::pair<int, int> App::pictureSize(const std::string& path) {
  if (auto it = pictureSizes_.find(path); it != pictureSizes_.end()) return it->second;
  std::string full = resourcePath(path, "picture");
  std::pair<int, int> size{0, 0};
  if (!full.empty()) {
    int w = 0, h = 0;
    if (pictureHeaderSize(full, w, h)) {
      size = {w, h};
    } else if (SDL_Surface* s = IMG_Load(full.c_str())) {
      size = {s->w, s->h};
      SDL_FreeSurface(s);
    }
  }
  pictureSizes_[path] = size;
  return size;
}

void App::step(double dtMs) {
  auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = threadCpuMs();
  ++frameNumber_;
  scheduler_.advanceTo(scheduler_.now() + dtMs);
  tweens_.step(now());
  input_.frame(dtMs);
  updates_.dispatch(dtMs);
  std::erase_if(sprites_, [](auto& w) {
    auto s = w.lock();
    return !s || s->removed();
  });
  auto sprites = sprites_;
  for (auto& w : sprites)
    if (auto s = std::static_pointer_cast<Sprite>(w.lock())) s->tick(now());
  audio_->update(now());
  double change = scenes_->applyPending();
  if (change > 0) {
    if (firstDrawingDue_) endEntry();  // changed again before the scene left was ever drawn
    changeFrame_ = frameNumber_;
    changeMs_ = change;
    firstDrawingDue_ = true;
    entryScene_ = scenes_->currentName();
    entryMs_ = 0;
  }
  stats_.longestSceneChangeMs = std::max(stats_.longestSceneChangeMs, change);
  stats_.frames++;
  const double ms = msSince(t0);
  frameCpuMs_ = threadCpuMs() - cpu0;
  if (stats_.frameMs.size() < 2'000'000) stats_.frameMs.push_back(ms);  // hours of frames
  if (firstDrawingDue_) {
    entryMs_ = std::max(entryMs_, ms);
    // Where frames are not drawn, an entry is its change alone.
    if (opts_.headless && !opts_.drawFrames) endEntry();
  }
  if (opts_.drawFrames && opts_.headless) drawCounted();
  if (opts_.watchPeakMemory) watchPeak();
  sdlmem::frameDone();
}

void App::watchPeak() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // A sample at every new mebibyte of peak: a few hundred over a long run.
  if (ru.ru_maxrss < watchedPeakKiB_ + 1024) return;
  watchedPeakKiB_ = ru.ru_maxrss;
  auto& m = stats_.memory;
  constexpr double kMiB = 1024.0 * 1024.0;
  m.peakMiB = ru.ru_maxrss / 1024.0;
  m.frame = frameNumber_;
  m.scene = scenes_->currentName();
  long pages = 0, resident = 0;
  if (FILE* f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
  }
  m.residentMiB = double(resident) * double(sysconf(_SC_PAGESIZE)) / kMiB;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  struct mallinfo2 mi = mallinfo2();
  m.heapUsedMiB = double(mi.uordblks) / kMiB;
  m.heapFreeMiB = double(mi.fordblks) / kMiB;
  m.mappedMiB = double(mi.hblkhd) / kMiB;
#endif
  const auto given = sdlmem::counts();
  m.givenBackMiB = double(given.bytes) / kMiB;
  m.givenBackBlocks = long(given.blocks);
  m.heldMiB = double(given.heldBytes) / kMiB;
  m.reusedBlocks = long(given.reused);
  if (renderer_) {
    m.picturesMiB = double(renderer_->pictureBytes()) / kMiB;
    m.pictures = long(renderer_->pictureCount());
    m.textsMiB = double(renderer_->textBytes()) / kMiB;
    m.texts = long(renderer_->textCount());
    m.waitingMiB = double(renderer_->waitingBytes()) / kMiB;
  }
  m.audioEvents = long(audio_->log().size());
}

void App::endEntry() {
  firstDrawingDue_ = false;
  if (entryMs_ > stats_.longestEntryMs) {
    stats_.longestEntryMs = entryMs_;
    stats_.longestEntryScene = entryScene_;
  }
}

void App::drawCounted() {
  auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = threadCpuMs();
  const bool drew = drawFrame(/*mayHold=*/true);
  if (drawnFrame_ == frameNumber_ || stats_.frameMs.empty()) return;
  drawnFrame_ = frameNumber_;
  double ms = msSince(t0);
  frameCpuMs_ += threadCpuMs() - cpu0;
  if (stats_.frameMs.size() == size_t(stats_.frames)) stats_.frameMs.back() += ms;
  const double frame = stats_.frameMs.back();
  const bool changed = changeFrame_ == frameNumber_;
  if (changed) stats_.longestSceneChangeMs = std::max(stats_.longestSceneChangeMs, changeMs_ + ms);
  // From a scene change to the new scene's first drawing, every frame belongs to its entry
  // (the change, the frames held while its pictures decode, the first drawing); after it, to the
  // scene's steady play.
  const char* part = "";
  if (firstDrawingDue_) {
    entryMs_ = std::max(entryMs_, frame);
    part = changed ? (drew ? " [change, first drawing]" : " [change]") : drew ? " [first drawing]" : " [held]";
    if (drew) endEntry();
  } else {
    stats_.longestSteadyMs = std::max(stats_.longestSteadyMs, frame);
  }
  if (static const char* slow = getenv("PALVIRON_SLOW_FRAMES"); slow && frame > atof(slow))
    fprintf(stderr, "slow frame %ld %s: %.1f ms, processor %.1f (draw %.1f: prepare %.1f record %.1f run %.1f; change %.1f) steps %d ran %d pixels %ld%s\n",
            frameNumber_, scenes_->currentName().c_str(), frame, frameCpuMs_, ms, parts_.prepareMs, parts_.recordMs, parts_.runMs,
            changed ? changeMs_ : 0.0, renderer_->lastDrawing().steps, renderer_->lastDrawing().ran,
            renderer_->lastDrawing().pixels, part);
  // Headless frames follow one another at once, where a window's frame waits out the rest of its
  // 33 ms: a drawing held for its pictures gives the decoders that rest here, uncounted, so that
  // the frames held are as long for them as in a window.
  if (!drew && opts_.headless && frame < kFrameMs) renderer_->awaitDecoding(kFrameMs - frame);
}

namespace {

// The pictures the drawing of `o` is about to show: hidden and fully transparent objects left out.
void gatherPictures(const DisplayObject& o, std::vector<std::string>& out) {
  if (!o.isVisible || o.alpha <= 0) return;
  if (auto* g = dynamic_cast<const Group*>(&o)) {
    for (const auto& c : g->children()) gatherPictures(*c, out);
  } else if (auto* i = dynamic_cast<const Image*>(&o)) {
    if (!i->path().empty()) out.push_back(i->path());
  } else if (auto* s = dynamic_cast<const Sprite*>(&o)) {
    if (!s->sheet().path.empty()) out.push_back(s->sheet().path);
  }
}

}  // namespace



void App::advance(double ms) {
  double end = now() + ms;
  while (now() + 1e-9 < end) step(std::min(kFrameMs, end - now()));
}

void App::draw() { drawFrame(/*mayHold=*/false); }

SdlRenderer& App::renderer() {
  if (!renderer_) initVideo();
  return *renderer_;
}

bool App::drawFrame(bool mayHold) {
  if (!renderer_) initVideo();
  // A drawing that would first decode a lot of pictures (a scene's first frame above all) is
  // held: the screen keeps the last picture while workers decode over the next frames, so that
  // no frame does it all at once. It is held a few frames at most. The frame that changed scene
  // holds its drawing too (its pictures start decoding): the change and the new scene's first
  // drawing, the whole screen, are not one frame's work.
  constexpr size_t kHoldBytes = size_t(1) << 20;
  constexpr int kMostHeld = 10;
  pictures_.clear();
  gatherPictures(*stage_, pictures_);
  const bool changed = changeFrame_ == frameNumber_;
  bool hold = mayHold && heldFrames_ < kMostHeld && (changed || renderer_->missingBytes(pictures_) > kHoldBytes);
  auto t0 = std::chrono::steady_clock::now();
  parts_ = {};
  bool ready = renderer_->prepare(pictures_, /*wait=*/!hold) && !(hold && changed);
  parts_.prepareMs = msSince(t0);
  LetterBox lb{1, 0, 0};
  if (window_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    lb = letterBox(kContentWidth, contentH_, w, h);
  }
  if (!ready) {
    ++heldFrames_;
    // While its pictures decode, the drawing's texts are rendered, a part of its work done ahead.
    auto t1 = std::chrono::steady_clock::now();
    renderer_->begin(lb);
    renderer_->warmTexts([&] { stage_->draw(*renderer_, stage_->localTransform(), float(stage_->alpha)); });
    parts_.recordMs = msSince(t1);
    return false;
  }
  heldFrames_ = 0;
  ++drawings_;
  renderer_->begin(lb);
  auto t1 = std::chrono::steady_clock::now();
  stage_->draw(*renderer_, stage_->localTransform(), float(stage_->alpha));
  parts_.recordMs = msSince(t1);
  auto t2 = std::chrono::steady_clock::now();
  // A window whose picture did not change keeps showing the last one.
  if (renderer_->end() && window_) SDL_RenderPresent(sdlRenderer_);
  parts_.runMs = msSince(t2);
  return true;
}

bool App::screenshot(const std::filesystem::path& file) {
  if (window_ && renderer_) renderer_->showAgain();  // the window's buffer is read back
  draw();
  SDL_Surface* shot = surface_;
  bool owned = false;
  if (!surface_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    owned = true;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
  if (owned) SDL_FreeSurface(shot);
  if (!ok) logError("could not write screenshot " + file.string());
  return ok;
}

void App::touch(Phase phase, double x, double y, int id) {
  input_.touch(*stage_, phase, x, y, id);
}

void App::key(const std::string& k, bool down) { input_.key({k, down}); }

void App::suspend() {
  input_.systemEvent(SystemEvent::suspend);
  // A suspended app may be killed without another word: what it saved must be on the disk.
  files_.flush();
}

void App::resume() { input_.systemEvent(SystemEvent::resume); }

void App::handleSdlEvents() {
  SDL_Event e;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  double dpi = ww > 0 ? double(w) / ww : 1;
  LetterBox lb = letterBox(kContentWidth, contentH_, w, h);
  auto toContent = [&](double px, double py) {
    return Vec2{(px * dpi - lb.offsetX) / lb.scale, (py * dpi - lb.offsetY) / lb.scale};
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: exitRequested_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
          mouseTilting_ = true;
          sensors_->mouseTilt(2.0 * e.button.x / std::max(1, ww) - 1, 2.0 * e.button.y / std::max(1, wh) - 1);
        }
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        { auto p = toContent(e.button.x, e.button.y); touch(Phase::began, p.x, p.y, 0); }
        break;
      case SDL_MOUSEMOTION:
        if (mouseTilting_ && e.motion.which != SDL_TOUCH_MOUSEID)
          sensors_->mouseTilt(2.0 * e.motion.x / std::max(1, ww) - 1, 2.0 * e.motion.y / std::max(1, wh) - 1);
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        { auto p = toContent(e.motion.x, e.motion.y); touch(Phase::moved, p.x, p.y, 0); }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT && mouseTilting_) {
          mouseTilting_ = false;
          sensors_->mouseRelease();
        }
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        { auto p = toContent(e.button.x, e.button.y); touch(Phase::ended, p.x, p.y, 0); }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        auto p = toContent(e.tfinger.x * ww, e.tfinger.y * wh);
        Phase ph = e.type == SDL_FINGERDOWN ? Phase::began : e.type == SDL_FINGERUP ? Phase::ended : Phase::moved;
        touch(ph, p.x, p.y, 1 + int(e.tfinger.fingerId & 0xffff));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.repeat) break;
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) key("back", down);
        else if (k == SDLK_F5 && down) suspend();
        else if (k == SDLK_F6 && down) resume();
        else if (k == SDLK_LEFT) key("left", down);
        else if (k == SDLK_RIGHT) key("right", down);
        else if (k == SDLK_UP) key("up", down);
        else if (k == SDLK_DOWN) key("down", down);
        else if (k == SDLK_SPACE) key("space", down);
        else if (k == SDLK_RETURN) key("enter", down);
        else if (k >= SDLK_a && k <= SDLK_z) key(std::string(1, char(k)), down);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          renderer_->showAgain();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: renderer_->forgetKept(); break;
      case SDL_APP_WILLENTERBACKGROUND: suspend(); break;
      case SDL_APP_DIDENTERFOREGROUND: resume(); break;
      default: break;
    }
  }
}

int App::run() {
  auto last = std::chrono::steady_clock::now();
  double acc = 0;
  while (!exitRequested_) {
    handleSdlEvents();
    auto nowT = std::chrono::steady_clock::now();
    acc += std::chrono::duration<double, std::milli>(nowT - last).count();
    last = nowT;
    acc = std::min(acc, 250.0);  // after a stall, skip ahead instead of racing
    while (acc >= kFrameMs) {
      step(kFrameMs);
      acc -= kFrameMs;
    }
    drawCounted();
    double wait = kFrameMs - acc;
    if (wait > 1) std::this_thread::sleep_for(std::chrono::microseconds(int(wait * 1000 * 0.9)));
  }
  files_.flush();
  return 0;
}

}  // namespace eng
