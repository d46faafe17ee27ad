// Reads the three save tables of a documents directory through the game's own loaders and names
// every problem: a table that is missing or not a JSON object, every error or warning the loaders
// log on the way (a key of an unexpected form), and every value the loaders had to bring into
// range, on a line of its own that starts "brought into range:". Exits 0 only when all three load
// cleanly.
// usage: palviron-savecheck DOCUMENTS_DIR
#include <cstdio>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/files.h"
#include "engine/log.h"

namespace {

std::vector<std::string> problems;

template <class Table>
void check(const eng::Files& files) {
  auto t = Table::load(files);
  if (!t) {
    problems.push_back(std::string("\"") + Table::fileName + "\" is missing or not a readable table");
    return;
  }
  std::string list;
  for (const auto& n : t->clampedOnLoad()) list += (list.empty() ? "" : ", ") + n;
  if (!list.empty()) problems.push_back(std::string("brought into range: ") + Table::fileName + ": " + list);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DOCUMENTS_DIR\n", argv[0]);
    return 2;
  }
  eng::setLogSink([&](eng::LogLevel level, const std::string& m) {
    // The loaders' own line on the values they bring into range is reported below, key by key.
    if (level != eng::LogLevel::info && m.find("brought into range") == std::string::npos) problems.push_back(m);
  });
  const eng::Files files("", argv[1]);
  check<core::Gamedata>(files);
  check<core::Players>(files);
  check<core::CurrentTotals>(files);
  eng::setLogSink(nullptr);
  for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
  return problems.empty() ? 0 : 1;
}
