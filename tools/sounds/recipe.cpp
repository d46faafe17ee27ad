// Reading and compiling sound recipes. Reading keeps every line with its file and number; compiling
// turns the lines into instruments and timed events, so every refusal can point at its line.
#include "sounds/recipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace sounds {

// The base class is built before the members, so the message is put together while `file` is still
// whole; the string is moved into `file_` afterwards. The text reads like "bells.recipe:12:
// reason".
RecipeError::RecipeError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(std::move(file)), line_(line) {}

namespace {

// ---------------------------------------------------------------- reading

struct Line {
  std::string file;
  int line = 0;
  // The line's words with a trailing comment already dropped. `read` skips lines left without
  // words, so those it stores have a `words[0]` to dispatch on. A `Line` made just to carry a
  // position into `fail` may have none.
  std::vector<std::string> words;
};

struct Block {
  std::string name;
  // The opening line, kept whole: `compile` reads a pattern's options from it, and faults that
  // concern the block as a whole point at it.
  Line head;
  std::vector<Line> body;
  std::string base;  // instruments: starts as a copy of this one
};

// Filled by `read` across a recipe and its includes. It holds words rather than values because a
// later line may still change the tempo or meter on which durations depend. `compile` keeps
// pointers into these vectors, so they must not grow or shrink once reading is over.
struct Syntax {
  std::vector<Line> settings;
  std::vector<Block> instruments;  // in order of definition
  std::vector<Block> patterns;
  std::vector<Line> tracks;        // track, notes and scatter lines
};

// Being `noreturn` lets callers dereference an optional straight after `if (!x) fail(...)`, and
// lets value-returning functions end in a call to it.
[[noreturn]] void fail(const Line& l, const std::string& message) { throw RecipeError(l.file, l.line, message); }

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    if (w[0] == '#') break;  // a comment starts with a word that begins with '#'; F#4 is a note
    words.push_back(w);
  }
  return words;
}

bool validName(const std::string& s) {
  // The leading letter keeps a lone '_' free for track lines, where it means one bar of rest. The
  // casts matter because the character functions are undefined for negative `char` values.
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// Words accepted as settings outside a block. Each one also needs its branch in `compile`: that
// chain has no final `else`, so a word added just here would be accepted and then ignored.
const std::set<std::string> kSettings = {"tempo", "meter", "loop", "length", "channels", "swing", "transpose",
                                         "seed", "peak", "echo", "reverb", "filter", "reverse", "fade"};

// Adds a block, or lets it take the place of one with the same name from another file. The
// replacement stays in the old slot, so the order of definition is kept. Because `from` is
// resolved after all reading, instruments built on a replaced one start from the new lines. Two
// definitions within one file are refused.
void addBlock(std::vector<Block>& list, Block block, const char* kind) {
  for (auto& b : list) {
    if (b.name != block.name) continue;
    if (b.head.file == block.head.file)
      fail(block.head, std::string(kind) + " '" + block.name + "' is already defined at line " +
                           std::to_string(b.head.line));
    b = std::move(block);  // an including recipe replaces what it included
    return;
  }
  list.push_back(std::move(block));
}

// Reads one file's lines into `syn` and calls itself for includes, which land in the same `syn`.
// `stack` holds the names of the files being read at this moment, outermost first; meeting one of
// them again means a cycle.
void read(const std::string& text, const std::string& file, const IncludeLoader& loader, Syntax& syn,
          std::vector<std::string>& stack) {
  if (std::find(stack.begin(), stack.end(), file) != stack.end())
    throw RecipeError(file, 1, "includes itself");
  stack.push_back(file);
  std::map<std::string, int> settingLines;  // settings given twice in one file are a slip
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  // While a block is open, lines go into its body unexamined, apart from 'end' and the two block
  // openers. Faults inside a body therefore surface later, when `compile` interprets the block.
  std::optional<Block> open;
  std::string openKind;
  while (std::getline(in, raw)) {
    ++number;
    Line l{file, number, splitWords(raw)};
    if (l.words.empty()) continue;
    const std::string& w0 = l.words[0];
    if (open) {
      if (w0 == "end") {
        if (l.words.size() > 1) fail(l, "'end' takes nothing after it");
        addBlock(openKind == "instrument" ? syn.instruments : syn.patterns, std::move(*open), openKind.c_str());
        open.reset();
      } else if (w0 == "instrument" || w0 == "pattern") {
        fail(l, "'" + w0 + "' inside " + openKind + " '" + open->name + "' (missing 'end'?)");
      } else {
        open->body.push_back(std::move(l));
      }
      continue;
    }
    if (w0 == "instrument" || w0 == "pattern") {
      if (l.words.size() < 2 || !validName(l.words[1])) fail(l, w0 + " needs a name of letters, digits, '_' or '-'");
      std::string base;
      // Extra words are checked here for instruments alone. On a pattern's head they are options
      // such as `grid=4`, which `compile` reads.
      if (w0 == "instrument" && l.words.size() > 2) {
        if (l.words.size() != 4 || l.words[2] != "from") fail(l, "usage: instrument NAME [from OTHER]");
        base = l.words[3];
      }
      // The line is copied, not moved, since `w0` refers into it and is used on the next line.
      open = Block{l.words[1], l, {}, base};
      openKind = w0;
    } else if (w0 == "include") {
      if (l.words.size() != 2) fail(l, "include needs one file name");
      if (!loader) fail(l, "cannot include '" + l.words[1] + "' here");
      // The current file is already on the stack, so a chain may hold nine files: the recipe and
      // eight levels of includes below it.
      if (stack.size() > 8) fail(l, "includes nest too deep");
      std::pair<std::string, std::string> inc;
      try {
        inc = loader(l.words[1]);
      } catch (const RecipeError&) {
        // A `RecipeError` already carries its own file and line and passes through unchanged. It
        // is itself a `std::exception`, so this handler has to come first, or the one below would
        // wrap it a second time.
        throw;
      } catch (const std::exception& e) {
        fail(l, "cannot include '" + l.words[1] + "': " + e.what());
      }
      // The include is read on the spot, before the rest of this file, so definitions and settings
      // further down come later and take precedence over what it brought in.
      read(inc.first, inc.second, loader, syn, stack);
    } else if (w0 == "track" || w0 == "notes" || w0 == "scatter") {
      syn.tracks.push_back(std::move(l));
    } else if (kSettings.count(w0)) {
      // Filters add up, so several may stand side by side. Any other setting holds one value: a
      // repeat within this file has just been refused, so an entry removed here came from another
      // file, and the line read last wins.
      if (w0 != "filter") {
        auto [it, fresh] = settingLines.emplace(w0, number);
        if (!fresh) fail(l, w0 + " is already set at line " + std::to_string(it->second));
        std::erase_if(syn.settings, [&](const Line& s) { return s.words[0] == w0; });
      }
      syn.settings.push_back(std::move(l));
    } else if (w0 == "end") {
      fail(l, "'end' without an instrument or pattern");
    } else {
      fail(l, "unknown command '" + w0 + "'");
    }
  }
  if (open) fail(open->head, openKind + " '" + open->name + "' has no 'end'");
  // Popped on success alone. After a throw the stack is left as it is, since `compile` gives up on
  // the whole reading.
  stack.pop_back();
}

// ---------------------------------------------------------------- values

// A duration in seconds or in beats (quarter notes), resolved once the tempo is known.
struct Dur {
  // Beats and seconds stay apart until a `Context` converts them. One beat is a quarter note
  // whatever the meter.
  double amount = 0;
  bool beats = false;
};

std::optional<double> parseNumber(std::string_view s) {
  // `from_chars` does not accept a leading '+', which recipes may write, as in a transposition of
  // "+12".
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be consumed, so "3x" is no number. `from_chars` also reads "inf" and
  // "nan"; the finite check turns those away, which matters because NaN would slip through the
  // range comparison in `number`.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Both bounds are inclusive. `what` names the value in the message.
double number(const Line& l, std::string_view s, double lo, double hi, const std::string& what) {
  auto v = parseNumber(s);
  if (!v) fail(l, what + ": '" + std::string(s) + "' is not a number");
  if (*v < lo || *v > hi) {
    std::ostringstream m;
    m << what << " must be from " << lo << " to " << hi << ", not " << s;
    fail(l, m.str());
  }
  return *v;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A note value after the slash: "4" a quarter, "8." a dotted eighth, "8t" a triplet eighth.
std::optional<double> noteValue(std::string_view s) {
  double factor = 1;
  // One suffix at most is stripped, so "8.t" fails below as a malformed number.
  if (endsWith(s, ".")) factor = 1.5, s.remove_suffix(1);
  else if (endsWith(s, "t")) factor = 2.0 / 3.0, s.remove_suffix(1);
  int d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16 && d != 32 && d != 64) return std::nullopt;
  // The result is in quarter-note beats: "8." gives 4 / 8 * 1.5 = 0.75, and "8t" gives 4 / 8 * 2 /
  // 3, a third of a beat.
  return 4.0 / d * factor;
}

// Returns nothing for text it cannot read, for negative amounts and for a bare number: a duration
// needs a unit or a slash. Zero passes with a unit, so callers that need a positive length check
// for it themselves.
std::optional<Dur> parseDur(std::string_view s, double beatsPerBar) {
  if (s.empty()) return std::nullopt;
  auto scaled = [&](std::string_view num, double k, bool beats) -> std::optional<Dur> {
    auto v = parseNumber(num);
    if (!v || *v < 0) return std::nullopt;
    return Dur{*v * k, beats};
  };
  // The order of the suffix tests matters: "ms" and "bars" also end in "s" and must be tried
  // before it, or "bars" would leave "2bar" to be read as a number.
  if (endsWith(s, "ms")) return scaled(s.substr(0, s.size() - 2), 0.001, false);
  // Bars follow the meter. In 6/8 a bar is 6 * 4 / 8 = 3 beats, so "2bars" is 6 beats.
  if (endsWith(s, "bars")) return scaled(s.substr(0, s.size() - 4), beatsPerBar, true);
  if (endsWith(s, "bar")) return scaled(s.substr(0, s.size() - 3), beatsPerBar, true);
  if (endsWith(s, "s")) return scaled(s.substr(0, s.size() - 1), 1, false);
  if (endsWith(s, "b")) return scaled(s.substr(0, s.size() - 1), 1, true);
  auto slash = s.find('/');
  if (slash != std::string_view::npos) {
    // The count before the slash defaults to one: "/8" is 0.5 beats, and "3/16" is 3 * 0.25 = 0.75
    // beats.
    double count = 1;
    if (slash > 0) {
      auto c = parseNumber(s.substr(0, slash));
      if (!c || *c <= 0) return std::nullopt;
      count = *c;
    }
    auto v = noteValue(s.substr(slash + 1));
    if (!v) return std::nullopt;
    return Dur{count * *v, true};
  }
  return std::nullopt;
}

// Options of the form key=value after a command's fixed words.
struct Options {
  // A reference, so the line must outlive the `Options` built from it.
  const Line& line;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;

  // Parses from word `from` to the end of the line and refuses whatever it does not know, so a
  // misspelt option cannot pass unnoticed. Commands list their accepted keys here and then pick up
  // values with `has` and `get`.
  Options(const Line& l, size_t from, std::initializer_list<const char*> keys, std::initializer_list<const char*> flagNames = {})
      : line(l) {
    for (size_t i = from; i < l.words.size(); ++i) {
      const std::string& w = l.words[i];
      auto eq = w.find('=');
      std::string key = eq == std::string::npos ? w : w.substr(0, eq);
      bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
      bool isFlag = std::any_of(flagNames.begin(), flagNames.end(), [&](const char* k) { return key == k; });
      if (eq == std::string::npos && isFlag) {
        flags.insert(key);
        continue;
      }
      // Refuses an unknown key, a known key without '=', and an empty value such as `q=`. A flag
      // written with a value, such as `spread=1`, ends here too, because flags are matched only
      // when there is no '='.
      if (!known || eq == std::string::npos || eq + 1 == w.size())
        fail(l, "'" + w + "' is not an option of " + l.words[0]);
      if (!values.emplace(key, w.substr(eq + 1)).second) fail(l, "option '" + key + "' given twice");
    }
  }
  bool has(const std::string& k) const { return values.count(k) > 0; }
  // Throws if the option is absent, so check with `has` first.
  const std::string& get(const std::string& k) const { return values.at(k); }
};

// Turns a note name with its octave into a MIDI number, or returns nothing. "C4" is 12 * 5 + 0 =
// 60, "A4" is 69 and "F#4" is 12 * 5 + 5 + 1 = 66. The letter may be in either case; the octave is
// required and runs from -1 to 9.
std::optional<int> parsePitch(std::string_view s) {
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2) return std::nullopt;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (c < 'A' || c > 'G') return std::nullopt;
  int semis = base[c - 'A'];
  size_t i = 1;
  // A sign counts as an accidental only when an octave follows it. In "bb3" the first letter is
  // the note B and the second the flat, giving 12 * 4 + 11 - 1 = 58.
  if ((s[i] == '#' || s[i] == 'b') && i + 1 < s.size() && (std::isdigit(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '-')) {
    semis += s[i] == '#' ? 1 : -1;
    ++i;
  }
  int octave = 0;
  auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), octave);
  if (ec != std::errc() || p != s.data() + s.size() || octave < -1 || octave > 9) return std::nullopt;
  return 12 * (octave + 1) + semis;
}

const std::map<std::string, Piece>& pieceNames() {
  static const std::map<std::string, Piece> names = {
      {"kick", Piece::kick}, {"snare", Piece::snare}, {"hat", Piece::hat},     {"ohat", Piece::ohat},
      {"clap", Piece::clap}, {"rim", Piece::rim},     {"shaker", Piece::shaker}, {"wood", Piece::wood},
      {"tick", Piece::tick}, {"tom1", Piece::tom1},   {"tom2", Piece::tom2},   {"tom3", Piece::tom3},
      {"conga", Piece::conga}, {"bongo", Piece::bongo}, {"cowbell", Piece::cowbell}, {"brush", Piece::brush}};
  return names;
}

// Semitones above the root, keyed by the text that follows the root in a `{...}` chord. The empty
// key is the plain major chord, so "{C4}" gives 60, 64 and 67.
const std::map<std::string, std::vector<int>>& chordShapes() {
  static const std::map<std::string, std::vector<int>> shapes = {
      {"", {0, 4, 7}},         {"maj", {0, 4, 7}},       {"m", {0, 3, 7}},         {"5", {0, 7, 12}},
      {"7", {0, 4, 7, 10}},    {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"mmaj7", {0, 3, 7, 11}},
      {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},     {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}}, {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},
      {"dim", {0, 3, 6}},      {"dim7", {0, 3, 6, 9}},   {"m7b5", {0, 3, 6, 10}},  {"aug", {0, 4, 8}}};
  return shapes;
}

// A key of a note: a MIDI pitch, or a drum piece.
struct Key {
  // A value below zero says that `piece` holds the key instead. Later code tells drum hits from
  // pitches by this sign.
  int midi = -1;
  Piece piece = Piece::kick;
  std::string text;
};

std::optional<Key> parseKey(std::string_view s) {
  // Pitches are tried first. `piece` gets a filler value there, which means nothing as long as
  // `midi` is not negative.
  if (auto p = parsePitch(s)) return Key{*p, Piece::kick, std::string(s)};
  auto& pieces = pieceNames();
  if (auto it = pieces.find(std::string(s)); it != pieces.end()) return Key{-1, it->second, std::string(s)};
  return std::nullopt;
}

// ---------------------------------------------------------------- patterns

struct PatNote {
  // Counted from the start of the pattern, not of the piece; the track that plays the pattern adds
  // its own position.
  double pos = 0, len = 0;  // beats
  Key key;
  double vel = 1;
  // Kept so that a fault found when a track plays the note can name the line where it was written.
  int line = 0;
};

struct Pattern {
  double length = 0;  // beats
  std::vector<PatNote> notes;
};

// Tempo and meter, needed to read any duration. `compile` fills it in completely before anything
// is converted. The tempo is a single fixed value: with "tempo 120 to 60" these conversions use
// 120 throughout, and the gradual change is applied by `TimeMap` to track notes.
struct Context {
  double tempo = 120;
  double beatsPerBar = 4;

  double seconds(const Dur& d) const { return d.beats ? d.amount * 60.0 / tempo : d.amount; }
  double beats(const Dur& d) const { return d.beats ? d.amount : d.amount * tempo / 60.0; }
};

std::string beatText(double b) {
  std::ostringstream m;
  // Rounds to thousandths so that messages show 0.333 instead of a long fraction. Use it for text,
  // not for arithmetic.
  m << std::round(b * 1000) / 1000;
  return m.str();
}

// Note words in sequence: pitches, chords, drum pieces, rests, ties, velocities and bar lines.
class NoteReader {
public:
  NoteReader(const Context& ctx, const std::string& what) : ctx_(ctx), what_(what) {}

  // Position, length, velocity and bar carry over from one call to the next, so a pattern may run
  // over several lines as if it were one. `from` skips the words before the notes.
  void readLine(const Line& l, size_t from) {
    for (size_t i = from; i < l.words.size(); ++i) {
      std::string w = l.words[i];
      if (w[0] == '[') {  // a chord group may be spread over several words
        // Joins words up to the closing bracket: "[C4", "E4" and "G4]/2" become "[C4 E4 G4]/2", so
        // a length after the bracket stays attached. The group must close on the same line.
        while (w.find(']') == std::string::npos) {
          if (++i >= l.words.size()) fail(l, "chord '" + w + "' has no ']'");
          w += " " + l.words[i];
        }
      }
      word(l, w);
    }
  }

  // Hands over the notes and leaves the reader empty, so call it once, after the last line. Whole
  // bars are demanded only if a '|' was used; without one a pattern may have any length.
  Pattern finish(const Line& at) {
    if (usedBars_ && !wholeBars(pos_))
      fail(at, what_ + " ends " + beatText(pos_ - barStart_) + " beats into a bar; a bar is " +
                   beatText(ctx_.beatsPerBar) + " beats");
    return Pattern{pos_, std::move(notes_)};
  }

private:
  bool wholeBars(double p) const {
    double bars = p / ctx_.beatsPerBar;
    // Positions are sums of fractions such as thirds of a beat, so an exact comparison would
    // refuse correct bars.
    return std::abs(bars - std::round(bars)) < 1e-6;
  }

  void word(const Line& l, const std::string& w) {
    if (w == "|") {
      usedBars_ = true;
      ++bar_;
      // A '|' closes the bar before it, which must hold exactly one bar of notes. In 4/4, three
      // quarters followed by '|' is refused with "holds 3 beats". A '|' with nothing before it
      // fails as well, since it closes an empty bar.
      double held = pos_ - barStart_;
      if (std::abs(held - ctx_.beatsPerBar) > 1e-6)
        fail(l, "bar " + std::to_string(bar_) + " of " + what_ + " holds " + beatText(held) + " beats; a bar is " +
                    beatText(ctx_.beatsPerBar));
      barStart_ = pos_;
      return;
    }
    if (w[0] == 'v' && w.size() > 1 && (std::isdigit(static_cast<unsigned char>(w[1])) || w[1] == '.')) {
      // Stays in force for the following notes until the next velocity word.
      vel_ = number(l, std::string_view(w).substr(1), 0, 1.5, "velocity");
      return;
    }
    std::string head = w, lenText;
    // The search for the slash starts at the closing bracket, so the length belongs to the whole
    // chord and not to something inside it.
    auto close = w.find_last_of("]}");
    if (auto slash = w.find('/', close == std::string::npos ? 0 : close); slash != std::string::npos) {
      head = w.substr(0, slash);
      lenText = w.substr(slash + 1);
      if (lenText.empty()) fail(l, "'" + w + "' has a slash but no length");
    }
    if (!lenText.empty()) {
      double b = 0;
      // A number alone after the slash is a note value: "C4/8" lasts half a beat. Otherwise a
      // duration with a unit is accepted, as in "C4/2b" or "C4/250ms". A second slash is refused,
      // so "C4/3/16" is an error.
      if (auto v = noteValue(lenText)) {
        b = *v;
      } else if (auto d = parseDur(lenText, ctx_.beatsPerBar); d && lenText.find('/') == std::string::npos) {
        b = ctx_.beats(*d);
      } else {
        fail(l, "cannot read the length '" + lenText + "' of '" + w + "'");
      }
      if (b <= 0) fail(l, "'" + w + "' has no length");
      // The length sticks: in "C4/8 D4 E4" all three notes last half a beat. Before any length is
      // given, notes last one beat.
      len_ = b;
    }
    std::vector<Key> keys;
    if (head == "r") {
      pos_ += len_;
      // Forgetting the last chord means that a tie cannot reach back across a rest.
      lastChord_.clear();
      return;
    }
    if (head == "~") {
      if (lastChord_.empty()) fail(l, "'~' ties nothing: no note before it");
      // Lengthens each note of the last chord rather than adding new ones, so nothing is struck
      // again. "C4/4 ~/8" yields one note of 1.5 beats, and the eighth stays as the length for the
      // words that follow.
      for (size_t idx : lastChord_) notes_[idx].len += len_;
      pos_ += len_;
      return;
    }
    if (head.size() > 2 && head.front() == '{' && head.back() == '}') {
      std::string inner = head.substr(1, head.size() - 2);
      // Finds where the root ends: one letter, an optional accidental, an optional minus and the
      // octave digits. "{A3m7}" splits into "A3" (57) and "m7" (0, 3, 7, 10), giving 57, 60, 64
      // and 67.
      size_t split = 1;
      if (split + 1 < inner.size() && (inner[split] == '#' || inner[split] == 'b') &&
          (std::isdigit(static_cast<unsigned char>(inner[split + 1])) || inner[split + 1] == '-'))
        ++split;
      if (split < inner.size() && inner[split] == '-') ++split;
      while (split < inner.size() && std::isdigit(static_cast<unsigned char>(inner[split]))) ++split;
      auto root = parsePitch(inner.substr(0, split));
      auto shape = chordShapes().find(inner.substr(split));
      if (!root || shape == chordShapes().end()) fail(l, "cannot read the chord '" + head + "'");
      for (int iv : shape->second) keys.push_back(Key{*root + iv, Piece::kick, head});
    } else if (head.size() > 2 && head.front() == '[' && head.back() == ']') {
      // Members are looked up one by one, so a group can hold drum pieces as well as pitches, for
      // example "[kick hat]".
      for (auto& part : splitWords(head.substr(1, head.size() - 2))) {
        auto k = parseKey(part);
        if (!k) fail(l, "cannot read the note '" + part + "' in '" + head + "'");
        keys.push_back(*k);
      }
      if (keys.empty()) fail(l, "empty chord '" + head + "'");
    } else {
      auto k = parseKey(head);
      if (!k) fail(l, "cannot read the note '" + w + "'");
      keys.push_back(*k);
    }
    lastChord_.clear();
    // All keys share one position and the cursor moves once after them. Indices are remembered
    // rather than pointers, because `notes_` may move its storage as it grows.
    for (auto& k : keys) {
      lastChord_.push_back(notes_.size());
      notes_.push_back(PatNote{pos_, len_, k, vel_, l.line});
    }
    pos_ += len_;
  }

  const Context& ctx_;
  std::string what_;
  double pos_ = 0, len_ = 1, vel_ = 1, barStart_ = 0;
  int bar_ = 0;
  bool usedBars_ = false;
  std::vector<PatNote> notes_;
  std::vector<size_t> lastChord_;
};

// A step grid: one row per key, one character per step: X loud, x normal, o soft, = holds, . rests.
Pattern readGrid(const Block& b, const Context& ctx, double stepsPerBeat) {
  // Rows are read one after another, each starting again at step zero, so the notes come out
  // ordered by row and not by time. `compile` sorts the finished events by start.
  Pattern pat;
  std::optional<size_t> steps;
  for (auto& l : b.body) {
    if (l.words.size() < 2) fail(l, "a grid row is a note or drum piece followed by its steps");
    auto key = parseKey(l.words[0]);
    if (!key) fail(l, "cannot read the row name '" + l.words[0] + "'");
    std::string cells;
    // Cells may be spaced out freely; the words of a row are joined before counting.
    for (size_t i = 1; i < l.words.size(); ++i) cells += l.words[i];
    size_t count = 0;
    double stepBeats = 1.0 / stepsPerBeat;
    // Index of the hit that '=' would lengthen. A rest clears it, so "x==." is one hit of three
    // steps, while "x.=" is refused.
    std::optional<size_t> open;
    for (char c : cells) {
      if (c == '|') {
        // A bar line takes up no step. With four steps per beat in 4/4 it is accepted after step
        // 16: 16 * 0.25 / 4 = 1 bar. After step 12 it is an error.
        double bars = count * stepBeats / ctx.beatsPerBar;
        if (std::abs(bars - std::round(bars)) > 1e-6)
          fail(l, "bar line after step " + std::to_string(count) + " is not at the end of a bar");
        continue;
      }
      double vel = 0;
      switch (c) {
        case 'X': vel = 1; break;
        case 'x': vel = 0.75; break;
        case 'o': vel = 0.45; break;
        case '=':
          if (!open) fail(l, "'=' holds nothing: no hit before it");
          pat.notes[*open].len += stepBeats;
          ++count;
          continue;
        case '.': case '-': open.reset(); ++count; continue;
        default: fail(l, std::string("unknown step '") + c + "' (use X x o = .)");
      }
      open = pat.notes.size();
      pat.notes.push_back(PatNote{count * stepBeats, stepBeats, *key, vel, l.line});
      ++count;
    }
    // Rows must agree in length, since that one count decides how long the pattern is: 16 steps at
    // four per beat make 4 beats.
    if (steps && *steps != count)
      fail(l, "row has " + std::to_string(count) + " steps, the rows above have " + std::to_string(*steps));
    steps = count;
  }
  if (!steps) fail(b.head, "pattern '" + b.name + "' is empty");
  pat.length = *steps / stepsPerBeat;
  double bars = pat.length / ctx.beatsPerBar;
  if (std::abs(bars - std::round(bars)) > 1e-6)
    fail(b.head, "grid '" + b.name + "' lasts " + beatText(pat.length) + " beats, not whole bars");
  return pat;
}

// ---------------------------------------------------------------- instruments and effects

Freq parseFreq(const Line& l, const std::string& s) {
  // "800" is in hertz, "1.5k" is 1500 Hz, and "2x" sets `keyed` with the value 2, a multiple of
  // the note's own frequency. The two kinds have separate limits, because a multiple such as 2
  // would fail the lower limit for hertz.
  std::string_view v = s;
  Freq f;
  double k = 1;
  if (endsWith(v, "x")) f.keyed = true, v.remove_suffix(1);
  else if (endsWith(v, "k")) k = 1000, v.remove_suffix(1);
  auto n = parseNumber(v);
  if (!n || *n <= 0) fail(l, "cannot read the frequency '" + s + "'");
  f.value = *n * k;
  if (!f.keyed && (f.value < 10 || f.value > 20000)) fail(l, "frequency " + s + " is outside 10 Hz to 20 kHz");
  if (f.keyed && f.value > 64) fail(l, "frequency " + s + " is too many times the note's");
  return f;
}

// Reads a duration and returns seconds, turning beats into time at the starting tempo. `hi` is the
// upper limit in seconds; a caller that needs a lower one tests it afterwards.
double dur(const Line& l, const Context& ctx, const std::string& s, double hi = 60) {
  auto d = parseDur(s, ctx.beatsPerBar);
  if (!d) fail(l, "cannot read the duration '" + s + "' (e.g. 120ms, 0.5s, /8, 3/16, 2b, 1bar)");
  double sec = ctx.seconds(*d);
  if (sec > hi) fail(l, "duration " + s + " is longer than " + beatText(hi) + " s");
  return sec;
}

// Serves both an instrument's filters and those of the whole mix. The mix has no single note to
// follow or to time a sweep by, so with `allowSweep` false it refuses both `to=` and a keyed
// frequency.
Filter parseFilter(const Line& l, const Context& ctx, bool allowSweep) {
  if (l.words.size() < 3) fail(l, "filter needs a type (lowpass, highpass, bandpass) and a frequency");
  Filter f;
  const std::string& t = l.words[1];
  if (t == "lowpass") f.type = FilterType::lowpass;
  else if (t == "highpass") f.type = FilterType::highpass;
  else if (t == "bandpass") f.type = FilterType::bandpass;
  else fail(l, "unknown filter type '" + t + "'");
  f.from = parseFreq(l, l.words[2]);
  Options o(l, 3, {"to", "over", "q"});
  if (o.has("to")) {
    if (!allowSweep) fail(l, "the mix's filter cannot sweep");
    f.to = parseFreq(l, o.get("to"));
  }
  if (o.has("over")) f.over = dur(l, ctx, o.get("over"));
  if (o.has("q")) f.q = number(l, o.get("q"), 0.1, 30, "q");
  if (!allowSweep && f.from.keyed) fail(l, "the mix's filter cannot follow a note");
  return f;
}

Echo parseEcho(const Line& l, const Context& ctx) {
  Options o(l, 1, {"time", "feedback", "mix"}, {"spread"});
  if (!o.has("time") || !o.has("mix")) fail(l, "echo needs time= and mix=");
  Echo e;
  e.time = dur(l, ctx, o.get("time"), 2);
  if (e.time < 0.005) fail(l, "echo time must be at least 5 ms");
  e.mix = number(l, o.get("mix"), 0, 1, "echo mix");
  if (o.has("feedback")) e.feedback = number(l, o.get("feedback"), 0, 0.9, "echo feedback");
  e.spread = o.flags.count("spread") > 0;
  return e;
}

double gainValue(const Line& l, const std::string& s) {
  // Decibels become a factor: "-6dB" gives 10^(-6 / 20), about 0.5. A plain number is the factor
  // itself. The upper limits nearly agree, since 12 dB is about 3.98.
  if (endsWith(s, "dB")) return std::pow(10.0, number(l, s.substr(0, s.size() - 2), -60, 12, "gain") / 20);
  return number(l, s, 0, 4, "gain");
}

Vowel parseVowel(const Line& l, const std::string& s) {
  if (s == "a") return Vowel::a;
  if (s == "e") return Vowel::e;
  if (s == "i") return Vowel::i;
  if (s == "o") return Vowel::o;
  if (s == "u") return Vowel::u;
  fail(l, "unknown vowel '" + s + "' (a, e, i, o, u)");
}

// Interprets the body lines in order, overwriting single fields as it goes; osc and filter lines
// add to lists instead. Inheritance rests on this: the base's lines are placed first, so an
// instrument's own lines have the last word. `need` counts words, the command itself included.
Instrument readInstrument(const Block& b, const Context& ctx) {
  Instrument ins;
  ins.name = b.name;
  auto need = [](const Line& l, size_t n, const char* usage) {
    if (l.words.size() < n) fail(l, std::string("usage: ") + usage);
  };
  for (auto& l : b.body) {
    const std::string& c = l.words[0];
    if (c == "osc") {
      need(l, 2, "osc WAVE [ratio= level= detune= decay= mod= index= idecay= bright=]");
      static const std::map<std::string, Wave> waves = {{"sine", Wave::sine},   {"triangle", Wave::triangle},
                                                        {"square", Wave::square}, {"saw", Wave::saw},
                                                        {"noise", Wave::noise}, {"fm", Wave::fm},
                                                        {"pluck", Wave::pluck}};
      auto w = waves.find(l.words[1]);
      if (w == waves.end()) fail(l, "unknown wave '" + l.words[1] + "'");
      Osc osc;
      osc.wave = w->second;
      Options o(l, 2, {"ratio", "level", "detune", "decay", "mod", "index", "idecay", "bright"});
      if (o.has("ratio")) osc.ratio = number(l, o.get("ratio"), 0.01, 32, "ratio");
      if (o.has("level")) osc.level = number(l, o.get("level"), 0, 4, "level");
      if (o.has("detune")) osc.detune = number(l, o.get("detune"), -1200, 1200, "detune");
      if (o.has("decay")) osc.decay = dur(l, ctx, o.get("decay"), 20);
      if (o.has("mod")) osc.mod = number(l, o.get("mod"), 0.01, 32, "mod");
      if (o.has("index")) osc.index = number(l, o.get("index"), 0, 50, "index");
      if (o.has("idecay")) osc.idecay = dur(l, ctx, o.get("idecay"), 20);
      if (o.has("bright")) osc.bright = number(l, o.get("bright"), 0, 1, "bright");
      bool fmOnly = o.has("mod") || o.has("index") || o.has("idecay");
      // Options that the chosen wave would not use are refused, so that a setting without effect
      // is noticed.
      if (fmOnly && osc.wave != Wave::fm) fail(l, "mod, index and idecay belong to an fm osc");
      if (o.has("bright") && osc.wave != Wave::pluck) fail(l, "bright belongs to a pluck osc");
      ins.oscs.push_back(osc);
    } else if (c == "env") {
      // Each option sets one field, so a second env line changes what it names and keeps the rest.
      // An inherited "attack=5ms decay=80ms" followed by "release=1s" ends up with all three.
      Options o(l, 1, {"attack", "decay", "sustain", "release"});
      if (o.has("attack")) ins.env.attack = dur(l, ctx, o.get("attack"), 20);
      if (o.has("decay")) ins.env.decay = dur(l, ctx, o.get("decay"), 20);
      if (o.has("sustain")) ins.env.sustain = number(l, o.get("sustain"), 0, 1, "sustain");
      if (o.has("release")) ins.env.release = dur(l, ctx, o.get("release"), 20);
      // Decay and release are raised to a small minimum, so zero is accepted in a recipe but never
      // stored by an env line.
      if (ins.env.decay < 0.001) ins.env.decay = 0.001;
      if (ins.env.release < 0.002) ins.env.release = 0.002;
    } else if (c == "gate") {
      need(l, 2, "gate SHARE");
      ins.gate = number(l, l.words[1], 0.05, 1, "gate");
    } else if (c == "filter") {
      ins.filters.push_back(parseFilter(l, ctx, true));
    } else if (c == "formant") {
      need(l, 2, "formant VOWEL [to=VOWEL] [over=DUR]");
      Formant f;
      // Both ends start as the same vowel, which means no movement unless `to=` changes one.
      f.from = f.to = parseVowel(l, l.words[1]);
      Options o(l, 2, {"to", "over"});
      if (o.has("to")) f.to = parseVowel(l, o.get("to"));
      if (o.has("over")) f.over = dur(l, ctx, o.get("over"));
      ins.formant = f;
    } else if (c == "bend") {
      Options o(l, 1, {"from", "time"});
      if (!o.has("from")) fail(l, "bend needs from=SEMITONES");
      ins.bendFrom = number(l, o.get("from"), -48, 48, "bend");
      if (o.has("time")) ins.bendTime = std::max(0.001, dur(l, ctx, o.get("time"), 20));
    } else if (c == "slide") {
      Options o(l, 1, {"to", "over"});
      if (!o.has("to")) fail(l, "slide needs to=SEMITONES");
      ins.slideTo = number(l, o.get("to"), -48, 48, "slide");
      if (o.has("over")) ins.slideOver = dur(l, ctx, o.get("over"), 20);
    } else if (c == "vibrato") {
      Options o(l, 1, {"rate", "depth", "delay"});
      if (!o.has("rate") || !o.has("depth")) fail(l, "vibrato needs rate= and depth=");
      ins.vibRate = number(l, o.get("rate"), 0.1, 40, "vibrato rate");
      ins.vibDepth = number(l, o.get("depth"), 0, 1200, "vibrato depth");
      if (o.has("delay")) ins.vibDelay = dur(l, ctx, o.get("delay"), 20);
    } else if (c == "tremolo") {
      Options o(l, 1, {"rate", "depth"});
      if (!o.has("rate") || !o.has("depth")) fail(l, "tremolo needs rate= and depth=");
      ins.tremRate = number(l, o.get("rate"), 0.1, 60, "tremolo rate");
      ins.tremDepth = number(l, o.get("depth"), 0, 1, "tremolo depth");
    } else if (c == "gain") {
      need(l, 2, "gain G or gain -6dB");
      ins.gain = gainValue(l, l.words[1]);
    } else if (c == "pan") {
      need(l, 2, "pan -1..1");
      ins.pan = number(l, l.words[1], -1, 1, "pan");
    } else if (c == "echo") {
      ins.echo = parseEcho(l, ctx);
    } else if (c == "kit") {
      if (l.words.size() != 1) fail(l, "kit takes nothing after it");
      ins.kit = true;
    } else if (c == "tune") {
      need(l, 3, "tune PIECE SEMITONES");
      auto k = pieceNames().find(l.words[1]);
      if (k == pieceNames().end()) fail(l, "unknown drum piece '" + l.words[1] + "'");
      // Stored per piece; `compile` applies it to the events of that piece. A repeated line for
      // the same piece replaces the value.
      ins.tune[k->second] = number(l, l.words[2], -36, 36, "tune");
    } else if (c == "level") {
      need(l, 3, "level PIECE GAIN");
      auto k = pieceNames().find(l.words[1]);
      if (k == pieceNames().end()) fail(l, "unknown drum piece '" + l.words[1] + "'");
      ins.level[k->second] = gainValue(l, l.words[2]);
    } else {
      fail(l, "unknown instrument setting '" + c + "'");
    }
    if (l.words.size() > 1 && (c == "gate" || c == "gain" || c == "pan") && l.words.size() > 2)
      fail(l, c + " takes one value");
  }
  // These tests wait for the end of the body because kit, osc, tune and level lines may come in
  // any order. What passes is either a kit without oscillators or a pitched instrument with at
  // least one.
  if (ins.kit && !ins.oscs.empty()) fail(b.head, "instrument '" + b.name + "' is a kit and cannot have oscs");
  if (!ins.kit && ins.oscs.empty()) fail(b.head, "instrument '" + b.name + "' has no osc (or 'kit')");
  if (!ins.kit && (!ins.tune.empty() || !ins.level.empty()))
    fail(b.head, "instrument '" + b.name + "' sets drum pieces but is no kit");
  return ins;
}

// ---------------------------------------------------------------- the score

uint64_t mix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Gives the default seed for a recipe's name. Plain arithmetic is used so that the value does not
// depend on the standard library, as `std::hash` would.
uint64_t hashText(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Beats to seconds, with swung offbeat eighths and an optional steady change of tempo.
struct TimeMap {
  double t0 = 120, t1 = 120, span = 1, swing = 0.5;

  double swung(double b) const {
    // A ratio of 0.5 means even eighths, so beats pass through unchanged.
    if (swing == 0.5) return b;
    double whole = std::floor(b), f = b - whole;
    // Stretches the first half of a beat to `swing` and squeezes the second into what remains.
    // With 0.6, beat 1.5 moves to 1.6 and beat 1.75 to 1.8, while whole beats stay where they are,
    // so bars keep their length.
    f = f < 0.5 ? f * (swing / 0.5) : swing + (f - 0.5) * ((1 - swing) / 0.5);
    return whole + f;
  }
  double plain(double b) const {
    // A steady tempo needs the simple formula, and the one below would divide by a `k` of zero.
    if (t0 == t1) return 60.0 * b / t0;
    double k = (t1 - t0) / span;
    double within = std::min(b, span);
    // The tempo runs in a straight line over `span` beats, and the time is the integral of 60 /
    // tempo. From 120 to 60 over 4 beats, `k` is -15 and beat 4 falls at -4 * ln(0.5), about 2.77
    // s, between the 2 s and 4 s of the steady tempos.
    double s = 60.0 / k * std::log((t0 + k * within) / t0);
    // Beyond the span the final tempo holds.
    if (b > span) s += (b - span) * 60.0 / t1;
    return s;
  }
  // Swing is applied in beats first, then the tempo turns beats into seconds.
  double operator()(double b) const { return plain(swung(b)); }
};

struct BeatEvent {
  int instrument;
  double start, len;  // beats
  Key key;
  double vel;
  int line;
  std::string file;
};

struct ScatterLine {
  int instrument;
  Line line;
};

std::string stemOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

}  // namespace

// Reading comes first, then tempo and meter, other settings, instruments, patterns, tracks in
// beats, and last the conversion to timed events. Each step uses results of the ones before it, so
// the order cannot be changed freely.
Score compile(const std::string& text, const std::string& file, const IncludeLoader& loader) {
  Syntax syn;
  std::vector<std::string> stack;
  read(text, file, loader, syn, stack);

  Score score;
  score.name = stemOf(file);
  Context ctx;
  std::optional<double> tempoTo, loopBars, length, channels;
  double swing = 0.5, transpose = 0;
  // Without a seed line the randomness follows from the file's name: a recipe sounds the same each
  // time, and recipes with different names differ.
  uint64_t seed = hashText(score.name);
  // Points into `syn.settings`, so later checks on the loop can name its line.
  const Line* loopLine = nullptr;

  // The tempo and meter first: every duration below depends on them.
  for (auto& l : syn.settings) {
    const std::string& c = l.words[0];
    if (c == "tempo") {
      if (l.words.size() != 2 && !(l.words.size() == 4 && l.words[2] == "to")) fail(l, "usage: tempo BPM [to BPM]");
      ctx.tempo = number(l, l.words[1], 20, 600, "tempo");
      if (l.words.size() == 4) tempoTo = number(l, l.words[3], 20, 600, "tempo");
    } else if (c == "meter") {
      auto slash = l.words.size() == 2 ? l.words[1].find('/') : std::string::npos;
      if (slash == std::string::npos) fail(l, "usage: meter N/D, e.g. 4/4, 3/4, 6/8");
      double n = number(l, l.words[1].substr(0, slash), 1, 16, "beats in a bar");
      double d = number(l, l.words[1].substr(slash + 1), 2, 16, "meter unit");
      if (d != 2 && d != 4 && d != 8 && d != 16) fail(l, "meter unit must be 2, 4, 8 or 16");
      if (n != std::floor(n)) fail(l, "beats in a bar must be whole");
      // Converts the meter to quarter notes: 3/4 gives 3 beats, 6/8 also gives 3, and 7/8 gives
      // 3.5.
      ctx.beatsPerBar = n * 4 / d;
    }
  }
  for (auto& l : syn.settings) {
    const std::string& c = l.words[0];
    // Returns the single value after a setting's name, or refuses the line with its usage text.
    auto one = [&](const char* usage) {
      if (l.words.size() != 2) fail(l, std::string("usage: ") + usage);
      return l.words[1];
    };
    if (c == "tempo" || c == "meter") continue;
    if (c == "loop") {
      loopBars = number(l, one("loop BARS"), 1, 256, "loop bars");
      if (*loopBars != std::floor(*loopBars)) fail(l, "loop bars must be whole");
      loopLine = &l;
    } else if (c == "length") {
      length = dur(l, ctx, one("length DUR"), 120);
      if (*length < 0.01) fail(l, "length must be at least 10 ms");
    } else if (c == "channels") {
      channels = number(l, one("channels 1|2"), 1, 2, "channels");
      if (*channels != 1 && *channels != 2) fail(l, "channels must be 1 or 2");
    } else if (c == "swing") {
      swing = number(l, one("swing RATIO"), 0.5, 0.75, "swing");
    } else if (c == "transpose") {
      transpose = number(l, one("transpose SEMITONES"), -24, 24, "transpose");
      if (transpose != std::floor(transpose)) fail(l, "transpose must be whole semitones");
    } else if (c == "seed") {
      seed = mix64(static_cast<uint64_t>(number(l, one("seed N"), 0, 1e9, "seed")));
    } else if (c == "peak") {
      std::string v = one("peak -1.5dB");
      if (!endsWith(v, "dB")) fail(l, "peak is given in dB, e.g. -1.5dB");
      score.peakDb = number(l, v.substr(0, v.size() - 2), -40, -1, "peak");
    } else if (c == "echo") {
      score.echo = parseEcho(l, ctx);
    } else if (c == "reverb") {
      Options o(l, 1, {"mix", "size", "damp"});
      if (!o.has("mix")) fail(l, "reverb needs mix=");
      score.reverb.mix = number(l, o.get("mix"), 0, 1, "reverb mix");
      if (o.has("size")) score.reverb.size = number(l, o.get("size"), 0, 1, "reverb size");
      if (o.has("damp")) score.reverb.damp = number(l, o.get("damp"), 0, 1, "reverb damp");
    } else if (c == "filter") {
      score.filters.push_back(parseFilter(l, ctx, false));
    } else if (c == "reverse") {
      if (l.words.size() != 1) fail(l, "reverse takes nothing after it");
      score.reverse = true;
    } else if (c == "fade") {
      Options o(l, 1, {"in", "out"});
      if (o.has("in")) score.fadeIn = dur(l, ctx, o.get("in"));
      if (o.has("out")) score.fadeOut = dur(l, ctx, o.get("out"));
    }
  }
  score.loop = loopBars.has_value();
  if (score.loop) {
    // Checked after all settings are read, since these lines may stand in any order relative to
    // 'loop'.
    if (tempoTo) fail(*loopLine, "a loop keeps one tempo ('tempo ... to' is for one-shot sounds)");
    if (length) fail(*loopLine, "a loop's length is its bars; drop 'length'");
    if (score.reverse || score.fadeIn > 0 || score.fadeOut > 0) fail(*loopLine, "a loop cannot be reversed or faded");
  }
  score.channels = channels ? static_cast<int>(*channels) : (score.loop ? 2 : 1);

  // An instrument "from" another starts with the other's lines; its own osc or filter lines
  // replace the other's oscillators or filters, its other lines change single settings.
  std::map<std::string, const Block*> byName;
  // Pointers into `syn.instruments`, which stays as it is from here on.
  for (auto& b : syn.instruments) byName[b.name] = &b;
  // Builds an instrument's full list of lines by first fetching its base's, which may itself have
  // a base. The depth limit ends a circle that runs through several instruments; starting directly
  // from itself is caught by comparing addresses.
  std::function<std::vector<Line>(const Block&, int)> bodyOf = [&](const Block& b, int depth) {
    if (b.base.empty()) return b.body;
    auto base = byName.find(b.base);
    if (base == byName.end()) fail(b.head, "no instrument '" + b.base + "' to start from");
    if (depth > 8 || base->second == &b) fail(b.head, "instrument '" + b.name + "' starts from itself");
    std::vector<Line> lines = bodyOf(*base->second, depth + 1);
    auto has = [&](const char* c) {
      return std::any_of(b.body.begin(), b.body.end(), [&](const Line& l) { return l.words[0] == c; });
    };
    // If the instrument has at least one line of such a command, all inherited lines of that
    // command go. One own osc line thus replaces every inherited osc, while inherited filters stay
    // unless it also has a filter line.
    for (const char* c : {"osc", "filter", "kit"})
      if (has(c)) std::erase_if(lines, [&](const Line& l) { return l.words[0] == c; });
    lines.insert(lines.end(), b.body.begin(), b.body.end());
    return lines;
  };
  std::map<std::string, int> instIndex;
  for (auto& b : syn.instruments) {
    // Events refer to instruments by this index, so it must match the position in
    // `score.instruments`.
    instIndex[b.name] = static_cast<int>(score.instruments.size());
    Block full = b;
    full.body = bodyOf(b, 0);
    score.instruments.push_back(readInstrument(full, ctx));
  }
  std::map<std::string, Pattern> patterns;
  for (auto& b : syn.patterns) {
    std::optional<double> grid;
    if (b.head.words.size() > 2) {
      Options o(b.head, 2, {"grid"});
      if (o.has("grid")) grid = number(b.head, o.get("grid"), 1, 16, "grid steps per beat");
    }
    if (grid) {
      patterns[b.name] = readGrid(b, ctx, *grid);
    } else {
      NoteReader r(ctx, "pattern '" + b.name + "'");
      for (auto& l : b.body) r.readLine(l, 0);
      // Has to come before the next line, because `back()` on an empty body is undefined.
      if (b.body.empty()) fail(b.head, "pattern '" + b.name + "' is empty");
      patterns[b.name] = r.finish(b.body.back());
    }
  }

  // Tracks, inline notes and scatters, in beats first.
  std::vector<BeatEvent> beatEvents;
  std::vector<ScatterLine> scatters;
  double loopBeats = loopBars ? *loopBars * ctx.beatsPerBar : 0;
  double endBeats = 0;
  for (auto& l : syn.tracks) {
    const std::string& kind = l.words[0];
    size_t colon = 0;
    // The first word ending in ':' separates the head from the content. "track bass at=1bar: riff"
    // and "track bass : riff" both work; in the second the colon stands alone and leaves an empty
    // word, which is dropped below.
    for (size_t i = 1; i < l.words.size(); ++i)
      if (endsWith(l.words[i], ":")) {
        colon = i;
        break;
      }
    if (colon == 0) fail(l, kind + " needs ':' after the instrument, e.g. '" + kind + " bass: ...'");
    std::vector<std::string> head(l.words.begin() + 1, l.words.begin() + colon + 1);
    head.back().pop_back();
    if (head.back().empty()) head.pop_back();
    if (head.empty()) fail(l, kind + " needs an instrument");
    auto inst = instIndex.find(head[0]);
    if (inst == instIndex.end()) fail(l, "no instrument '" + head[0] + "'");
    const Instrument& ins = score.instruments[inst->second];
    Line opts{l.file, l.line, {kind}};
    opts.words.insert(opts.words.end(), head.begin() + 1, head.end());
    if (kind == "scatter") {
      Line words{l.file, l.line, {kind}};
      // A scatter line has nothing but options, so those on both sides of the colon are merged
      // into one line and parsed later, once tracks are done.
      words.words.insert(words.words.end(), l.words.begin() + colon + 1, l.words.end());
      words.words.insert(words.words.end(), head.begin() + 1, head.end());
      scatters.push_back({inst->second, words});
      continue;
    }
    Options o(opts, 1, {"at"});
    double at = 0;
    if (o.has("at")) {
      auto d = parseDur(o.get("at"), ctx.beatsPerBar);
      if (!d) fail(l, "cannot read at=" + o.get("at"));
      at = ctx.beats(*d);
    }
    auto check = [&](const PatNote& n, const std::string& where) {
      bool isPiece = n.key.midi < 0;
      if (ins.kit && !isPiece)
        fail(Line{where, n.line, {}}, "instrument '" + ins.name + "' is a kit; '" + n.key.text + "' is not a drum piece");
      if (!ins.kit && isPiece)
        fail(Line{where, n.line, {}}, "'" + n.key.text + "' is a drum piece but instrument '" + ins.name + "' plays pitches");
    };
    double cursor = at;
    // Places one copy of a pattern at the cursor and moves the cursor on by the pattern's length,
    // so consecutive calls follow each other without a gap. Shift and transpose add up for
    // pitches; drum pieces are left alone.
    auto emit = [&](const Pattern& p, int shift, const std::string& where) {
      for (auto& n : p.notes) {
        check(n, where);
        Key k = n.key;
        if (k.midi >= 0) {
          k.midi += shift + static_cast<int>(transpose);
          if (k.midi < 0 || k.midi > 127) fail(Line{where, n.line, {}}, "note '" + n.key.text + "' transposed out of range");
        }
        beatEvents.push_back({inst->second, cursor + n.pos, n.len, k, n.vel, n.line, where});
      }
      cursor += p.length;
    };
    if (kind == "notes") {
      NoteReader r(ctx, "these notes");
      r.readLine(l, colon + 1);
      Pattern p = r.finish(l);
      if (p.length == 0) fail(l, "notes has no notes");
      emit(p, 0, l.file);
    } else {
      if (colon + 1 == l.words.size()) fail(l, "track has no patterns");
      for (size_t i = colon + 1; i < l.words.size(); ++i) {
        std::string item = l.words[i];
        int repeat = 1, shift = 0;
        // The repeat is taken off first, then the shift: "riff+12*2" gives repeat 2, shift 12 and
        // the pattern "riff". The reverse order, "riff*2+12", is refused because "2+12" is not a
        // number.
        if (auto star = item.find('*'); star != std::string::npos) {
          repeat = static_cast<int>(number(l, item.substr(star + 1), 1, 256, "repeat"));
          item = item.substr(0, star);
        }
        if (auto sign = item.find_first_of("+-", 1); sign != std::string::npos && item != "_") {
          auto n = parseNumber(item.substr(sign));
          if (!n || *n != std::floor(*n) || std::abs(*n) > 24) fail(l, "cannot read the transposition of '" + l.words[i] + "'");
          shift = static_cast<int>(*n);
          item = item.substr(0, sign);
        }
        for (int r = 0; r < repeat; ++r) {
          if (item == "_") {
            // A '_' is one bar of silence, and "_*2" is two.
            cursor += ctx.beatsPerBar;
            continue;
          }
          auto p = patterns.find(item);
          if (p == patterns.end()) fail(l, "no pattern '" + item + "'");
          emit(p->second, shift, l.file);
        }
      }
    }
    // Each track must fill the loop exactly, with its `at=` offset counted in. "loop 4" in 3/4
    // asks for 12 beats, so a track starting at one bar has 9 beats left to fill.
    if (score.loop && std::abs(cursor - loopBeats) > 1e-6)
      fail(l, kind + " of '" + ins.name + "' lasts " + beatText(cursor) + " beats; the loop is " +
                  beatText(loopBeats) + " beats (" + beatText(*loopBars) + " bars)");
    endBeats = std::max(endBeats, cursor);
  }
  if (beatEvents.empty() && scatters.empty())
    throw RecipeError(file, 1, "the recipe plays nothing: add a track, notes or scatter line");

  TimeMap tm;
  tm.t0 = ctx.tempo;
  tm.t1 = tempoTo.value_or(ctx.tempo);
  // The change of tempo is spread up to the end of the longest track. The small minimum avoids a
  // division by zero when there are scatters but no tracks.
  tm.span = std::max(endBeats, 1e-3);
  tm.swing = swing;

  uint64_t counter = 0;
  auto freqOf = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
  for (auto& be : beatEvents) {
    const Instrument& ins = score.instruments[be.instrument];
    Event e;
    e.instrument = be.instrument;
    e.start = tm(be.start);
    // The length is the difference of two converted positions, so it follows swing and tempo
    // change: with swing 0.6, eighths at 120 last 0.3 s and 0.2 s in turn. `gate` then shortens
    // it, and 2 ms is the least.
    e.hold = std::max(0.002, (tm(be.start + be.len) - e.start) * ins.gate);
    if (be.key.midi >= 0) e.freq = freqOf(be.key.midi);
    else {
      e.piece = be.key.piece;
      if (auto t = ins.tune.find(e.piece); t != ins.tune.end()) e.tune = t->second;
    }
    e.vel = be.vel;
    if (auto lv = ins.level.find(e.piece); ins.kit && lv != ins.level.end()) e.vel *= lv->second;
    // The counter runs on through tracks and scatters, so equal notes get different seeds. Adding
    // a track note shifts the seeds of the events generated after it.
    e.seed = mix64(seed ^ mix64(++counter));
    score.events.push_back(e);
  }

  for (auto& sc : scatters) {
    const Line& l = sc.line;
    const Instrument& ins = score.instruments[sc.instrument];
    Options o(l, 1, {"count", "over", "at", "notes", "vel", "len", "detune", "shape"});
    if (!o.has("count") || !o.has("over") || !o.has("notes")) fail(l, "scatter needs count=, over= and notes=");
    int count = static_cast<int>(number(l, o.get("count"), 1, 5000, "count"));
    // Scatter times go straight to seconds at the starting tempo. They do not pass through `tm`,
    // so swing and a change of tempo leave them alone.
    double over = dur(l, ctx, o.get("over"));
    double at = o.has("at") ? dur(l, ctx, o.get("at")) : 0;
    double len = o.has("len") ? dur(l, ctx, o.get("len"), 20) : 0.1;
    double detune = o.has("detune") ? number(l, o.get("detune"), 0, 1200, "detune") : 0;
    double vlo = 0.5, vhi = 1;
    if (o.has("vel")) {
      const std::string& v = o.get("vel");
      auto dots = v.find("..");
      if (dots == std::string::npos) vlo = vhi = number(l, v, 0, 1.5, "velocity");
      else {
        vlo = number(l, v.substr(0, dots), 0, 1.5, "velocity");
        vhi = number(l, v.substr(dots + 2), 0, 1.5, "velocity");
      }
    }
    std::string shape = o.has("shape") ? o.get("shape") : "flat";
    if (shape != "flat" && shape != "rise" && shape != "fall" && shape != "swell")
      fail(l, "unknown shape '" + shape + "' (flat, rise, fall, swell)");
    std::vector<Key> keys;
    std::istringstream names(o.get("notes"));
    std::string name;
    while (std::getline(names, name, ',')) {
      auto k = parseKey(name);
      if (!k) fail(l, "cannot read the note '" + name + "'");
      if (ins.kit != (k->midi < 0))
        fail(l, ins.kit ? "instrument '" + ins.name + "' is a kit; '" + name + "' is not a drum piece"
                        : "'" + name + "' is a drum piece but instrument '" + ins.name + "' plays pitches");
      if (k->midi >= 0) k->midi += static_cast<int>(transpose);
      keys.push_back(*k);
    }
    if (keys.empty()) fail(l, "scatter needs at least one note");
    // The line number takes part, so two scatter lines of one file draw different sequences.
    // Moving a line up or down changes its result.
    uint64_t state = mix64(seed ^ static_cast<uint64_t>(l.line) * 7919u);
    auto uniform = [&] {
      state = mix64(state);
      // Keeps the top 53 bits and divides by 2^53, giving a value from 0 up to but not including
      // 1.
      return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < count; ++i) {
      double u = uniform(), t = u;
      // The square root favours late times: u = 0.25 gives 0.5, so a quarter of the events fall in
      // the first half. "fall" mirrors this, with u = 0.75 giving 0.5.
      if (shape == "rise") t = std::sqrt(u);
      else if (shape == "fall") t = 1 - std::sqrt(1 - u);
      else if (shape == "swell") {
        // Draws times until one is accepted, with a chance of sin(pi * t). Times near the middle
        // pass nearly always and those near the ends rarely, which makes the swell.
        do {
          t = uniform();
        } while (uniform() > std::sin(3.14159265358979 * t));
      }
      Event e;
      e.instrument = sc.instrument;
      e.start = at + t * over;
      e.hold = len * ins.gate;
      const Key& k = keys[static_cast<size_t>(uniform() * keys.size()) % keys.size()];
      // An even spread from -detune to +detune cents. Pitches take it as a frequency ratio, drum
      // pieces as semitones, hence the division by 100.
      double cents = detune * (2 * uniform() - 1);
      if (k.midi >= 0) e.freq = freqOf(k.midi) * std::pow(2.0, cents / 1200);
      else {
        e.piece = k.piece;
        e.tune = cents / 100;
        if (auto tn = ins.tune.find(e.piece); tn != ins.tune.end()) e.tune += tn->second;
      }
      e.vel = vlo + (vhi - vlo) * uniform();
      if (auto lv = ins.level.find(e.piece); ins.kit && lv != ins.level.end()) e.vel *= lv->second;
      e.seed = mix64(seed ^ mix64(++counter));
      score.events.push_back(e);
    }
    endBeats = std::max(endBeats, ctx.beats(Dur{at + over, false}));
  }

  if (score.loop) {
    score.length = ctx.seconds(Dur{loopBeats, true});
    if (score.length < 1 || score.length > 120)
      fail(*loopLine, "the loop lasts " + beatText(score.length) + " s; keep it from 1 to 120 s");
    // Track notes lie inside the bars checked above, but scatters are placed in seconds and may
    // reach past the end.
    for (auto& e : score.events)
      if (e.start >= score.length - 1e-9) fail(*loopLine, "a note starts after the loop's end");
  } else {
    // Zero means that no length was given. It cannot be mistaken for a setting, since 'length'
    // accepts nothing under 10 ms.
    score.length = length.value_or(0);
  }
  // Brings rows, tracks and scatters into time order. The stable sort keeps events with the same
  // start in the order they were generated, so the score comes out the same each time.
  std::stable_sort(score.events.begin(), score.events.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
  return score;
}

namespace {
std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Throws without a recipe position; for an include, `read` catches this and adds the line that
  // asked for it.
  if (!in) throw std::runtime_error("cannot open " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

Score compileFile(const std::string& path) {
  std::filesystem::path p(path);
  auto dir = p.parent_path();
  // The folder is captured by value, so the loader does not depend on local variables. It returns
  // bare file names, the same form as the name given to `compile` below, and the test for circular
  // includes relies on comparing like with like.
  IncludeLoader loader = [dir](const std::string& name) {
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      throw std::runtime_error("include names a file of this folder");
    auto f = dir / name;
    return std::make_pair(readText(f), f.filename().string());
  };
  return compile(readText(p), p.filename().string(), loader);
}

// Returns the text of the recipe followed by those of the files it includes, directly or through
// others. `make_sounds` hashes them in this order to decide whether a sound is up to date, so a
// change to the order counts as a change to the recipe.
std::vector<std::string> recipeSources(const std::string& path) {
  std::vector<std::string> out;
  std::filesystem::path p(path);
  std::vector<std::filesystem::path> todo{p};
  std::set<std::string> seen;
  while (!todo.empty()) {
    auto f = todo.back();
    todo.pop_back();
    // A file reached twice is listed once, which also ends circular includes.
    if (!seen.insert(f.string()).second) continue;
    std::string text;
    try {
      text = readText(f);
    } catch (const std::exception&) {
      continue;  // a missing include is reported by the compiler
    }
    out.push_back(text);
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      auto w = splitWords(raw);
      // A light scan rather than a real parse: it does not follow blocks, and a matching line
      // anywhere counts. Names are resolved against the first recipe's folder, as in
      // `compileFile`.
      if (w.size() == 2 && w[0] == "include" && w[1].find('/') == std::string::npos) todo.push_back(p.parent_path() / w[1]);
    }
  }
  return out;
}

}  // namespace sounds
