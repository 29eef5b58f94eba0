#pragma once
// The resource file list ("Data/fileList.txt" in the bundle and the documents
// folder): one "path=md5hex#size" a line, "[32]" standing for a blank in a
// path; and the difference between the local list and a remote one.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace native {

inline constexpr const char* kFileListPath = "Data/fileList.txt";

using FileList = std::map<std::string, std::string>;  // path -> "md5#size"

// Blanks are removed from each line; a line without "=" is skipped.
FileList ParseFileList(std::string_view text);
// False (logged through the error log) when the file cannot be read or is empty.
bool ReadFileList(const std::filesystem::path& file, FileList* out);
// The folder of the documents that the update flow owns; a list may name only
// files under it.
inline constexpr std::string_view kResourceFolder = "Data/Raw/";
// A list path the flow may write or delete: a safe relative path under the
// resource folder that names none of the phone's records (the keychain, the
// defaults, the crash record, the SDK's database) in any folder.
bool IsResourceListPath(std::string_view path);
// The documents file of a list path ("[32]" back to a blank).
std::filesystem::path LocalFilePath(const std::string& listPath);

// The digest and size of a list value; no size without "#".
struct ListedFile {
  std::string md5;
  std::optional<uint64_t> size;
};
ListedFile ParseListValue(std::string_view value);

struct FileListDiff {
  std::vector<std::string> differ;  // "path=value" with the remote value, to download
  std::vector<std::string> deleted;  // local paths the remote list no longer has
  std::string equal;                 // "path=value\n" of the entries that agree
  std::vector<std::string> refused;  // remote paths outside the resource folder or naming a record
  double totalSize = 0;              // bytes of the entries to download
  bool NeedUpdate() const { return !differ.empty() || !deleted.empty(); }
};
// The difference; the local files of deleted entries are removed (a path that
// is not a resource list path is neither downloaded nor deleted, and logged).
FileListDiff CalcDifference(const FileList& local, const FileList& remote, bool deleteFiles = true);

// 1023.0B, 1.0K, 1024.0K, 1.0M.
std::string SizeText(double bytes);

}  // namespace native
