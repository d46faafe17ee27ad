// Scripted runs of the headless app: plays a list of commands on the virtual clock.
//
//   tap NAME | tap X Y          a touch that begins and ends (one frame apart)
//   touch began|moved|ended X Y
//   drag X1 Y1 X2 Y2 [MS]       press, move in steps over MS, release
//   wait MS                     run the clock
//   key back | key NAME         press and release a key
//   suspend | resume
//   shot FILE.png               a software-rendered screenshot
//   tilt X Y                    the accelerometer's reading, in g
//   net online | net offline | net ADDRESS FILE | net ADDRESS fail
//                               the scripted network: probes, and downloads served from a file
//   post success | post failure | post cancelled | post silent
//                               the posting kit's next answer (silent: none ever comes)
//   expect scene NAME | expect visible NAME | expect hidden NAME | expect missing NAME
//   expect link URL             a link the game asked the system to open
//   expect tidy                 the layout check (engine/display/tidy.h) finds nothing unexcused
//   play win|lose [N]           the scene's own moves towards a win or a loss until it hands
//                               over (or N moves are made); see Scene::playMoves
//   play win|lose until NAME    moves through every scene on the way until NAME is current
//   # comment
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/tidy.h"

namespace eng {

class App;

struct ScriptResult {
  bool ok = true;
  int line = 0;
  std::string message;
};

using ScriptExtra = std::function<bool(App&, const std::string& cmd, std::istream& args)>;

struct ScriptOptions {
  std::filesystem::path shotDir;        // where relative screenshot names go
  ScriptExtra extra;                    // commands the engine does not know (false if unknown)
  std::vector<TidyExcuse> excuses;      // findings of the layout check the design intends
  bool tidyAtShots = false;             // every shot also runs the layout check, as `expect tidy`
  std::ostream* tidyLog = nullptr;      // every shot writes its findings here and the run goes on
};

ScriptResult runScriptWith(App& app, const std::string& text, const ScriptOptions& options);
ScriptResult runScript(App& app, const std::string& text, const std::filesystem::path& shotDir,
                       const ScriptExtra& extra = {});

// The layout check's findings on the current screen that no excuse covers.
std::vector<TidyFinding> tidyCheck(App& app, const std::vector<TidyExcuse>& excuses);

// Random touches, drags, back-key presses and suspend/resume pairs, seeded. Stops early when the
// app asks to exit; returns the number of events sent.
int runMonkey(App& app, int events, uint32_t seed);

// Shared by the script runner and the test harness: a tap on a named, shown object.
bool tapNamed(App& app, const std::string& name);
void tapAt(App& app, double x, double y);
// A touch from (x1, y1) to (x2, y2) over `ms`, moved every frame.
void dragAt(App& app, double x1, double y1, double x2, double y2, double ms);
// One move of Scene::playMoves: a tap on the named object, or "drag NAME X Y".
bool playMove(App& app, const std::string& move);

}  // namespace eng
