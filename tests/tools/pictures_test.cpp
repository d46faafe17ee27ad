// The picture generator: what its recipe reader refuses, and what a family writes.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <array>
#include <vector>

#include "build.h"
#include "corridor.h"
#include "recipe.h"

namespace fs = std::filesystem;

namespace {

// Drives the picture generator along two paths. The recipe tests hand text straight to the parser
// and expander and look at the error raised or at the finished drawing operations, while the
// corridor test draws into a bare pixel buffer. The PictureFamily tests write a recipe into a
// temporary directory, run a whole build over it and open the PNG files that come out. Several of
// them build twice or more in that directory, because the files and digests left by one build
// decide what the next one draws again.
const char* kFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";

// One faulty recipe and the error it must raise. The reason needs to be just a part of the
// message, so a fixture can leave out whatever surrounds it.
struct Refusal {
  const char* name;
  const char* text;
  int line;
  const char* reason;
};

// Reads and expands one recipe text; returns the error it raised, if any.
std::optional<pics::RecipeError> refusalOf(const std::string& text) {
  // Parsing and expanding share one try block because a fault may surface in either step. An
  // exception of another type passes through and fails the test.
  try {
    pics::expandRecipes({pics::parseRecipe(text, "t.recipe")});
  } catch (const pics::RecipeError& e) {
    return e;
  }
  return std::nullopt;
}

TEST(PictureRecipes, RefusesFaultsWithFileLineAndReason) {
  const Refusal cases[] = {
      {"unknown command", "picture a.png 4 4\n  fill #000000\n  sparkle 1 2\nend\n", 3, "unknown command 'sparkle'"},
      {"bad colour", "picture a.png 4 4\n  fill #12345G\nend\n", 2, "bad colour \"#12345G\""},
      {"short colour", "picture a.png 4 4\n  let c #FFF\n  fill $c\nend\n", 2, "bad colour \"#FFF\""},
      {"no colour, inside a define", "define dot c\n  circle 1 1 1 $c\nend\npicture a.png 4 4\n  use dot red\nend\n", 2,
       "\"red\" is not a colour or gradient (used from t.recipe:5)"},
      {"picture without end", "# frame\npicture a.png 4 4\n  fill #000000\n", 2, "picture without end"},
      {"loop without end", "for i in 1..3\npicture a$i.png 4 4\nend\n", 1, "for without end"},
      {"end without block", "picture a.png 4 4\nend\nend\n", 3, "'end' without an open block"},
      {"drawing outside a picture", "circle 1 1 1 #000000\n", 1, "outside a picture"},
      {"wrong number of values", "picture a.png 4 4\n  circle 1 1 #000000\nend\n", 2, "takes 4 values, got 3"},
      {"unknown option", "picture a.png 4 4\n  rect 0 0 4 4 #000000 blur=3\nend\n", 2, "unknown option 'blur'"},
      {"path leaving the resource directory", "picture ../a.png 4 4\nend\n", 1, "inside the resource directory"},
      {"missing parameter", "define dot x y\n  circle $x $y 1 #000000\nend\npicture a.png 4 4\n  use dot 1\nend\n", 5,
       "dot needs a value for y"},
      {"same picture twice", "for i in 1..2\n  picture a.png 4 4\n  end\nend\n", 2, "picture a.png is also drawn at t.recipe:2"},
      {"corridor cell missing", "picture a.jpg 4 4\n  corridor \"### ### ### #.\"\nend\n", 2, "needs twelve cells, got 11"},
      {"corridor cell unknown", "picture a.jpg 4 4\n  corridor \"### #?# ### #.#\"\nend\n", 2, "unknown cell '?'"},
      {"corridor eye in a wall", "picture a.jpg 4 4\n  corridor \"### ### ### ###\"\nend\n", 2, "own cell must be open"},
      {"corridor step too far", "picture a.jpg 4 4\n  corridor \"### ### #.# #.#\" step=1.5\nend\n", 2, "from 0 to 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = refusalOf(c.text);
    // Ends the whole test at the first recipe that is accepted, because the checks below read
    // through the optional.
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->file, "t.recipe");
    EXPECT_EQ(e->line, c.line);
    EXPECT_NE(e->reason.find(c.reason), std::string::npos) << e->reason;
  }
}

TEST(PictureRecipes, UseBindsParametersAndDefaultsAndSubstitutesArithmetic) {
  auto jobs = pics::expandRecipes({pics::parseRecipe(
      "define dot x r=2\n  circle {x * 2} 5 $r #102030\nend\n"
      "picture p.png 10 10\n  use dot 3\n  use dot 4 r=1\n  text 5 5 8 white \"N{2 + 3}\"\nend\n",
      "t.recipe")});
  ASSERT_EQ(jobs.size(), 1u);
  const auto& ops = jobs[0].ops;
  ASSERT_EQ(ops.size(), 3u);
  // With x=3 the expression {x * 2} gives 6 and r falls back to its default 2; the second use
  // gives 8 and overrides r with 1. The values are compared as text, so a result written as 6.0
  // would fail.
  EXPECT_EQ(ops[0].args, (std::vector<std::string>{"6", "5", "2", "#102030"}));
  EXPECT_EQ(ops[1].args, (std::vector<std::string>{"8", "5", "1", "#102030"}));
  // The quoted text is the last argument, and braces are worked out inside it as well: N{2 + 3}
  // becomes N5.
  EXPECT_EQ(ops[2].args.back(), "N5");
}

// Gives a test its own recipe, resource and digest directories, removed afterwards. A test writes
// a recipe, calls build(), and may repeat both; the output directories stay the same in between,
// which is what makes redrawing observable.
class PictureFamily : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of one another's files.
  fs::path dir = fs::temp_directory_path() / ("palpictures-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir / "recipes"); }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces the former recipe. The stream is a temporary, so the file is closed and fully written
  // when the statement ends, before build() reads it.
  void writeRecipe(const std::string& text) { std::ofstream(dir / "recipes" / "faces.recipe") << text; }
  pics::BuildResult build() {
    pics::BuildOptions o{(dir / "res").string(), kFont, (dir / "digests").string(), 2, false};
    return pics::buildPictures(pics::findRecipes({(dir / "recipes").string()}), o);
  }
  // Makes 61 pictures, numbered 0 to 60, of which just number 7 takes the given colour. Changing
  // the argument therefore changes one picture's drawing although the whole recipe file is
  // rewritten. The text is six lines long, which fixes the line numbers of whatever a test
  // appends.
  static std::string family(const std::string& colourOfSeven) {
    return "for i in 0..60\n"
           "  picture images/face-$i.png 48 40\n"
           "    circle 24 20 18 {i == 7 ? '" + colourOfSeven + "' : '#22D3EE'}\n"
           "    text 24 20 16 white \"$i\"\n"
           "  end\n"
           "end\n";
  }
};

TEST_F(PictureFamily, WritesEveryMemberAtTheDeclaredSizeAndRedrawsOnlyWhatChanged) {
  writeRecipe(family("#22D3EE"));
  auto first = build();
  EXPECT_EQ(first.drawn, 61);
  for (int i = 0; i <= 60; ++i) {
    fs::path p = dir / "res" / "images" / ("face-" + std::to_string(i) + ".png");
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    // Cairo returns an error surface rather than null for a file it can't read, so a picture that
    // was not written shows up in the status.
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << p;
    EXPECT_EQ(cairo_image_surface_get_width(s), 48) << p;
    EXPECT_EQ(cairo_image_surface_get_height(s), 40) << p;
    cairo_surface_destroy(s);
  }

  // Nothing has changed since the first build, so the 61 pictures must be recognised as current
  // and none drawn.
  auto again = build();
  EXPECT_EQ(again.drawn, 0);
  EXPECT_EQ(again.upToDate, 61);

  writeRecipe(family("#EF4444"));
  // Face 30 keeps its recipe and loses its file, while face 7 keeps its file and gets a new
  // colour. The two drawings expected below come from these two separate reasons.
  fs::remove(dir / "res" / "images" / "face-30.png");
  auto changed = build();
  EXPECT_EQ(changed.drawn, 2);  // the member whose recipe changed, and the one whose file went
  EXPECT_TRUE(fs::exists(dir / "res" / "images" / "face-30.png"));
}

// The workers draw in processes of their own: a fault that shows only while drawing comes back
// with its recipe line, and the pictures drawn before it are not drawn again after the mend.
TEST_F(PictureFamily, AFaultWhileDrawingNamesItsLineAndKeepsWhatWasDrawn) {
  // Puts one more picture after the family, with its path command as the part that varies.
  auto recipe = [](const std::string& pathOfLast) {
    return family("#22D3EE") + "picture images/z-last.png 40 40\n  path none \"" + pathOfLast +
           "\" stroke=white width=2\nend\n";
  };
  writeRecipe(recipe("M 4 4 K 9 9"));
  try {
    build();
    ADD_FAILURE() << "an unknown path command must be refused";
  } catch (const pics::RecipeError& e) {
    EXPECT_EQ(e.line, 8);
    EXPECT_NE(e.reason.find("unknown command 'K'"), std::string::npos) << e.reason;
    EXPECT_NE(e.file.find("faces.recipe"), std::string::npos) << e.file;
  }
  writeRecipe(recipe("M 4 4 L 30 30"));
  auto mended = build();
  // 61 faces and the last picture make 62. How many faces were finished before the fault is left
  // open, so the sum is fixed and the share found current has just a lower bound.
  EXPECT_EQ(mended.drawn + mended.upToDate, 62);
  EXPECT_GE(mended.upToDate, 1) << "pictures drawn before the fault keep their digests";
  EXPECT_TRUE(fs::exists(dir / "res" / "images" / "z-last.png"));
}

}  // namespace

// The corridor views' geometry and light: a wall just ahead fills the middle with lit stone, an
// open passage fades into the dark far away, and the exit's door shows daylight.
TEST(PictureRecipes, CorridorViewsShowWallsDistanceAndTheDoor) {
  // Draws a 60 x 84 view and returns its middle pixel, row 42 and column 30, at byte 42 * 240 + 30
  // * 4 = 10200. The buffer holds blue first, hence the reversed indexes.
  auto centre = [](const std::string& cells) {
    std::string parsed;
    EXPECT_TRUE(pics::parseCorridorCells(cells, parsed, nullptr)) << cells;
    const int w = 60, h = 84, stride = w * 4;
    std::vector<unsigned char> px(static_cast<size_t>(stride) * h);
    pics::drawCorridor(px.data(), w, h, stride, parsed, 0);
    const unsigned char* p = &px[static_cast<size_t>(h / 2) * stride + (w / 2) * 4];
    return std::array<int, 3>{p[2], p[1], p[0]};  // red, green, blue
  };
  // The last group of three is the viewer's own row and the group before it is the row just ahead.
  // So this is a wall directly in front, the next line an open passage, and the third a door in
  // the place of that wall.
  auto wall = centre("### ### ### #.#");
  auto far = centre("#.# #.# #.# #.#");
  auto door = centre("### ### #D# #.#");
  EXPECT_GT(wall[0], wall[2] + 30);                          // warm sandstone
  EXPECT_GT(wall[0] + wall[1], 3 * (far[0] + far[1]));       // the far end is dark
  EXPECT_GT(door[2], 150);                                   // sky through the door
  EXPECT_GT(door[2], wall[2] + 80);
}

// Text fitted across: `fitw` condenses ink wider than its width to that width and widens
// narrower ink by at most `stretch`, about the text's x, leaving the height alone.
TEST_F(PictureFamily, FittedTextSpansItsWidthAcrossWithinItsStretch) {
  writeRecipe(
      "picture images/w.png 60 60\n  text 30 30 40 white \"W\"\nend\n"
      "picture images/w-fit.png 60 60\n  text 30 30 40 white \"W\" fitw=24 stretch=1.8\nend\n"
      "picture images/i.png 60 60\n  text 30 30 40 white \"i\"\nend\n"
      "picture images/i-fit.png 60 60\n  text 30 30 40 white \"i\" fitw=24 stretch=1.8\nend\n");
  ASSERT_EQ(build().drawn, 4);
  struct Ink {
    // The bounds start reversed, so the first ink pixel sets all four. A blank picture keeps a
    // width of -1000 and fails the width checks.
    int x0 = 1000, x1 = -1, y0 = 1000, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    // Measured between the outer pixel edges: ink from column 18 to 41 is 24 wide and centred on
    // 30.
    double centre() const { return (x0 + x1 + 1) / 2.0; }
  };
  auto ink = [&](const char* name) {
    fs::path p = dir / "res" / "images" / name;
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << p;
    Ink k;
    const unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The recipes paint no background, so the fourth byte, alpha, tells ink from empty ground. The
    // threshold leaves out faint smoothed edges that would widen the bounds.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (d[y * stride + x * 4 + 3] > 100) {
          k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x);
          k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
        }
    cairo_surface_destroy(s);
    return k;
  };
  const Ink w = ink("w.png"), wFit = ink("w-fit.png"), i = ink("i.png"), iFit = ink("i-fit.png");
  EXPECT_GT(w.width(), 30) << "the case needs a W wider than the fitted width";
  EXPECT_NEAR(wFit.width(), 24, 1.5);
  // Here the stretch limit applies before the fitted width is reached, which holds for ink
  // narrower than 24 / 1.8, about 13 pixels.
  EXPECT_NEAR(iFit.width(), i.width() * 1.8, 1.5) << "a narrow glyph widens only by the stretch";
  for (const Ink* k : {&wFit, &iFit}) EXPECT_NEAR(k->centre(), 30, 1.0);
  EXPECT_EQ(wFit.height(), w.height());
  EXPECT_EQ(iFit.height(), i.height());
}
