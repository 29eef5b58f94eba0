/*
 * Turns member positions into localised names and colours, and measures and parses the text typed
 * into guild inputs.
 */
#include "guild/guild_constant.h"

#include <cctype>

#include "core/language_util.h"
#include "utf16/utf16.h"
#include "widgets/controls/ui_input_restrict.h"

// An unknown position, E_GUILD_MEMBER_NONE included, reads as a common member.
std::string GuildConstant::GetGuildPosition(int pos) {
  switch (pos) {
    case E_GUILD_MEMBER_LEADER: return LanguageUtil::Get("Guild_Position_Leader");
    case E_GUILD_MEMBER_ELDER: return LanguageUtil::Get("Guild_Position_Elder");
    default: return LanguageUtil::Get("Guild_Position_Common");
  }
}

engine::Color GuildConstant::GetGuildPositionColor(int pos) {
  if (pos == E_GUILD_MEMBER_LEADER || pos == E_GUILD_MEMBER_ELDER) return {1, 1, 0, 1};
  return {1, 1, 1, 1};
}

namespace guild_text {

int WidthUnits(std::string_view text) { return UIInputRestrict::UnicodeBytes(text); }

int Characters(std::string_view text) { return static_cast<int>(utf16::Widen(text).size()); }

std::optional<uint32_t> ParseUInt(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // One plus sign is accepted, but not alone: "+7" gives 7, while "+" and "++7" give none.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return std::nullopt;
  uint64_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Checking after each digit keeps the 64-bit value from ever wrapping, however long the text
    // is: 4294967295 passes and 4294967296 gives none.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace guild_text
