/*
 * Builds a one-player game state and writes it to the app's files for the test round. Saving has
 * to come before the scene is entered, because the round starts from the saved game.
 */
#include "test_round.h"

namespace mech_test {

core::Gamedata testGame() {
  core::Gamedata gd;
  gd.player1 = true;
  gd.player2 = gd.player3 = gd.player4 = false;
  gd.numberOfPlayers = 1;
  gd.startingPlayers = 1;
  gd.currentlyPlaying = 1;
  gd.difficultyLevel = 1;
  gd.level = 2;
  gd.hint = false;
  gd.firstGame.reset();
  gd.vol = 0.8;
  // The per-player arrays are indexed by slot number, so slot 1 uses index 1.
  gd.lives[1] = 3;
  gd.Pass[1] = 2;
  gd.clue[1] = 2;
  gd.timeRewind[1] = 2;
  gd.perSec[1] = 10;
  gd.perSecBar[1] = 2;
  gd.score[1] = 0;
  return gd;
}

void prepare(testing_support::Harness& h, const core::Gamedata& gd) {
  auto& files = h.app().files();
  gd.save(files);
  core::Players().save(files);
  for (const char* f : {"anagramCluePath1.json", "anagramCluePath2.json", "anagramCluePath3.json"})
    files.copy(eng::Dir::resource, f, f);
}

}  // namespace mech_test
