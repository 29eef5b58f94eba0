/*
 * Reads resource lists, texts of "path=value" lines, and works out what has to change to bring a
 * local list up to a remote one. A list goes from ReadFileList through ParseFileList into a map;
 * CalcDifference then compares two maps, takes the sizes from ParseListValue and can remove the
 * files only the local list names. IsResourceListPath decides on each path before it is counted as
 * a change or turned into a file by LocalFilePath. Nothing is kept between calls.
 */
#include "native/update/file_list.h"

#include <cstdio>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "native/update/file_util.h"

namespace native {

// Spaces, tabs and carriage returns are dropped anywhere in a line, also inside a path: "a.png =
// 12#5" gives "a.png" and "12#5". A line without '=' is skipped, and of two lines with the same
// path the later one wins.
FileList ParseFileList(std::string_view text) {
  FileList out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line;
    for (char c : text.substr(start, end - start))
      if (c != ' ' && c != '\r' && c != '\t') line.push_back(c);
    start = end + 1;
    // The first '=' splits the line, so a value may hold others.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

// On false, *out is left as it was. An empty file is a failure, but a text with no usable line
// gives true and an empty list.
bool ReadFileList(const std::filesystem::path& file, FileList* out) {
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) {
    CCLog::showError("Read TextFile Error [cannot read " + file.string() + "]");
    return false;
  }
  if (text->empty()) {
    CCLog::showError("Read TextFile Content NULL [" + file.string() + "]");
    return false;
  }
  *out = ParseFileList(*text);
  return true;
}

namespace {

// The phone's own records that share the documents folder, by file name.
bool NamesARecord(std::string_view name) {
  for (std::string_view record : {"keychain", "defaults.json", "crash.record"})
    if (name == record) return true;
  // The database and the files SQLite keeps beside it.
  return name.substr(0, std::string_view("quillmoorsdk.db").size()) == "quillmoorsdk.db";
}

}  // namespace

bool IsResourceListPath(std::string_view path) {
  if (!FileUtil::IsSafeRelativePath(path) || path.substr(0, kResourceFolder.size()) != kResourceFolder ||
      path.size() == kResourceFolder.size())
    return false;
  // Each part between slashes is checked, so a record's name is refused as a folder too. After the
  // last part, end is the path's size and start passes it, which ends the loop.
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (NamesARecord(path.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// A list cannot hold a space, as the parser drops them, so it writes "[32]", the character's code:
// "a[32]b.png" becomes "a b.png" on the disk.
std::filesystem::path LocalFilePath(const std::string& listPath) {
  std::string path = listPath;
  for (size_t at = path.find("[32]"); at != std::string::npos; at = path.find("[32]", at + 1)) path.replace(at, 4, " ");
  return FileUtil::GetDocumentFilePath(path);
}

// "abc#120" gives md5 "abc" and size 120. Without '#' the size stays unset; with nothing or a
// non-digit after it, the size is 0.
ListedFile ParseListValue(std::string_view value) {
  ListedFile out;
  const size_t hash = value.find('#');
  out.md5 = std::string(value.substr(0, hash));
  if (hash != std::string_view::npos) {
    uint64_t size = 0;
    bool digits = hash + 1 < value.size();
    for (char c : value.substr(hash + 1)) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      size = size * 10 + static_cast<uint64_t>(c - '0');
    }
    out.size = digits ? size : 0;
  }
  return out;
}

FileListDiff CalcDifference(const FileList& localList, const FileList& remote, bool deleteFiles) {
  FileListDiff diff;
  // A copy to strike entries from: what the remote list does not name is left over at the end, and
  // that is what to delete.
  FileList local = localList;
  for (const auto& [path, value] : remote) {
    auto it = local.find(path);
    if (!IsResourceListPath(path)) {
      diff.refused.push_back(path);
      CCLog::showError("refused list path [" + path + "]: it is not a resource of " + std::string(kResourceFolder));
    } else if (it == local.end() || it->second != value) {
      diff.differ.push_back(path + "=" + value);
      diff.totalSize += static_cast<double>(ParseListValue(value).size.value_or(0));
    } else {
      diff.equal += path + "=" + value + "\n";
    }
    // Refused paths are struck off too, so they are not taken for deleted ones below.
    if (it != local.end()) local.erase(it);
  }
  for (const auto& [path, value] : local) {
    if (!IsResourceListPath(path)) {
      CCLog::showError("refused local list path [" + path + "]: it is not a resource of " +
                       std::string(kResourceFolder));
      continue;
    }
    // Listed even when deleteFiles is false, so the caller learns of the file either way.
    diff.deleted.push_back(path);
    if (!deleteFiles) continue;
    const std::filesystem::path file = LocalFilePath(path);
    if (FileUtil::FileExist(file)) {
      // With an error code remove does not throw: a file that cannot be removed is logged and the
      // rest go on.
      std::error_code ec;
      std::filesystem::remove(file, ec);
      if (ec) CCLog::showError("PrintDeler removeFile Error:" + ec.message());
    }
  }
  // A long batch is logged by its first entries.
  constexpr size_t kShown = 50;
  std::string shown;
  // With 53 entries the log gets 50 lines and "... and 3 more"; diff.differ keeps them all.
  for (size_t i = 0; i < diff.differ.size() && i < kShown; ++i) shown += diff.differ[i] + "\n";
  if (diff.differ.size() > kShown) shown += "... and " + std::to_string(diff.differ.size() - kShown) + " more\n";
  engine::Debug::Log("keysDiff=\n" + shown);
  char total[64];
  std::snprintf(total, sizeof total, "fileAllSize == %f", diff.totalSize);
  engine::Debug::Log(total);
  return diff;
}

// 1536 gives "1.5K". The unit is chosen before rounding, so 1048575 gives "1024.0K"; there is none
// above M.
std::string SizeText(double bytes) {
  char text[64];
  if (bytes < 1024)
    std::snprintf(text, sizeof text, "%.1fB", bytes);
  else if (bytes < 1048576)
    std::snprintf(text, sizeof text, "%.1fK", bytes / 1024);
  else
    std::snprintf(text, sizeof text, "%.1fM", bytes / 1048576);
  return text;
}

}  // namespace native
