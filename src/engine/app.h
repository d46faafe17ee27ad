// The app: the content area, the frame clock, the display stage, the scene manager and the
// platform services, over SDL in a window or headless on a virtual clock.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/display/object.h"
#include "engine/files.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/net.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sensors.h"
#include "engine/share.h"
#include "engine/system.h"
#include "engine/timer.h"
#include "engine/tween.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class SdlRenderer;

inline constexpr double kContentWidth = 1422;
inline constexpr double kFrameMs = 1000.0 / 30.0;

// Thrown (headless) when a scene opens a picture, sound or font the build did not make.
struct MissingResource : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct AppOptions {
  bool headless = true;
  std::filesystem::path resourceDir;
  std::filesystem::path documentsDir;
  // The screen in pixels; the content height follows its aspect. Window: the first window size.
  int screenWidth = 1920, screenHeight = 1080;
  // Headless: a missing resource throws. Window: it is logged and drawn as a placeholder.
  bool strictResources = true;
  // Headless: play sounds for real through SDL_mixer's dummy driver instead of only logging them.
  bool realAudio = false;
  // Headless: draw every frame into the off-screen picture, so that the frame figures count the
  // drawing as a window's do (a window always draws).
  bool drawFrames = false;
  // Decoded pictures kept across scenes, in bytes; past it the least recently drawn give way.
  size_t pictureCacheBytes = size_t(40) << 20;
  // Note what holds the memory whenever the process reaches a new peak (for the statistics).
  bool watchPeakMemory = false;
};

// Content height for a screen: floor(1422 / (long side / short side)).
int contentHeightFor(int screenW, int screenH);

// Width and height of a PNG or JPEG file read from its header, without decoding it (false when
// the file is neither or its header cannot be read).
bool pictureHeaderSize(const std::string& file, int& w, int& h);

struct LetterBox {
  double scale = 1, offsetX = 0, offsetY = 0;
};
// Uniform scale of the content area into a window, centred, bands left empty.
LetterBox letterBox(double contentW, double contentH, int windowW, int windowH);

struct FrameStats {
  long frames = 0;
  std::vector<double> frameMs;   // update + draw work per frame (headless: drawn only with drawFrames)
  // A scene change with the first drawing of the new scene (where frames are drawn).
  double longestSceneChangeMs = 0;
  // The longest frame drawn after its scene's first drawing (0 where frames are not drawn).
  double longestSteadyMs = 0;
  // The longest frame of a scene's entry: its change, the frames held while its pictures decode
  // and its first drawing (where frames are not drawn: the change), and the scene entered.
  double longestEntryMs = 0;
  std::string longestEntryScene;
  // With AppOptions::watchPeakMemory: what held the memory at the end of the frame in which the
  // process reached its highest resident size (a peak inside a frame, gone by its end, shows as
  // the difference between `peakMiB` and `residentMiB`).
  struct MemoryAtPeak {
    double peakMiB = 0, residentMiB = 0;
    long frame = 0;
    std::string scene;
    // The allocator's pool: bytes in use, bytes free but kept, and blocks mapped on their own.
    double heapUsedMiB = 0, heapFreeMiB = 0, mappedMiB = 0;
    // What SDL's freed large blocks have given back to the system so far, the freed ones held for
    // reuse now, and how many allocations reused one (engine/sdl/memory.h).
    double givenBackMiB = 0, heldMiB = 0;
    long givenBackBlocks = 0, reusedBlocks = 0;
    double picturesMiB = 0, textsMiB = 0, waitingMiB = 0;  // the renderer's copies
    long pictures = 0, texts = 0;
    long audioEvents = 0;
  } memory;
};

class App {
 public:
  explicit App(AppOptions opts);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const AppOptions& options() const { return opts_; }
  bool headless() const { return opts_.headless; }
  double contentWidth() const { return kContentWidth; }
  double contentHeight() const { return contentH_; }

  Group& stage() { return *stage_; }
  // The layer that holds the current scene's view. Objects made on the stage afterwards lie
  // above it; `toBack()` puts a stage object below it.
  Group& sceneLayer() { return *sceneLayer_; }
  SceneManager& scenes() { return *scenes_; }
  void gotoScene(const std::string& name) { scenes_->gotoScene(name); }
  Input& input() { return input_; }
  Audio& audio() { return *audio_; }
  Files& files() { return files_; }
  Fonts& fonts() { return *fonts_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenSystem& tweenSystem() { return tweens_; }
  double now() const { return scheduler_.now(); }

  // Platform services, stepped each frame after the timers. Headless: the network and the
  // posting kit are scripted, links are recorded, the tilt comes from the script.
  Physics& physics() { return *physics_; }
  Net& net() { return *net_; }
  Sensors& sensors() { return *sensors_; }
  System& system() { return *system_; }
  PostingKit& posting() { return *posting_; }

  // Random numbers: seeded once (the game seeds from the clock; tests and scripts by option).
  void seed(uint32_t s) { rng_.seed(s); }
  std::mt19937& rng() { return rng_; }
  int random(int lo, int hi);  // lo..hi inclusive
  double random01();
  // Tests: the next draws of the range lo..hi give these values, in order (each held in the
  // range), before the generator is asked again. Draws of other ranges are not affected.
  void scriptRandom(int lo, int hi, std::vector<int> values);

  // Resources: the full path of a resource file; a missing one throws (strict) or is logged.
  std::string resourcePath(const std::string& name, const char* what);
  const std::vector<std::string>& missing() const { return missing_; }
  // Natural pixel size of a picture (0 x 0 when missing).
  std::pair<int, int> pictureSize(const std::string& path);

  // Runs one frame of `dtMs`: timers, transitions, frame listeners, sprites, scene change.
  void step(double dtMs = kFrameMs);
  // The number of the frame running, or of the last one run (counted from 1).
  long frameNumber() const { return frameNumber_; }
  // Headless: runs frames until `ms` of clock time have passed.
  void advance(double ms);
  // Draws the stage (window: to the screen; headless: into the off-screen surface).
  void draw();
  // How many drawings the app has made (a drawing held while its pictures decode is not one).
  long drawings() const { return drawings_; }
  // What draws the stage, made with the first drawing (for tests and benchmarks of drawing).
  SdlRenderer& renderer();
  // Headless: draws and writes the picture as PNG.
  bool screenshot(const std::filesystem::path& file);
  // Window: the main loop until exit. Returns the exit code.
  int run();

  // Injected input, in content coordinates (the window converts mouse positions).
  void touch(Phase phase, double x, double y, int id = 0);
  void key(const std::string& key, bool down = true);
  void suspend();
  void resume();

  void requestExit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }

  // Per-frame work of services (sensors, physics, network completions...), run after timers.
  Subscription onUpdate(std::function<void(double)> fn) { return updates_.add(std::move(fn)); }
  void registerSprite(const std::shared_ptr<DisplayObject>& s) { sprites_.push_back(s); }

  FrameStats& stats() { return stats_; }

  // Work done when the app ends, after its scenes have gone and before its stage does: caches
  // that outlive a scene (loaded display modules) drop what they hold of this app, so a later
  // app never finds display objects or timers of one that has ended. One entry per key; a later
  // one with the same key replaces it.
  void atTeardown(const void* key, std::function<void()> fn) { teardown_[key] = std::move(fn); }

 private:
  void initVideo();
  static bool drawOnProcessor();
  void handleSdlEvents();
  // Draws and counts the time in the frame just run (and its scene change, if it had one).
  void drawCounted();
  // Notes what holds the memory when the process has reached a new peak.
  void watchPeak();
  // Draws unless the drawing is held while its pictures decode (see the definition); says whether
  // it drew.
  bool drawFrame(bool mayHold);
  // The entry of the scene entered last is over: its longest frame counts.
  void endEntry();
  AppOptions opts_;
  double contentH_;
  Files files_;
  std::unique_ptr<Fonts> fonts_;
  Scheduler scheduler_;
  TweenSystem tweens_;
  Input input_;
  std::unique_ptr<Audio> audio_;
  std::shared_ptr<Group> stage_;
  std::shared_ptr<Group> sceneLayer_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Net> net_;
  std::unique_ptr<Sensors> sensors_;
  std::unique_ptr<System> system_;
  std::unique_ptr<PostingKit> posting_;
  Subscription servicesUpdate_;
  ListenerList<std::function<void(double)>> updates_;
  std::vector<std::weak_ptr<DisplayObject>> sprites_;
  std::mt19937 rng_{1};
  std::map<std::pair<int, int>, std::deque<int>> scriptedDraws_;
  std::vector<std::string> missing_;
  std::map<std::string, std::pair<int, int>> pictureSizes_;
  bool exitRequested_ = false;
  FrameStats stats_;
  long drawnFrame_ = 0;       // the last frame whose drawing was counted
  long changeFrame_ = -1;     // the last frame that changed scene, and what the change took
  double changeMs_ = 0;
  bool firstDrawingDue_ = false;  // a scene changed and its first drawing is still to come
  std::string entryScene_;        // the scene entered, and the longest frame of its entry so far
  double entryMs_ = 0;
  double frameCpuMs_ = 0;  // the game's thread's processor time in the frame (slow-frame lines)
  std::vector<std::string> pictures_;  // the pictures the next drawing shows
  int heldFrames_ = 0;                 // drawings held in a row
  long drawings_ = 0;
  struct DrawParts {
    double prepareMs = 0, recordMs = 0, runMs = 0;
  } parts_;
  std::map<const void*, std::function<void()>> teardown_;
  // Video.
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  std::unique_ptr<class SdlRenderer> renderer_;
  bool mouseDown_ = false;
  bool mouseTilting_ = false;  // the right button tilts the device (desktop)
  long frameNumber_ = 0;
  long watchedPeakKiB_ = 0;
};

// The one running app (set while an App exists).
App& app();
bool hasApp();

}  // namespace eng
