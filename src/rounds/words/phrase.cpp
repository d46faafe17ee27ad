/*
 * Turns a phrase text into the words, solution and key letters the grid is built from, and
 * measures beforehand whether that layout fits.
 */
#include "rounds/words/phrase.h"

#include <algorithm>

namespace rounds::words {

// "SITTING DUCK " gives two words and an empty tail; without the last blank, DUCK goes to tail and
// pool but not to solution.
Phrase splitPhrase(const std::string& text) {
  Phrase p;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      p.words.push_back(text.substr(start, i - start));
      p.solution += p.words.back();
      start = i + 1;
    } else {
      p.pool += text[i];
    }
  }
  p.tail = text.substr(std::min(start, text.size()));
  return p;
}

std::string distinctLetters(const std::string& pool) {
  std::string s = pool;
  std::sort(s.begin(), s.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  s.erase(std::unique(s.begin(), s.end()), s.end());
  return s;
}

std::array<char, kKeys> keyboardLetters(const Phrase& p, const std::function<int(int, int)>& draw) {
  std::string held = distinctLetters(p.pool);
  if (held.size() > kKeys) held.resize(kKeys);
  while (held.size() < kKeys) {
    char c = static_cast<char>(draw('A', 'Z'));
    if (held.find(c) == std::string::npos) held += c;
  }
  // Sorts again so the drawn fillers mix with the phrase's letters instead of standing after them.
  held = distinctLetters(held);
  std::array<char, kKeys> keys{};
  std::copy(held.begin(), held.end(), keys.begin());
  return keys;
}

std::vector<int> clueCells(int cells) {
  std::vector<int> out;
  for (int i = 1; i <= cells; i += 2) out.push_back(i);
  return out;
}

bool phrasePlayable(const std::string& text, double w, double h) {
  Phrase p = splitPhrase(text);
  if (p.words.empty() || !p.tail.empty() || p.solution.empty()) return false;
  if (distinctLetters(p.pool).size() > kKeys) return false;
  int rows = static_cast<int>(p.words.size());
  double half = kCellSize / 2;
  for (const auto& word : p.words)
    if (cellX(static_cast<int>(word.size()), w) + half > w) return false;
  if (rowY(1, rows, h) - half < 0) return false;
  // With h = 720, four rows end at 418 + 40 = 458, above the keys' top edge at 490; five end at
  // 500 and are refused.
  return rowY(rows, rows, h) + half <= keyY(h) - kKeySize / 2;
}

}  // namespace rounds::words
