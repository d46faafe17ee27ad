// Every shipped anagram and catchphrase, taken from the built resources and converted as the game
// converts them, laid out with the layout functions the rounds build their pieces by, on a 16:9
// screen: no tile, answer place, cell or key leaves the screen, no row of cells reaches the keys,
// the grid keeps clear of the picture, and every phrase has its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/content.h"
#include "rounds/mechanics/content.h"
#include "rounds/words/anagram.h"
#include "rounds/words/phrase.h"

using namespace rounds::words;

namespace {

constexpr double w = 1422, h = 800;  // the content area of a 16:9 screen

std::vector<std::string> shippedLines(const std::string& stem) {
  std::ifstream in(std::string(PALVIRON_RES_DIR) + "/" + stem + ".json");
  EXPECT_TRUE(in.good()) << stem;
  auto text = core::decodeContainer(core::Json::parse(in));
  EXPECT_TRUE(text.has_value()) << stem;
  std::vector<std::string> lines;
  std::istringstream s(text.value_or(""));
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(ShippedContent, EveryAnagramLaysOutOnScreen) {
  int records = 0;
  for (const char* stem : {"eAnagrams", "mAnagrams", "hAnagrams"}) {
    auto t = rounds::readAnagrams(shippedLines(stem));
    ASSERT_GT(t.c, 1) << stem;
    for (int n = 1; n < t.c; ++n, ++records) {
      AnagramRecord r{t.anagram[n], t.AnagramAnswer[n], t.Clue[n]};
      std::string what = std::string(stem) + " " + std::to_string(n) + " " + r.solution;
      ASSERT_TRUE(t.usable(n)) << what;
      EXPECT_TRUE(anagramPlayable(r, w)) << what;
      int tiles = static_cast<int>(r.tiles.size());
      EXPECT_GE(tileX(1, tiles, w) - kTileSize / 2, 0) << what;
      EXPECT_LE(tileX(tiles, tiles, w) + kTileSize / 2, w) << what;
      EXPECT_NE(r.tiles, r.solution) << what << ": the tiles give the word away";
    }
  }
  EXPECT_GT(records, 100);
}

TEST(ShippedContent, EveryCatchphraseLaysOutAboveTheKeysAndRightOfThePicture) {
  auto lines = shippedLines("catchphrase");
  ASSERT_GT(lines.size(), 50u);
  const double pictureRight = 0.22 * w + 200, keysTop = keyY(h) - kKeySize / 2;
  int n = 0;
  for (const auto& text : lines) {
    std::string what = "catchphrase " + std::to_string(++n) + " \"" + text + "\"";
    EXPECT_TRUE(phrasePlayable(text, w, h)) << what;
    EXPECT_TRUE(std::filesystem::exists(std::string(PALVIRON_RES_DIR) + "/images/catchphrase/catch" +
                                        std::to_string(n) + ".jpg"))
        << what;
    auto p = splitPhrase(text);
    int rows = static_cast<int>(p.words.size());
    for (int k = 1; k <= rows; ++k) {
      int cells = static_cast<int>(p.words[static_cast<std::size_t>(k - 1)].size());
      EXPECT_GE(rowY(k, rows, h) - kCellSize / 2, 0) << what;
      EXPECT_LE(rowY(k, rows, h) + kCellSize / 2, keysTop) << what;
      EXPECT_GE(cellX(1, w) - kCellSize / 2, pictureRight) << what;
      EXPECT_LE(cellX(cells, w) + kCellSize / 2, w) << what;
    }
  }
  EXPECT_GE(keyX(1) - kKeySize / 2, 0);
  EXPECT_LE(keyX(kKeys) + kKeySize / 2, w);
}
