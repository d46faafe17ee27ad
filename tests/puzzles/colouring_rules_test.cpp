// The map colouring's rules: the neighbour lists read from each map's string, the region graph
// that needs all four colours, the clash counts and the banner's colour, and the pieces a script
// taps for each region.
#include <gtest/gtest.h>

#include <set>

#include "puzzles/puzzleRound2/rules.h"

using namespace puzzles::colouring;

namespace {

// Every region's list, as the maps' makers wrote them out.
const std::vector<std::vector<int>> kLists[kMaps] = {
    {{2, 3, 12, 13}, {1, 3, 4, 5, 6, 9, 13}, {1, 2, 4, 7, 10, 11, 12, 14, 15}, {2, 3, 5, 7}, {2, 4, 6, 7}, {2, 5, 7, 8, 9, 18}, {3, 4, 5, 6, 8, 10}, {6, 7, 9, 10, 11, 13, 15, 17}, {6, 13, 16, 18}, {3, 8, 11, 15, 16}, {3, 10, 12, 13, 16}, {3, 11, 14, 17}, {9, 14, 16, 17, 18}},
    {{2, 3, 4, 10, 12}, {1, 4, 5, 6, 7, 13}, {1, 4, 8, 10}, {1, 2, 3, 5, 8}, {2, 4, 6, 8, 9}, {2, 5, 7, 9, 11, 12}, {2, 6, 11, 13}, {3, 4, 5, 9, 10}, {5, 6, 8, 10, 12}, {1, 3, 8, 9, 12}, {6, 7, 13}, {1, 9, 10, 6, 13}, {2, 6, 7, 11, 12}},
    {{2, 3, 4}, {1, 4, 12}, {1, 4, 5}, {1, 2, 3, 5, 6, 12}, {3, 4, 6, 7, 8, 9}, {4, 5, 9, 10, 11, 12, 13}, {5, 8, 13}, {5, 7, 9, 11, 13}, {5, 6, 8, 10, 11}, {6, 9, 11}, {6, 8, 9, 10, 13}, {2, 4, 6, 13}, {6, 7, 8, 11, 12}},
    {{2, 6, 7}, {1, 3, 7, 8, 9}, {2, 4, 5, 8, 9, 10, 11, 13}, {3, 5}, {3, 4, 13}, {1, 7, 12, 14}, {1, 2, 6, 8, 12}, {2, 3, 7, 9, 10, 11, 12, 13, 14}, {2, 3, 8, 10}, {3, 8, 9, 11}, {3, 8, 10}, {6, 7, 8, 14}, {3, 5, 8, 14}, {6, 8, 12, 13}},
};

TEST(ColouringRules, TheStringsReadAsTheWrittenLists) {
  for (int n = 1; n <= kMaps; ++n) {
    SCOPED_TRACE("map " + std::to_string(n));
    const Map& m = map(n);
    ASSERT_EQ(static_cast<int>(m.counts.size()), m.regions);
    int total = 0;
    for (int c : m.counts) total += c;
    EXPECT_EQ(static_cast<int>(m.neighbours.size()), 2 * total);
    EXPECT_EQ(neighbourLists(m), kLists[n - 1]);
    for (int p = m.regions + 1; p <= m.pieceCount(); ++p) EXPECT_GE(m.region(p), 1);
  }
  EXPECT_EQ(map(1).pieceCount(), 18);
  EXPECT_EQ(map(2).pieceCount(), 19);
  EXPECT_EQ(map(3).pieceCount(), 21);
  EXPECT_EQ(map(4).pieceCount(), 23);
  EXPECT_EQ(map(4).regions, 14);
}

TEST(ColouringRules, EveryMapNeedsAllFourColours) {
  for (int n = 1; n <= kMaps; ++n) {
    SCOPED_TRACE("map " + std::to_string(n));
    const Map& m = map(n);
    EXPECT_TRUE(colouring(m, 3).empty());
    const auto c = colouring(m, 4);
    ASSERT_EQ(static_cast<int>(c.size()), m.regions + 1);
    std::vector<int> pieces(m.pieceCount() + 1, 0);
    for (int p = 1; p <= m.pieceCount(); ++p) pieces[p] = c[m.region(p)];
    EXPECT_EQ(firstClash(clashCounts(m, pieces)), 0);
    EXPECT_EQ(std::set<int>(c.begin() + 1, c.end()).size(), 4u);
  }
}

TEST(ColouringRules, ClashCountsAndTheBannerColour) {
  const Map& m = map(1);
  auto base = colouring(m);
  auto paint = [&](std::vector<int> regionColours) {
    std::vector<int> pieces(m.pieceCount() + 1, 0);
    for (int p = 1; p <= m.pieceCount(); ++p) pieces[p] = regionColours[m.region(p)];
    return clashCounts(m, pieces);
  };
  EXPECT_EQ(paint(base), (std::array<int, 5>{0, 1, 1, 1, 1}));
  // Regions 1 and 2 border and list each other: one colour on both counts twice at least, and
  // only that colour clashes.
  auto two = base;
  two[2] = two[1];
  const auto counts = paint(two);
  EXPECT_GE(counts[two[1]], 3);
  for (int c = 1; c <= kColours; ++c) {
    if (c != two[1]) {
      EXPECT_EQ(counts[c], 1) << c;
    }
  }
  EXPECT_EQ(firstClash(counts), two[1]);
  // Corner-only contacts are allowed: regions 12 and 13, and 1 and 11, of map 1.
  for (auto [a, b] : {std::pair{12, 13}, std::pair{1, 11}}) {
    const auto lists = neighbourLists(m);
    for (int j : lists[a - 1]) {
      EXPECT_NE(m.region(j), b);
    }
    for (int j : lists[b - 1]) {
      EXPECT_NE(m.region(j), a);
    }
  }
  // The banner: the first colour in the order yellow, red, green, blue.
  EXPECT_EQ(firstClash({0, 2, 1, 1, 3}), 1);
  EXPECT_EQ(firstClash({0, 1, 2, 5, 1}), 2);
  EXPECT_EQ(firstClash({0, 1, 1, 1, 2}), 4);
  EXPECT_EQ(firstClash({0, 1, 1, 1, 1}), 0);
}

TEST(ColouringRules, ARegionsSecondPieceCarriesItsColourIntoTheTest) {
  // Map 1: piece 14 is region 1's second piece; region 13 lists it.
  const Map& m = map(1);
  auto c = colouring(m);
  std::vector<int> pieces(m.pieceCount() + 1, 0);
  for (int p = 1; p <= m.pieceCount(); ++p) pieces[p] = c[m.region(p)];
  pieces[14] = c[13];  // only the second piece takes region 13's colour
  EXPECT_GT(clashCounts(m, pieces)[c[13]], 1);
  EXPECT_EQ(m.partner(1), 14);
  EXPECT_EQ(m.partner(4), 0);
}

TEST(ColouringRules, EachRegionsFirstPieceIsOnTopAtItsCentre) {
  for (int n = 1; n <= kMaps; ++n) {
    const Map& m = map(n);
    for (int r = 1; r <= m.regions; ++r) {
      const auto& q = m.pieces[r];
      const Point c{(q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4};
      EXPECT_EQ(m.region(pieceAt(m, c)), r) << "map " << n << " region " << r;
    }
  }
}

}  // namespace
