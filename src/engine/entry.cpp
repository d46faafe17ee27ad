/*
 * Holds both entry functions in local statics, constructed before a static registrar assigns them.
 */
#include "engine/entry.h"

namespace eng {

std::function<void(App&)>& gameEntry() {
  static std::function<void(App&)> entry;
  return entry;
}

std::function<void(App&)>& sceneEntry() {
  static std::function<void(App&)> entry;
  return entry;
}

}  // namespace eng
