#include "corridor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pics {

bool parseCorridorCells(const std::string& cells, std::string& out, std::string* why) {
  out.clear();
  for (char c : cells) {
    if (c == ' ' || c == '/') continue;
    if (c != '#' && c != '.' && c != 'X' && c != 'D') {
      if (why) *why = std::string("corridor: unknown cell '") + c + "' (use # . X D)";
      return false;
    }
    out += c;
  }
  if (out.size() != 12) {
    if (why) *why = "corridor: needs twelve cells, got " + std::to_string(out.size());
    return false;
  }
  if (out[10] == '#' || out[10] == 'D') {
    if (why) *why = "corridor: the eye's own cell must be open";
    return false;
  }
  return true;
}

namespace {

struct Rgb {
  double r, g, b;
};
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb mul(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb mixc(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }
Rgb hex(std::uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

double hash2(int a, int b, int salt = 0) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth value noise for the stone's grain.
double noise(double x, double y) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  double fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = hash2(xi, yi, 7), b = hash2(xi + 1, yi, 7), c = hash2(xi, yi + 1, 7), d = hash2(xi + 1, yi + 1, 7);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

// The passage: every cell is one unit square; the ceiling stands 1.5 high.
constexpr double kCeiling = 1.5;
constexpr double kEye = 0.68;
constexpr double kEyeBack = 0.45;  // the eye stands near the back of its cell
constexpr double kFocal = 230;     // pixels per unit at one unit's distance

const Rgb kStone = hex(0xC9A063), kMortar = hex(0x5E4020), kFloor = hex(0x8C6A3C), kFloorJoint = hex(0x3B2A14);
const Rgb kCeil = hex(0x172554), kStar = hex(0xE8B931), kLapis = hex(0x1E40AF), kTurquoise = hex(0x14B8A6),
          kGold = hex(0xE8B931), kTorch = {1.0, 0.86, 0.66}, kDay = {1.0, 0.95, 0.8};

struct Grid {
  std::string cells;  // twelve cells, far row first
  // 0 open, 1 wall, 2 wall with the door. Columns -1..1 and rows 0..3 ahead come from the
  // cells; the passage runs on, straight and dark, past the farthest row.
  int kind(int s, int d) const {
    if (s < -1 || s > 1) return 1;
    if (d < 0) return s == 0 ? 0 : 1;
    if (d > 3) return (s == 0 && d < 9) ? 0 : 1;
    char c = cells[(3 - d) * 3 + (s + 1)];
    return c == '#' ? 1 : c == 'D' ? 2 : 0;
  }
  bool solid(int s, int d) const { return kind(s, d) != 0; }
  bool exitFloor(int s, int d) const { return s >= -1 && s <= 1 && d >= 0 && d <= 3 && cells[(3 - d) * 3 + (s + 1)] == 'X'; }
};

struct Scene {
  Grid g;
  double eyeZ;
  bool hasDoor = false;
  double doorX = 0, doorZ = 0;  // the centre of the door's opening, on the face towards the eye

  // Sandstone courses and blocks, continuous across faces. `along` runs along the face.
  Rgb wallColour(double along, double y, int kind, double faceCentre, double& emissive) const {
    emissive = 0;
    if (kind == 2) {
      // The exit: an arched opening onto daylight.
      double dx = along - faceCentre, halfW = 0.27, top = 1.0;
      bool inside = std::fabs(dx) < halfW && (y < top || (y - top) * (y - top) + dx * dx < halfW * halfW) && y > 0.0;
      if (inside) {
        emissive = 1;
        double t = std::clamp(y / (top + halfW), 0.0, 1.0);
        Rgb sky = mixc(hex(0xFFF4D6), hex(0x7DD3FC), t * 0.8);
        return sky;
      }
      // A gold frame round the opening.
      bool frame = std::fabs(dx) < halfW + 0.05 && (y < top || (y - top) * (y - top) + dx * dx < (halfW + 0.05) * (halfW + 0.05));
      if (frame) return mixc(kGold, hex(0xB7791F), 0.3);
    }
    // The painted frieze under the ceiling.
    if (y > kCeiling - 0.24 && y < kCeiling - 0.08) {
      double v = (y - (kCeiling - 0.24)) / 0.16;
      if (v < 0.12 || v > 0.88) return kGold;
      double u = along * 6;
      double cell = u - std::floor(u);
      bool zig = std::fabs(cell - 0.5) * 2 > std::fabs(v - 0.5) * 2 + 0.15;
      int k = static_cast<int>(std::floor(u));
      return zig ? (k % 2 ? kTurquoise : kLapis) * 0.95 : mixc(kGold, kStone, 0.35);
    }
    double course = y / 0.25;
    int row = static_cast<int>(std::floor(course));
    double fy = course - row;
    double shift = (row % 2) ? 0.25 : 0;
    double bu = (along + shift) / 0.5;
    int col = static_cast<int>(std::floor(bu));
    double fx = bu - col;
    const double mortar = 0.045;
    if (fy < mortar * 2 || fx < mortar) return kMortar;
    double shade = 0.88 + 0.2 * hash2(row, col, 3);
    double grain = 0.9 + 0.16 * noise(along * 18, y * 18) + 0.05 * noise(along * 60, y * 60);
    Rgb c = kStone * (shade * grain);
    // A lighter lip along each block's top edge and a darker foot, so the courses read.
    if (fy > 0.9) c = c * 1.08;
    if (fy < 0.2) c = c * (0.88 + 0.6 * fy);
    return c;
  }

  Rgb floorColour(double x, double z) const {
    double u = x / 0.5 + 0.5, v = z / 0.5;
    int ix = static_cast<int>(std::floor(u)), iz = static_cast<int>(std::floor(v));
    double fx = u - ix, fz = v - iz;
    if (fx < 0.04 || fz < 0.04) return kFloorJoint;
    double shade = 0.85 + 0.22 * hash2(ix, iz, 5);
    Rgb c = kFloor * (shade * (0.9 + 0.18 * noise(x * 14, z * 14)));
    int cs = static_cast<int>(std::floor(x + 0.5)), cd = static_cast<int>(std::floor(z + 0.5));
    if (g.exitFloor(cs, cd)) {
      // The exit's floor: a gold sun inlaid in the middle of the cell.
      double dx = x - cs, dz = z - cd, r = std::sqrt(dx * dx + dz * dz);
      if (r < 0.2) c = mixc(kGold, hex(0xFFF4D6), 0.3 * (1 - r / 0.2));
      else if (r < 0.36 && std::fmod(std::atan2(dz, dx) + 10 * M_PI, M_PI / 6) < M_PI / 14) c = kGold * 0.9;
    }
    return c;
  }

  Rgb ceilingColour(double x, double z) const {
    Rgb c = kCeil * (0.9 + 0.2 * noise(x * 8, z * 8));
    double u = x * 7, v = z * 7;
    int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
    if (hash2(iu, iv, 11) > 0.72) {
      double sx = u - iu - 0.5, sz = v - iv - 0.5;
      double r = std::sqrt(sx * sx + sz * sz);
      // Five-pointed stars, as painted on tomb ceilings.
      double a = std::atan2(sz, sx) * 5;
      double edge = 0.16 + 0.08 * std::cos(a);
      if (r < edge) c = kStar;
    }
    return c;
  }

  // The light that reaches a point: the torch carried at the eye, fading with distance, and the
  // daylight from the exit's door.
  double torch(double dist, double facing) const {
    return 1.2 * std::exp(-0.34 * dist) * (0.35 + 0.65 * facing) + 0.04;
  }
  Rgb daylight(double x, double y, double z) const {
    if (!hasDoor) return {0, 0, 0};
    double dx = x - doorX, dy = y - 0.7, dz = z - doorZ;
    double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    return kDay * (1.4 * std::exp(-1.3 * d));
  }

  Rgb trace(double u, double v) const {
    const double ex = 0, ey = kEye, ez = eyeZ;
    const double len = std::sqrt(u * u + v * v + 1);
    double tPlane = 1e9;
    bool ceiling = false;
    if (v < 0) tPlane = ey / -v;
    else if (v > 0) tPlane = (kCeiling - ey) / v, ceiling = true;

    int ix = static_cast<int>(std::floor(ex + 0.5)), iz = static_cast<int>(std::floor(ez + 0.5));
    int stepX = u > 0 ? 1 : -1;
    double tMaxX = u == 0 ? 1e9 : ((ix + 0.5 * stepX) - ex) / u;
    double tDeltaX = u == 0 ? 1e9 : 1 / std::fabs(u);
    double tMaxZ = (iz + 0.5) - ez;
    double t = 0;
    bool sideX = false;
    bool hit = false;
    for (int i = 0; i < 48; ++i) {
      if (tMaxX < tMaxZ) {
        ix += stepX;
        t = tMaxX;
        tMaxX += tDeltaX;
        sideX = true;
      } else {
        iz += 1;
        t = tMaxZ;
        tMaxZ += 1;
        sideX = false;
      }
      if (t > tPlane) break;
      if (g.solid(ix, iz)) {
        hit = true;
        break;
      }
    }
    Rgb colour;
    double dist;
    if (hit && t <= tPlane) {
      double px = ex + t * u, py = ey + t * v, pz = ez + t;
      dist = t * len;
      int kind = g.kind(ix, iz);
      double along, f, emissive;
      double facing;
      // Which neighbours meet this face at its two ends, for corners and edges.
      int n0s, n0d, n1s, n1d, out;  // out: the step off the face, towards the eye
      if (sideX) {
        along = pz;
        f = pz - (iz - 0.5);
        facing = std::fabs(u) / len;
        out = -stepX;
        n0s = ix, n0d = iz - 1, n1s = ix, n1d = iz + 1;
      } else {
        along = px;
        f = px - (ix - 0.5);
        facing = 1 / len;
        out = 0;
        n0s = ix - 1, n0d = iz, n1s = ix + 1, n1d = iz;
      }
      colour = wallColour(along, py, kind, sideX ? 0 : ix, emissive);
      if (emissive > 0) return colour;
      double shade = 1;
      // Shadowed inner corners, a dark line down every outer corner.
      double pxw = 1.8 * dist / kFocal;  // about two pixels, in units
      auto corner = [&](int ns, int nd, double fd) {
        if (!g.solid(ns, nd)) {
          if (fd < pxw) shade *= 0.3;
          else if (fd < 2.5 * pxw) shade *= 1.12;
          return;
        }
        int fs = sideX ? ns + out : ns, fdz = sideX ? nd : nd - 1;
        if (g.solid(fs, fdz)) shade *= 1 - 0.5 * std::exp(-fd / 0.09);
      };
      corner(n0s, n0d, f);
      corner(n1s, n1d, 1 - f);
      shade *= 1 - 0.45 * std::exp(-py / 0.07);
      shade *= 1 - 0.35 * std::exp(-(kCeiling - py) / 0.05);
      Rgb lit = kTorch * torch(dist, facing) + daylight(px, py, pz);
      colour = mul(colour * shade, lit);
    } else if (tPlane < 1e8) {
      double px = ex + tPlane * u, pz = ez + tPlane, py = ceiling ? kCeiling : 0;
      dist = tPlane * len;
      double facing = std::fabs(v) / len;
      colour = ceiling ? ceilingColour(px, pz) : floorColour(px, pz);
      // The floor and ceiling darken where they meet the walls.
      int cs = static_cast<int>(std::floor(px + 0.5)), cd = static_cast<int>(std::floor(pz + 0.5));
      double fx = px - (cs - 0.5), fz = pz - (cd - 0.5);
      double shade = 1;
      if (g.solid(cs - 1, cd)) shade *= 1 - 0.5 * std::exp(-fx / 0.08);
      if (g.solid(cs + 1, cd)) shade *= 1 - 0.5 * std::exp(-(1 - fx) / 0.08);
      if (g.solid(cs, cd + 1)) shade *= 1 - 0.5 * std::exp(-(1 - fz) / 0.08);
      Rgb lit = kTorch * torch(dist, 0.3 + 0.7 * facing) + daylight(px, py, pz);
      colour = mul(colour * shade, lit);
    } else {
      colour = {0, 0, 0};
    }
    return colour;
  }
};

}  // namespace

void drawCorridor(unsigned char* data, int w, int h, int stride, const std::string& cells, double step) {
  Scene sc;
  sc.g.cells = cells;
  sc.eyeZ = -kEyeBack + std::clamp(step, 0.0, 1.0);
  for (int d = 0; d <= 3; ++d)
    for (int s = -1; s <= 1; ++s)
      if (sc.g.kind(s, d) == 2) {
        sc.hasDoor = true;
        sc.doorX = s;
        sc.doorZ = d - 0.5;
      }
  const int ss = 3;  // samples a side
  for (int py = 0; py < h; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(py) * stride);
    for (int px = 0; px < w; ++px) {
      Rgb acc{0, 0, 0};
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          double u = (px + (sx + 0.5) / ss - w / 2.0) / kFocal;
          double v = (h / 2.0 - (py + (sy + 0.5) / ss)) / kFocal;
          acc = acc + sc.trace(u, v);
        }
      acc = acc * (1.0 / (ss * ss));
      auto ch = [](double x) {
        // A soft shoulder instead of a hard clip where the daylight is brightest.
        x = x < 0.8 ? x : 0.8 + 0.2 * (1 - std::exp(-(x - 0.8) / 0.2));
        return static_cast<std::uint32_t>(std::clamp(x, 0.0, 1.0) * 255 + 0.5);
      };
      row[px] = 0xFF000000u | (ch(acc.r) << 16) | (ch(acc.g) << 8) | ch(acc.b);
    }
  }
}

}  // namespace pics
