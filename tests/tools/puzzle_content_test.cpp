// The puzzle rounds' shipped content, read through the rounds' own loaders: every spot pair
// honest by its pixels, every word search complete and readable along its cells, and the
// pictures drawn from the same letters and boards the rounds play.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "puzzles/puzzleRound10/rules.h"
#include "puzzles/puzzleRound11/rules.h"
#include "puzzles/puzzleRound9/rules.h"

namespace fs = std::filesystem;

namespace {

// Reads the shipped puzzle data with the parsers the rounds use and holds it against the pictures.
// Spot pairs are compared pixel by pixel and their differences sorted into the rings from the text
// file. Word searches and shape boards are compared with the picture recipes, which are scanned
// here as plain lines, so their rows and cells have to be written out with literal values. Sizes
// and parse results are asserted before the loops that index by them.
const fs::path res = PALVIRON_RES_DIR;
// Goes up two levels from the test data directory to reach the tree that holds resources/pictures.
// A trailing slash in the macro would use up one of the two steps.
const fs::path sources = fs::path(PALVIRON_TEST_DATA).parent_path().parent_path();

// A file that can't be opened gives an empty list, so its absence shows in the caller's parse or
// count checks.
std::vector<std::string> lines(const fs::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A PNG's pixels as 32-bit values, row after row without padding. If loading fails, the size stays
// 0 x 0, which is why tests check w and h before they call at().
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  explicit Picture(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      w = cairo_image_surface_get_width(s);
      h = cairo_image_surface_get_height(s);
      cairo_surface_flush(s);
      const int stride = cairo_image_surface_get_stride(s);
      const unsigned char* data = cairo_image_surface_get_data(s);
      // Rows in the surface are stride bytes apart, which may be more than w * 4, so each row's
      // start is computed from the stride.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
    }
    cairo_surface_destroy(s);
  }
  uint32_t at(int x, int y) const { return px[y * w + x]; }
};

// Returns the largest difference in one of the four bytes, alpha included. For 0xFF102030 and
// 0xFF10502A the gaps are 6, 48, 0 and 0, so the result is 48. The casts to int keep the
// subtraction from wrapping.
int channelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return gap;
}

}  // namespace

TEST(SpotPairs, EachPairDiffersOnlyInsideItsFiveRingsAndVisiblyInEach) {
  using namespace puzzles::spot;
  const auto total = parseTotal(lines(res / "spot" / "totalSpots.txt"));
  ASSERT_TRUE(total);
  EXPECT_GE(*total, 30);
  const Picture ring(res / "spot" / "ring.png");
  EXPECT_EQ(ring.w, 53);
  EXPECT_EQ(ring.h, 64);
  for (int n = 1; n <= *total; ++n) {
    SCOPED_TRACE("pair " + std::to_string(n));
    const auto rings = parseRings(lines(res / "spot" / ("puzzle" + std::to_string(n) + ".txt")));
    ASSERT_TRUE(rings);
    const Picture a(res / "spot" / ("orig" + std::to_string(n) + ".png"));
    const Picture b(res / "spot" / ("diff" + std::to_string(n) + ".png"));
    ASSERT_EQ(a.w, 277);
    ASSERT_EQ(a.h, 406);
    ASSERT_EQ(b.w, 277);
    ASSERT_EQ(b.h, 406);
    // Ring boxes in the right picture's pixels: its left edge stands 21.5 right of the screen
    // centre, its top 203 above it.
    struct Box {
      double x0, y0, x1, y1;
      // Count and extent of the clearly changed pixels. The extents start reversed, so a ring
      // without such pixels has a negative span and fails the size check.
      int seen = 0, minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    };
    std::vector<Box> boxes;
    for (const Ring& r : *rings) {
      // Moves a ring's centre from screen coordinates, with the origin in the middle, to picture
      // pixels: (160, -100) becomes (138.5, 103).
      const double cx = r.x - 21.5, cy = r.y + 203;
      boxes.push_back({cx - ringW / 2, cy - ringH / 2, cx + ringW / 2, cy + ringH / 2});
      EXPECT_GE(boxes.back().x0, 0);
      EXPECT_GE(boxes.back().y0, 0);
      EXPECT_LE(boxes.back().x1, 277);
      EXPECT_LE(boxes.back().y1, 406);
    }
    // Two boxes are apart if one ends before the other begins in x or in y; touching edges are
    // allowed. This also means a pixel belongs to at most one ring in the search below.
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_TRUE(boxes[i].x1 <= boxes[j].x0 || boxes[j].x1 <= boxes[i].x0 || boxes[i].y1 <= boxes[j].y0 ||
                    boxes[j].y1 <= boxes[i].y0)
            << "rings " << i + 1 << " and " << j + 1 << " overlap";
    int outside = 0;
    for (int y = 0; y < 406; ++y)
      for (int x = 0; x < 277; ++x) {
        const int gap = channelGap(a.at(x, y), b.at(x, y));
        if (gap == 0) continue;
        Box* in = nullptr;
        // Pixel x covers x to x + 1 and must lie wholly inside. With a left edge at 112.5, pixel
        // 112 counts as outside and 113 as inside.
        for (Box& box : boxes)
          if (x >= box.x0 && x + 1 <= box.x1 && y >= box.y0 && y + 1 <= box.y1) in = &box;
        if (!in) {
          ++outside;
          continue;
        }
        // Inside a ring a faint difference is tolerated but doesn't count as visible. Outside the
        // rings even a difference of one step has already been counted as a fault.
        if (gap < 40) continue;
        ++in->seen;
        in->minX = std::min(in->minX, x), in->maxX = std::max(in->maxX, x);
        in->minY = std::min(in->minY, y), in->maxY = std::max(in->maxY, y);
      }
    EXPECT_EQ(outside, 0) << "pixels differ outside every ring";
    for (size_t k = 0; k < boxes.size(); ++k) {
      // A change a sharp eye can find: a good patch of clearly changed pixels, about 20 units
      // across at least one way.
      EXPECT_GE(boxes[k].seen, 150) << "ring " << k + 1;
      EXPECT_GE(std::max(boxes[k].maxX - boxes[k].minX, boxes[k].maxY - boxes[k].minY), 18) << "ring " << k + 1;
    }
  }
}

TEST(WordSearches, EveryPuzzleIsCompleteAndEachWordReadsAlongItsCells) {
  using namespace puzzles::wordSearch;
  const auto count = lines(res / "wordsearch" / "count.txt");
  ASSERT_GE(count.size(), 3u);
  const char* dirs[3] = {"easy", "medium", "hard"};
  const int expected[3] = {20, 20, 24};
  // The letter rows the picture recipe draws, by picture.
  std::map<std::string, std::vector<std::string>> drawn;
  {
    std::string current;
    // Collects the letters by picture: a picture line sets the current path, and the wsrow lines
    // after it add a row each in file order. The row number is read just to get past it.
    for (const auto& l : lines(sources / "resources" / "pictures" / "wordsearch.recipe")) {
      std::istringstream in(l);
      std::string word, path;
      in >> word;
      if (word == "picture" && in >> path) current = path;
      if (word != "use" || !(in >> word) || word != "wsrow") continue;
      int row = 0;
      std::string letters, letter;
      in >> row;
      while (in >> letter) letters += letter;
      drawn[current].push_back(letters);
    }
  }
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(std::stoi(count[d - 1]), expected[d - 1]);
    const int W = wordsFor(d);
    for (int n = 1; n <= std::stoi(count[d - 1]); ++n) {
      // The stem names the text file and the picture, and with .png added it is also the key under
      // which the recipe's rows were stored.
      const std::string stem = std::string("wordsearch/") + dirs[d - 1] + "/ws" + std::to_string(n);
      SCOPED_TRACE(stem);
      const auto text = lines(res / (stem + ".txt"));
      const auto layout = parseLayout(text, W);
      ASSERT_TRUE(layout);
      EXPECT_FALSE(layout->title.empty());
      EXPECT_LE(layout->title.size(), 16u) << "the picker's tiles hold short titles";
      const Picture picture(res / (stem + ".png"));
      EXPECT_EQ(picture.w, 409);
      EXPECT_EQ(picture.h, 412);
      // Lines 4 to 11 are the letters, line 12 the words.
      ASSERT_GE(text.size(), 12u);
      // Indexes 3 to 10; the end iterator at 11 is left out.
      std::vector<std::string> grid(text.begin() + 3, text.begin() + 11);
      for (const auto& row : grid) {
        ASSERT_EQ(row.size(), 8u);
        for (char ch : row) EXPECT_TRUE(ch >= 'A' && ch <= 'Z');
      }
      // Looking up a picture the recipe doesn't draw creates an empty list, which then differs
      // from the grid and fails here.
      EXPECT_EQ(drawn[stem + ".png"], grid) << "the picture draws other letters";
      std::istringstream wordLine(text[11]);
      std::vector<std::string> words;
      for (std::string w; wordLine >> w;) words.push_back(w);
      ASSERT_EQ(static_cast<int>(words.size()), W);
      for (int i = 0; i < W; ++i) {
        const auto& cells = layout->words[i];
        ASSERT_EQ(cells.size(), words[i].size()) << words[i];
        std::string read;
        // Cells count from 1 along the rows of eight. Cell 10 becomes 9, which is row 1 and column
        // 1 from zero: the second letter of the second row.
        for (int c : cells) read += grid[(c - 1) / 8][(c - 1) % 8];
        EXPECT_EQ(read, words[i]);
        // Along a line: one step in one of the eight directions, from letter to letter.
        const int dr = (cells[1] - 1) / 8 - (cells[0] - 1) / 8, dc = (cells[1] - 1) % 8 - (cells[0] - 1) % 8;
        EXPECT_TRUE(std::abs(dr) <= 1 && std::abs(dc) <= 1) << words[i];
        for (size_t k = 1; k < cells.size(); ++k) {
          EXPECT_EQ((cells[k] - 1) / 8 - (cells[k - 1] - 1) / 8, dr) << words[i];
          EXPECT_EQ((cells[k] - 1) % 8 - (cells[k - 1] - 1) % 8, dc) << words[i];
        }
        const std::set<int> mine(cells.begin(), cells.end());
        // Words may cross, but one may not contain another's complete set of cells, in either
        // reading direction. Both orders of a pair are tried, since i and j run over the full
        // list.
        for (int j = 0; j < W; ++j) {
          if (j == i) continue;
          const auto& other = layout->words[j];
          EXPECT_FALSE(std::all_of(other.begin(), other.end(), [&](int c) { return mine.count(c) > 0; }))
              << words[i] << " holds the cells of " << words[j];
        }
      }
    }
  }
}

TEST(ShapeBoards, ThePicturesDrawTheBoardsTheRoundPlays) {
  using namespace puzzles::shapePath;
  int k = 0, drawnCells = 0;
  std::map<std::pair<int, int>, std::pair<int, int>> at;  // board, cell -> colour, form
  for (const auto& l : lines(sources / "resources" / "pictures" / "shapes.recipe")) {
    std::istringstream in(l);
    std::string word;
    in >> word;
    if (word == "picture") {
      std::string path;
      in >> path;
      // The first digit in the path is the board number, so images/shapesBoard3.png gives 3. A
      // picture without a digit gives 0.
      const auto digit = path.find_first_of("0123456789");
      k = digit == std::string::npos ? 0 : path[digit] - '0';
      continue;
    }
    if (word != "use" || !(in >> word) || word != "shapecell") continue;
    double px = 0, py = 0;
    int colour = 0, form = 0;
    ASSERT_TRUE(in >> px >> py >> colour >> form) << l;
    ++drawnCells;
    // The picture's centre stands at the screen centre.
    const double x = px - 401.5, y = py - 216;
    // Cells count from 1, so 0 can stand for no match. Positions are compared exactly: a shape
    // drawn slightly off its cell is not found.
    int found = 0;
    for (int c = 1; c <= cellCount; ++c)
      if (board(k)[c].x == x && board(k)[c].y == y) found = c;
    ASSERT_NE(found, 0) << "board " << k << " draws a shape off every cell";
    at[std::make_pair(k, found)] = {colour, form};
  }
  // Together with the lookups below this exposes a cell drawn twice: the second drawing replaces
  // the first in the map, and with the total fixed some other cell is left out.
  EXPECT_EQ(drawnCells, 6 * cellCount);
  for (int b = 1; b <= 6; ++b)
    for (int c = 1; c <= cellCount; ++c) {
      // A cell that was not drawn reads as colour 0 and form 0.
      const auto drawnAt = at[std::make_pair(b, c)];
      EXPECT_EQ(drawnAt.first, board(b)[c].colour) << "board " << b << " cell " << c;
      EXPECT_EQ(drawnAt.second, board(b)[c].shape) << "board " << b << " cell " << c;
      EXPECT_TRUE(fs::exists(res / "images" / ("shapesBoard" + std::to_string(b) + ".png")));
    }
}
