// Start-up: the first-start flag, the choice between the first build and the content update,
// and the first build's tables.
#pragma once
#include <optional>
#include <string>

#include "core/platform.h"
#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/files.h"

namespace eng {
class App;
}

namespace core {

// A screen under 17 square inches; one that reports no density counts as not small.
bool isSmallScreen(const DeviceInfo& device);

// Moves a documents file out of the way under a free name ("gamedata.json" becomes
// "gamedata.<tag>.json", then "gamedata.<tag>2.json" ...), so that nothing a player saved is
// ever deleted. Returns the new name, or an empty text when the move failed.
std::string keepAside(const eng::Files& files, const std::string& name, const std::string& tag);

// How this start goes on: the first build or the content update, with the `gamedata` table that
// start-up holds (empty, or loaded from "gamedata.json" with `inPlay` added when missing).
struct StartChoice {
  bool firstBuild = true;
  Gamedata gamedata;
  // The first build is only for an unreadable "gamedata.json": a readable players table stays.
  bool keepPlayers = false;
};
// Reads the first-start flag (copying "new.txt" from the resources when the documents lack it)
// and loads "gamedata.json". A "gamedata.json" that is not a readable table, and a "new.txt"
// whose last line is neither 0 nor 1, are kept aside; the start is then a first build unless a
// readable "gamedata.json" exists, which makes it a later start.
StartChoice chooseStart(const eng::Files& files);

// The three tables a first build saves, and the leaderboard address it downloads from.
struct FirstBuild {
  Gamedata gamedata;
  Players players;
  CurrentTotals currentTotals;
  std::string leaderboardUrl;
  // A readable "players.json" already there is kept in use instead of `players`.
  bool keepPlayers = false;
};

// The default `players` table: names and top-10 tables from the resource "players.txt".
Players buildPlayers(const eng::Files& files);

// The table work of the first build, in three parts the start-up spreads over frames: the copies
// of the clue paths, tweet picture and content; the conversion of each kind of content
// (`convertCopied` in firstBuildOrder); then the tables: the first-build values written into `gd`
// (keys it does not set keep their values), `players` and `currentTotals` built, the content
// counted and the first-start flag cleared. The probe, the leaderboard copy, the wait and the
// saves are the caller's. `firstBuildTables` does all three at once.
void copyShippedContent(const eng::Files& files);
FirstBuild tablesFromConverted(const eng::Files& files, Gamedata gd, const DeviceInfo& device);
FirstBuild firstBuildTables(const eng::Files& files, Gamedata gd, const DeviceInfo& device);

// The first build's leaderboard copy: without a connection the shipped "dreamScores.json".
void copyShippedScores(const eng::Files& files);

// The first build's last step: saves `gamedata`, `players` and `currentTotals` in that order.
// A "players.json" already there is kept aside first.
bool saveFirstBuild(const eng::Files& files, const FirstBuild& built);

// A later start needs a readable "players.json" for every scene after it; when it is missing or
// unreadable, the unreadable one is kept aside and a default table is saved in its place.
void ensurePlayers(const eng::Files& files);

// The start-up sequence, the game's entry point: fixes the system interface, prepares the
// platform services, then runs the first build or the content update, which end at the scene
// "logoScreen", and installs the back-key and suspend/resume listeners.
void startUp(eng::App& app);

// A start straight at a scene (tests, monkey runs): the start-up's system interface and its
// back-key and suspend/resume listeners, without the tables' start; the caller enters the scene.
void sceneStart(eng::App& app);

// The first build's wait between its tables and their save.
inline constexpr double firstBuildWaitMs = 5000;

}  // namespace core
