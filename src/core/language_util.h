#pragma once
// The client's own texts: one table of key=value lines, read once at start-up
// and looked up by key from every screen. Also formats texts with arguments,
// dates and durations with a small placeholder language ("{YYYY}", "{hh}",
// ...), shortens large numbers with the table's unit texts, and turns small
// numbers into the table's numeral words.
//
// "No text" is an empty string: lookups before Init, and formats that have no
// result (a negative duration, an empty format).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/date_time.h"
#include "core/singleton.h"
#include "core/textutil/cs_format.h"
#include "engine/text_asset.h"

class LanguageUtil : public Singleton<LanguageUtil> {
 public:
  // Reads the table from the text asset's bytes (UTF-8). False, with the first
  // table kept, when a table was already read.
  bool Init(std::string_view bytes);
  // The text asset that the start-up object holds; a missing asset throws
  // std::invalid_argument (the start-up guards the call).
  bool Init(const engine::TextAsset* asset);
  bool isInited() const { return mIsInited; }

  // The text of `key`; the key itself, with the warning "key not found : <key>",
  // when the table lacks it; no text before Init.
  std::string get(std::string_view key) const;
  bool ContainsKey(std::string_view key) const;

  static std::string Get(std::string_view key);
  // The text used as a composite format ("{0}", "{1}", ...).
  static std::string Get(std::string_view key, const std::vector<std::string>& replaces);
  static std::string Get(std::string_view key, std::initializer_list<textutil::FormatArg> replaces);
  // One comma-separated part of the text; no text for a position outside the
  // parts. A template, so that a braced number, Get(key, {5}), is never taken for
  // a position: compilers differ on which overload a braced scalar picks, and here
  // it is always the format argument.
  template <class Index>
    requires std::is_convertible_v<Index, int>
  static std::string Get(std::string_view key, Index splitIndex) {
    return Part(key, static_cast<int>(splitIndex));
  }

  // "{YYYY}"/"{YY}", "{MM}"/"{M}", "{DD}"/"{D}", "{hh}"/"{h}", "{mm}"/"{m}", "{ss}"/"{s}".
  static std::string FormatTime(DateTime time, std::string_view format);
  // A duration with "{DD}"/"{D}", "{hh}"/"{h}", "{mm}"/"{m}", "{ss}"/"{s}" and "{ms}"
  // (hundredths); a unit whose placeholder is absent is carried by the next smaller one.
  static std::string FormatTime(int seconds, std::string_view format, bool milliSeconds = false);

  // 123456 -> the "Common_NumUnit1" text with "12"; each level divides by 10000.
  static std::string CompressNumber(int64_t num);
  static std::string CompressNumber(int32_t num) { return CompressNumber(static_cast<int64_t>(num)); }
  static std::string CompressNumber(uint32_t num) { return CompressNumber(static_cast<int64_t>(num)); }
  static std::string CompressNumber(uint64_t num) { return CompressNumber(static_cast<int64_t>(num)); }

  // The numeral word of "Gift_Day" for 1, 2, ...; the first for 0 or less,
  // the plain number past the last word.
  static std::string getChineseNumber(int number);

  // Every backslash-n pair replaced by a line feed.
  static std::string FormatNewLine(std::string_view src);

  // The table format, for the other text files written in it: "key = value"
  // lines split at the first "=" and trimmed, "//" lines and lines without
  // both sides skipped, backslash-n a line feed, a later key replacing an earlier.
  static std::unordered_map<std::string, std::string> ParseTable(std::string_view bytes);

 private:
  static std::string Part(std::string_view key, int splitIndex);
  void ReadTable(std::string_view bytes);

  bool mIsInited = false;
  std::unordered_map<std::string, std::string> mLanguageDict;
};
