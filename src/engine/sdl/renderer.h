// The display tree drawn through an SDL renderer (accelerated in the window, software headless).
//
// A drawing is recorded first and run at its end, which lets it cost less without changing a
// pixel: pictures with no transparent pixel are copied without blending; whatever an opaque
// picture or fill in front fully covers is left out; and the drawn frame is kept (the headless
// screen itself, or a layer the size of the window for a software renderer), so that the next
// drawing redraws only the boxes where its steps differ from the frame before, every step clipped
// to them. An accelerated window does the same in its back buffer where it can show that in
// parts (see present.h); otherwise it draws its whole frame when anything changed, else nothing.
// On a software renderer stretched copies are made here for the part a clip shows, and faded,
// tinted, filled and turned blended drawing on our own headless screen is blended here, all with
// exactly SDL's pixels (stretch.h, blend.h, triangle.h) and several times faster.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL_render.h>

#include "engine/app.h"
#include "engine/lru.h"
#include "engine/render.h"
#include "engine/sdl/blend.h"
#include "engine/sdl/present.h"

namespace eng {

// A picture decoded on a worker: the surface (null when it could not be read) and whether every
// pixel of it is opaque.
struct DecodedPicture {
  SDL_Surface* s = nullptr;
  bool opaque = false;
};

class SdlRenderer : public Renderer {
 public:
  // `screenFormat`: the pixel format of what the renderer draws on, when it is a software one
  // (0: unknown); opaque pictures and the layer then share it, so that copying them is a plain
  // copy. `keptScreen`: the surface a software renderer draws on when it is our own, never
  // presented: it keeps its pixels from one drawing to the next, so no layer is needed, and
  // faded copies are blended onto it here.
  SdlRenderer(SDL_Renderer* r, App& app, uint32_t screenFormat = 0, SDL_Surface* keptScreen = nullptr);
  ~SdlRenderer() override;

  void begin(const LetterBox& view);
  // Runs the drawing recorded since begin: the screen is cleared to black and drawn. Says
  // whether the window must be presented: not when nothing changed, nor when the renderer
  // showed the changed parts itself.
  bool end();

  void triangles(const std::vector<Vec2>& pts, Color c) override;
  void picture(const std::string& path, SrcRect src, const Affine& m, double x0, double y0, double w,
               double h, Color mod) override;
  void text(const Text& t, const Affine& m, Color mod) override;
  void rect(const Affine& m, double x0, double y0, double w, double h, Color c) override;
  void pushClip(double x0, double y0, double x1, double y1) override;
  void popClip() override;

  long drawCalls() const { return drawCalls_; }

  // What the last drawing did: the steps it recorded, how many it ran (a step is run once for
  // each redrawn box it touches), how many it left out as covered, how many it ran blended, and
  // the output pixels it redrew.
  struct DrawingCounts {
    int steps = 0, ran = 0, covered = 0, blended = 0;
    long pixels = 0;
  };
  const DrawingCounts& lastDrawing() const { return counts_; }
  // The kept frame is lost (the video driver dropped its render targets): the next drawing
  // redraws everything.
  void forgetKept() { keptValid_ = false; }
  // The window's picture must be made again at the next drawing even if nothing changed (it
  // was uncovered, or is about to be read back).
  void showAgain() { showAgain_ = true; }

  // Before each drawing (and its begin): the pictures it shows. Those not held yet decode on
  // worker threads; the ones done are kept for the drawing. With `wait` it returns once all are
  // held; without, it returns at once, saying whether all are.
  bool prepare(const std::vector<std::string>& paths, bool wait);
  // A drawing held while its pictures decode: `draw` (the stage's drawing, after begin) renders
  // the canvases of the texts it shows, so that the drawing that follows finds them made; no
  // picture is decoded and nothing is drawn.
  void warmTexts(const std::function<void()>& draw);
  // Waits up to `ms` for the pictures asked for to finish decoding (returns early once they have).
  void awaitDecoding(double ms);
  // The decoded bytes the pictures among `paths` not held yet will take.
  size_t missingBytes(const std::vector<std::string>& paths);
  // The bytes the decoded pictures hold, and how many there are.
  size_t pictureBytes() const { return textures_.bytes(); }
  size_t pictureCount() const { return textures_.size(); }
  // The bytes the text canvases hold, and how many there are; the bytes of pictures decoded
  // and waiting to become textures.
  size_t textBytes() const;
  size_t textCount() const { return texts_.size(); }
  size_t waitingBytes() const;
  // Whether a held picture was found to have no transparent pixel (false when not held).
  bool pictureOpaque(const std::string& path);

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel fully opaque: copied without blending
    uint64_t id = 0;      // tells textures apart in the recorded steps, never reused
    unsigned mod = 0xffffffff;  // the colour and alpha modulation now set on the texture
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // the blend mode now set on it
    uint32_t format = 0;    // its pixel format (0: unknown)
    bool readable = false;  // its pixels can be read (a streaming texture of a software renderer)
  };
  // A text's canvas, shared by every text object of the same look (font, size, box, lines).
  struct TextTex {
    Tex t;
    std::string look;
    long lastFrame = 0;
  };
  // One recorded step of a drawing, in output pixels.
  struct Step {
    enum Kind : uint8_t { copy, geometry, fill } kind = copy;
    Tex* tex = nullptr;  // copy, and geometry with a picture
    SDL_Rect src{};
    SDL_FRect dst{};     // copy and fill
    int flip = 0;
    SDL_Color col{};
    bool blend = true;
    bool quad = false;   // geometry: four corners, two triangles
    int first = 0, count = 0;  // geometry: its vertices in vertices_
    SDL_Rect clipBox{0, 0, -1, -1};  // the clip in force (w < 0: none)
    // The output pixels the step may touch, and those it surely overwrites (empty: none).
    SDL_Rect touches{}, covers{};
    // Drawn clipped, the software renderer could place its pixels differently (a stretched or
    // flipped copy, textured triangles): a redrawn box takes such a step whole.
    bool whole = false;
    // A stretched copy on the software renderer made here, exactly as SDL makes it but only
    // for the pixels the clip shows (see stretchCopy).
    bool ownStretch = false;
    uint64_t key = 0;    // everything that decides its pixels
  };

  Tex& texture(const std::string& path);
  // Makes the texture of a decoded picture (freed here) and keeps it; nullptr surfaces are
  // remembered as unreadable.
  Tex& keep(const std::string& path, DecodedPicture d);
  // A picture file decoded into the renderer's pixel format (safe on any thread), and whether
  // it is opaque; a null surface when it cannot be read.
  DecodedPicture decode(const std::string& file) const;
  void quad(Tex& t, SrcRect src, const Affine& m, double x0, double y0, double w, double h, Color mod);
  void record(Step s);
  SDL_Rect currentClip() const;
  // Redraws the output box `box` on the current target: cleared to black, then every step that
  // touches it clipped to it, less those a later opaque step covers there.
  void redraw(const SDL_Rect& box);
  void runStep(const Step& s, const SDL_Rect& box);
  // With PALVIRON_CHECK_DRAWING set, every drawing of changed boxes is read back and compared
  // with a whole drawing of the same steps over it; a difference is reported on stderr.
  void checkAgainstWhole();
  // A stretched copy drawn under `clip` with the pixels SDL's software renderer gives it when
  // the whole frame is drawn: SDL stretches one reaching past the screen edge whole into a
  // temporary and copies that clipped, and one inside the screen straight into the step's own
  // clip. Here only the part the clip shows is stretched, into a reused texture, and copied
  // with the step's blending and modulation.
  void stretchCopy(const Step& s, Tex& t, const SDL_Rect& clip);
  // A blended copy at its own size (faded, tinted or plain) blended straight onto the kept screen
  // as SDL's blitter blends it (see blend.h); false when it cannot be, and SDL draws it.
  bool blendCopy(const Step& s, Tex& t, const SDL_Rect& clip);
  // A translucent fill blended straight onto the kept screen, as SDL blends it; false when it
  // cannot be, and SDL fills it.
  bool blendFill(const Step& s, const SDL_Rect& clip);
  // A picture turned or skewed (two textured triangles) drawn straight onto the kept screen: when
  // blended, as SDL draws it; when SDL's texel arithmetic would overflow, blended or not, sampled
  // correctly (see triangle.h). False when it is left to SDL.
  bool drawQuad(const Step& s, Tex& t, const SDL_Rect& clip);
  // Whether a copy with this texture's blending and modulation is blended here onto the screen.
  bool blendsHere(const Tex& t) const;
  // The screen's pixel at (x, y), and the blend of a picture onto the screen as SDL makes it.
  Uint32* screenRow(int x, int y) const;
  PictureBlend pictureBlend(const Tex& t) const;
  // Whether a plain blended copy (no modulation) of this texture is blended here onto the screen.
  bool plainBlendsHere(const Tex& t) const;
  // A streaming texture of `format` at least w x h, for stretched parts.
  SDL_Texture* partTexture(uint32_t format, int w, int h);
  void target(SDL_Texture* t);
  void applyClip(const SDL_Rect& box);
  bool makeLayer(int w, int h);

  SDL_Renderer* r_;
  App& app_;
  LetterBox view_;
  std::unique_ptr<class PictureLoader> loader_;
  std::set<std::string> decoding_;  // sent to the workers, not yet made textures
  std::deque<std::pair<std::string, DecodedPicture>> decoded_;  // decoded, not yet textures
  uint32_t textureFormat_ = 0;  // the renderer's preferred texture format (0: any)
  uint32_t opaqueFormat_ = 0;   // the format opaque pictures are kept in
  uint64_t nextTexId_ = 1;
  // Pictures stay decoded across scenes, least recently drawn given up first past the limit.
  ByteLru<std::string, Tex> textures_;
  std::map<uint64_t, TextTex> texts_;  // by a hash of the look
  Tex placeholder_;
  long frame_ = 0;
  long drawCalls_ = 0;
  std::vector<SDL_Rect> clips_;  // output pixels

  // The drawing being recorded, and what the kept frame was drawn from (each step's key and
  // the pixels it touched).
  std::vector<Step> steps_;
  std::vector<SDL_Vertex> vertices_;
  struct Drawn {
    uint64_t key;
    SDL_Rect touches;
  };
  std::vector<Drawn> kept_;
  bool keptValid_ = false;
  bool software_ = false;
  bool screenKept_ = false;
  SDL_Surface* screen_ = nullptr;  // the kept screen, when it is our own surface or the window's
  SDL_Window* surfaceWindow_ = nullptr;  // a software renderer's window, whose surface is kept
  bool showAgain_ = true;
  // The layer holding the kept frame when the screen does not keep it (a software window's).
  SDL_Texture* layer_ = nullptr;
  uint32_t layerFormat_ = 0;
  int layerW_ = 0, layerH_ = 0;
  int outW_ = 0, outH_ = 0;
  SDL_Rect appliedClip_{0, 0, -1, -1};
  DrawingCounts counts_;
  // Shows the changed boxes of an accelerated window's back buffer, which then keeps the frame.
  std::unique_ptr<SubBufferPresenter> presenter_;
  int steadySize_ = 1 << 20;  // drawings since the window's size last changed
  bool checking_ = false;
  struct {
    long drawings = 0, differed = 0;
  } checks_;
  // Textures for the visible parts of stretched copies, one per pixel format, given up when
  // unused for a few seconds.
  struct Part {
    uint32_t format = 0;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long lastFrame = 0;
  };
  std::vector<Part> parts_;
  std::vector<uint32_t> rowBuffer_;  // one stretched row, blended onto the screen
  bool warming_ = false;  // recording only to render texts ahead (see warmTexts)
};

}  // namespace eng
