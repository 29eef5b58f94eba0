/*
 * Builds the documents copy of the game configuration and fills in the server list. WithValues
 * edits the text in memory; DocumentsCopy reads the shipped file, clears the target path and gives
 * both writers the same path and text, so they differ only in when the bytes are written and how a
 * refused write is told. The text starts from the shipped file on each call, so values in an
 * earlier copy do not carry over. ServerListFor works on strings alone and touches no file.
 */
#include "local_peers.h"

#include <set>
#include <sstream>
#include <system_error>

#include "client_text.h"
#include "core/textutil/strings.h"
#include "engine/atomic_file.h"

namespace client {
namespace {

constexpr std::string_view kGameServerMark = "{gameserver}";

// Lines of the road files lose the white space around them, as the game's texts do.
}  // namespace

std::string WithValues(const std::string& shipped, const ConfigValues& values) {
  std::string text = shipped;
  // The reader skips a byte-order mark; it is kept as shipped.
  std::string bom;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    bom = text.substr(0, 3);
    text.erase(0, 3);
  }
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the '\n' but leaves a '\r' on the line, so the line's own ending can be kept
  // below.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";

  std::set<std::string> placed;
  // With no empty line this stays at the end, and the added keys are appended.
  size_t readUpTo = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (Trim(line).empty()) {
      readUpTo = i;
      break;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    // There is no break after a match: a key given twice in `values` ends with its last value, and
    // a key on two lines of the file has both lines set.
    for (const auto& [k, v] : values) {
      if (k != key) continue;
      // The line is built anew, so spaces round the key and '=' go: "GameID = 1" with the value 7
      // becomes "GameID=7".
      line = k + "=" + v + (line.ends_with('\r') ? "\r" : "");
      placed.insert(k);
    }
  }
  std::vector<std::string> added;
  for (const auto& [k, v] : values)
    if (!placed.count(k)) added.push_back(k + "=" + v + (eol == "\r\n" ? "\r" : ""));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(readUpTo), added.begin(), added.end());

  std::string out = bom;
  // A last line shipped without a line end gains one here.
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

namespace {

// The copy's path and text, with what stood in its way set aside; none (with `error`) without a shipped file.
std::optional<std::pair<std::filesystem::path, std::string>> DocumentsCopy(const std::filesystem::path& data,
                                                                           const std::filesystem::path& documents,
                                                                           const ConfigValues& values, std::string* error) {
  const std::filesystem::path shipped = data / "Raw" / kGameConfigName;
  const std::optional<std::string> text = engine::ReadWholeFile(shipped);
  if (!text) {
    *error = "cannot read the game configuration " + shipped.string();
    return std::nullopt;
  }
  std::filesystem::path copy = documents / "Data" / "Raw" / kGameConfigName;
  // Something that is no file where the copy belongs is set aside, kept for a look.
  std::error_code ec;
  // A regular file is left in place, so an earlier copy is still there if the write fails.
  if (std::filesystem::exists(copy, ec) && !std::filesystem::is_regular_file(copy, ec)) engine::SetFileAside(copy);
  return std::make_pair(std::move(copy), WithValues(*text, values));
}

}  // namespace

bool WriteDocumentsGameConfig(const std::filesystem::path& data, const std::filesystem::path& documents,
                              const ConfigValues& values, std::string* error) {
  const auto copy = DocumentsCopy(data, documents, values, error);
  if (!copy) return false;
  if (!engine::WriteFileAtomically(copy->first, copy->second)) {
    *error = "cannot write the documents copy " + copy->first.string();
    return false;
  }
  return true;
}

bool WriteDocumentsGameConfigInBackground(const std::filesystem::path& data, const std::filesystem::path& documents,
                                          const ConfigValues& values, std::string* error,
                                          std::function<void(const std::string& failure)> failed) {
  auto copy = DocumentsCopy(data, documents, values, error);
  if (!copy) return false;
  // The callback holds its own copy of the path, since `copy` is gone once this function returns;
  // `failed` may be empty.
  engine::WriteFileAtomicallyInBackground(copy->first, std::move(copy->second), 0644,
                                          [failed = std::move(failed), path = copy->first](bool written) {
                                            if (!written && failed) failed("cannot write the documents copy " + path.string());
                                          });
  return true;
}

std::optional<std::string> ServerListFor(const std::string& templ, const std::string& gameServer) {
  if (templ.find(kGameServerMark) == std::string::npos) return std::nullopt;
  std::string out = templ;
  // The search goes on behind the inserted address, so an address holding the mark itself could
  // not loop for ever.
  for (size_t at = 0; (at = out.find(kGameServerMark, at)) != std::string::npos; at += gameServer.size())
    out.replace(at, kGameServerMark.size(), gameServer);
  return out;
}

}  // namespace client
