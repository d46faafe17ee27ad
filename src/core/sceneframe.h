// The frame every scene of the game follows: its save tables loaded on entry, the volume, the
// reserved audio channels and the music on channel 1, the dim screen and the suspend hooks, the
// hand-over with its fade and delay, and the clean-up `remVar`. A scene's own file then holds only
// its values and its play.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/gamedata.h"
#include "core/tables/players.h"
#include "engine/app.h"
#include "engine/display/image.h"
#include "engine/physics.h"

namespace core {

// How a scene answers the system's suspend and resume.
enum class Hooks {
  none,            // suspend and resume change nothing
  audio,           // pause the sound; a touch on the dim screen brings it back
  audioAndTimers,  // also hold the scene's game timers until that touch
};

inline constexpr int kMusicChannel = 1;

class GameScene : public eng::Scene {
 public:
  GameScene() = default;
  ~GameScene() override;

 protected:
  // Entry steps 1 to 3: load `gamedata` (and `players` when asked), set the master volume to
  // `vol`, reserve the first `channels` audio channels (0 keeps the earlier reservation).
  void enter(bool withPlayers, int channels);
  void saveGamedata();
  void savePlayers();

  // Sounds the scene loads; all are stopped and released by remVar.
  eng::Sound loadSound(const std::string& path);
  eng::Sound loadStream(const std::string& path);
  // Music on channel 1, looped (or once), at the given channel volume.
  void playMusic(const eng::Sound& music, double volume, bool loop = true);
  // A recurring sound on its fixed channel, at `volume` (the rule: `vol`).
  int play(const eng::Sound& s, int channel, double volume, std::function<void()> done = {});
  // An incidental sound on the first free channel.
  int playFree(const eng::Sound& s, double volume);

  // Entry step 6: the dim screen and the suspend hooks. `gameTimers` names the timers held while
  // the dim screen shows (audio-and-timers form); it is asked at each suspend and resume, so it
  // sees the timers running at that moment.
  void installHooks(Hooks form, std::function<std::vector<eng::TimerHandle>()> gameTimers = {});
  bool dimmed() const;
  // Called with true when a suspend lays the dim screen over the scene and with false when the
  // touch that removes it lets play go on: what the scene runs besides sound and timers (a physics
  // world, a sensor) holds and goes on with it.
  void onHold(std::function<void(bool held)> fn) { holdFns_.push_back(std::move(fn)); }

  // The physics world, when the scene runs it: started here and stopped when the scene leaves
  // (which removes every body and sets the scale and gravity back). Bodies the scene adds to the
  // world are removed by remVar in any case.
  void startPhysics();
  eng::Body addBody(const eng::Ref<eng::DisplayObject>& obj, const eng::BodyProps& p = {});

  // Pieces of the shared display group this scene hides when it leaves, and helper modules it
  // releases (called once, in remVar).
  void onRelease(std::function<void()> fn) { releases_.push_back(std::move(fn)); }

  // The hand-over: fade the music over `fadeMs` (0: no fade), then after `delayMs` call
  // `beforeLeave` (the save of a delayed write), remVar, and go to `next`.
  void handOver(const std::string& next, double delayMs, double fadeMs = 0, std::function<void()> beforeLeave = {});
  bool handingOver() const { return handingOver_; }

  // Releases everything the scene holds: hooks, listeners, timers and transitions, sounds,
  // shared-display pieces and helper modules. Safe to call twice.
  void remVar();

  void hide() override { remVar(); }

  Gamedata gamedata;
  std::optional<Players> players;
  double vol = 0.5;

 private:
  void pause();
  void resume();
  void touchDim();

  std::vector<eng::Sound> sounds_;
  std::vector<eng::Ref<eng::DisplayObject>> bodies_;
  bool startedPhysics_ = false;
  std::vector<std::function<void()>> releases_;
  eng::Ref<eng::Image> dim_;
  Hooks hooks_ = Hooks::none;
  std::function<std::vector<eng::TimerHandle>()> gameTimers_;
  std::vector<eng::TimerHandle> held_;
  std::vector<std::function<void(bool)>> holdFns_;
  bool dimListening_ = false;
  bool holding_ = false;  // the hold callbacks have been told of a suspend and not yet of its end
  bool handingOver_ = false;
  bool released_ = false;
};

}  // namespace core
