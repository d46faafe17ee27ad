// The pyramid maze's rules: facings, the grid's edges, the view window, the view choice with its
// exit pictures and overlays, the walking frames, the maze files and which maze comes next.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arcade/egyptMaze/rules.h"

using namespace arcade::egyptMaze;

namespace {

// A maze with the given cells open (the start cell too).
Maze mazeWith(std::initializer_list<int> open, int start = 136) {
  Maze m;
  for (int c : open) m.open[c] = true;
  m.open[start] = true;
  m.start = start;
  m.exit = m.heart = m.chest = 0;
  return m;
}

// A maze in which the window around `cell` facing `facing` holds exactly the pattern: window cell k
// is open when bit k of `openBits` is set; everything else is a wall.
Maze windowMaze(int cell, int facing, unsigned openBits) {
  Maze m;
  auto w = window(cell, facing);
  for (int k = 1; k <= 12; ++k)
    if ((openBits >> k) & 1u || k == 11) m.open[w[k]] = true;
  m.exit = 0;
  return m;
}

unsigned bitsOf(const std::vector<int>& cells) {
  unsigned b = 0;
  for (int k : cells) b |= 1u << k;
  return b;
}

}  // namespace

TEST(EgyptMazeRules, FacingsTurnAndStep) {
  struct Case {
    int facing, right, left, step;
  };
  for (auto c : {Case{north, east, west, -16}, Case{east, south, north, 1}, Case{south, west, east, 16},
                 Case{west, north, south, -1}}) {
    EXPECT_EQ(turnRight(c.facing), c.right) << c.facing;
    EXPECT_EQ(turnLeft(c.facing), c.left) << c.facing;
    EXPECT_EQ(forwardStep(c.facing), c.step) << c.facing;
    EXPECT_EQ(turnRight(turnRight(turnRight(turnRight(c.facing)))), c.facing);
    EXPECT_EQ(turnLeft(turnRight(c.facing)), c.facing);
  }
  EXPECT_EQ(rowOf(52), 4);
  EXPECT_EQ(columnOf(52), 4);
  EXPECT_EQ(rowOf(256), 16);
  EXPECT_EQ(columnOf(256), 16);
  EXPECT_EQ(cellAt(13, 4), 196);
}

// A column edge is a wall: a step east from column 16 or west from column 1 leaves the grid
// instead of running on into the next row; rows end at the top and bottom.
TEST(EgyptMazeRules, NeighbourStopsAtEveryEdge) {
  struct Case {
    int cell, facing, want;
  };
  for (auto c : {Case{16, east, 0}, Case{32, east, 0}, Case{256, east, 0}, Case{17, west, 0}, Case{1, west, 0},
                 Case{241, west, 0}, Case{1, north, 0}, Case{16, north, 0}, Case{241, south, 0},
                 Case{256, south, 0}, Case{15, east, 16}, Case{18, west, 17}, Case{17, north, 1},
                 Case{240, south, 256}, Case{136, north, 120}, Case{0, east, 0}, Case{257, west, 0}}) {
    EXPECT_EQ(neighbour(c.cell, c.facing), c.want) << "cell " << c.cell << " facing " << c.facing;
  }
}

TEST(EgyptMazeRules, WindowCellsForEachFacingAndAtTheEdges) {
  // Facing north, the twelve offsets.
  const int c = 136;
  auto n = window(c, north);
  const int offsets[] = {-49, -48, -47, -33, -32, -31, -17, -16, -15, -1, 0, 1};
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(n[k], c + offsets[k - 1]) << "window cell " << k;
  // Facing east: cell 12 (right of the player) is c + 16, cell 1 (three ahead, left) is c - 13.
  auto e = window(c, east);
  EXPECT_EQ(e[12], c + 16);
  EXPECT_EQ(e[1], c - 13);
  EXPECT_EQ(e[8], c + 1);
  auto s = window(c, south);
  EXPECT_EQ(s[8], c + 16);
  EXPECT_EQ(s[12], c - 1);
  auto wst = window(c, west);
  EXPECT_EQ(wst[8], c - 1);
  EXPECT_EQ(wst[12], c - 16);
  // At column 16 facing north the right-hand cells are off the grid, not the next row's first.
  auto edge = window(32, north);
  for (int k : {3, 6, 9, 12}) EXPECT_EQ(edge[k], 0) << "window cell " << k;
  EXPECT_EQ(edge[11], 32);
  // Facing east from column 15, everything two or three ahead is off the grid.
  auto east15 = window(31, east);
  for (int k : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(east15[k], 0) << "window cell " << k;
  EXPECT_EQ(east15[8], 32);
  // Facing west from column 1, the cells ahead are off the grid.
  auto west1 = window(17, west);
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(west1[k], 0) << "window cell " << k;
}

// Every row of the view table can be chosen: with its walls and openings set, and the cells it
// does not name filled in one way or another, the row gives its picture, in
// every facing. A row that no window reaches would leave its picture unseen.
TEST(EgyptMazeRules, EveryViewRowCanBeChosen) {
  for (const auto& row : viewTable()) {
    std::vector<int> free;
    for (int k = 1; k <= 12; ++k)
      if (k != 11 && std::find(row.walls.begin(), row.walls.end(), k) == row.walls.end() &&
          std::find(row.open.begin(), row.open.end(), k) == row.open.end())
        free.push_back(k);
    int found = -1;
    for (unsigned fill = 0; fill < (1u << free.size()) && found < 0; ++fill) {
      unsigned bits = bitsOf(row.open);
      for (size_t i = 0; i < free.size(); ++i)
        if ((fill >> i) & 1u) bits |= 1u << free[i];
      if (chooseView(windowMaze(136, north, bits), 136, north, 0, 0).picture == row.picture) found = int(bits);
    }
    ASSERT_GE(found, 0) << "no window shows picture " << row.picture;
    for (int f = 1; f <= 4; ++f)
      EXPECT_EQ(chooseView(windowMaze(136, f, unsigned(found)), 136, f, 0, 0).picture, row.picture)
          << "picture " << row.picture << " facing " << f;
  }
}

// The worked cases, and the rules of the wall ahead: 2, 54, 6, and 3 when both sides are open.
TEST(EgyptMazeRules, ViewChoiceCases) {
  struct Case {
    std::vector<int> open;
    int picture;
  };
  for (const auto& c : std::vector<Case>{
           {{}, 2},
           {{12}, 54},
           {{10}, 6},
           {{10, 12}, 3},
           {{1, 2, 3, 4, 5, 6, 7, 9, 10, 12}, 3},  // wall ahead, both sides open, whatever lies behind
           {{2, 4, 5, 8, 10}, 99},
           {{2, 4, 5, 8}, 22},
           {{2, 5, 6, 8, 12}, 64},
           {{2, 5, 6, 8}, 37},
           {{5, 7, 8, 9}, 107},
           {{5, 7, 8, 9, 10}, 82},
           {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 3},  // cell 8 open, no row matches
       }) {
    Maze m = windowMaze(136, north, bitsOf(c.open));
    EXPECT_EQ(chooseView(m, 136, north, 0, 0).picture, c.picture) << "case of picture " << c.picture;
  }
}

// Every one of the 109 pictures shows in some situation: the table's pictures and 3 as views, the
// exit's three pictures, and the walking frames of every view a step can start from.
TEST(EgyptMazeRules, EveryPictureIsShownSomewhere) {
  std::set<int> shown;
  for (unsigned bits = 0; bits < (1u << 13); bits += 2) {
    if (!((bits >> 11) & 1u)) continue;
    Maze m = windowMaze(136, north, bits);
    int p = chooseView(m, 136, north, 0, 0).picture;
    shown.insert(p);
    if ((bits >> 8) & 1u) {
      Walk wk = walkFrom(p);
      shown.insert({wk.first, wk.frame1, wk.frame2});
      EXPECT_LE(wk.frame2, kPictures) << p;
    } else {
      EXPECT_TRUE(p == 2 || p == 3 || p == 6 || p == 54) << "wall ahead shows " << p;
    }
  }
  for (int p : {31, 46}) {
    Walk wk = walkFrom(p);
    shown.insert({p, wk.frame1, wk.frame2});
  }
  shown.insert(48);
  EXPECT_EQ(shown.size(), 109u);
  EXPECT_EQ(*shown.begin(), 1);
  EXPECT_EQ(*shown.rbegin(), 109);
}

TEST(EgyptMazeRules, WalkingFrames) {
  struct Case {
    int from, first;
  };
  for (auto c : {Case{58, 34}, Case{59, 34}, Case{60, 34}, Case{61, 16}, Case{62, 16}, Case{63, 16}, Case{70, 49},
                 Case{71, 49}, Case{72, 49}, Case{73, 19}, Case{74, 19}, Case{75, 19}, Case{94, 37}, Case{95, 37},
                 Case{96, 22}, Case{97, 22}, Case{99, 22}, Case{100, 22}, Case{98, 91}, Case{3, 3}, Case{31, 31},
                 Case{46, 46}, Case{64, 64}, Case{107, 107}, Case{1, 1}}) {
    Walk w = walkFrom(c.from);
    EXPECT_EQ(w.first, c.first) << c.from;
    EXPECT_EQ(w.frame1, c.first + 1) << c.from;
    EXPECT_EQ(w.frame2, c.first + 2) << c.from;
  }
}

TEST(EgyptMazeRules, ExitOverridesTheTable) {
  // A straight corridor north: 136, 120, 104, 88.
  Maze m = mazeWith({120, 104, 88, 72});
  EXPECT_EQ(chooseView(m, 136, north, 0, 0).picture, 49);
  m.exit = 104;  // two ahead, the cell between open
  EXPECT_EQ(chooseView(m, 136, north, 0, 0).picture, 31);
  m.exit = 120;  // one ahead
  EXPECT_EQ(chooseView(m, 136, north, 0, 0).picture, 46);
  m.exit = 136;  // on it
  EXPECT_EQ(chooseView(m, 136, north, 0, 0).picture, 48);
  // Two ahead behind a wall: the table's picture stands.
  Maze walled = mazeWith({104, 88});
  walled.exit = 104;
  EXPECT_EQ(chooseView(walled, 136, north, 0, 0).picture, 2);
  // The exit just past the east edge (the next row's first cell) is not ahead of the player.
  Maze edge = mazeWith({33, 34}, 32);
  edge.exit = 33;
  EXPECT_EQ(chooseView(edge, 32, east, 0, 0).picture, 2);
}

TEST(EgyptMazeRules, HeartAndChestOverlays) {
  Maze m = mazeWith({120, 104, 88});
  struct Case {
    int heart, chest;
    Overlay wantHeart, wantChest;
  };
  for (auto c : {Case{120, 104, {true, 0.6, 0}, {true, 0.2, 80}}, Case{104, 120, {true, 0.2, 0}, {true, 0.6, 160}},
                 Case{88, 0, {}, {}}, Case{0, 0, {}, {}}, Case{136, 136, {}, {}}}) {
    View v = chooseView(m, 136, north, c.heart, c.chest);
    EXPECT_EQ(v.heart, c.wantHeart) << c.heart;
    EXPECT_EQ(v.chest, c.wantChest) << c.chest;
  }
  // Behind a wall at cell 8 an item two ahead does not show; one ahead it does.
  Maze walled = mazeWith({104});
  EXPECT_FALSE(chooseView(walled, 136, north, 104, 104).heart.shown);
  EXPECT_FALSE(chooseView(walled, 136, north, 104, 104).chest.shown);
  // Growing through the walking frames: 0.2, 0.4, 0.6 and the chest 35 lower each time.
  Overlay chest{true, 0.2, 80};
  chest = grown(grown(chest, true), true);
  EXPECT_NEAR(chest.scale, 0.6, 1e-9);
  EXPECT_NEAR(chest.drop, 150, 1e-9);
  Overlay heart = grown(Overlay{true, 0.6, 0}, false);
  EXPECT_NEAR(heart.scale, 0.8, 1e-9);
  EXPECT_EQ(heart.drop, 0);
  EXPECT_FALSE(grown(Overlay{}, true).shown);
}

TEST(EgyptMazeRules, ExploredPercentAndMazeOrder) {
  struct Pct {
    int visited, open, want;
  };
  for (auto c : {Pct{0, 121, 0}, Pct{1, 121, 1}, Pct{60, 121, 50}, Pct{120, 121, 100}, Pct{121, 121, 100},
                 Pct{1, 0, 0}, Pct{3, 3, 100}, Pct{1, 3, 34}}) {
    EXPECT_EQ(exploredPercent(c.visited, c.open), c.want) << c.visited << "/" << c.open;
  }
  // A new save (1) plays maze 2 first; 8 is followed by 1; anything out of range starts at 1.
  struct Next {
    int count, want;
  };
  for (auto c : {Next{1, 2}, Next{2, 3}, Next{7, 8}, Next{8, 1}, Next{0, 1}, Next{9, 1}, Next{-4, 1}, Next{1000, 1}})
    EXPECT_EQ(nextMazeNumber(c.count), c.want) << c.count;
  int count = 1;
  std::vector<int> played;
  for (int i = 0; i < 9; ++i) played.push_back(count = nextMazeNumber(count));
  EXPECT_EQ(played, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 1, 2}));
  EXPECT_EQ(mazeFile(3), "maze3.txt");
}

TEST(EgyptMazeRules, MazeFilesAreCheckedWhenRead) {
  const std::string good = "052053054 70\n52\n70\n53\n54\n2\n1\n1\n";
  std::string why;
  auto m = parseMaze(good, &why);
  ASSERT_TRUE(m) << why;
  EXPECT_EQ(m->openCount, 4);
  EXPECT_EQ(m->start, 52);
  EXPECT_EQ(m->exit, 70);
  EXPECT_EQ(m->heart, 53);
  EXPECT_EQ(m->chest, 54);
  EXPECT_EQ(m->facing, east);
  EXPECT_TRUE(m->isOpen(70));
  EXPECT_FALSE(m->isOpen(0));
  EXPECT_FALSE(m->isOpen(257));
  // Windows line ends, lines after the eighth and a repeated cell are taken.
  auto crlf = parseMaze("052053054070052\r\n52\r\n70\r\n53\r\n54\r\n2\r\n1\r\n1\r\nnotes\n", &why);
  ASSERT_TRUE(crlf) << why;
  EXPECT_EQ(crlf->openCount, 4);
  for (const std::string& bad : {
           std::string("052053054070\n52\n70\n53\n54\n2\n1\n"),        // seven lines
           std::string("05205305407\n52\n70\n53\n54\n2\n1\n1\n"),      // a group cut short
           std::string("052053x54070\n52\n70\n53\n54\n2\n1\n1\n"),     // not a number
           std::string("052053054257\n52\n257\n53\n54\n2\n1\n1\n"),    // off the grid
           std::string("000053054070\n53\n70\n53\n54\n2\n1\n1\n"),     // cell 0
           std::string("052053054070\n51\n70\n53\n54\n2\n1\n1\n"),     // start in a wall
           std::string("052053054070\n52\n71\n53\n54\n2\n1\n1\n"),     // exit in a wall
           std::string("052053054070\n52\n70\n53\n54\n5\n1\n1\n"),     // facing 5
           std::string("052053054070\n52\n70\n53\n54\n2\n1\none\n"),  // a total that is no number
           std::string("052053054070\r52\r70\r53\r54\r2\r1\r1\r"),     // old Mac line ends
           std::string(""),
       }) {
    EXPECT_FALSE(parseMaze(bad, &why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

TEST(EgyptMazeRules, PathToExit) {
  Maze m = mazeWith({120, 104, 105, 106});
  m.exit = 106;
  EXPECT_EQ(pathToExit(m), (std::vector<int>{136, 120, 104, 105, 106}));
  m.open[105] = false;
  EXPECT_TRUE(pathToExit(m).empty());
  // No path across the east edge into the next row.
  Maze edge = mazeWith({33}, 32);
  edge.exit = 33;
  EXPECT_TRUE(pathToExit(edge).empty());
}
