// The marble mazes' source: cells to blocks, holes, start and finish, and the faults it refuses.
#include <gtest/gtest.h>

#include "mazes.h"

namespace paldata {
namespace {

std::string maze(int k, std::vector<std::string> rows) {
  std::string s = "maze " + std::to_string(k) + "\n";
  for (auto& r : rows) s += r + "\n";
  return s + "end\n";
}

std::vector<std::string> floor15() { return std::vector<std::string>(15, std::string(22, '.')); }

TEST(MazeSource, CellsBecomePiecesAtTheirMiddles) {
  auto g = floor15();
  g[0] = "S.....................";
  g[2] = "..####................";  // one run of four, repeated below: one block 120 x 60
  g[3] = "..####................";
  g[4] = "..##..................";  // shorter below: a block of its own
  g[7] = ".........oo...........";  // a 2 x 2 hole: one hole between four cells
  g[8] = ".........oo.......o...";
  g[14] = ".....................F";
  const auto all = parseMazes("# a comment\n" + maze(3, g));
  ASSERT_EQ(all.size(), 1u);
  const MazeSource& m = all[0];
  EXPECT_EQ(m.number, 3);
  ASSERT_EQ(m.blocks.size(), 2u);
  EXPECT_EQ(m.blocks[0].w, 120);
  EXPECT_EQ(m.blocks[0].h, 60);
  EXPECT_EQ(m.blocks[0].x, -330 + 60 + 60);
  EXPECT_EQ(m.blocks[0].y, -225 + 60 + 30);
  EXPECT_EQ(m.blocks[1].w, 60);
  EXPECT_EQ(m.blocks[1].h, 30);
  ASSERT_EQ(m.holes.size(), 2u);
  EXPECT_EQ(m.holes[0].x, -330 + 300);
  EXPECT_EQ(m.holes[0].y, -225 + 240);
  EXPECT_EQ(m.holes[1].x, -330 + 18 * 30 + 15);
  EXPECT_EQ(m.start.x, -315);
  EXPECT_EQ(m.start.y, -210);
  EXPECT_EQ(m.finish.x, 315);
  EXPECT_EQ(m.finish.y, 210);
  // The layout file: counts first, then the columns of numbers, start and finish last.
  const std::string text = layoutText(m);
  EXPECT_EQ(text.substr(0, 4), "2\n2\n");
  EXPECT_NE(text.find("\n-315\n-210\n315\n210\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 * 2 + 2 * 2 + 6);
}

TEST(MazeSource, RefusesBrokenMazes) {
  auto good = floor15();
  good[0][0] = 'S';
  good[14][21] = 'F';
  auto noFinish = good;
  noFinish[14][21] = '.';
  auto twoStarts = good;
  twoStarts[5][5] = 'S';
  auto odd = good;
  odd[3][3] = 'x';
  auto shortRow = good;
  shortRow[2] = "....";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"no finish", maze(1, noFinish), "one finish"},
      {"two starts", maze(1, twoStarts), "one start"},
      {"an unknown cell", maze(1, odd), "unknown cell"},
      {"a short row", maze(1, shortRow), "22 cells"},
      {"too few rows", "maze 1\n" + std::string(22, '.') + "\nend\n", "15"},
      {"a repeated number", maze(2, good) + maze(2, good), "repeated"},
      {"a number past thirty", maze(31, good), "out of"},
      {"no end", "maze 1\n", "no end"},
  };
  for (const Case& c : cases) {
    try {
      parseMazes(c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const MazeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace paldata
