// The pyramid maze: a first-person walk through a 16 x 16 maze of pre-drawn corridor views, with
// a trail map and a text panel. The chest gives 50 points, the heart a life, both paid only when
// the exit is reached before the clock runs out. On the side-game frame.
#include <algorithm>
#include <array>
#include <cmath>

#include "arcade/egyptMaze/rules.h"
#include "arcade/frame.h"
#include "engine/app.h"
#include "engine/log.h"

namespace arcade {

namespace em = arcade::egyptMaze;

namespace {

constexpr double kMapPitch = 31.3;
constexpr double kWalkTickMs = 150;
// Has to stay above two walking ticks (300 ms), or look() would run before the second frame, which
// would then replace the picture of the new cell.
constexpr double kArriveMs = 450;
const eng::Color kPanelGold{0.96f, 0.76f, 0.0f, 1};

const char* facingLine(int f) {
  switch (f) {
    case em::north: return "LOOKING NORTH";
    case em::east: return "LOOKING EAST";
    case em::south: return "LOOKING SOUTH";
    default: return "LOOKING WEST";
  }
}

}  // namespace

// Runs the walk on top of SideGame: show() hands over options and callbacks, build() makes the
// pieces before the intro, and onStart opens the touch zones. From then on a turn, or the arrival
// of a step, goes through look(), which picks the view, collects what lies in the cell and detects
// the exit. The game ends by one of two routes: exitEnding() pays through endStep(), while
// timeUp() goes to finish() and pays nothing.
class PyramidMaze : public SideGame {
 public:
  void show() override;
  std::vector<std::string> playMoves(bool win) override;

 private:
  void readMaze();
  void build();
  void look();
  void stepForward();
  void turn(bool right);
  void showPicture(int n);
  void setOverlays(const em::View& v);
  void growOverlays();
  void moveMarker();
  void exitEnding();
  void timeUp();
  void hideZones();
  // Cell 196 (row 13, column 4) is the anchor at w0_ / 2 + 67, h0_ / 2 + 257; cell 197 lies 31.3
  // further right. Needs w0_ and h0_, which build() sets first.
  eng::Vec2 mapAt(int cell) const {
    return {w0_ / 2 + 67 + (em::columnOf(cell) - 4) * kMapPitch, h0_ / 2 + 257 + (em::rowOf(cell) - 13) * kMapPitch};
  }
  eng::Ref<eng::Text> panelText(const std::string& s, double x, double y, const char* name);

  double w0_ = 0, h0_ = 0;
  em::Maze maze_;
  int mazeNumber_ = 1;
  int cell_ = 0, facing_ = em::north, picture_ = 0;
  // Set to 0 on collection, so the overlay goes and a second visit gives nothing.
  int heartCell_ = 0, chestCell_ = 0;
  int heartsFound_ = 0, treasuresFound_ = 0;
  // visited_ holds a cell once, in order of first entry, so its size feeds the explored percent;
  // seen_ is indexed by cell number.
  std::vector<int> visited_;
  std::vector<bool> seen_;
  // playing_ is set at the start and not cleared at the end, so input has to test timeUp_ and
  // exitDone_ as well.
  bool playing_ = false, stepping_ = false, timeUp_ = false, exitDone_ = false;
  std::vector<eng::Ref<eng::Image>> views_;
  eng::Ref<eng::Image> heartOverlay_, chestOverlay_;
  em::Overlay heartShown_, chestShown_;
  eng::Ref<eng::Text> facingText_, exploredText_, heartsText_, treasureText_;
  eng::Ref<eng::Group> trail_;
  std::array<eng::Ref<eng::Image>, 5> arrows_;
  eng::Ref<eng::Rect> forward_, right_, left_;
};

// Three titles, the first at 3000 ms and 4000 ms apart, bring the last at 11000; startAfterLastMs
// then starts the game at 15000 ms. timeUpEnds is false because the base class would otherwise
// call endStep() at time-up and pay the points.
void PyramidMaze::show() {
  enterSideGame({.title = "PYRAMID MAZE",
                 .titles = {{"images/emazeText.png", 800, 142},
                            {"images/emazeText2.png", 800, 150},
                            {"images/emazeText3.png", 800, 154}},
                 .music = "sounds/mazetune.ogg",
                 .channels = 5,
                 .tick = 2500,
                 .coinsChannel = 4,
                 .timeUpEnds = false,
                 .payoutMsPerPoint = 250,
                 .payoutLeastMs = 3000,
                 .noPointsFinishMs = 3000,
                 .introDelayMs = 3000,
                 .dropMs = 2000,
                 .titleGapMs = 4000,
                 .startAfterLastMs = 4000,
                 .coverClockUntilFirstStep = true,
                 .build = [this] { build(); },
                 .onStart =
                     [this] {
                       playing_ = true;
                       if (!exitDone_) forward_->isVisible = true;
                       right_->isVisible = left_->isVisible = true;
                     },
                 .onTimeUp = [this] { timeUp(); }});
}

// The maze of the turn: `emazeCount` moves on (saved with the finish). A refused file is logged
// once and leaves a maze of the start cell alone, so the game runs its clock and pays nothing.
void PyramidMaze::readMaze() {
  mazeNumber_ = em::nextMazeNumber(gamedata.emazeCount);
  gamedata.emazeCount = mazeNumber_;
  const std::string file = em::mazeFile(mazeNumber_);
  std::string why = "missing";
  auto text = app().files().read(eng::Dir::resource, file);
  auto m = text ? em::parseMaze(*text, &why) : std::nullopt;
  if (!m) {
    eng::logError(file + " refused: " + why);
    // exit, heart and chest stay 0 in this maze, so look() finds nothing to collect or end on, and
    // playMoves() gets an empty path.
    m.emplace();
    m->start = em::cellAt(13, 4);
    m->open[m->start] = true;
    m->openCount = 1;
  }
  maze_ = *m;
}

eng::Ref<eng::Text> PyramidMaze::panelText(const std::string& s, double x, double y, const char* name) {
  return view().text({.text = s, .x = x, .y = y, .w = 500, .h = 50, .size = 20, .align = eng::Align::left,
                      .color = kPanelGold, .name = name});
}

void PyramidMaze::build() {
  w0_ = w();
  h0_ = h();
  for (const char* s : {"sounds/bonus.ogg", "sounds/footsteps.ogg"}) sfx(s);
  readMaze();
  cell_ = maze_.start;
  facing_ = maze_.facing;
  heartCell_ = maze_.heart;
  chestCell_ = maze_.chest;
  seen_.assign(em::kCells + 1, false);
  visited_ = {cell_};
  seen_[cell_] = true;

  // Every view made once, hidden; a look shows one.
  const double vx = w() / 2 - 180, vy = h() / 2 + 3;
  // Picture n sits at views_[n - 1]; showPicture() relies on this order.
  for (int n = 1; n <= em::kPictures; ++n)
    views_.push_back(view().image("images/eMaze/view" + std::to_string(n) + ".jpg",
                                  {.w = 414, .h = 588, .x = vx, .y = vy, .visible = false,
                                   .name = "view" + std::to_string(n)}));
  heartOverlay_ = view().image("images/HeartXL.png", {.w = 392, .h = 398, .x = vx, .y = vy, .visible = false, .name = "heartOverlay"});
  chestOverlay_ = view().image("images/chest.png", {.w = 266, .h = 253, .x = vx, .y = h() / 2, .visible = false, .name = "chestOverlay"});
  view().image("images/mazeborder.png", {.w = 946, .h = 763, .x = w() / 2, .y = h() / 2, .name = "mazeBorder"});

  facingText_ = panelText(facingLine(facing_), w() / 2 + 386, h() / 2 - 244, "facingLine");
  // The four lines start on the panel's face: at w/2 + 306 they began on its rim.
  const double lineX = w() / 2 + 306 + 30;
  exploredText_ = panelText("Maze Explored 0 percent", lineX, h() / 2 - 204, "exploredLine");
  heartsText_ = panelText("Hearts Collected 0 of " + std::to_string(maze_.hearts), lineX, h() / 2 - 174, "heartsLine");
  treasureText_ = panelText("Treasure Collected 0 of " + std::to_string(maze_.treasures), lineX, h() / 2 - 144, "treasureLine");
  panelText("Maze level 1", lineX, h() / 2 - 114, "levelLine");

  trail_ = view().group({.name = "trail"});
  auto at = mapAt(cell_);
  trail_->rect({.w = 27, .h = 27, .x = at.x, .y = at.y, .fill = kPanelGold, .name = "trailSquare"});
  for (int f = 1; f <= 4; ++f)
    arrows_[f] = view().image("images/arrow" + std::to_string(f) + ".png",
                              {.w = 30, .h = 30, .x = at.x, .y = at.y, .visible = f == facing_, .name = "arrow" + std::to_string(f)});

  // The zones are nearly transparent rectangles lying side by side: forward ends at w/2 + 20 and
  // right begins at w/2 + 30. A touch is acted on when the finger lifts, and is reported as
  // handled even when the game ignores it.
  auto zone = [this](double x, double zw, double zh, const char* name, std::function<void()> act) {
    auto r = view().rect({.w = zw, .h = zh, .x = x, .y = h() / 2, .alpha = 0.01, .visible = false, .name = name});
    r->onTouch([this, act](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && playing_ && !timeUp_ && !exitDone_) act();
      return true;
    });
    return r;
  };
  forward_ = zone(w() / 2 - 180, 400, 540, "forwardZone", [this] { stepForward(); });
  right_ = zone(w() / 2 + 360, 660, 700, "rightZone", [this] { turn(true); });
  left_ = zone(w() / 2 - 540, 300, 700, "leftZone", [this] { turn(false); });
  // Comes last, since look() uses the views, overlays, text lines and zones made above. playing_
  // is still false, so the forward zone stays hidden until onStart.
  look();
}

void PyramidMaze::showPicture(int n) {
  n = std::clamp(n, 1, em::kPictures);
  if (picture_ >= 1) views_[picture_ - 1]->isVisible = false;
  picture_ = n;
  views_[n - 1]->isVisible = true;
}

void PyramidMaze::setOverlays(const em::View& v) {
  heartShown_ = v.heart;
  chestShown_ = v.chest;
  heartOverlay_->isVisible = v.heart.shown;
  heartOverlay_->xScale = heartOverlay_->yScale = v.heart.scale;
  chestOverlay_->isVisible = v.chest.shown;
  chestOverlay_->xScale = chestOverlay_->yScale = v.chest.scale;
  chestOverlay_->y = h() / 2 + v.chest.drop;
}

// Called once per walking frame. A heart two cells away goes from 0.2 to 0.4 to 0.6, the scale
// chooseView() gives it one cell away, so its size does not jump on arrival.
void PyramidMaze::growOverlays() {
  em::View v;
  v.heart = em::grown(heartShown_, false);
  v.chest = em::grown(chestShown_, true);
  setOverlays(v);
}

void PyramidMaze::look() {
  // Uses the item cells before they are cleared below; an item in the player's own cell gets no
  // overlay, so it vanishes on the look that collects it.
  em::View v = em::chooseView(maze_, cell_, facing_, heartCell_, chestCell_);
  for (auto& p : views_) p->isVisible = false;
  picture_ = 0;
  showPicture(v.picture);
  setOverlays(v);
  if (chestCell_ != 0 && cell_ == chestCell_) {
    playOn("sounds/bonus.ogg", 2);
    ++treasuresFound_;
    treasureText_->setText("Treasure Collected " + std::to_string(treasuresFound_) + " of " + std::to_string(maze_.treasures));
    chestCell_ = 0;
    // Adds to the points counter alone; the money follows from endStep(), so a chest without the
    // exit in time earns nothing.
    addPoints(50);
  }
  if (heartCell_ != 0 && cell_ == heartCell_) {
    playOn("sounds/bonus.ogg", 2);
    ++heartsFound_;
    heartsText_->setText("Hearts Collected " + std::to_string(heartsFound_) + " of " + std::to_string(maze_.hearts));
    heartCell_ = 0;
  }
  if (maze_.exit != 0 && cell_ == maze_.exit) {
    hideZones();
    exitEnding();
  } else if (!timeUp_ && !exitDone_ && playing_) {
    forward_->isVisible = true;
  }
}

// A step takes 450 ms: two walking frames, then the look from the new cell. No other step or turn
// is taken meanwhile, so the frames never run past the last picture.
void PyramidMaze::stepForward() {
  if (stepping_) return;
  // Hidden before the wall test: facing a wall, the zone stays off until a turn calls look().
  forward_->isVisible = false;
  const int ahead = em::neighbour(cell_, facing_);
  if (!maze_.isOpen(ahead)) return;
  stepping_ = true;
  playAnywhere("sounds/footsteps.ogg");
  // Some pictures borrow another's frames: from picture 58 the step shows 34 at once, then 35 and
  // 36.
  em::Walk walk = em::walkFrom(picture_);
  if (walk.first != picture_) showPicture(walk.first);
  for (int k = 1; k <= 2; ++k)
    timers.after(k * kWalkTickMs, [this] {
      showPicture(picture_ + 1);
      growOverlays();
    });
  // The cell changes at once while the picture lags until arrival, so a look() in between would
  // show the wrong place; stepping_ holds turns off for that time.
  cell_ = ahead;
  moveMarker();
  if (!seen_[cell_]) {
    seen_[cell_] = true;
    visited_.push_back(cell_);
    exploredText_->setText("Maze Explored " + std::to_string(em::exploredPercent(int(visited_.size()), maze_.openCount)) +
                           " percent");
  }
  timers.after(kArriveMs, [this] {
    stepping_ = false;
    look();
  });
}

void PyramidMaze::turn(bool right) {
  if (stepping_) return;
  facing_ = right ? em::turnRight(facing_) : em::turnLeft(facing_);
  look();
  for (int f = 1; f <= 4; ++f) arrows_[f]->isVisible = f == facing_;
  facingText_->setText(facingLine(facing_));
}

void PyramidMaze::moveMarker() {
  auto at = mapAt(cell_);
  // A step adds a square, and the arrows are inserted again after it so that it does not cover
  // them.
  trail_->rect({.w = 27, .h = 27, .x = at.x, .y = at.y, .fill = kPanelGold, .name = "trailSquare"});
  for (int f = 1; f <= 4; ++f) {
    arrows_[f]->x = at.x;
    arrows_[f]->y = at.y;
    view().insert(arrows_[f]);
  }
  // The zones stay above the map.
  for (auto& z : {forward_, right_, left_}) view().insert(z);
}

void PyramidMaze::hideZones() {
  forward_->isVisible = right_->isVisible = left_->isVisible = false;
}

// The exit: once a game. Reached in time, the chest's points are paid in coins and a heart found
// gives a life; reached after time-up it only shows, the finish already being on its way.
void PyramidMaze::exitEnding() {
  if (exitDone_) return;
  exitDone_ = true;
  if (timeUp_) return;
  // A clock left running could still reach time-up during the payout.
  clock.stop();
  const int n = points();
  // The same figure as finishDelay() gives for these options: 50 points make 250 x 50 = 12500 ms,
  // so the music fades over 11500. Change it together with payoutMsPerPoint, payoutLeastMs and
  // noPointsFinishMs in show().
  const double finishAfter = n > 0 ? std::max(3000.0, 250.0 * n) : 3000.0;
  app().audio().fadeOut(core::kMusicChannel, n > 0 ? finishAfter - 1000 : 2000);
  if (heartsFound_ > 0) {
    playOn("sounds/bonus.ogg", 2);
    // Lives stop at 5; with five already, the fifth heart still flies in. This precedes endStep(),
    // which calls writeBack() and saves.
    if (mine.lives < 5) ++mine.lives;
    flyTokenIn(gui().livesHeart[std::clamp(mine.lives, 0, 5)], {w() / 4, 50}, 2000);
  }
  endStep();
}

void PyramidMaze::timeUp() {
  if (exitDone_) return;
  timeUp_ = true;
  hideZones();
  app().audio().fadeOut(core::kMusicChannel, 3000);
  // finish() instead of endStep(), so settle() is skipped and the points bring no money.
  timers.after(3000, [this] { finish(); });
}

// Scripted play towards a win: to the chest while it lies in the maze, then to the exit, along the
// shortest walk; a turn when the next cell is not ahead.
std::vector<std::string> PyramidMaze::playMoves(bool win) {
  if (!win || !playing_ || stepping_ || timeUp_ || exitDone_ || ended() || dimmed()) return {};
  em::Maze route = maze_;
  route.start = cell_;
  // The path search runs from start to exit, so the copy gets the player's cell and the current
  // goal in those two fields.
  route.exit = chestCell_ != 0 ? chestCell_ : maze_.exit;
  auto path = em::pathToExit(route);
  if (path.size() < 2) return {};
  const int next = path[1];
  if (em::neighbour(cell_, facing_) == next) {
    if (!forward_->isVisible) return {};
    return {"forwardZone"};
  }
  if (em::neighbour(cell_, em::turnLeft(facing_)) == next) return {"leftZone"};
  // Covers a cell on the right and one behind; the latter takes two right turns over two calls.
  return {"rightZone"};
}

}  // namespace arcade

ENG_REGISTER_SCENE("egyptMaze", arcade::PyramidMaze);
