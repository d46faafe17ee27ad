// A cache bounded by bytes: entries are kept across scenes and the least recently used give way
// once the total passes the limit. Entries used since a given tick (the frame being drawn) are
// never dropped, so a scene that shows more than the limit at once still draws whole.
#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

template <class Key, class Value>
class ByteLru {
 public:
  // `dispose` is called for every entry that leaves the cache (trimmed, replaced or cleared).
  explicit ByteLru(size_t limitBytes, std::function<void(Value&)> dispose = {})
      : limit_(limitBytes), dispose_(std::move(dispose)) {}
  ~ByteLru() { clear(); }
  ByteLru(const ByteLru&) = delete;
  ByteLru& operator=(const ByteLru&) = delete;

  // The entry, marked as used at `tick`; nullptr when it is not cached.
  Value* get(const Key& key, long tick) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->lastUse = tick;
    return &it->second->value;
  }
  bool contains(const Key& key) const { return index_.count(key) != 0; }

  // Adds (or replaces) an entry used at `tick`, then trims to the limit.
  Value& put(const Key& key, Value value, size_t bytes, long tick) {
    erase(key);
    order_.push_front(Node{key, std::move(value), bytes, tick});
    index_[key] = order_.begin();
    bytes_ += bytes;
    trim(tick);
    return order_.front().value;
  }

  void erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    drop(it->second);
    index_.erase(it);
  }

  // Drops the least recently used entries until the total, with `room` bytes more, is within the
  // limit; entries used at `keepFrom` or later stay even when that leaves the cache over it.
  // Room made before an entry comes keeps the old entries and the new one from being held at once.
  void trim(long keepFrom, size_t room = 0) {
    while (bytes_ + room > limit_ && !order_.empty() && order_.back().lastUse < keepFrom) {
      auto last = std::prev(order_.end());
      index_.erase(last->key);
      drop(last);
    }
  }

  void clear() {
    while (!order_.empty()) drop(order_.begin());
    index_.clear();
  }

  size_t bytes() const { return bytes_; }
  size_t size() const { return index_.size(); }
  size_t limit() const { return limit_; }
  void setLimit(size_t bytes) { limit_ = bytes; }

 private:
  struct Node {
    Key key;
    Value value;
    size_t bytes;
    long lastUse;
  };
  using Iter = typename std::list<Node>::iterator;
  void drop(Iter it) {
    bytes_ -= it->bytes;
    if (dispose_) dispose_(it->value);
    order_.erase(it);
  }
  size_t limit_;
  size_t bytes_ = 0;
  std::function<void(Value&)> dispose_;
  std::list<Node> order_;  // most recently used first
  std::unordered_map<Key, Iter> index_;
};

}  // namespace eng
