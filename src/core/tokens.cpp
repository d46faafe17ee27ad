/*
 * Copies a slot's money and tokens between the save tables and a Purse, and gives references to
 * single counts so that an award changes them in place.
 */
#include "core/tokens.h"

#include "core/tables/gamedata.h"

namespace core {

Purse purseOf(const Gamedata& gd, int slot) {
  return {gd.score[slot], gd.lives[slot], gd.Pass[slot], gd.clue[slot], gd.timeRewind[slot]};
}

// Overwrites all five values, so a change made directly to this slot in `gd` since `purseOf` is
// lost here.
void writePurse(Gamedata& gd, int slot, const Purse& p) {
  gd.score[slot] = p.score;
  gd.lives[slot] = p.lives;
  gd.Pass[slot] = p.Pass;
  gd.clue[slot] = p.clue;
  gd.timeRewind[slot] = p.timeRewind;
}

int& tokenCount(Purse& p, Token t) {
  switch (t) {
    case Token::life: return p.lives;
    case Token::pass: return p.Pass;
    case Token::clue: return p.clue;
    case Token::time: break;
  }
  return p.timeRewind;
}

int& tokenCount(Gamedata& gd, int slot, Token t) {
  switch (t) {
    case Token::life: return gd.lives[slot];
    case Token::pass: return gd.Pass[slot];
    case Token::clue: return gd.clue[slot];
    case Token::time: break;
  }
  return gd.timeRewind[slot];
}

bool awardToken(int& count, Token t) {
  if (count >= tokenCap(t)) return false;
  ++count;
  return true;
}

}  // namespace core
