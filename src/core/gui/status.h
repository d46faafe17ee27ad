// The status display scenes put together on every visit: the current slot's tokens, money and
// rate from the shared display group (`showTokens`), and, in the scene's own view, the four name
// plates with their covers (`namePlate`) and the shovel count over the treasure icon
// (`shovelCount`).
#pragma once
#include "core/gui/pieces.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/display/object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace core {

// Which of the four token kinds a step of `showTokens` touches.
struct TokenKinds {
  bool lives = true, passes = true, clues = true, times = true;
};

// The steps of `showTokens` a caller runs; the default is the full form but the name plates,
// which belong to the scene (`NamePlates::setCovers`).
struct StatusSteps {
  bool rate = true;   // the rate bar's width and the rate text, shown
  TokenKinds reset;   // tokens of these kinds back to alpha 1 and hidden
  TokenKinds tokens;  // one token shown per unit of the slot's count
  bool money = true;  // the money text, shown

  // The island hub works on a freshly built group: it resets only the hearts and passes.
  static StatusSteps island() {
    StatusSteps s;
    s.reset = {true, true, false, false};
    return s;
  }
  // The game-over screen: the player has no lives left; passes, clues, extra time and money only.
  static StatusSteps gameOver() {
    StatusSteps s;
    s.rate = false;
    s.reset = {false, false, false, false};
    s.tokens.lives = false;
    return s;
  }
};

// Shows slot `slot`'s status from the loaded group, with the values of the scene's `gamedata`.
// Does nothing while the group is absent.
void showTokens(const Gamedata& gd, int slot, const StatusSteps& steps = {});

// The four name places and their covers, built in a scene's own view.
struct NamePlates {
  Pieces<eng::Text, 1, 4> names;
  Pieces<eng::RoundedRect, 1, 4> covers;
  // Shows the cover of every slot whose `player1`..`player4` flag is false, hides the others.
  void setCovers(const Gamedata& gd);
};

// Builds the names (`storedPlayers`) and covers in `view`, covers hidden. The VEGAS board and
// game-over screen put the names 3 lower (`lowered`); the covers never move.
NamePlates namePlate(eng::Group& view, const Players& players, bool lowered = false);

// The current slot's shovels as a text built in `view`, over the treasure icon of the saved
// `difficultyLevel`, which it shows in the group.
eng::Ref<eng::Text> shovelCount(eng::Group& view, const Gamedata& gd, const Players& players);

}  // namespace core
