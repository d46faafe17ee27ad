// make_pictures: draws every picture of the resource directory from the recipe files.
//
//   make_pictures --res DIR --font FILE [--cache FILE] [--jobs N] [--force] RECIPE-OR-DIR...
//   make_pictures --list RECIPE-OR-DIR...     prints "RECIPE PATH W H" for every picture, draws nothing
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "build.h"
#include "recipe.h"

// Exit status is 2 for a bad command line, 1 when a recipe or the build fails, and 0 otherwise.
// RecipeError is caught ahead of std::exception, from which it derives, so that its file and line
// can be printed.
int main(int argc, char** argv) {
  pics::BuildOptions options;
  std::vector<std::string> inputs;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves the loop's own i past it, so the loop never sees the value
    // as an option or an input. With `--cache --force` the cache file is therefore named
    // "--force".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "make_pictures: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--res") options.resDir = value();
    else if (a == "--font") options.font = value();
    else if (a == "--cache") options.cache = value();
    else if (a == "--jobs") options.jobs = std::atoi(value().c_str());
    else if (a == "--force") options.force = true;
    else if (a == "--list") list = true;
    else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "make_pictures: unknown option %s\n", a.c_str());
      return 2;
    } else inputs.push_back(a);
  }
  // Listing needs neither --res nor --font, so it comes before that check. With --list but no
  // inputs, control falls through to the usage message.
  if (list && !inputs.empty()) {
    try {
      std::vector<pics::Recipe> recipes;
      for (const auto& f : pics::findRecipes(inputs)) recipes.push_back(pics::loadRecipe(f));
      // All recipes are expanded before the first line is printed, so a faulty recipe yields an
      // error and no partial list.
      for (const auto& job : pics::expandRecipes(recipes))
        std::printf("%s %s %d %d\n", job.file.c_str(), job.path.c_str(), job.width, job.height);
    } catch (const pics::RecipeError& e) {
      std::fprintf(stderr, "%s:%d: error: %s\n", e.file.c_str(), e.line, e.reason.c_str());
      return 1;
    }
    return 0;
  }
  if (options.resDir.empty() || options.font.empty() || inputs.empty()) {
    std::fprintf(stderr, "usage: make_pictures --res DIR --font FILE [--cache FILE] [--jobs N] [--force] RECIPE-OR-DIR...\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  try {
    auto result = pics::buildPictures(pics::findRecipes(inputs), options);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_pictures: %d drawn, %d up to date (%.1f s)\n", result.drawn, result.upToDate, secs);
  } catch (const pics::RecipeError& e) {
    std::fprintf(stderr, "%s:%d: error: %s\n", e.file.c_str(), e.line, e.reason.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_pictures: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
