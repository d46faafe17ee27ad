// The saved games the mechanics' scene tests start the test round with.
#pragma once
#include "support/harness.h"
#include "support/testscenes/mechanics_round.h"

namespace mech_test {

// A saved game for the test round: one player in slot 1, on AZTEC, with two of every token.
core::Gamedata testGame();
// Saves `gd` (and a fresh `players`) and copies the clue paths into the documents.
void prepare(testing_support::Harness& h, const core::Gamedata& gd);

}  // namespace mech_test
