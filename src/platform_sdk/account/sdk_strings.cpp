#include "platform_sdk/account/sdk_strings.h"

#include <fstream>
#include <map>
#include <optional>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

std::optional<std::map<std::string, std::string>>& Table() {
  static std::optional<std::map<std::string, std::string>> table;
  return table;
}

// The text between the quote at `from` and the next unescaped quote; `from` moves past it.
std::optional<std::string> Quoted(const std::string& line, size_t& from) {
  from = line.find('"', from);
  if (from == std::string::npos) return std::nullopt;
  std::string out;
  for (size_t i = from + 1; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char c = line[++i];
      out.push_back(c == 'n' ? '\n' : c);
    } else if (line[i] == '"') {
      from = i + 1;
      return out;
    } else {
      out.push_back(line[i]);
    }
  }
  return std::nullopt;
}

std::map<std::string, std::string> Read() {
  std::map<std::string, std::string> table;
  const auto path = Settings().bundleFolder / "QMSDKResource.bundle" / "QMLocalizable.strings";
  std::ifstream in(path);
  if (!in) {
    SdkWarn("no strings table at " + path.string());
    return table;
  }
  std::string line;
  while (std::getline(in, line)) {
    size_t at = 0;
    const std::optional<std::string> key = Quoted(line, at);
    if (!key || line.find('=', at) == std::string::npos) continue;
    at = line.find('=', at);
    if (const std::optional<std::string> text = Quoted(line, at)) table[*key] = *text;
  }
  return table;
}

}  // namespace

std::string QMLocalizedString(const std::string& key) {
  if (!Table()) Table() = Read();
  auto it = Table()->find(key);
  if (it != Table()->end()) return it->second;
  SdkWarn("the strings table has no text for " + key);
  return key;
}

void ForgetLocalizedStrings() { Table().reset(); }

}  // namespace platform_sdk
