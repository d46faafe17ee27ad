// Conversion of the shipped containers into line files.
#include <gtest/gtest.h>

#include "core/content.h"
#include "rounds/mechanics/content.h"
#include "fixture.h"

namespace {

using core::Json;

struct Content : coretest::Dirs {};

TEST_F(Content, ContainerExamples) {
  struct Case {
    const char* container;
    std::string text;
  };
  const Case cases[] = {
      {R"({"lineCount":1,"line":[[3,65,66]]})", "AB"},
      {R"({"lineCount":1,"line":[[1]]})", ""},
      {R"({"lineCount":2,"line":[[3,65,66],[2,68]]})", "AB\nD"},
      {R"({"lineCount":3,"line":[[1],[2,67],[1]]})", "\nC\n"},
      {R"({"lineCount":1,"line":[[3,0,255]]})", std::string("\0\xff", 2)},
      {R"({"lineCount":0,"line":[]})", ""},
  };
  for (const auto& c : cases) {
    auto text = core::decodeContainer(Json::parse(c.container));
    ASSERT_TRUE(text) << c.container;
    EXPECT_EQ(*text, c.text) << c.container;
  }
  // The four-byte file of two lines, through the documents directory.
  putRes("easy.json", R"({"lineCount":2,"line":[[3,65,66],[2,68]]})");
  ASSERT_TRUE(core::convertContent(*files, "easy"));
  EXPECT_EQ(doc("easy.txt"), "AB\nD");
  EXPECT_EQ(docNames(), std::vector<std::string>{"easy.txt"});  // the copy is gone
}

TEST_F(Content, MalformedContainersAreRefusedAndTheOldFileKept) {
  const char* broken[] = {
      R"({"lineCount":1,"line":[[4,65,66]]})",            // length element past the end
      R"({"lineCount":1,"line":[[3,65,256]]})",           // code above 255
      R"({"lineCount":1,"line":[[2,-1]]})",               // code below 0
      R"({"lineCount":3,"line":[[3,65,66],[2,68]]})",     // count does not match
      R"({"lineCount":1,"line":[[]]})",                   // no length element
      R"({"lineCount":1,"line":[[0]]})",                  // length element before itself
      R"({"lineCount":1,"line":[[2,"A"]]})",              // not a code
      R"({"line":[[1]]})",                                // no count
      R"([1,2,3])",                                       // not a table
      R"({"lineCount":1,"line":[[3,65)",                  // truncated
  };
  for (const char* c : broken) {
    putDoc("medium.txt", "old line");
    putRes("medium.json", c);
    logged.clear();
    EXPECT_FALSE(core::convertContent(*files, "medium")) << c;
    EXPECT_EQ(doc("medium.txt"), "old line") << c;
    EXPECT_FALSE(hasDoc("medium.json")) << c;
    EXPECT_TRUE(loggedLine("medium.json", eng::LogLevel::error)) << c;
  }
  // A missing container is logged too, and nothing is written.
  logged.clear();
  EXPECT_FALSE(core::convertContent(*files, "hard"));
  EXPECT_FALSE(hasDoc("hard.txt"));
  EXPECT_TRUE(loggedLine("hard.json", eng::LogLevel::error));
}

TEST_F(Content, NumbersOfTextLines) {
  EXPECT_EQ(core::lineNumber("12"), 12);
  EXPECT_EQ(core::lineNumber(" 7\r"), 7);
  EXPECT_EQ(core::lineNumber("-3"), -3);
  EXPECT_EQ(core::lineNumber(""), std::nullopt);
  EXPECT_EQ(core::lineNumber("# easy"), std::nullopt);
  EXPECT_EQ(core::lineNumber("12a"), std::nullopt);
}

// A content copy that could not be written (a full disk) costs no round its content: the rounds
// read the shipped lines in its place, and where the copy is whole they read the copy.
TEST_F(Content, ARoundReadsTheShippedContentWhereItsCopyIsMissingOrShort) {
  shipContent("easy", 4, 5);
  shipContent("eAnagrams", 3, 3);
  const auto shipped = coretest::records("easy", 4, 5);
  EXPECT_EQ(core::contentLines(*files, "easy", 4), shipped) << "no copy at all";
  putDoc("easy.txt", "Q\nA *\nB\nC\nD");
  logged.clear();
  EXPECT_EQ(core::contentLines(*files, "easy", 4), shipped) << "a copy with one record of four";
  EXPECT_TRUE(loggedLine("easy.txt"));
  EXPECT_EQ(core::contentLines(*files, "easy", 1), (std::vector<std::string>{"Q", "A *", "B", "C", "D"}))
      << "a copy that holds what the table counts is read";

  // Through the rounds' loaders.
  std::filesystem::remove(docs / "easy.txt");
  core::Gamedata gd;
  gd.totalEasyQuestions = 4;
  gd.totaleAnagrams = 3;
  const auto q = rounds::loadQuestions(*files, gd);
  EXPECT_EQ(q.c, 5);
  EXPECT_EQ(q.question[4], "easy 4.1");
  const auto a = rounds::loadAnagrams(*files, gd);
  EXPECT_EQ(a.c, 4);
  EXPECT_EQ(a.anagram[1], "eAnagrams 1.1");
}

}  // namespace
