// Stand-ins that play the board's contract of every round, puzzle, shop, shop game and treasure
// map not yet written: what each writes back into the save tables and where it hands over. A
// script drives them by tapping the shown buttons "standinWin", "standinLose" and "standinPass"
// (and "standinTrophy" on the wheel and box rounds, "standinGame" in the shop). A round entered
// from the menu in bonus mode (`firstGame` true) plays its one item and goes back to "menu".
#include <algorithm>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/sceneframe.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace {

using core::Gamedata;

// Chosen at compile time for each registered name; it decides which buttons appear and what an
// outcome writes.
enum class Kind { round, puzzle, wheelOrBox, shop, shopGame, map, bonusOnly };

// Returns a reference so that callers can clear the flag as well as read it. Any slot other than 1
// to 3 means player4, so callers pass 1 to 4.
bool& flag(Gamedata& gd, int slot) {
  return slot == 1 ? gd.player1 : slot == 2 ? gd.player2 : slot == 3 ? gd.player3 : gd.player4;
}

// The same levels as the shop rules: 5, 9 and 12, or 5, 10 and 13 in pyramid 3.
bool shopFollows(int d, int level) {
  return d == 3 ? (level == 5 || level == 10 || level == 13) : (level == 5 || level == 9 || level == 12);
}

// One class plays all the kinds. A tapped button runs one outcome, which first offers itself to
// bonusDone(), then changes the tables and ends in a hand-over.
template <Kind K>
class RoundStandin : public core::GameScene {
 public:
  void show() override {
    enter(true, 0);
    bonus_ = gamedata.firstGame.value_or(false);
    // A bonus round comes straight from the menu, where the GUI may not have been loaded yet.
    if (bonus_ && !core::GUI()) core::loadGUI();
    // GBS is raised by the win before a shop and lowered here. Saving at once means the change is
    // on record even if no button is tapped.
    if (K == Kind::shop) {
      gamedata.GBS = false;
      saveGamedata();
    }
    const double w = app().contentWidth(), h = app().contentHeight();
    view().rect({.w = w, .h = h, .x = w / 2, .y = h / 2, .fill = {0.1f, 0.1f, 0.2f, 1}});
    view().text({.text = "STAND-IN " + sceneName(), .x = w / 2, .y = h / 3, .size = 40, .name = "standin"});
    button("standinWin", "WIN", w / 2 - 300, [this] { win(false); });
    button("standinLose", "LOSE", w / 2, [this] { lose(); });
    button("standinPass", "PASS", w / 2 + 300, [this] { pass(); });
    if (K == Kind::wheelOrBox) button("standinTrophy", "TROPHY", w / 2, [this] { win(true); }, h * 0.8);
    if (K == Kind::shop) button("standinGame", "GAME", w / 2, [this] { ticket(); }, h * 0.8);
  }

 // Names the button to tap for the wanted outcome, and nothing once an outcome has run.
 std::vector<std::string> playMoves(bool win) override {
    if (done_) return {};
    return {win ? "standinWin" : "standinLose"};
  }

 private:
  void button(const std::string& name, const std::string& label, double x, std::function<void()> fn,
              double y = 0) {
    const double h = app().contentHeight();
    // Zero stands for the usual row at 60% of the height; the extra trophy and game buttons pass
    // 80%.
    if (y == 0) y = h * 0.6;
    auto r = view().roundedRect({.w = 240, .h = 90, .x = x, .y = y, .fill = {0.2f, 0.5f, 0.3f, 1}, .radius = 12,
                                 .name = name});
    view().text({.text = label, .x = x, .y = y, .size = 36});
    r->onTap([this, fn](const eng::TouchEvent&) {
      if (!done_) {
        // Set before the outcome runs, because the scene stays up during the hand-over delay and a
        // second tap would otherwise pay or charge twice.
        done_ = true;
        fn();
      }
      return true;
    });
  }

  // The clamp keeps the index within the four slots, so a stored 0 is treated as slot 1.
  int slot() const { return std::clamp(gamedata.currentlyPlaying, 1, 4); }

  // Both tables are saved before the hand-over, so the next scene finds the outcome in them.
  void leave(const std::string& next, double delay = 500) {
    saveGamedata();
    savePlayers();
    handOver(next, delay);
  }

  // Bonus mode: one item for the current slot, no money, no life; back to the menu.
  bool bonusDone(bool solved) {
    // False tells the caller to go on with its normal outcome; true means the scene is already
    // leaving.
    if (!bonus_ && K != Kind::bonusOnly) return false;
    const int k = slot();
    if (solved) {
      if (gamedata.anagramBonus && sceneName() == "anagramRound") ++gamedata.anagramCount[k];
      if (gamedata.catchBonus && sceneName() == "catchphraseRound")
        gamedata.catchCount[k] = gamedata.catchCount[k] + 1 > gamedata.totalCatch ? 1 : gamedata.catchCount[k] + 1;
      if (gamedata.marBonus && sceneName() == "puzzleRound8") ++gamedata.marCount[k];
    }
    if (gamedata.numberOfPlayers == 0) gamedata.GameOver = true;
    leave("menu");
    return true;
  }

  void win(bool trophy) {
    if (bonusDone(true)) return;
    const int k = slot();
    switch (K) {
      case Kind::shop:
        // Leaving the shop uses up the slot's ticket and completes the level. It hands over
        // directly, since only gamedata changed and the delay is longer than leave()'s default.
        gamedata.shopCard[k] = 0;
        gamedata.levelComplete = true;
        saveGamedata();
        handOver("levelScreen", 1100);
        return;
      case Kind::shopGame:
        // A shop game pays out and returns to the shop, not to the board.
        gamedata.score[k] += 5000;
        leave("shopRound");
        return;
      case Kind::map:
        // The map uses up one shovel, never going below zero, and is skipped when there is no
        // players table.
        if (players) players->Shovels[k] = std::max(0, players->Shovels[k] - 1);
        gamedata.score[k] += 10000;
        gamedata.map = true;
        gamedata.addShovel = false;
        gamedata.levelComplete = false;
        leave("levelScreen");
        return;
      default:
        break;
    }
    // Rounds, puzzles and the wheel or box rounds share this path.
    gamedata.levelComplete = true;
    gamedata.addShovel = true;
    gamedata.firstQ = false;
    gamedata.trophy = trophy;
    gamedata.score[k] += 1000;
    if (shopFollows(gamedata.difficultyLevel, gamedata.level)) gamedata.GBS = true;
    leave("levelScreen");
  }

  void lose() {
    if (bonusDone(false)) return;
    // These kinds have no losing outcome, so LOSE acts as a plain win without the trophy.
    if (K == Kind::wheelOrBox || K == Kind::shop || K == Kind::shopGame || K == Kind::map) return win(false);
    const int k = slot();
    gamedata.addShovel = false;
    gamedata.levelComplete = false;
    if (K == Kind::puzzle) ++gamedata.puzzleCounter;
    // The life is taken before the test, so a slot with 1 life plays on with 0, and one with 0
    // drops to -1 and falls through.
    if (--gamedata.lives[k] >= 0) return leave("levelScreen");
    // Out of lives: the slot leaves the game.
    flag(gamedata, k) = false;
    gamedata.numberOfPlayers = std::max(0, gamedata.numberOfPlayers - 1);
    // Counted from the flags after the slot's own was cleared, not from numberOfPlayers.
    int left = 0, last = 0;
    for (int s : core::everySlot)
      if (flag(gamedata, s)) ++left, last = s;
    if (left > 1) {
      gamedata.levelComplete = true;
    } else if (left == 1) {
      // The turn moves to the one left; the level is complete when that wraps past slot 4.
      int next = k;
      // Looks at the slots after k in turn, wrapping from 4 to 1. If slot 3 goes out and only slot
      // 1 is left, the search tries 4 and then 1; 1 is below 3, so the level is complete. If slot
      // 1 goes out and slot 3 is left, it is not.
      for (int step = 1; step <= 4; ++step) {
        next = (k - 1 + step) % 4 + 1;
        if (flag(gamedata, next)) break;
      }
      gamedata.levelComplete = next < k;
      gamedata.currentlyPlaying = next;
      (void)last;
    } else {
      gamedata.GameOver = true;
      gamedata.levelComplete = false;
      // With nobody left, a game started by one player goes to the quick start and a larger one to
      // the menu.
      return leave(gamedata.startingPlayers == 1 ? "quickStart" : "menu");
    }
    leave("levelScreen");
  }

  // A puzzle left unsolved (or a passed round): no shovel, the same level again.
  void pass() {
    // Unlike a loss, a pass costs no life; a puzzle still moves its counter on. Kinds that cannot
    // be passed are won.
    if (bonusDone(false)) return;
    if (K != Kind::round && K != Kind::puzzle) return win(false);
    gamedata.addShovel = false;
    gamedata.levelComplete = false;
    if (K == Kind::puzzle) ++gamedata.puzzleCounter;
    leave("levelScreen");
  }

  void ticket() {
    // The ticket is spent before the game starts, so it is already gone when the game returns to
    // the shop. The game is the one of the pyramid's first shop, whatever the level.
    gamedata.shopCard[slot()] = 0;
    const int d = gamedata.difficultyLevel;
    leave(d == 3 ? "fruitMachine" : d == 2 ? "camel" : "monkeyRound");
  }

  bool bonus_ = false;
  // Allows one outcome for each scene object.
  bool done_ = false;
};

using Round = RoundStandin<Kind::round>;
using Puzzle = RoundStandin<Kind::puzzle>;
using WheelOrBox = RoundStandin<Kind::wheelOrBox>;
using Shop = RoundStandin<Kind::shop>;
using ShopGame = RoundStandin<Kind::shopGame>;
using Map = RoundStandin<Kind::map>;
using Bonus = RoundStandin<Kind::bonusOnly>;

}  // namespace

ENG_REGISTER_STANDIN("questionRound", Round);
ENG_REGISTER_STANDIN("anagramRound", Round);
ENG_REGISTER_STANDIN("catchphraseRound", Round);
ENG_REGISTER_STANDIN("wheelRound", WheelOrBox);
ENG_REGISTER_STANDIN("boxRound", WheelOrBox);
ENG_REGISTER_STANDIN("puzzleRound1", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound2", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound3", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound4", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound5", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound6", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound7", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound8", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound13", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound14", Puzzle);
ENG_REGISTER_STANDIN("puzzleRound15", Puzzle);
ENG_REGISTER_STANDIN("shopRound", Shop);
ENG_REGISTER_STANDIN("fruitMachine", ShopGame);
ENG_REGISTER_STANDIN("scratchCard", ShopGame);
ENG_REGISTER_STANDIN("cardsRound", ShopGame);
ENG_REGISTER_STANDIN("camel", ShopGame);
ENG_REGISTER_STANDIN("monkeyRound", ShopGame);
ENG_REGISTER_STANDIN("bugRound", ShopGame);
ENG_REGISTER_STANDIN("riverRound", ShopGame);
ENG_REGISTER_STANDIN("pacMark", ShopGame);
ENG_REGISTER_STANDIN("egyptMaze", ShopGame);
// With this kind bonusDone() takes over even when firstGame is not set, so each button leads back
// to the menu.
ENG_REGISTER_STANDIN("riverRound2", Bonus);
ENG_REGISTER_STANDIN("treasureMap", Map);
ENG_REGISTER_STANDIN("treasureMap2", Map);
ENG_REGISTER_STANDIN("treasureMap3", Map);
