// The picture generator as a whole: recipes in, pictures out, redrawing only what changed.
#pragma once

#include <string>
#include <vector>

namespace pics {

struct BuildOptions {
  std::string resDir;     // where the pictures go
  std::string font;       // the game's font file
  std::string cache;      // file of digests of the pictures drawn last time; empty: none
  int jobs = 0;           // threads; 0: one per processor
  bool force = false;     // redraw everything
};

struct BuildResult {
  int drawn = 0;
  int upToDate = 0;
};

// Expands directories into their *.recipe files (sorted); files stay as given.
std::vector<std::string> findRecipes(const std::vector<std::string>& inputs);

// Reads, checks and draws. Throws RecipeError for a recipe fault, std::runtime_error otherwise.
BuildResult buildPictures(const std::vector<std::string>& recipeFiles, const BuildOptions& options);

struct ContactOptions {
  int columns = 6;
  int cell = 220;         // the longer side of a picture's place on the sheet
  std::string title;
};

// Lays pictures out on one PNG, each with its name and size under it, over a checkerboard that
// shows their transparency.
void makeContactSheet(const std::string& out, const std::vector<std::string>& pictures, const std::string& font,
                      const ContactOptions& options);

// Composes a mock screen from a layout text: a first line "size W H", then one line per picture
// "PATH CX CY W H [ROT]" (centre and shown size, as a scene places it), drawn in order. Lines
// starting with '#' are comments. Paths are relative to `root`.
void makeMockScreen(const std::string& out, const std::string& layout, const std::string& root);

}  // namespace pics
