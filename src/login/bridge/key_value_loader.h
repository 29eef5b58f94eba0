#pragma once
// Reads a text file of "key=value" lines (the game configuration file) through
// the engine's download client, so packaged files are read by "file://"
// address. Each line is split at its first "=", both sides trimmed. Reading
// stops at the first empty line, as the format says: the lines after it are
// not read, and a warning names them (by line number and key).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"

// What reading a text gives.
struct KeyValueText {
  std::map<std::string, std::string> values;
  int stoppedAtLine = 0;                // the empty line reading stopped at, 0 when none
  std::vector<std::string> notRead;     // "line N (key)" of the lines after it that hold something
  std::vector<int> withoutSeparator;    // lines read that hold no "=" or an empty key (skipped)
};

class KeyValueLoader : public engine::Behaviour {
 public:
  // Starts reading `url`; `onFinish` runs when it has been read or has failed.
  void Load(const std::string& url, FCallBack onFinish);
  // The value of `key`; "" when absent or when no file was read.
  std::string getValue(const std::string& key) const;
  bool loaded() const { return mValues.has_value(); }

  // The reading rule on a text (a UTF-8 byte-order mark is skipped). A later
  // line with the same key replaces the earlier value.
  static KeyValueText Parse(const std::string& text);

 private:
  static engine::Coroutine load(KeyValueLoader* self, std::string url, FCallBack onFinish);

  std::optional<std::map<std::string, std::string>> mValues;
};
