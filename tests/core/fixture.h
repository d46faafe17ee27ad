// A resource directory and a documents directory of their own for each test, with helpers to
// write the shipped files and to read what the game saved.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/files.h"
#include "engine/log.h"

namespace coretest {

namespace fs = std::filesystem;
using core::Json;

// The same table with its keys in any order (saved tables keep their own key order).
inline nlohmann::json plain(const Json& j) { return nlohmann::json::parse(j.dump()); }

// A `charCodeFile` container of the given lines.
inline Json container(const std::vector<std::string>& lines) {
  Json c = Json::object();
  c["lineCount"] = lines.size();
  Json all = Json::array();
  for (const auto& l : lines) {
    Json codes = Json::array();
    codes.push_back(l.size() + 1);
    for (unsigned char ch : l) codes.push_back(int(ch));
    all.push_back(codes);
  }
  c["line"] = all;
  return c;
}

// `records` records of `linesPer` lines each, numbered so that tests can tell them apart.
inline std::vector<std::string> records(const std::string& stem, int records, int linesPer) {
  std::vector<std::string> out;
  for (int r = 1; r <= records; ++r)
    for (int l = 1; l <= linesPer; ++l)
      out.push_back(stem + " " + std::to_string(r) + "." + std::to_string(l) + (linesPer == 1 ? " " : ""));
  return out;
}

// Record counts of a shipped resource directory.
struct Shipped {
  int easy = 30, medium = 31, hard = 32, catchphrase = 12, TrueorFalse = 25, eAnagrams = 6,
      mAnagrams = 7, hAnagrams = 8, sensus = 14;
};

struct Dirs : ::testing::Test {
  fs::path root, res, docs;
  std::unique_ptr<eng::Files> files;
  std::vector<std::pair<eng::LogLevel, std::string>> logged;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / "palviron-core-tests" /
           (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(root);
    res = root / "res";
    docs = root / "docs";
    fs::create_directories(res);
    fs::create_directories(docs);
    files = std::make_unique<eng::Files>(res, docs);
    eng::setLogSink([this](eng::LogLevel l, const std::string& m) { logged.emplace_back(l, m); });
  }
  void TearDown() override {
    eng::setLogSink(nullptr);
    fs::remove_all(root);
  }

  // The documents are read and written past the store: what it saves in the background reaches
  // the disk first.
  virtual void flushSaves() const {
    if (files) files->flush();
  }
  static void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void putRes(const std::string& name, const std::string& text) { put(res / name, text); }
  void putDoc(const std::string& name, const std::string& text) {
    flushSaves();
    put(docs / name, text);
  }
  std::string doc(const std::string& name) const {
    flushSaves();
    std::ifstream in(docs / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool hasDoc(const std::string& name) const {
    flushSaves();
    return fs::exists(docs / name);
  }
  Json docJson(const std::string& name) const { return Json::parse(doc(name)); }
  std::vector<std::string> docNames() const {
    flushSaves();
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(docs)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // True when some log line of at least `level` holds `part`.
  bool loggedLine(const std::string& part, eng::LogLevel level = eng::LogLevel::warn) const {
    for (auto& [l, m] : logged)
      if (l >= level && m.find(part) != std::string::npos) return true;
    return false;
  }

  void shipContent(const std::string& stem, int n, int linesPer) {
    putRes(stem + ".json", container(records(stem, n, linesPer)).dump());
  }
  // A complete shipped resource directory: content with the given record counts, and every
  // small file the first build reads.
  void shipAll(const Shipped& s = Shipped()) {
    shipContent("easy", s.easy, 5);
    shipContent("medium", s.medium, 5);
    shipContent("hard", s.hard, 5);
    shipContent("sensus", s.sensus, 5);
    shipContent("TrueorFalse", s.TrueorFalse, 2);
    shipContent("eAnagrams", s.eAnagrams, 3);
    shipContent("mAnagrams", s.mAnagrams, 3);
    shipContent("hAnagrams", s.hAnagrams, 3);
    shipContent("catchphrase", s.catchphrase, 1);
    shipTotals(s);
    putRes("new.txt", "1");
    putRes("totalPuzzles.txt", "15");
    putRes("wordsearch/count.txt", "24\n20\n16\n");
    putRes("dreamlo.txt", "# leaderboard\nhttp://leaderboard.example/abc/\n");
    putRes("dreamScores.json", R"({"dreamlo":{"leaderboard":null}})");
    putRes("palvironadvert.png.txt", std::string("\x89PNG\r\n\x1a\n\0\1", 10));
    for (int i = 1; i <= 3; ++i) putRes("anagramCluePath" + std::to_string(i) + ".json", "[[1,2],[3,4],[5,6]]");
    for (int i = 1; i <= 6; ++i) putRes("questionCluePath" + std::to_string(i) + ".json", "[[1,2],[3,4],[5,6]]");
    putRes("catchCluePath.json", "[[1,2],[3,4],[5,6]]");
    std::string p;
    for (int i = 1; i <= 95; ++i) {
      if (i <= 90 && (i - 1) % 30 < 10) p += std::to_string((11 - ((i - 1) % 30 + 1)) * 1000);
      else if (i <= 90 && (i - 1) % 30 < 20) p += std::to_string((i - 1) % 30 - 9);
      else if (i <= 90) p += "NAME" + std::to_string(i);
      else p += "SLOT" + std::to_string(i - 91);
      p += "\n";
    }
    putRes("players.txt", p);
  }
  void shipTotals(const Shipped& s) {
    const int v[8] = {s.easy, s.medium, s.hard, s.catchphrase, s.TrueorFalse, s.eAnagrams, s.mAnagrams, s.hAnagrams};
    std::string t;
    for (int i = 0; i < 8; ++i) t += "# kind " + std::to_string(i + 1) + "\n" + std::to_string(v[i]) + "\n";
    putRes("currentTotals.txt", t);
  }
};

}  // namespace coretest
