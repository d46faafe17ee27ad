// Small containers for the save tables, indexed the way the game counts: slot 1 to 4, entry 1 up.
// Every access is checked, so a shifted index fails loudly instead of touching a neighbour.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

// Whole dollars. Scores grow past 2^31 in long games, so money is always 64-bit.
using Money = std::int64_t;

[[noreturn]] inline void indexFault(int index, std::size_t size) {
  throw std::out_of_range("index " + std::to_string(index) + " outside 1.." + std::to_string(size));
}

// A fixed list of N values, numbered 1..N.
template <class T, std::size_t N>
class Row {
 public:
  using value_type = T;
  static constexpr std::size_t count = N;

  Row() = default;
  // Every entry set to one value, as the tables' defaults are written ("false x15").
  explicit Row(const T& all) { items_.fill(all); }
  template <class... U>
    requires(sizeof...(U) == N && N > 1)
  Row(U&&... values) : items_{T(std::forward<U>(values))...} {}

  T& operator[](int i) { return items_[check(i)]; }
  const T& operator[](int i) const { return items_[check(i)]; }
  static constexpr int size() { return static_cast<int>(N); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const Row&) const = default;

 private:
  static std::size_t check(int i) {
    if (i < 1 || i > static_cast<int>(N)) indexFault(i, N);
    return static_cast<std::size_t>(i - 1);
  }
  std::array<T, N> items_{};
};

// One value per player slot; operator[] takes the slot, 1 to 4.
template <class T>
using PerSlot = Row<T, 4>;

// The four slots in order, for loops over every player.
inline constexpr std::array<int, 4> everySlot{1, 2, 3, 4};

// A growable list numbered from 1 (asked lists, name lists, prize decks).
template <class T>
class List {
 public:
  using value_type = T;

  List() = default;
  List(std::initializer_list<T> values) : items_(values) {}
  explicit List(std::vector<T> values) : items_(std::move(values)) {}

  T& operator[](int i) { return items_[check(i)]; }
  const T& operator[](int i) const { return items_[check(i)]; }
  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  // Grows (with default values) or shrinks to n entries.
  void resize(int n) { items_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
  // Makes entry i exist, growing the list with default values as needed, and returns it.
  T& at(int i) {
    if (i < 1) indexFault(i, items_.size());
    if (i > size()) resize(i);
    return items_[static_cast<std::size_t>(i - 1)];
  }
  void push_back(T v) { items_.push_back(std::move(v)); }
  void clear() { items_.clear(); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T>& values() const { return items_; }

  bool operator==(const List&) const = default;

 private:
  std::size_t check(int i) const {
    if (i < 1 || i > size()) indexFault(i, items_.size());
    return static_cast<std::size_t>(i - 1);
  }
  std::vector<T> items_;
};

}  // namespace core
