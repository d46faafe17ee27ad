/*
 * Turns stop numbers into symbols, lines, prizes and features, as functions that keep no state
 * between calls. A stop from 1 to 24 is looked up on the strip, and the line tests, the feature
 * draw and the winning spin all build on that lookup. Chance enters only through the `random`
 * given to the feature draw. The fixed stops near the end repeat places on the strip, so a change
 * to the strip must be carried over to them.
 */
#include "shop/fruitMachine/rules.h"

#include <stdexcept>

namespace shop::fruit {
namespace {

struct StripStop {
  Symbol symbol;
  // Falls by about 113 from one stop to the next, so a step from stop 3 (1146) to stop 2 (1259)
  // moves the picture down.
  double offset;
};

using S = Symbol;
// The strip as the reel picture draws it, stop 1 at the top; cells lie about 113 units apart.
constexpr std::array<StripStop, kStops> kStrip{{
    {S::star, 1372},      {S::heart, 1259},     {S::cherries, 1146}, {S::pass, 1033},
    {S::star, 918},       {S::icon, 805},       {S::star, 691},      {S::cherries, 578},
    {S::heart, 464},      {S::cherries, 351},   {S::icon, 237},      {S::star, 122},
    {S::heart, 9},        {S::cherries, -104},  {S::heart, -217},    {S::pass, -332},
    {S::cherries, -445},  {S::icon, -558},      {S::heart, -671},    {S::pass, -784},
    {S::star, -897},      {S::pass, -1012},     {S::cherries, -1125}, {S::star, -1238},
}};

const StripStop& at(int stop) {
  if (stop < 1 || stop > kStops) throw std::out_of_range("reel stop " + std::to_string(stop));
  return kStrip[static_cast<size_t>(stop - 1)];
}

}  // namespace

Symbol symbolAt(int stop) { return at(stop).symbol; }
double offsetOf(int stop) { return at(stop).offset; }

// Stop 1 gives 24 + 1 - 2 = 23, the same as a nudge from its twin, stop 24.
int nudgeFrom(int stop) { return stop <= 2 ? kStops + stop - 2 : stop - 1; }
int skillStepFrom(int stop) { return stop <= 1 ? kStops - 1 : stop - 1; }

int evaluatingReel(const std::array<bool, 3>& spinning) {
  for (int r = 3; r >= 1; --r)
    if (spinning[static_cast<size_t>(r - 1)]) return r;
  return 1;
}

std::optional<Symbol> threeOfAKind(const Stops& stops) {
  const Symbol a = symbolAt(stops[0]);
  if (symbolAt(stops[1]) == a && symbolAt(stops[2]) == a) return a;
  return std::nullopt;
}

// For the paying symbols `cash` has to equal `steps` times kPayStep: star is 20 * 500 = 10000.
Prize prizeOf(Symbol s) {
  switch (s) {
    case Symbol::cherries: return {.symbol = s, .cash = 5000, .steps = 10};
    case Symbol::star: return {.symbol = s, .cash = 10000, .steps = 20};
    case Symbol::icon: return {.symbol = s, .cash = 25000, .steps = 50, .jackpot = true};
    case Symbol::heart: return {.symbol = s, .life = true};
    case Symbol::pass: return {.symbol = s, .pass = true};
  }
  // Reached only with a value outside the enum; the default prize pays nothing.
  return {};
}

bool canSpin(bool paidSpins, core::Money money) { return !paidSpins || money >= kSpinCost; }

bool outOfMoney(bool paidSpins, core::Money money, bool wonCash) {
  return paidSpins && money < kSpinCost && !wonCash;
}

bool skillStopLine(const Stops& stops) {
  // Stop 23 or 24 plus two would lie past the strip's end and make the lookup throw. Stops 2, 14
  // and 18 pass and give 4, 16 and 20, all `pass`.
  for (int s : stops)
    if (s > kStops - 2) return false;
  return threeOfAKind({stops[0] + 2, stops[1] + 2, stops[2] + 2}).has_value();
}

bool hasPair(const Stops& stops) {
  const Symbol a = symbolAt(stops[0]), b = symbolAt(stops[1]), c = symbolAt(stops[2]);
  return a == b || b == c || a == c;
}

FeatureDraw drawFeature(const FeatureState& s, const Random& random) {
  FeatureDraw f;
  if (s.money >= kSpinCost) {
    // Drawn even while a hold offer is open or after a stop a win, when its result goes unused, so
    // a scripted `random` must supply it there too.
    const int d = random(1, 12);
    if (!s.holdOfferOpen && !s.afterStopAWin) {
      if (d == 3) return {.feature = Feature::nudges, .nudges = random(1, 6)};
      if (d == 4) return {.feature = Feature::stopAWin};
    }
  }
  if (s.holdOfferOpen) return f;
  if (skillStopLine(s.stops)) return {.feature = Feature::skillStop};
  // Holds lead to a spin: in a paid game only when the money covers one.
  if (!hasPair(s.stops) || !canSpin(s.paidSpins, s.money)) return f;
  if (random(1, 4) != 1) return f;
  // 1 gives no holds, 2 and 3 give one and two turns, and 4 gives three turns with a winning spin
  // due. A pair thus brings holds in 3 of 16 cases.
  const int t = random(1, 4);
  if (t == 1) return f;
  return {.feature = Feature::holds, .holdTurns = t - 1, .winningSpin = t == 4};
}

int winningSpinStop(Symbol s) {
  switch (s) {
    case Symbol::pass: return 4;
    case Symbol::heart: return 9;
    case Symbol::cherries: return 3;
    case Symbol::star: return 5;
    case Symbol::icon: return 6;
  }
  return 3;
}

std::optional<std::pair<int, int>> winningSpinChange(const std::array<bool, 3>& held, const Stops& stops) {
  for (int r = 1; r <= 3; ++r) {
    if (held[static_cast<size_t>(r - 1)]) continue;
    // With reels 1 and 2 held on stops 5 and 12, both stars, reel 3 changes and gets stop 5, which
    // completes the line.
    const int reference = r == 1 ? stops[1] : stops[0];
    return std::pair{r, winningSpinStop(symbolAt(reference))};
  }
  return std::nullopt;
}

std::pair<int, int> stopAWinStops(int chosenReel, Symbol s) {
  // Rows by symbol (pass .. icon); columns by the chosen reel.
  static constexpr std::array<std::array<std::pair<int, int>, 3>, 5> kTable{{
      {{{4, 16}, {20, 4}, {4, 16}}},
      {{{9, 15}, {13, 9}, {9, 15}}},
      {{{3, 14}, {14, 10}, {3, 14}}},
      {{{5, 12}, {21, 5}, {21, 5}}},
      {{{6, 11}, {18, 6}, {18, 11}}},
  }};
  // Any other reel number counts as reel 3. The symbol is not adjusted, and its enum value less
  // one picks the row.
  if (chosenReel < 1 || chosenReel > 3) chosenReel = 3;
  return kTable[static_cast<size_t>(static_cast<int>(s) - 1)][static_cast<size_t>(chosenReel - 1)];
}

const char* nudgeText(int n) {
  static const char* const kTexts[] = {"START", "1 NUDGE", "2 NUDGES", "3 NUDGES", "4 NUDGES", "5 NUDGES", "6 NUDGES"};
  if (n < 0 || n > 6) return "START";
  return kTexts[n];
}

}  // namespace shop::fruit
