// The box game's rules: the deal, the offer, the host's remarks and the lines of each outcome.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "rounds/boxRound/rules.h"

using namespace rounds::box;

namespace {

// Boxes holding the given amounts (in boxes 1, 2, ...), every other box opened.
Boxes holding(std::initializer_list<Money> amounts) {
  // A zero stands for an opened box, so the list passed in names exactly the amounts still in
  // play.
  Boxes b(0);
  int i = 1;
  // Amounts go in from box 1 in list order. Nothing here checks the length, so a list must not be
  // longer than kBoxes.
  for (Money m : amounts) b[i++] = m;
  return b;
}

}  // namespace

TEST(BoxRules, PrizesAndRanks) {
  Money total = 0;
  for (int r = 1; r <= 6; ++r) total += boxPrizes()[r];
  // The six lowest prizes are 1,000 to 5,000 and 10,000. Their sum of 25,000 is why a total under
  // 26,000 can only mean that small amounts are left.
  EXPECT_EQ(total, 25000);
  EXPECT_EQ(rankOf(1000), 1);
  EXPECT_EQ(rankOf(50000), 7);
  EXPECT_EQ(rankOf(1000000), 12);
  // An amount that is no prize has rank 0; real ranks run from 1 to 12.
  EXPECT_EQ(rankOf(7), 0);
}

TEST(BoxRules, DealIsAPermutationAndEveryPlaceIsReached) {
  // The fixed seed makes every run draw the same deals, so the frequency bounds below cannot fail
  // by chance from one run to the next.
  std::mt19937 rng(3);
  Random random = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Where the jackpot lands, over many deals: every box, roughly equally often.
  std::map<int, int> jackpotAt;
  const int deals = 6000;
  for (int i = 0; i < deals; ++i) {
    Boxes b = deal(random);
    // Multisets ignore which box holds what but still count repeats, so a prize dealt twice or
    // lost fails here.
    std::multiset<Money> got(b.begin(), b.end());
    std::multiset<Money> want(boxPrizes().begin(), boxPrizes().end());
    ASSERT_EQ(got, want);
    for (int k = 1; k <= kBoxes; ++k)
      if (b[k] == 1000000) ++jackpotAt[k];
  }
  // A box gets an entry only once the jackpot has landed in it, so twelve entries mean that no box
  // was missed.
  ASSERT_EQ(jackpotAt.size(), 12u);
  for (auto [box, n] : jackpotAt) {
    // 6000 deals over 12 boxes average 500 each; a count must lie strictly between 400 and 600.
    EXPECT_GT(n, deals / 12 * 0.8) << "box " << box;
    EXPECT_LT(n, deals / 12 * 1.2) << "box " << box;
  }
}

TEST(BoxRules, OfferExamples) {
  // The offer is the mean of the unopened boxes over a divisor, cut down to whole thousands. Here
  // 1,903,000 / 7 / 4 is about 67,964, giving 67,000. At offer 5 the divisor is 1.8: 1,255,000 / 3
  // / 1.8 is about 232,407. At offer 6 it is 1, and the mean of 1,500 would be cut to 1,000, so
  // the minimum of 2,000 applies.
  EXPECT_EQ(calculateOffer(holding({1000, 2000, 50000, 100000, 250000, 500000, 1000000}), 1), 67000);
  EXPECT_EQ(calculateOffer(holding({5000, 250000, 1000000}), 5), 232000);
  EXPECT_EQ(calculateOffer(holding({1000, 2000}), 6), 2000);
}

TEST(BoxRules, OfferIsExactAtEveryDivisor) {
  // Totals whose mean divided by the divisor is exactly a whole number of thousands give that
  // number; one dollar less gives a thousand less. 3.4 and 1.8 are kept as 17/5 and 9/5.
  struct Case {
    // n is the number of unopened boxes, the player's own included: 7 at the first offer and one
    // fewer at each later one.
    int offer, n;
    Money exactTotal, thousands;
  } cases[] = {{1, 7, 7 * 4 * 68000, 68},  {2, 6, 6 * 4 * 50000, 50},     {3, 5, 5 * 17 * 69000 / 5, 69},
               {4, 4, 4 * 3 * 81000, 81},  {5, 3, 3 * 9 * 233000 / 5, 233}, {6, 2, 2 * 500000, 500}};
  for (auto c : cases) {
    EXPECT_EQ(calculateOffer(c.exactTotal, c.n, c.offer), 1000 * c.thousands) << "offer " << c.offer;
    // One dollar short must drop a whole thousand: 1,903,999 / 7 / 4 falls just under 68,000 and
    // gives 67,000. A division that rounded up, even slightly, would show here.
    EXPECT_EQ(calculateOffer(c.exactTotal - 1, c.n, c.offer), 1000 * (c.thousands - 1)) << "offer " << c.offer;
  }
  // Never under $2,000.
  EXPECT_EQ(calculateOffer(holding({1000, 2000, 3000, 4000, 5000, 10000, 50000}), 1), 2000);
  // With a total of zero the formula gives 0, and the minimum still holds.
  EXPECT_EQ(calculateOffer(0, 2, 6), 2000);
}

TEST(BoxRules, RemarkOfEachRankWithoutRules) {
  // Early openings leave every remark as its rank gives it.
  const char* expected[] = {"EXCELLENT!", "GREAT!", "NICE!",     "GOOD CHOICE",  "NICE ONE",
                            "VERY GOOD",  "NOT GOOD", "BAD",     "VERY BAD!",    "TERRIBLE!",
                            "DEVASTATING!", "OH NO! THE JACKPOT!"};
  for (int r = 1; r <= 12; ++r) {
    Boxes after = boxPrizes();
    // Box r holds the prize of rank r here, so clearing it opens just that one. The eleven left
    // still include small and large amounts, which keeps the special cases of the next test out of
    // play.
    after[r] = 0;
    EXPECT_EQ(remarkFor(boxPrizes()[r], 1, after), expected[r - 1]) << "rank " << r;
  }
}

// The same amount can earn different remarks, depending on the opening and on what is left:
// 250,000 at opening 10 is "I'M SPEECHLESS!!" beside 1,000,000 but "TERRIBLE!" beside 500,000.
TEST(BoxRules, RemarkRules) {
  struct Case {
    Money amount;
    int opening;
    // The boxes as they stand once the amount is out, so it is not among them. Opening k leaves 12
    // - k amounts, for example 5 after opening 7; keep to that when adding a case.
    Boxes after;
    const char* remark;
  } cases[] = {
      // Only small amounts left (R under 26,000).
      {10000, 7, holding({1000, 2000, 3000, 4000, 5000}), "DEVASTATING!"},
      {5000, 7, holding({1000, 2000, 3000, 4000, 10000}), "NOT SO GOOD"},
      {5000, 8, holding({1000, 2000, 3000, 4000}), "OH DEAR"},
      {4000, 8, holding({1000, 2000, 3000, 5000}), "WHO CARES?"},
      {2000, 8, holding({1000, 3000, 4000, 5000}), "GREAT!"},
      {1000000, 9, holding({1000, 2000, 10000}), "OH DEAR"},
      {10000, 10, holding({1000, 2000}), "TERRIBLE!"},
      {5000, 10, holding({10000, 4000}), "NOT YOUR DAY!"},
      {4000, 10, holding({10000, 3000}), "BAD LUCK!"},
      {3000, 10, holding({1000, 5000}), "NOT YOUR DAY!"},
      {3000, 10, holding({10000, 1000}), "NICE!"},
      // Sixth and seventh openings with little left.
      {75000, 6, holding({1000, 2000, 3000, 100000, 10000, 5000}), "DEVASTATING!"},
      {50000, 6, holding({1000, 2000, 3000, 100000, 4000, 5000}), "UNLUCKY!"},
      {10000, 6, holding({1000, 2000, 3000, 100000, 4000, 5000}), "UNLUCKY!"},
      {75000, 6, holding({1000, 2000, 3000, 250000, 4000, 5000}), "BAD"},
      {75000, 7, holding({1000, 2000, 3000, 100000, 5000}), "DEVASTATING!"},
      {50000, 7, holding({1000, 2000, 3000, 100000, 5000}), "UNLUCKY!"},
      // Nothing of $10,000 or less left.
      {50000, 7, holding({75000, 100000, 250000, 500000, 1000000}), "AMAZING!"},
      {75000, 8, holding({50000, 100000, 250000, 1000000}), "GOOD CHOICE!"},
      {100000, 8, holding({50000, 75000, 250000, 1000000}), "NOT TOO BAD"},
      {250000, 7, holding({50000, 75000, 100000, 500000, 1000000}), "BE CAREFUL!"},
      {50000, 9, holding({75000, 100000, 1000000}), "AMAZING!"},
      {75000, 9, holding({50000, 100000, 1000000}), "GOOD CHOICE!"},
      {100000, 9, holding({50000, 75000, 1000000}), "VERY BAD!"},
      {50000, 10, holding({75000, 100000}), "WELL DONE!"},
      {75000, 10, holding({50000, 100000}), "GOOD CHOICE"},
      {100000, 10, holding({50000, 1000000}), "INCREDIBLE!"},
      {250000, 10, holding({50000, 1000000}), "I'M SPEECHLESS!!"},
      {250000, 10, holding({50000, 500000}), "TERRIBLE!"},
  };
  for (auto& c : cases)
    EXPECT_EQ(remarkFor(c.amount, c.opening, c.after), c.remark) << "$" << c.amount << " at opening " << c.opening;
}

TEST(BoxRules, HostLinesAndOutcomes) {
  // These functions return C strings, so the text is compared with EXPECT_STREQ; EXPECT_EQ would
  // compare pointers.
  EXPECT_STREQ(lineAfterOpening(1), "Open another box");
  EXPECT_STREQ(lineAfterOpening(2), "And another box");
  EXPECT_STREQ(lineAfterOpening(3), "Open a 4th box");
  EXPECT_STREQ(lineAfterOpening(4), "And the last box");
  // The first offer comes after the fifth opening, then one after each single opening up to the
  // tenth, six in all.
  for (int k = 5; k <= 10; ++k) EXPECT_STREQ(lineAfterOpening(k), "I will offer you");

  // The box's amount comes first and the offer second; only a box worth more than the offer makes
  // the deal a mistake.
  EXPECT_STREQ(dealOutcome(1000000, 67000).first, "OH NO! you could..");
  EXPECT_STREQ(dealOutcome(1000000, 67000).second, "have won more money!");
  // An offer equal to the box is a good decision.
  EXPECT_STREQ(dealOutcome(50000, 50000).first, "GOOD DECISION");
  EXPECT_STREQ(dealOutcome(1000, 50000).second, "WELL DONE!");

  // The flag tells whether the player exchanged. The second argument is the amount of the box
  // taken and the third that of the box given up, so the larger second value is the good outcome
  // either way.
  EXPECT_STREQ(finalOutcome(false, 500000, 1000).first, "Keeping your box");
  EXPECT_STREQ(finalOutcome(false, 500000, 1000).second, "was the right choice");
  EXPECT_STREQ(finalOutcome(true, 500000, 1000).first, "Changing boxes");
  EXPECT_STREQ(finalOutcome(true, 500000, 1000).second, "was a good move!");
  EXPECT_STREQ(finalOutcome(false, 1000, 500000).first, "OH NO! you chose");
  EXPECT_STREQ(finalOutcome(true, 1000, 500000).second, "the wrong box");
}
