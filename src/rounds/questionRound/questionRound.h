// `questionRound`: every question level of the three pyramids. The scene picks its form from the
// pyramid and the level (plain with the multiplier dial, true or false, cash ladder, fast ladder,
// gambit, consensus), asks the current player the form's questions against the round clock, and
// hands back to the board. The frame of the round lives in questionRound.cpp; each of the richer
// forms adds its own part in a file of its own (ladder.cpp, gambit.cpp, consensus.cpp).
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/coinShower.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "rounds/mechanics/content.h"
#include "rounds/mechanics/drawing.h"
#include "rounds/mechanics/round.h"
#include "rounds/questionRound/rules.h"

namespace question {

class QuestionRound : public rounds::RoundScene {
 public:
  void show() override;
  // Scripted play: the help plaque's buttons, the consensus STOP, then for every question the
  // right answer's area (or a wrong one); the gambit bets the whole pot on one answer and
  // presses BET. Empty while the round takes no input.
  std::vector<std::string> playMoves(bool win) override;

 private:
  // ---- Frame (questionRound.cpp). ----
  void buildPieces();
  void configureMechanics();
  void startQuestion();
  void prepareFourAnswers();
  void prepareStatement();
  void openInput();
  void startClock();
  void clockStep(int k);
  void timeUp();
  void answerTapped(int k);
  void rightAnswer(int k);
  void wrongAnswer(int k);  // k = 0: the clock ran out
  void afterLifeLost(int k);
  void gameOverStep(double delay);
  void endEliminated();
  void passed();
  void nextStep();
  void panelsSlide();
  void endOfRound();
  void completeLevel(double delay);
  void addRoundStats();
  void hidePanels();
  void hideQuestion();
  void setAreas(bool shown);
  void showDial(int m);
  void turnDial(bool right);
  void stopFurious();
  void saveLives();
  void fillInRest();
  void layoutGlyphs();
  void removeGlyphs();
  void setMoney();
  std::vector<eng::TimerHandle> heldOnSuspend();

  // ---- Ladders (ladder.cpp). ----
  void setUpLadder();
  eng::Ref<eng::Image> strip();
  void moveStrip();
  void ladderEnd();
  void jackpotPrize();

  // ---- Gambit (gambit.cpp). ----
  void setUpGambit();
  void gambitHelp();
  void showBetting(bool shown);
  void rewriteBets();
  void zoneTapped(int code);
  void betPressed();
  void settleRight();
  void gambitLost();
  void gambitEnd();
  std::vector<std::string> gambitMoves(bool win);

  // ---- Consensus (consensus.cpp). ----
  void setUpConsensus();
  void consensusHelp();
  void stopPressed();
  void consensusAnswer(int k);
  void rankLabels(int rank);
  void countTarget(int steps);
  void consensusPrize();
  void consensusMissed();
  int consensusPlayPanel(bool win) const;

  // Form and round state.
  FormSpec setup;
  int pyramid = 1, level = 1;
  int qAsked = 1;
  int answer = 1;
  int multiplier = 1;
  bool decided = false;       // the current question has been answered or passed
  bool lastWasTimeUp = false; // the last decided question ran out of time
  int cluePairK = 0;
  DialTurns dialTurns;

  std::optional<rounds::QuestionTable> questions;
  std::optional<rounds::TrueOrFalseTable> statements;
  std::unique_ptr<rounds::ItemDraw> draw, tfDraw;
  Four shown;  // the answers of the current question, marks cut
  Marks marks;

  // Own pieces.
  eng::Ref<eng::Text> questionText, counter, trueLabel, falseLabel;
  std::array<eng::Ref<eng::Rect>, 5> areas;                        // 1..4
  std::array<std::vector<eng::Ref<eng::Sprite>>, 5> glyphs;        // 1..4
  eng::TimerHandle nextTimer, inputTimer, clockTimer;
  int furiousChannel = 0;

  // Ladders.
  int rung = 1;
  core::coinShower shower;
  bool jackpotLoaded = false;

  // Gambit.
  Gambit gambit;
  eng::Ref<eng::Image> potPlaque;
  eng::Ref<eng::Text> potLine;
  std::array<eng::Ref<eng::Text>, 5> betLines;   // 1..4
  std::array<eng::Ref<eng::Rect>, 9> zones;      // 1..8
  bool gambitWaiting = false;
  bool betting = false;

  // Consensus.
  int target = kStartTarget, winAmount = kStartTarget;
  eng::TimerHandle cycle;
  bool stopped = false;
  eng::Ref<eng::Image> sensusPlaque, conPlaque;
  eng::Ref<eng::Text> conTitle, conBody;
  eng::TweenHandle conDrop;
  std::array<eng::Ref<eng::Image>, 10> sensText;  // 1..9
};

}  // namespace question
