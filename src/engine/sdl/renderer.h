// The display tree drawn through an SDL renderer (accelerated in the window, software headless).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/lru.h"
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

  // Decodes the pictures among `paths` that are not held yet, several at once on worker threads,
  // and keeps them for the frame being drawn (call between begin and the drawing).
  void prefetch(const std::vector<std::string>& paths);
  // The bytes the decoded pictures hold, and how many there are.
  size_t pictureBytes() const { return textures_.bytes(); }
  size_t pictureCount() const { return textures_.size(); }

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    unsigned mod = 0xffffffff;  // the colour and alpha modulation now set on the texture
  };
  struct TextTex {
    Tex t;
    unsigned version = 0;
    int px = 0;
    long lastFrame = 0;
  };
  Tex& texture(const std::string& path);
  // Makes the texture of a decoded picture (freed here) and keeps it; nullptr surfaces are
  // remembered as unreadable.
  Tex& keep(const std::string& path, struct SDL_Surface* s);
  // A picture file decoded into the renderer's pixel format (safe on any thread); nullptr when
  // it cannot be read.
  struct SDL_Surface* decode(const std::string& file) const;
  void quad(Tex& t, SrcRect src, const Affine& m, double x0, double y0, double w, double h, Color mod);
  SDL_Renderer* r_;
  App& app_;
  LetterBox view_;
  uint32_t textureFormat_ = 0;  // the renderer's preferred texture format (0: any)
  // Pictures stay decoded across scenes, least recently drawn given up first past the limit.
  ByteLru<std::string, Tex> textures_;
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
