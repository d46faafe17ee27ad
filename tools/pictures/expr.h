// Values, colours and the small arithmetic language of recipes ({...} in a token).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pics {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

// "#RRGGBB", "#RRGGBBAA", or one of the names white, black, transparent.
std::optional<Color> parseColor(const std::string& text);
std::string formatColor(const Color& c);

// A colour, or a colour function such as shade(#10B981,0.3) or alpha(white,0.5), evaluated.
std::optional<Color> resolveColor(const std::string& text);

// Numbers print without a fraction when whole, else with up to four decimals.
std::string formatNumber(double v);
std::optional<double> parseNumber(const std::string& text);

// Looks a variable up; returns nullopt when it is not defined.
using Lookup = std::function<std::optional<std::string>(const std::string&)>;

// Evaluates an expression and returns its value as text. Throws std::runtime_error with a
// readable reason on a fault.
std::string evaluate(const std::string& expr, const Lookup& lookup);

// Replaces $name, ${name} and {expression} in a piece of recipe text. `\$`, `\{` and `\}` stand for
// the characters themselves.
std::string substitute(const std::string& text, const Lookup& lookup);

}  // namespace pics
