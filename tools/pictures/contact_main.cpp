// contact_sheet: lays generated pictures out on one PNG with their names, to look at them together.
//
//   contact_sheet OUT.png --font FILE [--cols N] [--cell PX] [--title TEXT] PICTURE...
//   contact_sheet OUT.png --layout FILE --root DIR     a mock screen (see makeMockScreen)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "build.h"

int main(int argc, char** argv) {
  pics::ContactOptions options;
  std::string out, font, layout, root = ".";
  std::vector<std::string> pictures;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "contact_sheet: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--font") font = value();
    else if (a == "--cols") options.columns = std::atoi(value().c_str());
    else if (a == "--cell") options.cell = std::atoi(value().c_str());
    else if (a == "--title") options.title = value();
    else if (a == "--layout") layout = value();
    else if (a == "--root") root = value();
    else if (out.empty()) out = a;
    else pictures.push_back(a);
  }
  if (!out.empty() && !layout.empty()) {
    try {
      pics::makeMockScreen(out, layout, root);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "contact_sheet: error: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (out.empty() || font.empty() || pictures.empty()) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png --font FILE [--cols N] [--cell PX] [--title TEXT] PICTURE...\n");
    return 2;
  }
  try {
    pics::makeContactSheet(out, pictures, font, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contact_sheet: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
