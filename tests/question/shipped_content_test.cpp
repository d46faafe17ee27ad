// Every shipped four-answer question, taken from the built resources and converted as the game
// converts it, laid out by the round's own answer layout on a 16:9 and a 4:3 screen: no answer
// runs past its panel and none needs a character the glyph sheet lacks; and every question's text,
// wrapped in the round's font and size, stays inside its box on the question panel.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/content.h"
#include "engine/display/text.h"
#include "support/harness.h"
#include "rounds/mechanics/content.h"
#include "rounds/questionRound/rules.h"

namespace {

std::vector<std::string> shippedLines(const std::string& stem) {
  std::ifstream in(std::string(PALVIRON_RES_DIR) + "/" + stem + ".json");
  EXPECT_TRUE(in.good()) << stem;
  auto text = core::decodeContainer(core::Json::parse(in));
  EXPECT_TRUE(text.has_value()) << stem;
  std::vector<std::string> lines;
  std::istringstream s(text.value_or(""));
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

TEST(ShippedQuestions, EveryAnswerFitsItsPanelInGlyphs) {
  // The check can fail: an answer far too long for a panel, and a character the sheet lacks.
  const auto bad = question::layoutQuestion("Q", {std::string(40, 'W'), "A", "B", "{"}, 1422, 800);
  ASSERT_TRUE(bad.answers[0].overrunsPanel);
  ASSERT_TRUE(bad.answers[3].unknownChars);
  int records = 0;
  for (const char* stem : {"easy", "medium", "hard"}) {
    const auto t = rounds::readQuestions(shippedLines(stem), false);
    ASSERT_GT(t.c, 100) << stem;
    for (int n = 1; n < t.c; ++n, ++records) {
      const std::string what = std::string(stem) + " " + std::to_string(n) + " \"" + t.question[n] + "\"";
      ASSERT_TRUE(t.usable(n)) << what;
      question::Four answers;
      for (int i = 1; i <= 4; ++i) answers[size_t(i - 1)] = rounds::withoutMark(t.answer(n, i));
      for (double h : {800.0, 1066.0}) {
        const auto layout = question::layoutQuestion(t.question[n], answers, 1422, h);
        for (int i = 0; i < 4; ++i) {
          EXPECT_FALSE(layout.answers[size_t(i)].overrunsPanel) << what << " answer " << answers[size_t(i)];
          EXPECT_FALSE(layout.answers[size_t(i)].unknownChars) << what << " answer " << answers[size_t(i)];
        }
      }
    }
  }
  EXPECT_GT(records, 2000);
}

TEST(ShippedQuestions, EveryQuestionTextFitsItsBox) {
  testing_support::Harness h;
  int records = 0;
  for (const char* stem : {"easy", "medium", "hard", "sensus"}) {
    const auto t = rounds::readQuestions(shippedLines(stem), std::string(stem) == "sensus");
    ASSERT_GT(t.c, 100) << stem;
    for (double height : {800.0, 1066.0}) {
      const auto box = question::questionTextBox(1422, height);
      auto text = h.app().stage().text({.text = "", .x = box.x, .y = box.y, .w = box.w, .h = box.h,
                                        .size = question::kQuestionTextSize});
      text->setText(std::string(60, 'W') + " " + std::string(400, 'x'));
      ASSERT_TRUE(text->overflows()) << "the check can fail";
      for (int n = 1; n < t.c; ++n, ++records) {
        text->setText(t.question[n]);
        EXPECT_FALSE(text->overflows()) << stem << " " << n << " \"" << t.question[n] << "\"";
      }
      text->removeSelf();
    }
  }
  EXPECT_GT(records, 4000);
}

}  // namespace
