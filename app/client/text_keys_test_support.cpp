/*
 * Finds the text keys that C++ sources pass to LanguageUtil::Get, working on tokens instead of a
 * real parse. Add cuts a file into tokens and a tree of brace scopes. Run starts from the direct
 * calls and traces the key argument back through literals, locals, members and returned values.
 * When the trace ends at a function's parameter, that function becomes a helper and its own calls
 * are read in turn. The reading functions call one another, so visited_ and a depth limit keep
 * them from circling. Load the sources before asking for results, since a trace looks across the
 * files added so far.
 */
#include "text_keys_test_support.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/atomic_file.h"

namespace text_keys {

namespace {

// The cast matters: std::isalpha is undefined for a negative char, which a byte of UTF-8 text can
// be.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Names that are never a variable holding a key.
bool Reserved(const std::string& word) {
  // Type words are listed so that an unnamed parameter such as "int" yields no name, and the
  // control words so that "if (...) {" is not read as a function.
  static const std::set<std::string> words = {
      "if",        "for",      "while",      "switch",   "catch",   "return",   "sizeof",   "alignof",
      "decltype",  "requires", "const",      "constexpr", "static", "auto",     "char",     "int",
      "bool",      "float",    "double",     "void",     "unsigned", "long",    "short",    "signed",
      "true",      "false",    "nullptr",    "this",     "new",     "delete",   "std",      "string",
      "string_view", "vector", "size_t",     "struct",   "class",   "typename", "template", "operator",
      "static_cast", "co_return", "co_await", "co_yield", "do",     "else",     "try",      "case"};
  return words.count(word) > 0;
}

// An index past the end gives false, and so does i - 1 at i = 0, which wraps to a huge value;
// callers can look around without checks. String tokens never match, so a literal "{" is not a
// bracket.
bool Is(const std::vector<Token>& t, size_t i, std::string_view text) {
  return i < t.size() && t[i].kind != Token::String && t[i].text == text;
}

// The index of the bracket that closes the one at `open` (or opens the one at `close`).
size_t MatchForward(const std::vector<Token>& t, size_t open) {
  // One counter serves the three bracket kinds, and angle brackets are not counted. The result is
  // t.size() when nothing closes the bracket, which ends the loops that continue from it.
  int depth = 0;
  for (size_t i = open; i < t.size(); ++i) {
    if (t[i].kind != Token::Other) continue;
    const std::string& s = t[i].text;
    if (s == "(" || s == "[" || s == "{") ++depth;
    if (s == ")" || s == "]" || s == "}") {
      if (--depth == 0) return i;
    }
  }
  return t.size();
}

size_t MatchBack(const std::vector<Token>& t, size_t close) {
  int depth = 0;
  // Counting from close + 1 with the decrement in the test visits `close` first and token 0 last,
  // without running an unsigned index below zero.
  for (size_t i = close + 1; i-- > 0;) {
    if (t[i].kind != Token::Other) continue;
    const std::string& s = t[i].text;
    if (s == ")" || s == "]" || s == "}") ++depth;
    if (s == "(" || s == "[" || s == "{") {
      if (--depth == 0) return i;
    }
  }
  return t.size();
}

// [begin, end) split at its commas outside brackets (and outside a <...> when `angles`).
std::vector<std::pair<size_t, size_t>> SplitAtCommas(const std::vector<Token>& t, size_t begin, size_t end,
                                                     bool angles) {
  // "a, f(b, c)" gives two parts, because the inner comma sits at depth 1. An empty range gives no
  // parts, so a call without arguments has size 0.
  std::vector<std::pair<size_t, size_t>> parts;
  int depth = 0;
  size_t start = begin;
  for (size_t i = begin; i < end; ++i) {
    if (t[i].kind != Token::Other) continue;
    const std::string& s = t[i].text;
    if (s == "(" || s == "[" || s == "{" || (angles && s == "<")) ++depth;
    if (s == ")" || s == "]" || s == "}" || (angles && s == ">")) --depth;
    if (s == "," && depth == 0) {
      parts.emplace_back(start, i);
      start = i + 1;
    }
  }
  if (start < end || !parts.empty()) parts.emplace_back(start, end);
  return parts;
}

// A parameter's name: the last name before its default value.
std::string ParamName(const std::vector<Token>& t, size_t begin, size_t end) {
  // The last unreserved name wins: "const std::string& key = kNone" gives "key", since the loop
  // stops at the "=" before it meets kNone.
  std::string name;
  for (size_t i = begin; i < end && !Is(t, i, "="); ++i) {
    if (t[i].kind == Token::Ident && !Reserved(t[i].text)) name = t[i].text;
  }
  return name;
}

// Where a parameter list's declaration part ends: its "= default" starts after it.
size_t DefaultAt(const std::vector<Token>& t, size_t begin, size_t end) {
  int depth = 0;
  for (size_t i = begin; i < end; ++i) {
    if (t[i].kind != Token::Other) continue;
    const std::string& s = t[i].text;
    if (s == "(" || s == "[" || s == "{") ++depth;
    if (s == ")" || s == "]" || s == "}") --depth;
    if (s == "=" && depth == 0) return i;
  }
  return end;
}

// A declaration rather than a value: a type and then a name ("const char* key").
bool DeclaresAName(const std::vector<Token>& t, size_t begin, size_t end) {
  // Two names in a row mean a declaration unless the first is a word like return. The i > begin
  // test keeps a leading "*key" or "&key" a value, while "std::string& key" still counts as
  // declaring.
  static const std::set<std::string> operators = {"return", "case", "new", "delete", "throw", "co_return", "else"};
  for (size_t i = begin; i + 1 < end; ++i) {
    if (t[i + 1].kind != Token::Ident) continue;
    if (t[i].kind == Token::Ident && !operators.count(t[i].text)) return true;
    if (i > begin && (Is(t, i, "*") || Is(t, i, "&") || Is(t, i, ">"))) return true;
  }
  return false;
}

// The text of a table key: what a literal must look like to be taken for one on
// the way to a lookup (a local or member may also hold texts that are no keys).
bool KeyShaped(const std::string& s) {
  // "Shop_Title" passes; "Shop title" and "3D" do not.
  if (s.empty() || !IdentStart(s[0])) return false;
  for (char c : s) {
    if (!IdentChar(c)) return false;
  }
  return true;
}

}  // namespace

// Makes a single pass that drops comments, blanks and preprocessor lines. A token carries the line
// it starts on, so `line` has to be kept right in every branch that skips or swallows a newline.
std::vector<Token> Tokenize(std::string_view code) {
  std::vector<Token> tokens;
  tokens.reserve(code.size() / 4);
  int line = 1;
  bool lineStart = true;
  size_t i = 0;
  const size_t n = code.size();
  // Entered at the opening quote and left just after the closing one. An escape is copied as
  // written, backslash included, so an escaped quote does not end the literal; an unclosed literal
  // runs to the end of the code.
  auto readQuoted = [&](char quote) {
    std::string text;
    for (++i; i < n && code[i] != quote; ++i) {
      if (code[i] == '\\' && i + 1 < n) text += code[i++];
      if (code[i] == '\n') ++line;
      text += code[i];
    }
    ++i;
    return text;
  };
  while (i < n) {
    const char c = code[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#' && lineStart) {  // a preprocessor line: its strings are file names, not keys
      while (i < n && code[i] != '\n') {
        // A backslash before the newline continues the directive. Both characters are stepped over
        // here, so this newline has to be counted here as well.
        if (code[i] == '\\' && i + 1 < n && code[i + 1] == '\n') ++line, ++i;
        ++i;
      }
      continue;
    }
    lineStart = false;
    const bool slash = c == '/' && i + 1 < n;
    if (slash && code[i + 1] == '/') {
      while (i < n && code[i] != '\n') ++i;
      continue;
    }
    if (slash && code[i + 1] == '*') {
      const size_t close = code.find("*/", i + 2);
      const size_t stop = close == std::string_view::npos ? n : close + 2;
      for (; i < stop; ++i) line += code[i] == '\n';
      continue;
    }
    if (IdentStart(c)) {
      size_t j = i;
      while (j < n && IdentChar(code[j])) ++j;
      std::string word(code.substr(i, j - i));
      // In R"x(a"b)x" the delimiter is x, so the search is for )x" and the text is a"b, with no
      // escapes handled. This has to come before the plain identifier case, which would split the
      // prefix from its literal.
      if (j < n && code[j] == '"' && (word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR")) {
        const size_t open = code.find('(', j);
        const std::string close = ")" + std::string(code.substr(j + 1, open - j - 1)) + "\"";
        const size_t end = code.find(close, open);
        const size_t stop = end == std::string_view::npos ? n : end;
        const int at = line;
        for (size_t k = j; k < stop; ++k) line += code[k] == '\n';
        tokens.push_back({Token::String, std::string(code.substr(open + 1, stop - open - 1)), at});
        i = stop == n ? n : stop + close.size();
        continue;
      }
      // The encoding prefix is dropped and the loop resumes at the quote, so u8"Key" and "Key"
      // give the same token.
      if (j < n && code[j] == '"' && (word == "u8" || word == "L" || word == "u" || word == "U")) {
        i = j;
        continue;
      }
      tokens.push_back({Token::Ident, word, line});
      i = j;
      continue;
    }
    // The digit separator is taken in with the number; otherwise the quote in 1'000 would open a
    // character literal and swallow the code after it.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < n && (IdentChar(code[j]) || code[j] == '.' || code[j] == '\'')) ++j;
      tokens.push_back({Token::Other, std::string(code.substr(i, j - i)), line});
      i = j;
      continue;
    }
    if (c == '"') {
      const int at = line;
      tokens.push_back({Token::String, readQuoted('"'), at});
      continue;
    }
    if (c == '\'') {
      const int at = line;
      // The quotes stay in the text and the kind is Other, so the character '{' never equals the
      // bracket {.
      tokens.push_back({Token::Other, "'" + readQuoted('\'') + "'", at});
      continue;
    }
    const char d = i + 1 < n ? code[i + 1] : '\0';
    // With "==" as one token, a lone "=" means an assignment or a default. ">>" is deliberately
    // not paired, so nested template lists close one level at a time.
    const bool pair = (c == ':' && d == ':') || (c == '-' && d == '>') || (c == '&' && d == '&') ||
                      (c == '|' && d == '|') || ((c == '+' || c == '-') && d == c) ||
                      (d == '=' && (c == '=' || c == '!' || c == '<' || c == '+' || c == '-'));
    tokens.push_back({Token::Other, pair ? std::string{c, d} : std::string(1, c), line});
    i += pair ? 2 : 1;
  }
  return tokens;
}

void KeyScan::Add(const std::string& path, std::string_view code) {
  File file;
  file.path = path;
  file.folder = std::filesystem::path(path).parent_path().string();
  // Only a .cpp file can keep a function to itself; a static function in a header can be called
  // from whichever file includes it.
  file.local = path.size() > 4 && path.compare(path.size() - 4, 4, ".cpp") == 0;
  file.tokens = Tokenize(code);
  const std::vector<Token>& t = file.tokens;
  file.scopeAt.assign(t.size(), -1);
  std::vector<int> stack;
  for (size_t b = 0; b < t.size(); ++b) {
    // scopeAt holds the innermost scope of each token, or -1 outside all braces. A closing brace
    // belongs to the scope it ends, as it is noted before the pop; an opening one is moved into
    // its own scope further down.
    file.scopeAt[b] = stack.empty() ? -1 : stack.back();
    if (Is(t, b, "}") && !stack.empty()) {
      file.scopes[stack.back()].close = b;
      stack.pop_back();
      continue;
    }
    if (!Is(t, b, "{")) continue;
    Scope scope;
    // Until its closing brace is met the scope is an empty range, and it stays so if the brace
    // never comes.
    scope.open = scope.close = b;
    scope.parent = stack.empty() ? -1 : stack.back();
    auto skipQualifiers = [&](size_t j) {
      while (j > 0 && t[j].kind == Token::Ident &&
             (t[j].text == "const" || t[j].text == "override" || t[j].text == "final" || t[j].text == "noexcept" ||
              t[j].text == "mutable"))
        --j;
      return j;
    };
    auto paramsOf = [&](size_t open, size_t close) {
      std::vector<std::string> names;
      if (close > open + 1) {
        for (auto [from, to] : SplitAtCommas(t, open + 1, close, true)) names.push_back(ParamName(t, from, to));
      }
      return names;
    };
    // From here j is the token that tells what the brace opens. For "int A::B(int n) const {" it
    // steps back over const to ")", whose matching "(" has the function's name B in front of it.
    size_t j = b > 0 ? skipQualifiers(b - 1) : 0;
    // A trailing return type: "(...) -> T {".
    for (size_t k = j, steps = 0; k > 0 && steps < 12; --k, ++steps) {
      // For "auto F(int n) -> std::string {" the walk goes back over the type's tokens to the
      // arrow, and j moves on to the ")" of the parameters. Without this the body would not be
      // seen as a function's.
      if (Is(t, k, "->")) {
        if (Is(t, k - 1, ")")) j = skipQualifiers(k - 1);
        break;
      }
      if (!(t[k].kind == Token::Ident || Is(t, k, "::") || Is(t, k, "<") || Is(t, k, ">") || Is(t, k, "*") ||
            Is(t, k, "&")))
        break;
    }
    if (b > 0 && Is(t, j, "]")) {
      scope.kind = Scope::Lambda;
    } else if (b > 0 && (Is(t, j, ")") || Is(t, j, "}"))) {
      size_t open = MatchBack(t, j);
      size_t close = j;
      bool listed = Is(t, j, "}");  // only an initialiser list's entry ends in a brace here
      if (!listed && open < t.size() && open > 0 && Is(t, open - 1, "]")) {
        scope.kind = Scope::Lambda;
        scope.params = paramsOf(open, close);
      } else if (open < t.size() && open > 0 && t[open - 1].kind == Token::Ident && !Reserved(t[open - 1].text)) {
        // Take "A(int n) : x_(n), y_{n} {". The walk starts at y_, steps over the comma to x_,
        // then over the colon to the ")" of A's parameters. The scope becomes function A with
        // parameter n, and `listed` is cleared because the parameters were found.
        size_t name = open - 1;
        // A constructor's initialiser list: walk back over its entries to the parameters.
        while (name > 0 && (Is(t, name - 1, ",") || Is(t, name - 1, ":"))) {
          if (Is(t, name - 1, ":")) {
            const size_t k = name >= 2 ? skipQualifiers(name - 2) : 0;
            if (!Is(t, k, ")")) break;
            close = k;
            open = MatchBack(t, k);
            if (open >= t.size() || open == 0 || t[open - 1].kind != Token::Ident) break;
            name = open - 1;
            listed = false;
            break;
          }
          const size_t k = name - 2;
          if (!(Is(t, k, ")") || Is(t, k, "}"))) break;
          const size_t o = MatchBack(t, k);
          if (o >= t.size() || o == 0 || t[o - 1].kind != Token::Ident) break;
          name = o - 1;
        }
        // A name that still follows a comma or colon, or a braced entry that never led to
        // parameters, is no function; the scope keeps its default kind.
        if (!listed && !Is(t, name - 1, ",") && !Is(t, name - 1, ":")) {
          scope.kind = Scope::Function;
          scope.name = t[name].text;
          scope.params = paramsOf(open, close);
          scope.qualified = Is(t, name - 1, "::");
          // A free function of its own file: static, or inside an unnamed namespace.
          for (size_t k = name; k-- > 0 && !(Is(t, k, ";") || Is(t, k, "}") || Is(t, k, "{"));) {
            // The search goes back only as far as the previous ";" or brace, so it stays within
            // this function's own declaration.
            if (t[k].kind == Token::Ident && t[k].text == "static") scope.fileLocal = true;
          }
        }
      }
    } else if (b > 0 && Is(t, b - 1, "namespace")) {
      scope.anonymousNamespace = true;
    } else {
      // A class body: its functions are members, called through objects from anywhere.
      for (size_t k = b; k-- > 0 && !(Is(t, k, ";") || Is(t, k, "}") || Is(t, k, "{"));) {
        if (t[k].kind == Token::Ident && (t[k].text == "class" || t[k].text == "struct")) scope.classBody = true;
      }
    }
    if (scope.kind == Scope::Function && !scope.fileLocal) {
      // The unnamed namespace may be several levels up, for example around a class that holds the
      // function.
      for (int p = scope.parent; p >= 0; p = file.scopes[p].parent) {
        if (file.scopes[p].anonymousNamespace) scope.fileLocal = true;
      }
    }
    // The size before the push is the new scope's index. Scopes refer to one another by index
    // because the vector may move its elements as it grows.
    stack.push_back(static_cast<int>(file.scopes.size()));
    file.scopes.push_back(scope);
    file.scopeAt[b] = stack.back();
  }
  files_.push_back(std::move(file));
  // The name index covers the files loaded when it was built, so a new file makes it stale; Uses
  // builds it again when it finds it empty.
  uses_.clear();
  ran_ = false;
}

void KeyScan::AddKey(const std::string& key, int file, size_t at, const std::string& via, bool traced) {
  // A literal written in the call itself is taken whatever its shape. One reached through a name
  // must look like a key, because variables hold other texts too.
  if (key.empty() || (traced && !KeyShaped(key))) return;
  const File& f = files_[file];
  // emplace keeps the first place a key was found, so the order of the files decides which place
  // is reported.
  keys_.emplace(key, f.path + ":" + std::to_string(f.tokens[at].line) + " (" + via + ")");
}

void KeyScan::AddHelper(int file, int scope, size_t index, size_t at, const std::string& via) {
  const Scope& s = files_[file].scopes[scope];
  // The third field limits where calls are looked for: the file's index if the function is private
  // to it, or -1 for everywhere. A qualified name is a member defined outside its class, so it is
  // never limited.
  Helper helper{s.name, index, s.fileLocal && files_[file].local && !s.qualified ? file : -1, file};
  const std::string id = s.name + "/" + std::to_string(index) + "@" + std::to_string(helper.file);
  // Without this check a helper that passes its parameter on to itself would be queued without
  // end.
  if (!visited_.insert("helper " + id).second) return;
  helperNames_.emplace(s.name + "/" + std::to_string(index),
                       files_[file].path + ":" + std::to_string(files_[file].tokens[at].line) + " (" + via + ")");
  helpers_.push_back(helper);
}

// The key argument of a call, tokens [begin, end): a helper's own declaration
// gives only its default value.
void KeyScan::ReadArgument(int file, size_t begin, size_t end, const std::string& via, int depth) {
  if (depth > 6 || begin >= end) return;
  if (!visited_.insert("arg " + std::to_string(file) + ":" + std::to_string(begin) + ":" + via).second) return;
  const std::vector<Token>& t = files_[file].tokens;
  // A helper's declaration also looks like a call to the scan. From 'const std::string& key =
  // "None"' only "None" is read, and a declaration without a default adds nothing.
  if (DeclaresAName(t, begin, end)) {
    const size_t at = DefaultAt(t, begin, end);
    if (at == end) return;
    begin = at + 1;
  }
  ReadValue(file, begin, end, via, depth);
}

// An expression whose value is the key: its literals, and the names and calls it is made of.
void KeyScan::ReadValue(int file, size_t begin, size_t end, const std::string& via, int depth) {
  const std::vector<Token>& t = files_[file].tokens;
  if (depth > 6 || begin >= end) return;
  // Grouping: (expression).
  if (Is(t, begin, "(") && MatchForward(t, begin) == end - 1) return ReadValue(file, begin + 1, end - 1, via, depth);
  // The operators at the expression's own level.
  size_t question = end, colon = end;
  // Counts inner "?" still waiting for their ":". In 'a ? b ? "X" : "Y" : "Z"' the first colon
  // brings the count back to 0 and the second becomes the outer one, so the branches are 'b ? "X"
  // : "Y"' and "Z".
  int nested = 0;
  bool joined = false, compared = false;
  std::vector<size_t> commas;
  for (size_t i = begin; i < end; ++i) {
    if (Is(t, i, "(") || Is(t, i, "[") || Is(t, i, "{")) {
      // Jumps to the closing bracket, since commas and operators inside belong to the inner
      // expression.
      i = MatchForward(t, i);
      continue;
    }
    if (t[i].kind != Token::Other) continue;
    const std::string& s = t[i].text;
    if (s == "?") {
      if (question == end) question = i;
      else ++nested;
    } else if (s == ":" && question != end && colon == end) {
      if (nested == 0) colon = i;
      else --nested;
    } else if (question == end) {
      if (s == "+") joined = true;  // "Prefix_" + n: made at run time
      if (s == "==" || s == "!=" || s == "<" || s == ">" || s == "<=" || s == "&&" || s == "||" || s == "!")
        compared = true;
      if (s == ",") commas.push_back(i);
    }
  }
  // This must precede the test of `compared`: in 'n == 1 ? "One" : "Many"' the condition has
  // already set that flag, yet both branches are keys.
  if (question != end) {  // cond ? a : b: the branches are the values
    ReadValue(file, question + 1, colon, via, depth);
    ReadValue(file, colon + 1, end, via, depth);
    return;
  }
  // A joined text is not known in full and a comparison is a bool, so neither gives a key; the
  // literal part of a join is not recorded either.
  if (joined || compared) return;
  if (!commas.empty()) {  // the entries of a braced list
    size_t from = begin;
    for (size_t comma : commas) {
      ReadValue(file, from, comma, via, depth);
      from = comma + 1;
    }
    return ReadValue(file, from, end, via, depth);
  }
  // Depth grows only when a name or a function is followed, so 0 means the literal stands in the
  // argument itself.
  if (end - begin == 1 && t[begin].kind == Token::String) return AddKey(t[begin].text, file, begin, via, depth > 0);
  // Takes off one layer of braces per call. '{{1, "A"}, {2, "B"}}' is opened, split at its comma,
  // then opened and split again; the numbers give nothing and "A" and "B" are recorded.
  if (Is(t, begin, "{") && MatchForward(t, begin) == end - 1) return ReadValue(file, begin + 1, end - 1, via, depth);
  // A conversion keeps the key: std::string(key), std::string_view{key}, key.c_str().
  size_t last = end - 1;
  // Each round removes four tokens: for key.c_str() `last` moves from ")" past "(", the method's
  // name and the dot to key.
  while (last >= begin + 3 && Is(t, last, ")") && Is(t, last - 1, "(") &&
         (t[last - 2].text == "c_str" || t[last - 2].text == "data" || t[last - 2].text == "str") &&
         (Is(t, last - 3, ".") || Is(t, last - 3, "->")))
    last -= 4;
  if (Is(t, last, ")") || Is(t, last, "}")) {
    const size_t open = MatchBack(t, last);
    if (open <= begin || open >= t.size() || t[open - 1].kind != Token::Ident) return;
    const std::string& name = t[open - 1].text;
    if (name == "string" || name == "string_view") return ReadValue(file, open + 1, last, via, depth);
    // What a function of the code returns (a member's call names no function we can find).
    if (!(open - 1 > begin && (Is(t, open - 2, ".") || Is(t, open - 2, "->")))) {
      ReadReturns(files_[file].folder, name, via, depth + 1);
    }
    return;
  }
  if (Is(t, last, "]")) {  // an entry of a container: what is put into the container
    const size_t open = MatchBack(t, last);
    if (open > begin && open < t.size() && t[open - 1].kind == Token::Ident) ResolveName(file, open - 1, via, depth + 1);
    return;
  }
  // The last name stands for the whole expression: for panel->title_ it is title_, and ResolveName
  // looks at the token before it to see that it is a member.
  if (t[last].kind == Token::Ident && !Reserved(t[last].text)) ResolveName(file, last, via, depth + 1);
}

// A name in a key argument: a parameter (its function takes a key), or a local or
// member that something is put into.
void KeyScan::ResolveName(int file, size_t at, const std::string& via, int depth) {
  if (depth > 6) return;
  const File& f = files_[file];
  const std::string& name = f.tokens[at].text;
  // A name reached through an object or a scope cannot be a parameter or a local, so the search of
  // the enclosing functions is skipped.
  const bool member = at > 0 && (Is(f.tokens, at - 1, ".") || Is(f.tokens, at - 1, "->") || Is(f.tokens, at - 1, "::"));
  int function = -1;
  if (!member) {
    // Goes from the innermost scope outwards, so a lambda's parameter hides one of the same name
    // in the function around it. `function` keeps the nearest named function, whose whole body is
    // then searched for the local.
    for (int s = f.scopeAt[at]; s >= 0; s = f.scopes[s].parent) {
      const Scope& scope = f.scopes[s];
      if (scope.kind == Scope::Other) continue;
      for (size_t p = 0; p < scope.params.size(); ++p) {
        if (scope.params[p] != name) continue;
        if (scope.kind == Scope::Function) AddHelper(file, s, p, at, via);
        return;  // a lambda's parameter: its callers are not followed
      }
      if (scope.kind == Scope::Function && function < 0) function = s;
    }
  }
  // A local: what the function puts into it.
  if (function >= 0 && ReadAssignments(file, f.scopes[function].open, f.scopes[function].close, name, via, depth, true))
    return;
  // A member or a constant: what the code of its own folder puts into it.
  for (size_t other = 0; other < files_.size(); ++other) {
    if (files_[other].folder != f.folder) continue;
    ReadAssignments(static_cast<int>(other), 0, files_[other].tokens.size(), name, via, depth, false);
  }
}

// Whether [begin, end) puts anything into `name`; what it puts there is read as a key argument.
bool KeyScan::ReadAssignments(int file, size_t begin, size_t end, const std::string& name, const std::string& via,
                              int depth, bool local) {
  // A name already read counts as found, which stops ResolveName from widening the search to the
  // folder. The entry leaves out `via`, so the first trace to arrive is the one named in the
  // results.
  if (!visited_.insert("set " + std::to_string(file) + ":" + std::to_string(begin) + ":" + name).second) return true;
  bool found = false;
  const std::vector<Token>& t = files_[file].tokens;
  // Finds the end of an assigned value: its semicolon, a comma, or a closing bracket that was
  // opened before the value began.
  auto untilStatementEnd = [&](size_t from) {
    size_t i = from;
    for (; i < end && !Is(t, i, ";"); ++i) {
      if (Is(t, i, "(") || Is(t, i, "[") || Is(t, i, "{")) {
        i = MatchForward(t, i);
        if (i >= end) break;
        continue;
      }
      if (Is(t, i, ")") || Is(t, i, "}") || Is(t, i, ",")) break;
    }
    return i;
  };
  for (const auto& [where, i] : Uses(name)) {
    if (where != file || i < begin || i + 1 >= end) continue;
    const bool typed = i > 0 && (t[i - 1].kind == Token::Ident || Is(t, i - 1, "*") || Is(t, i - 1, "&") ||
                                 Is(t, i - 1, ">"));
    const bool listed = i > 0 && (Is(t, i - 1, ",") || Is(t, i - 1, ":"));
    if (local && i > 0 && (Is(t, i - 1, ".") || Is(t, i - 1, "->"))) continue;  // another object's member
    size_t from = 0, to = 0;
    // Four forms put something into a name: assignment, initialiser, range-for and push_back.
    // Parentheses count only after a type or in an initialiser list, because otherwise "name(" is
    // a call.
    if (Is(t, i + 1, "=")) {
      from = i + 2;
      to = untilStatementEnd(from);
    } else if (Is(t, i + 1, "{") || (Is(t, i + 1, "(") && (typed || listed))) {
      from = i + 2;
      to = MatchForward(t, i + 1);
    } else if (Is(t, i + 1, ":") && typed) {  // for (const char* key : {"A", "B"})
      from = to = i + 2;
      while (to < end && !Is(t, to, ")")) to = (Is(t, to, "{") || Is(t, to, "(")) ? MatchForward(t, to) + 1 : to + 1;
    } else if (Is(t, i + 1, ".") && i + 3 < end &&
               (t[i + 2].text == "push_back" || t[i + 2].text == "emplace_back") && Is(t, i + 3, "(")) {
      from = i + 4;
      to = MatchForward(t, i + 3);
    } else {
      continue;
    }
    // Set even if no key comes out of the value, as the name is now known to belong to this range.
    found = true;
    ReadArgument(file, from, to, via, depth);
  }
  return found;
}

// What a function of the folder returns.
void KeyScan::ReadReturns(const std::string& folder, const std::string& function, const std::string& via, int depth) {
  if (depth > 6 || !visited_.insert("returns " + folder + ":" + function).second) return;
  for (size_t file = 0; file < files_.size(); ++file) {
    const File& f = files_[file];
    if (f.folder != folder) continue;
    for (const Scope& scope : f.scopes) {
      if (scope.kind != Scope::Function || scope.name != function) continue;
      for (size_t i = scope.open; i < scope.close; ++i) {
        if (!Is(f.tokens, i, "return")) continue;
        size_t stop = i + 1;
        // Brackets are jumped over whole, so a semicolon in the body of a lambda passed to a call
        // does not cut the returned expression short.
        while (stop < scope.close && !Is(f.tokens, stop, ";")) {
          stop = (Is(f.tokens, stop, "(") || Is(f.tokens, stop, "{")) ? MatchForward(f.tokens, stop) + 1 : stop + 1;
        }
        ReadArgument(static_cast<int>(file), i + 1, stop, via, depth);
      }
    }
  }
}

// The index is built once for the loaded files, on the first request. An unknown name gets an
// empty list.
const std::vector<std::pair<int, size_t>>& KeyScan::Uses(const std::string& name) {
  if (uses_.empty()) {
    for (size_t file = 0; file < files_.size(); ++file) {
      const std::vector<Token>& t = files_[file].tokens;
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Token::Ident) uses_[t[i].text].emplace_back(static_cast<int>(file), i);
      }
    }
  }
  return uses_[name];
}

bool KeyScan::DefinesFunction(size_t file, const std::string& name) const {
  for (const Scope& scope : files_[file].scopes) {
    if (scope.kind == Scope::Function && scope.name == name) return true;
  }
  return false;
}

void KeyScan::ReadCalls(const Helper& helper) {
  const std::vector<std::pair<int, size_t>> uses = Uses(helper.name);  // a copy: reading may index more names
  for (const auto& [file, i] : uses) {
    if (helper.file >= 0 && file != helper.file) continue;
    if (file != helper.home && DefinesFunction(file, helper.name)) continue;  // its own namesake
    const std::vector<Token>& t = files_[file].tokens;
    if (!Is(t, i + 1, "(")) continue;
    const size_t close = MatchForward(t, i + 1);
    const auto args = SplitAtCommas(t, i + 2, close, false);
    // The call leaves out a defaulted argument; its default is read where the function is
    // declared.
    if (helper.index >= args.size()) continue;
    // Depth starts again at 0 for a helper's call, so its literals are taken as they stand, and
    // `via` now names the helper.
    ReadArgument(file, args[helper.index].first, args[helper.index].second, helper.name, 0);
  }
}

void KeyScan::Run() {
  if (ran_) return;
  ran_ = true;
  for (size_t file = 0; file < files_.size(); ++file) {
    const std::vector<Token>& t = files_[file].tokens;
    for (size_t i = 0; i + 3 < t.size(); ++i) {
      if (!(t[i].text == "LanguageUtil" && Is(t, i + 1, "::") && t[i + 2].text == "Get" && Is(t, i + 3, "(")))
        continue;
      const size_t close = MatchForward(t, i + 3);
      const auto args = SplitAtCommas(t, i + 4, close, false);
      if (!args.empty()) ReadArgument(static_cast<int>(file), args[0].first, args[0].second, "LanguageUtil::Get", 0);
    }
  }
  // Reading calls can append helpers, so the size is checked again on each round and the element
  // is copied, as growth may move the vector's storage. AddHelper admits a helper once, which lets
  // the loop end.
  for (size_t h = 0; h < helpers_.size(); ++h) ReadCalls(Helper(helpers_[h]));
}

std::map<std::string, std::string> KeyScan::Keys() {
  Run();
  return keys_;
}

// The names count parameters from 0: "Show/1" is the second parameter of Show.
std::map<std::string, std::string> KeyScan::Helpers() {
  Run();
  return helperNames_;
}

KeyScan ScanSources(const std::string& root) {
  KeyScan scan;
  std::vector<std::filesystem::path> paths;
  for (const char* folder : {"src", "app"}) {
    // Both folders must exist under the root, since this iterator throws when it cannot open its
    // directory.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.find("_test") != std::string::npos) continue;
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      // The table's own code: its Get's parameter is every key there is.
      if (entry.path().stem() == "language_util" || entry.path().stem() == "text_keys_test_support") continue;
      paths.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the first place found for a key the same on each
  // run.
  std::sort(paths.begin(), paths.end());
  // Paths are stored relative to the root with forward slashes, so reported places do not depend
  // on where the tree lies. A file that yields no content is added as empty text.
  for (const auto& path : paths) scan.Add(path.lexically_relative(root).generic_string(), engine::ReadWholeFile(path).value_or(""));
  return scan;
}

}  // namespace text_keys
