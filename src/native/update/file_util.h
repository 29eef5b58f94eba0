#pragma once
// The native layer's shared file services: where the application bundle and
// the documents folder are, file and folder checks, the bundle's string table
// of user-visible texts, and the native error log ("Log.txt" in the documents
// folder). Every failure is logged and answered with false or nothing.
//
// The bundle's "Data/..." is the engine's data folder; the bundle's own root
// files (the string table, the tracking and upload settings) lie in its
// "native" folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace native {

struct NativeRoots {
  std::filesystem::path data;       // the bundle's "Data"
  std::filesystem::path documents;  // the application's documents folder
  std::filesystem::path temp;       // the temporary folder
  std::string appVersion = "1.0.0";  // the bundle's version (CFBundleVersion)
  std::string deviceId;             // the system's identifier for this vendor
};

// The roots every native part uses; the composition root sets them.
NativeRoots Roots();
void SetRoots(NativeRoots roots);

namespace FileUtil {

bool FileExist(const std::filesystem::path& path);
bool DirectoryExist(const std::filesystem::path& path);
// Makes the folder that will hold `path`; false (logged) when it cannot.
bool CheckPath(const std::filesystem::path& path);
bool FileDelete(const std::filesystem::path& path);
// A file or a folder with everything in it; nothing there is fine.
bool DirectoryDelete(const std::filesystem::path& path);
std::filesystem::path GetDocumentFilePath(std::string_view relative);
std::filesystem::path GetMainBundleFilePath(std::string_view relative);
// The text of a key in the bundle's string table ("string_CN.plist"): none for
// a missing key, an empty text when the table is missing or empty.
std::optional<std::string> getStringByKey(const std::string& key);
// Writes the bytes atomically under the documents folder; "[32]" in the
// relative path stands for a blank. Folders are made.
bool saveData(std::string_view bytes, const std::string& relative);
// A relative path that stays inside the folder it is joined to: not empty,
// not absolute, no "." or ".." part, no backslash or NUL.
bool IsSafeRelativePath(std::string_view path);

}  // namespace FileUtil

namespace CCLog {

void showLog(const std::string& text);
// Appends a line to the documents folder's "Log.txt"; a log beyond 512000
// characters is started anew. The write goes on the engine's background
// writer (reads of the file see it at once).
void keepLog(const std::string& text);
// The error log: the system log, then Log.txt.
void showError(const std::string& text);

inline constexpr size_t kMaxLogChars = 512000;

}  // namespace CCLog

}  // namespace native

namespace native {
// 32 lower-case hexadecimal digits of the bytes' MD5.
std::string Md5Hex(std::string_view bytes);
}  // namespace native
