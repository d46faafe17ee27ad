// make_cluepaths SOURCE OUT_DIR: writes one JSON point list per path of the source.
#include "cluepaths.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_cluepaths SOURCE OUT_DIR\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a source that could not be opened; an empty one passes and gives no paths.
  if (!in) {
    std::cerr << argv[1] << ": error: cannot read\n";
    return 1;
  }
  try {
    // The whole source is parsed before the first write, so a bad line leaves the output files
    // untouched.
    const auto paths = paldata::parsePaths(text.str());
    for (const auto& p : paths) {
      const auto points = paldata::smoothPath(p.through, p.spacing);
      // OUT_DIR must already exist, for opening a file creates no directory.
      std::ofstream out(std::filesystem::path(argv[2]) / p.file, std::ios::trunc);
      out << paldata::pathJson(points).dump() << '\n';
      if (!out) {
        std::cerr << p.file << ": error: cannot write\n";
        return 1;
      }
    }
  } catch (const paldata::SourceError& e) {
    std::cerr << argv[1] << ':' << e.line << ": error: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
