// `Qmark`: Mark, the game's host, a question mark who walks on from the right, talks to a single
// player in a speech bubble one sentence per tap on him, and walks off to the left.
//
// He chooses his speech himself when he is loaded, from the progress flags `jLock` of the
// current slot as saved in "players.json"; the callers decide when to load and start him, keep
// their controls locked while he speaks (until `markLeft` is hidden) and record that the speech
// was given. He writes nothing.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/module.h"
#include "core/tables/rows.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace core {

class Qmark : public Module<Qmark> {
  friend class Module<Qmark>;

 public:
  // A slot's progress flags: each entry false, true or absent.
  using Flags = Row<std::optional<bool>, 6>;

  struct Speech {
    int number = 0;  // 1 welcome, 2 the board, 3 after AZTEC, 4 after EGYPT
    std::string greeting;
    std::vector<std::string> lines;
  };

  // Which speech the flags call for (entries 4, 5 and 6). The last matching test wins.
  static int chooseSpeech(const Flags& jLock);
  // The speech's greeting and lines for the player's name.
  static Speech speech(int number, const std::string& name);


  ~Qmark();
  Qmark(const Qmark&) = delete;
  Qmark& operator=(const Qmark&) = delete;

  // The walk-on, the greeting and the speech. Called once per load.
  void showMark();
  // Cancels every timer and move of the host and removes his group with everything in it.
  void cleanUP();

  // True once the host has walked off (his picture is hidden) or has been cleaned up: callers
  // test it once per frame to learn that the speech is over.
  bool hasLeft() const;
  // True while a tap on him would show his next line (scripted play reads the speech through).
  bool wantsTap() const { return listening_ && !leaving_ && nextLine_ <= int(speech_.lines.size()); }
  // Scripted play while the host is loaded and on screen: his picture while a tap shows his next
  // line, no move while he talks or walks; none (nullopt) once he has gone or is not loaded.
  static std::optional<std::vector<std::string>> scriptMoves() {
    if (!loaded()) return std::nullopt;
    const Qmark& host = load();
    if (host.wantsTap()) return std::vector<std::string>{"markLeft"};
    if (!host.hasLeft()) return std::vector<std::string>{};
    return std::nullopt;
  }

  const Speech& chosen() const { return speech_; }

  eng::Ref<eng::Group> group;
  // The host himself; visible from the load until he has walked off.
  eng::Ref<eng::Image> markLeft;
  eng::Ref<eng::Image> bubble;
  eng::Ref<eng::Text> speechText;
  // Covers his eye now and then while he listens; made when he starts listening.
  eng::Ref<eng::Circle> blinkDisc;

 private:
  Qmark();
  void arrive();
  void listen();
  void tapped();
  void walkOff();

  Speech speech_;
  int nextLine_ = 1;
  bool listening_ = false, bubbleEmptied_ = false, leaving_ = false;
  eng::Timers timers_;
  eng::Tweens tweens_;
  eng::TimerHandle blinkTimer_;
};

}  // namespace core
