// The slot's four kinds of token and the most it can hold of each: lives and passes up to 5,
// clues and extra-time tokens up to 3. Every award of a token (the wheel's prize, a treasure
// map's set, the shop's stock) goes through `awardToken`, and the display's token pieces are made
// up to the same caps, so no count can pass its cap or lack a piece to show it.
#pragma once
#include "core/tables/rows.h"

namespace core {

struct Gamedata;

enum class Token { life, pass, clue, time };
inline constexpr Token everyToken[] = {Token::life, Token::pass, Token::clue, Token::time};

inline constexpr int kLivesCap = 5, kPassCap = 5, kClueCap = 3, kTimeCap = 3;

constexpr int tokenCap(Token t) {
  switch (t) {
    case Token::life: return kLivesCap;
    case Token::pass: return kPassCap;
    case Token::clue: return kClueCap;
    case Token::time: return kTimeCap;
  }
  return 0;
}

// The slot's money and tokens, as a scene copies them out of `gamedata` and writes them back.
struct Purse {
  Money score = 0;
  int lives = 0, Pass = 0, clue = 0, timeRewind = 0;
};
Purse purseOf(const Gamedata& gd, int slot);
void writePurse(Gamedata& gd, int slot, const Purse& p);

int& tokenCount(Purse& p, Token t);
int& tokenCount(Gamedata& gd, int slot, Token t);

// One more token of the kind unless the count is at its cap (a count above the cap, from an old
// save, is left as it is). Returns whether one was added.
bool awardToken(int& count, Token t);
inline bool awardToken(Purse& p, Token t) { return awardToken(tokenCount(p, t), t); }

}  // namespace core
