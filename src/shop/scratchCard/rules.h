// The scratch cards' pure rules: the three cards, the deal of their winning cells, the places of
// the cells and of the hand, and the judgement of a card after each scratch.
#pragma once
#include <array>
#include <functional>

#include "core/tables/rows.h"
#include "engine/types.h"

namespace shop::scratch {

inline constexpr int kCards = 3, kCells = 9, kScratches = 4, kWinsNeeded = 3;

struct CardTerms {
  double xFraction = 0;  // the card's centre x as a fraction of the width; y is 0.55 h
  int winners = 0;       // winning cells of nine
  core::Money prize = 0;
};
// Cards 1 to 3.
const CardTerms& cardTerms(int card);

// Winning cells of cards 1 to 3, cells 1 to 9 (index 0 unused).
using Deal = std::array<std::array<bool, kCells + 1>, kCards + 1>;
// For card 1, then 2, then 3: cells drawn one at a time with `draw(1, 9)`, drawn again while the
// cell is already taken, until the card holds its number of winners.
Deal deal(const std::function<int(int, int)>& draw);

// The centre of cell 1..9 (row by row from the top left) of a card centred at x in a content of
// height h.
eng::Vec2 cellCentre(double cardX, double h, int cell);
inline int rowOf(int cell) { return (cell - 1) / 3 + 1; }
inline int columnOf(int cell) { return (cell - 1) % 3 + 1; }

// The hand's x when its coin lies on a cell: the cell's x times a factor of the card and column.
double handFactor(int card, int column);
// Where the hand rests while card 1..3 is in play, as fractions of the width and height.
eng::Vec2 handRest(int card, double w, double h);

// The zoom on a card during its first scratch: 1.16 on a screen at least 1.75 times as wide as
// high, else 1.3.
double zoomScale(double aspect);

enum class Verdict { goesOn, won, lost };
Verdict judge(int scratches, int winners);

}  // namespace shop::scratch
