// The bookkeeping of the pyramid board, kept apart from its display so that every rule can be
// checked on plain tables: the pyramids' sizes and shop levels, the round table with its jingles,
// the turn step with the level rise and the shop turns, the restock and the puzzle rotation.
#pragma once
#include <string>
#include <vector>

#include "core/tables/gamedata.h"

namespace board {

int levelsOf(int d);          // 15, 18, 20
int completionLevel(int d);   // one past the last round: 16, 19, 21
bool isShopLevel(int d, int level);
bool isRestockLevel(int level);
std::string musicOf(int d);

// One level of a pyramid: the scene that plays it, its jingle and the jingle's channel volume
// (a factor of `vol`).
struct RoundEntry {
  std::string scene, jingle;
  double volume = 0.9;
};
// The round table of a pyramid, entry i - 1 for level i; puzzle levels name "puzzleRound"
// followed by `puzzleCounter`.
std::vector<RoundEntry> roundTable(int d, int puzzleCounter);
// The treasure map the board's scroll opens on pyramid d.
std::string mapSceneOf(int d);
// Every jingle the board loads, and its file.
const std::vector<std::string>& jingleNames();
std::string jingleFile(const std::string& jingle);

// The overlays over the consensus and gambit labels, EGYPT and VEGAS: which level each covers.
struct Overlay {
  const char* piece;
  int egypt, vegas;
};
const std::vector<Overlay>& overlays();
// The shop mark of a shop level: 1 `shopGraphic`, 2 `shopGraphic2`, 3 `shopGraphic3`, 0 none.
int shopMarkOf(int d, int level);
// Levels whose tick already dropped in on the shop turn before (AZTEC and EGYPT 6, 10, 13; VEGAS
// 6, 11, 14).
bool afterShopLevel(int d, int level);

// What one entry of the board worked out.
struct EntryOutcome {
  int active = 0;          // slots still in the game
  int slotPlayed = 0;      // the slot whose round the board got back (before the turn step)
  bool turnStep = false;   // the turn step ran
  bool wrapped = false;
  bool shopTurn = false;
  bool levelRose = false;
};

// Entry steps 2 and 5 to 11 on the board's copy of `gamedata`: lives clamp, turn step, shop
// toggle, shop turn, level rise, firstQ, restock, `levelComplete` cleared, puzzle rotation.
// `tiltSensor`: the device has a gyroscope or an accelerometer.
EntryOutcome boardEntry(core::Gamedata& gd, bool tiltSensor);

// The slot after `from` in the order 1, 2, 3, 4, 1 whose `player<k>` flag is set; `from` when none.
int nextActiveSlot(const core::Gamedata& gd, int from);
int activePlayers(const core::Gamedata& gd);

// The puzzle rotation of one entry, with `level` and `currentlyPlaying` as they now stand.
void puzzleRotation(core::Gamedata& gd, bool tiltSensor);
int puzzleLimit(const core::Gamedata& gd);

}  // namespace board
