// A tiny resource directory made at test time: the font, two pictures, a sprite sheet, a sound.
#pragma once
#include <filesystem>

#include "support/harness.h"

namespace testing_support {

class FixtureResources {
 public:
  FixtureResources();
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace testing_support
