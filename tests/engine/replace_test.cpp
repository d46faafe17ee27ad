// Whole-file replacement: the new content replaces the old in one step; a write that fails, throws
// or whose temporary cannot be committed leaves the old file whole and no temporary behind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/replace.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// A file that is missing or cannot be opened reads as an empty string, so comparing the result
// with "old" also catches a lost file.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ReplaceFile, ReplacesWholeAndMakesTheFoldersOnTheWay) {
  TempDir dir;
  // Neither "a" nor "b" exists yet, so the first call has to create both.
  const fs::path target = dir.path() / "a" / "b" / "table.json";
  EXPECT_EQ(eng::replaceFile(target, "first"), "");
  EXPECT_EQ(eng::replaceFile(target, "second, longer"), "");
  // The lengths go 5, 14, 1: had the last write gone over the old bytes without cutting them off,
  // the tail of "second, longer" would show after the "3".
  EXPECT_EQ(eng::replaceFile(target, "3", {.durable = false}), "");
  EXPECT_EQ(slurp(target), "3");
  for (const auto& e : fs::directory_iterator(target.parent_path()))
    EXPECT_EQ(e.path().filename(), "table.json") << "no temporary left";
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const fs::path target = dir.path() / "table.json";
  ASSERT_EQ(eng::replaceFile(target, "old"), "");
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> write;
  } cases[] = {
      {"the writer reports a failure", [](const fs::path& t) { std::ofstream(t) << "half"; return false; }},
      {"the writer throws", [](const fs::path& t) -> bool { std::ofstream(t) << "half"; throw std::runtime_error("x"); }},
      {"the writer leaves no temporary", [](const fs::path&) { return true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty string is the success value, so a throw has to set its own text or the check after
    // the call would take it for success.
    std::string why;
    try {
      // The suffix fixes the temporary's name as table.json.part, the path looked for below.
      why = eng::replaceFile(target, c.write, {.suffix = ".part"});
    } catch (const std::runtime_error&) {
      why = "thrown";
    }
    EXPECT_NE(why, "");
    EXPECT_EQ(slurp(target), "old");
    EXPECT_FALSE(fs::exists(dir.path() / "table.json.part"));
  }
}

TEST(ReplaceFile, ACommitOverADirectoryFailsAndDropsTheTemporary) {
  TempDir dir;
  // The folder inside keeps "busy" from being empty, so neither renaming a file onto it nor a
  // plain remove can take it away.
  fs::create_directories(dir.path() / "busy" / "inside");
  const fs::path temp = dir.path() / "busy.download.tmp";
  // The unnamed stream closes at the end of this statement, so the body is written out before the
  // commit.
  std::ofstream(temp) << "body";
  EXPECT_NE(eng::commitFile(temp, dir.path() / "busy"), "");
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::is_directory(dir.path() / "busy" / "inside"));
}
