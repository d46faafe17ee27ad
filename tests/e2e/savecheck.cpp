// Reads the three save tables of a documents directory through the game's own loaders and names
// every problem: a table that is missing or not a JSON object, and every error or warning the
// loaders log on the way (a key of an unexpected form, a value out of range). Exits 0 only when
// all three load cleanly.
// usage: palviron-savecheck DOCUMENTS_DIR
#include <cstdio>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/files.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DOCUMENTS_DIR\n", argv[0]);
    return 2;
  }
  std::vector<std::string> problems;
  eng::setLogSink([&](eng::LogLevel level, const std::string& m) {
    if (level != eng::LogLevel::info) problems.push_back(m);
  });
  const eng::Files files("", argv[1]);
  auto loaded = [&](const char* name, bool ok) {
    if (!ok) problems.push_back(std::string("\"") + name + "\" is missing or not a readable table");
  };
  loaded(core::Gamedata::fileName, core::Gamedata::load(files).has_value());
  loaded(core::Players::fileName, core::Players::load(files).has_value());
  loaded(core::CurrentTotals::fileName, core::CurrentTotals::load(files).has_value());
  eng::setLogSink(nullptr);
  for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
  return problems.empty() ? 0 : 1;
}
