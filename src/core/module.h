// The loaded-module cache of a display module: the first load builds it, every later load
// returns the same object, and an unload drops it so the next load builds it afresh from the
// saved tables. A module derives from Module<itself> and befriends it (its constructor is private).
// A module lives no longer than the app that built it.
#pragma once
#include <memory>

#include "engine/app.h"

namespace core {

template <class T>
class Module {
 public:
  static T& load() {
    if (!cache()) {
      cache().reset(new T());
      // Built of the app that runs now, it goes when that app ends: a later app in the same
      // program (a restart) builds its own instead of meeting pieces of a stage that is gone.
      if (eng::hasApp()) eng::app().atEnd(&cache(), [] { unload(); });
    }
    return *cache();
  }
  static void unload() { cache().reset(); }
  static bool loaded() { return cache() != nullptr; }
  // What a caller does when it is done with the module: its clean-up, then the unload.
  // Safe when nothing is loaded.
  static void release() {
    if (!cache()) return;
    cache()->cleanUP();
    unload();
  }

 protected:
  static std::unique_ptr<T>& cache() {
    static std::unique_ptr<T> module;
    return module;
  }
};

}  // namespace core
