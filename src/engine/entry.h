// The game's entry point, registered by the game code and called by the program and the tests.
#pragma once
#include <functional>

namespace eng {

class App;

std::function<void(App&)>& gameEntry();

struct EntryRegistrar {
  explicit EntryRegistrar(std::function<void(App&)> fn) { gameEntry() = std::move(fn); }
};

// What a start straight at a scene (the program's --scene) runs before entering it: the part of
// the game's start-up that every scene expects in place (system interface, device listeners).
std::function<void(App&)>& sceneEntry();

struct SceneEntryRegistrar {
  explicit SceneEntryRegistrar(std::function<void(App&)> fn) { sceneEntry() = std::move(fn); }
};

}  // namespace eng
