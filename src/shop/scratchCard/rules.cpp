/*
 * Supplies the terms of the cards, deals their winning cells from a passed-in draw, places cells
 * and hand, and judges a card from its two counts, all without state that changes between calls.
 */
#include "shop/scratchCard/rules.h"

#include <algorithm>

namespace shop::scratch {

const CardTerms& cardTerms(int card) {
  static const CardTerms cards[kCards] = {{0.2, 6, 25000}, {0.5, 5, 50000}, {0.8, 4, 100000}};
  return cards[std::clamp(card, 1, kCards) - 1];
}

Deal deal(const std::function<int(int, int)>& draw) {
  Deal d{};
  for (int card = 1; card <= kCards; ++card) {
    for (int taken = 0; taken < cardTerms(card).winners; ++taken) {
      int cell = 0;
      // At most six of nine cells are taken, so a free one remains, but `draw` has to vary its
      // numbers for the loop to end.
      do cell = std::clamp(draw(1, kCells), 1, kCells);
      while (d[card][cell]);
      d[card][cell] = true;
    }
  }
  return d;
}

eng::Vec2 cellCentre(double cardX, double h, int cell) {
  return {cardX - 100 + 100 * (columnOf(cell) - 1), 0.55 * h - 70 + 80 * (rowOf(cell) - 1)};
}

double handFactor(int card, int column) {
  static const double factors[kCards][3] = {{1.74, 1.4, 1.34}, {1.2, 1.18, 1.16}, {1.12, 1.1, 1.1}};
  return factors[std::clamp(card, 1, kCards) - 1][std::clamp(column, 1, 3) - 1];
}

eng::Vec2 handRest(int card, double w, double h) {
  static const double xs[kCards] = {0.48, 0.72, 1.02};
  return {xs[std::clamp(card, 1, kCards) - 1] * w, 0.54 * h};
}

double zoomScale(double aspect) { return aspect >= 1.75 ? 1.16 : 1.3; }

Verdict judge(int scratches, int winners) {
  // Tested before the limit, so a third winner on the fourth scratch still wins.
  if (winners >= kWinsNeeded && scratches >= kWinsNeeded) return Verdict::won;
  if (scratches >= kScratches) return Verdict::lost;
  return Verdict::goesOn;
}

}  // namespace shop::scratch
