// What the front end's scenes share: the text colours of plaques and score tables.
#pragma once
#include "engine/types.h"

namespace frontend {

inline constexpr eng::Color plaqueBlue{0, 0, 0.2f, 1};
inline constexpr eng::Color tableGold{0.85f, 0.7f, 0.2f, 1};

}  // namespace frontend
