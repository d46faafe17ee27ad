/*
 * Turns shapes into lists of triangles, three points each, and hands them to the renderer; a plain
 * rectangle's fill goes through the renderer's rect call instead. Rounded rectangles, circles and
 * polygons build a ring of points for drawFilled, which triangulates the fill, maps it and then
 * strokes the closed outline over it. Points stay in the shape's own units until the matrix is
 * applied as the last step, so stroke widths scale with the shape. Line strokes its open run of
 * points and takes its colour from fill.
 */
#include "engine/display/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render.h"

namespace eng {
namespace {

Color withAlpha(Color c, float a) {
  c.a *= a;
  return c;
}

// Quads along a polyline, two triangles per segment, plus round-ish joins by overlap.
std::vector<Vec2> strokeTriangles(const std::vector<Vec2>& pts, double width, bool closed, const Affine& m) {
  std::vector<Vec2> out;
  size_t n = pts.size();
  if (n < 2 || width <= 0) return out;
  double hw = width / 2;
  // A closed ring has one more segment than an open run, from the last point back to the first;
  // the modulo below makes that wrap.
  size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Repeated points give a zero length, which the divisions below could not take.
    if (len == 0) continue;
    double nx = -dy / len * hw, ny = dx / len * hw;
    // Extend each segment by half the width so corners close.
    double ex = dx / len * hw, ey = dy / len * hw;
    // For a segment from (0,0) to (10,0) of width 2, the corners come out as (-1,1), (11,1),
    // (11,-1) and (-1,-1).
    Vec2 p0{a.x - ex + nx, a.y - ey + ny}, p1{b.x + ex + nx, b.y + ey + ny};
    Vec2 p2{b.x + ex - nx, b.y + ey - ny}, p3{a.x - ex - nx, a.y - ey - ny};
    for (Vec2 q : {p0, p1, p2, p0, p2, p3}) out.push_back(m.apply(q));
  }
  return out;
}

// Twice the signed area of the triangle o, a, b: the sign tells which way it turns, and zero means
// the points are in line.
double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  // Works for either winding; a point on an edge gives a zero and counts as inside.
  return !(neg && pos);
}

}  // namespace

std::vector<Vec2> triangulate(const std::vector<Vec2>& poly) {
  std::vector<Vec2> out;
  size_t n = poly.size();
  if (n < 3) return out;
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 &p = poly[i], &q = poly[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  // The sign of the shoelace sum gives the winding, so the corner test below works for rings
  // listed in either direction.
  double orient = area >= 0 ? 1 : -1;
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < 10 * n) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      // Corners in line with their neighbours are passed over here too, as their cross product is
      // zero.
      if (cross(a, b, c) * orient <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (inTriangle(poly[j], a, b, c)) { empty = false; break; }
      }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      // Each clipped ear removes one vertex and adds one triangle, so a square yields one ear and
      // then one closing triangle, six points in all.
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate: fall back to a fan of what is left
  }
  // With three vertices left this adds just the last triangle.
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {poly[idx[0]], poly[idx[i]], poly[idx[i + 1]]});
  return out;
}

void Shape::drawFilled(Renderer& r, const Affine& m, float alpha, const std::vector<Vec2>& pts) {
  if (fill.a > 0) {
    auto tris = triangulate(pts);
    for (auto& p : tris) p = m.apply(p);
    r.triangles(tris, withAlpha(fill, alpha));
  }
  if (strokeWidth > 0 && strokeColor.a > 0) drawOutline(r, m, alpha, pts, true);
}

void Shape::drawOutline(Renderer& r, const Affine& m, float alpha, const std::vector<Vec2>& pts, bool closed) {
  r.triangles(strokeTriangles(pts, strokeWidth, closed, m), withAlpha(strokeColor, alpha));
}

void Rect::draw(Renderer& r, const Affine& m, float alpha) {
  double l = left(), t = top();
  if (fill.a > 0) r.rect(m, l, t, width, height, withAlpha(fill, alpha));
  if (strokeWidth > 0 && strokeColor.a > 0)
    drawOutline(r, m, alpha, {{l, t}, {l + width, t}, {l + width, t + height}, {l, t + height}}, true);
}

void RoundedRect::draw(Renderer& r, const Affine& m, float alpha) {
  double l = left(), t = top();
  // The radius can't pass half the shorter side: a 100 by 40 box asked for 30 gets 20.
  double rad = std::clamp(cornerRadius, 0.0, std::min(width, height) / 2);
  if (rad <= 0) return Rect::draw(r, m, alpha);
  std::vector<Vec2> pts;
  const int steps = 8;
  // Each corner holds its arc's centre and start angle in degrees. With y growing downwards the
  // arcs join up in ring order, nine points each, 36 in all.
  struct Corner { double cx, cy, a0; } corners[4] = {
      {l + width - rad, t + rad, -90}, {l + width - rad, t + height - rad, 0},
      {l + rad, t + height - rad, 90}, {l + rad, t + rad, 180}};
  for (auto& c : corners)
    for (int i = 0; i <= steps; ++i) {
      double a = (c.a0 + 90.0 * i / steps) * M_PI / 180;
      pts.push_back({c.cx + rad * std::cos(a), c.cy + rad * std::sin(a)});
    }
  drawFilled(r, m, alpha, pts);
}

bool Circle::hitLocal(Vec2 p) const {
  double cx = left() + width / 2, cy = top() + height / 2;
  return std::hypot(p.x - cx, p.y - cy) <= radius();
}

void Circle::draw(Renderer& r, const Affine& m, float alpha) {
  double cx = left() + width / 2, cy = top() + height / 2, rad = radius();
  // Larger circles get more sides, within limits: radius 10 gives 16, radius 50 gives 40 and
  // radius 200 gives 96.
  int steps = std::clamp(int(rad * 0.8), 16, 96);
  std::vector<Vec2> pts;
  for (int i = 0; i < steps; ++i) {
    double a = 2 * M_PI * i / steps;
    pts.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
  }
  drawFilled(r, m, alpha, pts);
}

double Line::left() const {
  // Starting from 0 keeps the line's origin inside its box even when every point lies to the right
  // of it.
  double v = 0;
  for (auto& p : points) v = std::min(v, p.x);
  return v;
}

double Line::top() const {
  double v = 0;
  for (auto& p : points) v = std::min(v, p.y);
  return v;
}

bool Line::hitLocal(Vec2 p) const {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The nearest spot on the segment, as a fraction held to 0..1 so that the ends are round; a
    // zero-length segment is tested as a point.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    // Thin lines can still be hit up to 2 units away.
    if (std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= std::max(lineWidth / 2, 2.0)) return true;
  }
  return false;
}

void Line::draw(Renderer& r, const Affine& m, float alpha) {
  Color c = fill;
  c.a *= alpha;
  r.triangles(strokeTriangles(points, lineWidth, false, m), c);
}

void Polygon::setVertices(std::vector<Vec2> v) {
  if (v.empty()) {
    verts_.clear();
    width = height = 0;
    return;
  }
  double x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
  for (auto& p : v) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Vertices (0,0), (10,0), (10,20) have their box centre at (5,10) and are stored as (-5,-10),
  // (5,-10), (5,10), with a size of 10 by 20. The object's x and y stay as they were.
  for (auto& p : v) p = {p.x - cx, p.y - cy};
  verts_ = std::move(v);
  width = x1 - x0;
  height = y1 - y0;
}

void Polygon::draw(Renderer& r, const Affine& m, float alpha) {
  // Vertices are about the box centre; the anchor shifts the box.
  Affine shift = Affine::translate(left() + width / 2, top() + height / 2);
  drawFilled(r, m * shift, alpha, verts_);
}

}  // namespace eng
