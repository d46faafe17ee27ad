// The shortlist of records that may give one another away: planted repeats among unrelated
// records are found, each with the reason it was listed, and nothing else is.
#include "repeats.h"

#include <gtest/gtest.h>

#include <set>

using namespace palcontent;

namespace {

std::vector<Entry> entries(const std::vector<std::pair<std::string, std::string>>& sources) {
  std::vector<Entry> out;
  for (const auto& [stem, text] : sources) {
    auto some = entriesOf(*findKind(stem), parseSource(text, *findKind(stem), stem + ".txt"));
    out.insert(out.end(), some.begin(), some.end());
  }
  return out;
}

std::string pairName(const std::vector<Entry>& es, const Candidate& c) {
  return es[c.a].stem + " " + std::to_string(es[c.a].number) + " / " + es[c.b].stem + " " +
         std::to_string(es[c.b].number);
}

}  // namespace

TEST(ContentRepeats, PlantedRepeatsAreListedWithTheirReasonAndUnrelatedRecordsAreNot) {
  // Unrelated records share only words such as "what", "the" or "one"; three pairs are planted.
  const auto es = entries({
      {"easy",
       "How many grams are in a kilogram?\n1,000 *\n100\n10\n10,000\n\n"
       "Which planet is nearest the Sun?\nMercury *\nVenus\nMars\nEarth\n\n"
       "In which city is the Colosseum?\nRome *\nNaples\nMilan\nTurin\n\n"
       "How many legs does a spider have?\nEight *\nSix\nTen\nFour\n"},
      {"medium",
       "What is 1,000 grams also called?\nA kilogram *\nA tonne\nA pound\nAn ounce\n\n"
       "Who wrote the opera Carmen?\nBizet *\nVerdi\nPuccini\nMozart\n\n"
       "Which gas do plants take in from the air?\nCarbon dioxide *\nOxygen\nNitrogen\nHelium\n"},
      {"TrueorFalse",
       "The Colosseum is in Athens.\nf\n\n"
       "Verdi wrote an opera called Carmen.\nf\n\n"
       "What goes up must come down is one old saying.\nt\n"},
      {"eAnagrams", "GARDEN\nDANGER\nPlace for flowers\n"},
  });
  const auto list = shortlist(es);

  const std::map<std::string, Hint> planted = {
      {"easy 1 / medium 1", Hint::bothWays},          // each asks what the other answers
      {"easy 3 / TrueorFalse 1", Hint::rareWords},    // one rare name ties them
      {"medium 2 / TrueorFalse 2", Hint::rareWords},  // a statement about the opera's composer
  };
  std::map<std::string, Hint> found;
  for (const auto& c : list) found[pairName(es, c)] = c.hint;

  for (const auto& [pair, hint] : planted) {
    ASSERT_TRUE(found.count(pair)) << pair << " is not on the shortlist";
    EXPECT_EQ(hintName(found[pair]), std::string(hintName(hint))) << pair;
  }
  EXPECT_EQ(list.size(), 3u) << "unrelated records were listed";
}

TEST(ContentRepeats, AStatementHoldingAQuestionsAnswerOutranksWordsSharedByChance) {
  const auto es = entries({
      {"hard",
       "Which composer wrote the opera Carmen, first staged in Paris?\nGeorges Bizet *\n"
       "Verdi\nPuccini\nMozart\n\n"
       "Which river flows through Paris?\nThe Seine *\nThe Loire\nThe Rhone\nThe Rhine\n"},
      {"TrueorFalse", "Georges Bizet wrote the opera Carmen.\nt\n"},
  });
  const auto list = shortlist(es);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(pairName(es, list.front()), "hard 1 / TrueorFalse 1");
  EXPECT_EQ(list.front().hint, Hint::statementTells);
  EXPECT_EQ(std::set<std::string>(list.front().shared.begin(), list.front().shared.end()),
            (std::set<std::string>{"bizet", "carmen", "george", "opera", "wrote"}));
}
