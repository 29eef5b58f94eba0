#pragma once
// The config files themselves: the text index (table; key; length per row) and
// the packed file of protobuf rows, which stays open (mapped, so rows decode
// where they lie) and is read by exact byte ranges. No singletons here, so that tools and benchmarks can read a pack of
// their own; DBProtoManager drives one of these for the client.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/config_file.h"
#include "engine/mapped_file.h"

namespace google::protobuf {
class Message;
}

// The config files, as they lie in the "extraconfig" folder of the shipped or
// downloaded data.
inline constexpr const char* kConfigFolderName = "extraconfig";
inline constexpr const char* kConfigIndexName = "db_index.txt";
inline constexpr const char* kConfigPackName = "config_big_file.wqz";
inline constexpr const char* kConfigFightName = "fight_config.wqz";

struct ItemIndex {
  int64_t offset = 0;  // absolute, in the packed file
  int32_t length = 0;
};

class ConfigStore {
 public:
  // Lines read per frame while the index is read.
  static constexpr int kLinesPerStep = 1000;

  enum class IndexStep { More, Done, Failed };

  ConfigStore();
  ~ConfigStore();
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  // Opens the packed file for the store's lifetime (or until Clear).
  bool OpenPack(const std::string& path, std::string* error);
  bool packOpen() const { return fd_ >= 0; }
  int64_t packLength() const { return fileLength_; }

  // Takes the whole index text; ReadIndexLines then works through it. A later
  // text is read after the ones before, into the same tables.
  void BeginIndex(std::string text);
  // Reads lines until one whose running count (repeats included) is a multiple
  // of kLinesPerStep, unless that line repeated a key; or to the end of the index,
  // or its first empty line (Done); or to a malformed line (Failed, see error()).
  IndexStep ReadIndexLines();
  // Reads the whole index at once (tools, and the start-up's worker).
  bool ReadWholeIndex(std::string text, std::string* error);
  // Takes over the index `from` has read (whole, partial or failed, with its
  // error), leaving `from` without one. The index is read on a worker into a
  // store of its own, so that the one readers use is never written by two
  // threads. False, and nothing taken, when this store holds an index already.
  bool AdoptIndex(ConfigStore& from);
  const std::string& error() const { return error_; }
  int linesRead() const { return lineCount_; }

  // The raw bytes of one row; false when the table or key is not indexed or the
  // row lies beyond the end of the packed file.
  bool ReadRow(int32_t table, std::string_view key, std::string* bytes);

  // Decodes one row into `row`; false (and no message) for a missing row,
  // false with an error for bytes that do not decode.
  bool GetItemInto(int32_t table, std::string_view key, google::protobuf::Message& row);

  template <class T>
  std::unique_ptr<T> GetItem(ConfigFile file, std::string_view key) {
    auto row = std::make_unique<T>();
    if (!GetItemInto(static_cast<int32_t>(file), key, *row)) return nullptr;
    return row;
  }

  // Every row of a table in index order, each read at its own offset; the table
  // stays in the index. `decode` is called once per row and returns false for
  // bytes that do not decode (the row is skipped with an error). False when the
  // table is not indexed (a warning) or reaches past the end of the file (an error).
  using RowDecoder = std::function<bool(std::string_view key, const char* data, int length)>;
  bool ReadWholeTable(int32_t table, const RowDecoder& decode);

  template <class T>
  std::optional<std::vector<T>> GetAllItem(ConfigFile file) {
    std::vector<T> rows;
    rows.reserve(RowCount(static_cast<int32_t>(file)));
    bool ok = ReadWholeTable(static_cast<int32_t>(file), [&rows](std::string_view, const char* data, int length) {
      rows.emplace_back();
      if (rows.back().ParseFromArray(data, length)) return true;
      rows.pop_back();
      return false;
    });
    if (!ok) return std::nullopt;
    return rows;
  }

  // The same for any row type, through its prototype.
  std::optional<std::vector<std::unique_ptr<google::protobuf::Message>>> GetAllMessages(
      int32_t table, const google::protobuf::Message& prototype);

  // Closes the packed file and empties the index; nothing can be read afterwards.
  void Clear();
  // Whole-table reads share one buffer (when the file is not mapped); this frees
  // it, and the mapped pages, after the start-up's reads.
  void ReleaseBuffer();

  // What the index holds (tools, tests).
  bool HasTable(int32_t table) const { return tables_.count(table) != 0; }
  std::vector<int32_t> Tables() const;
  // Keys of a table in index order.
  std::vector<std::string> Keys(int32_t table) const;
  std::optional<ItemIndex> Find(int32_t table, std::string_view key) const;
  // Rows indexed for a table (0 when it is not indexed).
  size_t RowCount(int32_t table) const;

  // For tests of caching: row lookups by key (found or not), rows read from
  // the packed file by key, and whole-table reads.
  int rowLookups(int32_t table) const;
  int rowReads() const;
  int rowReads(int32_t table) const;
  int wholeReads(int32_t table) const;
  void ResetReadCounts();

 private:
  // A row's place. The key is a range of the kept index text: 16 bytes a row,
  // and no pointer that a later text's append could leave dangling.
  struct Item {
    int64_t offset = 0;  // absolute, in the packed file
    uint32_t keyStart = 0;
    uint16_t keyLength = 0;
    int16_t length = 0;
  };
  static_assert(sizeof(Item) == 16);
  // Key to item position within its table, open addressing; no allocation per key.
  class KeyTable {
   public:
    // The item's position, or -1.
    int64_t Find(std::string_view key, const Item* items, const char* text) const;
    // Puts `key` in as the item at `position` unless it is there already.
    bool Insert(std::string_view key, size_t position, const Item* items, const char* text);

   private:
    void Grow(size_t wanted);
    // Item position + 1 in the low half, the key's hash in the high half
    // (growing and most misses touch no key); 0 is empty.
    std::vector<uint64_t> slots_;
  };
  struct FileIndex {
    int64_t offset = 0;  // running offset when the table's first line was read
    int64_t length = 0;  // sum of the accepted lines' lengths
    // While every key is after the one before (shorter first, then by bytes)
    // no key can repeat and a key is found by halving; the table of keys is
    // made only for an index out of that order.
    bool ordered = true;
    // While the table's lines came in one run its items lie in the store's
    // shared list, from `first`; a table whose lines come back after another
    // table's moves them into a list of its own.
    bool split = false;
    size_t first = 0;
    size_t count = 0;
    std::vector<Item> own;
    KeyTable byKey;
  };
  struct Counts {
    int lookups = 0;
    int rows = 0;
    int whole = 0;
  };

  enum class LineResult { Accepted, Repeated, Malformed, NotPlain };
  LineResult ReadPlainLine();
  bool NextIndexLine(std::string_view text, std::string_view& line);
  LineResult ParseLine(std::string_view line);
  LineResult AddRow(int32_t table, std::string_view key, int16_t length);
  void SwitchTable(int32_t table);
  // Whether `item` has a key of its own in the table (else it is a repeat).
  bool Admit(FileIndex& index, const Item& item);
  const Item* Items(const FileIndex& index) const {
    return index.split ? index.own.data() : items_.data() + index.first;
  }
  std::string_view Key(const Item& item) const {
    return std::string_view(indexText_.data() + item.keyStart, item.keyLength);
  }
  bool ReadAt(int64_t offset, int64_t length, char* out);
  // Always from the descriptor: an end of file is logged.
  bool ReadFromFile(int64_t offset, int64_t length, char* out);
  // Whether reads may use the mapping: not once the file was seen cut under it,
  // when its pages may read as zeros.
  bool Mapped() const { return map_ && mapping_.cuts() == 0; }
  // A file cut inside a page raises no fault: the rest of that page reads as
  // zeros. Mapped bytes read whose last one is zero are checked against the
  // file's length once they are read, and a file now shorter counts as a cut.
  void CheckMappedEnd(const char* data, size_t length);
  bool FileHolds(int64_t end) const;
  // One row's bytes: in the mapped file, or read into `scratch`; counted as a row read.
  std::optional<std::string_view> RowBytes(int32_t table, std::string_view key, std::string* scratch);
  void Unmap();
  // Gives back the mapped pages of a byte range (they are read again from the file when needed).
  void DropPages(int64_t offset, int64_t length);
  char* Buffer(int64_t size);

  int fd_ = -1;
  int64_t fileLength_ = 0;
  engine::MappedFile mapping_;
  const char* map_ = nullptr;  // the whole packed file, when it could be mapped
  std::unordered_map<int32_t, FileIndex> tables_;
  // Every index text taken, one after another: items hold their keys as ranges of it.
  std::string indexText_;
  std::vector<Item> items_;  // the tables read in one run, in index order
  FileIndex* lastTable_ = nullptr;
  int32_t lastTableNumber_ = 0;
  // The last key the table above accepted.
  uint32_t lastKeyStart_ = 0;
  uint16_t lastKeyLength_ = 0;
  size_t cursor_ = 0;
  size_t nextCr_ = 0;  // the first CR at or after the cursor, or npos
  int64_t runningOffset_ = 0;
  int lineCount_ = 0;
  bool indexEnded_ = false;
  std::string error_;
  // Once the index is taken in, reads may come from two threads at once (the
  // main thread, and a worker building wrappers ahead of the start-up's steps):
  // the index, the mapping and the descriptor are then only read, and what a
  // read writes is behind these locks. Pages given back by one read while
  // another is on them are read again from the file, unchanged.
  std::mutex bufferMutex_;
  std::unique_ptr<char[]> buffer_;
  int64_t bufferSize_ = 0;
  mutable std::mutex countsMutex_;
  int rowReads_ = 0;
  std::map<int32_t, Counts> counts_;
};

// The index keys that key reads build.
std::string ConfigKey(int32_t id);
std::string ConfigKey(int32_t first, int32_t second);
std::string ConfigKey(const std::vector<std::string>& parts);
