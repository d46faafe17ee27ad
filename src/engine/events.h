// Listener lists with subscriptions that can be removed at any time, even during dispatch.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
  void remove() {
    if (alive_) *alive_ = false;
    alive_.reset();
  }
  bool active() const { return alive_ && *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class Fn>
struct ReturnsBool : std::false_type {};
template <class... A>
struct ReturnsBool<std::function<bool(A...)>> : std::true_type {};

template <class Fn>
class ListenerList {
 public:
  Subscription add(Fn fn) {
    auto alive = std::make_shared<bool>(true);
    entries_.push_back({alive, std::make_shared<Fn>(std::move(fn))});
    return Subscription(alive);
  }
  // Calls listeners in the order they were added; stops at the first that returns true
  // (for listeners returning bool). Listeners added during dispatch wait for the next one.
  template <class... A>
  bool dispatch(A&&... args) {
    std::erase_if(entries_, [](const Entry& e) { return !*e.alive; });
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (!*e.alive) continue;
      if constexpr (ReturnsBool<Fn>::value) {
        if ((*e.fn)(args...)) return true;
      } else {
        (*e.fn)(args...);
      }
    }
    return false;
  }
  size_t size() const {
    size_t n = 0;
    for (auto& e : entries_) n += *e.alive ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::shared_ptr<bool> alive;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Entry> entries_;
};

// Owns subscriptions and removes them all when cleared or destroyed.
class Listeners {
 public:
  Listeners() = default;
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;
  ~Listeners() { removeAll(); }
  Subscription add(Subscription s) {
    subs_.push_back(s);
    return s;
  }
  void removeAll() {
    for (auto& s : subs_) s.remove();
    subs_.clear();
  }

 private:
  std::vector<Subscription> subs_;
};

}  // namespace eng
