/*
 * Builds one group holding the pictures, texts and touch zones that scenes share, and keeps it in
 * a single cached object. loadGUI builds it on first use and shows it again afterwards; GUI only
 * looks it up and gives null when there is none. build takes the pyramid from the saved game,
 * computes the layout and adds the pieces from back to front, so the order of its blocks is the
 * stacking order. Pieces start hidden unless their row says otherwise, and those of another
 * pyramid are not made, so their fields stay empty. cleanUP empties the object and removes the
 * group.
 */
#include "core/gui/GUI.h"

#include <memory>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"
#include "engine/app.h"

namespace core {
namespace {

// The pyramids a piece is built for.
enum On : unsigned { A = 1, E = 2, V = 4, AE = A | E, ALL = A | E | V };

// Maps pyramid 1, 2 or 3 to 1, 2 or 4, matching A, E and V. d must be at least 1, as a shift by a
// negative count is undefined.
unsigned bit(int d) { return 1u << (d - 1); }

// One picture of the build: the field that holds it (none for the frame's pictures), its display
// name, picture, size, centre, the pyramids it is built for and whether it shows at build.
struct Pic {
  // Rows are filled by position, so the order of these fields is part of the tables below; a field
  // inserted in the middle would shift the values after it. With a null field, nothing in this
  // object keeps a reference to the picture.
  eng::Ref<eng::Image>* field;
  std::string name, path;
  double w, h, x, y;
  // Rows may stop after y, but to set a later value they must give those before it: foliage2
  // writes A, false, 1, 180 to reach the rotation.
  unsigned on = ALL;
  bool shown = false;
  double alpha = 1;
  double rotation = 0;
  double scale = 1;
};

// Gives a row its first two values: PIECE(reel1) becomes &reel1, "reel1". Renaming a field
// therefore renames its display object too.
#define PIECE(f) &f, #f

std::string indexed(const std::string& base, int i) { return base + "[" + std::to_string(i) + "]"; }

class Builder {
 public:
  explicit Builder(int d) : d_(d) {}

  // Pictures in stacking order, on top of what `into` already holds.
  void pics(eng::Group& into, const std::vector<Pic>& rows) const {
    for (const Pic& p : rows) {
      // A skipped row leaves its field empty on a fresh object, so code that uses a one-pyramid
      // piece must test it first. For pyramid 2 the bit is 2: a row marked A (1) is skipped and
      // one marked AE (3) is built.
      if (!(p.on & bit(d_))) continue;
      auto img = into.image(p.path, {.w = p.w,
                                     .h = p.h,
                                     .x = p.x,
                                     .y = p.y,
                                     .alpha = p.alpha,
                                     .xScale = p.scale,
                                     .yScale = p.scale,
                                     .rotation = p.rotation,
                                     .visible = p.shown,
                                     .name = p.name});
      if (p.field) *p.field = img;
    }
  }

  // A numbered set: rows(i) gives the picture of piece i.
  template <class Set, class F>
  std::vector<Pic> set(Set& pieces, const std::string& base, F&& row) const {
    // The callback leaves field and name blank, and they are filled in here from the index. The
    // rows hold pointers into the set, so it must stay in place until pics has run.
    std::vector<Pic> out;
    for (int i = Set::first; i <= Set::last; ++i) {
      Pic p = row(i);
      p.field = &pieces[i];
      p.name = indexed(base, i);
      out.push_back(std::move(p));
    }
    return out;
  }

  eng::Ref<eng::Text> text(eng::Group& into, const std::string& name, const std::string& s, double boxW,
                           double boxH, double size, double x, double y, bool shown = false) const {
    return into.text({.text = s,
                      .x = x,
                      .y = y,
                      .w = boxW,
                      .h = boxH,
                      .font = "Helsinki",
                      .size = size,
                      .align = eng::Align::center,
                      .color = hudGreen,
                      .visible = shown,
                      .name = name});
  }

  // A touch zone: white at alpha 0.01, invisible to the eye but taking touches while shown.
  eng::Ref<eng::Rect> zone(eng::Group& into, const std::string& name, double w, double h, double x,
                           double y) const {
    return into.rect({.w = w, .h = h, .x = x, .y = y, .alpha = 0.01, .visible = false, .name = name});
  }

  // Picks the value for the pyramid being built.
  template <class T>
  T pick(T aztec, T egypt, T vegas) const {
    // All three arguments are evaluated whatever the pyramid, so each must be valid to compute.
    // They also share one type, which is why literals are written as 64.0 or go through an
    // explicit std::string.
    return d_ == AZTEC ? aztec : d_ == EGYPT ? egypt : vegas;
  }

 private:
  int d_;
};

std::unique_ptr<GUIGroup>& cache() {
  static std::unique_ptr<GUIGroup> module;
  return module;
}

// The group dies with the app that showed it; a cached module whose group has gone is no module.
void dropIfGone() {
  if (cache() && !cache()->group) cache().reset();
}

}  // namespace

GUIGroup* GUI() {
  dropIfGone();
  return cache().get();
}

GUIGroup& loadGUI() {
  dropIfGone();
  if (!cache()) {
    cache().reset(new GUIGroup());
    cache()->build();
    // Registered once per build, so that the end of the app also clears the cache.
    eng::app().atTeardown(&cache(), [] { guiTeardown(); });
  }
  // Also needed for a cached module, which may have been hidden since.
  cache()->show();
  return *cache();
}

void guiTeardown() {
  if (cache()) cache()->cleanUP();
  cache().reset();
}

GUIGroup::GUIGroup() = default;

// Expects a fresh object: a second run would push the level marks and labels again behind the
// first ones. Each block goes on top of those before it, so moving a block changes what covers
// what.
void GUIGroup::build() {
  eng::App& app = eng::app();
  // Without a readable save the build goes on with a default Gamedata.
  const Gamedata gd = Gamedata::load(app.files()).value_or(Gamedata{});
  const int d = buildDifficulty = buildDifficultyOf(gd);
  layout = guiLayout(d, app.contentWidth(), app.contentHeight());
  const double w = layout.w, h = layout.h;
  const std::string D = std::to_string(d);
  // A rate above 80 gets smaller type, 28 instead of 36; exactly 80 keeps 36.
  const double perSecSize = gd.perSec[gd.currentlyPlaying] > 80 ? 28 : 36;
  const Builder b(d);

  group = app.stage().group({.name = "GUI"});
  eng::Group& g = *group;

  // River lanes, lowest first.
  const double q = (h - 500) / 4;
  // With h 900, q is 100 and the lanes lie at y 600, 500, 400 and 300, spread evenly about the
  // middle.
  logPos1 = h / 2 + 1.5 * q;
  logPos2 = h / 2 + 0.5 * q;
  logPos3 = h / 2 - 0.5 * q;
  logPos4 = h / 2 - 1.5 * q;
  // Entry 0 is padding, so that lane[1] is logPos1; the tables below that start with a zero entry
  // do the same for pieces counted from 1.
  const double lane[5] = {0, logPos1, logPos2, logPos3, logPos4};

  // Maze-chase backdrop; slot-machine reels under their backdrop; the plain backdrop.
  b.pics(g, {
      {PIECE(pacMarkBackground), "images/pacmaze.png", 900, 603, w / 2, h / 2, E},
      {PIECE(reel1), "images/reel1.png", 136, 2950, w / 2 - 222, h / 2 + 1259, V},
      {PIECE(reel2), "images/reel1.png", 136, 2950, w / 2 - 60, h / 2 + 1259, V},
      {PIECE(reel3), "images/reel1.png", 136, 2950, w / 2 + 100, h / 2 + 1259, V},
      {PIECE(slotBackground), "images/SlotMachineBackdrop.png", 1425, 1070, w / 2, h / 2, V},
      {PIECE(backDrop), "images/backdrop" + D + ".png", 1425, 1070, w / 2, h / 2},
  });

  // The river set: banks and splashes, then lane by lane from the top down, each lane's log over
  // its turtles, then the frogs and the foliage.
  if (d == AZTEC) {
    b.pics(g, {
        {PIECE(riverBackdrop), "images/riverBackdrop.jpg", 1246, 871, w / 2, h / 2, A},
        {PIECE(topBank), "images/topBank.png", 1246, 291, w / 2, 150, A},
        {PIECE(bottomBank), "images/bottomBank.png", 1246, 268, w / 2, h - 120, A},
    });
    b.pics(g, b.set(splash, "splash", [&](int i) {
      const double sizes[9][2] = {{0, 0}, {42, 26}, {55, 34}, {99, 56}, {132, 74},
                                  {132, 74}, {132, 74}, {132, 74}, {132, 74}};
      return Pic{nullptr, "", "images/splash" + std::to_string(i) + ".png", sizes[i][0], sizes[i][1], w / 2, h / 2, A};
    }));
    struct Lane {
      Pieces<eng::Image, 1, 8>* turtles;
      const char* turtleName;
      const char* turtlePicture;
      eng::Ref<eng::Image>* log;
      const char* logName;
      const char* logPicture;
      double logX;
      int n;
    };
    // Top lane first, so that lower lanes cover higher ones. Logs 4 and 2 start at w + 325, logs 3
    // and 1 at -325: a log 325 wide centred there lies wholly outside the screen, its near edge
    // 162.5 away.
    const Lane lanes[] = {
        {&turtle4, "turtle4", "images/turtleLeft", &log4, "log4", "images/log1.png", w + 325, 4},
        {&turtle3, "turtle3", "images/turtle", &log3, "log3", "images/log3.png", -325, 3},
        {&turtle2, "turtle2", "images/turtleLeft", &log2, "log2", "images/log2.png", w + 325, 2},
        {&turtle1, "turtle1", "images/turtle", &log1, "log1", "images/log1.png", -325, 1},
    };
    for (const Lane& l : lanes) {
      b.pics(g, b.set(*l.turtles, l.turtleName, [&](int i) {
        // The eight pictures of a lane share one spot off the left edge and get flatter, from 84
        // high for piece 1 to 14 for piece 8.
        return Pic{nullptr, "", l.turtlePicture + std::to_string(i) + ".png", 160, 94.0 - 10 * i, -825, lane[l.n], A};
      }));
      b.pics(g, {{l.log, l.logName, l.logPicture, 325, 98, l.logX, lane[l.n], A}});
    }
    b.pics(g, {
        {PIECE(frog), "images/frog.png", 110, 96, w / 2, h - 200, A},
        {PIECE(frog2), "images/frog2.png", 110, 103, w / 2, h - 200, A},
        {PIECE(frog3), "images/frog3.png", 110, 136, w / 2, h - 200, A},
        {PIECE(foliage), "images/foliage.png", 276, 323, w - 178, 0.7 * h, A},
        {PIECE(foliage2), "images/foliage.png", 276, 323, 178, 0.8 * h, A, false, 1, 180},
    });
  }

  b.pics(g, {{PIECE(island), "images/Island.png", 996, 838, w / 2, h / 2}});

  // The board: the pyramid picture and everything on it, kept at fixed offsets from the
  // picture's centre so that all of it rises together by the board lift.
  backDropGroup = g.group({.name = "backDropGroup"});
  {
    eng::Group& bg = *backDropGroup;
    // Pieces placed from c follow the pyramid when the layout moves it. levelCompletePlaque is
    // placed from the middle of the screen instead, and follows only the group.
    const eng::Vec2 c = layout.pyramidCentre();
    const int n = boardLevels(d);
    b.pics(bg, {
        {PIECE(levelbackDrop), "images/Pyramid" + D + ".png", 1425, 1070, c.x, c.y},
        {PIECE(tiki), "images/TIKI.png", 64, 113, c.x + 26, c.y - 226, A},
        {PIECE(tikiLit), b.pick<std::string>("images/TIKILIT.png", "images/TIKILIT2.png", "images/LroundGraphic21.png"),
         b.pick(64.0, 138.0, 183.0), b.pick(113.0, 111.0, 122.0), c.x + b.pick(26.0, 7.6, 14.2),
         c.y + b.pick(-226.0, -220.4, -230.0)},
        {PIECE(levelCompletePlaque), "images/levelComplete.png", 150, 100, w / 2 - 130, h / 2 - 340},
    });
    const std::string mark = b.pick<std::string>("images/mask.png", "images/Maat.png", "images/tick2.png");
    for (int i = 1; i <= n; ++i) {
      const BoardSpot m = levelMark(d, i);
      tickGraphic.push(bg.image(mark, {.w = b.pick(70.0, 90.0, 87.0), .h = b.pick(99.0, 100.0, 100.0),
                                       .x = c.x + m.x, .y = c.y + m.y, .alpha = b.pick(0.9, 0.7, 0.5),
                                       .visible = false, .name = indexed("tickGraphic", i)}));
    }
    const std::string label = b.pick<std::string>("images/roundGraphic", "images/EroundGraphic", "images/LroundGraphic");
    // Labels are added after all the ticks and so lie over them; the picture number is the level,
    // as in roundGraphic1.png.
    for (int i = 1; i <= n; ++i) {
      const BoardSpot l = levelLabel(d, i);
      roundGraphic.push(bg.image(label + std::to_string(i) + ".png",
                                 {.w = l.w, .h = l.h, .x = c.x + l.x, .y = c.y + l.y, .visible = false,
                                  .name = indexed("roundGraphic", i)}));
    }
    // The consensus and gambit marks, each exactly over its level's label.
    auto over = [&](int level) { return levelLabel(d, level); };
    // Egypt has consensus on levels 1 and 10 and gambit on 6 and 16; Vegas has consensus on 6 and
    // 17 and gambit on 1 and 8. Aztec's 1 is only a level that can be looked up: the four rows are
    // marked E | V and are not built there.
    const BoardSpot s1 = over(b.pick(1, 1, 6)), s2 = over(b.pick(1, 10, 17));
    const BoardSpot g1 = over(b.pick(1, 6, 1)), g2 = over(b.pick(1, 16, 8));
    b.pics(bg, {
        {PIECE(sensusOverlay1), b.pick<std::string>("", "images/consensus.png", "images/consensus2.png"), s1.w, s1.h,
         c.x + s1.x, c.y + s1.y, E | V},
        {PIECE(sensusOverlay2), b.pick<std::string>("", "images/consensus.png", "images/consensus3.png"), s2.w, s2.h,
         c.x + s2.x, c.y + s2.y, E | V},
        {PIECE(gambitOverlay1), b.pick<std::string>("", "images/gambit3.png", "images/gambit1.png"), g1.w, g1.h,
         c.x + g1.x, c.y + g1.y, E | V},
        {PIECE(gambitOverlay2), b.pick<std::string>("", "images/gambit4.png", "images/gambit2.png"), g2.w, g2.h,
         c.x + g2.x, c.y + g2.y, E | V},
    });
    // The three shops on the pyramid's steps.
    struct Shop {
      std::string picture;
      double w, h, dx, dy;
    };
    // dx and dy count right and down from the pyramid's centre. Each shop is higher and nearer the
    // middle than the one before: Aztec goes from 500, 315 to 400, 223 to 310, 121.
    const Shop shops[3] = {
        b.pick<Shop>({"images/roundShop1.png", 100, 73, 500, 315}, {"images/EshopGraphic.png", 150, 143, 630, 360},
                     {"images/LroundShop.png", 131, 70, 336, 312}),
        b.pick<Shop>({"images/roundShop1.png", 100, 73, 400, 223}, {"images/EshopGraphic2.png", 100, 92, 484, 274},
                     {"images/LroundShop2.png", 94, 48, 311, 225}),
        b.pick<Shop>({"images/roundShop1.png", 100, 73, 310, 121}, {"images/EshopGraphic2.png", 100, 92, 376, 178},
                     {"images/LroundShop3.png", 115, 55, 199, 131}),
    };
    eng::Ref<eng::Image>* shopFields[3] = {&shopGraphic, &shopGraphic2, &shopGraphic3};
    const char* shopNames[3] = {"shopGraphic", "shopGraphic2", "shopGraphic3"};
    for (int i = 0; i < 3; ++i)
      b.pics(bg, {{shopFields[i], shopNames[i], shops[i].picture, shops[i].w, shops[i].h, c.x + shops[i].dx,
                   c.y + shops[i].dy}});
    // Shift and scale go on the group rather than on the pieces, whose own x and y stay those of
    // an unlifted board.
    backDropGroup->x = layout.boardDx;
    backDropGroup->y = layout.boardDy;
    backDropGroup->xScale = backDropGroup->yScale = layout.boardScale;
  }

  // Monkey catch; the shop interior; the direction pads; the island's map; the options widget.
  b.pics(g, {
      {PIECE(monkeyRight), "images/monkeyRight.png", 290, 239, w / 2 + 100, h - 230, A},
      {PIECE(monkeyLeft), "images/monkeyLeft.png", 290, 239, w / 2 + 100, h - 230, A},
      {PIECE(monkeyUpLeft), "images/monkeyUpLeft.png", 290, 239, w / 2 + 100, h - 230, A},
      {PIECE(monkeyUpRight), "images/monkeyUpRight.png", 290, 239, w / 2 + 100, h - 230, A},
      {PIECE(SmonkeyLeft), "images/SmonkeyUpLeft.png", 290, 239, w / 2 + 100, h - 230, A},
      {PIECE(SmonkeyRight), "images/SmonkeyUpRight.png", 290, 239, w / 2 + 100, h - 230, A},
      {PIECE(grass), "images/grass.png", 1425, 412, w / 2, h - 90, A},
      {PIECE(shop), "images/shopGraphic" + D + ".png", 1001, 562, w / 2, h - 390},
      {PIECE(wallLeft), "images/shopWallLeft.png", 520, 733, w / 2 - 611, h - 398, V},
      {PIECE(wallRight), "images/shopWallRight.png", 520, 733, w / 2 + 611, h - 396, V},
      {PIECE(LRDirect), "images/LRdirect.png", 302, 107, w - 311, h - 152, AE},
      {PIECE(UDDirect), "images/UDdirect.png", 107, 302, 150, h / 2, AE},
      {PIECE(mapTarget), "images/mapTarget.png", 2605, 1670, -300, -300},
      // Faded out rather than hidden: the board brings them in with a fade.
      {PIECE(gameOptions), "images/gameOptions.png", 300, 300, 0, h, ALL, true, 0},
      {PIECE(widgetPopout), "images/widgetPopout.png", 200, 200, 100, h - 100, ALL, true, 0},
  });

  // The prize wheel on its stand, the cash ladder and the question round's panels.
  const double pk[5][2] = {{0, 0}, {0.33 * w, 0.63 * h}, {0.67 * w, 0.63 * h}, {0.33 * w, 0.8 * h}, {0.67 * w, 0.8 * h}};
  // The wheel lies over its legs and under its base, with the pointer over all of them. A narrow
  // layout takes the cash background numbered d + 3, so pyramid 2 shows cashBackground5. The four
  // answer panels sit at pk, which the tints and betting controls reuse further down.
  b.pics(g, {
      {PIECE(wheelBaseLegs), "images/wheelBaseLegs.png", 300, 176, w / 2, h - 216, AE},
      {PIECE(wheel), "images/wheel" + D + ".png", 500, 500, w / 2, h - 360},
      {PIECE(wheelBase), "images/wheelBase" + D + ".png", b.pick(560.0, 560.0, 600.0), b.pick(418.0, 418.0, 313.0),
       w / 2 + b.pick(-9.0, -9.0, 0.0), h - b.pick(174.0, 174.0, 170.0)},
      {PIECE(pointer), "images/pointer" + D + ".png", 35, 68, w / 2, h - 626},
      {PIECE(forceMeter), "images/ForceMeter" + D + ".png", 160, 500, 0.2 * w, h - 340},
      {PIECE(forceBar), "images/ForceBar" + D + ".png", 82, 16, 0.2 * w, h - 490},
      {PIECE(cashSlider), "images/cashslot.png", 163, 978, 90, h - 547},
      {PIECE(cashSlider2), "images/cashslot2.png", 163, 978, 90, h - 547},
      {PIECE(cashbackground), "images/cashBackground" + std::to_string(layout.narrow ? d + 3 : d) + ".png", 181, 1070,
       90, h / 2},
      {PIECE(button1), "images/answerButton" + D + ".png", 420, 103, pk[1][0], pk[1][1]},
      {PIECE(button2), "images/answerButton" + D + ".png", 420, 103, pk[2][0], pk[2][1]},
      {PIECE(button3), "images/answerButton" + D + ".png", 420, 103, pk[3][0], pk[3][1]},
      {PIECE(button4), "images/answerButton" + D + ".png", 420, 103, pk[4][0], pk[4][1]},
      {PIECE(button5), "images/questionButton" + D + ".png", 1000, 224, 0.47 * w, 0.4 * h},
  });

  // The rate plaque, at home until its first flight.
  plaqueGroup = g.group({.name = "plaqueGroup"});
  // The picture and text carry the screen position and the group is given none, so the group
  // coordinates in flyRatePlaque are distances from home.
  b.pics(*plaqueGroup, {{PIECE(perSecPlaque), "images/perSecPlaque.png", 88, 70, w / 2 + 350, h - 50, ALL, true}});
  plaqueText = b.text(*plaqueGroup, "plaqueText", "$10", 100, 50, 36, w / 2 + 350, h - 50, true);

  // The frame's side borders lie under the button places; its other pieces above them.
  const bool vegas = d == VEGAS;
  const std::string leftBorder = vegas ? (layout.wideLeftBorder ? "images/leftBorder6.png" : "images/leftBorder3.png")
                                       : (layout.wideLeftBorder ? "images/leftBorder4.png" : "images/leftBorder.png");
  // A border 100 wide centred at 50 covers x 0 to 100; the Vegas one, 92 wide at 47, covers 1 to
  // 93. A new width therefore needs a new centre.
  b.pics(g, {
      {nullptr, "hudFrame.leftBorder", leftBorder, vegas ? 92.0 : 100.0, 617, vegas ? 47.0 : 50.0, h / 2, ALL, true},
      {nullptr, "hudFrame.rightBorder", vegas ? "images/rightBorder3.png" : "images/rightBorder.png",
       vegas ? 92.0 : 100.0, 617, w - (vegas ? 47.0 : 50.0), h / 2, ALL, true},
  });

  // The right place: its stone disc covers the clock faces under it.
  const std::string disc = vegas ? "images/vegasWheel.png" : "images/stoneWheel.png";
  b.pics(g, {
      {PIECE(stoneWheel), disc, 132, vegas ? 132.0 : 131.0, 93, h - 98},
      {PIECE(rateusButton), "images/rateusButton.png", 132, 132, w - 94, h - 98},
  });
  b.pics(g, b.set(clocks, "clocks", [&](int i) {
    // The pictures count down as the pieces count up: clocks[1] is clock-60 and clocks[61] is
    // clock-0. Only clocks[1] starts visible, the same state showFullClock restores.
    return Pic{nullptr, "", "images/clock-" + std::to_string(61 - i) + ".png", 160, 160, w - 94, h - 98, ALL, i == 1};
  }));
  b.pics(g, {{PIECE(stoneWheel2), disc, 132, 132, w - 94, h - 98}});

  // Button-place pieces, left place first where the order allows.
  const double lx = layout.leftButtonSlot().x, ly = layout.leftButtonSlot().y, ly2 = ly - 1;
  // The right slot comes in two forms: rx2, ry2 as the layout gives it, and rx, ry one unit right
  // and down. On the left, ly2 is one unit above ly. A lit picture must use the same form as its
  // plain one, or the button would jump when it lights.
  const double rx2 = layout.rightButtonSlot().x, ry2 = layout.rightButtonSlot().y, rx = rx2 + 1, ry = ry2 + 1;
  // These pieces share the two button places, so their order decides what covers what.
  // highlightButton and lowlightButton come before their plain pictures and lie under them, so
  // lighting those means hiding the plain one; the other lit pictures lie over theirs.
  const std::vector<Pic> places = {
      {PIECE(highlightButton), "images/highButtonLit.png", 132, 132, rx2, ry2},
      {PIECE(highButton), "images/highButton.png", 132, 132, rx2, ry2},
      {PIECE(lowlightButton), "images/lowButtonLit.png", 132, 132, lx, ly},
      {PIECE(lowButton), "images/lowButton.png", 132, 132, lx, ly},
      {PIECE(statsButton), "images/statsButton.png", 132, 132, rx, ry},
      {PIECE(statsButtonLit), "images/statsButtonLit.png", 132, 132, rx, ry},
      {PIECE(worldSButton), "images/worldSButton.png", 132, 132, rx, ry},
      {PIECE(worldSButtonLit), "images/worldSButtonLit.png", 132, 132, rx, ry},
      {PIECE(playButton), "images/playButton.png", 132, 132, lx, ly},
      {PIECE(playButtonLit), "images/playButtonLit.png", 132, 132, lx, ly},
      {PIECE(spinButton), "images/Spin" + std::to_string(2 * d) + ".png", 132, 132, lx, ly},
      {PIECE(spinButton1), "images/Spin" + std::to_string(2 * d + 1) + ".png", 132, 132, lx, ly},
      {PIECE(waitButton), vegas ? "images/waitVegas.png" : "images/waitButton.png", 132, 132, lx, ly},
      {PIECE(menuButton), "images/menuButton.png", 132, 132, lx, ly},
      {PIECE(menuButtonLit), "images/menuButtonLit.png", 132, 132, lx, ly},
      {PIECE(quickButton), "images/quickButton.png", 132, 132, rx2, ry2},
      {PIECE(quickButtonLit), "images/quickButtonLit.png", 132, 132, rx2, ry2},
      {PIECE(shopdoor), vegas ? "images/vegasExit.png" : "images/shopSign.png", 132, 132, lx, ly},
      {PIECE(shopdoorLit), vegas ? "images/vegasExitLit.png" : "images/shopSignLit.png", 132, 132, lx, ly},
  };
  // The spin pictures go in pairs by pyramid, 2d and 2d + 1: pyramid 1 uses Spin2 and Spin3,
  // pyramid 3 uses Spin6 and Spin7.
  b.pics(g, places);
  // Each pyramid starts at its own dial picture, and piece i takes number firstDial + i - 1. Piece
  // 1 is therefore multiplier6 in Aztec, multiplier11 in Egypt and multiplier1 in Vegas.
  const int firstDial = b.pick(6, 11, 1);
  b.pics(g, b.set(multiply, "multiply", [&](int i) {
    return Pic{nullptr, "", "images/multiplier" + std::to_string(firstDial + i - 1) + ".png", 132, 132, lx, ly};
  }));
  // skillInner, 84 wide, comes after the three 132 wide skillOuter pictures, so that it lies on
  // top of them. At scale 0.1 the badge M1X, 145 wide, is drawn 14.5 wide.
  b.pics(g, {
      {PIECE(betButton), "images/betButton.png", 132, 132, lx, ly2},
      {PIECE(betButtonLit), "images/betButtonLit.png", 132, 132, lx, ly2},
      {PIECE(resetButton), "images/resetButton.png", 158, 158, lx, ly2},
      {PIECE(resetButtonGreen), "images/resetButtonGreen.png", 158, 158, lx, ly2},
      {PIECE(cashWheel), vegas ? "images/cashWheel3.png" : "images/cashWheel.png", 132, vegas ? 132.0 : 131.0, lx, ly2},
      {PIECE(optionsWidget), "images/optionsWidget.png", 132, 132, lx, ly},
      {PIECE(backButton), "images/backButton.png", 132, 132, lx, ly},
      {PIECE(skillOuter), "images/skillOuter.png", 132, 132, lx, ly},
      {PIECE(skillOuter2), "images/skillOuter2.png", 132, 132, lx, ly},
      {PIECE(skillOuter3), "images/skillOuter3.png", 132, 132, lx, ly},
      {PIECE(skillInner), "images/skillInner.png", 84, 84, lx, ly},
      // The camel race's badges grow from a tenth of their size.
      {PIECE(M1X), "images/1X.png", 145, 133, lx, ly, ALL, false, 1, 0, 0.1},
      {PIECE(M2X), "images/2X.png", 159, 133, lx, ly, ALL, false, 1, 0, 0.1},
      {PIECE(M3X), "images/3X.png", 165, 133, lx, ly, ALL, false, 1, 0, 0.1},
      {PIECE(M4X), "images/4X.png", 160, 133, lx, ly, ALL, false, 1, 0, 0.1},
      {PIECE(spinWheel), "images/spinButton.png", 132, 132, rx2, ry2},
      {PIECE(stopButton), "images/stopButton.png", 132, 132, lx, ly},
      {PIECE(stopButtonLit), "images/stopButtonLit.png", 132, 132, lx, ly},
  });

  // The frame's other six pieces, over the button places they frame.
  b.pics(g, {
      {nullptr, "hudFrame.topBorder", vegas ? "images/topBorder3.png" : "images/topBorder.png", vegas ? 784.0 : 780.0,
       vegas ? 100.0 : 115.0, w / 2, vegas ? 50.0 : 57.0, ALL, true},
      {nullptr, "hudFrame.namesBorderRight", vegas ? "images/namesBorderRight3.png" : "images/namesBorderRight.png",
       vegas ? 320.0 : 390.0, vegas ? 250.0 : 272.0, w - (vegas ? 160.0 : 184.0), vegas ? 125.0 : 135.0, ALL, true},
      {nullptr, "hudFrame.namesBorderLeft", vegas ? "images/namesBorderLeft3.png" : "images/namesBorderLeft.png",
       vegas ? 320.0 : 390.0, vegas ? 250.0 : 272.0, vegas ? 160.0 : 184.0, vegas ? 125.0 : 135.0, ALL, true},
      {nullptr, "hudFrame.bottomBorder", vegas ? "images/bottomBorder3.png" : "images/bottomBorder.png", 780,
       vegas ? 112.0 : 134.0, w / 2, h - (vegas ? 56.0 : 50.0), ALL, true},
      {nullptr, "hudFrame.clockBorder", vegas ? "images/clockBorder3.png" : "images/clockBorder.png",
       vegas ? 350.0 : 368.0, 250, w - (vegas ? 175.0 : 183.0), h - 125, ALL, true},
      {nullptr, "hudFrame.multiplyBorder", vegas ? "images/multiplyBorder3.png" : "images/multiplyBorder.png",
       vegas ? 350.0 : 367.0, 250, vegas ? 175.0 : 183.0, h - 125, ALL, true},
  });

  infoText = b.text(g, "infoText", "WELCOME", 290, 50, 28, w / 2, h - 42);
  perSecText = b.text(g, "perSecText", "$10", 100, 50, perSecSize, w / 2 + 286, h - 30);

  // Tokens: clues and extra time in the bottom trays, passes up the right border, hearts up the left.
  const double clueX[4] = {0, 187, 240, 293}, timeX[4] = {0, w - 293, w - 246, w - 202};
  // Offsets from the middle height, positive downwards: token 1 and heart 1 are the lowest, and
  // higher numbers climb the border.
  const double passY[6] = {175, 117, 58, 0, -57, -117}, heartY[6] = {214, 137, 69, 0, -67, -139};
  b.pics(g, b.set(clueToken, "clueToken",
                  [&](int i) { return Pic{nullptr, "", "images/clueToken.png", 74, 74, clueX[i], h - 57}; }));
  b.pics(g, b.set(timeToken, "timeToken",
                  [&](int i) { return Pic{nullptr, "", "images/timeToken.png", 30, 79, timeX[i], h - 52}; }));
  b.pics(g, b.set(passToken, "passToken",
                  [&](int i) { return Pic{nullptr, "", "images/passToken.png", 46, 46, w - 50, h / 2 + passY[i]}; }));
  b.pics(g, b.set(livesHeart, "livesHeart",
                  [&](int i) { return Pic{nullptr, "", "images/heart.png", 46, 47, 50, h / 2 + heartY[i]}; }));

  // The zones are added after the tokens and so lie over them. clueButton, 200 wide at 250, runs
  // from x 150 to 350 and covers the clue tokens centred at 187, 240 and 293.
  passButton = b.zone(g, "passButton", 100, 300, w - 50, h / 2);
  clueButton = b.zone(g, "clueButton", 200, 80, 250, h - 50);
  timeButton = b.zone(g, "timeButton", 200, 80, w - 243, h - 50);

  // Added after the zones, so a lock lies over both the tokens and their zone.
  b.pics(g, {
      {PIECE(cluesLocked), "images/lockOut.png", 160, 76, 240, h - 52},
      {PIECE(timeLocked), "images/lockOut.png", 160, 76, w - 246, h - 52},
  });

  // The answer tints over the panels, the betting controls and the bets.
  std::vector<Pic> tints, bets, stakes;
  // Separately named fields cannot be indexed, so these arrays of pointers let the loop reach
  // them. Entry 0 is null and must not be used; the loop starts at 1.
  eng::Ref<eng::Image>* red[5] = {nullptr, &button1Red, &button2Red, &button3Red, &button4Red};
  eng::Ref<eng::Image>* green[5] = {nullptr, &button1Green, &button2Green, &button3Green, &button4Green};
  eng::Ref<eng::Image>* minus[5] = {nullptr, &minusButton1, &minusButton2, &minusButton3, &minusButton4};
  eng::Ref<eng::Image>* plus[5] = {nullptr, &plusButton1, &plusButton2, &plusButton3, &plusButton4};
  eng::Ref<eng::Image>* mill[5] = {nullptr, &millPlaque1, &millPlaque2, &millPlaque3, &millPlaque4};
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    const double x = pk[i][0], y = pk[i][1];
    tints.push_back({red[i], "button" + n + "Red", "images/buttonRed" + D + ".png", 420, 103, x, y, ALL, false, 0.5});
    tints.push_back({green[i], "button" + n + "Green", "images/buttonGreen" + D + ".png", 420, 103, x, y, ALL, false, 0.7});
    // Half the panel's width of 420 is 210, so the minus is centred on its left edge and the plus
    // on its right.
    bets.push_back({minus[i], "minusButton" + n, "images/minusButton.png", 40, 40, x - 210, y});
    bets.push_back({plus[i], "plusButton" + n, "images/plusButton.png", 40, 40, x + 210, y});
    stakes.push_back({mill[i], "millPlaque" + n, "images/cash1.png", 150, 35, x, y - 58});
  }
  // Three lists keep all tints lowest, then all bet buttons, then all plaques, whichever answer
  // they belong to.
  b.pics(g, tints);
  b.pics(g, bets);
  b.pics(g, stakes);

  // The rate bar grows from its left end.
  perSecBar = g.roundedRect({.w = 2, .h = 8, .x = w / 2 - 364, .y = h - 101, .anchorX = 0, .anchorY = 0.5,
                             .visible = false, .fill = {0, 1, 0, 1}, .radius = 2, .name = "perSecBar"});

  b.pics(g, {
      {PIECE(treasureScroll1), "images/treasureScroll1.png", 180, 154, 450, h - 52},
      {PIECE(treasureScroll2), "images/treasureScroll2.png", 180, 140, 460, h - 52},
      {PIECE(rouletteWheel), "images/rouletteWheel.png", 185, 92, 450, h - 52},
  });

  scGraphic = b.text(g, "scGraphic", " ", 360, 100, 52, w / 2 + 22, 78);

  // Names and their covers at the four name places, for scenes that show them from the group.
  const double nameX[5] = {0, 150, w - 151, 150, w - 151}, nameY[5] = {0, 55, 55, 108, 108};
  const double coverX[5] = {0, 150, w - 150, 151, w - 151};
  // Odd places are on the left and even ones on the right; 1 and 2 form the upper row at y 55, 3
  // and 4 the lower one at 108.
  for (int i = 1; i <= 4; ++i) name[i] = b.text(g, indexed("name", i), " ", 244, 38, 30, nameX[i], nameY[i]);
  // A second loop, so that the covers are added after all four names and lie over them.
  for (int i = 1; i <= 4; ++i)
    plaque[i] = g.roundedRect({.w = 244, .h = 38, .x = coverX[i], .y = nameY[i], .visible = false, .fill = coverGrey,
                               .radius = 4, .name = indexed("plaque", i)});

  // Last in the build, so it lies over everything else in the group.
  b.pics(g, {{PIECE(trophy), "images/trophyL.png", 303, 500, w / 2, h / 2}});
}

// Codes a bet button as 1 to 8, minus buttons odd and plus buttons even. minusButton3 gives 5 and
// plusButton3 gives 6, so (value + 1) / 2 gives answer 3 for both. 0 means null or some other
// piece. The order of the array fixes the codes.
int GUIGroup::valueOf(const eng::DisplayObject* piece) const {
  if (!piece) return 0;
  const eng::Ref<eng::Image>* bets[8] = {&minusButton1, &plusButton1, &minusButton2, &plusButton2,
                                         &minusButton3, &plusButton3, &minusButton4, &plusButton4};
  for (int i = 0; i < 8; ++i)
    if (bets[i]->get() == piece) return i + 1;
  return 0;
}

void GUIGroup::show() {
  // group is empty before build and after cleanUP, and can go with the app; this call and the
  // three below then do nothing.
  if (group) group->isVisible = true;
}

void GUIGroup::hide() {
  if (group) group->isVisible = false;
}

void GUIGroup::toBack() {
  if (group) group->toBack();
}

void GUIGroup::toFront() {
  if (group) group->toFront();
}

// Moves the whole plaque group in two legs of 1000 ms, first up by 100, then down to the rate
// text, where it is hidden. The second leg starts from the first one's end callback, so the two
// never pull at the group together.
void GUIGroup::flyRatePlaque(eng::Tweens& tweens, std::function<void()> done) {
  eng::Ref<eng::Group> plaque = plaqueGroup;
  if (!plaque) return;
  // tweens is captured by reference and must outlive the first leg. The plaque is captured as a
  // Ref and tested again in each callback, because the group may be removed during the flight.
  tweens.to(plaque, {.time = 1000, .x = 0, .y = -100}, [&tweens, plaque, done = std::move(done)] {
    if (!plaque) return;
    plaque->toFront();
    // From home at w / 2 + 350, h - 50 this ends at w / 2 + 284, h - 34, next to perSecText at w /
    // 2 + 286, h - 30.
    tweens.to(plaque, {.time = 1000, .x = -66, .y = 16}, [plaque, done] {
      if (plaque) plaque->isVisible = false;
      if (done) done();
    });
  });
}

void GUIGroup::showFullClock() {
  // Sets all 61 pieces, so whichever face was showing is hidden without having to know which it
  // was.
  for (int i = 1; i <= 61; ++i)
    if (clocks[i]) clocks[i]->isVisible = i == 1;
}

void GUIGroup::cleanUP() {
  // The reference is taken first, because the assignment below empties group along with the other
  // fields. The group is removed only after that, through this local copy.
  eng::Ref<eng::Group> whole = group;
  *this = GUIGroup();
  if (whole) whole->removeSelf();
}

}  // namespace core
