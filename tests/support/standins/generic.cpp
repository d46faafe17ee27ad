// Stand-ins for every scene of the game, each used only while no real scene has its name: a scene
// that shows its own name (display name "standin", text "STAND-IN <name>") and does nothing else,
// so that hand-overs to a scene not yet written can be tested. Stand-ins that play a scene's side
// of its contract with the board replace these in their own files.
#include <set>
#include <string>

#include "engine/app.h"
#include "engine/display/text.h"
#include "engine/scene.h"

namespace {

class NamedStandin : public eng::Scene {
 public:
  void create() override {
    view().text({.text = "STAND-IN " + sceneName(), .x = app().contentWidth() / 2, .y = app().contentHeight() / 2,
                 .size = 40, .name = "standin"});
  }
};

struct RegisterAll {
  RegisterAll() {
    static const char* const names[] = {
        "logoScreen", "continueGame", "twitterScreen", "menu", "Island", "levelScreen", "pyramidComplete",
        "quickStart", "treasureMap", "treasureMap2", "treasureMap3", "questionRound", "anagramRound",
        "catchphraseRound", "wheelRound", "boxRound", "shopRound", "fruitMachine", "scratchCard", "cardsRound",
        "camel", "monkeyRound", "bugRound", "riverRound", "riverRound2", "pacMark", "egyptMaze"};
    for (const char* n : names) add(n);
    for (int i = 1; i <= 15; ++i) add("puzzleRound" + std::to_string(i));
  }
  static void add(const std::string& name) {
    // A stand-in of a richer kind registered under the same name is kept.
    eng::standinRegistry().emplace(name, [] { return std::unique_ptr<eng::Scene>(new NamedStandin()); });
  }
};
const RegisterAll registerAll;

}  // namespace
