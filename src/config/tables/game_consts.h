#pragma once
// Fixed game numbers and texts, row and grid layout positions, the quality
// colours, currency icons and names, and hexadecimal text to bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "props/module_props.pb.h"

class GameConsts {
 public:
  static constexpr int battle_win_army_unlock_show_level = 10;
  static constexpr int player_name_chars = 12;
  // What the name inputs of role creation, renaming and the guild screens refuse.
  static constexpr std::array<std::string_view, 7> invalid_name_chars = {"%", "/", "\\", "*", ".", "+", "-"};
  static constexpr int default_hero_res = 1;
  static constexpr int sweep_card_id = 20805;
  static constexpr int shop_open_level = 4;
  static constexpr int guild_unlock_level = 29;
  static constexpr std::string_view multi_sign = "\xC3\x97";  // written before a count
  static constexpr engine::Color npc_hero_sketch_color{0.2f, 0.2f, 0.2f, 1.0f};
  static constexpr float npc_hero_sketch_brighten = 0.9f;
};

class PositionCalc {
 public:
  // `num` values `interval` apart, centred on `center`.
  static std::vector<float> calcPositions(float center, int num, float interval);
  // Rows of `countPerLine` running down from y = 0, each centred as if full.
  static std::vector<engine::Vector3> calcMutiLinePos(int countPerLine, int countTotal, engine::Vector2 size);
  // Positions of `count` items appended to a grid that holds `start` already.
  static std::vector<engine::Vector3> calcMutiLinePosByIndex(int countPerLine, int start, int count,
                                                             engine::Vector2 size);
};

class GetCardColor {
 public:
  enum class ColorType : int32_t { write = 1, green = 2, blue = 3, purple = 4, orange = 5, red = 6 };

  static constexpr float divide255 = 1.0f / 255.0f;
  static constexpr engine::Color _ColorWrite{233 * divide255, 208 * divide255, 191 * divide255, 1};
  static constexpr engine::Color _ColorGreen{0 * divide255, 128 * divide255, 15 * divide255, 1};
  static constexpr engine::Color _ColorBlue{0 * divide255, 96 * divide255, 255 * divide255, 1};
  static constexpr engine::Color _ColorPurple{174 * divide255, 0 * divide255, 206 * divide255, 1};
  static constexpr engine::Color _ColorOrange{198 * divide255, 79 * divide255, 0 * divide255, 1};
  static constexpr engine::Color _ColorRed{255 * divide255, 0 * divide255, 0 * divide255, 1};

  // The type's colour; grey for a value outside the table.
  static engine::Color GetCardColorByType(ColorType type);
  // The colour of type 1 to 6; the `write` colour for any other index.
  static engine::Color GetCardColorByIndex(int index);
};

class ConsumeIcon {
 public:
  // The small icon of the item with that id, or "" when the item table has none.
  static std::string getIconNameByItem(int propsId);
  static std::string getIconName(int type) { return getIconNameByItem(type); }
  static std::string getIconName(module_props::ENumericalValueType type) { return getIconNameByItem(type); }
  // The currency's name from the text table, or "" for a value type without one.
  static std::string getConsumeName(module_props::ENumericalValueType type);
  static std::string getConsumeName(int type);
  // The text key of a value type's name, or "" (no lookup) for the others.
  static std::string_view consumeNameKey(int type);
};

class BinaryConventer {
 public:
  static constexpr std::string_view chars = "0123456789abcdef";
  // Two hexadecimal digits per byte, either case; none for an odd length or a
  // character that is not a digit.
  static std::optional<std::vector<uint8_t>> getBytesFromHex(std::string_view hex);
};
