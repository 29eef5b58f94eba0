#pragma once
// The app's user defaults: typed values (flags, numbers, texts, dictionaries)
// by key, kept in one JSON file of the app's own storage and written whole
// (temporary file, then rename) on Synchronize, on the disk when it returns.
// A new process on the same file reads what the last one synchronised. With no file set the values
// live in memory only. A file that cannot be read is set aside as
// "<name>.corrupt" and the defaults start empty.
//
//   auto& d = device::UserDefaults::Standard();
//   d.Set("QM_EVERACTIVED_KEY", true); d.Synchronize();
//   bool done = d.Bool("QM_EVERACTIVED_KEY");
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace device {

class UserDefaults {
 public:
  explicit UserDefaults(std::filesystem::path file = {});
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The app's defaults; `UseFile` points them at another file (read at once).
  static UserDefaults& Standard();
  static void UseFile(std::filesystem::path file);

  std::optional<nlohmann::json> Get(const std::string& key) const;
  // A flag: true, a non-zero number or a text that reads as one ("1", "YES", "true").
  bool Bool(const std::string& key) const;
  std::string String(const std::string& key) const;  // "" when absent or not a text
  void Set(const std::string& key, nlohmann::json value);
  void Remove(const std::string& key);
  // Writes the file and returns once it is on the disk (in a batch: the batch
  // ends once it is). A write that fails is
  // logged and the file keeps its earlier content; the values stay
  // here, and the next Synchronize writes them whole again. One with nothing
  // set or removed since the last (that did not fail) has nothing to give, nor
  // has a value set to what it was or a removal of a key that is not there.
  void Synchronize();
  // As Synchronize, but the write goes to the engine's worker (durable there, in order with
  // every later write), inside a batch too, unless the batch under way already holds a write
  // it must leave on the disk, which takes these values with it: for a value whose loss costs
  // only a repeat of what set it (a report's sent flag), so a reply's turn does not wait for the disk.
  void SynchronizeSoon();
  // Drops every value (memory only until the next Synchronize).
  void Clear();

  // While one lives, the standard defaults' Synchronize calls leave the file to
  // the outermost one's end, which writes it once, on the disk when it ends: a
  // step that synchronises several times writes the file once, not whole each time.
  // A batch that ends `Soon` hands its write to the engine's worker (durable there, in
  // order with every later write of the file, and on the disk before the app leaves the
  // front or ends): for steps whose values a later step sets again, so that the frame
  // does not wait for the disk. A value of such a batch that a later run needs even if
  // this one ends at once asks for `KeepOnDisk`. The outermost batch decides.
  class Batch {
   public:
    enum class End { OnDisk, Soon };
    explicit Batch(End end = End::OnDisk);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // The batch under way ends with the file on the disk, whichever way it began.
    static void KeepOnDisk();
  };

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  // Whether the values may differ from the file's: a change since the last
  // Synchronize, or its write failed.
  std::shared_ptr<bool> unsynced_ = std::make_shared<bool>(true);
  bool deferred_ = false;  // a Synchronize of a batch waits for its end
  void Write();
  void WriteSoon();
  static void PrepareNextWrite();
};

}  // namespace device
