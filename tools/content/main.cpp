// encode_content SOURCE_DIR OUT_DIR: writes the nine content containers and currentTotals.txt.
#include "encoder.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: encode_content SOURCE_DIR OUT_DIR\n";
    return 2;
  }
  return palcontent::encodeAll(argv[1], argv[2], std::cerr);
}
