#include "core/startup.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "build_settings.h"
#include "core/content.h"
#include "core/device.h"
#include "core/platform.h"
#include "engine/app.h"
#include "engine/entry.h"
#include "engine/log.h"

namespace core {

bool isSmallScreen(const DeviceInfo& device) {
  if (!device.dpi || *device.dpi <= 0) return false;
  const double w = device.pixelWidth / *device.dpi;
  const double h = device.pixelHeight / *device.dpi;
  return w * h < 17;
}

std::string keepAside(const eng::Files& files, const std::string& name, const std::string& tag) {
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 1; n < 1000; ++n) {
    std::string aside = stem + "." + tag + (n > 1 ? std::to_string(n) : "") + ext;
    if (files.occupied(eng::Dir::documents, aside)) continue;
    if (files.rename(name, aside)) {
      eng::logWarn("\"" + name + "\" kept aside as \"" + aside + "\"");
      return aside;
    }
    break;
  }
  eng::logError("could not keep \"" + name + "\" aside");
  return {};
}

namespace {

// The flag on the last line of a new.txt: 0, 1, or nullopt for anything else.
std::optional<int> lastFlag(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::nullopt;
  auto n = lineNumber(lines.back());
  if (n && (*n == 0 || *n == 1)) return static_cast<int>(*n);
  return std::nullopt;
}

}  // namespace

void clearTablePaths(const eng::Files& files) {
  for (const char* name : {"gamedata.json", "players.json", "currentTotals.json", "new.txt"}) {
    if (files.occupied(eng::Dir::documents, name) && !files.exists(eng::Dir::documents, name)) {
      eng::logError(std::string("\"") + name + "\" is not a file");
      keepAside(files, name, "unreadable");
    }
  }
}

StartChoice chooseStart(const eng::Files& files) {
  clearTablePaths(files);
  StartChoice choice;
  int flag = 0;
  bool flagUnreadable = false;
  if (auto lines = files.readLines(eng::Dir::documents, "new.txt")) {
    if (auto f = lastFlag(*lines)) {
      flag = *f;
    } else {
      eng::logWarn("\"new.txt\" ends in no first-start flag; taken as 0");
      keepAside(files, "new.txt", "unreadable");
      flagUnreadable = true;
    }
  } else {
    if (auto res = files.readLines(eng::Dir::resource, "new.txt")) {
      if (auto f = lastFlag(*res)) flag = *f;
      else eng::logWarn("resource \"new.txt\" ends in no first-start flag; taken as 0");
    } else {
      eng::logError("resource \"new.txt\" is missing; first-start flag taken as 0");
    }
    files.write("new.txt", std::to_string(flag));
  }

  if (files.exists(eng::Dir::documents, "gamedata.json")) {
    if (auto gd = Gamedata::load(files)) {
      choice.gamedata = std::move(*gd);
      choice.gamedata.migrate(Block::inPlay);
    } else {
      eng::logError("\"gamedata.json\" is not a readable table; building a new save");
      keepAside(files, "gamedata.json", "unreadable");
      // The player's names, records and trophies have nothing wrong with them: they stay.
      choice.keepPlayers = flag == 0;
      flag = 1;
    }
  } else {
    flag = 1;
  }
  // A flag that could not be read leaves a readable save in place: the start updates it, and the
  // flag file is written again so that the next start reads 0.
  if (flagUnreadable && flag == 0) files.write("new.txt", "0");
  choice.firstBuild = flag == 1;
  return choice;
}

Players buildPlayers(const eng::Files& files) {
  Players pl;
  auto lines = files.readLines(eng::Dir::resource, "players.txt");
  if (!lines) {
    eng::logError("resource \"players.txt\" is missing; default names and empty score tables");
    return pl;
  }
  const auto& L = *lines;
  auto text = [&](int n) -> const std::string* {
    return n <= static_cast<int>(L.size()) ? &L[static_cast<size_t>(n - 1)] : nullptr;
  };
  auto number = [&](int n) -> std::optional<long long> {
    const std::string* t = text(n);
    return t ? lineNumber(*t) : std::nullopt;
  };
  struct Tbl {
    Row<Money, 10>* scores;
    Row<int, 10>* levels;
    Row<std::string, 10>* names;
    int firstLine;
  };
  const std::array<Tbl, 3> tables{{{&pl.easyHighScores, &pl.easyHighScoreLevels, &pl.easyHighScoreNames, 1},
                                   {&pl.mediumHighScores, &pl.mediumHighScoreLevels, &pl.mediumHighScoreNames, 31},
                                   {&pl.hardHighScores, &pl.hardHighScoreLevels, &pl.hardHighScoreNames, 61}}};
  for (const Tbl& t : tables) {
    for (int i = 1; i <= 10; ++i) {
      if (auto s = number(t.firstLine + i - 1)) (*t.scores)[i] = *s;
      if (auto l = number(t.firstLine + 9 + i)) (*t.levels)[i] = static_cast<int>(*l);
      if (const std::string* n = text(t.firstLine + 19 + i)) (*t.names)[i] = *n;
    }
  }
  // Line 91 names slot 1 until line 92 replaces it.
  if (const std::string* n = text(91)) pl.storedPlayers[1] = pl.currentPlayers[1] = *n;
  for (int slot : everySlot)
    if (const std::string* n = text(91 + slot)) pl.storedPlayers[slot] = pl.currentPlayers[slot] = *n;
  return pl;
}

void copyShippedContent(const eng::Files& files) {
  // The shipped files, copied over any earlier copies.
  auto copy = [&](const std::string& from, const std::string& to) {
    if (!files.copy(eng::Dir::resource, from, to))
      eng::logError("resource \"" + from + "\" could not be copied");
  };
  copy("palvironadvert.png.txt", "palvironadvert.png");
  for (int i = 1; i <= 3; ++i) copy("anagramCluePath" + std::to_string(i) + ".json", "anagramCluePath" + std::to_string(i) + ".json");
  for (int i = 1; i <= 6; ++i) copy("questionCluePath" + std::to_string(i) + ".json", "questionCluePath" + std::to_string(i) + ".json");
  copy("catchCluePath.json", "catchCluePath.json");
  static constexpr std::array<const char*, 9> copyOrder{
      "easy", "medium", "hard", "eAnagrams", "mAnagrams", "hAnagrams", "TrueorFalse", "sensus", "catchphrase"};
  for (const char* stem : copyOrder) copy(std::string(stem) + ".json", std::string(stem) + ".json");
}

FirstBuild firstBuildTables(const eng::Files& files, Gamedata gd, const DeviceInfo& device) {
  copyShippedContent(files);
  for (const char* stem : firstBuildOrder) convertCopied(files, stem);
  return tablesFromConverted(files, std::move(gd), device);
}

FirstBuild tablesFromConverted(const eng::Files& files, Gamedata gd, const DeviceInfo& device) {
  FirstBuild out;
  const Gamedata before = gd;
  gd.applyDefaults();

  gd.smallScreen = isSmallScreen(device);

  // Word-search totals from lines 1 to 3; a total the file does not give keeps its value.
  gd.EwsTotal = before.EwsTotal;
  gd.MwsTotal = before.MwsTotal;
  gd.HwsTotal = before.HwsTotal;
  if (auto ws = fileNumbers(files, eng::Dir::resource, "wordsearch/count.txt")) {
    int* totals[3] = {&gd.EwsTotal, &gd.MwsTotal, &gd.HwsTotal};
    for (size_t i = 0; i < 3 && i < ws->size(); ++i)
      if ((*ws)[i]) *totals[i] = static_cast<int>(*(*ws)[i]);
  } else {
    eng::logError("resource \"wordsearch/count.txt\" is missing");
  }

  gd.totalPuzzles = before.totalPuzzles;
  if (auto tp = fileNumbers(files, eng::Dir::resource, "totalPuzzles.txt")) {
    for (const auto& n : *tp)
      if (n) gd.totalPuzzles = static_cast<int>(*n);
  } else {
    eng::logError("resource \"totalPuzzles.txt\" is missing");
  }

  out.players = buildPlayers(files);

  files.write("new.txt", "0");

  for (const ContentKind& kind : contentKinds()) gd.*kind.total = countRecords(files, kind);
  auto phrases = files.readLines(eng::Dir::documents, "catchphrase.txt");
  gd.catchphraseData = List<std::string>(phrases ? *phrases : std::vector<std::string>{});
  gd.totalCatch = gd.catchphraseData.size();

  if (auto dl = files.readLines(eng::Dir::resource, "dreamlo.txt"); dl && !dl->empty())
    out.leaderboardUrl = dl->back();

  gd.country = device.country;
  gd.tempScores.clear();
  gd.tempLevels.clear();
  gd.tempNames.clear();
  gd.tempCount = 0;
  gd.rate = false;

  out.gamedata = std::move(gd);
  out.currentTotals = CurrentTotals{};
  return out;
}

void copyShippedScores(const eng::Files& files) {
  if (!files.copy(eng::Dir::resource, "dreamScores.json", "dreamScores.json"))
    eng::logError("resource \"dreamScores.json\" could not be copied");
}

bool saveFirstBuild(const eng::Files& files, const FirstBuild& built) {
  // A first build asked for over a save that is still there (a new.txt that says so) keeps the old
  // tables aside rather than losing the player's game and records; an unreadable one is named so.
  const bool keepPlayers = built.keepPlayers && Players::load(files).has_value();
  for (const char* name : {"gamedata.json", "players.json"}) {
    if (!files.occupied(eng::Dir::documents, name)) continue;
    if (keepPlayers && std::string_view(name) == "players.json") continue;
    keepAside(files, name, files.loadTable(name) ? "previous" : "unreadable");
  }
  bool ok = built.gamedata.save(files);
  if (!keepPlayers) ok = built.players.save(files) && ok;
  ok = built.currentTotals.save(files) && ok;
  return ok;
}

void ensurePlayers(const eng::Files& files) {
  if (Players::load(files)) return;
  if (files.exists(eng::Dir::documents, "players.json")) {
    eng::logError("\"players.json\" is not a readable table; a default one replaces it");
    keepAside(files, "players.json", "unreadable");
  } else {
    eng::logError("\"players.json\" is missing; a default one is saved");
  }
  buildPlayers(files).save(files);
}

namespace {

// A later start: the save is updated, saved, and the logo screen follows at once.
void laterStart(eng::App& app, Gamedata gd) {
  const eng::Files& files = app.files();
  ensurePlayers(files);
  CurrentTotals rises = contentUpdate(files, gd);
  gd.save(files);
  rises.save(files);
  app.gotoScene("logoScreen");
}

// Converts the copied content from kind `i` on, one kind a frame (the largest takes some 15 ms),
// then calls `done`.
void convertInSteps(eng::App& app, size_t i, std::function<void()> done) {
  if (i == firstBuildOrder.size()) return done();
  appTimer(1, [&app, i, done = std::move(done)]() mutable {
    if (app.exitRequested()) return;
    convertCopied(app.files(), firstBuildOrder[i]);
    convertInSteps(app, i + 1, std::move(done));
  });
}

// A first start: the probe answers first; the content is copied and converted over the next
// frames, the tables built after it, and all saved 5000 ms after the probe's answer, just before
// the logo screen. Frames keep running while the probe waits.
void firstStart(eng::App& app, Gamedata gd, bool keepPlayers) {
  internetProbe(ProbeFor::firstBuild, [&app, keepPlayers, gd = std::move(gd)](bool online) mutable {
    if (app.exitRequested()) return;
    copyShippedContent(app.files());
    auto built = std::make_shared<std::optional<FirstBuild>>();
    convertInSteps(app, 0, [&app, built, online, keepPlayers, gd = std::move(gd)]() mutable {
      const eng::Files& files = app.files();
      *built = tablesFromConverted(files, std::move(gd), deviceInfo(app));
      (*built)->keepPlayers = keepPlayers;
      // A build without a leaderboard address has no world list to fetch: the shipped copy serves.
      if (online && !(*built)->leaderboardUrl.empty()) {
        // Neither the answer nor a failure is examined; the world table copes with either.
        app.net().download((*built)->leaderboardUrl + "json", "dreamScores.json", [](const eng::NetEvent&) {});
      } else {
        copyShippedScores(files);
      }
    });
    appTimer(firstBuildWaitMs, [&app, built] {
      // Quitting during the wait saves nothing: the next start builds again.
      if (app.exitRequested() || !*built) return;
      saveFirstBuild(app.files(), **built);
      app.gotoScene("logoScreen");
    });
  });
}

}  // namespace

namespace {

// The system interface and the physics scale every scene expects.
void preparePlatform(eng::App& app) {
  pauseGame = nullptr;
  resumeGame = nullptr;

  eng::System& sys = app.system();
  sys.setImmersive(true);
  sys.setMultitouch(true);
  sys.setKeepAwake(true);
  sys.setStatusBarHidden(true);
  // The random generator is seeded by the program before the entry runs (the clock, in whole
  // seconds, or the seed it was given). The network and the table store are the app's.
  app.physics().setScale(30);
}

}  // namespace

void startUp(eng::App& app) {
  preparePlatform(app);

  StartChoice choice = chooseStart(app.files());
  if (choice.firstBuild) firstStart(app, std::move(choice.gamedata), choice.keepPlayers);
  else laterStart(app, std::move(choice.gamedata));

  installDevice(app);
}

void sceneStart(eng::App& app) {
  preparePlatform(app);
  installDevice(app);
}

namespace {
eng::EntryRegistrar entry([](eng::App& app) { startUp(app); });
eng::SceneEntryRegistrar sceneEntry([](eng::App& app) { sceneStart(app); });
}  // namespace

}  // namespace core
