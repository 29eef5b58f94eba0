/*
 * Turns a relative resource name into a path: the name is checked segment by segment, then the
 * downloaded copy is looked for, and the shipped path is the fallback. That fallback is returned
 * without checking that the file exists, so a missing resource shows up only when the path is
 * opened. An empty string stands for a refused name, and GetResourceUrl passes it on without a
 * scheme.
 */
#include "core/resource_path.h"

#include <filesystem>

#include "engine/debug.h"
#include "engine/application.h"
#include "engine/atomic_file.h"

namespace {
constexpr std::string_view kFileScheme = "file://";
}

bool IsSafeResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // `<=` admits one last empty segment after a trailing separator: "a/" ends with start == 2 ==
  // size, where substr is still valid.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string GetResourcePath(std::string_view name) {
  return GetResourcePath(name, engine::Application::persistentDataPath());
}

std::string GetResourcePath(std::string_view name, std::string_view documentsFolder) {
  if (!IsSafeResourceName(name)) {
    engine::Debug::LogError("resource name refused : " + std::string(name));
    return {};
  }
  std::string downloaded = std::string(documentsFolder) + "/Data/Raw/" + std::string(name);
  // A copy still being written in the background counts: its readers get its bytes.
  if (engine::FileExists(downloaded)) return downloaded;
  return engine::Application::dataPath() + "/Raw/" + std::string(name);
}

std::string GetResourceUrl(std::string_view name) {
  std::string path = GetResourcePath(name);
  if (path.empty()) return {};
  return std::string(kFileScheme) + path;
}

std::string StripFileScheme(std::string_view url) {
  if (url.starts_with(kFileScheme)) url.remove_prefix(kFileScheme.size());
  return std::string(url);
}
