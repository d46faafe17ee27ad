// Files: atomic saves, refused paths, lines, tables.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/files.h"
#include "support/harness.h"

using namespace eng;
using testing_support::TempDir;

// Saves and loads through a Files object set on two temporary directories, one for resources and
// one for documents. Writes take only a name and land in the documents, while reads say which
// directory they mean. Names are checked before use, and failure comes back as false or an empty
// result that the tests can check.
class FilesTest : public ::testing::Test {
 protected:
  TempDir res, docs;
  Files files{res.path(), docs.path()};
};

TEST_F(FilesTest, RefusesNamesThatLeaveTheirDirectory) {
  for (const char* bad : {"../x.json", "/etc/passwd", "a/../../b", "", "a\\b", "./x", "images/../../x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Files::safeName(bad));
    EXPECT_FALSE(files.write(bad, "x"));
    EXPECT_FALSE(files.read(Dir::resource, bad));
  }
  // The explicit length keeps the zero byte in the name; a plain literal would stop there and test
  // only "a".
  EXPECT_FALSE(Files::safeName(std::string("a\0b", 3)));
  for (const char* good : {"gamedata.json", "images/catchphrase/catch1.jpg", "48/gb.png", "a..b.txt"})
    EXPECT_TRUE(Files::safeName(good)) << good;
}

TEST_F(FilesTest, FailedSaveLeavesTheOldFileWhole) {
  Json t = {{"score", 100}};
  ASSERT_TRUE(files.saveTable("gamedata.json", t));
  files.failWritesForTest(true);
  EXPECT_FALSE(files.saveTable("gamedata.json", Json{{"score", 999}}));
  files.failWritesForTest(false);
  auto back = files.loadTable("gamedata.json");
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["score"], 100);
  files.flush();  // the first save's background write is done
  // Checked after the flush, since a write still under way could own the temporary file.
  EXPECT_FALSE(std::filesystem::exists(docs.path() / "gamedata.json.tmp"));
}

TEST_F(FilesTest, TablesRoundTripAndBrokenOnesLoadAsNothing) {
  // 9000000000 does not fit in 32 bits, so a narrowed number would show up as a difference.
  Json t = Json::parse(R"({"b": [1, null, true], "a": {"x": "y"}, "big": 9000000000})");
  ASSERT_TRUE(files.saveTable("t.json", t));
  EXPECT_EQ(*files.loadTable("t.json"), t);
  // "[1,2]" is valid JSON but an array, and a table must be an object.
  for (const char* bad : {"", "{\"a\": 1", "[1,2]", "nonsense"}) {
    files.write("bad.json", bad);
    EXPECT_FALSE(files.loadTable("bad.json")) << bad;
  }
  EXPECT_FALSE(files.loadTable("missing.json"));
}

TEST_F(FilesTest, LinesCopyAndDelete) {
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(res.path() / "new.txt", std::ios::binary) << "1\r\n0\n1";
  auto lines = files.readLines(Dir::resource, "new.txt");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"1", "0", "1"}));
  files.write("two.txt", "a\n\nb\n");
  // A blank line in the middle is kept, but the final line break adds no extra line.
  EXPECT_EQ(*files.readLines(Dir::documents, "two.txt"), (std::vector<std::string>{"a", "", "b"}));
  ASSERT_TRUE(files.copy(Dir::resource, "new.txt", "sub/new.txt"));
  EXPECT_EQ(*files.read(Dir::documents, "sub/new.txt"), "1\r\n0\n1");
  EXPECT_TRUE(files.remove("sub/new.txt"));
  EXPECT_FALSE(files.exists(Dir::documents, "sub/new.txt"));
}
