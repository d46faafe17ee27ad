/*
 * Parses hex colour strings into float channels, two digits to a channel.
 */
#include "engine/types.h"

namespace eng {

Color Color::hex(std::string_view s) {
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return {};
  auto nib = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  // Alpha keeps its 1 when only six digits are given: "#FF8000" gives 1, about 0.502, 0 and 1.
  float v[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    int hi = nib(s[2 * i]), lo = nib(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return {};
    v[i] = float(hi * 16 + lo) / 255.f;
  }
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace eng
