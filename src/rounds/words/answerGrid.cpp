/*
 * Builds one row of cells per word and ten keys, then runs typing against the phrase. A touch on a
 * key letter reaches press(), which writes at pos_, the 1-based next cell, and filling the last
 * cell leads straight into check(). A right phrase sets solved_; a wrong one leaves the key
 * letters hidden until a timer empties the cells and shows them again. That visibility is also how
 * press() and takingKeys() tell whether keys may be used.
 */
#include "rounds/words/answerGrid.h"

#include <algorithm>
#include <cmath>

namespace rounds::words {

namespace {
constexpr eng::Color keyGreen{0.7f, 0.9f, 0.7f, 1};
constexpr eng::Color flashGreen{0, 0.9f, 0, 1};
constexpr double kKeyLetterDrop = 26;
}  // namespace

AnswerGrid::AnswerGrid(eng::Group& view, double w, double h, const std::string& text, eng::Timers& timers,
                       eng::Tweens& tweens, Hooks hooks)
    : phrase_(splitPhrase(text)), timers_(timers), tweens_(tweens), hooks_(std::move(hooks)) {
  // Reads hooks_ because the parameter has already been moved from. The random hook must be set
  // when the phrase has fewer than ten distinct characters.
  letters_ = keyboardLetters(phrase_, hooks_.random);
  int rows = static_cast<int>(phrase_.words.size());
  int cell = 0;
  for (int k = 1; k <= rows; ++k) {
    const std::string& word = phrase_.words[static_cast<std::size_t>(k - 1)];
    for (int j = 1; j <= static_cast<int>(word.size()); ++j) {
      // Counts on across words, so cell n pairs with solution[n - 1]: with SITTING and DUCK, the D
      // is cell 8.
      ++cell;
      double x = cellX(j, w), y = rowY(k, rows, h);
      std::string n = std::to_string(cell);
      cellPictures.push_back(
          view.image("images/Abutton1.png", {.w = kCellSize, .h = kCellSize, .x = x, .y = y, .name = "cell" + n}));
      clueLetters.push_back(view.text({.text = std::string(1, word[static_cast<std::size_t>(j - 1)]), .x = x,
                                       .y = y, .size = 66, .alpha = 0, .name = "clueLetter" + n}));
      typedLetters.push_back(
          view.text({.text = "", .x = x, .y = y, .size = 66, .visible = false, .name = "typed" + n}));
    }
  }
  for (int k = 1; k <= kKeys; ++k) {
    std::string n = std::to_string(k);
    double x = keyX(k), y = keyY(h);
    auto i = static_cast<std::size_t>(k - 1);
    keys[i] = view.image("images/letterButton1.png", {.w = kKeySize, .h = kKeySize, .x = x, .y = y, .name = "key" + n});
    flashes[i] = view.roundedRect({.w = 110, .h = 110, .x = x, .y = y, .alpha = 0, .fill = flashGreen, .radius = 30,
                                   .name = "flash" + n});
    // The letter box (also the key's touch zone) sits low enough that the capital, drawn from the
    // top of its box, shows in the middle of the key.
    keyLetters[i] = view.text({.text = std::string(1, letters_[i]), .x = x, .y = y + kKeyLetterDrop, .w = 110, .h = 110,
                               .size = 72, .color = keyGreen, .name = "keyLetter" + n});
    keyLetters[i]->onTouch([this, k](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::began) press(k);
      return true;
    });
  }
}

std::string AnswerGrid::typed() const {
  std::string s;
  for (int i = 1; i < pos_ && i <= cells(); ++i) s += typedLetters[static_cast<std::size_t>(i - 1)]->text();
  return s;
}

void AnswerGrid::press(int k) {
  if (!keysOn_ || stopped_ || solved_ || k < 1 || k > kKeys) return;
  auto i = static_cast<std::size_t>(k - 1);
  // Letters are hidden from check() until the reset, and after hideKeys(). The pos_ test keeps the
  // index below inside typedLetters.
  if (!keyLetters[i]->isVisible || pos_ > cells()) return;
  if (hooks_.play) hooks_.play(Sound::key);
  if (!flashBusy_) flash(k);
  auto& cell = typedLetters[static_cast<std::size_t>(pos_ - 1)];
  cell->setText(std::string(1, letters_[i]));
  cell->isVisible = true;
  ++pos_;
  if (pos_ > cells()) {
    if (hooks_.lastCellFilled) hooks_.lastCellFilled();
    check();
  }
}

bool AnswerGrid::takingKeys() const {
  return keysOn_ && !stopped_ && !solved_ && pos_ <= cells() && keyLetters[0] && keyLetters[0]->isVisible;
}

// Counts the typed letters that match from the start; whatever follows them must go. With solution
// SITTINGDUCK and SIP typed, good is 2, so one take-back and then the keys for TTINGDUCK.
AnswerGrid::Spelling AnswerGrid::spelling() const {
  const std::string sol = phrase_.solution, sofar = typed();
  std::size_t good = 0;
  while (good < sofar.size() && good < sol.size() && sofar[good] == sol[good]) ++good;
  Spelling s{.takeBacks = static_cast<int>(sofar.size() - good), .keys = {}};
  for (std::size_t c = good; c < sol.size(); ++c) {
    auto at = std::find(letters_.begin(), letters_.end(), sol[c]);
    if (at == letters_.end()) return {s.takeBacks, {}};
    s.keys.push_back(static_cast<int>(at - letters_.begin()) + 1);
  }
  return s;
}

void AnswerGrid::takeBack() {
  if (stopped_ || solved_ || pos_ <= 1) return;
  if (hooks_.play) hooks_.play(Sound::key);
  // The removed letter's text stays in the hidden cell until the next press overwrites it; moving
  // pos_ back is what drops it from typed().
  --pos_;
  typedLetters[static_cast<std::size_t>(pos_ - 1)]->isVisible = false;
}

void AnswerGrid::flash(int k) {
  // One flag and one timer serve all ten keys, so a press during a flash types its letter without
  // a flash of its own.
  flashBusy_ = true;
  auto f = flashes[static_cast<std::size_t>(k - 1)];
  f->alpha = 0;
  // Six steps of 0.1 up to 0.6, then six down to 0.
  flashTimer_ = timers_.every(30, 12, [this, f](int n) {
    if (!f) return;
    if (n <= 6) {
      f->alpha = 0.1 * n;
    } else {
      double a = 0.1 * (12 - n);
      f->alpha = a < 0.1 ? 0 : a;
    }
    if (n == 12) flashBusy_ = false;
  });
}

void AnswerGrid::check() {
  // Reset before the result is known, so takeBack() and typed() find nothing from here on, and the
  // loop below reads the cells directly.
  pos_ = 1;
  for (auto& l : keyLetters) l->isVisible = false;
  bool right = true;
  for (int i = 1; i <= cells(); ++i)
    if (typedLetters[static_cast<std::size_t>(i - 1)]->text() !=
        std::string(1, phrase_.solution[static_cast<std::size_t>(i - 1)]))
      right = false;
  if (right) {
    solved_ = true;
    // A flash still running would raise alpha again at its next step. Once cancelled, its last
    // step no longer comes to clear flashBusy_, so that is done here.
    flashTimer_.cancel();
    flashBusy_ = false;
    for (auto& f : flashes) f->alpha = 0;
    if (hooks_.play) hooks_.play(Sound::right);
    if (hooks_.solved) hooks_.solved();
    return;
  }
  if (hooks_.play) hooks_.play(Sound::wrong);
  wrongTimer_ = timers_.after(1500, [this] {
    if (stopped_) return;
    for (auto& l : keyLetters) l->isVisible = true;
    for (auto& t : typedLetters) {
      t->isVisible = false;
      t->setText("");
    }
    if (hooks_.play) hooks_.play(Sound::keysBack);
  });
}

void AnswerGrid::showClueLetters() {
  if (cluesShown_) return;
  cluesShown_ = true;
  for (int i : clueCells(cells())) tweens_.to(clueLetters[static_cast<std::size_t>(i - 1)], {.time = 4000, .alpha = 0.4});
}

void AnswerGrid::hideClueLetters() {
  // Works even during a fade, which changes only alpha. cluesShown_ stays set, so
  // showClueLetters() cannot bring them back.
  for (auto& t : clueLetters) t->isVisible = false;
}

void AnswerGrid::hideKeys() {
  // Hidden keys stay hidden: a return of the keys after a wrong phrase is no longer due.
  wrongTimer_.cancel();
  for (auto& k : keys) k->isVisible = false;
  for (auto& l : keyLetters) l->isVisible = false;
  for (auto& f : flashes) f->isVisible = false;
}

void AnswerGrid::hideAll() {
  hideKeys();
  hideClueLetters();
  for (auto& c : cellPictures) c->isVisible = false;
  for (auto& t : typedLetters) t->isVisible = false;
}

void AnswerGrid::stop() {
  // Nothing clears stopped_, so unlike keysOff() this lasts for the grid's life. A running flash
  // is left to fade out.
  stopped_ = true;
  wrongTimer_.cancel();
}

}  // namespace rounds::words
