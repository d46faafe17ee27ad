/*
 * Changes scenes in two steps: gotoScene notes a name, and applyPending later tears down the
 * current scene and builds the next from its registered factory. A gotoScene made inside create or
 * show therefore waits for the following applyPending.
 */
#include "engine/scene.h"

#include <chrono>

#include "engine/app.h"
#include "engine/log.h"

namespace eng {

// The view is set only after construction, so a scene's constructor must not call view().
Scene::Scene() : app_(&eng::app()) {}

std::map<std::string, SceneFactory>& sceneRegistry() {
  // Built on first use, so registrars may run in any order during static initialisation.
  static std::map<std::string, SceneFactory> registry;
  return registry;
}

namespace {

const SceneFactory* factoryFor(const std::string& name) {
  if (auto it = sceneRegistry().find(name); it != sceneRegistry().end()) return &it->second;
  return nullptr;
}

}  // namespace

SceneManager::~SceneManager() { removeAll(); }

void SceneManager::gotoScene(const std::string& name) {
  // Checking here lets applyPending use the factory without a null test. A later valid request
  // replaces an earlier one.
  if (!has(name)) {
    logError("no scene named \"" + name + "\"");
    if (app_.headless()) throw std::runtime_error("no scene named \"" + name + "\"");
    return;
  }
  pending_ = name;
}

bool SceneManager::has(const std::string& name) const { return factoryFor(name) != nullptr; }

void SceneManager::removeScene(const std::string&) {
  // Scenes keep nothing between visits, so there is nothing cached to drop.
}

void SceneManager::removeAll() {
  pending_.clear();
  leaveCurrent();
}

void SceneManager::leaveCurrent() {
  if (!current_) return;
  // Emptied first, so current() is null during hide and destroy, and a nested removeAll does not
  // leave the scene twice.
  std::unique_ptr<Scene> old = std::move(current_);
  old->hide();
  old->timers.cancelAll();
  old->tweens.cancelAll();
  old->listeners.removeAll();
  old->destroy();  // the view is still there for the scene's last look at it
  if (old->view_) old->view_->removeSelf();
  old.reset();
}

double SceneManager::applyPending() {
  if (pending_.empty()) return 0;
  auto t0 = std::chrono::steady_clock::now();
  std::string name = std::move(pending_);
  pending_.clear();
  leaveCurrent();
  auto scene = (*factoryFor(name))();
  scene->name_ = name;
  scene->view_ = Group::make();
  scene->view_->name = name;
  layer_.insert(Ref<DisplayObject>(std::static_pointer_cast<DisplayObject>(scene->view_)));
  current_ = std::move(scene);
  current_->create();
  // create may have called removeAll, which leaves no scene to show.
  if (current_) current_->show();
  if (onChange) onChange(name);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace eng
