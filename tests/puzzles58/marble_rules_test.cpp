// The marble maze: maze bands, the layout reader on good and broken files, the free-space search,
// and every shipped layout: readable, its pictures present, solvable for the marble, and harder
// from band to band.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <numeric>
#include <sstream>

#include "puzzles/puzzleRound8/rules.h"

namespace puzzles::marble {
namespace {

TEST(MarbleRules, MazeNumbersKeepToTheirBand) {
  struct Case {
    int marCount, pyramid;
    bool bonus;
    int maze;
  };
  const Case cases[] = {
      {1, 1, false, 1},   {10, 1, false, 10}, {11, 1, false, 1},  {11, 2, false, 11},
      {20, 2, false, 20}, {21, 2, false, 11}, {21, 3, false, 21}, {30, 3, false, 30},
      {31, 3, false, 21}, {31, 1, true, 1},   {25, 1, true, 25},  {30, 2, true, 30},
      {5, 3, false, 21},  {0, 1, true, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mazeFor(c.marCount, c.pyramid, c.bonus), c.maze) << c.marCount << " on " << c.pyramid << (c.bonus ? " bonus" : "");
  EXPECT_EQ(folder(1), "marble/easy/maze1");
  EXPECT_EQ(folder(11), "marble/medium/maze11");
  EXPECT_EQ(folder(30), "marble/hard/maze30");
}

std::string lines(std::initializer_list<std::string> ls) {
  std::string s;
  for (const auto& l : ls) s += l + "\n";
  return s;
}

TEST(MarbleRules, ReadsALayoutInItsLineOrder) {
  // Two blocks, one hole; extra lines after the finish are ignored, and Windows line ends are fine.
  const std::string text = lines({"2", "1", "100", "30", "20", "200", "-50.5", "60", "10", "-20",
                                  "150", "-100", "-300\r", "0", "300", "0", "9", "junk"});
  const Parsed p = parseLayout(text);
  ASSERT_TRUE(p.layout) << p.error;
  const Layout& l = *p.layout;
  ASSERT_EQ(l.blocks.size(), 2u);
  EXPECT_EQ(l.blocks[0].w, 100);
  EXPECT_EQ(l.blocks[1].h, 200);
  EXPECT_EQ(l.blocks[0].x, -50.5);
  EXPECT_EQ(l.blocks[1].y, -20);
  ASSERT_EQ(l.holes.size(), 1u);
  EXPECT_EQ(l.holes[0].x, 150);
  EXPECT_EQ(l.holes[0].y, -100);
  EXPECT_EQ(l.start.x, -300);
  EXPECT_EQ(l.finish.x, 300);
  // Written back, it reads the same.
  const Parsed again = parseLayout(formatLayout(l));
  ASSERT_TRUE(again.layout);
  EXPECT_EQ(formatLayout(*again.layout), formatLayout(l));
}

TEST(MarbleRules, RefusesBrokenLayouts) {
  std::string fortyNine = "0\n49\n";
  for (int i = 0; i < 98 + 4; ++i) fortyNine += "0\n";
  ASSERT_TRUE(parseLayout(fortyNine).layout) << parseLayout(fortyNine).error;
  std::string fifty = "0\n50\n";
  for (int i = 0; i < 100 + 4; ++i) fifty += "0\n";

  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "needs 2"},
      {"one block short of its lines", lines({"1", "0", "10", "10", "0", "0", "1", "2", "3"}), "needs 10"},
      {"a word for a number", lines({"0", "0", "1", "two", "3", "4"}), "line 4"},
      {"a blank line", lines({"0", "0", "1", "", "3", "4"}), "line 4"},
      {"a fractional count", lines({"1.5", "0"}), "block count"},
      {"a negative hole count", lines({"0", "-1"}), "hole count"},
      {"fifty holes", fifty, "at most 49"},
      {"a block with no width", lines({"1", "0", "0", "10", "0", "0", "1", "2", "3", "4"}), "no size"},
      {"not a number at all", lines({"0", "0", "1", "2", "3", "4x"}), "line 6"},
  };
  for (const Case& c : cases) {
    const Parsed p = parseLayout(c.text);
    EXPECT_FALSE(p.layout) << c.what;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.what << ": " << p.error;
  }
}

TEST(MarbleRules, SearchFindsOnlyWaysTheMarbleFits) {
  // A wall across the field with one gap; the gap's width decides.
  auto wallWithGap = [](double gap) {
    Layout l;
    l.start = {-250, 0};
    l.finish = {250, 0};
    const double top = -225, bottom = 225, mid = 0;
    l.blocks.push_back({20, (mid - gap / 2) - top, 0, (top + mid - gap / 2) / 2});
    l.blocks.push_back({20, bottom - (mid + gap / 2), 0, (bottom + mid + gap / 2) / 2});
    return l;
  };
  EXPECT_TRUE(solve(wallWithGap(50)).solvable);
  EXPECT_FALSE(solve(wallWithGap(38)).solvable);  // narrower than the marble
  // A hole in the middle of a gap that is wide enough for the marble alone closes it.
  Layout holed = wallWithGap(60);
  holed.holes.push_back({0, 0});
  EXPECT_FALSE(solve(holed).solvable);
  // A start inside a block, and a finish walled in, cannot be played.
  Layout buried = fallbackLayout();
  buried.blocks.push_back({80, 80, buried.start.x, buried.start.y});
  EXPECT_FALSE(solve(buried).solvable);

  const Solution open = solve(fallbackLayout());
  ASSERT_TRUE(open.solvable);
  EXPECT_NEAR(open.length, 560 - kFinishSide / 2 - kMarbleRadius, 4);
  EXPECT_NEAR(open.bottleneck, 331 - 280 - kMarbleRadius, 2);  // the start's own room
  // The way to steer runs from the start to the finish through free space.
  ASSERT_GE(open.path.size(), 2u);
  EXPECT_NEAR(open.path.front().x, -280, 2);
  EXPECT_TRUE(atFinish(fallbackLayout(), open.path.back()));
  const Solution tight = solve(wallWithGap(50));
  for (const Point& p : tight.path) EXPECT_GT(margin(wallWithGap(50), p), 0) << p.x << "," << p.y;
  EXPECT_GT(difficulty(wallWithGap(50), tight), difficulty(fallbackLayout(), open));
}

TEST(MarbleRules, ABadLayoutIsPassedOverWithinItsBand) {
  const std::string good = formatLayout(Layout{{{60, 60, 0, 0}}, {}, {-280, 0}, {280, 0}});
  std::map<std::string, std::string> files = {
      {"marble/medium/maze19/maze.txt", "1\n0\n"},                  // too short
      {"marble/medium/maze20/maze.txt", good},                      // its block picture is missing
      {"marble/medium/maze11/maze.txt", good}, {"marble/medium/maze11/block1.png", ""},
      {"marble/easy/maze3/maze.txt", good}, {"marble/easy/maze3/block1.png", ""}};
  auto read = [&](const std::string& n) -> std::optional<std::string> {
    auto it = files.find(n);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  auto exists = [&](const std::string& n) { return files.count(n) > 0; };
  std::vector<std::string> log;
  auto skipped = [&](int k, const std::string& why) { log.push_back(std::to_string(k) + ": " + why); };

  const Chosen c = chooseMaze(19, read, exists, skipped);
  EXPECT_EQ(c.number, 11);  // 19 and 20 fail; the band wraps round to 11
  EXPECT_EQ(c.layout.blocks.size(), 1u);
  ASSERT_EQ(log.size(), 2u);  // one line for each maze passed over
  EXPECT_NE(log[0].find("19: holds 2 lines"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("20: block1.png is missing"), std::string::npos) << log[1];

  log.clear();
  EXPECT_EQ(chooseMaze(3, read, exists, skipped).number, 3);
  EXPECT_TRUE(log.empty());
  // A band with nothing playable gives the plain board under the maze's own number.
  const Chosen none = chooseMaze(25, read, exists, skipped);
  EXPECT_EQ(none.number, 25);
  EXPECT_TRUE(none.layout.blocks.empty());
  EXPECT_EQ(log.size(), 10u);
}

// The shipped mazes, as the build made them.
struct Shipped {
  int maze;
  Layout layout;
  Solution solution;
};

const std::vector<Shipped>& shipped() {
  static const std::vector<Shipped> all = [] {
    std::vector<Shipped> v;
    for (int k = 1; k <= kMazes; ++k) {
      const auto dir = std::filesystem::path(PALVIRON_RES_DIR) / folder(k);
      std::ifstream in(dir / "maze.txt");
      std::stringstream text;
      text << in.rdbuf();
      const Parsed p = parseLayout(text.str());
      if (!p.layout) {
        ADD_FAILURE() << folder(k) << ": " << p.error;
        continue;
      }
      v.push_back({k, *p.layout, solve(*p.layout)});
    }
    return v;
  }();
  return all;
}

TEST(ShippedMazes, EveryLayoutReadsAndHasItsPictures) {
  ASSERT_EQ(shipped().size(), static_cast<size_t>(kMazes));
  for (const auto& s : shipped()) {
    const auto dir = std::filesystem::path(PALVIRON_RES_DIR) / folder(s.maze);
    for (size_t i = 1; i <= s.layout.blocks.size(); ++i)
      EXPECT_TRUE(std::filesystem::exists(dir / ("block" + std::to_string(i) + ".png"))) << folder(s.maze) << " block " << i;
    EXPECT_LE(s.layout.holes.size(), static_cast<size_t>(kMaxHoles));
  }
}

TEST(ShippedMazes, EveryLayoutIsSolvableForTheMarble) {
  for (const auto& s : shipped()) {
    EXPECT_TRUE(s.solution.solvable) << folder(s.maze);
    EXPECT_GT(margin(s.layout, s.layout.start), 1) << folder(s.maze) << ": the start is too close to something";
    // The finish is not reachable from the start without rolling.
    EXPECT_FALSE(atFinish(s.layout, s.layout.start)) << folder(s.maze);
  }
}

TEST(ShippedMazes, DifficultyRisesFromBandToBand) {
  double mean[3] = {0, 0, 0}, length[3] = {0, 0, 0}, holes[3] = {0, 0, 0}, room[3] = {0, 0, 0};
  double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {0, 0, 0};
  for (const auto& s : shipped()) {
    const int b = (s.maze - 1) / kBandSize;
    const double d = difficulty(s.layout, s.solution);
    mean[b] += d / kBandSize;
    length[b] += s.solution.length / kBandSize;
    holes[b] += static_cast<double>(s.layout.holes.size()) / kBandSize;
    room[b] += s.solution.bottleneck / kBandSize;
    lo[b] = std::min(lo[b], d);
    hi[b] = std::max(hi[b], d);
  }
  for (int b = 1; b < 3; ++b) {
    SCOPED_TRACE(b);
    EXPECT_GT(mean[b], mean[b - 1]);
    EXPECT_GT(length[b], length[b - 1]);  // longer ways
    EXPECT_GT(holes[b], holes[b - 1]);    // more holes
    EXPECT_LT(room[b], room[b - 1]);      // narrower gaps
  }
  EXPECT_GT(lo[2], hi[0]);  // the easiest hard maze is harder than the hardest easy one
}

}  // namespace
}  // namespace puzzles::marble
