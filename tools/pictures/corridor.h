// The pyramid maze's corridor views: a first-person look down a stone passage, ray cast per pixel
// from the walls around the eye, so that every view shares one set of walls, floor, ceiling and
// light.
#pragma once
#include <string>

namespace pics {

// `cells` names the twelve cells ahead of and beside the eye, the farthest row first, each row
// left, centre, right: '#' a wall, '.' open floor, 'X' the exit's floor, 'D' a wall holding the
// exit's daylit door. Blanks and '/' between rows are ignored. The eye stands in the centre cell
// of the nearest row, which must not be a wall. Returns false with the reason for anything else.
bool parseCorridorCells(const std::string& cells, std::string& out, std::string* why);

// Draws the view into an ARGB32 canvas (opaque). `step` is how far the eye has walked from its
// cell towards the next one, 0 to 1.
void drawCorridor(unsigned char* data, int w, int h, int stride, const std::string& cells, double step);

}  // namespace pics
