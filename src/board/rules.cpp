/*
 * Works out what a board entry changes in the game data and answers lookups about pyramids, levels
 * and slots. `boardEntry` is the main path: it repairs out-of-range values, passes the turn on,
 * settles whether a shop turn holds the level back, raises the level, and ends with
 * `puzzleRotation`. That order matters, because each step reads what the ones before it wrote into
 * the same `Gamedata`. The resulting `puzzleCounter` then names the puzzle scene in `roundTable`.
 * Apart from a log warning, the functions have no effect beyond the data passed in.
 */
#include "board/rules.h"
#include "core/wordSearches.h"
#include "engine/log.h"

#include <algorithm>

namespace board {

using core::Gamedata;

int levelsOf(int d) { return core::pyramidLevels(d); }
int completionLevel(int d) { return levelsOf(d) + 1; }

bool isShopLevel(int d, int level) {
  if (d == 3) return level == 5 || level == 10 || level == 13;
  return level == 5 || level == 9 || level == 12;
}

bool isRestockLevel(int level) { return level == 7 || level == 12 || level == 15; }

std::string musicOf(int d) {
  return d == 2 ? "sounds/oriental.ogg" : d == 3 ? "sounds/western.ogg" : "sounds/inca.ogg";
}

// Each list must hold exactly `levelsOf(d)` entries; the completion level has none. A third value
// replaces the default volume of 0.9. On pyramid 1 with counter 6, level 4 is entry 3 and gives
// scene "puzzleRound6" with jingle "puzzle". Moving a puzzle also means changing `bumps` in
// `puzzleRotation`.
std::vector<RoundEntry> roundTable(int d, int puzzleCounter) {
  const std::string P = "puzzleRound" + std::to_string(puzzleCounter);
  const std::string q = "questionRound", a = "anagramRound", c = "catchphraseRound", w = "wheelRound",
                    b = "boxRound";
  if (d == 2)
    return {{q, "consensus", 1},       {P, "puzzle"},       {a, "conundrum"},   {q, "cashBuilder", 1},
            {c, "catchphrase"},        {q, "gambit", 1},    {w, "wheel", 1},    {P, "puzzle"},
            {q, "trueFalse"},          {q, "consensus", 1}, {a, "conundrum"},   {q, "furiousFast"},
            {q, "general"},            {P, "puzzle"},       {w, "wheel", 1},    {q, "gambit", 1},
            {c, "catchphrase"},        {b, "openBoxVoice"}};
  if (d == 3)
    return {{q, "gambit", 1},    {P, "puzzle"},       {c, "catchphrase"}, {w, "wheel"},     {q, "general"},
            {q, "consensus", 1}, {a, "conundrum"},    {q, "gambit", 1},   {c, "catchphrase"}, {P, "puzzle"},
            {q, "trueFalse"},    {P, "puzzle"},       {q, "cashBuilder"}, {q, "general"},   {w, "wheel"},
            {a, "conundrum"},    {q, "consensus", 1}, {q, "general"},     {q, "trueFalse"}, {b, "openBoxVoice"}};
  return {{q, "general"},     {a, "conundrum"}, {w, "wheel"},       {P, "puzzle"},    {c, "catchphrase"},
          {q, "cashBuilder"}, {q, "trueFalse"}, {w, "wheel"},       {a, "conundrum"}, {q, "furiousFast"},
          {c, "catchphrase"}, {P, "puzzle"},    {q, "general"},     {q, "trueFalse"}, {b, "openBoxVoice"}};
}

std::string mapSceneOf(int d) { return d == 2 ? "treasureMap2" : d == 3 ? "treasureMap3" : "treasureMap"; }

const std::vector<std::string>& jingleNames() {
  static const std::vector<std::string> names{"general",     "conundrum",   "wheel",     "catchphrase", "cashBuilder",
                                              "furiousFast", "trueFalse",   "openBoxVoice", "puzzle",  "consensus",
                                              "gambit",      "shopping",    "completed"};
  return names;
}

std::string jingleFile(const std::string& jingle) { return "sounds/" + jingle + ".ogg"; }

const std::vector<Overlay>& overlays() {
  // The numbers repeat the positions of the consensus and gambit rounds in `roundTable`: on
  // pyramid 2 consensus is at levels 1 and 10, on pyramid 3 at 6 and 17. Both tables must change
  // together.
  static const std::vector<Overlay> list{{"sensusOverlay1", 1, 6},
                                         {"sensusOverlay2", 10, 17},
                                         {"gambitOverlay1", 6, 1},
                                         {"gambitOverlay2", 16, 8}};
  return list;
}

// The first test makes it harmless to treat 9 and 10 alike: level 10 on pyramid 1 is no shop level
// and has already returned 0.
int shopMarkOf(int d, int level) {
  if (!isShopLevel(d, level)) return 0;
  if (level == 5) return 1;
  if (level == 9 || level == 10) return 2;
  return 3;
}

bool afterShopLevel(int d, int level) { return level > 1 && isShopLevel(d, level - 1); }

static bool active(const Gamedata& gd, int slot) {
  switch (slot) {
    case 1: return gd.player1;
    case 2: return gd.player2;
    case 3: return gd.player3;
    default: return gd.player4;
  }
}

int activePlayers(const Gamedata& gd) {
  int n = 0;
  for (int k : core::everySlot) n += active(gd, k) ? 1 : 0;
  return n;
}

// Walks the ring of four slots. From 3 with slots 1 and 3 active it tries 4, then finds 1. The
// fourth step is `from` itself, so a lone active slot gets itself back.
int nextActiveSlot(const Gamedata& gd, int from) {
  for (int step = 1; step <= 4; ++step) {
    const int k = (from - 1 + step) % 4 + 1;
    if (active(gd, k)) return k;
  }
  return from;
}

int puzzleLimit(const Gamedata& gd) {
  if (gd.difficultyLevel == 2) return 11;
  if (gd.difficultyLevel == 3) return gd.totalPuzzles > 0 ? gd.totalPuzzles : 15;
  return 7;
}

void puzzleRotation(Gamedata& gd, bool tiltSensor) {
  const int d = gd.difficultyLevel;
  const int slot = std::clamp(gd.currentlyPlaying, 1, 4);
  int& pc = gd.puzzleCounter;
  // The levels that directly follow a "puzzle" entry in `roundTable`, one list per pyramid.
  static const std::vector<int> bumps[3] = {{5, 13}, {3, 9, 15}, {3, 11, 13}};
  const auto& bump = bumps[std::clamp(d, 1, 3) - 1];
  // 1. The level after a puzzle level moves the series on, on every entry there.
  if (std::find(bump.begin(), bump.end(), gd.level) != bump.end()) ++pc;
  // 2. No word search to offer on this pyramid.
  // (The rotation walks round the puzzles and never passes the total; only a pyramid with no
  // word search at all has none to offer.)
  if (pc == 11 && core::wsBoardPuzzle(gd, d, slot) > core::wsTotal(gd, d)) ++pc;
  // 3. The tilt maze: its layouts per pyramid, and no maze without a sensor.
  if (pc == 8) {
    // A floor, not a reset: on pyramid 2 a count of 4 becomes 11, while 14 stays 14.
    if (d == 2) gd.marCount[slot] = std::max(gd.marCount[slot], 11);
    if (d == 3) gd.marCount[slot] = std::max(gd.marCount[slot], 21);
    if (!tiltSensor) ++pc;
  }
  // 4. Puzzles that need a larger screen.
  if (gd.smallScreen) {
    if (d == 1) {
      if (pc == 2) ++pc;
    } else {
      const bool skip = pc == 2 || pc == 9 || pc == 10 || (d == 3 && pc == 13);
      if (skip) {
        ++pc;
        if (pc == 10) ++pc;
      }
    }
  }
  // 5. Wrap.
  if (pc > puzzleLimit(gd)) pc = 1;
  // 6. The first EGYPT visit after AZTEC's results starts the EGYPT series.
  if (d == 2 && gd.lastPuzzle && *gd.lastPuzzle == 7) {
    // Storing a value other than 7 makes this happen once. It comes after the skips, so the line
    // below has to choose by sensor and screen size itself.
    gd.lastPuzzle = puzzleLimit(gd) + 1;
    pc = tiltSensor ? 8 : gd.smallScreen ? 11 : 9;
  }
}

EntryOutcome boardEntry(Gamedata& gd, bool tiltSensor) {
  EntryOutcome out;
  const int d = gd.difficultyLevel;
  // Lives clamp: an elimination may leave a slot below 0.
  for (int k : core::everySlot)
    if (gd.playing[k] && gd.lives[k] < 0) gd.lives[k] = 0;

  out.active = activePlayers(gd);
  out.slotPlayed = gd.currentlyPlaying;
  const bool firstGame = gd.firstGame.value_or(false);
  // The level indexes the round table: one the table cannot name is brought to its nearest end.
  if (const int fixed = std::clamp(gd.level, 1, completionLevel(d)); fixed != gd.level) {
    eng::logWarn("board: level " + std::to_string(gd.level) + " outside 1.." + std::to_string(completionLevel(d)) +
                 "; taken as " + std::to_string(fixed));
    gd.level = fixed;
  }
  // Kept from before the rise, since the shop toggle depends on the level just played.
  const int oldLevel = gd.level;

  // `playerLevel` is written for the slot that played, before the turn moves on.
  if (gd.levelComplete && !gd.map) {
    out.turnStep = true;
    const int played = std::clamp(gd.currentlyPlaying, 1, 4);
    gd.playerLevel[played] = gd.level + 1;
    if (out.active == 1) {
      out.wrapped = true;
    } else if (out.active > 1 && !firstGame) {
      const int next = nextActiveSlot(gd, played);
      // The order has passed its end when the next slot is lower. With slots 2 and 4 active, 2 to
      // 4 is no wrap and 4 to 2 is one.
      out.wrapped = next < played;
      gd.currentlyPlaying = next;
    }
  }
  // A lone player holding a shop card who finishes level 5 with the shop closed opens it and stays
  // on 5. The next completion there closes it, and the level rises to 6.
  if (out.wrapped && isShopLevel(d, oldLevel)) gd.shopOpen = !gd.shopOpen;
  if (gd.map && gd.GBS && out.active == 1) gd.shopOpen = true;

  // Read again because the turn step may have moved `currentlyPlaying`; the shop turn belongs to
  // the new slot.
  const int slot = std::clamp(gd.currentlyPlaying, 1, 4);
  out.shopTurn = gd.shopOpen && gd.shopCard[slot] == 1 && isShopLevel(d, gd.level);
  if (out.wrapped && !out.shopTurn) {
    gd.firstQ = true;
    ++gd.level;
    out.levelRose = true;
  }
  if (firstGame) gd.firstQ = true;
  // Tested after the rise, so the stock is renewed on arriving at such a level, for all four
  // slots, active or not.
  if (isRestockLevel(gd.level))
    for (int k : core::everySlot) gd.shopPass[k] = gd.shopLife[k] = gd.shopCard[k] = 1;
  // Without this the next entry would run the turn step again for the same round.
  gd.levelComplete = false;
  puzzleRotation(gd, tiltSensor);
  return out;
}

}  // namespace board
