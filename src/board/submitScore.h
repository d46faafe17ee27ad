// The score submission to the world leaderboard: one GET of the base address, "add/" and the
// name, the money, the level figure and the country, each path segment percent-encoded; when the
// request completes, the top list is downloaded again into "dreamScores.json".
//
// The base address is a setting of the build; without one the leaderboard is offline and nothing
// is sent. It is used over HTTPS (the service offers it) and never written to the log.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/net.h"

namespace board {

// The base address to send to, from the build setting: "http://" made "https://", ending in "/";
// nullopt when no address is set.
std::optional<std::string> leaderboardBase(const std::string& setting);
std::optional<std::string> leaderboardBase();
// Tests: an address in place of the build setting (nullopt: the build setting again).
void setLeaderboardSetting(std::optional<std::string> setting);

// The path after the base address: "add/NAME/SCORE/LEVEL/COUNTRY", every segment encoded.
std::string submissionPath(const std::string& name, core::Money score, int level, const std::string& country);

// The four values of the slot's result, read from the caller's copies.
std::string submissionPathFor(const core::Gamedata& gd, const core::Players& pl, int slot);

// How a submission ended, for a caller that waits: the request's answer (ok or not) and the
// first report of the download that follows a completed request.
struct SubmitReports {
  std::function<void(bool ok)> answered;
  std::function<void()> downloadReported;
};

// Sends the slot's result. Returns false (and sends nothing) when offline for the leaderboard.
// The requests belong to the app, not to the caller's scene, so they run on after a scene change;
// a caller that listens to the reports keeps them from reaching it once it has gone. Both requests
// have a time-out, so each always answers.
bool submitScore(const core::Gamedata& gd, const core::Players& pl, int slot, SubmitReports reports = {});

// The time-out of the submission request and of the download, ms.
inline constexpr long kSubmitTimeoutMs = 10000;

}  // namespace board
