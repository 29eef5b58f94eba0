/*
 * Loads a table of key=value rows and serves its texts, with helpers that fill in arguments, times
 * and shortened numbers. A table may be parsed early on a worker: ReadLanguageTableAhead leaves a
 * shared record, and Init takes its rows through TakeAhead or parses the bytes itself. The
 * record's mutex and state decide which side does the parsing. Lookups go through get, which
 * answers a missing key with the key itself.
 */
#include "core/language_util.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "core/language_read_ahead.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"

namespace {

void ReplaceAllIn(std::string& text, std::string_view from, std::string_view to) {
  // The search first spares building a new string when there is nothing to replace.
  if (text.find(from) != std::string::npos) text = textutil::ReplaceAll(text, from, to);
}

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Replaces the two-letter placeholder when present, else the one-letter one.
void Substitute(std::string& out, std::string_view two, std::string_view one, int value) {
  if (Has(out, two)) {
    ReplaceAllIn(out, two, textutil::PadDigits(value, 2));
  } else if (Has(out, one)) {
    ReplaceAllIn(out, one, std::to_string(value));
  }
}

// A table read on the worker: its bytes, and the rows once read.
struct AheadRead {
  // The worker moves the state from Waiting through Reading to Read; TakeAhead sets Dropped when
  // it will not use the rows.
  enum class State { Waiting, Reading, Read, Dropped };
  std::mutex mutex;
  std::condition_variable changed;
  State state = State::Waiting;
  std::string bytes;
  std::unordered_map<std::string, std::string> table;
};

// The slot holding the latest read-ahead has no lock of its own, so ReadLanguageTableAhead and
// Init must not run at the same time.
std::shared_ptr<AheadRead>& Ahead() {
  static std::shared_ptr<AheadRead> ahead;
  return ahead;
}

// The rows of `bytes` when a read ahead of them is done or under way; nothing when
// none was given for them or the worker has not begun it (the caller reads then).
std::optional<std::unordered_map<std::string, std::string>> TakeAhead(std::string_view bytes) {
  // Taking the record empties the slot, so a read-ahead serves at most one Init, even when its
  // bytes turn out to differ.
  std::shared_ptr<AheadRead> ahead = std::move(Ahead());
  if (!ahead) return std::nullopt;
  std::unique_lock lock(ahead->mutex);
  if (ahead->state == AheadRead::State::Waiting || ahead->bytes != bytes) {
    // Set under the mutex, so a worker that has not begun sees it and returns without parsing the
    // table a second time.
    ahead->state = AheadRead::State::Dropped;
    return std::nullopt;
  }
  // The predicate also covers a worker that finished before this wait began.
  ahead->changed.wait(lock, [&] { return ahead->state == AheadRead::State::Read; });
  return std::move(ahead->table);
}

}  // namespace

void ReadLanguageTableAhead(std::string_view bytes) {
  auto ahead = std::make_shared<AheadRead>();
  ahead->bytes.assign(bytes);
  Ahead() = ahead;
  // The captured pointer keeps the record alive after the slot has given it up.
  engine::BackgroundJobs::Run([ahead]() -> engine::BackgroundJobs::Result {
    {
      std::lock_guard lock(ahead->mutex);
      if (ahead->state == AheadRead::State::Dropped) return {};
      ahead->state = AheadRead::State::Reading;
    }
    // Parsed without the mutex, so that TakeAhead can meanwhile see Reading and wait, or leave at
    // once if its bytes differ. The bytes are not changed after the job is queued, so reading them
    // here needs no lock.
    std::unordered_map<std::string, std::string> table = LanguageUtil::ParseTable(ahead->bytes);
    std::lock_guard lock(ahead->mutex);
    ahead->table = std::move(table);
    ahead->state = AheadRead::State::Read;
    ahead->changed.notify_all();
    return {};
  });
}

bool LanguageUtil::Init(std::string_view bytes) {
  // A second Init changes nothing and reports false.
  if (mIsInited) return false;
  if (std::optional<std::unordered_map<std::string, std::string>> table = TakeAhead(bytes)) {
    mLanguageDict = std::move(*table);
    mIsInited = true;
    return true;
  }
  ReadTable(bytes);
  mIsInited = true;
  return true;
}

bool LanguageUtil::Init(const engine::TextAsset* asset) {
  if (asset == nullptr) throw std::invalid_argument("LanguageUtil.Init: no text asset");
  return Init(std::string_view(asset->bytes()));
}

void LanguageUtil::ReadTable(std::string_view bytes) {
  std::unordered_map<std::string, std::string> table = ParseTable(bytes);
  // The first table read is taken whole, without copying its keys.
  if (mLanguageDict.empty()) {
    mLanguageDict = std::move(table);
    return;
  }
  // Rows read later replace those already held under the same key.
  for (auto& [key, value] : table) mLanguageDict.insert_or_assign(key, std::move(value));
}

std::unordered_map<std::string, std::string> LanguageUtil::ParseTable(std::string_view bytes) {
  std::unordered_map<std::string, std::string> table;
  // A byte-order mark would otherwise stick to the first key.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // A row a line: room for them all at once, so the table does not grow in steps.
  table.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  size_t i = 0;
  const size_t n = bytes.size();
  // Each pass skips control characters, and with them blank lines, then takes one row up to its
  // line end. The unsigned cast keeps UTF-8 bytes from 0x80 up from counting as negative and being
  // skipped.
  while (i < n) {
    while (i < n && static_cast<unsigned char>(bytes[i]) < 32) ++i;
    size_t start = i;
    while (i < n && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    std::string_view line = bytes.substr(start, i - start);
    if (line.empty() || line.starts_with("//")) continue;
    // Leading "=" signs are passed over and a run of them separates only once, while later ones
    // stay in the value: "=a==b=c" gives key "a" and value "b=c".
    size_t k = line.find_first_not_of('=');
    if (k == std::string_view::npos) continue;
    size_t eq = line.find('=', k);
    if (eq == std::string_view::npos) continue;
    size_t v = line.find_first_not_of('=', eq);
    if (v == std::string_view::npos) continue;  // nothing after the "="
    std::string_view key = textutil::Trim(line.substr(k, eq - k));
    if (key.empty()) continue;
    std::string value(textutil::Trim(line.substr(v)));
    ReplaceAllIn(value, "\\n", "\n");
    // Of rows with the same key, the last one wins.
    table.insert_or_assign(std::string(key), std::move(value));
  }
  return table;
}

std::string LanguageUtil::get(std::string_view key) const {
  // Before Init the result is empty, with no warning; only after it does a missing key come back
  // as its own text.
  if (!mIsInited) return {};
  auto it = mLanguageDict.find(std::string(key));
  if (it != mLanguageDict.end()) return it->second;
  engine::Debug::LogWarning("key not found : " + std::string(key));
  return std::string(key);
}

bool LanguageUtil::ContainsKey(std::string_view key) const {
  return mIsInited && mLanguageDict.count(std::string(key)) != 0;
}

std::string LanguageUtil::Get(std::string_view key) { return Instance().get(key); }

std::string LanguageUtil::Get(std::string_view key, const std::vector<std::string>& replaces) {
  return textutil::Format(Get(key), replaces);
}

std::string LanguageUtil::Get(std::string_view key, std::initializer_list<textutil::FormatArg> replaces) {
  return textutil::Format(Get(key), replaces);
}

std::string LanguageUtil::Part(std::string_view key, int splitIndex) {
  std::vector<std::string> parts = textutil::Split(Get(key), ',');
  // splitIndex counts from 0, and one outside the parts gives an empty text.
  if (splitIndex < 0 || splitIndex >= static_cast<int>(parts.size())) return {};
  return parts[static_cast<size_t>(splitIndex)];
}

std::string LanguageUtil::FormatTime(DateTime time, std::string_view format) {
  if (format.empty()) return {};
  std::string out(format);
  if (Has(out, "{YYYY}")) {
    ReplaceAllIn(out, "{YYYY}", std::to_string(time.Year()));
  } else if (Has(out, "{YY}")) {
    // Padding to four digits makes sure there are two to take at position 2: year 987 becomes
    // "0987" and gives "87".
    ReplaceAllIn(out, "{YY}", textutil::PadDigits(time.Year(), 4).substr(2, 2));
  }
  // Placeholders are case-sensitive: {MM} is the month and {mm} the minute.
  Substitute(out, "{MM}", "{M}", time.Month());
  Substitute(out, "{DD}", "{D}", time.Day());
  Substitute(out, "{hh}", "{h}", time.Hour());
  Substitute(out, "{mm}", "{m}", time.Minute());
  Substitute(out, "{ss}", "{s}", time.Second());
  return out;
}

std::string LanguageUtil::FormatTime(int seconds, std::string_view format, bool milliSeconds) {
  if (seconds < 0 || format.empty()) return {};
  int whole = milliSeconds ? seconds / 1000 : seconds;
  int rest_ms = milliSeconds ? seconds % 1000 : 0;
  std::string out(format);
  int remaining = whole;
  // Each unit is taken off only when its placeholder is there.
  auto unit = [&](std::string_view two, std::string_view one, int size) {
    // An absent unit leaves its share to the smaller ones, so the calls must run from days down to
    // seconds. 90061 seconds in "{hh}:{mm}:{ss}" give "25:01:01"; with "{D}" in the format too,
    // the day is 1 and the hour "01".
    if (!Has(out, two) && !Has(out, one)) return;
    int value = size > 0 ? remaining / size : remaining;
    if (size > 0) remaining %= size;
    Substitute(out, two, one, value);
  };
  unit("{DD}", "{D}", 86400);
  unit("{hh}", "{h}", 3600);
  unit("{mm}", "{m}", 60);
  // Size 0 marks the last unit, which takes whatever remains undivided.
  unit("{ss}", "{s}", 0);
  // Shows hundredths of a second: 1234 ms leaves 234, written as "23". Without milliSeconds it is
  // "00".
  ReplaceAllIn(out, "{ms}", textutil::PadDigits(rest_ms / 10, 2));
  return out;
}

std::string LanguageUtil::CompressNumber(int64_t num) {
  std::string text = std::to_string(num);
  if (!Instance().isInited()) return text;  // no unit texts to use
  int level = 0;
  // Divides by 10000 until the text is shorter than six characters, dropping the remainder:
  // 1234567 becomes 123 at level 1.
  while (text.size() >= 6) {
    std::string key = "Common_NumUnit" + std::to_string(level + 1);
    // Get returns the key itself when the unit is missing. Checking before the division keeps the
    // number in step with the last unit found, or whole if there is none.
    if (Get(key) == key) break;  // the lookup has logged the missing key
    num /= 10000;
    ++level;
    text = std::to_string(num);
  }
  if (level == 0) return text;
  return Get("Common_NumUnit" + std::to_string(level), std::vector<std::string>{text});
}

std::string LanguageUtil::getChineseNumber(int number) {
  std::vector<std::string> parts = textutil::Split(Get("Gift_Day"), ',');
  // Numbers count from 1, so 1 gives the first part, as do 0 and below; numbers past the last part
  // are written in digits.
  if (number <= 0) return parts.front();
  if (number > static_cast<int>(parts.size())) return std::to_string(number);
  return parts[static_cast<size_t>(number - 1)];
}

std::string LanguageUtil::FormatNewLine(std::string_view src) { return textutil::ReplaceAll(src, "\\n", "\n"); }
