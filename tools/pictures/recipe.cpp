/*
 * Turns recipe text into picture jobs in two stages. Parsing splits lines into tokens and nests
 * the statements into blocks, leaving variables and expressions as text. Expansion walks that tree
 * with a stack of variable scopes, unrolls loops, conditions and defines, and collects the
 * resulting operations per picture. One command table serves both stages: the parser recognises
 * drawing commands by it, and each expanded operation is checked against it before it is stored.
 * Faults in either stage are thrown as RecipeError with the file and line they belong to.
 */
#include "recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "corridor.h"
#include "expr.h"

namespace pics {

// The base class is initialised before the members, so f is still intact when the full message is
// built and is moved only afterwards. The bare reason is kept apart so that use() can extend it
// without repeating the position.
RecipeError::RecipeError(std::string f, int l, const std::string& r)
    : std::runtime_error(f + ":" + std::to_string(l) + ": " + r), file(std::move(f)), line(l), reason(r) {}

namespace {

// ---------------------------------------------------------------------------------------------
// Command table

enum class Kind { Number, Paint, Color, Text, Word };

// Describes what one command accepts. A flag must be listed in options too, because exec() stores
// it as an option with value 1 and checkOp() then looks it up there.
struct Signature {
  std::vector<Kind> args;            // fixed leading arguments
  bool numberTail = false;           // then any number of further numbers (polygon)
  std::set<std::string> options;     // allowed key=value options
  std::set<std::string> flags;       // bare words that stand for option=1
};

// Options that with() adds to a command's own; clip and corridor do without them. Of these four,
// checkOp() looks only at the value of alpha.
const std::set<std::string> kEffects = {"shadow", "glow", "alpha", "blend"};

std::set<std::string> with(std::set<std::string> a) {
  a.insert(kEffects.begin(), kEffects.end());
  return a;
}

// An entry here is enough for a plain command to be parsed, expanded and checked. polygon,
// corridor and clip have further rules in checkOp(), and clip and layer are also named in
// parseRecipe() because they open a block.
const std::map<std::string, Signature>& commands() {
  using K = Kind;
  static const std::map<std::string, Signature> table = {
      {"fill", {{K::Paint}, false, with({}), {}}},
      {"gradient", {{K::Number, K::Number, K::Number, K::Number, K::Color, K::Color}, false, with({}), {"shadow"}}},
      {"rect", {{K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"radius", "stroke", "width", "rot"}), {"shadow"}}},
      {"circle", {{K::Number, K::Number, K::Number, K::Paint}, false, with({"stroke", "width"}), {"shadow"}}},
      {"ring", {{K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({}), {"shadow"}}},
      {"line", {{K::Number, K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"cap"}), {"shadow"}}},
      {"arrow", {{K::Number, K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"head"}), {"shadow"}}},
      {"polygon", {{K::Paint}, true, with({"stroke", "width", "join"}), {"shadow"}}},
      {"text", {{K::Number, K::Number, K::Number, K::Paint, K::Text}, false, with({"rot", "align", "stroke", "width", "maxw", "spacing", "fitw", "stretch"}), {"shadow"}}},
      {"ellipse", {{K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"stroke", "width", "rot"}), {"shadow"}}},
      {"star", {{K::Number, K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"stroke", "width", "rot", "round"}), {"shadow"}}},
      {"path", {{K::Paint, K::Text}, false, with({"stroke", "width", "x", "y", "scale", "sx", "sy", "rot", "join", "cap"}), {"shadow"}}},
      {"arc", {{K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"cap"}), {"shadow"}}},
      {"sector", {{K::Number, K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"inner", "stroke", "width"}), {"shadow"}}},
      {"panel", {{K::Number, K::Number, K::Number, K::Number}, false, with({"radius", "metal", "face", "rim", "outline", "gloss", "edge"}), {"shadow"}}},
      {"button", {{K::Number, K::Number, K::Number, K::Paint}, false, with({"lit", "metal", "rim", "outline", "glowcolor"}), {"shadow", "lit"}}},
      {"gloss", {{K::Number, K::Number, K::Number, K::Number}, false, with({"radius", "strength"}), {}}},
      {"speckle", {{K::Number, K::Number, K::Number, K::Number, K::Number, K::Paint}, false, with({"size", "seed"}), {}}},
      {"clip", {{K::Word}, true, {"radius", "rot"}, {}}},
      {"layer", {{}, false, with({"x", "y", "rot", "scale", "sx", "sy", "cx", "cy"}), {"shadow"}}},
      {"corridor", {{K::Text}, false, {"step", "look"}, {}}},
  };
  return table;
}

// Clip keeps a text argument for `clip path "..."`; checked separately.


bool isIdentifier(const std::string& s) {
  // The casts matter: the character tests are undefined for negative values, which a plain char
  // can hold for bytes above 127.
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// An escaped `\{` counts as well. That only postpones a check until expansion, when the final text
// is known.
bool hasSubstitution(const std::string& s) { return s.find_first_of("${") != std::string::npos; }

// ---------------------------------------------------------------------------------------------
// Lexing

std::vector<Token> lexLine(const std::string& line, const std::string& file, int lineNo) {
  // Yields bare words, quoted texts and key=value pairs, in line order. A blank or comment-only
  // line gives an empty list, which parseRecipe() skips.
  std::vector<Token> out;
  size_t i = 0;
  auto fail = [&](const std::string& why) { throw RecipeError(file, lineNo, why); };
  auto readQuoted = [&](size_t& p) {
    // p at the opening quote; returns the text, p after the closing quote.
    std::string t;
    ++p;
    for (;;) {
      if (p >= line.size()) fail("text without closing quote");
      char c = line[p];
      // Only `\"` and `\\` are resolved here. Any other backslash stays in the text, so that `\$`
      // and `\{` still reach substitute() as escapes.
      if (c == '\\' && p + 1 < line.size() && (line[p + 1] == '"' || line[p + 1] == '\\')) {
        t += line[p + 1];
        p += 2;
      } else if (c == '"') {
        ++p;
        return t;
      } else {
        t += c;
        ++p;
      }
    }
  };
  while (i < line.size()) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // Tested only where a token begins. In `fill #102030 # sky` the first # is followed by a digit
    // and starts a colour, while the second is followed by a space and ends the line. As the first
    // token on a line, # opens a comment whatever follows.
    if (c == '#' && (out.empty() || i + 1 >= line.size() || std::isspace(static_cast<unsigned char>(line[i + 1])) || line[i + 1] == '#'))
      break;  // comment
    Token tok;
    if (c == '"') {
      tok.text = readQuoted(i);
      tok.quoted = true;
    } else {
      int depth = 0;
      std::string t;
      while (i < line.size()) {
        char d = line[i];
        // Spaces split words only outside brackets, so `{a + b}` and `alpha(white, 0.5)` each stay
        // one token.
        if (depth == 0 && std::isspace(static_cast<unsigned char>(d))) break;
        if (d == '(' || d == '{') ++depth;
        if (d == ')' || d == '}') --depth;
        // Handles key="some text": the word so far must be exactly a name and an equals sign.
        // Elsewhere in a word a quote is an ordinary character. The token ends at the closing
        // quote, so anything glued to it begins a new token.
        if (depth == 0 && d == '"' && !t.empty() && t.back() == '=' && isIdentifier(t.substr(0, t.size() - 1))) {
          tok.key = t.substr(0, t.size() - 1);
          tok.text = readQuoted(i);
          tok.quoted = true;
          t.clear();
          break;
        }
        t += d;
        ++i;
      }
      if (tok.key.empty()) {
        // An unclosed bracket has swallowed the rest of the line by now, and a surplus closing one
        // leaves the depth negative; both end up here.
        if (depth != 0) fail("unbalanced brackets in \"" + t + "\"");
        // Splits at the first equals sign, and only after a plain name. `a==1` becomes key a with
        // text "=1", which exec() joins again for conditions; `$a==1` stays whole, since `$a` is
        // not a name.
        size_t eq = t.find('=');
        if (eq != std::string::npos && eq > 0 && isIdentifier(t.substr(0, eq))) {
          tok.key = t.substr(0, eq);
          tok.text = t.substr(eq + 1);
        } else {
          tok.text = t;
        }
      }
    }
    out.push_back(std::move(tok));
  }
  return out;
}

// Runs while parsing, so a mistyped colour is found even in a branch or define that is never used.
// Quoted tokens may be ordinary text, and option values wait for checkOp().
void checkLiteralColours(const std::vector<Token>& toks, const std::string& file, int line) {
  for (const auto& t : toks) {
    if (t.quoted || !t.key.empty() || t.text.empty() || t.text[0] != '#' || hasSubstitution(t.text)) continue;
    if (!parseColor(t.text)) throw RecipeError(file, line, "bad colour \"" + t.text + "\"");
  }
}

}  // namespace

bool isDrawingCommand(const std::string& name) { return commands().count(name) > 0; }

// ---------------------------------------------------------------------------------------------
// Parsing

Recipe parseRecipe(const std::string& text, const std::string& file) {
  Recipe recipe{file, {}};
  struct Open {
    Statement st;
    bool inElse = false;
    bool implicit = false;  // an elif: closed together with its parent
  };
  // Open blocks, innermost last. A block is moved into its parent only when its 'end' is read;
  // until then its statements collect in the top entry.
  std::vector<Open> stack;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;

  auto add = [&](Statement st) {
    if (stack.empty()) {
      recipe.statements.push_back(std::move(st));
    } else if (stack.back().inElse) {
      stack.back().st.orElse.push_back(std::move(st));
    } else {
      stack.back().st.body.push_back(std::move(st));
    }
  };
  auto insidePicture = [&] {
    return std::any_of(stack.begin(), stack.end(), [](const Open& o) { return o.st.command == "picture"; });
  };

  while (std::getline(in, line)) {
    ++lineNo;
    // getline() leaves the carriage return of a CRLF line ending in place, and it would otherwise
    // become part of a quoted or bracketed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto toks = lexLine(line, file, lineNo);
    if (toks.empty()) continue;
    Statement st;
    st.file = file;
    st.line = lineNo;
    st.command = toks[0].text;
    if (!toks[0].key.empty() || toks[0].quoted) throw RecipeError(file, lineNo, "a line must start with a command");
    st.args.assign(toks.begin() + 1, toks.end());
    checkLiteralColours(st.args, file, lineNo);
    // Refers into st, so it is not to be read once st has been moved. Each branch below makes its
    // tests and error messages first and moves st last.
    const std::string& cmd = st.command;

    if (cmd == "end") {
      if (stack.empty()) throw RecipeError(file, lineNo, "'end' without an open block");
      if (!st.args.empty()) throw RecipeError(file, lineNo, "'end' takes nothing after it");
      bool implicit = true;
      // Closes a whole elif chain. For `if`, `elif`, `else`, `end` the stack holds the outer if
      // and an implicit one: the implicit one is popped into the outer's else part, then the outer
      // is popped and the loop stops. An implicit entry always sits on another if, so the stack
      // cannot run empty here.
      while (implicit) {
        implicit = stack.back().implicit;
        Statement done = std::move(stack.back().st);
        stack.pop_back();
        add(std::move(done));
      }
      continue;
    }
    if (cmd == "else" || cmd == "elif") {
      if (stack.empty() || stack.back().st.command != "if" || stack.back().inElse)
        throw RecipeError(file, lineNo, "'" + cmd + "' without an open 'if'");
      // Set before the nested if is pushed, so that add() later files it under orElse. It also
      // makes a second 'else' for the same if an error.
      stack.back().inElse = true;
      if (cmd == "else") {
        if (!st.args.empty()) throw RecipeError(file, lineNo, "'else' takes nothing after it");
      } else {
        // An elif is an if nested in the else part, closed by the same 'end'.
        if (st.args.empty()) throw RecipeError(file, lineNo, "'elif' needs a condition");
        st.command = "if";
        stack.push_back({std::move(st), false, true});
      }
      continue;
    }
    if (cmd == "picture") {
      if (insidePicture()) throw RecipeError(file, lineNo, "picture inside a picture (missing 'end'?)");
      if (st.args.size() != 3) throw RecipeError(file, lineNo, "picture needs PATH W H");
      stack.push_back({std::move(st), false});
      continue;
    }
    if (cmd == "define") {
      if (!stack.empty()) throw RecipeError(file, lineNo, "define only at the top of a file");
      if (st.args.empty() || !isIdentifier(st.args[0].text) || !st.args[0].key.empty())
        throw RecipeError(file, lineNo, "define needs a name");
      stack.push_back({std::move(st), false});
      continue;
    }
    if (cmd == "for") {
      if (st.args.size() < 3 || !isIdentifier(st.args[0].text) || st.args[1].text != "in")
        throw RecipeError(file, lineNo, "for needs 'for NAME in A..B' or 'for NAME in V1 V2 ...'");
      stack.push_back({std::move(st), false});
      continue;
    }
    if (cmd == "if") {
      if (st.args.empty()) throw RecipeError(file, lineNo, "if needs a condition");
      stack.push_back({std::move(st), false});
      continue;
    }
    // These two are in the command table as well, so they must be caught before the
    // isDrawingCommand() test, which would add them without opening a block.
    if (cmd == "clip" || cmd == "layer") {
      // A define can only be opened on an empty stack, so looking at the front entry is enough to
      // know whether this line lies in one.
      if (!insidePicture() && (stack.empty() || stack.front().st.command != "define"))
        throw RecipeError(file, lineNo, cmd + " outside a picture");
      stack.push_back({std::move(st), false});
      continue;
    }
    if (cmd == "use" || cmd == "apply") {
      // A name beginning with `$` is accepted unseen, because the define it selects is known only
      // during expansion.
      if (st.args.empty() || (!isIdentifier(st.args[0].text) && st.args[0].text[0] != '$'))
        throw RecipeError(file, lineNo, cmd + " needs the name of a define");
      add(std::move(st));
      continue;
    }
    if (cmd == "let") {
      if (st.args.empty()) throw RecipeError(file, lineNo, "let needs a name and a value");
      add(std::move(st));
      continue;
    }
    if (isDrawingCommand(cmd)) {
      if (!insidePicture() && (stack.empty() || stack.front().st.command != "define"))
        throw RecipeError(file, lineNo, "drawing command '" + cmd + "' outside a picture");
      add(std::move(st));
      continue;
    }
    throw RecipeError(file, lineNo, "unknown command '" + cmd + "'");
  }
  // Goes from the innermost block outwards and passes over elif entries, so the error points at
  // the line of the if that lacks its 'end'.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (!it->implicit) throw RecipeError(file, it->st.line, it->st.command + " without end");
  return recipe;
}

Recipe loadRecipe(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path, 0, "cannot read the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return parseRecipe(ss.str(), path);
}

}  // namespace pics

// ---------------------------------------------------------------------------------------------
// Checking expanded operations

namespace pics {

namespace {

// Plain colours and colour functions are evaluated in full. A gradient is recognised only by its
// function name and closing bracket; its contents are not examined here.
bool isPaint(const std::string& s) {
  if (resolveColor(s)) return true;
  static const char* fns[] = {"vgrad(", "hgrad(", "lgrad(", "rgrad(", "linear(", "radial(", "metal("};
  for (const char* f : fns)
    if (s.rfind(f, 0) == 0 && s.back() == ')') return true;
  return false;
}

}  // namespace

// Expects an operation whose arguments and options are already substituted. Since fail() always
// throws, the code after each call may rely on the condition having held.
void checkOp(const Op& op) {
  auto fail = [&](const std::string& why) { throw RecipeError(op.file, op.line, op.command + ": " + why); };
  auto it = commands().find(op.command);
  if (it == commands().end()) fail("unknown command");
  const Signature& sig = it->second;
  if (op.command == "corridor") {
    std::string cells, why;
    if (op.args.size() != 1) fail("needs the twelve cells in quotes");
    if (!parseCorridorCells(op.args[0], cells, &why)) throw RecipeError(op.file, op.line, why);
    if (auto st = op.options.find("step"); st != op.options.end()) {
      auto v = parseNumber(st->second);
      if (!v || *v < 0 || *v > 1) fail("step must be a number from 0 to 1");
    }
  }
  if (op.command == "clip") {
    if (op.args.empty()) fail("needs a shape: rect, circle, ellipse, polygon or path");
    const std::string& shape = op.args[0];
    // Zero marks a shape without a fixed count. path and polygon are dealt with first, so a zero
    // after them means an unknown name. The shape itself is args[0], hence the comparison with
    // want + 1.
    size_t want = shape == "rect" ? 4 : shape == "circle" ? 3 : shape == "ellipse" ? 4 : 0;
    if (shape == "path") {
      if (op.args.size() != 2) fail("clip path needs one path text");
    } else if (shape == "polygon") {
      if (op.args.size() < 7 || (op.args.size() - 1) % 2 != 0) fail("clip polygon needs pairs of X Y, at least three");
    } else if (want == 0) {
      fail("unknown clip shape '" + shape + "'");
    } else if (op.args.size() != want + 1) {
      fail("clip " + shape + " needs " + std::to_string(want) + " numbers");
    }
    if (shape != "path")
      for (size_t i = 1; i < op.args.size(); ++i)
        if (!parseNumber(op.args[i])) fail("\"" + op.args[i] + "\" is not a number");
  } else {
    if (op.args.size() < sig.args.size() || (!sig.numberTail && op.args.size() > sig.args.size()))
      fail("takes " + std::to_string(sig.args.size()) + " values, got " + std::to_string(op.args.size()));
    for (size_t i = 0; i < op.args.size(); ++i) {
      // Arguments beyond the fixed ones get this far only for commands with numberTail, as the
      // count check above refuses them for others.
      Kind k = i < sig.args.size() ? sig.args[i] : Kind::Number;
      const std::string& a = op.args[i];
      switch (k) {
        case Kind::Number:
          if (!parseNumber(a)) fail("\"" + a + "\" is not a number");
          break;
        case Kind::Color:
          if (!resolveColor(a)) fail("bad colour \"" + a + "\"");
          break;
        case Kind::Paint:
          if (!isPaint(a)) fail(a.size() && a[0] == '#' ? "bad colour \"" + a + "\"" : "\"" + a + "\" is not a colour or gradient");
          break;
        case Kind::Text:
        case Kind::Word:
          break;
      }
    }
    // args[0] is the paint, so three points make 1 + 6 = 7 arguments. Eight would leave seven
    // coordinates, one without its partner.
    if (op.command == "polygon" && ((op.args.size() - 1) % 2 != 0 || op.args.size() < 7))
      fail("needs pairs of X Y, at least three");
  }
  for (const auto& [key, value] : op.options) {
    if (!sig.options.count(key)) fail("unknown option '" + key + "'");
    // A new numeric option has to be named here as well as in the command table. Options in
    // neither this set nor the paint test below, such as cap or join, are checked by name only.
    static const std::set<std::string> numeric = {"radius", "width", "rot", "maxw", "spacing", "fitw", "stretch", "x", "y", "scale", "sx", "sy", "cx", "cy", "alpha", "inner", "rim", "outline", "gloss", "strength", "seed", "round", "edge"};
    if (numeric.count(key) && !parseNumber(value)) fail("option " + key + " needs a number, got \"" + value + "\"");
    if ((key == "stroke" || key == "face" || key == "glowcolor") && !isPaint(value)) fail("option " + key + ": bad colour \"" + value + "\"");
  }
}

// ---------------------------------------------------------------------------------------------
// Expansion

namespace {

// st points into the recipes given to expandRecipes(), which must stay unchanged during expansion.
// The order of params decides which positional value goes where; a parameter without a default is
// required.
struct Define {
  const Statement* st;
  std::vector<std::pair<std::string, std::optional<std::string>>> params;
};

// Good for one run, since run() moves the jobs out. Methods pass along `ops`, the list that
// receives drawing operations: null outside a picture, the job's list inside one, and the
// operation's own body within clip or layer.
class Expander {
 public:
  explicit Expander(const std::vector<Recipe>& recipes) : recipes_(recipes) {}

  std::vector<PictureJob> run() {
    // The parser allows define only at the top of a file, so looking at top-level statements finds
    // them all.
    for (const auto& r : recipes_)
      for (const auto& st : r.statements)
        if (st.command == "define") addDefine(st);
    for (const auto& r : recipes_) {
      // Each recipe starts with a single empty scope, so a top-level let does not reach other
      // files. That scope also guarantees that scopes_.back() exists.
      scopes_.clear();
      scopes_.emplace_back();
      for (const auto& st : r.statements)
        if (st.command != "define") exec(st, nullptr);
    }
    // Sorting puts equal paths side by side for the duplicate check and makes the job order
    // independent of the order of the recipes.
    std::sort(jobs_.begin(), jobs_.end(), [](const PictureJob& a, const PictureJob& b) { return a.path < b.path; });
    for (size_t i = 1; i < jobs_.size(); ++i)
      if (jobs_[i].path == jobs_[i - 1].path)
        throw RecipeError(jobs_[i].file, jobs_[i].line,
                          "picture " + jobs_[i].path + " is also drawn at " + jobs_[i - 1].file + ":" + std::to_string(jobs_[i - 1].line));
    return std::move(jobs_);
  }

 private:
  const std::vector<Recipe>& recipes_;
  std::map<std::string, Define> defines_;
  std::vector<std::map<std::string, std::string>> scopes_;
  std::vector<PictureJob> jobs_;
  int depth_ = 0;

  void addDefine(const Statement& st) {
    const std::string& name = st.args[0].text;
    if (defines_.count(name))
      throw RecipeError(st.file, st.line, "define " + name + " exists already at " + defines_[name].st->file + ":" + std::to_string(defines_[name].st->line));
    // Defaults are stored as unevaluated text and substituted at each use, so they can depend on
    // variables of that moment.
    Define d{&st, {}};
    for (size_t i = 1; i < st.args.size(); ++i) {
      const Token& t = st.args[i];
      if (!t.key.empty()) {
        d.params.emplace_back(t.key, t.text);
      } else {
        if (!isIdentifier(t.text)) throw RecipeError(st.file, st.line, "parameter \"" + t.text + "\" is not a name");
        d.params.emplace_back(t.text, std::nullopt);
      }
    }
    defines_[name] = std::move(d);
  }

  // Searches from the innermost scope outwards. use() adds a scope without hiding the older ones,
  // so the body of a define also sees the variables of its caller.
  std::optional<std::string> lookup(const std::string& name) const {
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
      auto f = it->find(name);
      if (f != it->end()) return f->second;
    }
    return std::nullopt;
  }

  std::string sub(const std::string& text, const Statement& st) const {
    try {
      return substitute(text, [this](const std::string& n) { return lookup(n); });
    } catch (const RecipeError&) {
      // RecipeError is itself a std::exception; without this clause the next one would wrap it and
      // put the position into the message twice.
      throw;
    } catch (const std::exception& e) {
      throw RecipeError(st.file, st.line, e.what());
    }
  }

  std::string eval(const std::string& text, const Statement& st) const {
    try {
      return evaluate(text, [this](const std::string& n) { return lookup(n); });
    } catch (const std::exception& e) {
      throw RecipeError(st.file, st.line, e.what());
    }
  }

  double number(const std::string& text, const Statement& st, const std::string& what) const {
    auto n = parseNumber(text);
    if (!n) throw RecipeError(st.file, st.line, what + " needs a number, got \"" + text + "\"");
    return *n;
  }

  // Ties a scope to a C++ block, so it is removed on an exception too. Opening one may reallocate
  // scopes_, so no reference to a scope's map should be held across it.
  struct Scope {
    Expander& e;
    explicit Scope(Expander& ex) : e(ex) { e.scopes_.emplace_back(); }
    ~Scope() { e.scopes_.pop_back(); }
  };

  void execBody(const std::vector<Statement>& body, std::vector<Op>* ops) {
    for (const auto& s : body) exec(s, ops);
  }

  // The parser accepts drawing commands in any define, so only here does it show whether that
  // define is being used inside a picture.
  void exec(const Statement& st, std::vector<Op>* ops) {
    const std::string& cmd = st.command;
    if (cmd == "picture") return picture(st, ops);
    if (cmd == "let") return let(st);
    if (cmd == "for") return loop(st, ops);
    if (cmd == "if") {
      std::string cond;
      // Puts back the equals signs at which the lexer split words: key a with text "=1" becomes
      // "a==1" again.
      for (const auto& t : st.args) cond += (cond.empty() ? "" : " ") + (t.key.empty() ? t.text : t.key + "=" + t.text);
      std::string v = eval(sub(cond, st), st);
      // Only empty text and "0" count as false; any other text is true.
      bool truth = !(v.empty() || v == "0");
      return execBody(truth ? st.body : st.orElse, ops);
    }
    if (cmd == "use" || cmd == "apply") return use(st, ops, cmd == "apply");
    if (cmd == "define") throw RecipeError(st.file, st.line, "define only at the top of a file");
    // A drawing command, clip or layer.
    if (!ops) throw RecipeError(st.file, st.line, "drawing command '" + cmd + "' outside a picture");
    Op op;
    op.command = cmd;
    op.file = st.file;
    op.line = st.line;
    const auto& sig = commands().at(cmd);
    // Flags are recognised after substitution, so a variable holding "shadow" works as one. Quoted
    // tokens are exempt, which lets `text` draw the word "shadow" itself. An option given twice
    // keeps its last value.
    for (const auto& t : st.args) {
      std::string v = sub(t.text, st);
      if (!t.key.empty()) {
        op.options[t.key] = v;
      } else if (!t.quoted && sig.flags.count(v)) {
        op.options[v] = "1";
      } else {
        op.args.push_back(v);
      }
    }
    if (cmd == "clip" || cmd == "layer") {
      // Names set inside the block vanish at its end, and its operations go into op.body instead
      // of the surrounding list.
      Scope s(*this);
      execBody(st.body, &op.body);
    }
    checkOp(op);
    ops->push_back(std::move(op));
  }

  void picture(const Statement& st, std::vector<Op>* ops) {
    // The parser refuses directly nested pictures; this catches one that arrives through a define
    // used inside a picture.
    if (ops) throw RecipeError(st.file, st.line, "picture inside a picture");
    PictureJob job;
    job.file = st.file;
    job.line = st.line;
    job.path = sub(st.args[0].text, st);
    double w = number(sub(st.args[1].text, st), st, "picture width");
    double h = number(sub(st.args[2].text, st), st, "picture height");
    // Tested before the casts below, so that the values are known to fit an int.
    if (w < 1 || h < 1 || w > 8192 || h > 8192 || w != std::floor(w) || h != std::floor(h))
      throw RecipeError(st.file, st.line, "picture size must be whole numbers from 1 to 8192");
    job.width = static_cast<int>(w);
    job.height = static_cast<int>(h);
    const std::string& p = job.path;
    // Requiring more than four characters refuses a bare ".png" and also ensures that p[0] below
    // exists.
    bool extOk = p.size() > 4 && (p.ends_with(".png") || p.ends_with(".jpg"));
    if (!extOk) throw RecipeError(st.file, st.line, "picture path must end in .png or .jpg: " + p);
    if (p[0] == '/' || p.find("..") != std::string::npos || p.find('\\') != std::string::npos || p.find("//") != std::string::npos)
      throw RecipeError(st.file, st.line, "picture path must stay inside the resource directory: " + p);
    // Opened after the path and size are evaluated, so W, H, CX and CY are available only to the
    // body. Centres may be fractions: a width of 101 gives a CX of 50.5.
    Scope s(*this);
    scopes_.back()["W"] = formatNumber(w);
    scopes_.back()["H"] = formatNumber(h);
    scopes_.back()["CX"] = formatNumber(w / 2);
    scopes_.back()["CY"] = formatNumber(h / 2);
    execBody(st.body, &job.ops);
    jobs_.push_back(std::move(job));
  }

  void let(const Statement& st) {
    std::string name, value;
    const auto& a = st.args;
    // The three accepted forms are `let a=5`, which the lexer delivers as one keyed token, `let a
    // 5`, and `let a = 5`.
    if (a.size() == 1 && !a[0].key.empty()) {
      name = a[0].key;
      value = a[0].text;
    } else if (a.size() == 2 && a[0].key.empty()) {
      name = a[0].text;
      value = a[1].text;
    } else if (a.size() == 3 && a[1].text == "=" && a[0].key.empty()) {
      name = a[0].text;
      value = a[2].text;
    } else {
      throw RecipeError(st.file, st.line, "let needs 'let NAME VALUE'");
    }
    if (!isIdentifier(name)) throw RecipeError(st.file, st.line, "\"" + name + "\" is not a name");
    // Writes to the innermost scope: within a loop or a `use` it hides an outer variable rather
    // than changing it. An if opens no scope, so a let in it stays visible afterwards. The value
    // is substituted now and does not follow later changes.
    scopes_.back()[name] = sub(value, st);
  }

  void loop(const Statement& st, std::vector<Op>* ops) {
    const std::string& var = st.args[0].text;
    std::vector<std::string> values;
    std::optional<double> step;
    std::vector<std::string> items;
    for (size_t i = 2; i < st.args.size(); ++i) {
      const Token& t = st.args[i];
      if (t.key == "step") {
        step = number(sub(t.text, st), st, "step");
      } else if (!t.key.empty()) {
        throw RecipeError(st.file, st.line, "for: unknown option '" + t.key + "'");
      } else {
        items.push_back(sub(t.text, st));
      }
    }
    // Tested after substitution, so `0..$n` works. An item with a leading dot, such as `../x`,
    // stays a plain value.
    if (items.size() == 1 && items[0].find("..") != std::string::npos && !items[0].starts_with('.')) {
      size_t dots = items[0].find("..");
      double a = number(items[0].substr(0, dots), st, "range start");
      double b = number(items[0].substr(dots + 2), st, "range end");
      double s = step.value_or(a <= b ? 1 : -1);
      // The product is negative when the step points away from the end. With A equal to B it is
      // zero, and the loop runs once.
      if (s == 0 || (b - a) * s < 0) throw RecipeError(st.file, st.line, "for: the step never reaches the end");
      // The tolerance offsets rounding in the repeated sum: for 0..0.3 step 0.1 the last value
      // comes to 0.30000000000000004, which a strict comparison would drop.
      for (double v = a; s > 0 ? v <= b + 1e-9 : v >= b - 1e-9; v += s) values.push_back(formatNumber(v));
    } else {
      if (step) throw RecipeError(st.file, st.line, "for: step only goes with a range A..B");
      values = items;
    }
    if (values.size() > 100000) throw RecipeError(st.file, st.line, "for: too many steps");
    for (const auto& v : values) {
      // Each turn has its own scope, so a let in the body does not carry over to the next turn.
      Scope s(*this);
      scopes_.back()[var] = v;
      execBody(st.body, ops);
    }
  }

  // `apply` runs the block in the caller's scope, so the names it sets stay set (palettes).
  void use(const Statement& st, std::vector<Op>* ops, bool inCallerScope) {
    const std::string name = sub(st.args[0].text, st);
    auto it = defines_.find(name);
    if (it == defines_.end()) throw RecipeError(st.file, st.line, "no define named " + name);
    const Define& d = it->second;
    // Lowered again only on normal return; an exception ends the whole expansion, so the count no
    // longer matters then.
    if (++depth_ > 64) throw RecipeError(st.file, st.line, "use nested too deeply (a define that uses itself?)");
    std::map<std::string, std::string> bound;
    size_t pos = 0;
    // All values are substituted before the new scope opens, so `use box x=$y y=$x` reads both
    // names from the caller. Keyed values do not advance pos.
    for (size_t i = 1; i < st.args.size(); ++i) {
      const Token& t = st.args[i];
      std::string v = sub(t.text, st);
      if (!t.key.empty()) {
        bool known = std::any_of(d.params.begin(), d.params.end(), [&](const auto& p) { return p.first == t.key; });
        if (!known) throw RecipeError(st.file, st.line, name + " has no parameter " + t.key);
        bound[t.key] = v;
      } else {
        if (pos >= d.params.size()) throw RecipeError(st.file, st.line, name + " takes " + std::to_string(d.params.size()) + " values");
        bound[d.params[pos++].first] = v;
      }
    }
    std::optional<Scope> s;
    if (!inCallerScope) s.emplace(*this);
    // Filled in declared order, so a default may refer to an earlier parameter: with `define box w
    // h=$w`, `use box 10` sets h to 10.
    for (const auto& [pname, def] : d.params) {
      auto b = bound.find(pname);
      if (b != bound.end()) {
        scopes_.back()[pname] = b->second;
      } else if (def) {
        scopes_.back()[pname] = sub(*def, *d.st);
      } else {
        throw RecipeError(st.file, st.line, name + " needs a value for " + pname);
      }
    }
    try {
      execBody(d.st->body, ops);
    } catch (const RecipeError& e) {
      // Each enclosing use appends its own position, which builds a call trail. A define that uses
      // itself fails at the same statement on every level; passing that error on unchanged keeps
      // the trail from repeating one line dozens of times.
      if (e.file == st.file && e.line == st.line) throw;
      throw RecipeError(e.file, e.line, e.reason + " (used from " + st.file + ":" + std::to_string(st.line) + ")");
    }
    --depth_;
  }
};

// Separators keep different operations from giving the same text: arguments "1", "23" differ from
// "12", "3", and the closing mark tells a nested operation from a following one. File and line are
// left out, so moving a command within a recipe does not alter the digest.
void serialise(const Op& op, std::string& out) {
  out += op.command;
  for (const auto& a : op.args) {
    out += '\x1f';
    out += a;
  }
  for (const auto& [k, v] : op.options) {
    out += '\x1e';
    out += k;
    out += '=';
    out += v;
  }
  out += '\x1d';
  for (const auto& c : op.body) serialise(c, out);
  out += '\x1c';
}

}  // namespace

std::vector<PictureJob> expandRecipes(const std::vector<Recipe>& recipes) { return Expander(recipes).run(); }

std::uint64_t PictureJob::digest() const {
  std::string s = path + "\n" + std::to_string(width) + "x" + std::to_string(height) + "\n";
  for (const auto& op : ops) serialise(op, s);
  std::uint64_t h = 1469598103934665603ull;
  // Reading bytes as unsigned char keeps values above 127 from being sign-extended. The
  // multiplication wraps modulo 2^64, as unsigned arithmetic defines. Changing the constants or
  // the serialised layout changes the digests of unchanged pictures.
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace pics
