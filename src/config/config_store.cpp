#include "config/config_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <google/protobuf/message.h>

#include "config/config_catalogue.h"
#include "config/text_lines.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"

namespace {

template <class Int>
std::optional<Int> ParseGeneral(std::string_view text) {
  if constexpr (sizeof(Int) == 2) {
    return textutil::TryParseInt16(text);
  } else {
    return textutil::TryParseInt32(text);
  }
}

// Whole-table reads take the table's span in one read unless the gaps in it
// (rows of repeated keys, another table's rows) outweigh the table itself.
constexpr int64_t kMaxSpanSlack = 64 * 1024;

// Plain decimal the quick way; blanks and a plus sign through the general parser.
template <class Int>
std::optional<Int> ParseNumber(std::string_view text) {
  size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
  if (text.size() > i && text.size() - i <= 4) {
    int value = 0;
    for (size_t j = i; j < text.size(); ++j) {
      if (text[j] < '0' || text[j] > '9') return ParseGeneral<Int>(text);
      value = value * 10 + (text[j] - '0');
    }
    return static_cast<Int>(i ? -value : value);
  }
  return ParseGeneral<Int>(text);
}

uint64_t HashKey(std::string_view key) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Shorten(std::string_view text) {
  constexpr size_t kMax = 120;
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

int64_t ConfigStore::KeyTable::Find(std::string_view key, const std::vector<Item>& items) const {
  if (slots_.empty()) return -1;
  size_t mask = slots_.size() - 1;
  for (size_t i = HashKey(key) & mask;; i = (i + 1) & mask) {
    uint32_t slot = slots_[i];
    if (slot == 0) return -1;
    if (items[slot - 1].key == key) return slot - 1;
  }
}

bool ConfigStore::KeyTable::Insert(const std::vector<Item>& items) {
  // Kept at most half full.
  if (items.size() * 2 > slots_.size()) {
    std::vector<uint32_t> grown(std::max<size_t>(16, slots_.size() * 2), 0);
    size_t mask = grown.size() - 1;
    for (uint32_t slot : slots_) {
      if (slot == 0) continue;
      size_t i = HashKey(items[slot - 1].key) & mask;
      while (grown[i] != 0) i = (i + 1) & mask;
      grown[i] = slot;
    }
    slots_ = std::move(grown);
  }
  std::string_view key = items.back().key;
  size_t mask = slots_.size() - 1;
  size_t i = HashKey(key) & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask) {
    if (items[slots_[i] - 1].key == key) return false;
  }
  slots_[i] = static_cast<uint32_t>(items.size());
  return true;
}

ConfigStore::ConfigStore() = default;

ConfigStore::~ConfigStore() { Clear(); }

bool ConfigStore::OpenPack(const std::string& path, std::string* error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "could not open file " + path;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    fileLength_ = 0;
    return false;
  }
  fileLength_ = st.st_size;
  return true;
}

void ConfigStore::BeginIndex(std::string text) {
  indexTexts_.push_back(std::move(text));
  cursor_ = config_text::SkipByteOrderMark(indexTexts_.back());
  lineCount_ = 0;
  indexEnded_ = false;
  error_.clear();
}

ConfigStore::IndexStep ConfigStore::ReadIndexLines() {
  if (!error_.empty()) return IndexStep::Failed;
  if (indexEnded_) return IndexStep::Done;
  if (indexTexts_.empty()) indexTexts_.emplace_back();
  std::string_view text = indexTexts_.back();
  std::string_view line;
  while (true) {
    if (!config_text::NextLine(text, cursor_, line) || line.empty()) break;
    ++lineCount_;
    LineResult result = ParseLine(line);
    if (result == LineResult::Malformed) {
      error_ = "malformed config index line " + std::to_string(lineCount_) + ": " + Shorten(line);
      return IndexStep::Failed;
    }
    // A repeated key never ends a step.
    if (result == LineResult::Accepted && lineCount_ % kLinesPerStep == 0) return IndexStep::More;
  }
  indexEnded_ = true;
  return IndexStep::Done;
}

bool ConfigStore::ReadWholeIndex(std::string text, std::string* error) {
  BeginIndex(std::move(text));
  IndexStep step;
  while ((step = ReadIndexLines()) == IndexStep::More) {
  }
  if (step == IndexStep::Failed && error) *error = error_;
  return step == IndexStep::Done;
}

ConfigStore::LineResult ConfigStore::ParseLine(std::string_view line) {
  // The first three ";"-separated fields; any further ones are ignored.
  size_t cut[3] = {0, 0, line.size()};
  int found = 0;
  for (size_t i = 0; i < line.size() && found < 3; ++i) {
    if (line[i] == ';') cut[found++] = i;
  }
  if (found < 2) return LineResult::Malformed;
  std::string_view tableText = line.substr(0, cut[0]);
  std::string_view key = line.substr(cut[0] + 1, cut[1] - cut[0] - 1);
  std::string_view lengthText = line.substr(cut[1] + 1, cut[2] - cut[1] - 1);
  std::optional<int32_t> table = ParseNumber<int32_t>(tableText);
  std::optional<int16_t> length = ParseNumber<int16_t>(lengthText);
  // A negative length would move every later row's offset backwards.
  if (!table || !length || *length < 0) return LineResult::Malformed;

  if (!lastTable_ || lastTableNumber_ != *table) {
    auto [it, isNew] = tables_.try_emplace(*table);
    if (isNew) it->second.offset = runningOffset_;
    lastTable_ = &it->second;
    lastTableNumber_ = *table;
  }
  FileIndex& index = *lastTable_;
  index.items.push_back(Item{key, ItemIndex{runningOffset_, *length}});
  if (!index.byKey.Insert(index.items)) {
    index.items.pop_back();
    // The first row stays; this one's bytes are skipped.
    engine::Debug::LogError(ConfigFileName(*table) + ", has contain the key : " + std::string(key));
    runningOffset_ += *length;
    return LineResult::Repeated;
  }
  index.length += *length;
  runningOffset_ += *length;
  return LineResult::Accepted;
}

bool ConfigStore::ReadAt(int64_t offset, int64_t length, char* out) {
  if (fd_ < 0) return false;
  int64_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(length - done), static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      engine::Debug::LogError("config pack read failed at offset " + std::to_string(offset + done) +
                              (n < 0 ? std::string(": ") + std::strerror(errno) : std::string(": end of file")));
      return false;
    }
    done += n;
  }
  return true;
}

std::optional<ItemIndex> ConfigStore::Find(int32_t table, std::string_view key) const {
  auto t = tables_.find(table);
  if (t == tables_.end()) return std::nullopt;
  int64_t k = t->second.byKey.Find(key, t->second.items);
  if (k < 0) return std::nullopt;
  return t->second.items[static_cast<size_t>(k)].index;
}

bool ConfigStore::ReadRow(int32_t table, std::string_view key, std::string* bytes) {
  ++counts_[table].lookups;
  std::optional<ItemIndex> item = Find(table, key);
  if (!item || fd_ < 0) return false;
  if (item->offset + item->length > fileLength_) return false;
  bytes->resize(static_cast<size_t>(item->length));
  ++rowReads_;
  ++counts_[table].rows;
  return ReadAt(item->offset, item->length, bytes->data());
}

bool ConfigStore::GetItemInto(int32_t table, std::string_view key, google::protobuf::Message& row) {
  std::string bytes;
  if (!ReadRow(table, key, &bytes)) return false;
  if (row.ParseFromString(bytes)) return true;
  engine::Debug::LogError("config row does not decode: " + ConfigFileName(table) + " key " + std::string(key));
  row.Clear();
  return false;
}

bool ConfigStore::ReadWholeTable(int32_t table, const RowDecoder& decode) {
  auto t = tables_.find(table);
  if (t == tables_.end()) {
    engine::Debug::LogWarning("DBProtoManager can not find the ConfigFile : " + ConfigFileName(table));
    return false;
  }
  FileIndex& index = t->second;
  // Offsets only grow while the index is read, so the last row ends the span.
  int64_t spanStart = index.items.front().index.offset;
  const ItemIndex& last = index.items.back().index;
  int64_t spanEnd = last.offset + last.length;
  if (fd_ < 0 || index.offset > fileLength_ || spanEnd > fileLength_) {
    engine::Debug::LogError("offset: " + std::to_string(index.offset) + ", length : " + std::to_string(index.length) +
                            ", file length : " + std::to_string(fileLength_));
    return false;
  }
  ++counts_[table].whole;
  int64_t span = spanEnd - spanStart;
  if (span - index.length <= std::max<int64_t>(index.length, kMaxSpanSlack)) {
    char* buffer = Buffer(span);
    if (!ReadAt(spanStart, span, buffer)) return false;
    for (const auto& [key, item] : index.items) {
      if (!decode(key, buffer + (item.offset - spanStart), item.length)) {
        engine::Debug::LogError("config row does not decode: " + ConfigFileName(table) + " key " + std::string(key));
      }
    }
  } else {
    for (const auto& [key, item] : index.items) {
      char* buffer = Buffer(item.length);
      if (!ReadAt(item.offset, item.length, buffer)) return false;
      if (!decode(key, buffer, item.length)) {
        engine::Debug::LogError("config row does not decode: " + ConfigFileName(table) + " key " + std::string(key));
      }
    }
  }
  // The table stays indexed, so a second whole read (or a row read) still finds it.
  return true;
}

std::optional<std::vector<std::unique_ptr<google::protobuf::Message>>> ConfigStore::GetAllMessages(
    int32_t table, const google::protobuf::Message& prototype) {
  std::vector<std::unique_ptr<google::protobuf::Message>> rows;
  bool ok = ReadWholeTable(table, [&](std::string_view, const char* data, int length) {
    std::unique_ptr<google::protobuf::Message> row(prototype.New());
    if (!row->ParseFromArray(data, length)) return false;
    rows.push_back(std::move(row));
    return true;
  });
  if (!ok) return std::nullopt;
  return rows;
}

char* ConfigStore::Buffer(int64_t size) {
  if (size > bufferSize_) {
    buffer_.reset(new char[static_cast<size_t>(size)]);  // left uninitialised: it is read into at once
    bufferSize_ = size;
  }
  return buffer_.get();
}

void ConfigStore::ReleaseBuffer() {
  buffer_.reset();
  bufferSize_ = 0;
}

void ConfigStore::Clear() {
  ReleaseBuffer();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  fileLength_ = 0;
  tables_.clear();
  lastTable_ = nullptr;
  indexTexts_.clear();
  cursor_ = 0;
}

std::vector<int32_t> ConfigStore::Tables() const {
  std::vector<int32_t> out;
  out.reserve(tables_.size());
  for (const auto& [number, index] : tables_) out.push_back(number);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ConfigStore::Keys(int32_t table) const {
  std::vector<std::string> out;
  auto t = tables_.find(table);
  if (t == tables_.end()) return out;
  out.reserve(t->second.items.size());
  for (const auto& [key, item] : t->second.items) out.emplace_back(key);
  return out;
}

int ConfigStore::rowLookups(int32_t table) const {
  auto it = counts_.find(table);
  return it == counts_.end() ? 0 : it->second.lookups;
}

int ConfigStore::rowReads(int32_t table) const {
  auto it = counts_.find(table);
  return it == counts_.end() ? 0 : it->second.rows;
}

int ConfigStore::wholeReads(int32_t table) const {
  auto it = counts_.find(table);
  return it == counts_.end() ? 0 : it->second.whole;
}

void ConfigStore::ResetReadCounts() {
  rowReads_ = 0;
  counts_.clear();
}

std::string ConfigKey(int32_t id) { return std::to_string(id); }

std::string ConfigKey(int32_t first, int32_t second) { return std::to_string(first) + "," + std::to_string(second); }

std::string ConfigKey(const std::vector<std::string>& parts) {
  std::string key;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) key += ',';
    key += parts[i];
  }
  return key;
}
