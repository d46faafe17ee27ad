/*
 * Draws record numbers not yet used for a kind of content and keeps the used ones in the game
 * state. askedList maps a kind to its list, counter and total; draw finds a free record, record
 * enters it, and item chooses between a fresh draw and a replay from storeQ. Draws change the
 * shared list at once, but the counter is a working copy that reaches the game state only in
 * store, so store has to close the round or the saved counter lags behind its list.
 */
#include "rounds/mechanics/drawing.h"

namespace rounds {

AskedList askedList(core::Gamedata& gd, AskedKind kind) {
  switch (kind) {
    case AskedKind::easy: return {gd.easyQuestionsAsked, gd.EqCount, gd.totalEasyQuestions, 11, false};
    case AskedKind::medium: return {gd.mediumQuestionsAsked, gd.MqCount, gd.totalMediumQuestions, 11, false};
    case AskedKind::hard: return {gd.hardQuestionsAsked, gd.HqCount, gd.totalHardQuestions, 11, false};
    case AskedKind::sensus: return {gd.sensusAsked, gd.sensusCount, gd.totalSensus, 11, false};
    case AskedKind::trueorfalse: return {gd.trueorfalseAsked, gd.tfCount, gd.tfTotal, 11, false};
    case AskedKind::eAnagrams: return {gd.eAnagramsAsked, gd.EaCount, gd.totaleAnagrams, 2, false};
    case AskedKind::mAnagrams: return {gd.mAnagramsAsked, gd.MaCount, gd.totalmAnagrams, 2, false};
    case AskedKind::hAnagrams: return {gd.hAnagramsAsked, gd.HaCount, gd.totalhAnagrams, 2, false};
    case AskedKind::catchphrase: break;
  }
  return {gd.CatchphraseAsked, gd.cCount, gd.totalCatch, 2, true};
}

AskedKind questionKind(int d) { return d == 2 ? AskedKind::medium : d == 3 ? AskedKind::hard : AskedKind::easy; }
AskedKind anagramKind(int d) {
  return d == 2 ? AskedKind::mAnagrams : d == 3 ? AskedKind::hAnagrams : AskedKind::eAnagrams;
}

int menuCounter(const core::List<int>& list, bool catchphrase) {
  if (list.empty()) return 1;
  // The list {1} gives 1 and {7} gives 2, but for catchphrases a single entry gives 1 whatever it
  // is.
  if (list.size() == 1) return (catchphrase || list[1] == 1) ? 1 : 2;
  return list.size() + 1;
}

int storeCounter(core::List<int>& list, int counter, int total, int threshold) {
  // With total 100 and threshold 11, counter 89 is kept (11 left) and counter 90 resets (10 left).
  if (total - counter < threshold) {
    list = core::List<int>{1};
    return 1;
  }
  return counter;
}

ItemDraw::ItemDraw(core::Gamedata& gd, AskedKind kind, int records, std::function<bool(int)> usable)
    : gd_(gd), kind_(kind), records_(records), usable_(std::move(usable)), counter_(askedList(gd, kind).counter) {}

bool ItemDraw::taken(int n) const {
  for (int v : askedList(gd_, kind_).list)
    if (v == n) return true;
  return false;
}

// The range is tested first, so usable_ sees only numbers from 1 to records_; an empty usable_
// accepts them all.
bool ItemDraw::ok(int n) const { return n >= 1 && n <= records_ && (!usable_ || usable_(n)); }

void ItemDraw::record(int n) {
  auto a = askedList(gd_, kind_);
  auto& list = a.list;
  if (counter_ < 1) counter_ = 1;
  // A counter that points at a used record (a menu's count that disagrees with its list) would
  // free that record again: the new one goes after the last entry instead.
  auto filled = [&](int i) { return i <= list.size() && list[i] != 0 && !(i == 1 && list[1] == 1); };
  if (a.catchphrase) {
    // From the placeholder, counter 1 writes slot 2 and becomes 2; in the other branch it writes
    // slot 1 and becomes 2.
    int i = counter_ + 1;
    if (i <= list.size() && list[i] != 0) i = list.size() + 1;
    list.at(i) = n;
    counter_ = i;
  } else {
    int i = counter_;
    if (filled(i)) i = list.size() + 1;
    list.at(i) = n;
    counter_ = i + 1;
  }
}

int ItemDraw::draw(std::mt19937& rng) {
  // The distribution needs its upper bound to be no lower than 1.
  if (records_ < 1) return 0;
  std::uniform_int_distribution<int> pick(1, records_);
  for (int round = 0; round < 2; ++round) {
    // Random picks first, as many as the file is long (bounded), then the first free in order.
    const int tries = 4 * records_ + 16;
    // Random picks can repeat and miss the last free record (56 tries for 10 records); the scan
    // below finds it.
    for (int t = 0; t < tries; ++t) {
      int n = pick(rng);
      if (ok(n) && !taken(n)) {
        record(n);
        return n;
      }
    }
    for (int n = 1; n <= records_; ++n)
      if (ok(n) && !taken(n)) {
        record(n);
        return n;
      }
    // Every usable record is used: start the list again.
    auto a = askedList(gd_, kind_);
    a.list = core::List<int>{1};
    counter_ = 1;
  }
  // Only the placeholder's record is left.
  if (ok(1)) {
    // The reset list holds 1, so the second pass skipped it as taken. A file whose one usable
    // record is 1 gets here on every draw.
    record(1);
    return 1;
  }
  return 0;
}

int ItemDraw::item(int k, std::mt19937& rng) {
  if (gd_.firstQ) {
    int n = draw(rng);
    if (n > 0) gd_.storeQ.at(k) = n;
    return n;
  }
  // A missing entry reads as 0, which ok rejects.
  int n = k <= gd_.storeQ.size() ? gd_.storeQ[k] : 0;
  if (ok(n)) return n;
  // An entry the level's first player never drew: any usable record, not compared or recorded.
  if (records_ < 1) return 0;
  std::uniform_int_distribution<int> pick(1, records_);
  for (int t = 0; t < 4 * records_ + 16; ++t) {
    n = pick(rng);
    if (ok(n)) return n;
  }
  for (n = 1; n <= records_; ++n)
    if (ok(n)) return n;
  return 0;
}

void ItemDraw::fillIn(int from, int to, std::mt19937& rng) {
  for (int k = from; k <= to; ++k) {
    int n = draw(rng);
    if (n > 0) gd_.storeQ.at(k) = n;
  }
}

void ItemDraw::store() {
  auto a = askedList(gd_, kind_);
  // a.list refers into gd_, so a reset here changes the saved list as well.
  counter_ = storeCounter(a.list, counter_, a.total, a.threshold);
  a.counter = counter_;
}

}  // namespace rounds
