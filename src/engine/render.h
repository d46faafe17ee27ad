// What the display tree draws with. The SDL backend implements it for the window and for
// headless screenshots alike.
#pragma once
#include <string>
#include <vector>

#include "engine/types.h"

namespace eng {

class Text;

struct SrcRect {
  int x = 0, y = 0, w = -1, h = -1;  // w < 0: the whole picture
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Filled triangles, three content-space points each.
  virtual void triangles(const std::vector<Vec2>& pts, Color c) = 0;
  // A picture (or part of one) stretched over the local box x0, y0, w, h, transformed by m.
  virtual void picture(const std::string& path, SrcRect src, const Affine& m, double x0, double y0,
                       double w, double h, Color mod) = 0;
  virtual void text(const Text& t, const Affine& m, Color mod) = 0;
  // Drawing inside a content-space rectangle only, until the matching popClip; nested clips
  // intersect. A renderer without clipping draws everything.
  virtual void pushClip(double /*x0*/, double /*y0*/, double /*x1*/, double /*y1*/) {}
  virtual void popClip() {}
  // A filled rectangle over the local box x0, y0, w, h, transformed by m.
  virtual void rect(const Affine& m, double x0, double y0, double w, double h, Color c) = 0;
};

}  // namespace eng
