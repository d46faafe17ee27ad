// Item drawing: the `askedList` family of `gamedata` (a list of used record numbers, its fill
// counter and its file's total per content kind), the draw of a record not used before, the
// replay of `storeQ` by the later players of a level, the fill-in draw, and the counters' reset
// rule at the end of a round.
//
// A new or reset list is the placeholder: the single entry 1, counter 1. For every kind but the
// catchphrases the counter is the next free index: a draw records there and raises it, so the
// first draw after a reset overwrites the placeholder. For the catchphrases the counter is the
// index of the last entry: a draw raises it and then records, so catchphrase 1 stays in slot 1
// and is never drawn on the board. An empty slot in a list (saved as 0) matches no record.
//
// The draw always ends: it tries random numbers a bounded number of times, then takes a free
// record in order; when every usable record is in the list it resets the list to the
// placeholder and draws again. It never overwrites a used record: a counter that points at a
// filled entry (other than the placeholder) records after the last entry instead.
#pragma once
#include <functional>
#include <random>

#include "core/tables/gamedata.h"

namespace rounds {

enum class AskedKind { easy, medium, hard, sensus, trueorfalse, eAnagrams, mAnagrams, hAnagrams, catchphrase };

// One member of the family, as references into a `gamedata` copy.
struct AskedList {
  core::List<int>& list;
  int& counter;      // the saved counter (the round works on its own copy, `ItemDraw::counter`)
  int total;         // records in the kind's file
  int threshold;     // reset when total - counter < threshold: 11 for questions, 2 otherwise
  bool catchphrase;  // the catchphrases' counter rule
};
AskedList askedList(core::Gamedata& gd, AskedKind kind);

// The question kind and the anagram kind of a content difficulty (1..3).
AskedKind questionKind(int d);
AskedKind anagramKind(int d);

// The counter the menu computes on entry for a list: the highest index + 1, or 1 when the list is
// the placeholder. (A single entry that is a drawn record gives 2, so that the next draw does not
// overwrite it.) For the catchphrases, the highest index + 1, leaving an empty slot.
int menuCounter(const core::List<int>& list, bool catchphrase);

// The reset rule: when total - counter < threshold, the list becomes the placeholder and the
// counter 1. Returns the counter to store.
int storeCounter(core::List<int>& list, int counter, int total, int threshold);

// Draws for one round of one kind.
class ItemDraw {
 public:
  // `records`: the highest record number a draw may give (c - 1 of the loaded file; `totalCatch`,
  // bounded by the length of `catchphraseData`, for catchphrases). `usable` skips bad records.
  ItemDraw(core::Gamedata& gd, AskedKind kind, int records, std::function<bool(int)> usable = {});

  // The record for item k of the round: with `firstQ` true a new draw, recorded in the list and
  // put at `storeQ` entry k; with `firstQ` false `storeQ` entry k (a missing, unusable or
  // out-of-range entry is replaced by a draw that is neither compared with nor recorded in the
  // list: the consensus round's rule, applied to every kind). 0 when there is nothing to draw.
  int item(int k, std::mt19937& rng);
  // A new record, recorded in the list (not in `storeQ`). 0 when there is nothing to draw.
  int draw(std::mt19937& rng);
  // The fill-in draw: items from..to drawn and put into `storeQ` (the eliminated drawer's rest).
  void fillIn(int from, int to, std::mt19937& rng);
  // End of the round: the reset rule on the working counter, then the counter saved into
  // `gamedata`.
  void store();

  int counter() const { return counter_; }
  AskedKind kind() const { return kind_; }

 private:
  bool taken(int n) const;
  bool ok(int n) const;
  void record(int n);
  core::Gamedata& gd_;
  AskedKind kind_;
  int records_;
  std::function<bool(int)> usable_;
  int counter_;
};

}  // namespace rounds
