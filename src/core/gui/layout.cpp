#include "core/gui/layout.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"

namespace core {

int buildDifficultyOf(const Gamedata& gd) { return gd.wsPlay > 0 ? AZTEC : gd.difficultyLevel; }

double boardLift(int d, double a) {
  double k = d == EGYPT ? 120 : 60;
  if (a > 1.69 && a < 1.8) k += 30;
  if (a >= 1.8) k += 50;
  return k;
}

GuiLayout guiLayout(int d, double w, double h) {
  GuiLayout l;
  l.w = w;
  l.h = h;
  l.a = w / h;
  l.d = d;
  l.k = boardLift(d, l.a);
  l.wideLeftBorder = l.a >= 1.72;
  l.narrow = l.a < 1.5;
  switch (d) {
    case AZTEC: l.boardDx = -60; break;
    case EGYPT:
      l.boardScale = l.narrow ? 0.94 : 0.86;
      l.boardDx = l.narrow ? 50 : 100;
      l.boardDy = 100;
      break;
    default: break;
  }
  return l;
}

namespace {

// Where each level stands on its pyramid picture, as offsets from the picture's centre: the lit
// label's centre, the finished mark's centre and the label's size. Rows go up the steps of the
// artwork, level 1 at the left of the bottom row: AZTEC 5, 4, 3, 2, 1; EGYPT 5, 4, 3, 3, 2, 1;
// VEGAS 5, 5, 3, 4, 2, 1. The overlays of the consensus and gambit levels take their label's
// place and size.
struct Level {
  double labelX, labelY, markX, markY, labelW, labelH;
};

const std::vector<Level> aztec = {
    // label x, y; mark x, y; label w, h
    {-344, 302, -348, 298, 151, 54},  // 1
    {-174, 302, -178, 298, 151, 54},  // 2
    {-4, 302, -8, 298, 151, 54},  // 3
    {166, 302, 162, 298, 151, 54},  // 4
    {336, 302, 332, 298, 151, 54},  // 5
    {-237.8, 199.2, -241.8, 195.2, 151, 54},  // 6
    {-76.2, 199.2, -80.2, 195.2, 151, 54},  // 7
    {85.2, 199.2, 81.2, 195.2, 151, 54},  // 8
    {246.8, 199.2, 242.8, 195.2, 151, 54},  // 9
    {-140, 96.5, -144, 92.5, 151, 54},  // 10
    {13, 96.5, 9, 92.5, 151, 54},  // 11
    {166, 96.5, 162, 92.5, 151, 54},  // 12
    {-50.8, -6.2, -54.8, -10.2, 151, 54},  // 13
    {93.8, -6.2, 89.8, -10.2, 151, 54},  // 14
    {30, -109, 26, -113, 151, 54},  // 15
};

const std::vector<Level> egypt = {
    // label x, y; mark x, y; label w, h
    {-417.4, 367.8, -417.4, 370.6, 200, 50},  // 1
    {-203.5, 367.8, -203.5, 370.6, 200, 50},  // 2
    {10.4, 367.8, 10.4, 370.6, 200, 50},  // 3
    {224.3, 367.8, 224.3, 370.6, 200, 50},  // 4
    {438.2, 367.8, 438.2, 370.6, 200, 50},  // 5
    {-294.4, 271.2, -294.4, 274, 180, 49},  // 6
    {-91.2, 271.2, -91.2, 274, 180, 49},  // 7
    {112, 271.2, 112, 274, 180, 49},  // 8
    {315.2, 271.2, 315.2, 274, 180, 49},  // 9
    {-182.1, 174.5, -182.1, 177.3, 200, 50},  // 10
    {10.4, 174.5, 10.4, 177.3, 200, 50},  // 11
    {202.9, 174.5, 202.9, 177.3, 200, 50},  // 12
    {-171.4, 77.9, -171.4, 80.7, 180, 49},  // 13
    {10.4, 77.9, 10.4, 80.7, 180, 49},  // 14
    {192.2, 77.9, 192.2, 80.7, 180, 49},  // 15
    {-75.2, -18.8, -75.2, -16, 180, 89},  // 16
    {96, -18.8, 96, -16, 180, 89},  // 17
    {10.4, -115.4, 10.4, -112.6, 180, 89},  // 18
};

const std::vector<Level> vegas = {
    // label x, y; mark x, y; label w, h
    {-301, 310, -303, 318, 147, 43},  // 1
    {-142.5, 310, -144.5, 318, 147, 43},  // 2
    {16, 310, 14, 318, 147, 43},  // 3
    {174.5, 310, 172.5, 318, 147, 43},  // 4
    {333, 310, 331, 318, 147, 43},  // 5
    {-281, 221.2, -283, 229.2, 92, 58},  // 6
    {-132.5, 221.2, -134.5, 229.2, 100, 64},  // 7
    {16, 221.2, 14, 229.2, 105, 76},  // 8
    {164.5, 221.2, 162.5, 229.2, 100, 64},  // 9
    {313, 221.2, 311, 229.2, 100, 64},  // 10
    {-169, 132.4, -171, 140.4, 100, 64},  // 11
    {16, 132.4, 14, 140.4, 100, 64},  // 12
    {201, 132.4, 199, 140.4, 100, 64},  // 13
    {-164, 43.6, -166, 51.6, 88, 55},  // 14
    {-44, 43.6, -46, 51.6, 88, 55},  // 15
    {76, 43.6, 74, 51.6, 88, 55},  // 16
    {196, 43.6, 194, 51.6, 88, 55},  // 17
    {-49, -45.2, -51, -37.2, 88, 55},  // 18
    {81, -45.2, 79, -37.2, 88, 55},  // 19
    {16, -134, 14, -126, 100, 64},  // 20
};

const std::vector<Level>& levels(int d) {
  switch (d) {
    case AZTEC: return aztec;
    case EGYPT: return egypt;
    case VEGAS: return vegas;
  }
  throw std::out_of_range("no pyramid " + std::to_string(d));
}

const Level& levelOf(int d, int level) {
  const auto& all = levels(d);
  if (level < 1 || level > static_cast<int>(all.size()))
    throw std::out_of_range("no level " + std::to_string(level) + " on the board");
  return all[static_cast<std::size_t>(level - 1)];
}

}  // namespace

// AZTEC builds a sixteenth mark and label for its completion, over places already used.
int boardLevels(int d) { return static_cast<int>(levels(d).size()) + (d == AZTEC ? 1 : 0); }

BoardSpot levelMark(int d, int level) {
  if (d == AZTEC && level == 16) level = 15;  // the completion mark lies on the top level's
  const Level& l = levelOf(d, level);
  return {l.markX, l.markY, 0, 0};
}

BoardSpot levelLabel(int d, int level) {
  if (d == AZTEC && level == 16) return {-358.4, 298.6, 120, 120};  // the completion badge, over level 1
  const Level& l = levelOf(d, level);
  return {l.labelX, l.labelY, l.labelW, l.labelH};
}

}  // namespace core
