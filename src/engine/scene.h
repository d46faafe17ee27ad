// Named scenes and the manager that changes between them.
//
// A scene object lives only while it is the current scene: every entry builds it, its view and
// its state afresh, and leaving destroys all of it, with every timer, transition and listener it
// started. Scenes hand over by name and pass nothing but what they saved.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/object.h"
#include "engine/events.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace eng {

class App;

class Scene {
 public:
  Scene();
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The manager's events, in this order on every entry: create (the static background), show
  // (everything else); on leaving: hide, then destroy.
  virtual void create() {}
  virtual void show() {}
  virtual void hide() {}
  virtual void destroy() {}

  // Scripted play (the `play` script command): the names of the shown objects a player would tap
  // next, in this order, to play the scene towards a win (or towards a loss); empty while the
  // scene waits for nothing from the player. Lets a script play drawn content it cannot know.
  // A move "drag NAME X Y" drags the named object from its centre to the content point X, Y.
  virtual std::vector<std::string> playMoves(bool win) {
    (void)win;
    return {};
  }

  const std::string& sceneName() const { return name_; }
  Group& view() { return *view_; }
  App& app() { return *app_; }

  // Owned by the scene and cleared when it is left, whatever the scene's own clean-up did.
  Timers timers;
  Tweens tweens;
  Listeners listeners;

 private:
  friend class SceneManager;
  std::string name_;
  std::shared_ptr<Group> view_;
  App* app_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// The program-wide table of scene factories, filled by static registration.
std::map<std::string, SceneFactory>& sceneRegistry();

struct SceneRegistrar {
  SceneRegistrar(const char* name, SceneFactory f) { sceneRegistry()[name] = std::move(f); }
};

#define ENG_SCENE_CAT2(a, b) a##b
#define ENG_SCENE_CAT(a, b) ENG_SCENE_CAT2(a, b)
// Registers a scene class under its name: ENG_REGISTER_SCENE("menu", Menu);
#define ENG_REGISTER_SCENE(NAME, CLASS)                                             \
  static ::eng::SceneRegistrar ENG_SCENE_CAT(sceneRegistrar_, __COUNTER__)(NAME, [] { \
    return std::unique_ptr<::eng::Scene>(new CLASS());                               \
  })

class SceneManager {
 public:
  explicit SceneManager(App& app, Group& layer) : app_(app), layer_(layer) {}
  ~SceneManager();

  // Asks for a change; it happens at the end of the current frame step, never inside a callback.
  void gotoScene(const std::string& name);
  // Drops any cached state of a scene; the current scene cannot be removed.
  void removeScene(const std::string& name);
  void removeAll();

  Scene* current() { return current_.get(); }
  std::string currentName() const { return current_ ? current_->name_ : std::string(); }
  bool pending() const { return !pending_.empty(); }
  bool has(const std::string& name) const;
  // Performs a pending change; returns its cost in ms of work (for the stats).
  double applyPending();
  // Called after every change with the new scene's name.
  std::function<void(const std::string&)> onChange;

 private:
  void leaveCurrent();
  App& app_;
  Group& layer_;
  std::unique_ptr<Scene> current_;
  std::string pending_;
};

}  // namespace eng
