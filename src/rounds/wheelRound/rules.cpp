/*
 * Maps a stop angle to a segment, the segment to a prize and the prize to a change of the purse.
 * The lookups work from constant tables, so the only lasting change is the one award makes to the
 * purse it is handed. A spin goes through effectiveCharge, segmentOf, prizeOf and award in that
 * order.
 */
#include "rounds/wheelRound/rules.h"

#include <array>
#include <optional>

namespace rounds::wheel {

int segmentOf(int stopAngle) {
  int a = stopAngle % 360;
  // A negative angle leaves a remainder of zero or less, so one added turn is enough: -30 becomes
  // 330, 720 becomes 360.
  if (a <= 0) a += 360;  // 1..360
  // Taking 1 off first keeps a boundary angle in the lower segment: 45 gives 1, 46 gives 2, 360
  // gives 8.
  return (a - 1) / kSegmentDegrees + 1;
}

Prize prizeOf(int segment) {
  static constexpr std::array<Prize, kSegments> table{Prize::clue, Prize::jackpot, Prize::life, Prize::pass,
                                                      Prize::time, Prize::money,   Prize::life, Prize::pass};
  // Segments count from 1; at() throws for one outside 1 to 8.
  return table.at(static_cast<std::size_t>(segment - 1));
}

const char* prizeName(Prize p) {
  switch (p) {
    case Prize::life: return "life";
    case Prize::pass: return "pass";
    case Prize::clue: return "clue";
    case Prize::time: return "time";
    case Prize::money: return "money";
    case Prize::jackpot: return "jackpot";
  }
  return "?";
}

// The limit holds for multiples of 5 counted up from 0: 355 becomes 360, and 360 stays.
int chargeAfterFrame(int charge) { return charge <= kMaxCharge - 1 ? charge + kChargeStep : charge; }

int effectiveCharge(int charge, const Random& random) {
  if (charge < 10) return random(10, 350);
  if (charge > 350) return random(10, 360);
  return charge;
}

const PrizeRule& ruleOf(Prize p) {
  static const PrizeRule life{.cap = core::kLivesCap, .musicFadeMs = 4000, .endStepMs = 5000};
  static const PrizeRule pass{.cap = core::kPassCap, .musicFadeMs = 4000, .endStepMs = 5000};
  static const PrizeRule clue{.cap = core::kClueCap, .musicFadeMs = 4000, .endStepMs = 5000};
  static const PrizeRule time{.cap = core::kTimeCap, .musicFadeMs = 4000, .endStepMs = 5000};
  static const PrizeRule money{.step = 100, .steps = 100, .musicFadeMs = 6000, .endStepMs = 7000};
  static const PrizeRule jackpot{.step = 500, .steps = 100, .musicFadeMs = 6000, .endStepMs = 7000, .trophy = true};
  switch (p) {
    case Prize::life: return life;
    case Prize::pass: return pass;
    case Prize::clue: return clue;
    case Prize::time: return time;
    case Prize::money: return money;
    case Prize::jackpot: return jackpot;
  }
  return money;
}

// The token a prize pays; nullopt for money.
static std::optional<core::Token> tokenOf(Prize p) {
  switch (p) {
    case Prize::life: return core::Token::life;
    case Prize::pass: return core::Token::pass;
    case Prize::clue: return core::Token::clue;
    case Prize::time: return core::Token::time;
    default: return std::nullopt;
  }
}

int* tokenCount(Prize p, Purse& purse) {
  const auto t = tokenOf(p);
  return t ? &core::tokenCount(purse, *t) : nullptr;
}

Award award(Prize p, Purse& purse) {
  const PrizeRule& rule = ruleOf(p);
  Award a{.prize = p};
  if (const auto t = tokenOf(p)) {
    // Both counts are read around awardToken, so at the cap before equals after.
    a.before = core::tokenCount(purse, *t);
    a.added = core::awardToken(purse, *t);
    a.after = core::tokenCount(purse, *t);
    return a;
  }
  // Money pays 100 * 100 = 10000, the jackpot 500 * 100 = 50000.
  a.paid = rule.step * rule.steps;
  purse.score += a.paid;
  a.added = true;
  return a;
}

}  // namespace rounds::wheel
