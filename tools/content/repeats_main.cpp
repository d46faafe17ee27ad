// content_repeats SOURCE_DIR: prints the pairs of records that may repeat one another.
#include "repeats.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: content_repeats SOURCE_DIR\n";
    return 2;
  }
  const auto entries = palcontent::readEntries(argv[1]);
  palcontent::printShortlist(entries, palcontent::shortlist(entries), std::cout);
  return 0;
}
