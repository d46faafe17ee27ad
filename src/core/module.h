// The loaded-module cache of a display module: the first load builds it, every later load
// returns the same object, and an unload drops it so the next load builds it afresh from the
// saved tables. A module derives from Module<itself> and befriends it (its constructor is private).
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
      // The module is made of the current app's display objects: it ends with that app.
      eng::app().atTeardown(&cache(), [] { cache().reset(); });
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
