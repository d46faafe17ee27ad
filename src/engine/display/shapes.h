// Filled shapes: rectangles, rounded rectangles, circles, lines and polygons.
#pragma once
#include "engine/display/object.h"

namespace eng {

class Shape : public DisplayObject {
 public:
  Color strokeColor{0, 0, 0, 0};
  double strokeWidth = 0;
  void setStrokeColor(Color c) { strokeColor = c; }

 protected:
  void drawOutline(Renderer& r, const Affine& m, float alpha, const std::vector<Vec2>& pts, bool closed);
  void drawFilled(Renderer& r, const Affine& m, float alpha, const std::vector<Vec2>& pts);
};

class Rect : public Shape {
 public:
  static std::shared_ptr<Rect> make() { return std::shared_ptr<Rect>(new Rect); }
  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "rect"; }

 protected:
  Rect() = default;
};

class RoundedRect : public Rect {
 public:
  static std::shared_ptr<RoundedRect> make() { return std::shared_ptr<RoundedRect>(new RoundedRect); }
  double cornerRadius = 0;
  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "roundedRect"; }

 private:
  RoundedRect() = default;
};

class Circle : public Shape {
 public:
  static std::shared_ptr<Circle> make() { return std::shared_ptr<Circle>(new Circle); }
  double radius() const { return width / 2; }
  void setRadius(double r) { width = height = 2 * r; }
  bool hitLocal(Vec2 p) const override;
  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "circle"; }

 private:
  Circle() = default;
};

// A polyline through points given relative to the first point (which sits at x, y).
class Line : public DisplayObject {
 public:
  static std::shared_ptr<Line> make() { return std::shared_ptr<Line>(new Line); }
  std::vector<Vec2> points;
  double lineWidth = 1;
  void append(Vec2 p) { points.push_back(p); }
  double left() const override;
  double top() const override;
  bool hitLocal(Vec2 p) const override;
  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "line"; }

 private:
  Line() = default;
};

// A filled polygon (convex or not) whose vertices are relative to its centre.
class Polygon : public Shape {
 public:
  static std::shared_ptr<Polygon> make() { return std::shared_ptr<Polygon>(new Polygon); }
  void setVertices(std::vector<Vec2> v);
  const std::vector<Vec2>& vertices() const { return verts_; }
  void draw(Renderer& r, const Affine& m, float alpha) override;
  const char* kind() const override { return "polygon"; }

 private:
  Polygon() = default;
  std::vector<Vec2> verts_;  // centred on the bounding box
};

// Splits a simple polygon into triangles (ear clipping); three points per triangle.
std::vector<Vec2> triangulate(const std::vector<Vec2>& polygon);

}  // namespace eng
