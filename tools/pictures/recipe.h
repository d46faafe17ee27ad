// Picture recipes: reading the text, expanding families into plain drawing lists.
//
// A recipe file is read in two steps. `parseRecipe` turns the text into a tree of statements
// (pictures, named blocks, loops, conditions, drawing commands) and refuses anything it does not
// know. `expandRecipes` runs that tree: it substitutes variables and arithmetic, unrolls loops and
// named blocks, and yields one `PictureJob` per picture with nothing left but drawing operations.
// Every error carries the file and line it came from.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pics {

struct RecipeError : std::runtime_error {
  RecipeError(std::string file, int line, const std::string& reason);
  std::string file;
  int line;
  std::string reason;
};

// One lexical piece of a line. Quoted text keeps its quotes off and is flagged; `key=value`
// options are split at the first '='.
struct Token {
  std::string text;
  bool quoted = false;
  std::string key;  // non-empty for key=value options
};

struct Statement {
  std::string command;
  std::vector<Token> args;
  std::vector<Statement> body;    // for block statements
  std::vector<Statement> orElse;  // `else` part of an `if`
  std::string file;
  int line = 0;
};

struct Recipe {
  std::string file;
  std::vector<Statement> statements;
};

// Parses one recipe file's text. Throws RecipeError.
Recipe parseRecipe(const std::string& text, const std::string& file);
Recipe loadRecipe(const std::string& path);

// A drawing operation with every substitution done: positional arguments and options as text.
struct Op {
  std::string command;
  std::vector<std::string> args;
  std::map<std::string, std::string> options;
  std::vector<Op> body;  // clip and layer blocks
  std::string file;
  int line = 0;
};

struct PictureJob {
  std::string path;  // relative to the resource directory
  int width = 0;
  int height = 0;
  std::vector<Op> ops;
  std::string file;
  int line = 0;
  // A digest of everything that decides the picture's pixels.
  std::uint64_t digest() const;
};

// Runs all recipes together (named blocks are shared between files) and returns the pictures in
// a stable order. Throws RecipeError for any fault, including two pictures with one path.
std::vector<PictureJob> expandRecipes(const std::vector<Recipe>& recipes);

// Checks the arguments of a drawing operation against its command's signature; throws on fault.
void checkOp(const Op& op);

bool isDrawingCommand(const std::string& name);

}  // namespace pics
