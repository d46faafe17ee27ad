// The display tree drawn through an SDL renderer (accelerated in the window, software headless).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/render.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderer : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* r, App& app);
  ~SdlRenderer() override;

  void begin(const LetterBox& view);
  void end();

  void triangles(const std::vector<Vec2>& pts, Color c) override;
  void picture(const std::string& path, SrcRect src, const Affine& m, double x0, double y0, double w,
               double h, Color mod) override;
  void text(const Text& t, const Affine& m, Color mod) override;
  void rect(const Affine& m, double x0, double y0, double w, double h, Color c) override;
  void pushClip(double x0, double y0, double x1, double y1) override;
  void popClip() override;

  long drawCalls() const { return drawCalls_; }

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    unsigned mod = 0xffffffff;  // the colour and alpha modulation now set on the texture
    long lastFrame = 0;         // the last frame that drew it
  };
  struct TextTex {
    Tex t;
    unsigned version = 0;
    int px = 0;
    long lastFrame = 0;
  };
  Tex& texture(const std::string& path);
  void quad(Tex& t, SrcRect src, const Affine& m, double x0, double y0, double w, double h, Color mod);
  SDL_Renderer* r_;
  App& app_;
  LetterBox view_;
  std::map<std::string, Tex> textures_;
  std::map<uint64_t, TextTex> texts_;
  Tex placeholder_;
  long frame_ = 0;
  long drawCalls_ = 0;
  struct ClipBox {
    int x = 0, y = 0, w = 0, h = 0;  // output pixels
  };
  std::vector<ClipBox> clips_;
};

}  // namespace eng
