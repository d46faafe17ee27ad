// Shortlist of possible repeats across the content: pairs of records in which one may name,
// state or settle what the other asks. The encoder only refuses the same text twice; a fact told
// in other words needs a reader, and this list tells the reader where to look first.
#pragma once

#include "encoder.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace palcontent {

// One record as the repeat search reads it.
struct Entry {
  std::string stem;    // file stem: easy, TrueorFalse, eAnagrams, ...
  int number = 0;      // record number in its file, from 1
  Kind kind = Kind::question;
  std::string text;    // question, statement, anagram clue or catchphrase
  std::string answer;  // right answer, "t"/"f", anagram solution or the phrase itself
};

std::vector<Entry> entriesOf(const KindInfo& kind, const Parsed& parsed);

// Why a pair is on the list, strongest first.
enum class Hint {
  bothWays,        // each record's answer stands in the other's text
  answerInText,    // one record's answer stands in the other's text
  statementTells,  // a statement holds a question's answer and shares its rare words
  rareWords,       // the two texts share words that few other records use
};

struct Candidate {
  std::size_t a = 0, b = 0;  // indices into the entries, a < b
  Hint hint = Hint::rareWords;
  double score = 0;           // idf-weighted overlap plus the weight of an answer in the text
  std::vector<std::string> shared;  // the shared words, rarest first
};

struct ShortlistOptions {
  double minRareScore = 16.0;    // overlap a pair needs on rare words alone
  double minAnswerScore = 3.5;   // overlap an answer-in-text pair needs besides the answer
  int maxCommonDocs = 60;        // a word in more records than this counts for nothing
  int rareDocs = 3;              // a word in this few records lists every pair that shares it
};

// The candidate pairs, highest score first.
std::vector<Candidate> shortlist(const std::vector<Entry>& entries, const ShortlistOptions& opt = {});

// "easy 12: In which city ...? -> Rome" for the listing.
std::string describe(const Entry& e);
const char* hintName(Hint h);

// Reads every content source present in sourceDir; problems of parsing are ignored here (the
// encoder reports them).
std::vector<Entry> readEntries(const std::filesystem::path& sourceDir);

void printShortlist(const std::vector<Entry>& entries, const std::vector<Candidate>& list,
                    std::ostream& out);

}  // namespace palcontent
