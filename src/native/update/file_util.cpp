/*
 * Resolves names to paths under the bundle and documents folders, and does the file checks, writes
 * and deletions the native layer needs there. The locked set of roots is the state behind every
 * lookup: each call copies it, so SetRoots must run first, or paths come out relative to the
 * working directory. Failures go to CCLog::showError, which also appends to Log.txt in the
 * documents folder. The error log thus depends on the same roots and path functions that report to
 * it.
 */
#include "native/update/file_util.h"

#include <pugixml.hpp>

#include <mutex>
#include <system_error>

#include "codec/md5.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"

namespace native {
namespace {

std::mutex g_roots_mutex;
NativeRoots g_roots;

// Replaces each occurrence, resuming after the inserted text so that a replacement is not scanned
// again: "a[32]b" gives "a b". `from` must not be empty, since an empty text is found at every
// position.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Answers a copy, because a reference would be read after the lock is gone while another thread
// may be in SetRoots.
NativeRoots Roots() {
  std::lock_guard<std::mutex> lock(g_roots_mutex);
  return g_roots;
}

void SetRoots(NativeRoots roots) {
  std::lock_guard<std::mutex> lock(g_roots_mutex);
  g_roots = std::move(roots);
}

namespace FileUtil {

bool FileExist(const std::filesystem::path& path) {
  // The error_code overloads turn a path that cannot be examined into false where the others would
  // throw.
  std::error_code ec;
  return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

bool DirectoryExist(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool CheckPath(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent part and so needs no folder.
  if (folder.empty() || DirectoryExist(folder)) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The error code decides, not the return value: create_directories also returns false when the
  // folder already exists.
  if (ec) {
    CCLog::showError("CheckPath Failed [" + path.string() + "] [" + ec.message() + "]");
    return false;
  }
  return true;
}

bool FileDelete(const std::filesystem::path& path) {
  if (!FileExist(path)) return true;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) CCLog::showError("FileDelete Error:" + path.string());
  return true;
}

bool DirectoryDelete(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
  // symlink_status describes a link itself and not its target, so the walk never descends through
  // a link into a folder elsewhere.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return FileDelete(path);
  // The contents go first, since remove() takes only an empty folder.
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) DirectoryDelete(entry.path());
  std::filesystem::remove(path, ec);
  if (ec) CCLog::showError("FileDelete Error:" + path.string());
  return true;
}

std::filesystem::path GetDocumentFilePath(std::string_view relative) {
  return Roots().documents / std::filesystem::path(std::string(relative));
}

std::filesystem::path GetMainBundleFilePath(std::string_view relative) {
  constexpr std::string_view kData = "Data/";
  // The root already is the "Data" folder, so the prefix is cut: "Data/Raw/x" becomes
  // <data>/Raw/x, while "string_CN.plist" becomes <data>/native/string_CN.plist.
  if (relative.substr(0, kData.size()) == kData)
    return Roots().data / std::filesystem::path(std::string(relative.substr(kData.size())));
  return Roots().data / "native" / std::filesystem::path(std::string(relative));
}

std::optional<std::string> getStringByKey(const std::string& key) {
  const std::optional<std::string> bytes = engine::ReadWholeFile(GetMainBundleFilePath("string_CN.plist"));
  if (!bytes) return std::string();
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes->data(), bytes->size())) return std::string();
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict.first_child()) return std::string();
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (key != k.text().get()) continue;
    // In a plist dict the value is the element right after its key. The first matching key
    // decides: a value that is no <string> ends the search with none.
    pugi::xml_node value = k.next_sibling();
    if (value && std::string_view(value.name()) == "string") return std::string(value.text().get());
    return std::nullopt;
  }
  return std::nullopt;
}

bool saveData(std::string_view bytes, const std::string& relative) {
  const std::filesystem::path local = GetDocumentFilePath(Replace(relative, "[32]", " "));
  if (!CheckPath(local)) {
    CCLog::showError("saveData CheckPath Failed[" + local.string() + "]");
    return false;
  }
  engine::Debug::Log("SaveData2localPath:" + local.string());
  if (!engine::WriteFileAtomically(local, bytes)) {
    CCLog::showError("fwError=cannot write " + local.string());
    return false;
  }
  return true;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // "<=" lets the loop see the empty part after a trailing slash, so "a/" is refused like "a//b".
  // Parts are compared whole, so "..a" passes.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "." || part == ".." || part.empty()) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace FileUtil

namespace CCLog {

void showLog(const std::string& text) { engine::Debug::Log("CCLog:" + text); }

void keepLog(const std::string& text) {
  // Any thread may log: one line at a time, each write holding the ones before.
  static std::mutex writing;
  std::lock_guard<std::mutex> lock(writing);
  const std::filesystem::path file = FileUtil::GetDocumentFilePath("Log.txt");
  std::string content;
  // The read sees a write still on its way, which the disk does not yet hold.
  if (const std::optional<std::string> old = engine::ReadWholeFile(file)) {
    // Counted in characters: UTF-8 continuation bytes are not characters.
    size_t chars = 0;
    for (unsigned char c : *old) chars += (c & 0xC0) != 0x80;
    // The old text is measured before the new line is added: at exactly 512000 characters it is
    // kept and grows past the limit, and the next call starts anew.
    if (chars <= kMaxLogChars) content = *old;
  } else if (FileUtil::FileExist(file)) {
    // Not showError: that calls keepLog again, which would wait on the mutex this thread already
    // holds.
    engine::Debug::LogWarning("CCLog KeepLog Failed [" + file.string() + "]");
  }
  content += "\n" + text;
  // Off the caller's thread (often the main one): the reads above see the
  // bytes given until they are on the disk, and quitting flushes them.
  engine::WriteFileAtomicallyInBackground(file, std::move(content), 0644, [file](bool written) {
    // Not showError here either, as it would queue another write of the file that has just failed.
    if (!written) engine::Debug::LogWarning("CCLog KeepLog Failed [" + file.string() + "]");
  });
}

void showError(const std::string& text) {
  engine::Debug::LogWarning("showError [" + text + "]");
  showLog(text);
  keepLog(text);
}

}  // namespace CCLog

std::string Md5Hex(std::string_view bytes) { return codec::Md5Hex(bytes, codec::HexCase::Lower); }

}  // namespace native
