#pragma once
// The engine's key-value store: int, float and string values by key, kept in
// one file in the documents folder. Changes live in memory until Save (the
// player saves at pause and quit); a new process reads the file back.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  // A key holding another type reads as the default.
  static int GetInt(std::string_view key, int default_value = 0);
  static float GetFloat(std::string_view key, float default_value = 0.0f);
  static std::string GetString(std::string_view key, std::string_view default_value = "");
  // Setting replaces the key's value whatever its type was.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the whole store atomically (temporary file, then rename); false,
  // with an error logged, when it cannot. Always true for a store in memory.
  static bool Save();
  // The same write on the background worker, so the frame does not wait for
  // the disk; a write that fails is logged on the main thread and the
  // changes count as unsaved again (unless changed or saved since).
  static void SaveInBackground();
  // Saves only when something changed since the last save or open.
  static bool Flush();
  // The same, on the background worker (as SaveInBackground).
  static void FlushInBackground();
  static bool HasUnsavedChanges();

  // The player's part, as a process starting: drops the store in memory
  // (unsaved changes are lost, as when a process ends). The next access reads
  // the store's file again.
  static void Reset();
  // Application::persistentDataPath() + "/" + kFileName, or "" (a store kept
  // in memory only) while that folder is "". When the folder changes, the
  // store moves with it: pending changes are first saved where they belong.
  // A corrupt file is logged, set aside as "<file>.corrupt" (".corrupt.1", ...
  // when that exists) and the store starts empty.
  static std::string filePath();
  static constexpr const char* kFileName = "PlayerPrefs.json";
};

}  // namespace engine
