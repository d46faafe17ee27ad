// The headless harness for scene tests: an app on the virtual clock over a fresh documents
// directory, with taps by name or point, time, the display tree, the audio log and saved files.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/app.h"
#include "engine/scene.h"

namespace testing_support {

// A temporary directory removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct HarnessOptions {
  int screenWidth = 1920, screenHeight = 1080;
  uint32_t seed = 1;
  std::filesystem::path resourceDir = PALVIRON_RES_DIR;
  bool strictResources = true;
};

// Puts a plain scene in place of a registered one while the object lives, so that a test can read
// what a scene saved for the next one without that scene's entry acting on the tables.
class SceneStub {
 public:
  explicit SceneStub(std::string name);
  // The scene `make` builds in its place (a test's own small scene).
  SceneStub(std::string name, eng::SceneFactory make);
  ~SceneStub();
  SceneStub(const SceneStub&) = delete;
  SceneStub& operator=(const SceneStub&) = delete;

 private:
  std::string name_;
  eng::SceneFactory saved_;
  bool had_ = false;
};

class Harness {
 public:
  explicit Harness(HarnessOptions o = {});
  ~Harness();

  eng::App& app() { return *app_; }
  const std::filesystem::path& docs() const { return docs_.path(); }

  // Documents files prepared before the scene starts, and read back after.
  void writeDoc(const std::string& name, const std::string& text);
  void writeTable(const std::string& name, const eng::Json& table);
  std::optional<std::string> readDoc(const std::string& name) const;
  std::optional<eng::Json> table(const std::string& name) const;

  // Runs the game's start-up (its registered entry) and one frame.
  void startGame();
  // A first start run to the logo screen, offline: the documents then hold a freshly built save
  // (gamedata, players, currentTotals, the content files) for a scene test to adjust and enter.
  void freshSave();
  // A SceneStub for this harness's life (display name "standin", text "STAND-IN <name>"), or the
  // test's own scene in that name's place.
  void stubScene(const std::string& name);
  void stubScene(const std::string& name, eng::SceneFactory make);
  // Enters a scene by name and runs the frame in which it is built.
  void enter(const std::string& scene);
  std::string scene() { return app_->scenes().currentName(); }

  void advance(double ms) { app_->advance(ms); }
  void frame() { app_->step(); }
  bool tap(const std::string& name);  // false when nothing shown has that name
  void tapAt(double x, double y);
  void key(const std::string& k);

  eng::Ref<eng::DisplayObject> find(const std::string& name, bool shownOnly = false) {
    return app_->stage().find(name, shownOnly);
  }
  bool shown(const std::string& name) { return bool(find(name, true)); }
  // A screenshot kept for a person to look at: in $PALVIRON_SHOTS, else the build's shots folder.
  std::filesystem::path shot(const std::string& name);

  const eng::AudioLog& audioLog() { return app_->audio().log(); }
  // Audio log entries of one operation ("play", "stop", ...) on a file (empty: any file).
  size_t countAudio(const std::string& op, const std::string& file = {});

 private:
  TempDir docs_;
  std::unique_ptr<eng::App> app_;
  std::vector<std::unique_ptr<SceneStub>> stubs_;
};

}  // namespace testing_support
