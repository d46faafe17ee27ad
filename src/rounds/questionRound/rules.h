// The question round's rules as plain functions, free of any scene: which form a level plays,
// how the answers are shuffled and marked, the multiplier dial, the 50:50 pair, the glyph layout
// of the answers, the money ladders, the gambit's pot and bets, and the consensus ranks. The
// scene calls these; tests and the content check call them without building a display.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/tables/rows.h"
#include "engine/types.h"

namespace question {

using core::Money;

// A whole number drawn from lo to hi inclusive (the app's generator in the game).
using Draw = std::function<int(int lo, int hi)>;

// ---------------------------------------------------------------------------------------------
// Forms.

enum class Form { plain, trueOrFalse, cashLadder, fastLadder, gambit, consensus };

struct FormSpec {
  Form form = Form::plain;
  int N = 10;       // questions in the round
  double T = 200;   // clock step in ms
};

// The form of a question level: `difficultyLevel` (1 AZTEC, 2 EGYPT, 3 VEGAS) and `level`. A
// level the table does not list plays the plain form at the pyramid's step.
FormSpec formFor(int pyramid, int level);
const char* formName(Form f);  // "plain", "trueOrFalse", ...

// Four-answer forms show glyph answers on four panels; the true-or-false form uses two.
inline bool fourAnswers(Form f) { return f != Form::trueOrFalse; }
inline bool isLadder(Form f) { return f == Form::cashLadder || f == Form::fastLadder; }
// Forms whose multiplier dial turns (the others keep the multiplier at 1).
inline bool hasDial(Form f) { return f == Form::plain || f == Form::trueOrFalse || f == Form::consensus; }
// Forms whose 50:50 clue can be spent.
inline bool clueUsable(Form f) { return f != Form::trueOrFalse && f != Form::fastLadder; }

// ---------------------------------------------------------------------------------------------
// Answers.

using Four = std::array<std::string, 4>;

// The shuffle: four times draw k from 1 to 4 and exchange answer k with the next in the ring
// 1, 2, 3, 4, 1.
void shuffleAnswers(Four& answers, const Draw& draw);

// The consensus marks appended before the shuffle: " +", " #" and " =" to answers 2, 3 and 4.
void appendConsensusMarks(Four& answers);

// What the marks of four shuffled answers say. `answer` keeps `previous` when no answer holds
// "*"; `rankPanel[r]` is the panel holding rank r (1 "*", 2 "+", 3 "#", 4 "="), 0 when none.
struct Marks {
  int answer = 1;
  std::array<int, 5> rankPanel{};
  int rankOf(int panel) const;  // 0 when the panel holds no ranked answer
};
// Reads the marks and cuts the last two characters (the blank and the mark) of every answer
// that holds one.
Marks readMarks(Four& answers, int previous);

// The true-or-false answer: 1 (true) for "t", 2 (false) for "f", else `previous`.
int trueOrFalseAnswer(const std::string& mark, int previous);

// ---------------------------------------------------------------------------------------------
// Multiplier dial.

inline int multiplierAfterRight(int m) { return m >= 5 ? 5 : m + 1; }
inline int multiplierAfterMiss() { return 1; }

// The dial's target angles: +360 the first time a picture is shown in a visit, then
// alternately -360 and +360.
class DialTurns {
 public:
  double next() {
    double t = (count_ % 2 == 0) ? 360 : -360;
    ++count_;
    return t;
  }

 private:
  int count_ = 0;
};

// ---------------------------------------------------------------------------------------------
// 50:50 clue.

// Pair k (1 to 6) of panels: 1:(1,2) 2:(1,3) 3:(1,4) 4:(2,3) 5:(2,4) 6:(3,4).
std::pair<int, int> cluePair(int k);
// Draws k from 1 to 6 until the pair leaves out the right answer.
int drawCluePair(int answer, const Draw& draw);
// The clue's flight path for pair k: "questionCluePath" k ".json".
std::string cluePathFile(int k);

// ---------------------------------------------------------------------------------------------
// Glyphs of the answers.

inline constexpr double kGlyphSize = 30;
inline constexpr int kGlyphFrames = 91;

// The frame of the glyph sheet for one character: code - 31 for codes 32 to 122. A character
// outside the sheet is drawn as "?" so that it shows without stopping the round.
int glyphFrame(unsigned char c);

struct Glyph {
  int pos = 0;        // character position in the answer, from 1
  int frame = 0;      // frame of the sheet
  double x = 0, y = 0;  // centre, relative to the panel centre
};

// Lays out one answer (already stripped of its mark) on one or two centred lines; blanks get
// no glyph. Positions are offsets from the panel's centre.
std::vector<Glyph> layoutAnswer(const std::string& text);

// ---------------------------------------------------------------------------------------------
// Question and answer layout on the screen, for the scene and for the content check.

struct Box {
  double x = 0, y = 0, w = 0, h = 0;  // centre and size
};

inline constexpr double kPanelW = 420, kPanelH = 103;
inline constexpr double kQuestionPanelW = 1000, kQuestionPanelH = 224;
inline constexpr double kQuestionTextSize = 34;
inline constexpr const char* kQuestionFont = "Helsinki";

// Centres of answer panels 1 to 4 and of the question panel (5).
eng::Vec2 panelCentre(int k, double w, double h);
// The question text's wrapping box on the question panel.
Box questionTextBox(double w, double h);

struct AnswerLayout {
  std::vector<Glyph> glyphs;  // in content coordinates
  bool overrunsPanel = false;  // a glyph reaches past the panel's edges
  bool unknownChars = false;   // a character the glyph sheet lacks
};

struct QuestionLayout {
  std::string question;
  Box textBox;
  double textSize = kQuestionTextSize;
  std::string font = kQuestionFont;
  std::array<AnswerLayout, 4> answers;
};

// The layout of one question as the round shows it: the text box of the question and the glyphs
// of four stripped answers on panels 1 to 4, for a content area w x h.
QuestionLayout layoutQuestion(const std::string& question, const Four& answers, double w, double h);

// ---------------------------------------------------------------------------------------------
// Cash ladder and fast ladder.

inline constexpr int kRungs = 11;
inline constexpr double kRungPitch = 88.6;
inline constexpr double kLadderX = 90;

// The strip's vertical place on rung k: h - 547 + 88.6 (k - 1).
double rungY(int rung, double h);
// The prize factor of rung k (0 on rung 1): 1, 2, 4, 10, 20, 30, 50, 100, 150, 200.
int rungFactor(int rung);
// The prize on rung k (factor x 500), paid in 50 steps of factor x 10.
inline Money ladderPrize(int rung) { return Money(rungFactor(rung)) * 500; }
inline Money ladderStepAmount(int rung) { return Money(rungFactor(rung)) * 10; }
inline constexpr int kLadderPaySteps = 50;

struct LadderMove {
  int rung = 1;
  bool lifeLost = false;
};
inline int ladderAfterRight(int rung) { return rung >= kRungs ? kRungs : rung + 1; }
// A wrong answer or a clock that runs out: one rung down (never below 1). The cash ladder costs
// a life every time; the fast ladder only when the player ends on rung 1.
LadderMove ladderAfterMiss(Form f, int rung);

// ---------------------------------------------------------------------------------------------
// Gambit. Amounts are in thousands of dollars; a step is 50.

inline constexpr int kGambitPot = 1000, kGambitStep = 50;

struct Gambit {
  int pot = kGambitPot;
  std::array<int, 5> bets{};  // bets[1..4], one per panel

  int total() const { return pot + bets[1] + bets[2] + bets[3] + bets[4]; }
  // A tap on zone `code`: minus of panel k is 2k - 1, plus of panel k is 2k. True when money
  // moved.
  bool tap(int code);
  // BET is taken only with the whole pot on the answers.
  bool canBet() const { return pot == 0; }
  // One step of the settling count: the pot gains 50 and every bet above 0 loses 50.
  void settleStep();
  // Steps of the count for the bet on the right answer (0: the question is lost).
  int settleSteps(int right) const { return bets[right] / kGambitStep; }
  // The whole settlement: the bet on the right answer becomes the pot, every bet 0.
  void settle(int right);
  // A pass: every bet back to the pot.
  void passBack();
  void clearBets() { bets = {}; }
};

// "POT $1,000,000", "POT $950,000", "POT $0,000".
std::string potText(int pot);
// "BET $000,000", "BET $1,000,000", "BET $350,000".
std::string betText(int bet);
// "WIN $990,000": the final payout's pot line.
std::string gambitWinText(int pot);
inline constexpr const char* kPotLess = "YOU ARE POT LESS";

// The help pages. The plaque is due on a gambit level while `gambitCount` (after its raise) is
// below 4, and it is built whenever it is due.
bool gambitHelpDue(int gambitCount);
// `gambitCount` on entry to a gambit level: raised by one while below 3.
int gambitCountOnEntry(int gambitCount);
std::pair<std::string, std::string> gambitHelpPages(int gambitCount);
inline constexpr const char* kGambitHelpTitle = "GAMBIT HELP";

// ---------------------------------------------------------------------------------------------
// Consensus.

// Money taken off the target by rank 1 to 4: 10,000, 7,000, 5,000, 1,000.
int rankTakes(int rank);
// The count steps of $1,000 for rank 1 to 4: 10, 7, 5, 1.
inline int rankSteps(int rank) { return rankTakes(rank) / 1000; }
// The rank label picture (2 to 5) and value label picture (6 to 9) of rank 1 to 4.
inline int rankLabelPicture(int rank) { return rank + 1; }
inline int valueLabelPicture(int rank) { return rank + 5; }
double sensTextWidth(int picture);  // widths of "images/sensText1..9.png"

// One count step: the target falls by 1,000, never below 0.
inline int targetStep(int target) { return target >= 1000 ? target - 1000 : 0; }

// The target cycle's range in thousands: 25 to 45 on EGYPT, 50 to 90 on VEGAS.
std::pair<int, int> targetRange(int pyramid);
inline constexpr int kStartTarget = 50000;

std::string targetText(int target);       // "TARGET 50000"
std::string consensusWinText(int amount);  // "WIN $50000"
inline constexpr const char* kTargetReached = "TARGET REACHED";
inline constexpr const char* kConsensusHelpTitle = "CONSENSUS HELP";
extern const char* const kConsensusHelpText;

}  // namespace question
