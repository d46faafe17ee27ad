// The geometry the shared display is built with: which pyramid's look, the lift of the board,
// the choices that follow the content's aspect, and the places of the board's level marks and
// labels. Plain functions, so that every threshold can be checked without building a display.
#pragma once
#include "engine/types.h"

namespace core {

struct Gamedata;

enum Pyramid : int { AZTEC = 1, EGYPT = 2, VEGAS = 3 };

// The pyramid whose look the group takes: `difficultyLevel`, but AZTEC while a word search
// started from the menu is played (`wsPlay` above 0).
int buildDifficultyOf(const Gamedata& gd);

// How far every piece on the pyramid picture is raised: 60 (120 on EGYPT), plus 30 when the
// aspect lies strictly between 1.69 and 1.8, plus 50 from 1.8 up.
double boardLift(int d, double aspect);

struct GuiLayout {
  double w = 0, h = 0, a = 0;  // content width, height and aspect
  int d = AZTEC;               // buildDifficulty
  double k = 0;                // boardLift
  bool wideLeftBorder = false; // a >= 1.72: the left border open at the foot
  bool narrow = false;         // a < 1.5: the EGYPT board larger, the narrow cash-ladder backgrounds
  // The board group's placement: a piece built at (x, y) is drawn at (s x + dx, s y + dy).
  double boardScale = 1, boardDx = 0, boardDy = 0;
  // Centre of the pyramid picture inside the board group; level marks keep offsets from it.
  eng::Vec2 pyramidCentre() const { return {w / 2, h / 2 - k}; }
  // The two circular button places in the bottom corners (some of their pieces stand a unit off).
  eng::Vec2 leftButtonSlot() const { return {93, h - 97}; }
  eng::Vec2 rightButtonSlot() const { return {w - 94, h - 98}; }
};

GuiLayout guiLayout(int d, double w, double h);

// Levels on the board: the marks of finished levels and the lit labels, in rows up the steps of
// the pyramid, level 1 at the left of the bottom row.
struct BoardSpot {
  double x = 0, y = 0;  // offset from the pyramid picture's centre
  double w = 0, h = 0;  // size (labels only)
};
int boardLevels(int d);                  // marks and labels built: 16, 18 or 20
BoardSpot levelMark(int d, int level);   // 1..boardLevels(d)
BoardSpot levelLabel(int d, int level);  // 1..boardLevels(d), with its size

}  // namespace core
