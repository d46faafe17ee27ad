// `puzzleRound11`: the word search. An 8 x 8 picture of letters hides 5, 7 or 10 words on a
// theme; the player marks a word by tapping each of its letters, in any order. The board plays
// the slot's next puzzle of the pyramid; the menu's picker plays the one chosen there
// (`wsPlay` above 0) as a bonus game.
#include <algorithm>
#include <string>
#include <vector>

#include "core/gui/GUI.h"
#include "core/wordSearches.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/log.h"
#include "puzzles/frame.h"
#include "puzzles/puzzleRound11/rules.h"
#include "puzzles/rules.h"

namespace puzzles {
namespace {

using namespace wordSearch;

constexpr int kRejectChannel = 10, kFoundChannel = 11;
constexpr double kOff = 0.01, kSelected = 0.4, kFound = 0.16;
const char* const kDirs[4] = {"", "easy", "medium", "hard"};

class WordSearch : public PuzzleRound {
 protected:
  PuzzleOptions puzzleOptions() override;
  void buildPuzzle() override;
  std::vector<std::string> puzzleMoves() override;

 private:
  void choosePuzzle();
  void tapped(int cell);
  void backTapped();
  void showMarks();

  int difficulty_ = 1;
  int puzzle_ = 1;
  bool bonus_ = false;
  Search search_{{}};
  std::string title_;
  bool backRests_ = false;
  eng::Ref<eng::Rect> selectMark_[65], foundMark_[65];
  eng::Ref<eng::Text> foundText_;
};

// The puzzle of this visit, and its layout: a board round takes the slot's next puzzle of the
// pyramid and moves the rotation on; the bonus game plays the picker's number. A layout file that
// is missing or short is passed over for the next puzzle, with a line in the log.
void WordSearch::choosePuzzle() {
  auto& g = gd();
  bonus_ = g.wsPlay != 0;
  difficulty_ = std::clamp(bonus_ ? g.difficultyLevel : roundPyramid(g.multiDiff, g.difficultyLevel), 1, 3);
  const int total = core::wsTotal(g, difficulty_);
  const int words = wordsFor(difficulty_);
  int n = bonus_ ? bonusPuzzle(g.wsPlay, total) : core::wsBoardPuzzle(g, difficulty_, slot());
  const int first = n;
  for (int tries = 0; tries < std::max(total, 1); ++tries, n = n + 1 > total ? 1 : n + 1) {
    const std::string file = std::string("wordsearch/") + kDirs[difficulty_] + "/ws" + std::to_string(n) + ".txt";
    auto lines = app().files().readLines(eng::Dir::resource, file);
    if (auto layout = lines ? parseLayout(*lines, words) : std::nullopt) {
      puzzle_ = n;
      search_ = Search(layout->words);
      title_ = layout->title;
      break;
    }
    eng::logError("resource \"" + file + "\" is missing or too short for its words; puzzle skipped");
    puzzle_ = first;
  }
  // A board visit uses the puzzle up, solved or not.
  if (!bonus_) core::wsBoardVisit(g, difficulty_, slot(), puzzle_);
}

PuzzleOptions WordSearch::puzzleOptions() {
  choosePuzzle();
  return {.info = title_, .tick = difficulty_ == 3 ? 4000.0 : 3000.0, .par = 20, .moneyFactor = 10, .channels = 11,
          .leftSlot = LeftSlot::own, .greenResetAtEnd = true};
}

void WordSearch::buildPuzzle() {
  const double cx = w() / 2, cy = h() / 2;
  sfx("sounds/success.ogg");
  sfx("sounds/negativebeep.ogg");
  sfx("sounds/click.ogg");
  view().image("images/wordBoard.png", {.w = 563, .h = 563, .x = cx, .y = cy});
  view().image(std::string("wordsearch/") + kDirs[difficulty_] + "/ws" + std::to_string(puzzle_) + ".png",
               {.w = 409, .h = 412, .x = cx, .y = cy, .name = "wsLetters"});
  const eng::Color ink{1, 0.98f, 0.78f, 1};
  view().text({.text = std::to_string(search_.wordCount()), .x = cx - 33, .y = cy - 248, .w = 80, .h = 40, .size = 28,
               .color = ink, .name = "wsWords"});
  foundText_ = view().text({.text = "0", .x = cx + 102, .y = cy + 251, .w = 80, .h = 40, .size = 32, .color = ink,
                            .name = "wsFound"});
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c) {
      const int cell = 8 * (r - 1) + c;
      const double x = cx - 191 + 54.3 * (c - 1), y = cy - 191 + 54.3 * (r - 1);
      selectMark_[cell] = view().rect({.w = 48, .h = 48, .x = x, .y = y, .alpha = kOff, .fill = {0, 0, 1, 1},
                                       .name = "wsCell" + std::to_string(cell)});
      selectMark_[cell]->onTouch([this, cell](const eng::TouchEvent& e) {
        if (e.phase == eng::Phase::ended && inputOn()) tapped(cell);
        return true;
      });
      foundMark_[cell] = view().rect({.w = 48, .h = 48, .x = x, .y = y, .alpha = kOff, .fill = {0, 1, 0, 1}});
    }

  // The back button in the left place clears the selection; it works on through an extra-time
  // rewind, and stops when the round is decided.
  if (auto* gui = core::GUI(); gui && gui->backButton) {
    gui->backButton->isVisible = true;
    gui->backButton->toFront();
    gui->backButton->onTouch([this](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::ended && !decided() && !backRests_) backTapped();
      return true;
    });
  }
  onRelease([] {
    if (auto* gui = core::GUI()) {
      for (auto* piece : {&gui->backButton, &gui->timeLocked, &gui->cluesLocked})
        if (*piece) (*piece)->isVisible = false;
      if (gui->backButton) gui->backButton->clearTouchListeners();
    }
  });
}

void WordSearch::showMarks() {
  const auto& sel = search_.selection();
  for (int cell = 1; cell <= 64; ++cell)
    selectMark_[cell]->alpha = std::find(sel.begin(), sel.end(), cell) != sel.end() ? kSelected : kOff;
}

void WordSearch::tapped(int cell) {
  const auto t = search_.tap(cell);
  if (!t.added) return;
  playAnywhere("sounds/click.ogg");
  if (t.rejected) playOn("sounds/negativebeep.ogg", kRejectChannel);
  for (int word : t.found) {
    for (int c : search_.cells(word)) foundMark_[c]->alpha = kFound;
    playOn("sounds/success.ogg", kFoundChannel);
  }
  showMarks();
  foundText_->setText(std::to_string(search_.found().size()));
  if (!t.found.empty() && search_.solved()) {
    // The bonus game's solve of the highest open puzzle opens the next one in the picker.
    if (bonus_) core::wsBonusSolved(gd(), difficulty_, slot(), puzzle_);
    puzzleSolved();
  }
}

void WordSearch::backTapped() {
  playAnywhere("sounds/click.ogg");
  if (search_.clear()) {
    showMarks();
    playOn("sounds/negativebeep.ogg", kRejectChannel);
  }
  backRests_ = true;
  timers.after(1000, [this] { backRests_ = false; });
}

// Scripted play: clear a selection that strays from the next word, then tap that word's cells.
std::vector<std::string> WordSearch::puzzleMoves() {
  const auto& found = search_.found();
  for (int word = 0; word < search_.wordCount(); ++word) {
    if (std::find(found.begin(), found.end(), word) != found.end()) continue;
    const auto& cells = search_.cells(word);
    const auto& sel = search_.selection();
    const bool onTrack = std::all_of(sel.begin(), sel.end(), [&](int c) {
      return std::find(cells.begin(), cells.end(), c) != cells.end();
    });
    if (!onTrack) return backRests_ ? std::vector<std::string>{} : std::vector<std::string>{"backButton"};
    std::vector<std::string> taps;
    for (int c : cells)
      if (std::find(sel.begin(), sel.end(), c) == sel.end()) taps.push_back("wsCell" + std::to_string(c));
    return taps;
  }
  return {};
}

}  // namespace
}  // namespace puzzles

ENG_REGISTER_SCENE("puzzleRound11", puzzles::WordSearch);
