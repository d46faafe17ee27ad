// Small value types shared across the platform layer.
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

namespace eng {

struct Vec2 {
  double x = 0, y = 0;
};

// A colour with channels from 0 to 1, as the game's tables give them.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color grey(float v, float alpha = 1) { return {v, v, v, alpha}; }
  // "#RRGGBB" or "#RRGGBBAA"; white when malformed.
  static Color hex(std::string_view s);
  bool operator==(const Color&) const = default;
};

// A 2D affine transform: [a c e; b d f].
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotate(double degrees) {
    double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Affine inverse() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
  }
};

}  // namespace eng
