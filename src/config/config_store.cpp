#include "config/config_store.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

#include <google/protobuf/message.h>

#include "config/config_catalogue.h"
#include "config/text_lines.h"
#include "core/textutil/cs_number.h"
#include "config/config_log.h"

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

// The order that keeps an index's keys unique without a table of them:
// shorter first, then by bytes (for plain numbers, numeric order).
// Keys are a few bytes: a loop beats a call to memcmp.
bool KeyBefore(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  }
  return false;
}

// KeyBefore(last, key) for keys of the same length of at most 8 bytes, read
// as one big-endian word each; 8 bytes must be readable at both.
bool ShortKeyBefore(const char* last, const char* key, size_t length) {
  uint64_t a, b;
  std::memcpy(&a, last, 8);
  std::memcpy(&b, key, 8);
  const uint64_t keep = ~0ull << (64 - 8 * length);
  return (__builtin_bswap64(a) & keep) < (__builtin_bswap64(b) & keep);
}

// How many bytes of `text` are `byte`, a word at a time: the index is most of
// the start-up's text.
size_t CountByte(std::string_view text, char byte) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
  const uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
  size_t count = 0, i = 0;
  while (i + 8 <= text.size()) {
    // Up to 255 words, one count per byte lane.
    uint64_t lanes = 0;
    for (int n = 0; n < 255 && i + 8 <= text.size(); ++n, i += 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      word ^= pattern;  // the bytes sought are now 0
      lanes += (~(((word & kLow7) + kLow7) | word) & ~kLow7) >> 7;
    }
    count += static_cast<size_t>((lanes * kOnes) >> 56);
  }
  for (; i < text.size(); ++i) count += text[i] == byte;
  return count;
}

// Whole tables of at least this span give their pages back once decoded, so
// that a big pack is never resident all at once.
constexpr int64_t kDropSpan = 1 << 20;

std::string Shorten(std::string_view text) {
  constexpr size_t kMax = 120;
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

int64_t ConfigStore::KeyTable::Find(std::string_view key, const Item* items, const char* text) const {
  if (slots_.empty()) return -1;
  const auto tag = static_cast<uint32_t>(HashKey(key) >> 32);
  const size_t mask = slots_.size() - 1;
  for (size_t i = tag & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return -1;
    const Item& item = items[static_cast<uint32_t>(slot) - 1];
    if (static_cast<uint32_t>(slot >> 32) == tag && std::string_view(text + item.keyStart, item.keyLength) == key)
      return static_cast<uint32_t>(slot) - 1;
  }
}

void ConfigStore::KeyTable::Grow(size_t wanted) {
  // Kept at most half full.
  size_t size = std::max<size_t>(16, slots_.size());
  while (wanted * 2 > size) size *= 2;
  if (size == slots_.size()) return;
  std::vector<uint64_t> grown(size, 0);
  const size_t mask = size - 1;
  for (uint64_t slot : slots_) {
    if (slot == 0) continue;
    size_t i = static_cast<uint32_t>(slot >> 32) & mask;
    while (grown[i] != 0) i = (i + 1) & mask;
    grown[i] = slot;
  }
  slots_ = std::move(grown);
}

bool ConfigStore::KeyTable::Insert(std::string_view key, size_t position, const Item* items, const char* text) {
  Grow(position + 1);
  const auto tag = static_cast<uint32_t>(HashKey(key) >> 32);
  const size_t mask = slots_.size() - 1;
  size_t i = tag & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    const Item& item = items[static_cast<uint32_t>(slot) - 1];
    if (static_cast<uint32_t>(slot >> 32) == tag && std::string_view(text + item.keyStart, item.keyLength) == key)
      return false;
  }
  slots_[i] = (static_cast<uint64_t>(tag) << 32) | (static_cast<uint64_t>(position) + 1);
  return true;
}

ConfigStore::ConfigStore() = default;

ConfigStore::~ConfigStore() { Clear(); }

bool ConfigStore::OpenPack(const std::string& path, std::string* error) {
  Unmap();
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
  // Rows are decoded where they lie in the file; pread stays for a file that cannot be mapped.
  // A file cut short while mapped reads as zeros there, never a signal: reads check for the cut.
  if (fileLength_ > 0 && mapping_.Map(fd_, static_cast<size_t>(fileLength_))) map_ = mapping_.data();
  return true;
}

void ConfigStore::Unmap() {
  mapping_.Unmap();
  map_ = nullptr;
}

void ConfigStore::DropPages(int64_t offset, int64_t length) {
  if (!map_ || length <= 0) return;
  const auto page = static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
  const int64_t start = offset / page * page;
  ::madvise(const_cast<char*>(map_) + start, static_cast<size_t>(offset + length - start), MADV_DONTNEED);
}

void ConfigStore::BeginIndex(std::string text) {
  lineCount_ = 0;
  indexEnded_ = false;
  error_.clear();
  const size_t start = indexText_.size();
  // Keys are kept as 32-bit offsets into the texts.
  if (text.size() > std::numeric_limits<uint32_t>::max() - start) {
    error_ = "config index of " + std::to_string(start + text.size()) + " bytes is too long";
    cursor_ = start;
    return;
  }
  if (start == 0) {
    indexText_ = std::move(text);
  } else {
    indexText_ += text;
  }
  const std::string_view added = std::string_view(indexText_).substr(start);
  cursor_ = start + config_text::SkipByteOrderMark(added);
  nextCr_ = indexText_.find('\r', cursor_);
  // One item a line, or fewer: the shared list is not moved while the text is read.
  size_t ends = CountByte(added, '\n');
  if (nextCr_ != std::string::npos) ends += CountByte(added, '\r');
  items_.reserve(items_.size() + ends + 1);
}

// Nearly every line is "table;key;length" with both numbers of at most four
// plain digits: such a line is read in one pass over its bytes. Anything else
// (an empty line, a fourth field, signs or blanks, a key too long to keep)
// leaves the cursor where it was, for the general reading below, which gives
// the same for these lines. The text is a string's bytes, so the NUL after its
// end stops the digit loops. Inlined into the loop over lines: a call per line
// cost a tenth of the reading.
[[gnu::always_inline]] inline ConfigStore::LineResult ConfigStore::ReadPlainLine() {
  const char* const text = indexText_.data();
  const char* const end = text + indexText_.size();
  const char* q = text + cursor_;
  auto digits = [&q](uint32_t& value) {
    const char* first = q;
    value = 0;
    for (; static_cast<unsigned char>(*q - '0') <= 9; ++q) value = value * 10 + static_cast<uint32_t>(*q - '0');
    return q > first && q - first <= 4;
  };
  uint32_t table = 0, length = 0;
  if (!digits(table) || *q != ';') return LineResult::NotPlain;
  const char* keyStart = ++q;
  for (; *q != ';'; ++q) {
    if (static_cast<unsigned char>(*q) <= '\r' && (*q == '\n' || *q == '\r' || q == end)) return LineResult::NotPlain;
  }
  const auto keyLength = static_cast<size_t>(q - keyStart);
  ++q;
  if (!digits(length) || keyLength > std::numeric_limits<uint16_t>::max()) return LineResult::NotPlain;
  if (q < end) {
    if (*q == '\n') {
      ++q;
    } else if (*q == '\r') {
      ++q;
      if (*q == '\n') ++q;
    } else {
      return LineResult::NotPlain;
    }
  }
  cursor_ = static_cast<size_t>(q - text);
  // The common line: the table read just before, and a key after the last one (of the same length, if short).
  FileIndex* index = lastTable_;
  if (index && lastTableNumber_ == static_cast<int32_t>(table) && index->ordered) {
    const bool after = keyLength != lastKeyLength_ ? keyLength > lastKeyLength_
                       : keyLength == 0           ? false
                       : keyLength <= 8 && end - keyStart >= 8
                           ? ShortKeyBefore(text + lastKeyStart_, keyStart, keyLength)
                           : KeyBefore(std::string_view(text + lastKeyStart_, lastKeyLength_),
                                       std::string_view(keyStart, keyLength));
    if (after) {
      lastKeyStart_ = static_cast<uint32_t>(keyStart - text);
      lastKeyLength_ = static_cast<uint16_t>(keyLength);
      (index->split ? index->own : items_)
          .push_back(Item{runningOffset_, lastKeyStart_, lastKeyLength_, static_cast<int16_t>(length)});
      ++index->count;
      index->length += length;
      runningOffset_ += length;
      return LineResult::Accepted;
    }
  }
  return AddRow(static_cast<int32_t>(table), std::string_view(keyStart, keyLength), static_cast<int16_t>(length));
}

ConfigStore::IndexStep ConfigStore::ReadIndexLines() {
  if (!error_.empty()) return IndexStep::Failed;
  if (indexEnded_) return IndexStep::Done;
  const std::string_view text = indexText_;
  std::string_view line;
  while (true) {
    LineResult result = ReadPlainLine();
    if (result == LineResult::NotPlain) {
      if (!NextIndexLine(text, line) || line.empty()) break;
      result = ParseLine(line);
    }
    ++lineCount_;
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

bool ConfigStore::AdoptIndex(ConfigStore& from) {
  if (!indexText_.empty() || !tables_.empty()) return false;
  // Moving the map keeps its nodes where they are, so lastTable_ still points into it.
  tables_ = std::move(from.tables_);
  indexText_ = std::move(from.indexText_);
  items_ = std::move(from.items_);
  lastTable_ = std::exchange(from.lastTable_, nullptr);
  lastTableNumber_ = from.lastTableNumber_;
  lastKeyStart_ = from.lastKeyStart_;
  lastKeyLength_ = from.lastKeyLength_;
  cursor_ = std::exchange(from.cursor_, 0);
  nextCr_ = from.nextCr_;
  runningOffset_ = std::exchange(from.runningOffset_, 0);
  lineCount_ = std::exchange(from.lineCount_, 0);
  indexEnded_ = std::exchange(from.indexEnded_, false);
  error_ = std::move(from.error_);
  from.tables_.clear();
  from.indexText_.clear();
  from.items_.clear();
  from.error_.clear();
  return true;
}

// config_text::NextLine's lines, found with memchr: the index is most of the
// start-up's text, and most indexes hold no CR at all.
bool ConfigStore::NextIndexLine(std::string_view text, std::string_view& line) {
  if (cursor_ >= text.size()) return false;
  if (nextCr_ != std::string_view::npos && nextCr_ < cursor_) nextCr_ = text.find('\r', cursor_);
  const size_t limit = std::min(text.size(), nextCr_);
  const void* lf = std::memchr(text.data() + cursor_, '\n', limit - cursor_);
  const size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : limit;
  line = text.substr(cursor_, end - cursor_);
  if (end == text.size()) {
    cursor_ = end;
    return true;
  }
  cursor_ = end + 1;
  if (text[end] == '\r' && cursor_ < text.size() && text[cursor_] == '\n') ++cursor_;
  return true;
}

ConfigStore::LineResult ConfigStore::ParseLine(std::string_view line) {
  // The first three ";"-separated fields; any further ones are ignored.
  auto cutAfter = [line](size_t from) {
    const void* at = from < line.size() ? std::memchr(line.data() + from, ';', line.size() - from) : nullptr;
    return at ? static_cast<size_t>(static_cast<const char*>(at) - line.data()) : std::string_view::npos;
  };
  size_t cut[3] = {cutAfter(0), 0, line.size()};
  if (cut[0] == std::string_view::npos) return LineResult::Malformed;
  cut[1] = cutAfter(cut[0] + 1);
  if (cut[1] == std::string_view::npos) return LineResult::Malformed;
  cut[2] = std::min(cutAfter(cut[1] + 1), line.size());
  std::string_view tableText = line.substr(0, cut[0]);
  std::string_view key = line.substr(cut[0] + 1, cut[1] - cut[0] - 1);
  std::string_view lengthText = line.substr(cut[1] + 1, cut[2] - cut[1] - 1);
  std::optional<int32_t> table = ParseNumber<int32_t>(tableText);
  std::optional<int16_t> length = ParseNumber<int16_t>(lengthText);
  // A negative length would move every later row's offset backwards.
  if (!table || !length || *length < 0) return LineResult::Malformed;
  return AddRow(*table, key, *length);
}

void ConfigStore::SwitchTable(int32_t table) {
  auto [it, isNew] = tables_.try_emplace(table);
  FileIndex& index = it->second;
  if (isNew) {
    index.offset = runningOffset_;
    index.first = items_.size();
  } else if (!index.split && index.first + index.count != items_.size()) {
    // Its lines come back after another table's.
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(index.first);
    index.own.assign(first, first + static_cast<std::ptrdiff_t>(index.count));
    index.split = true;
  }
  lastTable_ = &index;
  lastTableNumber_ = table;
  if (index.count != 0) {
    const Item& last = Items(index)[index.count - 1];
    lastKeyStart_ = last.keyStart;
    lastKeyLength_ = last.keyLength;
  }
}

ConfigStore::LineResult ConfigStore::AddRow(int32_t table, std::string_view key, int16_t length) {
  if (key.size() > std::numeric_limits<uint16_t>::max()) return LineResult::Malformed;
  if (!lastTable_ || lastTableNumber_ != table) SwitchTable(table);
  FileIndex& index = *lastTable_;
  const Item item{runningOffset_, static_cast<uint32_t>(key.data() - indexText_.data()),
                  static_cast<uint16_t>(key.size()), length};
  runningOffset_ += length;
  if (!Admit(index, item)) {
    // The first row stays; this one's bytes are skipped.
    config_log::Error(ConfigFileName(table) + ", has contain the key : " + std::string(key));
    return LineResult::Repeated;
  }
  (index.split ? index.own : items_).push_back(item);
  ++index.count;
  lastKeyStart_ = item.keyStart;
  lastKeyLength_ = item.keyLength;
  index.length += length;
  return LineResult::Accepted;
}

bool ConfigStore::Admit(FileIndex& index, const Item& item) {
  const Item* items = Items(index);
  const size_t count = index.count;
  const std::string_view key = Key(item);
  if (index.ordered) {
    if (count == 0) return true;
    const std::string_view before = Key(items[count - 1]);
    if (KeyBefore(before, key)) return true;
    if (before == key) return false;
    // Out of order from here: every key so far goes into the table of keys.
    index.ordered = false;
    for (size_t i = 0; i < count; ++i) index.byKey.Insert(Key(items[i]), i, items, indexText_.data());
  }
  return index.byKey.Insert(key, count, items, indexText_.data());
}

bool ConfigStore::ReadAt(int64_t offset, int64_t length, char* out) {
  if (fd_ < 0) return false;
  if (Mapped()) {
    const uint32_t cuts = mapping_.cuts();
    std::memcpy(out, map_ + offset, static_cast<size_t>(length));
    CheckMappedEnd(map_ + offset, static_cast<size_t>(length));
    if (mapping_.cuts() == cuts) return true;
  }
  return ReadFromFile(offset, length, out);
}

bool ConfigStore::FileHolds(int64_t end) const {
  struct stat st {};
  return ::fstat(fd_, &st) == 0 && st.st_size >= end;
}

void ConfigStore::CheckMappedEnd(const char* data, size_t length) {
  if (length == 0 || data < map_ || data >= map_ + fileLength_) return;
  // A byte past the end reads as zero: one that is not lies in the file.
  if (data[length - 1] != 0) return;
  if (!FileHolds(data - map_ + static_cast<int64_t>(length))) mapping_.NoteCut();
}

bool ConfigStore::ReadFromFile(int64_t offset, int64_t length, char* out) {
  if (fd_ < 0) return false;
  int64_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(length - done), static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      config_log::Error("config pack read failed at offset " + std::to_string(offset + done) +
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
  const FileIndex& index = t->second;
  const Item* items = Items(index);
  if (index.ordered) {
    const Item* at = std::lower_bound(items, items + index.count, key,
                                      [this](const Item& item, std::string_view k) { return KeyBefore(Key(item), k); });
    if (at == items + index.count || Key(*at) != key) return std::nullopt;
    return ItemIndex{at->offset, at->length};
  }
  int64_t k = index.byKey.Find(key, items, indexText_.data());
  if (k < 0) return std::nullopt;
  return ItemIndex{items[k].offset, items[k].length};
}

std::optional<std::string_view> ConfigStore::RowBytes(int32_t table, std::string_view key, std::string* scratch) {
  std::optional<ItemIndex> item = Find(table, key);
  const bool readable = item && fd_ >= 0 && item->offset + item->length <= fileLength_;
  {
    std::lock_guard lock(countsMutex_);
    Counts& counts = counts_[table];
    ++counts.lookups;
    if (readable) {
      ++rowReads_;
      ++counts.rows;
    }
  }
  if (!readable) return std::nullopt;
  if (Mapped()) return std::string_view(map_ + item->offset, static_cast<size_t>(item->length));
  scratch->resize(static_cast<size_t>(item->length));
  if (!ReadAt(item->offset, item->length, scratch->data())) return std::nullopt;
  return std::string_view(*scratch);
}

bool ConfigStore::ReadRow(int32_t table, std::string_view key, std::string* bytes) {
  // A cut seen while the mapped bytes were copied sends the read to the file, as before the mapping.
  for (;;) {
    const uint32_t cuts = mapping_.cuts();
    std::optional<std::string_view> row = RowBytes(table, key, bytes);
    if (!row) return false;
    if (row->data() != bytes->data()) {
      bytes->assign(*row);
      CheckMappedEnd(row->data(), row->size());
    }
    if (mapping_.cuts() == cuts) return true;
  }
}

bool ConfigStore::GetItemInto(int32_t table, std::string_view key, google::protobuf::Message& row) {
  std::string scratch;
  for (bool again = false;; again = true) {
    const uint32_t cuts = mapping_.cuts();
    std::optional<std::string_view> bytes = RowBytes(table, key, &scratch);
    if (!bytes) {
      if (again) row.Clear();  // nothing of the zeros read before is kept
      return false;
    }
    const bool decoded = row.ParseFromArray(bytes->data(), static_cast<int>(bytes->size()));
    CheckMappedEnd(bytes->data(), bytes->size());
    if (mapping_.cuts() != cuts) continue;  // the bytes may have been zeros: read from the file
    if (decoded) return true;
    config_log::Error("config row does not decode: " + ConfigFileName(table) + " key " + std::string(key));
    row.Clear();
    return false;
  }
}

bool ConfigStore::ReadWholeTable(int32_t table, const RowDecoder& decode) {
  auto t = tables_.find(table);
  if (t == tables_.end()) {
    config_log::Warning("DBProtoManager can not find the ConfigFile : " + ConfigFileName(table));
    return false;
  }
  const FileIndex& index = t->second;
  const Item* const items = Items(index);
  const Item* const itemsEnd = items + index.count;
  // Offsets only grow while the index is read, so the last row ends the span.
  int64_t spanStart = items[0].offset;
  int64_t spanEnd = itemsEnd[-1].offset + itemsEnd[-1].length;
  if (fd_ < 0 || index.offset > fileLength_ || spanEnd > fileLength_) {
    config_log::Error("offset: " + std::to_string(index.offset) + ", length : " + std::to_string(index.length) +
                            ", file length : " + std::to_string(fileLength_));
    return false;
  }
  {
    std::lock_guard lock(countsMutex_);
    ++counts_[table].whole;
  }
  int64_t span = spanEnd - spanStart;
  // A file cut since it was mapped reads as zeros past its new end, inside the cut page, with
  // no fault: its length is looked at first, and a file that no longer holds the table is read
  // as one that cannot be mapped (an end of file, logged, and no row past it).
  bool mapped = Mapped();
  if (mapped && !FileHolds(spanEnd)) {
    mapping_.NoteCut();
    mapped = false;
  }
  // The shared buffer is the one thing a whole read writes besides the counts.
  std::unique_lock<std::mutex> bufferLock(bufferMutex_, std::defer_lock);
  if (!mapped) bufferLock.lock();
  if (mapped) {
    // The file was cut under the mapping while the table was read: what the file holds now says
    // why (an end of file), and the table is not taken, as a read that fails before the mapping.
    auto cutUnder = [&](const Item& item) {
      bufferLock.lock();
      if (ReadFromFile(item.offset, item.length, Buffer(item.length)))
        config_log::Error("config pack changed while " + ConfigFileName(table) + " was read");
      return false;
    };
    // The last row read whose last byte was zero, as a cut inside a page leaves it: one look at
    // the file's length once the table is read tells whether the file still holds them all.
    const Item* endsInZero = nullptr;
    for (const Item* item = items; item != itemsEnd; ++item) {
      const uint32_t cuts = mapping_.cuts();
      const bool decoded = decode(Key(*item), map_ + item->offset, item->length);
      if (item->length > 0 && map_[item->offset + item->length - 1] == 0) endsInZero = item;
      if (mapping_.cuts() != cuts) return cutUnder(*item);
      if (!decoded) {
        config_log::Error("config row does not decode: " + ConfigFileName(table) + " key " +
                                std::string(Key(*item)));
      }
    }
    if (endsInZero && !FileHolds(endsInZero->offset + endsInZero->length)) {
      mapping_.NoteCut();
      return cutUnder(*endsInZero);
    }
    if (span >= kDropSpan) DropPages(spanStart, span);
  } else if (span - index.length <= std::max<int64_t>(index.length, kMaxSpanSlack)) {
    char* buffer = Buffer(span);
    if (!ReadAt(spanStart, span, buffer)) return false;
    for (const Item* item = items; item != itemsEnd; ++item) {
      if (!decode(Key(*item), buffer + (item->offset - spanStart), item->length)) {
        config_log::Error("config row does not decode: " + ConfigFileName(table) + " key " +
                                std::string(Key(*item)));
      }
    }
  } else {
    for (const Item* item = items; item != itemsEnd; ++item) {
      char* buffer = Buffer(item->length);
      if (!ReadAt(item->offset, item->length, buffer)) return false;
      if (!decode(Key(*item), buffer, item->length)) {
        config_log::Error("config row does not decode: " + ConfigFileName(table) + " key " +
                                std::string(Key(*item)));
      }
    }
  }
  // The table stays indexed, so a second whole read (or a row read) still finds it.
  return true;
}

std::optional<std::vector<std::unique_ptr<google::protobuf::Message>>> ConfigStore::GetAllMessages(
    int32_t table, const google::protobuf::Message& prototype) {
  std::vector<std::unique_ptr<google::protobuf::Message>> rows;
  rows.reserve(RowCount(table));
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
  std::lock_guard lock(bufferMutex_);
  buffer_.reset();
  bufferSize_ = 0;
  // The start-up's whole reads are done: later row reads bring back only their own pages.
  DropPages(0, fileLength_);
}

size_t ConfigStore::RowCount(int32_t table) const {
  auto t = tables_.find(table);
  return t == tables_.end() ? 0 : t->second.count;
}

void ConfigStore::Clear() {
  ReleaseBuffer();
  Unmap();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  fileLength_ = 0;
  tables_.clear();
  items_.clear();
  lastTable_ = nullptr;
  indexText_.clear();
  cursor_ = 0;
  runningOffset_ = 0;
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
  const Item* items = Items(t->second);
  out.reserve(t->second.count);
  for (size_t i = 0; i < t->second.count; ++i) out.emplace_back(Key(items[i]));
  return out;
}

int ConfigStore::rowLookups(int32_t table) const {
  std::lock_guard lock(countsMutex_);
  auto it = counts_.find(table);
  return it == counts_.end() ? 0 : it->second.lookups;
}

int ConfigStore::rowReads(int32_t table) const {
  std::lock_guard lock(countsMutex_);
  auto it = counts_.find(table);
  return it == counts_.end() ? 0 : it->second.rows;
}

int ConfigStore::wholeReads(int32_t table) const {
  std::lock_guard lock(countsMutex_);
  auto it = counts_.find(table);
  return it == counts_.end() ? 0 : it->second.whole;
}

int ConfigStore::rowReads() const {
  std::lock_guard lock(countsMutex_);
  return rowReads_;
}

void ConfigStore::ResetReadCounts() {
  std::lock_guard lock(countsMutex_);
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
