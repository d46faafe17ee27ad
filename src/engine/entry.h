// The game's entry point, registered by the game code and called by the program and the tests.
#pragma once
#include <functional>

namespace eng {

class App;

std::function<void(App&)>& gameEntry();

struct EntryRegistrar {
  explicit EntryRegistrar(std::function<void(App&)> fn) { gameEntry() = std::move(fn); }
};

}  // namespace eng
