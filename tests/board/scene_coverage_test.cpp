// Every scene the game can go to has a real scene behind it: the names the board's round tables
// and puzzle rotation enter, the treasure maps, the shops' games, the menu's bonus games and every
// hand-over written out in the game's code, looked up in the registry the game itself fills (the
// test build's stand-ins are kept apart from it and never count).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/rules.h"
#include "engine/scene.h"
#include "rounds/mechanics/end.h"
#include "shop/shopRound/rules.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first argument of a call that starts at `open` (just past its parenthesis): the text up to
// the comma or closing parenthesis at depth 0.
std::string firstArgument(const std::string& text, size_t open) {
  int depth = 0;
  bool quoted = false;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '(') ++depth;
    else if (c == ')' && depth-- == 0) return text.substr(open, i - open);
    else if (c == ',' && depth == 0) return text.substr(open, i - open);
  }
  return text.substr(open);
}

std::string trimmed(std::string s) {
  const auto a = s.find_first_not_of(" \t\n");
  const auto b = s.find_last_not_of(" \t\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Every scene-changing call in the game's sources: the names written out in its first argument,
// and the arguments that compute a name (with the file they are in).
struct HandOvers {
  std::map<std::string, std::string> named;  // scene name -> a file that names it
  std::set<std::string> computed;           // "file: argument"
};

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The positions just past the parenthesis of every call of one of `names` in `text`.
std::vector<size_t> callsOf(const std::string& text, const std::vector<std::string>& names) {
  std::vector<size_t> out;
  for (const auto& name : names)
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      if (at > 0 && wordChar(text[at - 1])) continue;
      size_t i = at + name.size();
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      if (i < text.size() && text[i] == '(') out.push_back(i + 1);
    }
  return out;
}

// The quoted names ("levelScreen") in a piece of code.
std::vector<std::string> quotedNames(const std::string& code) {
  std::vector<std::string> out;
  for (size_t open = code.find('"'); open != std::string::npos;) {
    const size_t close = code.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string inside = code.substr(open + 1, close - open - 1);
    if (!inside.empty() && std::all_of(inside.begin(), inside.end(), wordChar)) out.push_back(inside);
    open = code.find('"', close + 1);
  }
  return out;
}

HandOvers handOversInSources() {
  HandOvers out;
  const fs::path src = fs::path(PALVIRON_SOURCE_DIR) / "src";
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string rel = fs::relative(e.path(), src).generic_string();
    // The engine moves between whatever scenes it is told; main.cpp enters the one named on the
    // command line.
    if (rel.rfind("engine/", 0) == 0 || rel == "main.cpp") continue;
    const std::string text = readAll(e.path());
    for (size_t open : callsOf(text, {"gotoScene", "handOver", "goTo"})) {
      const std::string arg = trimmed(firstArgument(text, open));
      if (arg.rfind("const ", 0) == 0) continue;  // the declaration of a hand-over, not a call
      const auto names = quotedNames(arg);
      for (const auto& n : names) out.named.emplace(n, rel);
      if (names.empty()) out.computed.insert(rel + ": " + arg);
    }
  }
  return out;
}

int totalPuzzlesShipped() {
  std::ifstream in(fs::path(PALVIRON_RES_DIR) / "totalPuzzles.txt");
  int n = 0;
  in >> n;
  return n;
}

}  // namespace

TEST(SceneCoverage, EveryNameTheGameCanGoToHasARealScene) {
  std::map<std::string, std::string> reachable;  // scene name -> where the game goes to it

  // The board: every level of every pyramid, with every position of the puzzle series.
  for (int d = 1; d <= 3; ++d) {
    core::Gamedata gd;
    gd.difficultyLevel = d;
    gd.totalPuzzles = totalPuzzlesShipped();
    ASSERT_GT(board::puzzleLimit(gd), 0);
    for (int pc = 1; pc <= board::puzzleLimit(gd); ++pc)
      for (const auto& r : board::roundTable(d, pc)) reachable.emplace(r.scene, "the round table");
    reachable.emplace(board::mapSceneOf(d), "the treasure scroll");
    // The shops and the games their tickets lead to.
    for (int s = 1; s <= 3; ++s) reachable.emplace(shop::gameOf(d, s), "a shop's ticket");
  }
  // Where a round hands back to.
  core::Gamedata back;
  back.firstGame = true;
  reachable.emplace(rounds::nextSceneName(back), "a bonus game's end");
  back.firstGame = false;
  back.numberOfPlayers = 1;
  reachable.emplace(rounds::nextSceneName(back), "a round's end");
  back.numberOfPlayers = 0;
  for (int starting : {1, 2}) {
    back.startingPlayers = starting;
    reachable.emplace(rounds::nextSceneName(back), "the last player out");
  }

  // Every scene change written out in the code (the menu's bonus games among them).
  const HandOvers code = handOversInSources();
  EXPECT_GE(code.named.size(), 12u) << "the scan of the sources found too little";
  for (const auto& [name, file] : code.named) reachable.emplace(name, file);
  // The computed ones are those the tables above stand for; a new one needs its names here.
  const std::set<std::string> known{
      "board/levelScreen.cpp: scene",  // the round table's scene of the level
      "board/levelScreen.cpp: next",   // mapSceneOf
      "puzzles/frame.cpp: rounds::nextSceneName(gd())",
      "rounds/mechanics/end.cpp: nextSceneName(scene_.gd())",
      "rounds/mechanics/round.h: next",  // goTo passes its argument on
      "core/sceneframe.cpp: next",       // handOver passes its argument on
      "shop/shopRound/shopRound.cpp: gameOf(gamedata.difficultyLevel, shop_)"};
  for (const auto& c : code.computed) EXPECT_TRUE(known.count(c)) << "a hand-over this test does not follow: " << c;

  for (const char* must : {"riverRound2", "puzzleRound8", "puzzleRound11", "anagramRound", "catchphraseRound",
                           "fruitMachine", "scratchCard", "cardsRound", "camel", "monkeyRound", "bugRound",
                           "riverRound", "pacMark", "egyptMaze", "puzzleRound15", "treasureMap3", "quickStart"})
    EXPECT_TRUE(reachable.count(must)) << must << " should be among the names found";

  const auto& registry = eng::sceneRegistry();
  for (const auto& [name, from] : reachable)
    EXPECT_TRUE(registry.count(name)) << "no real scene \"" << name << "\" (gone to from " << from << ")";
  EXPECT_GE(reachable.size(), 40u) << reachable.size() << " names found";
}
