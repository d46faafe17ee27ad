// make_mazes SOURCE RES_DIR RECIPE: writes each maze's layout file "marble/<band>/maze<k>/maze.txt"
// under RES_DIR and a picture recipe that draws its blocks, one picture per block at its size.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "mazes.h"

namespace {

// The blocks take the look of the pyramid whose board plays the band.
struct Look {
  const char* face;
  const char* rim;
  const char* fleck;
};
Look lookOf(const std::string& band) {
  // The names match those of mazeBand; whatever is not "easy" or "medium" gets the chrome look,
  // which is how "hard" is served.
  if (band == "easy") return {"metal(jade)", "#064E3B", "#022C22"};
  if (band == "medium") return {"metal(lapis)", "#D6A54A", "#0B1440"};
  return {"metal(chrome)", "#EC4899", "#111827"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_mazes SOURCE RES_DIR RECIPE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream text;
  text << in.rdbuf();
  // A source that would not open ends here, before any output file is touched.
  if (!in) {
    std::cerr << argv[1] << ": error: cannot read\n";
    return 1;
  }
  try {
    const auto mazes = paldata::parseMazes(text.str());
    // The recipe is gathered in memory and written after the last layout, so an error on the way
    // leaves the old recipe in place, though layouts already written stay.
    std::ostringstream recipe;
    recipe << "# Made by make_mazes from " << std::filesystem::path(argv[1]).filename().string() << ": the blocks of every maze.\n";
    for (const auto& m : mazes) {
      const std::string band = paldata::mazeBand(m.number);
      const auto dir = std::filesystem::path(argv[2]) / "marble" / band / ("maze" + std::to_string(m.number));
      std::filesystem::create_directories(dir);
      std::ofstream out(dir / "maze.txt", std::ios::trunc);
      out << paldata::layoutText(m);
      if (!out) {
        std::cerr << (dir / "maze.txt").string() << ": error: cannot write\n";
        return 1;
      }
      const Look look = lookOf(band);
      for (size_t i = 0; i < m.blocks.size(); ++i) {
        const auto& b = m.blocks[i];
        const int w = static_cast<int>(b.w), h = static_cast<int>(b.h);
        // Block numbers start at 1 and follow m.blocks, the order layoutText writes too, so
        // block1.png belongs to the first width in maze.txt. The speckle count grows with the
        // area: 40 by 40 gives 1600 / 120 + 2 = 15. The seed changes from block to block, maze 3
        // using 300, 301 and so on, and is the same on each run.
        recipe << "picture marble/" << band << "/maze" << m.number << "/block" << i + 1 << ".png " << w << ' ' << h << '\n'
               << "  rect 1 1 " << w - 2 << ' ' << h - 2 << ' ' << look.face << " radius=5 stroke=" << look.rim << " width=2\n"
               << "  speckle 4 4 " << w - 8 << ' ' << h - 8 << ' ' << (w * h) / 120 + 2 << " alpha(" << look.fleck
               << ",0.3) size=1,2.5 seed=" << m.number * 100 + static_cast<int>(i) << '\n'
               << "  gloss 4 3 " << w - 8 << ' ' << std::max(6, h / 2 - 2) << " radius=4 strength=0.4\n"
               << "end\n";
      }
    }
    std::ofstream out(argv[3], std::ios::trunc);
    out << recipe.str();
    if (!out) {
      std::cerr << argv[3] << ": error: cannot write\n";
      return 1;
    }
  } catch (const paldata::MazeError& e) {
    std::cerr << argv[1] << ':' << e.line << ": error: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
