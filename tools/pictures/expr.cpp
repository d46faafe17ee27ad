/*
 * Turns text holding $name and {expression} parts into plain text, and converts colours and
 * numbers to and from their text forms. substitute() walks the text, asks the caller's Lookup for
 * names and hands the content of braces to evaluate(), which runs a recursive-descent Parser. The
 * Parser computes while it reads: there is no syntax tree, so the methods' call order is the
 * operator precedence, from ternary() as the loosest down to primary(). Results travel as Value,
 * either a number or a string, and leave as text through formatNumber(). Faults are thrown as
 * std::runtime_error, while parseColor(), parseNumber() and resolveColor() report them as nullopt.
 */
#include "expr.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace pics {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

// Accepts four lower-case words, #RRGGBB and #RRGGBBAA, and gives channels from 0 to 1. "#FF8000"
// becomes 1, 128/255, 0 with alpha 1.
std::optional<Color> parseColor(const std::string& text) {
  if (text == "white") return Color{1, 1, 1, 1};
  if (text == "black") return Color{0, 0, 0, 1};
  if (text == "transparent" || text == "none") return Color{0, 0, 0, 0};
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 1 because the seven-character form never reaches parts[3]; the loop then stops
  // after three pairs.
  double parts[4] = {0, 0, 0, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = hexDigit(text[1 + i * 2]);
    int lo = hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i] = (hi * 16 + lo) / 255.0;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Writes all eight digits so that alpha survives the trip back through parseColor(). Channels
// outside 0 to 1 are clamped first, which keeps each one to two hex digits.
std::string formatColor(const Color& c) {
  auto byte = [](double v) { return static_cast<int>(std::lround(clamp01(v) * 255.0)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

// Whole numbers come out without a decimal point, others with at most four decimals and no
// trailing zeros: 2.5 goes through "2.5000" to "2.5". NaN and infinity, such as from sqrt(-1), are
// stopped here rather than where they arise.
std::string formatNumber(double v) {
  if (std::isnan(v) || std::isinf(v)) throw std::runtime_error("arithmetic gave no number");
  double r = std::round(v);
  if (std::fabs(v - r) < 1e-9) {
    char buf[32];
    // The test on r also catches negative zero, which would otherwise print as "-0".
    std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
    return buf;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative such as -0.00001 prints as "-0.0000" and is stripped down to "-0".
  if (s == "-0") s = "0";
  return s;
}

// Stricter than strtod: the whole text must be an optional sign, digits and at most one dot.
// Exponents, spaces, "inf" and hex are refused, so such text stays text in Value::text(). "5." and
// ".5" pass, a lone "." does not.
std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t i = 0;
  if (text[i] == '-' || text[i] == '+') ++i;
  bool digits = false, dot = false;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      digits = true;
    } else if (text[i] == '.' && !dot) {
      dot = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

namespace {

// The result of any subexpression. When isNum is false only str counts, and num is left at 0.
struct Value {
  bool isNum = true;
  double num = 0;
  std::string str;

  static Value number(double v) { return Value{true, v, {}}; }
  // Text that looks like a number becomes one, so a looked-up "12" can be used in arithmetic, and
  // "007" turns into 7. Code that must keep digits as text builds Value{false, 0, ...} directly
  // instead.
  static Value text(std::string s) {
    if (auto n = parseNumber(s)) return number(*n);
    return Value{false, 0, std::move(s)};
  }
  std::string toText() const { return isNum ? formatNumber(num) : str; }
  double toNum(const char* what) const {
    if (!isNum) throw std::runtime_error(std::string(what) + " needs a number, got \"" + str + "\"");
    return num;
  }
  // Text is true whenever it is not empty, so the quoted '0' is true while the number 0 is false.
  bool truthy() const { return isNum ? num != 0 : !str.empty(); }
};

Color toColor(const Value& v) {
  auto c = parseColor(v.toText());
  if (!c) throw std::runtime_error("bad colour \"" + v.toText() + "\"");
  return *c;
}

// Keeps references to the source and the lookup, so both must outlive the parser. pos_ is the one
// piece of moving state: each method leaves it just after what it consumed.
class Parser {
 public:
  Parser(const std::string& src, const Lookup& lookup) : s_(src), lookup_(lookup) {}

  Value run() {
    Value v = ternary();
    skip();
    // Leftover input is an error, so "1 2" fails instead of quietly giving 1.
    if (pos_ != s_.size()) fail("unexpected \"" + s_.substr(pos_) + "\"");
    return v;
  }

 private:
  const std::string& s_;
  const Lookup& lookup_;
  size_t pos_ = 0;

  // Being noreturn is what lets primary() and call() end in fail() without returning a value.
  [[noreturn]] void fail(const std::string& why) { throw std::runtime_error("in {" + s_ + "}: " + why); }

  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Consumes t if it comes next, after any spaces. On a mismatch only the spaces are skipped, so
  // callers can try one operator after another.
  bool eat(const std::string& t) {
    skip();
    if (s_.compare(pos_, t.size(), t) == 0) {
      // Word operators must not swallow the start of an identifier.
      if (std::isalpha(static_cast<unsigned char>(t[0])) && pos_ + t.size() < s_.size() &&
          (std::isalnum(static_cast<unsigned char>(s_[pos_ + t.size()])) || s_[pos_ + t.size()] == '_'))
        return false;
      pos_ += t.size();
      return true;
    }
    return false;
  }

  // Both branches are evaluated, since parsing and computing are one step. A fault in the branch
  // not chosen therefore still throws: "n == 0 ? 0 : 1/n" fails when n is 0.
  Value ternary() {
    Value c = orExpr();
    if (eat("?")) {
      Value a = ternary();
      if (!eat(":")) fail("expected ':'");
      Value b = ternary();
      return c.truthy() ? a : b;
    }
    return c;
  }
  Value orExpr() {
    Value v = andExpr();
    while (eat("||") || eat("or")) {
      // The right side is read before the test, outside the || below; otherwise a true left side
      // would leave its text unconsumed.
      Value r = andExpr();
      v = Value::number(v.truthy() || r.truthy());
    }
    return v;
  }
  Value andExpr() {
    Value v = cmp();
    while (eat("&&") || eat("and")) {
      Value r = cmp();
      v = Value::number(v.truthy() && r.truthy());
    }
    return v;
  }
  Value cmp() {
    Value a = add();
    // Two-character operators come first; with "<" ahead of "<=", the "=" would be left over and
    // break the next operand.
    static const char* ops[] = {"<=", ">=", "==", "!=", "<", ">"};
    for (const char* op : ops) {
      if (eat(op)) {
        Value b = add();
        std::string o = op;
        // Equality compares the formatted text, so numbers match to four decimals (0.1 + 0.2 ==
        // 0.3 holds) and colours match only when spelt alike.
        if (o == "==") return Value::number(a.toText() == b.toText());
        if (o == "!=") return Value::number(a.toText() != b.toText());
        double x = a.toNum("comparison"), y = b.toNum("comparison");
        if (o == "<=") return Value::number(x <= y);
        if (o == ">=") return Value::number(x >= y);
        if (o == "<") return Value::number(x < y);
        return Value::number(x > y);
      }
    }
    return a;
  }
  // Adds numbers, or joins as soon as one side is text. It works from the left: 1 + 2 + 'a' gives
  // "3a", but 'a' + 1 + 2 gives "a12". A joined result that reads as a number becomes one again.
  Value add() {
    Value v = mul();
    for (;;) {
      if (eat("+")) {
        Value r = mul();
        if (v.isNum && r.isNum)
          v = Value::number(v.num + r.num);
        else
          v = Value::text(v.toText() + r.toText());
      } else if (eat("-")) {
        Value r = mul();
        v = Value::number(v.toNum("'-'") - r.toNum("'-'"));
      } else {
        return v;
      }
    }
  }
  Value mul() {
    Value v = unary();
    for (;;) {
      if (eat("*")) {
        v = Value::number(v.toNum("'*'") * unary().toNum("'*'"));
      } else if (eat("/")) {
        double d = unary().toNum("'/'");
        if (d == 0) fail("division by zero");
        v = Value::number(v.toNum("'/'") / d);
      } else if (eat("%")) {
        double d = unary().toNum("'%'");
        if (d == 0) fail("division by zero");
        double n = v.toNum("'%'");
        // Floored remainder, which takes the sign of the divisor: -1 % 3 is -1 - 3 * (-1) = 2,
        // handy for wrapping angles and indices.
        v = Value::number(n - d * std::floor(n / d));
      } else {
        return v;
      }
    }
  }
  Value unary() {
    if (eat("-")) return Value::number(-unary().toNum("'-'"));
    if (eat("!") || eat("not")) return Value::number(!unary().truthy());
    Value b = primary();
    // The exponent is read by unary(), which makes powers group to the right (2^3^2 is 512) and
    // allows 2^-1. The minus above applies after the power, so -2^2 is -4.
    if (eat("^")) return Value::number(std::pow(b.toNum("'^'"), unary().toNum("'^'")));
    return b;
  }
  Value primary() {
    skip();
    if (pos_ >= s_.size()) fail("expression ends too early");
    char c = s_[pos_];
    if (c == '(') {
      ++pos_;
      Value v = ternary();
      if (!eat(")")) fail("expected ')'");
      return v;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      size_t start = pos_;
      while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
      auto n = parseNumber(s_.substr(start, pos_ - start));
      if (!n) fail("bad number");
      return Value::number(*n);
    }
    if (c == '\'' || c == '"') {
      size_t end = s_.find(c, pos_ + 1);
      if (end == std::string::npos) fail("unclosed quote");
      std::string t = s_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
      // Quoted text skips Value::text(), so '5' stays text and '5' * 2 throws. There are no
      // escapes inside quotes.
      return Value{false, 0, t};
    }
    if (c == '#') {
      size_t start = pos_++;
      while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      std::string t = s_.substr(start, pos_ - start);
      if (!parseColor(t)) fail("bad colour \"" + t + "\"");
      return Value{false, 0, t};
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = pos_;
      while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
      std::string name = s_.substr(start, pos_ - start);
      // A name followed by "(" is a call even with spaces between, and is then never looked up.
      skip();
      if (pos_ < s_.size() && s_[pos_] == '(') {
        ++pos_;
        std::vector<Value> args;
        skip();
        if (!eat(")")) {
          for (;;) {
            args.push_back(ternary());
            if (eat(")")) break;
            if (!eat(",")) fail("expected ',' or ')' in " + name + "(...)");
          }
        }
        return call(name, args);
      }
      // The order decides who wins: pi cannot be redefined, while a looked-up name hides a colour
      // word such as white.
      if (name == "pi") return Value::number(M_PI);
      if (auto v = lookup_(name)) return Value::text(*v);
      if (parseColor(name)) return Value{false, 0, name};
      fail("unknown name \"" + name + "\"");
    }
    fail(std::string("unexpected '") + c + "'");
  }

  // Arguments arrive already evaluated. Each branch calls need() before n() or a[i], because those
  // index without a check of their own.
  Value call(const std::string& f, const std::vector<Value>& a) {
    auto need = [&](size_t lo, size_t hi) {
      if (a.size() < lo || a.size() > hi) fail(f + "() takes " + std::to_string(lo) + (lo == hi ? "" : " to " + std::to_string(hi)) + " values");
    };
    auto n = [&](size_t i) { return a[i].toNum(f.c_str()); };
    // Angles are in degrees both ways: sin(90) is 1 and atan2(1, 1) is 45.
    constexpr double deg = M_PI / 180.0;
    if (f == "sin") { need(1, 1); return Value::number(std::sin(n(0) * deg)); }
    if (f == "cos") { need(1, 1); return Value::number(std::cos(n(0) * deg)); }
    if (f == "tan") { need(1, 1); return Value::number(std::tan(n(0) * deg)); }
    if (f == "atan2") { need(2, 2); return Value::number(std::atan2(n(0), n(1)) / deg); }
    if (f == "sqrt") { need(1, 1); return Value::number(std::sqrt(n(0))); }
    if (f == "abs") { need(1, 1); return Value::number(std::fabs(n(0))); }
    if (f == "floor") { need(1, 1); return Value::number(std::floor(n(0))); }
    if (f == "ceil") { need(1, 1); return Value::number(std::ceil(n(0))); }
    if (f == "round") { need(1, 1); return Value::number(std::round(n(0))); }
    if (f == "min" || f == "max") {
      need(1, 64);
      double v = n(0);
      for (size_t i = 1; i < a.size(); ++i) v = f == "min" ? std::min(v, n(i)) : std::max(v, n(i));
      return Value::number(v);
    }
    if (f == "clamp") { need(3, 3); return Value::number(std::clamp(n(0), n(1), n(2))); }
    if (f == "lerp") { need(3, 3); return Value::number(n(0) + (n(1) - n(0)) * n(2)); }
    if (f == "hash") {
      // A deterministic pseudo-random number in [0, 1) from whole-number seeds.
      need(1, 4);
      std::uint64_t h = 1469598103934665603ull;
      for (size_t i = 0; i < a.size(); ++i) {
        // Seeds are scaled by 1000 and rounded, so fractions such as 1.5 and 1.25 count as
        // different seeds. The mixing runs once per seed and depends on their order; changing any
        // constant changes the results for existing seeds.
        h ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(std::llround(n(i) * 1000)));
        h *= 1099511628211ull;
        h ^= h >> 29;
      }
      h *= 0x9E3779B97F4A7C15ull;
      h ^= h >> 32;
      return Value::number(static_cast<double>(h % 1000003) / 1000003.0);
    }
    if (f == "chr") {
      need(1, 1);
      int code = static_cast<int>(n(0));
      if (code < 32 || code > 126) fail("chr() covers the codes 32 to 126");
      return Value{false, 0, std::string(1, static_cast<char>(code))};
    }
    if (f == "pick") {
      // pick(i, a, b, c, ...) -> the i-th of the choices, counting from 1.
      need(2, 256);
      long i = std::lround(n(0));
      if (i < 1 || i >= static_cast<long>(a.size())) fail("pick() index " + std::to_string(i) + " is out of range");
      // a[0] is the index itself, so counting from 1 needs no offset: pick(2, 'x', 'y') returns
      // a[2], 'y'.
      return a[static_cast<size_t>(i)];
    }
    if (f == "rgb") {
      need(3, 4);
      Color c{n(0), n(1), n(2), a.size() > 3 ? n(3) : 1.0};
      // Colours pass between functions as hex text, so nested calls round to 8 bits at each step.
      // rgb(1, 0.5, 0) gives "#FF8000FF".
      return Value{false, 0, formatColor(c)};
    }
    if (f == "mix") {
      need(3, 3);
      Color x = toColor(a[0]), y = toColor(a[1]);
      double t = clamp01(n(2));
      Color c{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
      return Value{false, 0, formatColor(c)};
    }
    if (f == "alpha") {
      need(2, 2);
      Color c = toColor(a[0]);
      c.a = clamp01(n(1));
      return Value{false, 0, formatColor(c)};
    }
    if (f == "shade") {
      // shade(c, f): f > 0 mixes towards white, f < 0 towards black.
      need(2, 2);
      Color c = toColor(a[0]);
      double t = std::clamp(n(1), -1.0, 1.0);
      // Alpha is left as it was. shade(#808080, -0.5) moves each channel halfway to 0 and gives
      // "#404040FF".
      double target = t > 0 ? 1.0 : 0.0;
      t = std::fabs(t);
      c.r += (target - c.r) * t;
      c.g += (target - c.g) * t;
      c.b += (target - c.b) * t;
      return Value{false, 0, formatColor(c)};
    }
    fail("unknown function \"" + f + "\"");
  }
};

}  // namespace

// Tries a plain colour first and evaluates only text with a "(", such as mix(black, white, 0.5).
// The lookup knows no names, so just pi, colour words and functions work, and any exception
// becomes nullopt.
std::optional<Color> resolveColor(const std::string& text) {
  if (auto c = parseColor(text)) return c;
  if (text.find('(') == std::string::npos) return std::nullopt;
  try {
    return parseColor(evaluate(text, [](const std::string&) { return std::nullopt; }));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string evaluate(const std::string& expr, const Lookup& lookup) {
  return Parser(expr, lookup).run().toText();
}

// Makes one pass from left to right. Looked-up values are appended as they are and not scanned
// again at this level.
std::string substitute(const std::string& text, const Lookup& lookup) {
  if (text.find_first_of("${}\\") == std::string::npos) return text;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    // A backslash escapes only $, { and }; before anything else it is kept as an ordinary
    // character.
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '$' || text[i + 1] == '{' || text[i + 1] == '}')) {
      out += text[i + 1];
      i += 2;
    } else if (c == '{') {
      // Depth counting finds the matching brace, so inner braces are resolved first: "{1+{2*3}}"
      // becomes "1+6", then 7.
      int depth = 0;
      size_t j = i;
      for (; j < text.size(); ++j) {
        if (text[j] == '{') ++depth;
        if (text[j] == '}' && --depth == 0) break;
      }
      if (j >= text.size()) throw std::runtime_error("unclosed '{' in \"" + text + "\"");
      // $names are pasted into the expression as raw text before parsing. With w set to "1+2",
      // "{$w*2}" evaluates 1+2*2 = 5, whereas "{w*2}" takes w as one value and throws, as it is
      // not a number.
      std::string inner = substitute(text.substr(i + 1, j - i - 1), lookup);
      out += evaluate(inner, lookup);
      i = j + 1;
    } else if (c == '$') {
      size_t j = i + 1;
      std::string name;
      // The braced form marks where a name ends: "${w}px" reads w, while "$wpx" would look up wpx.
      if (j < text.size() && text[j] == '{') {
        size_t end = text.find('}', j);
        if (end == std::string::npos) throw std::runtime_error("unclosed '${' in \"" + text + "\"");
        name = text.substr(j + 1, end - j - 1);
        j = end + 1;
      } else {
        while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
        name = text.substr(i + 1, j - i - 1);
      }
      if (name.empty()) throw std::runtime_error("'$' without a name in \"" + text + "\"");
      auto v = lookup(name);
      if (!v) throw std::runtime_error("unknown name \"" + name + "\"");
      out += *v;
      i = j;
    } else if (c == '}') {
      throw std::runtime_error("stray '}' in \"" + text + "\"");
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace pics
