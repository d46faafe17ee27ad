// The content encoder and the data files shipped in the resource directory.
#include "cluepaths.h"
#include "encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace palcontent;
using nlohmann::json;

namespace {

// Binary mode keeps every byte as stored, so a comparison sees line endings unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A final newline adds no extra line: "a\nb\n" gives two entries, while a blank line in the middle
// gives an empty one. A missing file gives an empty list, so callers check the size before
// indexing.
std::vector<std::string> readLines(const fs::path& p) {
  std::vector<std::string> lines;
  std::ifstream in(p, std::ios::binary);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The result of findKind is dereferenced unchecked, so the stem must be one that it knows.
const KindInfo& kind(std::string_view stem) { return *findKind(stem); }

// A sound record of each kind, to which each case below does one harm.
const std::map<std::string, std::string> good = {
    {"easy", "Which planet is nearest the Sun?\nMercury *\nVenus\nMars\nEarth\n"},
    {"sensus", "Name something people take to the beach\nTowel *\nSun cream\nUmbrella\nBall\n"},
    {"TrueorFalse", "Spiders have eight legs\nt\n"},
    {"eAnagrams", "GARDEN\nDANGER\nPlace for flowers\n"},
    {"catchphrase", "HEAD OVER HEELS \n"},
};

}  // namespace

// Each line becomes a list whose first number is the length of the list itself, followed by the
// character codes: "AB" is [3,65,66] and an empty line is [1]. Decoding joins the lines with
// newlines and puts none at the end, so no lines and one empty line both decode to an empty text.
TEST(ContentContainer, EncodesLinesAsCodeListsAndConvertsBackByteForByte) {
  struct Case {
    std::vector<std::string> lines;
    json line;
    std::string file;
  } cases[] = {
      {{"AB"}, json::parse("[[3,65,66]]"), "AB"},
      {{""}, json::parse("[[1]]"), ""},
      {{"AB", "D"}, json::parse("[[3,65,66],[2,68]]"), "AB\nD"},
      {{}, json::array(), ""},
  };
  for (const auto& c : cases) {
    const json container = encodeLines(c.lines);
    EXPECT_EQ(container["lineCount"], c.lines.size());
    EXPECT_EQ(container["line"], c.line);
    EXPECT_EQ(decodeToLineFile(container), c.file);
    EXPECT_EQ(decodeToLineFile(json::parse(container.dump())), c.file) << "after a JSON round trip";
  }
}

TEST(ContentContainer, SourceLinesSurviveParsingAndEncoding) {
  const std::string source =
      "# a comment line is not content\n"
      "Who wrote \"Hamlet\"?\nShakespeare *\nDickens\nAusten\nChaucer\n"
      "\n"
      "What is 7 x 8?\n54\n56 *\n58\n64\n";
  const auto parsed = parseSource(source, kind("easy"), "easy.txt");
  // The streamed message is evaluated only when the assertion fails, so problems[0] is not touched
  // while the list is empty. The other checks on an empty list rely on this too.
  ASSERT_TRUE(parsed.problems.empty()) << parsed.problems[0].reason;
  ASSERT_EQ(parsed.records.size(), 2u);
  EXPECT_EQ(parsed.records[1].lineNumbers.front(), 8);
  std::vector<std::string> lines;
  for (const auto& r : parsed.records) lines.insert(lines.end(), r.lines.begin(), r.lines.end());
  EXPECT_EQ(decodeToLineFile(encodeLines(lines)),
            "Who wrote \"Hamlet\"?\nShakespeare *\nDickens\nAusten\nChaucer\n"
            "What is 7 x 8?\n54\n56 *\n58\n64");
}

// In turn: a lineCount of 2 over one line, a list that claims 4 entries but holds 2, a code of 300
// that does not fit in a byte, and a container without lineCount.
TEST(ContentContainer, MalformedContainersAreRefused) {
  for (const char* text : {R"({"lineCount":2,"line":[[1]]})", R"({"lineCount":1,"line":[[4,65]]})",
                           R"({"lineCount":1,"line":[[2,300]]})", R"({"line":[]})"})
    EXPECT_THROW(decodeToLineFile(json::parse(text)), std::runtime_error) << text;
}

// The cases further down build on these records by joining them with others or repeating them, so
// a fault here would show up there as a wrong line or reason.
TEST(ContentChecks, SoundRecordsOfEveryKindPass) {
  for (const auto& [stem, text] : good) {
    const auto parsed = parseSource(text, kind(stem), stem);
    EXPECT_TRUE(parsed.problems.empty()) << stem << ": " << parsed.problems[0].reason;
    EXPECT_EQ(parsed.records.size(), 1u) << stem;
  }
}

namespace {
// A source the encoder must refuse: its kind, its text, and the line and words of the refusal.
struct Refusal {
  const char* stem;
  std::string text;
  // Counted from 1 within the text, with blank and comment lines included.
  int line;
  // A piece to be found anywhere in the message, so the rest of the wording is free to change.
  const char* reason;
};
}  // namespace

TEST(ContentChecks, BrokenRecordsAreRefusedWithLineAndReason) {
  const Refusal cases[] = {
      {"easy", "Which is red?\nBlood *\nSky\nGrass\n", 1, "has 4 lines"},
      {"easy", "Which is red?\nBlood *\nSky *\nGrass\nSnow\n", 1, "2 answers end in the right-answer mark"},
      {"easy", "Which is red?\nBlood\nSky\nGrass\nSnow\n", 1, "0 answers end"},
      {"easy", "Which is red?\nBlood*\nSky\nGrass\nSnow *\n", 2, "answer mark"},
      {"easy", "Which sum is 4?\n2+2 *\n1+1\n3+3\n2+3\n", 2, "answer mark"},
      {"easy", "Which is red?\nBlood *\nSky\nGrass\nSky\n", 5, "same answer as on line 3"},
      {"easy", "Which is red?\nBlood *\nSky\nGrass\nCaf\xc3\xa9\n", 5, "outside 32..122"},
      {"easy", "Which is red?\r\nBlood *\nSky\nGrass\nSnow\n", 1, "Windows line ending"},
      {"easy", "Which is red?\nBlood *\nSky {blue}\nGrass\nSnow\n", 3, "outside 32..122"},
      {"easy", "Which is red?\nBlood *\nAntidisestablishment\nGrass\nSnow\n", 3, "runs past"},
      {"easy", std::string(151, 'Q') + "\nBlood *\nSky\nGrass\nSnow\n", 1, "fit the question panel"},
      {"easy", good.at("easy") + "\n" + good.at("easy"), 7, "same record as at line 1"},
      {"sensus", "Name a pet\nDog\nCat *\nFish\nBird\n", 2, "first (most given) answer"},
      {"sensus", "Name a pet\nDog *\nCat *\nFish\nBird\n", 3, "only the first answer"},
      {"TrueorFalse", "Spiders have eight legs\ntrue\n", 2, "\"t\" or \"f\""},
      {"eAnagrams", "GARDEN\nDANGEX\nPlace for flowers\n", 2, "not the solution's letters"},
      {"eAnagrams", "GARDEN\nDANGE\nPlace for flowers\n", 2, "5 characters, the solution 6"},
      {"eAnagrams", "GARDEN\nGARDEN\nPlace for flowers\n", 2, "not mixed up"},
      {"eAnagrams", "ABCDEFGHIJKLM\nMLKJIHGFEDCBA\nThe alphabet\n", 1, "13 letters"},
      {"eAnagrams", "GARDEN\nDANGER\nA place where flowers and vegetables grow\n", 3, "status line"},
      {"catchphrase", "HEAD OVER HEELS\n", 1, "must end with a blank"},
      {"catchphrase", "HEAD  OVER HEELS \n", 1, "two blanks in a row"},
      {"catchphrase", "Head over heels \n", 1, "capitals"},
      {"catchphrase", "QUICK BROWN FOX \n", 1, "12 different characters"},
      {"catchphrase", "EXTRAORDINARY \n", 1, "13 letters"},
      {"catchphrase", "A B A B A B \n", 1, "6 words"},
  };
  for (const auto& c : cases) {
    const auto parsed = parseSource(c.text, kind(c.stem), "src.txt");
    ASSERT_FALSE(parsed.problems.empty()) << c.stem << " should refuse: " << c.reason;
    // One fault may break more than one rule, so only the first problem reported is held to the
    // expected line and reason.
    const auto& p = parsed.problems.front();
    EXPECT_EQ(p.file, "src.txt");
    EXPECT_EQ(p.line, c.line) << c.reason;
    EXPECT_NE(p.reason.find(c.reason), std::string::npos) << "got: " << p.reason;
  }
}

// Records that hand the player their own answer, and sources with blank lines out of place.
TEST(ContentChecks, GiveAwaysAndStrayBlankLinesAreRefusedWithTheRecordNamed) {
  const Refusal cases[] = {
      // The clue names the solution or a word of four letters or more of it, in any form.
      {"mAnagrams", "QUICKSAND\nISDACUQNK\nSand that swallows you\n", 3, "\"SAND\" of the solution"},
      {"mAnagrams", "QUICKSAND\nISDACUQNK\nQuick to swallow you\n", 3, "\"QUICK\" of the solution"},
      {"mAnagrams", "BATHROOM\nMBHOOATR\nRooms with a tub\n", 3, "\"ROOM\" of the solution"},
      {"hAnagrams", "CRYSTALLISED\nYCLTSERLSADI\nFormed into crystals\n", 3, "\"CRYSTAL\""},
      {"eAnagrams", "GARDEN\nDANGER\nWhere a gardener works\n", 3, "holds the solution GARDEN"},
      {"eAnagrams", "SEAHORSE\nOSEARHSE\nA sea horse\n", 3, "holds the solution SEAHORSE"},
      // The letters read the solution round a circle or backwards.
      {"eAnagrams", "PEANUT\nTPEANU\nNut that grows underground\n", 2, "first letters moved to the end"},
      {"eAnagrams", "MELON\nNOLEM\nBig juicy fruit\n", 2, "read backwards; mix them"},
      {"eAnagrams", "HONEY\nENOHY\nMade by bees\n", 2, "read backwards with its first letters"},
      // Two consensus answers share a word, whole or as the end of a compound.
      {"sensus", "Name something you wear on your head\nHat *\nTop hat\nHelmet\nCrown\n", 3,
       "repeats the word \"HAT\" of the answer on line 2"},
      {"sensus", "Name a dessert\nCakes *\nIce cream\nTrifle\nCheesecake\n", 5, "\"CAKE\""},
      {"sensus", "Name a pet\nGoldfish *\nDog\nCat\nTropical fish\n", 5, "\"FISH\""},
      // Blank lines: two in a row, one before the first record, one after the last.
      {"TrueorFalse", "Spiders have eight legs\nt\n\n\nSnails have eight legs\nf\n", 4, "stray blank line"},
      {"TrueorFalse", "\nSpiders have eight legs\nt\n", 1, "stray blank line"},
      {"TrueorFalse", "Spiders have eight legs\nt\n\n", 3, "stray blank line"},
      {"TrueorFalse", "Spiders have eight legs\nt\n\n# a note\n\n\nSnails have eight legs\nf\n", 6,
       "stray blank line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseSource(c.text, kind(c.stem), "src.txt");
    // Unlike the test above, this one wants exactly one problem, so each text must break a single
    // rule and otherwise be sound.
    ASSERT_EQ(parsed.problems.size(), 1u) << parsed.problems[0].reason;
    const auto& p = parsed.problems.front();
    EXPECT_EQ(p.line, c.line);
    EXPECT_NE(p.reason.find(c.reason), std::string::npos) << "got: " << p.reason;
    // A fault inside a record names it; a stray blank line stands between records.
    EXPECT_EQ(p.record, std::string_view(c.reason) == "stray blank line" ? 0 : 1);
  }

  // The record number is the place in the file, and it reaches the build's log.
  const fs::path dir = fs::path(testing::TempDir()) / "palcontent_giveaway";
  // Files left by a run that stopped early would otherwise be read as sources or mistaken for
  // output.
  fs::remove_all(dir);
  fs::create_directories(dir / "src");
  std::ofstream(dir / "src" / "eAnagrams.txt") << good.at("eAnagrams") << "\nPEANUT\nUTPEAN\nA nut\n";
  std::ostringstream log;
  EXPECT_EQ(encodeAll(dir / "src", dir / "out", log), 1);
  EXPECT_NE(log.str().find("eAnagrams.txt:6: error: the letters are the solution with its first "
                           "letters moved to the end; mix them (record 2)"),
            std::string::npos)
      << log.str();
  fs::remove_all(dir);
}

// The give-away rules leave alone what only looks like them.
TEST(ContentChecks, RecordsNearTheGiveAwayRulesPass) {
  // Each text sits just outside a rule. HEARTH and "Heat" share the run HEA, one letter short of
  // four. Read round from its N, PEANUT gives NUTPEA, which NUTAPE is not. Bedroom and Bathroom
  // have the same ending, but no answer there has "room" as a word of its own.
  const std::pair<const char*, std::string> cases[] = {
      // Three-letter words stand inside too many solutions to count ("Pet" in CARPET).
      {"eAnagrams", "CARPET\nPECRAT\nPet hair lands on it\n"},
      // A clue word that only shares letters with the solution, not a run of four.
      {"eAnagrams", "HEARTH\nTHREAH\nHeat comes from it\n"},
      // A scramble that keeps a run of the solution but does not read round it.
      {"eAnagrams", "PEANUT\nNUTAPE\nGrows underground\n"},
      // Short solutions: every order of three letters reads round the word.
      {"eAnagrams", "CAT\nTCA\nPurring pet\n"},
      // Answers that share letters but no word: a plural is not a word of its own ("Planes" and
      // "Planets"), nor is a short end ("Train" and "Rain"), nor "The" or a two-letter word.
      {"sensus", "Name something in the sky\nPlanets *\nPlanes\nRain\nA cloud\n"},
      {"sensus", "Name a word that rhymes with main\nRain *\nTrain\nDrain\nChain\n"},
      {"sensus", "Name a famous band\nThe Beatles *\nQueen\nThe Rolling Stones\nABBA\n"},
      // A comment may stand between blank lines.
      {"TrueorFalse", "# spiders\nSpiders have eight legs\nt\n\n# snails\n\nSnails have eight legs\nf\n"},
      {"sensus", "Name a room\nKitchen *\nBedroom\nBathroom\nLounge\n"},
  };
  for (const auto& [stem, text] : cases) {
    const auto parsed = parseSource(text, kind(stem), "src.txt");
    EXPECT_TRUE(parsed.problems.empty()) << text << " refused: " << parsed.problems[0].reason;
  }
}

TEST(ContentChecks, RepeatsAcrossFilesAreFoundWhateverTheirCaseBlanksAndPunctuation) {
  struct Case {
    const char* firstStem;
    std::string first;
    const char* secondStem;
    std::string second;
    int line;  // 0 = no repeat
    const char* reason;
  } cases[] = {
      {"easy", good.at("easy"), "hard", "which planet is nearest  the sun\nVenus *\nMercury\nMars\nEarth\n", 1,
       "the same question as at easy.txt:1"},
      {"medium", good.at("easy"), "TrueorFalse", "Which planet is nearest the Sun.\nt\n", 1, "question"},
      {"sensus", good.at("sensus"), "easy",
       "Name something people take to the beach!\nTowel *\nSand\nHat\nBall\n", 1, "question"},
      {"eAnagrams", good.at("eAnagrams"), "mAnagrams", "OLD\nLOD\nAged\n\nGarden\nDANGER\nAnother\n", 5,
       "the same solution as at eAnagrams.txt:1"},
      {"eAnagrams", good.at("eAnagrams"), "hAnagrams", "GARDENS\nDANGERS\nPlaces for flowers\n", 0, ""},
      {"easy", good.at("easy"), "medium", "Which planet is nearest Mars?\nPhobos *\nDeimos\nIo\nEuropa\n", 0, ""},
      // Kinds of different groups may share a text: an anagram solution is not a question...
      {"TrueorFalse", "Garden\nt\n", "eAnagrams", good.at("eAnagrams"), 0, ""},
      // ...but a catchphrase that is an anagram solution, in whichever file, gives one away.
      {"eAnagrams", good.at("eAnagrams"), "catchphrase", "HEAD OVER HEELS \n\nGAR DEN \n", 3,
       "the phrase stands as the anagram solution at eAnagrams.txt:1"},
      {"hAnagrams", "SUNFLOWER\nWOLFNUSER\nTall yellow bloom\n", "catchphrase", "SUNFLOWER \n", 1,
       "anagram solution at hAnagrams.txt:1"},
      {"mAnagrams", "SEAHORSE\nOSEARHSE\nUpright sea fish\n", "catchphrase", "SEA HORSE \n", 1,
       "anagram solution at mAnagrams.txt:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.secondStem) + ": " + c.second);
    const auto a = parseSource(c.first, kind(c.firstStem), std::string(c.firstStem) + ".txt");
    // The lower-case phrase breaks a catchphrase rule of its own; the repeat is still found.
    const auto b = parseSource(c.second, kind(c.secondStem), std::string("dir/") + c.secondStem + ".txt");
    // The parses are passed by address, so a and b must outlive the call. The repeat is expected
    // in the second source under its full path, while the reason names the first by its file name.
    const auto repeats =
        repeatsAcrossFiles({{&kind(c.firstStem), std::string(c.firstStem) + ".txt", &a},
                            {&kind(c.secondStem), std::string("dir/") + c.secondStem + ".txt", &b}});
    // These cases end here, because the checks below index repeats[0].
    if (c.line == 0) {
      EXPECT_TRUE(repeats.empty()) << repeats[0].reason;
      continue;
    }
    ASSERT_EQ(repeats.size(), 1u);
    EXPECT_EQ(repeats[0].file, std::string("dir/") + c.secondStem + ".txt");
    EXPECT_EQ(repeats[0].line, c.line);
    EXPECT_NE(repeats[0].reason.find(c.reason), std::string::npos) << repeats[0].reason;
  }
}

TEST(ContentEncoding, ARepeatAcrossFilesStopsTheBuild) {
  const fs::path dir = fs::path(testing::TempDir()) / "palcontent_repeat";
  fs::remove_all(dir);
  fs::create_directories(dir / "src");
  std::ofstream(dir / "src" / "easy.txt") << good.at("easy");
  std::ofstream(dir / "src" / "hard.txt") << "Which is red?\nBlood *\nSky\nGrass\nSnow\n\n"
                                          << "WHICH PLANET IS NEAREST THE SUN?\nMercury *\nVenus\nMars\nPluto\n";
  std::ostringstream log;
  EXPECT_EQ(encodeAll(dir / "src", dir / "out", log), 1);
  // Even the output directory must not appear, so a refused build leaves nothing that could pass
  // for its result.
  EXPECT_FALSE(fs::exists(dir / "out"));
  EXPECT_NE(log.str().find("hard.txt:7: error: the same question as at easy.txt:1"), std::string::npos)
      << log.str();
  fs::remove_all(dir);
}

// Positions are measured from the centre of the panel. Five letters at pitch 30 span four steps,
// so PARIS runs from -60 to 60.
TEST(ContentChecks, AnswerGlyphsFollowThePanelLayout) {
  auto xs = [](std::string_view a) {
    std::vector<double> out;
    for (const auto& g : answerGlyphs(a)) out.push_back(g.x);
    return out;
  };
  EXPECT_EQ(xs("PARIS"), (std::vector<double>{-60, -30, 0, 30, 60}));
  // Sixteen letters centred at pitch 26 would start at -15 * 13 = -195; the layout starts such a
  // word ten further left.
  EXPECT_EQ(answerGlyphs("ABCDEFGHIJKLMNOP").front().x, -205);  // one long word, pitch 26
  EXPECT_TRUE(answerGlyphs("").empty());

  // 6, 6, 2 and 7 letters: two words centred above, two below.
  const auto g = answerGlyphs("ABCDEF GHIJKL MN OPQRSTU");
  // A blank makes no glyph but takes up a place. The upper line has 6 + 1 + 6 = 13 places, so it
  // runs from -12 * 15 = -180 to 180, and its last letter is g[11]. The lower line has 2 + 1 + 7 =
  // 10 places and runs from -135 to 135, from g[12] to g[20].
  ASSERT_EQ(g.size(), 21u);
  EXPECT_EQ(g[0].y, -20);
  EXPECT_EQ(g[0].x, -180);
  EXPECT_EQ(g[11].x, 180);
  EXPECT_EQ(g[12].y, 20);
  EXPECT_EQ(g[12].x, -135);
  EXPECT_EQ(g[20].x, 135);

  // A first word of 14 letters or more goes to the lower line at the narrow pitch.
  const auto low = answerGlyphs("ABCDEFGHIJKLMN OP");
  EXPECT_EQ(low.front().y, 20);
  // Seventeen places, counting the blank, give -16 * 15 + 40 = -200. The start is worked out with
  // half of the usual pitch of 30, although the letters then stand 24 apart.
  EXPECT_EQ(low.front().x, -(17 - 1) * 15 + 40);
  EXPECT_EQ(low[1].x - low[0].x, 24);
}

TEST(ContentChecks, AnswerLengthLimitFollowsThePanelEdges) {
  struct Case {
    const char* answer;
    bool fits;
  } cases[] = {
      {"ABCDEFGHIJKLM", true},        // 13 on one line
      {"ABCDEFGHIJKLMNO", true},      // one word of 15 at pitch 26
      {"ABCDEFGHIJKLMNOP", false},    // 16: the first glyph overhangs the left edge
      {"ABCDEFGHIJKL ABCDEFGHIJKLM", true},  // two lines of 12 and 13
      {"A B C D E F G H", false},     // six words or more are not centred
  };
  for (const auto& c : cases) {
    // The mark goes on the answer under test, and the other answers are single different letters,
    // so that a refusal can come only from the length or layout of that answer.
    const std::string text = "Pick one\n" + std::string(c.answer) + " *\nX\nY\nZ\n";
    const auto parsed = parseSource(text, kind("easy"), "easy.txt");
    EXPECT_EQ(parsed.problems.empty(), c.fits) << c.answer;
  }
}

// The first half checks that one bad record also holds back the sound one before it; the second
// half mends the source in the same directory and expects a full set of output.
TEST(ContentEncoding, WritesNothingWhenARecordIsRefused) {
  const fs::path dir = fs::path(testing::TempDir()) / "palcontent_encode";
  fs::remove_all(dir);
  fs::create_directories(dir / "src");
  std::ofstream(dir / "src" / "easy.txt") << good.at("easy") << "\n" << "Which is red?\nBlood\nSky\nGrass\nSnow\n";
  std::ostringstream log;
  EXPECT_EQ(encodeAll(dir / "src", dir / "out", log), 1);
  EXPECT_FALSE(fs::exists(dir / "out"));
  EXPECT_NE(log.str().find("easy.txt:7: error:"), std::string::npos) << log.str();

  // Mended, it ships: missing kinds as empty containers, the counts in currentTotals.txt.
  const std::string mended = "Which is red?\nBlood *\nSky\nGrass\nSnow\n";
  // Opening the file for output truncates it, so the mended source replaces the refused one.
  std::ofstream(dir / "src" / "easy.txt") << good.at("easy") << "\n" << mended;
  std::ofstream(dir / "src" / "sensus.txt") << good.at("sensus");
  std::ofstream(dir / "src" / "catchphrase.txt") << good.at("catchphrase");
  // Emptied so that the warning looked for below can come only from the second run.
  log.str("");
  ASSERT_EQ(encodeAll(dir / "src", dir / "out", log), 0) << log.str();
  // The blank line between the records is not content, and decoding leaves out the last newline,
  // hence the joined length less one.
  EXPECT_EQ(decodeToLineFile(json::parse(readFile(dir / "out" / "easy.json"))).size(),
            std::string(good.at("easy") + mended).size() - 1);
  // No hard.txt was written, so this kind gets a container with no lines and a warning, and the
  // build still returns 0.
  EXPECT_EQ(json::parse(readFile(dir / "out" / "hard.json"))["lineCount"], 0);
  EXPECT_NE(log.str().find("hard.txt: warning"), std::string::npos);
  const auto totals = readLines(dir / "out" / "currentTotals.txt");
  ASSERT_EQ(totals.size(), 16u);
  // The list counts from 0, so totals[1] is the second line of the file.
  EXPECT_EQ(totals[1], "2");  // easy
  EXPECT_EQ(totals[3], "0");  // medium
  EXPECT_EQ(totals[7], "1");  // catchphrase
  fs::remove_all(dir);
}

// Compares the shipped files with a fresh parse of their sources by counts of lines and records,
// so adding or removing a record calls for encoding the resources again.
TEST(ShippedContent, TotalsAndContainersMatchTheSources) {
  const fs::path res = PALVIRON_RES_DIR;
  const auto totals = readLines(res / "currentTotals.txt");
  ASSERT_EQ(totals.size(), 16u);
  for (const auto& k : kinds()) {
    const fs::path src = fs::path(PALCONTENT_SOURCE_DIR) / (std::string(k.stem) + ".txt");
    // A kind without a source file is parsed as empty text, which matches a shipped container with
    // a lineCount of 0.
    const auto parsed = parseSource(fs::exists(src) ? readFile(src) : "", k, src.string());
    EXPECT_TRUE(parsed.problems.empty()) << k.stem;
    const auto container = json::parse(readFile(res / (std::string(k.stem) + ".json")));
    EXPECT_EQ(container["lineCount"], parsed.records.size() * k.linesPerRecord) << k.stem;
    // totalsLine counts from 1, and 0 marks a kind with no line in the totals file; without this
    // test the index would fall below the start of the list.
    if (k.totalsLine > 0) {
      EXPECT_EQ(totals[k.totalsLine - 1], std::to_string(parsed.records.size())) << k.stem;
    }
  }
}

TEST(CluePaths, CurvePassesThroughItsWaypointsAtEvenSteps) {
  const std::vector<paldata::Point> through{{240, 743}, {310, 590}, {469, 504}, {953, 504}};
  const auto pts = paldata::smoothPath(through, 30);
  EXPECT_EQ(pts.front().x, 240);
  EXPECT_EQ(pts.back().y, 504);
  for (const auto& w : through) {
    double nearest = 1e9;
    for (const auto& p : pts) nearest = std::min(nearest, std::hypot(p.x - w.x, p.y - w.y));
    // With points 30 apart, a waypoint on the curve lies about 15 at most from the nearest one, so
    // a larger distance means that the curve misses it.
    EXPECT_LT(nearest, 15) << w.x << "," << w.y;
  }
  // The last step is checked as well, so a short remainder at the end of the curve would fail.
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const double step = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    EXPECT_NEAR(step, 30, 3) << "step " << i;
  }
}

// In turn: points before any path, an unknown word, a path with a single point, an odd count of
// coordinates, and a file name that leaves the directory. The single point is reported at the line
// of its path, not at the line of the point.
TEST(CluePaths, BadSourcesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"through 1 2\n", 1},
      {"path a.json\nthrough 1 2\nbend 3 4\n", 3},
      {"path a.json\nthrough 1 2\n", 1},
      {"path a.json\nthrough 1 2 3\n", 2},
      {"path ../a.json\n", 1},
  };
  for (const auto& c : cases) {
    try {
      paldata::parsePaths(c.text);
      // Reached only when parsePaths returns normally. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const paldata::SourceError& e) {
      EXPECT_EQ(e.line, c.line) << c.text << ": " << e.what();
    }
  }
}

TEST(ShippedData, TheTenCluePathsAreFlightsAcrossTheScreen) {
  const fs::path res = PALVIRON_RES_DIR;
  std::vector<std::string> files{"catchCluePath.json"};
  // The test round in mechanics_round.cpp builds these same names from the number of clue tokens
  // held, so a renamed file has to be changed there too.
  for (int i = 1; i <= 3; ++i) files.push_back("anagramCluePath" + std::to_string(i) + ".json");
  for (int i = 1; i <= 6; ++i) files.push_back("questionCluePath" + std::to_string(i) + ".json");
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    const auto path = json::parse(readFile(res / f));
    ASSERT_TRUE(path.is_array());
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[0]["y"], 743) << "starts on the clue tokens";
    for (std::size_t i = 0; i < path.size(); ++i) {
      ASSERT_TRUE(path[i]["x"].is_number() && path[i]["y"].is_number());
      EXPECT_TRUE(path[i]["x"] >= 0 && path[i]["x"] <= 1422 && path[i]["y"] >= 0 && path[i]["y"] <= 800);
      if (i > 0) {  // no two points alike, so the token always has a heading
        const double dx = path[i]["x"].get<double>() - path[i - 1]["x"].get<double>();
        const double dy = path[i]["y"].get<double>() - path[i - 1]["y"].get<double>();
        EXPECT_GT(std::hypot(dx, dy), 10);
      }
    }
  }
}

// Each table is a block of 30 lines: ten scores, ten levels, then ten names. For the second table,
// row 3 has its score at index 32, its level at 42 and its name at 52.
TEST(ShippedData, PlayersTableFollowsTheLineMap) {
  const auto lines = readLines(fs::path(PALVIRON_RES_DIR) / "players.txt");
  ASSERT_GE(lines.size(), 95u);
  for (int table = 0; table < 3; ++table) {
    const int base = table * 30;
    for (int i = 0; i < 10; ++i) {
      const long score = std::stol(lines[base + i]);
      const long level = std::stol(lines[base + 10 + i]);
      const auto& name = lines[base + 20 + i];
      if (i > 0) {
        // Scores may be equal but must not rise down the table; the first row has none above it to
        // compare with.
        EXPECT_LE(score, std::stol(lines[base + i - 1])) << "table " << table << " row " << i + 1;
      }
      EXPECT_TRUE(level >= 1 && level <= 21) << level;
      EXPECT_TRUE(!name.empty() && name.size() <= 13) << name;
    }
  }
  // The three tables fill indexes 0 to 89 and these four names stand at 91 to 94, which is why at
  // least 95 lines are required above.
  for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(lines[91 + slot].empty());
}

TEST(ShippedData, StartUpFilesHoldWhatTheFirstBuildReads) {
  const fs::path res = PALVIRON_RES_DIR;
  // An exact match, so even a newline after the digit would fail.
  EXPECT_EQ(readFile(res / "new.txt"), "0");
  EXPECT_GT(std::stoi(readLines(res / "totalPuzzles.txt").back()), 0);
  const auto counts = readLines(res / "wordsearch" / "count.txt");
  ASSERT_GE(counts.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_GT(std::stoi(counts[i]), 0);
  EXPECT_FALSE(readLines(res / "dreamlo.txt").empty());

  const auto board = json::parse(readFile(res / "dreamScores.json"));
  const auto& entries = board["dreamlo"]["leaderboard"]["entry"];
  ASSERT_TRUE(entries.is_array());
  ASSERT_FALSE(entries.empty());
  // Stands for "no entry read yet", so the first score is not compared.
  long last = -1;
  for (const auto& e : entries) {
    for (const char* field : {"name", "score", "seconds", "text"}) EXPECT_TRUE(e.contains(field)) << field;
    // Scores are stored as JSON strings; a bare number would make get throw and fail the test.
    // Equal scores are accepted in the order below.
    const long score = std::stol(e["score"].get<std::string>());
    if (last >= 0) {
      EXPECT_LE(score, last) << "entries stand in rank order";
    }
    last = score;
  }
}
