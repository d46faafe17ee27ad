// `players`: the players table, saved as "players.json" in the documents directory.
//
// Field names are the saved keys. A "P1".."P4" family of keys is one per-slot field named after
// the key without its slot prefix: `Shovels[2]` is saved as "P2Shovels", `L3lives[1]` as
// "P1L3lives".
#pragma once
#include <optional>
#include <string>

#include "core/tables/gamedata.h"
#include "core/tables/keyed.h"
#include "core/tokens.h"

namespace core {

// A slot's statistics, entries 1 to 15 (see the statistics panel for their meanings).
using StatRow = Row<double, 15>;
// Entries 1-4 at 100 (percentages), 5-15 at 0: a slot that has played nothing yet.
inline const StatRow freshStats{100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};


struct Players : Table<Players> {
  static constexpr const char* fileName = "players.json";

  // Names and records.
  PerSlot<std::string> storedPlayers, currentPlayers;
  Row<Money, 10> easyHighScores, mediumHighScores, hardHighScores;
  Row<int, 10> easyHighScoreLevels, mediumHighScoreLevels, hardHighScoreLevels;
  Row<std::string, 10> easyHighScoreNames, mediumHighScoreNames, hardHighScoreNames;

  // Statistics and trophies.
  PerSlot<StatRow> Stats, AllTimeStats;
  PerSlot<Row<int, 11>> trophies;

  // Progress. jLock entries: false = not yet, true = done and still to be celebrated,
  // nullopt (saved as null) = celebrated.
  PerSlot<bool> L2Unlocked, L3Unlocked;
  PerSlot<Row<bool, 5>> bonus;
  PerSlot<Row<std::optional<bool>, 6>> jLock;
  PerSlot<bool> GameComplete;

  // Tokens carried into EGYPT (L2) and VEGAS (L3).
  PerSlot<int> L2lives, L3lives, L2pass, L3pass, L2clue, L3clue, L2timeRewind, L3timeRewind;

  // Shovels and treasure maps. `treasure` holds 15 entries after an AZTEC deal, 18 after EGYPT.
  PerSlot<int> Shovels;
  PerSlot<Row<bool, 15>> hole;
  PerSlot<Row<bool, 18>> card;
  PerSlot<List<int>> treasure;
  PerSlot<Row<bool, 3>> mapHeartPick, mapPassPick, mapCluePick, mapTimePick, mapChestPick;
  PerSlot<int> chestOpened;

  Players() { applyDefaults(); }

  // Out-of-range counts a damaged or hand-edited save may hold, brought into range on load.
  void clampLoaded(keyed::Clamps& c) {
    for (auto* row : {&Shovels, &chestOpened}) c.eachSlotRange("shovels", *row, 0, kCountCap);
    bool trophiesFixed = false;
    for (int s : everySlot)
      for (int i = 1; i <= 11; ++i)
        if (trophies[s][i] < 0 || trophies[s][i] > kCountCap)
          trophies[s][i] = trophies[s][i] < 0 ? 0 : kCountCap, trophiesFixed = true;
    if (trophiesFixed) c.names.emplace_back("trophies");
    // The tokens carried into EGYPT and VEGAS, within the caps of the tokens themselves.
    struct Carry {
      const char* name;
      PerSlot<int>* row;
      int cap;
    };
    for (const Carry& k : {Carry{"P#L2lives", &L2lives, kLivesCap}, Carry{"P#L3lives", &L3lives, kLivesCap},
                           Carry{"P#L2pass", &L2pass, kPassCap}, Carry{"P#L3pass", &L3pass, kPassCap},
                           Carry{"P#L2clue", &L2clue, kClueCap}, Carry{"P#L3clue", &L3clue, kClueCap},
                           Carry{"P#L2timeRewind", &L2timeRewind, kTimeCap},
                           Carry{"P#L3timeRewind", &L3timeRewind, kTimeCap}})
      c.eachSlotRange(k.name, *k.row, 0, k.cap);
    // The statistics are counts and percentages; the star ratings (13 to 15) run 0 to 3.
    bool statsFixed = false;
    for (auto* table : {&Stats, &AllTimeStats})
      for (int s : everySlot)
        for (int i = 1; i <= StatRow::size(); ++i) {
          double& v = (*table)[s][i];
          const double hi = i >= 13 ? 3 : double(kCountCap) * 1000;
          if (v < 0 || v > hi) v = v < 0 ? 0 : hi, statsFixed = true;
        }
    if (statsFixed) c.names.emplace_back("statistics");
    // A treasure deal holds the prize kinds 1 to 6 (0: none).
    bool treasureFixed = false;
    for (int s : everySlot)
      for (int& kind : treasure[s])
        if (kind < 0 || kind > 6) kind = 0, treasureFixed = true;
    if (treasureFixed) c.names.emplace_back("treasure");
    bool recordsFixed = false;
    for (auto* scores : {&easyHighScores, &mediumHighScores, &hardHighScores})
      for (Money& m : *scores)
        if (m < -kMoneyCap || m > kMoneyCap) m = m < 0 ? -kMoneyCap : kMoneyCap, recordsFixed = true;
    for (auto* levels : {&easyHighScoreLevels, &mediumHighScoreLevels, &hardHighScoreLevels})
      for (int& l : *levels)
        if (l < 0 || l > kCountCap) l = l < 0 ? 0 : kCountCap, recordsFixed = true;
    if (recordsFixed) c.names.emplace_back("high scores");
  }

  template <class T, class K>
  static void eachKey(T& t, K&& k) {
    const PerSlot<std::string> names{"PLAYER 1", "PLAYER 2", "PLAYER 3", "PLAYER 4"};
    k("storedPlayers", t.storedPlayers, names);
    k("currentPlayers", t.currentPlayers, names);
    k("easyHighScores", t.easyHighScores, 0);
    k("easyHighScoreLevels", t.easyHighScoreLevels, 0);
    k("easyHighScoreNames", t.easyHighScoreNames, "");
    k("mediumHighScores", t.mediumHighScores, 0);
    k("mediumHighScoreLevels", t.mediumHighScoreLevels, 0);
    k("mediumHighScoreNames", t.mediumHighScoreNames, "");
    k("hardHighScores", t.hardHighScores, 0);
    k("hardHighScoreLevels", t.hardHighScoreLevels, 0);
    k("hardHighScoreNames", t.hardHighScoreNames, "");

    k("Stats", t.Stats, freshStats);
    k("AllTimeStats", t.AllTimeStats, freshStats);
    k("trophies", t.trophies, Row<int, 11>(0));

    k("P#L2Unlocked", t.L2Unlocked, false);
    k("P#L3Unlocked", t.L3Unlocked, false);
    k("bonus", t.bonus, Row<bool, 5>(false));
    k("jLock", t.jLock, Row<std::optional<bool>, 6>(false));
    k("GameComplete", t.GameComplete, false);

    k("P#L2lives", t.L2lives, 3);
    k("P#L3lives", t.L3lives, 3);
    k("P#L2pass", t.L2pass, 3);
    k("P#L3pass", t.L3pass, 3);
    k("P#L2clue", t.L2clue, 2);
    k("P#L3clue", t.L3clue, 2);
    k("P#L2timeRewind", t.L2timeRewind, 2);
    k("P#L3timeRewind", t.L3timeRewind, 2);

    k("P#Shovels", t.Shovels, 0);
    k("hole", t.hole, Row<bool, 15>(true));
    k("card", t.card, Row<bool, 18>(false));
    k("treasure", t.treasure, List<int>(std::vector<int>(15, 0)));
    k("mapHeartPick", t.mapHeartPick, Row<bool, 3>(false));
    k("mapPassPick", t.mapPassPick, Row<bool, 3>(false));
    k("mapCluePick", t.mapCluePick, Row<bool, 3>(false));
    k("mapTimePick", t.mapTimePick, Row<bool, 3>(false));
    k("mapChestPick", t.mapChestPick, Row<bool, 3>(false));
    k("chestOpened", t.chestOpened, 0);
  }
};

// `currentTotals`: the content added by this start's update, saved as "currentTotals.json".
struct CurrentTotals : Table<CurrentTotals> {
  static constexpr const char* fileName = "currentTotals.json";

  int newEasyQuestions, newMediumQuestions, newHardQuestions, newCatch, newTF, neweAnagrams,
      newmAnagrams, newhAnagrams, newPuzzles;

  CurrentTotals() { applyDefaults(); }

  // A count of new items is never negative, and no larger than a total can be.
  void clampLoaded(keyed::Clamps& c) {
    for (int* n : {&newEasyQuestions, &newMediumQuestions, &newHardQuestions, &newCatch, &newTF, &neweAnagrams,
                   &newmAnagrams, &newhAnagrams, &newPuzzles})
      c.range("new content counts", *n, 0, kCountCap);
  }

  template <class T, class K>
  static void eachKey(T& t, K&& k) {
    k("newEasyQuestions", t.newEasyQuestions, 0);
    k("newMediumQuestions", t.newMediumQuestions, 0);
    k("newHardQuestions", t.newHardQuestions, 0);
    k("newCatch", t.newCatch, 0);
    k("newTF", t.newTF, 0);
    k("neweAnagrams", t.neweAnagrams, 0);
    k("newmAnagrams", t.newmAnagrams, 0);
    k("newhAnagrams", t.newhAnagrams, 0);
    k("newPuzzles", t.newPuzzles, 0);
  }
};

}  // namespace core
