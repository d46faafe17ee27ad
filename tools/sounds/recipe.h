// Sound recipes: the text format of resources/sounds/*.recipe (see resources/sounds/FORMAT.md)
// and its compiled form, a list of timed note events for a set of instruments.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sounds {

constexpr int kRate = 44100;

// A refusal of a recipe, naming the file and line at fault.
class RecipeError : public std::runtime_error {
public:
  RecipeError(std::string file, int line, const std::string& message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }

private:
  std::string file_;
  int line_;
};

enum class Wave { sine, triangle, square, saw, noise, fm, pluck };

struct Osc {
  Wave wave = Wave::sine;
  double ratio = 1;    // frequency as a multiple of the note's
  double level = 1;
  double detune = 0;   // cents
  double decay = 0;    // seconds to fall by 40 dB; 0 = no decay of its own
  double mod = 1;      // fm: modulator frequency as a multiple of the carrier's
  double index = 0;    // fm: modulation index at the note's start
  double idecay = 0;   // fm: seconds for the index to fall by 40 dB; 0 = constant
  double bright = 0.5; // pluck: brightness of the string's excitation, 0..1
};

struct Env {
  double attack = 0.005;
  double decay = 0.2;  // seconds to approach the sustain level within 1 %
  double sustain = 0.7;
  double release = 0.15;
};

enum class FilterType { lowpass, highpass, bandpass };

struct Freq {
  double value = 1000;
  bool keyed = false;  // a multiple of the note's frequency
};

struct Filter {
  FilterType type = FilterType::lowpass;
  Freq from;
  std::optional<Freq> to;  // sweeps from `from` to `to`
  double over = 0;         // sweep time; 0 = the note's held length
  double q = 0.707;
};

enum class Vowel { a, e, i, o, u };

struct Formant {
  Vowel from = Vowel::a;
  Vowel to = Vowel::a;
  double over = 0;  // morph time; 0 = the note's held length
};

struct Echo {
  double time = 0;
  double feedback = 0;
  double mix = 0;
  bool spread = false;  // ping-pong between the two sides
  bool on() const { return time > 0 && mix > 0; }
};

struct Reverb {
  double mix = 0;
  double size = 0.6;
  double damp = 0.4;
  bool on() const { return mix > 0; }
};

enum class Piece {
  kick, snare, hat, ohat, clap, rim, shaker, wood, tick, tom1, tom2, tom3, conga, bongo, cowbell, brush
};

struct Instrument {
  std::string name;
  std::vector<Osc> oscs;
  Env env;
  double gate = 0.95;  // share of a note's written length that is held
  std::vector<Filter> filters;
  std::optional<Formant> formant;
  double bendFrom = 0, bendTime = 0.05;  // starts bendFrom semitones off and settles
  double slideTo = 0, slideOver = 0;     // glides to slideTo semitones over slideOver (0: the hold)
  double vibRate = 0, vibDepth = 0, vibDelay = 0;
  double tremRate = 0, tremDepth = 0;
  double gain = 1;
  double pan = 0;
  Echo echo;
  bool kit = false;
  std::map<Piece, double> tune;   // kit: semitones per piece
  std::map<Piece, double> level;  // kit: loudness per piece
};

// One sounding note: a pitch (freq > 0) or a drum piece of a kit.
struct Event {
  int instrument = 0;
  double start = 0;  // seconds
  double hold = 0;   // seconds the note is held before its release
  double freq = 0;
  Piece piece = Piece::kick;
  double tune = 0;   // semitones, kit pieces
  double vel = 1;
  uint64_t seed = 0;
};

// A compiled recipe: everything the renderer needs.
struct Score {
  std::string name;      // the recipe's stem: the sound is "sounds/<name>.ogg"
  int channels = 1;
  bool loop = false;
  double length = 0;     // seconds; loops: the loop, one-shots: 0 = until the sound has died away
  double peakDb = -1.5;  // normalisation target before encoding
  double fadeIn = 0, fadeOut = 0;
  bool reverse = false;
  Echo echo;
  Reverb reverb;
  std::vector<Filter> filters;  // on the whole mix, fixed (no sweeps)
  std::vector<Instrument> instruments;
  std::vector<Event> events;
};

// Reads an included file by the name the recipe gives; returns its text and the name used in errors.
using IncludeLoader = std::function<std::pair<std::string, std::string>(const std::string& name)>;

// Compiles recipe text. `file` names the recipe in errors and gives the sound's name (its stem).
// Throws RecipeError for anything it cannot read or that does not add up.
Score compile(const std::string& text, const std::string& file, const IncludeLoader& loader = {});

// Compiles a recipe file; includes are read from the same folder.
Score compileFile(const std::string& path);

// The texts a recipe depends on (itself and its includes, in order), for change detection.
std::vector<std::string> recipeSources(const std::string& path);

}  // namespace sounds
