#pragma once
// The text-table keys written out in the client's code, however a screen passes
// them: to LanguageUtil::Get itself, or to any helper whose parameter ends up
// there (a toast, a frame's title, a tab or a caption), found by following the
// parameter rather than from a list of helpers, so that a new helper is read
// without anyone remembering to name it. A key held in a local or a member on
// its way (key = cond ? "A" : "B"; label->m_textKey = "A") or returned by a
// small function (return "A";) is followed too.
//
// It reads the code's tokens, not its meaning: a literal that something is
// added to ("Prefix_" + n) is no key of its own, and the keys a table row or a
// server message holds are not in the code at all.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace text_keys {

struct Token {
  enum Kind { Ident, String, Other };
  Kind kind;
  std::string text;  // a string literal's contents, escapes left as written
  int line;
};

// The code's tokens, comments left out; raw strings and character literals read whole.
std::vector<Token> Tokenize(std::string_view code);

class KeyScan {
 public:
  // One source file of the client; `path` names it in the results.
  void Add(const std::string& path, std::string_view code);

  // Every key, with where it was first found ("file:line", and the helper it went through).
  std::map<std::string, std::string> Keys();
  // The helpers found to take a key, as "Name/index of the parameter", with where that was seen.
  std::map<std::string, std::string> Helpers();

 private:
  struct Scope {
    enum Kind { Function, Lambda, Other } kind = Other;
    std::string name;
    std::vector<std::string> params;
    bool qualified = false;  // Name::Name(...): a member defined out of its class
    bool fileLocal = false;  // static, or inside an unnamed namespace
    bool anonymousNamespace = false;
    bool classBody = false;
    size_t open = 0, close = 0;
    int parent = -1;
  };
  struct File {
    std::string path;
    std::string folder;
    bool local;  // a .cpp file: its unqualified free functions may be its own
    std::vector<Token> tokens;
    std::vector<Scope> scopes;
    std::vector<int> scopeAt;  // the innermost scope of each token
  };
  struct Helper {
    std::string name;
    size_t index;
    int file;  // -1: called from any file
    int home;  // the file that defines it
  };

  void Run();
  void ReadCalls(const Helper& helper);
  bool DefinesFunction(size_t file, const std::string& name) const;
  // Where each name stands in the code: file and token.
  const std::vector<std::pair<int, size_t>>& Uses(const std::string& name);
  void ReadArgument(int file, size_t begin, size_t end, const std::string& via, int depth);
  void ReadValue(int file, size_t begin, size_t end, const std::string& via, int depth);
  void ResolveName(int file, size_t at, const std::string& via, int depth);
  bool ReadAssignments(int file, size_t begin, size_t end, const std::string& name, const std::string& via,
                       int depth, bool local);
  void ReadReturns(const std::string& folder, const std::string& function, const std::string& via, int depth);
  void AddKey(const std::string& key, int file, size_t at, const std::string& via, bool traced);
  void AddHelper(int file, int scope, size_t index, size_t at, const std::string& via);

  std::vector<File> files_;
  std::vector<Helper> helpers_;
  std::map<std::string, std::string> helperNames_;
  std::set<std::string> visited_;
  std::map<std::string, std::string> keys_;
  std::unordered_map<std::string, std::vector<std::pair<int, size_t>>> uses_;
  bool ran_ = false;
};

// The client's own sources under `root`'s src/ and app/ (tests and the text table's own code left out).
KeyScan ScanSources(const std::string& root);

}  // namespace text_keys
