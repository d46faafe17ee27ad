// Numbered sets of display pieces, indexed the way the game counts them: `clocks[1]` to
// `clocks[61]`, `livesHeart[0]` to `livesHeart[5]`. Every access is checked, so an index that
// is one off fails loudly instead of reaching a neighbouring piece.
#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/object.h"

namespace core {

// A fixed set of pieces numbered First..Last.
template <class T, int First, int Last>
class Pieces {
 public:
  static constexpr int first = First, last = Last;

  eng::Ref<T>& operator[](int i) { return items_[check(i)]; }
  const eng::Ref<T>& operator[](int i) const { return items_[check(i)]; }
  static constexpr int size() { return Last - First + 1; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  void clear() {
    for (auto& r : items_) r.reset();
  }

 private:
  static std::size_t check(int i) {
    if (i < First || i > Last)
      throw std::out_of_range("piece " + std::to_string(i) + " outside " + std::to_string(First) + ".." +
                              std::to_string(Last));
    return static_cast<std::size_t>(i - First);
  }
  std::array<eng::Ref<T>, static_cast<std::size_t>(Last - First + 1)> items_{};
};

// Pieces numbered from 1 whose count depends on the pyramid (the board's level marks and labels).
// Empty when the pyramid builds none.
template <class T>
class PieceList {
 public:
  eng::Ref<T>& operator[](int i) { return items_[check(i)]; }
  const eng::Ref<T>& operator[](int i) const { return items_[check(i)]; }
  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  void push(eng::Ref<T> r) { items_.push_back(std::move(r)); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  void clear() { items_.clear(); }

 private:
  std::size_t check(int i) const {
    if (i < 1 || i > size())
      throw std::out_of_range("piece " + std::to_string(i) + " outside 1.." + std::to_string(size()));
    return static_cast<std::size_t>(i - 1);
  }
  std::vector<eng::Ref<T>> items_;
};

}  // namespace core
