// Spot the difference: the ring files, the pair rotation and the wrong-tap penalty.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace puzzles::spot {

// A difference's ring centre, in content units from the screen centre.
struct Ring {
  double x = 0, y = 0;
};
using Rings = std::array<Ring, 5>;

constexpr double ringW = 53, ringH = 64;

// The five ring centres of a layout file: its first ten lines, x and y in turn. Lines after the
// tenth are not used. nullopt when the file holds fewer than ten numbers in those lines.
std::optional<Rings> parseRings(const std::vector<std::string>& lines);

// The count of picture pairs: the number on the count file's last line; nullopt when there is
// none or it is not a positive number.
std::optional<int> parseTotal(const std::vector<std::string>& lines);

// The pair a slot plays after pair n, of total pairs: the next one, back to 1 after the last.
int nextPair(int n, int total);

// The clock steps a miss at clock position p runs on: six below 52, none from there on.
int missPenalty(int position);

}  // namespace puzzles::spot
