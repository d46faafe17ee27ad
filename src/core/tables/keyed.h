// The machinery behind the typed save tables.
//
// A table is a struct whose fields carry the saved keys, plus one static key list,
//   template <class T, class K> static void eachKey(T& t, K&& k) {
//     k("lives", t.lives, 3);                       // name, field, first-build value
//     k("firstGame", t.firstGame, std::nullopt);     // std::optional: absent is a state
//     k("P#Shovels", t.Shovels, 0);                 // '#' = slot: P1Shovels .. P4Shovels
//     k("notice", t.notice, 0, Block::notice);       // added to older saves as a block
//   }
// and that list alone drives the defaults, loading, saving and the migration of older saves.
//
// Loading never fails: a key that is missing, or holds a value of the wrong form, reads as its
// first-build value but is not "held". Until the game gives it another value (or keep() marks
// it), saving writes it back exactly as it was found: still missing, or the old raw value, so a
// load and a save never invent keys or lose data. Keys the list does not know are kept as they
// are and saved after the known ones.
#pragma once
#include <charconv>
#include <chrono>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/tables/rows.h"
#include "engine/files.h"
#include "engine/log.h"

namespace core {

using Json = eng::Json;

// The groups of keys that an older save gains together, each only when its first key is missing.
enum class Block { none, inPlay, sideRecords, notice, help, sensus };

namespace keyed {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsRow : std::false_type {};
template <class T, std::size_t N> struct IsRow<Row<T, N>> : std::true_type {};
template <class T> struct IsPerSlot : std::false_type {};
template <class T> struct IsPerSlot<Row<T, 4>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<List<T>> : std::true_type {};

// Whole numbers are written as JSON integers, also when they are held in a double. The range is
// checked before the cast: converting a double outside int64 is undefined.
inline Json encodeNumber(double v) {
  if (v > -9.0e15 && v < 9.0e15 && v == static_cast<double>(static_cast<std::int64_t>(v)))
    return Json(static_cast<std::int64_t>(v));
  return Json(v);
}

template <class T>
Json encode(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return Json(v);
  } else if constexpr (std::is_integral_v<T>) {
    return Json(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return encodeNumber(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(v);
  } else if constexpr (IsOptional<T>::value) {
    return v ? encode(*v) : Json(nullptr);
  } else {
    static_assert(IsRow<T>::value || IsList<T>::value, "no JSON form for this field type");
    Json a = Json::array();
    for (const auto& e : v) a.push_back(encode(e));
    return a;
  }
}

// Appends the JSON text of a value exactly as `encode(v).dump()` writes it, without building the
// JSON value first: a save's encoding is the only part of it the frame pays for.
inline void appendDumped(std::string& out, const Json& j) {
  out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

inline void appendInteger(std::string& out, std::int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// True when the text holds a byte that JSON text cannot carry as it is: a control character, a
// quote, a backslash, DEL or any byte of a multi-byte character. Eight bytes at a time, since the
// catchphrases make up most of a save.
inline bool needsEscapes(const std::string& v) {
  constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
  auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & high; };
  const char* p = v.data();
  std::size_t n = v.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if ((w & high) | ((w - ones * 0x20) & ~w & high) | hasZero(w ^ (ones * '"')) | hasZero(w ^ (ones * '\\')) |
        hasZero(w ^ (ones * 0x7f)))
      return true;
  }
  for (; n > 0; ++p, --n) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return true;
  }
  return false;
}

inline void appendString(std::string& out, const std::string& v) {
  // Printable ASCII without quotes or backslashes is written as it is; anything else the way the
  // JSON library writes it.
  if (needsEscapes(v)) return appendDumped(out, Json(v));
  out += '"';
  out += v;
  out += '"';
}

template <class T>
void appendText(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    appendInteger(out, static_cast<std::int64_t>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    const Json j = encodeNumber(v);
    if (j.is_number_integer()) appendInteger(out, j.get<std::int64_t>());
    else appendDumped(out, j);
  } else if constexpr (std::is_same_v<T, std::string>) {
    appendString(out, v);
  } else if constexpr (IsOptional<T>::value) {
    if (v) appendText(out, *v);
    else out += "null";
  } else {
    static_assert(IsRow<T>::value || IsList<T>::value, "no JSON form for this field type");
    out += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ',';
      first = false;
      appendText(out, e);
    }
    out += ']';
  }
}

template <class T>
bool decode(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    double d;
    if (j.is_number_integer()) {
      if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return false;
      std::int64_t v = j.get<std::int64_t>();
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return false;
      out = static_cast<T>(v);
      return true;
    }
    if (!j.is_number_float()) return false;
    d = j.get<double>();
    // A whole number written as 3.0 is still 3; a fraction is not a count.
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max()) && d > -9.0e18 && d < 9.0e18) ||
        d != static_cast<double>(static_cast<std::int64_t>(d)))
      return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    out = j.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type v{};
    if (!decode(j, v)) return false;
    out = std::move(v);
    return true;
  } else if constexpr (IsRow<T>::value) {
    using E = typename T::value_type;
    if (!j.is_array()) return false;
    // A list of optional entries may be short: JSON writers drop trailing absent entries.
    const bool mayBeShort = IsOptional<E>::value;
    if (j.size() > T::count || (!mayBeShort && j.size() != T::count)) return false;
    T v{};
    for (int i = 1; i <= T::size(); ++i) {
      if (static_cast<std::size_t>(i) > j.size()) break;
      if (!decode(j[static_cast<std::size_t>(i - 1)], v[i])) return false;
    }
    out = std::move(v);
    return true;
  } else {
    static_assert(IsList<T>::value, "no JSON form for this field type");
    using E = typename T::value_type;
    if (!j.is_array()) return false;
    T v;
    for (const auto& e : j) {
      E x{};
      // A gap in a list (null) reads as an empty entry: 0 for numbers, which no record has.
      if (!e.is_null() && !decode(e, x)) return false;
      v.push_back(std::move(x));
    }
    out = std::move(v);
    return true;
  }
}

// Brings loaded values into their range, noting the keys it changed.
struct Clamps {
  std::vector<std::string> names;
  template <class T>
  void range(const char* name, T& v, T lo, T hi) {
    if (v < lo || v > hi) {
      v = v < lo ? lo : hi;
      names.emplace_back(name);
    }
  }
  template <class T>
  void atLeast(const char* name, T& v, T lo) {
    if (v < lo) {
      v = lo;
      names.emplace_back(name);
    }
  }
  template <class T>
  void eachSlotRange(const char* name, Row<T, 4>& row, T lo, T hi) {
    bool any = false;
    for (int s : everySlot)
      if (row[s] < lo || row[s] > hi) row[s] = row[s] < lo ? lo : hi, any = true;
    if (any) names.emplace_back(name);
  }
  template <class T>
  void eachSlotAtLeast(const char* name, Row<T, 4>& row, T lo) {
    bool any = false;
    for (int s : everySlot)
      if (row[s] < lo) row[s] = lo, any = true;
    if (any) names.emplace_back(name);
  }
};

// Calls fn(key, value, firstBuildValue, block) for every saved key of a table, expanding the
// "P#" families into their four keys.
template <class Table, class Fn>
void eachEntry(Table& t, Fn&& fn) {
  std::remove_cv_t<Table>::eachKey(
      t, [&](const char* name, auto& field, const auto& def, Block block = Block::none) {
        using F = std::remove_cvref_t<decltype(field)>;
        const F d = F(def);
        const std::string_view n(name);
        const auto hash = n.find('#');
        if (hash == std::string_view::npos) {
          fn(std::string(n), field, d, block);
          return;
        }
        if constexpr (IsPerSlot<F>::value) {
          for (int slot : everySlot) {
            std::string key(n);
            key[hash] = static_cast<char>('0' + slot);
            fn(key, field[slot], d[slot], block);
          }
        } else {
          throw std::logic_error("a slot family key needs a per-slot field");
        }
      });
}

}  // namespace keyed

template <class D>
class Table {
 public:
  // Reads a table from JSON (see the top of this file); `what` names it in log lines.
  static D fromJson(const Json& j, std::string_view what = D::fileName) {
    D t;
    t.unheld_.clear();
    t.extra_ = Json::object();
    t.clamped_.clear();
    std::set<std::string, std::less<>> known;
    keyed::eachEntry(t, [&](const std::string& key, auto& value, const auto& def, Block) {
      known.insert(key);
      auto it = j.find(key);
      if (it == j.end()) {
        value = def;
        t.unheld_[key] = Unheld{std::nullopt, keyed::encode(def)};
        return;
      }
      if (!keyed::decode(*it, value)) {
        eng::logWarn(std::string(what) + ": key \"" + key + "\" has an unexpected form; kept as "
                     "it is and read as its first-build value");
        value = def;
        t.unheld_[key] = Unheld{*it, keyed::encode(def)};
      }
    });
    for (const auto& [k, v] : j.items())
      if (!known.count(k)) t.extra_[k] = v;
    // Values in a usable form but outside what the game can work with are brought into range
    // here, once, so that no scene meets them; the file itself changes only at the next save.
    if constexpr (requires(keyed::Clamps c) { t.clampLoaded(c); }) {
      keyed::Clamps fixed;
      t.clampLoaded(fixed);
      if (!fixed.names.empty()) {
        std::string list;
        for (const auto& n : fixed.names) list += (list.empty() ? "" : ", ") + n;
        eng::logWarn(std::string(what) + ": out-of-range values brought into range: " + list);
      }
      t.clamped_ = std::move(fixed.names);
    }
    return t;
  }

  Json toJson() const {
    Json out = Json::object();
    keyed::eachEntry(self(), [&](const std::string& key, const auto& value, const auto&, Block) {
      using F = std::remove_cvref_t<decltype(value)>;
      if (auto u = unheld_.find(key); u != unheld_.end() && keyed::encode(value) == u->second.given) {
        if (u->second.raw) out[key] = *u->second.raw;
        return;
      }
      if constexpr (keyed::IsOptional<F>::value)
        if (!value) return;
      out[key] = keyed::encode(value);
    });
    for (const auto& [k, v] : extra_.items())
      if (!out.contains(k)) out[k] = v;
    return out;
  }

  // The saved text: the same as toJson().dump(), written straight from the fields.
  std::string toText() const {
    std::string out;
    out.reserve(textSize_);
    out += '{';
    bool first = true;
    auto key = [&](const std::string& k) {
      if (!first) out += ',';
      first = false;
      keyed::appendString(out, k);
      out += ':';
    };
    keyed::eachEntry(self(), [&](const std::string& k, const auto& value, const auto&, Block) {
      using F = std::remove_cvref_t<decltype(value)>;
      if (!unheld_.empty()) {
        if (auto u = unheld_.find(k); u != unheld_.end() && keyed::encode(value) == u->second.given) {
          if (u->second.raw) key(k), keyed::appendDumped(out, *u->second.raw);
          return;
        }
      }
      if constexpr (keyed::IsOptional<F>::value)
        if (!value) return;
      key(k);
      keyed::appendText(out, value);
    });
    for (const auto& [k, v] : extra_.items()) key(k), keyed::appendDumped(out, v);
    out += '}';
    textSize_ = std::max(textSize_, out.size() + out.size() / 8);
    return out;
  }

  // The table holds the key: it was loaded in a usable form or has been given a value since.
  // An absent-state key holds only while it has a value.
  bool holds(std::string_view key) const {
    bool found = false, held = false;
    keyed::eachEntry(self(), [&](const std::string& k, const auto& value, const auto&, Block) {
      if (found || k != key) return;
      found = true;
      using F = std::remove_cvref_t<decltype(value)>;
      if constexpr (keyed::IsOptional<F>::value)
        if (!value) return;
      auto u = unheld_.find(k);
      held = u == unheld_.end() || keyed::encode(value) != u->second.given;
    });
    return held;
  }

  // The value found under the key when it could not be read, while the game has not replaced it.
  const Json* unusable(std::string_view key) const {
    auto u = unheld_.find(key);
    if (u == unheld_.end() || !u->second.raw || holds(key)) return nullptr;
    return &*u->second.raw;
  }

  // Marks a key as held, so that it is saved even though its value equals its first-build value.
  void keep(std::string_view key) {
    if (auto u = unheld_.find(key); u != unheld_.end()) unheld_.erase(u);
  }

  // Gives every key its first-build value, except the absent-state keys, which keep theirs.
  void applyDefaults() {
    keyed::eachEntry(self(), [&](const std::string& key, auto& value, const auto& def, Block) {
      using F = std::remove_cvref_t<decltype(value)>;
      if constexpr (!keyed::IsOptional<F>::value) {
        value = def;
        keep(key);
      }
    });
  }

  // An older save's block: when the block's first key is missing, every key of the block gets
  // its first-build value. A first key that is there in a form the table cannot read is not
  // missing: the block is left alone, so the other keys' values are not lost, unless the caller
  // has recognised that form as an old one to replace (`replaceUnreadable`). Returns whether the
  // block was added.
  bool migrate(Block block, bool replaceUnreadable = false) {
    std::string first;
    keyed::eachEntry(self(), [&](const std::string& key, auto&, const auto&, Block b) {
      if (b == block && first.empty()) first = key;
    });
    if (first.empty() || holds(first)) return false;
    if (unusable(first) && !replaceUnreadable) return false;
    keyed::eachEntry(self(), [&](const std::string& key, auto& value, const auto& def, Block b) {
      if (b != block) return;
      value = def;
      keep(key);
    });
    return true;
  }

  // Keys of the loaded file that the table does not know, kept for the next save.
  const Json& unknownKeys() const { return extra_; }
  // The keys (or groups of keys) whose loaded values were brought into range.
  const std::vector<std::string>& clampedOnLoad() const { return clamped_; }

  // The table store: nullopt when the file is missing or is not a readable table.
  static std::optional<D> load(const eng::Files& files) {
    auto j = files.loadTable(D::fileName);
    if (!j) return std::nullopt;
    return fromJson(*j);
  }
  bool save(const eng::Files& files) const {
    const auto began = std::chrono::steady_clock::now();
    std::string text = toText();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return files.saveEncoded(D::fileName, std::move(text), ms);
  }

 protected:
  Table() = default;

 private:
  struct Unheld {
    std::optional<Json> raw;  // what the file held (nullopt: the key was missing)
    Json given;               // the first-build value the key was read as
  };

  D& self() { return static_cast<D&>(*this); }
  const D& self() const { return static_cast<const D&>(*this); }

  std::map<std::string, Unheld, std::less<>> unheld_;
  Json extra_ = Json::object();
  std::vector<std::string> clamped_;
  mutable std::size_t textSize_ = 0;  // the last saved text's size, to reserve the next one
};

}  // namespace core
