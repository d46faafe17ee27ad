/*
 * Fits text by stepping its font size down, and rows by a scale factor.
 */
#include "rounds/mechanics/fit.h"

namespace rounds {

void fitText(eng::Text& t, const std::string& text, double size, double smallest, double width) {
  auto outside = [&] { return t.overflows() || (width > 0 && t.textWidth() > width); };
  t.setText(text);
  t.setSize(size);
  // At `smallest` the loop ends even if the text still overflows.
  for (double s = size - 1; outside() && s >= smallest; s -= 1) t.setSize(s);
}

double fitScale(double width, double room) { return width > room && width > 0 ? room / width : 1; }

}  // namespace rounds
