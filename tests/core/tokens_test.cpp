// The token caps and the one award every scene uses: one more token up to the cap of its kind,
// nothing at the cap or above it, and each kind counted in its own array of the slot.
#include <gtest/gtest.h>

#include "core/tables/gamedata.h"
#include "core/tokens.h"

using core::Token;

TEST(Tokens, AnAwardAddsOneUpToTheCapOfItsKind) {
  struct Case {
    Token t;
    int cap;
  } cases[] = {{Token::life, 5}, {Token::pass, 5}, {Token::clue, 3}, {Token::time, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(core::tokenCap(c.t), c.cap);
    for (int start = 0; start <= c.cap + 1; ++start) {
      SCOPED_TRACE(testing::Message() << "kind " << int(c.t) << " from " << start);
      int n = start;
      EXPECT_EQ(core::awardToken(n, c.t), start < c.cap);
      EXPECT_EQ(n, start < c.cap ? start + 1 : start) << "a count above the cap is left as it is";
    }
  }
}

TEST(Tokens, EachKindIsCountedInItsOwnArrayOfTheSlot) {
  core::Gamedata gd;
  gd.score[3] = 700;
  gd.lives[3] = 1;
  gd.Pass[3] = 2;
  gd.clue[3] = 0;
  gd.timeRewind[3] = 3;
  core::Purse p = core::purseOf(gd, 3);
  EXPECT_TRUE(core::awardToken(p, Token::life));
  EXPECT_TRUE(core::awardToken(p, Token::pass));
  EXPECT_TRUE(core::awardToken(p, Token::clue));
  EXPECT_FALSE(core::awardToken(p, Token::time));
  core::writePurse(gd, 2, p);
  EXPECT_EQ(gd.score[2], 700);
  EXPECT_EQ(gd.lives[2], 2);
  EXPECT_EQ(gd.Pass[2], 3);
  EXPECT_EQ(gd.clue[2], 1);
  EXPECT_EQ(gd.timeRewind[2], 3);
  EXPECT_EQ(gd.lives[3], 1) << "the slot read from is untouched";
  EXPECT_EQ(&core::tokenCount(gd, 4, Token::life), &gd.lives[4]);
  EXPECT_EQ(&core::tokenCount(gd, 4, Token::pass), &gd.Pass[4]);
  EXPECT_EQ(&core::tokenCount(gd, 4, Token::clue), &gd.clue[4]);
  EXPECT_EQ(&core::tokenCount(gd, 4, Token::time), &gd.timeRewind[4]);
}
