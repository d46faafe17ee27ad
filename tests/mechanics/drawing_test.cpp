// Item drawing: no repeats across players and levels, the reset thresholds, the catchphrase
// counter, replay and fill-in, and the draws that must end on small or disagreeing files.
#include <gtest/gtest.h>

#include <set>

#include "rounds/mechanics/drawing.h"

using namespace rounds;

namespace {

core::Gamedata fresh(int easyTotal) {
  core::Gamedata gd;
  gd.totalEasyQuestions = easyTotal;
  gd.firstQ = true;
  return gd;
}

std::set<int> entries(const core::List<int>& l) { return {l.begin(), l.end()}; }

}  // namespace

TEST(Drawing, AFreshListNeverGivesRecordOneFirstAndOverwritesThePlaceholder) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    std::mt19937 rng(seed);
    auto gd = fresh(3);
    ItemDraw draw(gd, AskedKind::easy, 3);
    const int first = draw.draw(rng);
    EXPECT_NE(first, 1);
    EXPECT_EQ(gd.easyQuestionsAsked, core::List<int>{first}) << "slot 1 holds the draw";
    EXPECT_EQ(draw.counter(), 2);
  }
  // From the second draw on, record 1 can come.
  std::mt19937 rng(7);
  auto gd = fresh(2);
  ItemDraw draw(gd, AskedKind::easy, 2);
  EXPECT_EQ(draw.draw(rng), 2);
  EXPECT_EQ(draw.draw(rng), 1);
}

TEST(Drawing, PlayersOfOneLevelShareItemsAndLevelsNeverRepeat) {
  std::mt19937 rng(3);
  auto gd = fresh(200);
  std::set<int> seen;
  for (int level = 1; level <= 10; ++level) {
    // The first player draws ten questions...
    gd.firstQ = true;
    ItemDraw first(gd, AskedKind::easy, 200);
    std::vector<int> drawn;
    for (int k = 1; k <= 10; ++k) drawn.push_back(first.item(k, rng));
    first.store();
    for (int n : drawn) EXPECT_TRUE(seen.insert(n).second) << "record " << n << " came twice";
    // ...and the second replays them in the same order, recording nothing.
    gd.firstQ = false;
    const auto before = gd.easyQuestionsAsked;
    ItemDraw second(gd, AskedKind::easy, 200);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(second.item(k, rng), drawn[static_cast<size_t>(k - 1)]);
    second.store();
    EXPECT_EQ(gd.easyQuestionsAsked, before);
  }
  EXPECT_EQ(gd.EqCount, 101);
}

TEST(Drawing, ResetThresholds) {
  struct Case {
    AskedKind kind;
    int total, counter;
    bool reset;
  };
  const Case cases[] = {
      {AskedKind::easy, 100, 90, true},   {AskedKind::easy, 100, 89, false},  {AskedKind::sensus, 40, 30, true},
      {AskedKind::trueorfalse, 50, 39, false}, {AskedKind::eAnagrams, 20, 19, true}, {AskedKind::hAnagrams, 20, 18, false},
      {AskedKind::catchphrase, 30, 29, true}, {AskedKind::catchphrase, 30, 28, false},
  };
  for (const auto& c : cases) {
    core::Gamedata gd;
    auto a = askedList(gd, c.kind);
    a.list = core::List<int>{5, 6, 7};
    a.counter = c.counter;
    gd.totalEasyQuestions = gd.totalSensus = gd.tfTotal = gd.totaleAnagrams = gd.totalhAnagrams = gd.totalCatch = c.total;
    ItemDraw draw(gd, c.kind, c.total);
    draw.store();
    auto after = askedList(gd, c.kind);
    if (c.reset) {
      EXPECT_EQ(after.list, core::List<int>{1}) << "total " << c.total << " counter " << c.counter;
      EXPECT_EQ(after.counter, 1);
    } else {
      EXPECT_EQ(after.list.size(), 3);
      EXPECT_EQ(after.counter, c.counter);
    }
  }
}

TEST(Drawing, CatchphraseOneStaysThePlaceholderAndHolesMatchNothing) {
  std::mt19937 rng(11);
  core::Gamedata gd;
  gd.totalCatch = 5;
  ItemDraw draw(gd, AskedKind::catchphrase, 5);
  std::set<int> got;
  for (int i = 0; i < 4; ++i) got.insert(draw.draw(rng));
  EXPECT_EQ(got, (std::set<int>{2, 3, 4, 5})) << "catchphrase 1 never drawn on the board";
  EXPECT_EQ(gd.CatchphraseAsked[1], 1);
  EXPECT_EQ(draw.counter(), 5) << "the index of the last entry";

  // After a menu visit the counter is the highest index + 1: the next draw leaves an empty slot,
  // saved as 0, which matches no record.
  core::Gamedata g2;
  g2.totalCatch = 10;
  g2.CatchphraseAsked = core::List<int>{1, 4, 6};
  g2.cCount = menuCounter(g2.CatchphraseAsked, true);
  EXPECT_EQ(g2.cCount, 4);
  ItemDraw d2(g2, AskedKind::catchphrase, 10);
  const int n = d2.draw(rng);
  EXPECT_EQ(g2.CatchphraseAsked.size(), 5);
  EXPECT_EQ(g2.CatchphraseAsked[4], 0);
  EXPECT_EQ(g2.CatchphraseAsked[5], n);
  EXPECT_TRUE(g2.toJson()["CatchphraseAsked"] == eng::Json::parse("[1,4,6,0," + std::to_string(n) + "]"));
}

TEST(Drawing, TheMenuCounterOfASingleDrawnEntryDoesNotFreeIt) {
  EXPECT_EQ(menuCounter(core::List<int>{1}, false), 1);
  EXPECT_EQ(menuCounter(core::List<int>{37}, false), 2) << "37 is a drawn record, not the placeholder";
  EXPECT_EQ(menuCounter(core::List<int>{37, 5, 9}, false), 4);
  EXPECT_EQ(menuCounter(core::List<int>{1}, true), 1);
  // An older menu's counter 1 over a drawn entry: the draw records after it, never over it.
  std::mt19937 rng(5);
  core::Gamedata gd;
  gd.totalEasyQuestions = 40;
  gd.easyQuestionsAsked = core::List<int>{37};
  gd.EqCount = 1;
  ItemDraw draw(gd, AskedKind::easy, 40);
  const int n = draw.draw(rng);
  EXPECT_NE(n, 37);
  EXPECT_EQ(gd.easyQuestionsAsked, (core::List<int>{37, n}));
  EXPECT_EQ(draw.counter(), 3);
}

TEST(Drawing, DrawsEndOnSmallAndDisagreeingFiles) {
  std::mt19937 rng(9);
  // Every record already used: the list starts again.
  core::Gamedata gd;
  gd.totalEasyQuestions = 50;  // the count says 50, the file holds 4
  gd.easyQuestionsAsked = core::List<int>{1, 2, 3, 4};
  gd.EqCount = 5;
  ItemDraw draw(gd, AskedKind::easy, 4);
  const int n = draw.draw(rng);
  EXPECT_GE(n, 2);
  EXPECT_LE(n, 4);
  EXPECT_EQ(gd.easyQuestionsAsked, core::List<int>{n});
  // A file of one record, and one of none.
  core::Gamedata one;
  ItemDraw d1(one, AskedKind::easy, 1);
  EXPECT_EQ(d1.draw(rng), 1);
  EXPECT_EQ(d1.draw(rng), 1) << "the only record, again";
  core::Gamedata none;
  ItemDraw d0(none, AskedKind::easy, 0);
  EXPECT_EQ(d0.draw(rng), 0);
  none.firstQ = true;
  EXPECT_EQ(d0.item(1, rng), 0);
  // catchphraseData shorter than totalCatch: the round bounds the draw by the list.
  core::Gamedata cp;
  cp.totalCatch = 30;
  cp.catchphraseData = core::List<std::string>{"A ", "B ", "C "};
  ItemDraw dc(cp, AskedKind::catchphrase, std::min(cp.totalCatch, cp.catchphraseData.size()));
  for (int i = 0; i < 6; ++i) {
    const int c = dc.draw(rng);
    EXPECT_GE(c, 1);
    EXPECT_LE(c, 3);
  }
}

TEST(Drawing, BadRecordsAreSkippedAndAReplayOfOneIsReplaced) {
  std::mt19937 rng(2);
  core::Gamedata gd;
  gd.firstQ = true;
  auto good = [](int n) { return n % 2 == 0; };
  ItemDraw draw(gd, AskedKind::easy, 10, good);
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(good(draw.item(k, rng)));
  // A later player replays storeQ; an entry the first player never drew, or one that has gone
  // bad, becomes some usable record that is not recorded.
  gd.firstQ = false;
  gd.storeQ.at(6) = 99;
  gd.storeQ.at(7) = 3;
  const auto before = gd.easyQuestionsAsked;
  ItemDraw replay(gd, AskedKind::sensus, 10, good);
  EXPECT_TRUE(good(replay.item(6, rng)));
  EXPECT_TRUE(good(replay.item(7, rng)));
  EXPECT_TRUE(good(replay.item(8, rng)));
  EXPECT_EQ(gd.easyQuestionsAsked, before);
  EXPECT_EQ(gd.sensusAsked, core::List<int>{1});
}

TEST(Drawing, FillInDrawsTheEliminatedDrawersRest) {
  std::mt19937 rng(4);
  auto gd = fresh(100);
  ItemDraw draw(gd, AskedKind::easy, 100);
  for (int k = 1; k <= 4; ++k) draw.item(k, rng);
  draw.fillIn(5, 10, rng);
  draw.store();
  ASSERT_EQ(gd.storeQ.size(), 10);
  EXPECT_EQ(entries(gd.storeQ).size(), 10u) << "ten different questions";
  EXPECT_EQ(entries(gd.easyQuestionsAsked), entries(gd.storeQ));
  EXPECT_EQ(gd.EqCount, 11);
}
