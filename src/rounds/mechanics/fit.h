// Texts that must stay inside their boxes: a status line that takes any clue, an amount written
// into a box's label, the rate written on the rate plaque, the sum line on the bottom row.
#pragma once
#include <string>

#include "engine/display/text.h"

namespace rounds {

// Writes `text` at `size` and, while the laid-out text runs out of its box (wider than its wrap
// width or taller than its fixed height) or is wider than `width` (when given), takes the size
// down a unit at a time, not below `smallest`. A text that fits keeps `size`, so a box written
// again starts from its own size.
void fitText(eng::Text& t, const std::string& text, double size, double smallest = 12, double width = 0);

// The scale at which a row `width` wide fits `room`: 1 when it fits already.
double fitScale(double width, double room);

}  // namespace rounds
