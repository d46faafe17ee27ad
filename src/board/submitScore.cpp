/*
 * Sends a slot's result to the leaderboard and then fetches the score list. `submitScore` resolves
 * the base address first, builds the request path from the game data, and starts the download from
 * inside the request's callback, so the two run strictly one after the other.
 */
#include "board/submitScore.h"

#include "build_settings.h"
#include "core/saveOps.h"
#include "core/world.h"
#include "engine/app.h"

namespace board {

// Trimming comes before the empty test, so a setting of blanks alone counts as none, and `back()`
// below is never called on an empty string.
std::optional<std::string> leaderboardBase(const std::string& setting) {
  std::string base = setting;
  while (!base.empty() && (base.back() == '\n' || base.back() == '\r' || base.back() == ' ')) base.pop_back();
  if (base.empty()) return std::nullopt;
  if (base.rfind("http://", 0) == 0) base = "https://" + base.substr(7);
  if (base.back() != '/') base += '/';
  return base;
}

namespace {
std::optional<std::string>& settingOverride() {
  static std::optional<std::string> setting;
  return setting;
}
}  // namespace

void setLeaderboardSetting(std::optional<std::string> setting) { settingOverride() = std::move(setting); }

std::optional<std::string> leaderboardBase() {
  return leaderboardBase(settingOverride() ? *settingOverride() : std::string(settings::dreamloUrl));
}

// A negative score is sent as 0.
std::string submissionPath(const std::string& name, core::Money score, int level, const std::string& country) {
  const core::Money money = score < 0 ? 0 : score;
  return "add/" + eng::percentEncode(name) + "/" + eng::percentEncode(std::to_string(money)) + "/" +
         eng::percentEncode(std::to_string(level)) + "/" + eng::percentEncode(country);
}

std::string submissionPathFor(const core::Gamedata& gd, const core::Players& pl, int slot) {
  return submissionPath(pl.currentPlayers[slot], gd.score[slot], core::leaderboardLevel(gd, pl, slot), gd.country);
}

// The path is built during the call and the callbacks hold their own copies, so `gd` and `pl` need
// not outlive it. A failed request ends the chain: `answered(false)` is then the only report.
bool submitScore(const core::Gamedata& gd, const core::Players& pl, int slot,
                 SubmitReports reports) {
  auto base = leaderboardBase();
  if (!base) return false;
  const eng::NetOptions options{.connectTimeoutMs = kSubmitTimeoutMs, .timeoutMs = kSubmitTimeoutMs};
  const std::string list = *base + "json";
  eng::Net& net = eng::app().net();
  net.request(
      *base + submissionPathFor(gd, pl, slot),
      [&net, list, options, reports](const eng::NetEvent& e) {
        if (reports.answered) reports.answered(!e.isError);
        if (e.isError) return;
        net.download(
            list, core::kScoresFile,
            [reports](const eng::NetEvent&) {
              // Reports without looking at the event, so a failed download releases a waiting
              // caller too.
              if (reports.downloadReported) reports.downloadReported();
            },
            options);
      },
      options);
  return true;
}

}  // namespace board
