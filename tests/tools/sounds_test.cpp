// The sound generator: what its recipes refuse, and what a rendered sound is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "sounds/recipe.h"
#include "sounds/render.h"

namespace {

using sounds::Audio;
using sounds::RecipeError;

// A small instrument set most fixtures share, on lines 1 to 9.
const std::string kHead =
    "tempo 120\n"                        // 1
    "instrument lead\n"                  // 2
    "  osc triangle\n"                   // 3
    "  env attack=5ms release=100ms\n"   // 4
    "end\n"                              // 5
    "instrument drums\n"                 // 6
    "  kit\n"                            // 7
    "end\n"                              // 8
    "\n";                                // 9

// Follows a sound from recipe text through compile to a score, through render to samples, and
// through the encoder to an Ogg file that is read back. Faulty recipes must stop at compile with
// the file, line and wording given by their case. Rendered audio is judged by numbers: its frame
// count, its loudness over a stretch of frames, its highest peak against the shared ceiling, and
// for a loop the jump from the last sample to the first.
struct Refusal {
  const char* what;
  std::string text;
  // Counted from 1 over the whole text. The shared head takes nine lines, so a case's own first
  // line is 10.
  int line;
  const char* says;
};

TEST(SoundRecipe, RefusesWithFileAndLine) {
  const std::vector<Refusal> cases = {
      {"unknown command", kHead + "tempi 90\n", 10, "unknown command 'tempi'"},
      {"overfull bar", kHead + "pattern a\n  C4/2 D4/2 |\n  E4/2 F4/4 G4/2 |\nend\ntrack lead: a\n", 12,
       "bar 2 of pattern 'a' holds 5 beats; a bar is 4"},
      {"pattern ends inside a bar", kHead + "pattern a\n  C4/1 | D4/2\nend\ntrack lead: a\n", 11, "ends 2 beats into a bar"},
      {"track shorter than the loop", kHead + "loop 4\npattern a\n  C4/1 |\nend\ntrack lead: a*3\n", 14,
       "lasts 12 beats; the loop is 16 beats (4 bars)"},
      {"missing pattern", kHead + "track lead: verse\n", 10, "no pattern 'verse'"},
      {"missing instrument", kHead + "notes piano: C4\n", 10, "no instrument 'piano'"},
      {"unreadable note", kHead + "notes lead: C4/8 H4\n", 10, "cannot read the note 'H4'"},
      {"unreadable length", kHead + "notes lead: C4/7\n", 10, "cannot read the length '7'"},
      {"drum piece on a pitched instrument", kHead + "pattern a\n  C4/4\n  kick/4\nend\ntrack lead: a\n", 12,
       "'kick' is a drum piece but instrument 'lead' plays pitches"},
      {"pitch on a kit", kHead + "notes drums: kick/8 C4/8\n", 10, "'C4' is not a drum piece"},
      {"grid rows of different lengths", kHead + "pattern b grid=4\n  kick X...X...X...X...\n  hat  x.x.x.x.x.x.x.x\nend\n",
       12, "row has 15 steps, the rows above have 16"},
      {"instrument without end", "tempo 90\ninstrument pad\n  osc saw\n", 2, "instrument 'pad' has no 'end'"},
      {"instrument without sound", kHead + "instrument pad\n  gain 0.5\nend\nnotes pad: C4\n", 10, "has no osc"},
      {"unknown option", kHead + "instrument pad\n  osc saw ratio=2 colour=red\nend\n", 11, "'colour=red' is not an option"},
      {"value out of range", kHead + "peak -0.5dB\n", 10, "peak must be from -40 to -1"},
      {"pattern defined twice", kHead + "pattern a\n  C4/1\nend\npattern a\n  D4/1\nend\n", 13,
       "pattern 'a' is already defined at line 10"},
      {"a loop with a tempo ramp", "tempo 90 to 120\nloop 2\ninstrument a\n  osc sine\nend\nnotes a: C4/1 C4/1 C4/1 C4/1 C4/1 C4/1 C4/1 C4/1\n",
       2, "a loop keeps one tempo"},
  };
  // The failure for an accepted recipe doesn't end the test, so the remaining cases still run.
  for (const auto& c : cases) {
    try {
      sounds::compile(c.text, "case.recipe");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const RecipeError& e) {
      EXPECT_EQ(e.file(), "case.recipe") << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
      // rfind with position 0 can match just at the start, so the message has to begin with the
      // file and line, as in "case.recipe:10: ".
      EXPECT_EQ(std::string(e.what()).rfind("case.recipe:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(SoundRecipe, ErrorsInAnIncludeNameTheIncludedFile) {
  // Stands in for reading from disk: it returns the included text together with the name that
  // errors in it must carry. The fault is sustain=2 on the third line of that text.
  auto loader = [](const std::string& name) {
    return std::make_pair(std::string("instrument bass\n  osc sine\n  env sustain=2\nend\n"), name);
  };
  try {
    sounds::compile("tempo 100\ninclude kit.inc\nnotes bass: C2\n", "song.recipe", loader);
    FAIL() << "accepted";
  } catch (const RecipeError& e) {
    EXPECT_EQ(e.file(), "kit.inc");
    EXPECT_EQ(e.line(), 3);
  }
}

// Loudness over frames from up to, but not including, to. Samples of the channels lie interleaved,
// so frame numbers are multiplied by the channel count, and the mean is taken over the channels
// together. An empty range gives 0, because the divisor is kept at 1 or more.
double rms(const Audio& a, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from * a.channels; i < to * a.channels; ++i) sum += static_cast<double>(a.samples[i]) * a.samples[i];
  return std::sqrt(sum / std::max<size_t>(1, (to - from) * a.channels));
}

TEST(SoundRender, OneShotHasItsLengthAndPeaksBelowTheCeiling) {
  const std::string recipe = kHead +
                             "length 400ms\n"
                             "echo time=90ms feedback=0.4 mix=0.5\n"
                             "notes lead: C5/16 E5 G5 C6/8\n"
                             "notes drums: kick/8 snare/8\n";
  sounds::Score score = sounds::compile(recipe, "blip.recipe");
  Audio a = sounds::render(score);
  EXPECT_EQ(a.channels, 1);
  EXPECT_EQ(a.frames(), 17640u);  // 0.4 s at 44.1 kHz, though the echo rings on past it
  // Rules out a silent result, which would meet the length and ceiling checks as well.
  EXPECT_GT(rms(a, 0, a.frames()), 0.03);
  EXPECT_LE(sounds::peakOf(a), sounds::kCeiling);
  // The peak has to land in the upper half below the ceiling, so a render that is merely very
  // quiet fails too.
  EXPECT_GT(sounds::peakOf(a), 0.5 * sounds::kCeiling);
  // The samples must match exactly, so rendering may neither change the score in a way that
  // affects the next render nor depend on something that differs from run to run.
  EXPECT_EQ(sounds::render(score).samples, a.samples) << "two renders of one recipe differ";
}

// The last bar strikes a loud, long note and the first beat is a rest: whatever rings past the
// end must be heard over the start, and the join must be as smooth as the rest of the piece.
const std::string kLoop = kHead +
                          "loop 2\n"
                          "instrument pad\n"
                          "  osc sine\n"
                          "  osc triangle ratio=0.5\n"
                          "  env attack=10ms sustain=0.9 release=1.2s\n"
                          "  echo time=/8 feedback=0.5 mix=0.4\n"
                          "  pan 0.3\n"
                          "end\n";

TEST(SoundRender, LoopHasItsBarsAndJoinsWithoutAJump) {
  std::string recipe = kLoop;
  // The closing chord lasts to the end of bar 2, and its release of 1.2 s is 2.4 beats at tempo
  // 120, well into the next pass.
  recipe += "pattern a\n  r/4 C4/4 E4/4 G4/4 | r/2 [A3 C4 E4]/2 |\nend\ntrack pad: a\n";
  // Sixteen steps make a bar, four to a beat, and the first X is on the fifth step. The drums are
  // therefore silent on beat one as well, and sound found there must have carried over from the
  // end.
  recipe += "pattern d grid=4\n  kick ....X...X...X...|X...X...X...X...\nend\ntrack drums: d\n";
  Audio a = sounds::render(sounds::compile(recipe, "loop.recipe"));
  // The seam check below indexes the samples as pairs, which holds for two channels alone.
  ASSERT_EQ(a.channels, 2);
  EXPECT_EQ(a.frames(), 176400u);  // 2 bars of 4 beats at 120 = 4 s
  EXPECT_LE(sounds::peakOf(a), sounds::kCeiling);
  EXPECT_GT(rms(a, 0, a.frames()), 0.05);

  const size_t n = a.frames();
  // 2205 frames are the first 0.05 s, well within the opening rest of 0.5 s.
  EXPECT_GT(rms(a, 0, 2205), 0.01) << "the last chord's release is missing from the start";
  for (int c = 0; c < 2; ++c) {
    std::vector<double> steps;
    // The jumps between neighbouring samples of one channel, which serve as the measure for the
    // join.
    for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(a.samples[i * 2 + c] - a.samples[(i - 1) * 2 + c]));
    std::sort(steps.begin(), steps.end());
    // The value at 99.9 percent of the sorted jumps: of 176399 the index is 176222, leaving 176
    // larger ones. This lets the few sharpest attacks drop out, so they can't raise the limit for
    // the join.
    double typical = steps[steps.size() * 999 / 1000];
    // In a repeat the first frame follows the last one directly, so this is the jump a listener
    // would get there.
    double seam = std::abs(a.samples[c] - a.samples[(n - 1) * 2 + c]);
    EXPECT_LE(seam, 2 * typical) << "channel " << c;
  }
}

TEST(SoundEncode, DecodedFileKeepsLengthAndCeiling) {
  // A square chord pushed to the ceiling is what makes a lossy codec overshoot.
  std::string recipe =
      "instrument buzz\n  osc square\n  osc saw ratio=1.5\n  env attack=1ms sustain=1 release=10ms\nend\n"
      "peak -1dB\nlength 700ms\nnotes buzz: [C3 G3 C4 E4]/2\n";
  Audio a = sounds::render(sounds::compile(recipe, "buzz.recipe"));
  auto path = (std::filesystem::temp_directory_path() / "palsounds_test_buzz.ogg").string();
  // Writes the file at path and returns the audio as decoded. That result is compared below with a
  // separate reading of the same file.
  Audio decoded = sounds::encodeChecked(a, path, 0.3f);
  Audio reread = sounds::readOgg(path);
  // Removed before the checks, so a failed expectation doesn't leave the file behind.
  std::filesystem::remove(path);
  // Encoding may not add or drop frames; padding at either end would show here.
  EXPECT_EQ(reread.frames(), a.frames());
  EXPECT_EQ(reread.channels, 1);
  EXPECT_LE(sounds::peakOf(reread), sounds::kCeiling);
  // The peak must also stay above 0.8 of the ceiling, so keeping under it by turning the sound far
  // down is not enough.
  EXPECT_GT(sounds::peakOf(reread), 0.8 * sounds::kCeiling);
  // Exact equality shows that the returned audio is what the file on disk really holds.
  EXPECT_EQ(decoded.samples, reread.samples);
}

}  // namespace
