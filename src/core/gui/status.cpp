/*
 * Turns the saved tables into the status a player sees. Pieces of the shared display group already
 * exist and are only switched: tokens are first hidden, then shown up to the slot's count. Name
 * plates and the shovel text are instead created in the view the caller passes and handed back.
 * Covers start hidden, so no name is covered until `setCovers` has run on the returned plates.
 */
#include "core/gui/status.h"

#include <string>

#include "core/gui/GUI.h"
#include "core/money.h"
#include "engine/app.h"

namespace core {
namespace {

// Walks the whole set whatever its first index, so a set numbered from 0 has its piece 0 reset
// too.
template <class Set>
void resetAll(Set& set) {
  for (auto& piece : set) {
    if (!piece) continue;
    piece->alpha = 1;
    piece->isVisible = false;
  }
}

// Token slots 1..count shown; a count of 0 or less shows none.
template <class Set>
void showUpTo(Set& set, int count) {
  // Stops at the set's last number or at the count, whichever is lower: a count of 7 in a set
  // ending at 5 shows 1 to 5. Nothing is hidden here.
  for (int i = 1; i <= Set::last && i <= count; ++i)
    if (set[i]) set[i]->isVisible = true;
}

}  // namespace

void showTokens(const Gamedata& gd, int p, const StatusSteps& steps) {
  GUIGroup* gui = GUI();
  if (!gui) return;
  if (steps.rate) {
    gui->perSecBar->width = gd.perSecBar[p];
    gui->perSecBar->isVisible = true;
    gui->perSecText->setText("$" + std::to_string(gd.perSec[p]));
    gui->perSecText->isVisible = true;
  }
  // Resets run before shows, or the tokens just shown would be hidden again. If passes fall from 4
  // to 2, the reset hides them all and the later step shows 1 and 2.
  if (steps.reset.lives) resetAll(gui->livesHeart);
  if (steps.reset.passes) resetAll(gui->passToken);
  if (steps.reset.clues) resetAll(gui->clueToken);
  if (steps.reset.times) resetAll(gui->timeToken);
  if (steps.tokens.lives) showUpTo(gui->livesHeart, gd.lives[p]);
  if (steps.tokens.passes) showUpTo(gui->passToken, gd.Pass[p]);
  if (steps.tokens.clues) showUpTo(gui->clueToken, gd.clue[p]);
  if (steps.tokens.times) showUpTo(gui->timeToken, gd.timeRewind[p]);
  if (steps.money) {
    gui->scGraphic->setText(moneyText(gd.score[p]));
    gui->scGraphic->isVisible = true;
  }
}

void NamePlates::setCovers(const Gamedata& gd) {
  // Entry 0 is a filler, so that the slot number is the index.
  const bool in[5] = {false, gd.player1, gd.player2, gd.player3, gd.player4};
  for (int k = 1; k <= 4; ++k)
    if (covers[k]) covers[k]->isVisible = !in[k];
}

NamePlates namePlate(eng::Group& view, const Players& players, bool lowered) {
  const double w = eng::app().contentWidth();
  // Odd slots stand left, even ones right, measured from the content width: at a width of 960 the
  // name of slot 2 gets x = 809.
  const double nameX[5] = {0, 150, w - 151, 150, w - 151};
  const double coverX[5] = {0, 150, w - 150, 151, w - 151};
  const double rowY[5] = {0, 55, 55, 108, 108};
  const double drop = lowered ? 3 : 0;
  NamePlates plates;
  for (int k = 1; k <= 4; ++k)
    plates.names[k] = view.text({.text = players.storedPlayers[k],
                                 .x = nameX[k],
                                 .y = rowY[k] + drop,
                                 .w = 244,
                                 .h = 38,
                                 .font = "Helsinki",
                                 .size = 30,
                                 .align = eng::Align::center,
                                 .color = hudGreen,
                                 .name = "namePlate[" + std::to_string(k) + "]"});
  for (int k = 1; k <= 4; ++k)
    plates.covers[k] = view.roundedRect({.w = 244, .h = 38, .x = coverX[k], .y = rowY[k], .visible = false,
                                         .fill = coverGrey, .radius = 4,
                                         .name = "namePlateCover[" + std::to_string(k) + "]"});
  return plates;
}

eng::Ref<eng::Text> shovelCount(eng::Group& view, const Gamedata& gd, const Players& players) {
  const double h = eng::app().contentHeight();
  struct Look {
    double x, y, size;
    eng::Color color;
  };
  const Look looks[4] = {{},
                         {430, h - 52, 40, {0, 0, 0, 1}},
                         {418, h - 42, 40, {0, 0, 0, 1}},
                         {410, h - 52, 30, {1, 1, 1, 1}}};
  // A level outside AZTEC..VEGAS falls back to AZTEC, which keeps the index within `looks`.
  const int d = gd.difficultyLevel >= AZTEC && gd.difficultyLevel <= VEGAS ? gd.difficultyLevel : AZTEC;
  const Look& l = looks[d];
  if (GUIGroup* gui = GUI()) {
    eng::Ref<eng::Image> icon = d == AZTEC ? gui->treasureScroll1 : d == EGYPT ? gui->treasureScroll2 : gui->rouletteWheel;
    if (icon) icon->isVisible = true;
  }
  return view.text({.text = std::to_string(players.Shovels[gd.currentlyPlaying]),
                    .x = l.x,
                    .y = l.y,
                    .w = 100,
                    .h = 60,
                    .font = "Helsinki",
                    .size = l.size,
                    .align = eng::Align::center,
                    .color = l.color,
                    .name = "shovelCount"});
}

}  // namespace core
