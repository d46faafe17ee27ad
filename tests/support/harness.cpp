/*
 * Runs the app headless over a temporary documents directory and drives it for tests. A test
 * prepares documents and stubs, enters a scene, then taps or advances the clock and reads back
 * what was saved or shown. Scene stubs change the global scene registry, so their lifetime is tied
 * to the harness and undone in its destructor.
 */
#include "support/harness.h"

#include <cstdlib>
#include <fstream>

#include "engine/display/text.h"
#include "engine/entry.h"
#include "engine/headless/script.h"
#include "engine/log.h"

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the template has to be a writable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "palviron-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code is used because a destructor must not throw.
  std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions o) {
  eng::setLogQuiet(true);
  eng::AppOptions opts;
  opts.headless = true;
  opts.resourceDir = o.resourceDir;
  opts.documentsDir = docs_.path();
  opts.screenWidth = o.screenWidth;
  opts.screenHeight = o.screenHeight;
  opts.strictResources = o.strictResources;
  // docs_ is declared before app_, so its directory already exists here and is removed only after
  // the app has gone.
  app_ = std::make_unique<eng::App>(opts);
  app_->seed(o.seed);
}

Harness::~Harness() {
  // The app goes first, while the stubbed factories are still registered and the documents
  // directory still exists.
  app_.reset();
  // Restored newest first, so a scene stubbed twice gets its real factory back.
  while (!stubs_.empty()) stubs_.pop_back();
}

void Harness::stubScene(const std::string& name) { stubs_.push_back(std::make_unique<SceneStub>(name)); }
void Harness::stubScene(const std::string& name, eng::SceneFactory make) {
  stubs_.push_back(std::make_unique<SceneStub>(name, std::move(make)));
}

void Harness::writeDoc(const std::string& name, const std::string& text) {
  // What the scenes saved reaches the disk first, so that no save still on its way overwrites it.
  app_->files().flush();
  auto p = docs_.path() / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

void Harness::writeTable(const std::string& name, const eng::Json& table) { writeDoc(name, table.dump()); }

std::optional<std::string> Harness::readDoc(const std::string& name) const {
  return app_->files().read(eng::Dir::documents, name);
}

std::optional<eng::Json> Harness::table(const std::string& name) const { return app_->files().loadTable(name); }

void Harness::startGame() {
  if (!eng::gameEntry()) throw std::runtime_error("no game entry registered");
  eng::gameEntry()(*app_);
  app_->step();
}

void Harness::freshSave() {
  startGame();
  // Allows up to 600 steps of 100 ms, one minute of virtual time, before giving up.
  for (int i = 0; i < 600 && scene() != "logoScreen"; ++i) advance(100);
  if (scene() != "logoScreen") throw std::runtime_error("the first start did not reach the logo screen");
}

void Harness::enter(const std::string& scene) {
  app_->gotoScene(scene);
  app_->step();
}

bool Harness::tap(const std::string& name) { return eng::tapNamed(*app_, name); }

void Harness::tapAt(double x, double y) { eng::tapAt(*app_, x, y); }

void Harness::key(const std::string& k) {
  // Press and release both arrive before the single frame that follows.
  app_->key(k, true);
  app_->key(k, false);
  app_->step();
}

std::filesystem::path Harness::shot(const std::string& name) {
  const char* dir = std::getenv("PALVIRON_SHOTS");
  // An empty variable counts as unset, so the build's folder is used.
  std::filesystem::path p = std::filesystem::path(dir && *dir ? dir : PALVIRON_SHOTS_DIR) / (name + ".png");
  if (!app_->screenshot(p)) throw std::runtime_error("could not write " + p.string());
  return p;
}

size_t Harness::countAudio(const std::string& op, const std::string& file) {
  size_t n = 0;
  for (auto& e : app_->audio().log())
    if (e.op == op && (file.empty() || e.file == file)) ++n;
  return n;
}

namespace {
// Shows its name, so that a screenshot or a script can tell it from the real scene.
class PlainScene : public eng::Scene {
 public:
  void create() override {
    view().text({.text = "STAND-IN " + sceneName(), .x = app().contentWidth() / 2, .y = app().contentHeight() / 2,
                 .size = 40, .name = "standin"});
  }
};
}  // namespace

SceneStub::SceneStub(std::string name)
    : SceneStub(std::move(name), [] { return std::unique_ptr<eng::Scene>(new PlainScene()); }) {}

// Saves whatever factory is registered now, which may be another stub's. Stubs of one name
// therefore nest and must be removed in reverse order.
SceneStub::SceneStub(std::string name, eng::SceneFactory make) : name_(std::move(name)) {
  auto& reg = eng::sceneRegistry();
  if (auto it = reg.find(name_); it != reg.end()) {
    had_ = true;
    saved_ = it->second;
  }
  reg[name_] = std::move(make);
}

SceneStub::~SceneStub() {
  auto& reg = eng::sceneRegistry();
  // A name that had no scene before is erased, so that it does not linger as an empty factory.
  if (had_) reg[name_] = saved_;
  else reg.erase(name_);
}

}  // namespace testing_support
