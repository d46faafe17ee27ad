#include "engine/sdl/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/display/text.h"
#include "engine/log.h"

namespace eng {
namespace {

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, App& app)
    : r_(r), app_(app), textures_(app.options().pictureCacheBytes, [](Tex& t) {
        if (t.tex) SDL_DestroyTexture(t.tex);
      }) {
  // Once here, so that decoding on worker threads finds the loaders ready.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Pictures are converted to the renderer's own pixel format while they decode, off the main
  // thread, so that making the texture is a plain copy.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r_, &info) == 0 && info.num_texture_formats > 0) textureFormat_ = info.texture_formats[0];
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // A visible placeholder for pictures the build did not make: magenta and black checks.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      Uint32 c = ((x / 4 + y / 4) % 2) ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 255);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
    }
  placeholder_.tex = SDL_CreateTextureFromSurface(r_, s);
  placeholder_.w = placeholder_.h = 16;
  SDL_FreeSurface(s);
}

SdlRenderer::~SdlRenderer() {
  textures_.clear();
  for (auto& [k, t] : texts_)
    if (t.t.tex) SDL_DestroyTexture(t.t.tex);
  if (placeholder_.tex) SDL_DestroyTexture(placeholder_.tex);
}

void SdlRenderer::begin(const LetterBox& view) {
  view_ = view;
  ++frame_;
  drawCalls_ = 0;
  clips_.clear();
  SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::end() {
  if (!clips_.empty()) {
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
  }
  // Text textures not drawn for three seconds are dropped; they are remade when shown again.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastFrame > 90) {
      if (it->second.t.tex) SDL_DestroyTexture(it->second.t.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

SdlRenderer::Tex& SdlRenderer::texture(const std::string& path) {
  if (Tex* t = textures_.get(path, frame_)) return *t;
  std::string full = app_.resourcePath(path, "picture");
  SDL_Surface* s = full.empty() ? nullptr : decode(full);
  if (!full.empty() && !s) logError("picture \"" + path + "\" could not be read: " + IMG_GetError());
  return keep(path, s);
}

SdlRenderer::Tex& SdlRenderer::keep(const std::string& path, SDL_Surface* s) {
  Tex t;
  size_t bytes = 64;  // an unreadable picture is remembered too, for next to nothing
  if (s) {
    t.tex = SDL_CreateTextureFromSurface(r_, s);
    t.w = s->w;
    t.h = s->h;
    bytes = size_t(s->w) * size_t(s->h) * 4;
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
  }
  return textures_.put(path, t, bytes, frame_);
}

SDL_Surface* SdlRenderer::decode(const std::string& file) const {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s || textureFormat_ == SDL_PIXELFORMAT_UNKNOWN || s->format->format == textureFormat_) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, textureFormat_, 0);
  if (!converted) return s;
  SDL_FreeSurface(s);
  return converted;
}

void SdlRenderer::prefetch(const std::vector<std::string>& paths) {
  std::vector<std::string> todo, full;
  for (const auto& p : paths) {
    if (textures_.contains(p) || std::find(todo.begin(), todo.end(), p) != todo.end()) continue;
    std::string f = app_.resourcePath(p, "picture");
    if (f.empty()) continue;  // missing: the drawing shows the placeholder and says so once
    todo.push_back(p);
    full.push_back(std::move(f));
  }
  if (todo.empty()) return;
  // Decoding is the cost of a scene's first frame; the pictures are independent files.
  std::vector<SDL_Surface*> decoded(todo.size(), nullptr);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < todo.size();) decoded[i] = decode(full[i]);
  };
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  size_t helpers = std::min<size_t>({todo.size() - 1, cores - 1, 3});
  std::vector<std::thread> threads;
  for (size_t k = 0; k < helpers; ++k) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < todo.size(); ++i)
    if (decoded[i]) keep(todo[i], decoded[i]);  // an unreadable one is reported when drawn
}

void SdlRenderer::quad(Tex& t, SrcRect src, const Affine& m, double x0, double y0, double w, double h,
                       Color mod) {
  Tex& use = t.tex ? t : placeholder_;
  if (src.w < 0 || !t.tex) src = {0, 0, use.w, use.h};
  // Fast path: an upright picture is a plain (possibly stretched or flipped) copy, far cheaper
  // than general geometry on the software renderer. Anything turned or skewed goes through two
  // textured triangles, which the software renderer draws faster than its turned copy.
  const double eps = 1e-9;
  if (std::abs(m.b) < eps && std::abs(m.c) < eps) {
    SDL_Color col = toSdl(mod);
    // Changing a texture's modulation is costly on the software renderer: only when it differs.
    unsigned packed = unsigned(col.r) << 24 | unsigned(col.g) << 16 | unsigned(col.b) << 8 | col.a;
    if (use.mod != packed) {
      SDL_SetTextureColorMod(use.tex, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(use.tex, col.a);
      use.mod = packed;
    }
    SDL_Rect s{src.x, src.y, src.w, src.h};
    ++drawCalls_;
    Vec2 p0 = m.apply({x0, y0}), p1 = m.apply({x0 + w, y0 + h});
    int flip = (p1.x < p0.x ? SDL_FLIP_HORIZONTAL : 0) | (p1.y < p0.y ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect d{float(std::min(p0.x, p1.x) * view_.scale + view_.offsetX),
                float(std::min(p0.y, p1.y) * view_.scale + view_.offsetY), float(std::abs(p1.x - p0.x) * view_.scale),
                float(std::abs(p1.y - p0.y) * view_.scale)};
    if (flip) SDL_RenderCopyExF(r_, use.tex, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopyF(r_, use.tex, &s, &d);
    return;
  }
  float u0 = float(src.x) / use.w, v0 = float(src.y) / use.h;
  float u1 = float(src.x + src.w) / use.w, v1 = float(src.y + src.h) / use.h;
  Vec2 c[4] = {m.apply({x0, y0}), m.apply({x0 + w, y0}), m.apply({x0 + w, y0 + h}), m.apply({x0, y0 + h})};
  SDL_Color col = toSdl(mod);
  SDL_Vertex v[4];
  float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = {float(c[i].x * view_.scale + view_.offsetX), float(c[i].y * view_.scale + view_.offsetY)};
    v[i].color = col;
    v[i].tex_coord = {uv[i][0], uv[i][1]};
  }
  if (use.mod != 0xffffffff) {
    SDL_SetTextureColorMod(use.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(use.tex, 255);
    use.mod = 0xffffffff;
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, use.tex, v, 4, idx, 6);
  ++drawCalls_;
}

void SdlRenderer::triangles(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  SDL_Color col = toSdl(c);
  std::vector<SDL_Vertex> v(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    v[i].position = {float(pts[i].x * view_.scale + view_.offsetX), float(pts[i].y * view_.scale + view_.offsetY)};
    v[i].color = col;
    v[i].tex_coord = {0, 0};
  }
  SDL_RenderGeometry(r_, nullptr, v.data(), int(v.size() - v.size() % 3), nullptr, 0);
  ++drawCalls_;
}

void SdlRenderer::rect(const Affine& m, double x0, double y0, double w, double h, Color c) {
  if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) {
    Vec2 p0 = m.apply({x0, y0}), p1 = m.apply({x0 + w, y0 + h});
    SDL_Color col = toSdl(c);
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
    // An opaque fill needs no blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(r_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect d{float(std::min(p0.x, p1.x) * view_.scale + view_.offsetX),
                float(std::min(p0.y, p1.y) * view_.scale + view_.offsetY), float(std::abs(p1.x - p0.x) * view_.scale),
                float(std::abs(p1.y - p0.y) * view_.scale)};
    SDL_RenderFillRectF(r_, &d);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);  // shapes drawn as triangles blend
    ++drawCalls_;
    return;
  }
  Vec2 q[4] = {m.apply({x0, y0}), m.apply({x0 + w, y0}), m.apply({x0 + w, y0 + h}), m.apply({x0, y0 + h})};
  triangles({q[0], q[1], q[2], q[0], q[2], q[3]}, c);
}

void SdlRenderer::picture(const std::string& path, SrcRect src, const Affine& m, double x0, double y0, double w,
                          double h, Color mod) {
  quad(texture(path), src, m, x0, y0, w, h, mod);
}

void SdlRenderer::text(const Text& t, const Affine& m, Color mod) {
  if (t.text().empty() || t.lines().empty()) return;
  // Glyphs are rendered at the window's pixel scale so they stay sharp.
  double k = std::max(0.25, view_.scale);
  int px = std::max(1, int(std::lround(t.size() * k)));
  auto& entry = texts_[t.uid];
  entry.lastFrame = frame_;
  if (!entry.t.tex || entry.version != t.version() || entry.px != px) {
    if (entry.t.tex) SDL_DestroyTexture(entry.t.tex);
    entry.t = {};
    entry.version = t.version();
    entry.px = px;
    TTF_Font* font = app_.fonts().get(t.font(), px);
    if (!font) return;
    int skip = TTF_FontLineSkip(font);
    // At a window's scale a line can come out a pixel or two wider than it measured at the
    // content size: the canvas grows to hold it, and the drawing keeps the text's alignment.
    int boxW = std::max(1, int(std::ceil(t.width * k)));
    for (const auto& line : t.lines()) {
      int lw = 0, lh = 0;
      if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &lw, &lh) == 0) boxW = std::max(boxW, lw);
    }
    int boxH = std::max(1, skip * int(t.lines().size()));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    int y = 0;
    for (const auto& line : t.lines()) {
      if (!line.empty()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
          int x = 0;
          if (t.align() == Align::center) x = (boxW - s->w) / 2;
          else if (t.align() == Align::right) x = boxW - s->w;
          SDL_Rect dst{x, y, s->w, s->h};
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
          SDL_BlitSurface(s, nullptr, canvas, &dst);
          SDL_FreeSurface(s);
        }
      }
      y += skip;
    }
    entry.t.tex = SDL_CreateTextureFromSurface(r_, canvas);
    SDL_SetTextureBlendMode(entry.t.tex, SDL_BLENDMODE_BLEND);
    entry.t.w = boxW;
    entry.t.h = boxH;
    SDL_FreeSurface(canvas);
  }
  if (!entry.t.tex) return;
  double extra = entry.t.w / k - t.width;  // how far the canvas outgrew the box
  double shift = t.align() == Align::center ? extra / 2 : t.align() == Align::right ? extra : 0;
  quad(entry.t, {}, m, t.left() - std::max(0.0, shift), t.top(), entry.t.w / k, entry.t.h / k, mod);
}

void SdlRenderer::pushClip(double x0, double y0, double x1, double y1) {
  int px0 = int(std::floor(x0 * view_.scale + view_.offsetX)), py0 = int(std::floor(y0 * view_.scale + view_.offsetY));
  int px1 = int(std::ceil(x1 * view_.scale + view_.offsetX)), py1 = int(std::ceil(y1 * view_.scale + view_.offsetY));
  if (!clips_.empty()) {
    const ClipBox& o = clips_.back();
    px0 = std::max(px0, o.x);
    py0 = std::max(py0, o.y);
    px1 = std::min(px1, o.x + o.w);
    py1 = std::min(py1, o.y + o.h);
  }
  clips_.push_back({px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)});
  const ClipBox& c = clips_.back();
  SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(r_, &r);
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  if (clips_.empty()) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  const ClipBox& c = clips_.back();
  SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(r_, &r);
}

}  // namespace eng
