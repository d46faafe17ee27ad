/*
 * Works out what a question round needs from its arguments alone: form tables, answer preparation,
 * glyph layout, prizes and stakes. A four-answer question passes through in a fixed order:
 * consensus answers get marks by position, shuffleAnswers moves text and mark together, readMarks
 * finds where each mark landed and cuts it off, and the stripped text then goes to the layout
 * functions. The panel that readMarks reports as right is the one drawCluePair must leave out and
 * Gambit::settle pays on. Randomness enters only through the Draw argument, and changing state
 * stays with the caller, in Marks and Gambit.
 */
#include "rounds/questionRound/rules.h"

#include <cmath>
#include <cstdlib>

namespace question {

// Each entry gives form, question count and clock step in that order, so pyramid 2, level 9 is
// true or false with 5 questions at 160 ms.
FormSpec formFor(int pyramid, int level) {
  auto is = [level](std::initializer_list<int> ls) {
    for (int l : ls)
      if (l == level) return true;
    return false;
  };
  switch (pyramid) {
    case 1:
      if (is({6})) return {Form::cashLadder, 10, 200};
      if (is({7, 14})) return {Form::trueOrFalse, 2, 200};
      if (is({10})) return {Form::fastLadder, 10, 60};
      return {Form::plain, 10, 200};
    case 2:
      if (is({1, 10})) return {Form::consensus, 5, 260};
      if (is({4})) return {Form::cashLadder, 10, 160};
      if (is({6, 16})) return {Form::gambit, 10, 600};
      if (is({9})) return {Form::trueOrFalse, 5, 160};
      if (is({12})) return {Form::fastLadder, 10, 50};
      if (is({13})) return {Form::plain, 5, 160};
      return {Form::plain, 10, 160};
    // Catches every pyramid other than 1 and 2, not just 3.
    default:
      if (is({1, 8})) return {Form::gambit, 10, 600};
      if (is({6, 17})) return {Form::consensus, 10, 220};
      if (is({11, 19})) return {Form::trueOrFalse, 10, 140};
      if (is({13})) return {Form::cashLadder, 10, 140};
      return {Form::plain, 10, 140};
  }
}

const char* formName(Form f) {
  switch (f) {
    case Form::plain: return "plain";
    case Form::trueOrFalse: return "trueOrFalse";
    case Form::cashLadder: return "cashLadder";
    case Form::fastLadder: return "fastLadder";
    case Form::gambit: return "gambit";
    case Form::consensus: return "consensus";
  }
  return "plain";
}

void shuffleAnswers(Four& answers, const Draw& draw) {
  for (int i = 0; i < 4; ++i) {
    int k = draw(1, 4);
    // The modulo closes the ring: k = 2 swaps indexes 1 and 2, while k = 4 swaps index 3 with
    // index 0.
    std::swap(answers[static_cast<size_t>(k - 1)], answers[static_cast<size_t>(k % 4)]);
  }
}

// Works by fixed position, so it must run while the answers are still in rank order. Each mark is
// a blank plus one character because readMarks cuts exactly two.
void appendConsensusMarks(Four& answers) {
  answers[1] += " +";
  answers[2] += " #";
  answers[3] += " =";
}

int Marks::rankOf(int panel) const {
  for (int r = 1; r <= 4; ++r)
    if (rankPanel[static_cast<size_t>(r)] == panel) return r;
  return 0;
}

// With "PARIS *" on panel 3, answer and rankPanel[1] become 3 and the text becomes "PARIS". If two
// panels hold the same mark, the later panel wins.
Marks readMarks(Four& answers, int previous) {
  Marks m;
  m.answer = previous;
  for (int p = 1; p <= 4; ++p) {
    auto& a = answers[static_cast<size_t>(p - 1)];
    bool marked = false;
    for (char c : a) {
      int rank = c == '*' ? 1 : c == '+' ? 2 : c == '#' ? 3 : c == '=' ? 4 : 0;
      if (!rank) continue;
      marked = true;
      m.rankPanel[static_cast<size_t>(rank)] = p;
      if (rank == 1) m.answer = p;
    }
    // The cut comes once per answer, after the scan, and relies on the mark standing last. A text
    // shorter than two characters becomes empty instead of wrapping the unsigned size.
    if (marked) a.resize(a.size() >= 2 ? a.size() - 2 : 0);
  }
  return m;
}

// Only the first character counts and case matters: "true" gives 1, "T" keeps the previous answer.
int trueOrFalseAnswer(const std::string& mark, int previous) {
  if (mark.empty()) return previous;
  if (mark[0] == 't') return 1;
  if (mark[0] == 'f') return 2;
  return previous;
}

std::pair<int, int> cluePair(int k) {
  static const std::pair<int, int> pairs[] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  if (k < 1 || k > 6) return {0, 0};
  return pairs[k - 1];
}

// Three of the six pairs leave out any given panel, so about two draws are needed on average; for
// answer 2 the loop ends on k = 2, 3 or 6. A scripted Draw must sooner or later return a fitting
// k, or the loop does not end.
int drawCluePair(int answer, const Draw& draw) {
  for (;;) {
    int k = draw(1, 6);
    auto [a, b] = cluePair(k);
    if (a != answer && b != answer) return k;
  }
}

std::string cluePathFile(int k) { return "questionCluePath" + std::to_string(k) + ".json"; }

int glyphFrame(unsigned char c) {
  // The replacement happens before the subtraction, which keeps frames within 1 (blank) to 91
  // ("z"); "?" itself is frame 32.
  if (c < 32 || c > 122) c = '?';
  return c - 31;
}

std::vector<Glyph> layoutAnswer(const std::string& text) {
  std::vector<Glyph> out;
  const int L = static_cast<int>(text.size());
  if (L == 0) return out;

  // Words split at every blank; two blanks in a row give an empty word.
  std::vector<int> words;
  {
    int len = 0;
    for (char c : text) {
      if (c == ' ') {
        words.push_back(len);
        len = 0;
      } else {
        ++len;
      }
    }
    words.push_back(len);
  }
  const int n = static_cast<int>(words.size());
  auto sum = [&](int k) {
    int s = 0;
    for (int i = 0; i < k && i < n; ++i) s += words[static_cast<size_t>(i)];
    return s;
  };

  // The first glyph sits half the line's span left of centre: 5 characters start at -60 and end at
  // 60.
  double y = 0, x = -(L - 1) * kGlyphSize / 2, p = kGlyphSize;

  if (L >= 14) {
    if (n == 1) {
      // One long word: a single line at a tighter pitch.
      p = 26;
      x += 20;
    } else if (n >= 2 && n <= 5) {
      // Too long for one line: centre the first line, the longest run of leading words that
      // fits in 13 positions (fewer than all n words).
      int s = words[0];
      // The limits 13, 12 and 11 shrink because each extra word brings a blank, which is added
      // back into s. For "NEW YORK CITY HALL" three words give 11 + 2 = 13, so the first line
      // starts at x = -180.
      if (n > 2 && sum(2) < 13) s = sum(2) + 1;
      if (n > 3 && sum(2) < 13 && sum(3) < 12) s = sum(3) + 2;
      if (n > 4 && sum(2) < 13 && sum(3) < 12 && sum(4) < 11) s = sum(4) + 3;
      y = -20;
      x = -(s - 1) * kGlyphSize / 2;
    }
  }

  bool broken = false;
  int first = 1;  // index of the current word's first character
  for (int k = 0; k < n; ++k) {
    int len = words[static_cast<size_t>(k)];
    // A word moves down when its last character would pass position 13; "HALL" above starts at 15,
    // so it breaks. Answers under 14 characters cannot meet this test, and the flag allows only
    // one break.
    if (n > 1 && !broken && first + len > 14) {
      broken = true;
      x = -(L - first) * kGlyphSize / 2;
      y += 40;
      // More than 14 characters remain, too wide for the panel at pitch 30. With 16 left, the line
      // runs from -185 to 175 at pitch 24, within the panel's half width of 210.
      if (L - first > 13) {
        p = 24;
        x += 40;
      }
    }
    for (int i = 0; i < len; ++i) {
      int pos = first + i;
      out.push_back({pos, glyphFrame(static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)])), x, y});
      x += p;
    }
    x += p;
    first += len + 1;
  }
  return out;
}

eng::Vec2 panelCentre(int k, double w, double h) {
  switch (k) {
    case 1: return {0.33 * w, 0.63 * h};
    case 2: return {0.67 * w, 0.63 * h};
    case 3: return {0.33 * w, 0.8 * h};
    case 4: return {0.67 * w, 0.8 * h};
    default: return {0.47 * w, 0.4 * h};
  }
}

Box questionTextBox(double w, double h) {
  // Inside the question panel, clear of the counter and the alarm clock at its left end.
  auto c = panelCentre(5, w, h);
  return {c.x + 40, c.y, kQuestionPanelW - 200, kQuestionPanelH - 40};
}

QuestionLayout layoutQuestion(const std::string& q, const Four& answers, double w, double h) {
  QuestionLayout out;
  out.question = q;
  out.textBox = questionTextBox(w, h);
  for (int k = 1; k <= 4; ++k) {
    auto& a = out.answers[static_cast<size_t>(k - 1)];
    const auto& text = answers[static_cast<size_t>(k - 1)];
    auto c = panelCentre(k, w, h);
    for (unsigned char ch : text)
      if (ch < 32 || ch > 122) a.unknownChars = true;
    for (auto g : layoutAnswer(text)) {
      // Tested before the panel centre is added, since the limits are relative to the panel. A
      // glyph is flagged once its centre is more than 195 across or 36.5 down or up.
      if (std::abs(g.x) + kGlyphSize / 2 > kPanelW / 2 || std::abs(g.y) + kGlyphSize / 2 > kPanelH / 2)
        a.overrunsPanel = true;
      g.x += c.x;
      g.y += c.y;
      a.glyphs.push_back(g);
    }
  }
  return out;
}

double rungY(int rung, double h) { return h - 547 + kRungPitch * (rung - 1); }

int rungFactor(int rung) {
  // One entry per rung, so a change to kRungs needs a matching change here; the bounds check
  // trusts that constant.
  static const int factors[] = {0, 1, 2, 4, 10, 20, 30, 50, 100, 150, 200};
  if (rung < 1 || rung > kRungs) return 0;
  return factors[rung - 1];
}

LadderMove ladderAfterMiss(Form f, int rung) {
  LadderMove m;
  m.rung = rung > 1 ? rung - 1 : 1;
  // Reads the rung after the step down, so on the fast ladder a miss on rung 2 already costs a
  // life, while a miss on rung 3 lands on 2 and costs none.
  m.lifeLost = f == Form::fastLadder ? m.rung == 1 : true;
  return m;
}

// Codes 5 and 6 both map to panel 3, as minus and plus. Each accepted tap moves one step between
// pot and bet, so total() stays the same and, with amounts in multiples of 50, neither side goes
// below 0.
bool Gambit::tap(int code) {
  if (code < 1 || code > 8) return false;
  int k = (code + 1) / 2;
  auto& bet = bets[static_cast<size_t>(k)];
  if (code % 2 == 1) {
    if (bet <= 0) return false;
    bet -= kGambitStep;
    pot += kGambitStep;
    return true;
  }
  if (pot <= 0 || bet >= kGambitPot) return false;
  bet += kGambitStep;
  pot -= kGambitStep;
  return true;
}

// Meant to be repeated settleSteps(right) times from an empty pot. With 300 on the right answer
// and 700 on a wrong one, six steps bring the pot to 300 but leave 400 on the wrong bet, which
// settle clears.
void Gambit::settleStep() {
  pot += kGambitStep;
  for (int k = 1; k <= 4; ++k) {
    auto& b = bets[static_cast<size_t>(k)];
    if (b > 0) b -= kGambitStep;
  }
}

// Overwrites the pot rather than adding to it, so it belongs after canBet has held. The bet must
// be read before clearBets wipes it.
void Gambit::settle(int right) {
  pot = bets[static_cast<size_t>(right)];
  clearBets();
}

void Gambit::passBack() {
  for (int k = 1; k <= 4; ++k) pot += bets[static_cast<size_t>(k)];
  clearBets();
}

std::string potText(int pot) {
  // Amounts are in thousands, so a full pot needs its own text; the general line would give "POT
  // $1000,000".
  if (pot == kGambitPot) return "POT $1,000,000";
  return "POT $" + std::to_string(pot) + ",000";
}

std::string betText(int bet) {
  if (bet == 0) return "BET $000,000";
  if (bet == kGambitPot) return "BET $1,000,000";
  return "BET $" + std::to_string(bet) + ",000";
}

std::string gambitWinText(int pot) { return "WIN $" + std::to_string(pot) + ",000"; }

bool gambitHelpDue(int gambitCount) { return gambitCount < 4; }

int gambitCountOnEntry(int gambitCount) { return gambitCount < 3 ? gambitCount + 1 : gambitCount; }

std::pair<std::string, std::string> gambitHelpPages(int gambitCount) {
  // Counting up from 0 through gambitCountOnEntry, the first two visits explain the buttons and
  // later ones give the aim and the tokens.
  if (gambitCount <= 2)
    return {"YOU START THE GAME WITH ONE MILLION DOLLARS IN THE POT. WHEN THE GAME STARTS YOU WILL NOTICE A PLUS "
            "AND A MINUS BUTTON NEXT TO EACH ANSWER. TO BET ON AN ANSWER TAP THE PLUS BUTTON NEXT TO IT, $50,000 "
            "WILL BE WITHDRAWN FROM THE POT AND PLACED ON THE ANSWER.",
            "MONEY BET ON AN ANSWER CAN ALSO BE WITHDRAWN BY TAPPING THE MINUS BUTTON NEXT TO IT, $50,000 EACH TAP. "
            "ONCE YOU HAVE PLACED ALL YOUR BETS AND THERE IS NO MONEY LEFT IN THE POT TAP THE BET BUTTON, BOTTOM "
            "LEFT. THE CLOCK RUNS SLOW BUT KEEP AN EYE ON IT, DON'T RUN OUT OF TIME!"};
  return {"THE AIM OF THE GAME IS TO GET THROUGH THE TEN QUESTIONS WITHOUT LOSING ALL THE MONEY. TAP THE PLUS AND "
          "MINUS BUTTONS LOCATED EACH SIDE OF AN ANSWER TO ADD OR REMOVE $50,000 WITH EACH TAP. YOU MUST BET ALL THE "
          "MONEY IN THE POT BEFORE YOU CAN PRESS THE BET BUTTON. YOU CAN BET ON MORE THAN ONE ANSWER.",
          "YOU CAN USE A CLUE TOKEN, THE SPYGLASS NEXT TO THE BET BUTTON, TO REVEAL TWO WRONG ANSWERS BEFORE YOU "
          "BET, GREATLY INCREASING YOUR CHANCES OF SUCCESS. USE A PASS TOKEN IF YOU HAVE A LARGE POT YOU WANT TO "
          "KEEP AND HAVE NO IDEA WHAT ANSWER TO BET ON. IF TIME RUNS OUT IT'S GAME OVER!"};
}

int rankTakes(int rank) {
  switch (rank) {
    case 1: return 10000;
    case 2: return 7000;
    case 3: return 5000;
    case 4: return 1000;
    // Matches the 0 that Marks::rankOf returns for an unranked panel, so such a panel takes
    // nothing off the target.
    default: return 0;
  }
}

double sensTextWidth(int picture) {
  static const double widths[] = {490, 307, 458, 420, 356, 133, 121, 122, 112};
  if (picture < 1 || picture > 9) return 0;
  return widths[picture - 1];
}

std::pair<int, int> targetRange(int pyramid) { return pyramid == 2 ? std::pair{25, 45} : std::pair{50, 90}; }

std::string targetText(int target) { return "TARGET " + std::to_string(target); }
std::string consensusWinText(int amount) { return "WIN $" + std::to_string(amount); }

const char* const kConsensusHelpText =
    "THE GENERAL PUBLIC WERE ASKED THE QUESTIONS IN THIS GAME. YOU HAVE TO FIGURE OUT WHAT ANSWER MOST PEOPLE GAVE "
    "TO EACH QUESTION. TAP THE STOP BUTTON TO CHOOSE YOUR TARGET SCORE. REACH THE TARGET SCORE TO WIN THE GAME, TAKE "
    "YOUR TIME AND THINK CAREFULLY.";

}  // namespace question
