/*
 * Computes layout positions, maps quality numbers to colours and turns currency types into icon
 * and text names. The functions keep no state of their own; icons come from the ItemConfig wrapper
 * and names from LanguageUtil, so both must be loaded before those lookups can find anything.
 * Unknown input mostly yields a fallback value such as an empty string, an empty list or a default
 * colour.
 */
#include "config/tables/game_consts.h"

#include "codec/hex.h"
#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "core/language_util.h"

std::vector<float> PositionCalc::calcPositions(float center, int num, float interval) {
  std::vector<float> positions;
  // Offsets run from -(num - 1) / 2 to +(num - 1) / 2 steps. Four values 10 apart around 0 use
  // -1.5, -0.5, 0.5 and 1.5, giving -15, -5, 5, 15. A num of zero or less skips the loop.
  for (int i = 0; i < num; ++i)
    positions.push_back(center + interval * (static_cast<float>(i) - static_cast<float>(num - 1) * 0.5f));
  return positions;
}

std::vector<engine::Vector3> PositionCalc::calcMutiLinePos(int countPerLine, int countTotal, engine::Vector2 size) {
  return calcMutiLinePosByIndex(countPerLine, 0, countTotal, size);
}

std::vector<engine::Vector3> PositionCalc::calcMutiLinePosByIndex(int countPerLine, int start, int count,
                                                                  engine::Vector2 size) {
  std::vector<engine::Vector3> positions;
  // Also keeps the division and remainder below from dividing by zero.
  if (countPerLine <= 0) return positions;  // no row can hold an item
  for (int i = 0; i < count; ++i) {
    // Numbering continues from the items already placed. With 3 per line and start 3, the first
    // new item has index 3, so row 1, column 0; at size 100 by 50 that is (-100, -50).
    int index = start + i;
    int row = index / countPerLine;
    int column = index % countPerLine;
    positions.emplace_back(size.x * (static_cast<float>(column) - static_cast<float>(countPerLine - 1) * 0.5f),
                           -size.y * static_cast<float>(row), 0.0f);
  }
  return positions;
}

engine::Color GetCardColor::GetCardColorByType(ColorType type) {
  switch (type) {
    case ColorType::write: return _ColorWrite;
    case ColorType::green: return _ColorGreen;
    case ColorType::blue: return _ColorBlue;
    case ColorType::purple: return _ColorPurple;
    case ColorType::orange: return _ColorOrange;
    case ColorType::red: return _ColorRed;
  }
  // Reached when a number cast to ColorType matches no enumerator.
  return engine::Color::grey();
}

engine::Color GetCardColor::GetCardColorByIndex(int index) {
  // Checked before the cast, so 0 or 7 gives the `write` colour and never reaches the grey
  // fallback.
  if (index < 1 || index > 6) return _ColorWrite;
  return GetCardColorByType(static_cast<ColorType>(index));
}

std::string ConsumeIcon::getIconNameByItem(int propsId) {
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  // A missing wrapper and a missing item row end the same way, as an empty name.
  const ItemConfigData* item = items ? items->getItemConfigData(propsId) : nullptr;
  return item ? item->ItemResSmall : std::string();
}

std::string_view ConsumeIcon::consumeNameKey(int type) {
  using namespace module_props;
  switch (type) {
    case NUMERICAL_SILVER: return "Common_Value_Silver";
    case NUMERICAL_GOLD:
    // Bound gold shares the text of plain gold.
    case NUMERICAL_BIND_GOLD: return "Common_Value_Gold";
    case NUMERICAL_ENERGY: return "Common_Value_Tili";
    case NUMERICAL_HERO_SOUL_X: return "Common_Value_SoulX";
    case NUMERICAL_GOLD_VOLUME: return "Common_Value_GoldVol";
    case NUMERICAL_HONOUR: return "Common_Value_Honour";
    case NUMERICAL_GUILD_CONTRIBUTION: return "Common_Value_Contribution";
    case NUMERICAL_XINJI_EXP: return "Common_Value_XinJi";
    case NUMERICAL_WEIWANG: return "Common_Value_Prestige";
    default: return {};
  }
}

std::string ConsumeIcon::getConsumeName(int type) {
  std::string_view key = consumeNameKey(type);
  return key.empty() ? std::string() : LanguageUtil::Get(key);
}

std::string ConsumeIcon::getConsumeName(module_props::ENumericalValueType type) {
  // The cast selects the int overload; without it this function would call itself forever.
  return getConsumeName(static_cast<int>(type));
}

std::optional<std::vector<uint8_t>> BinaryConventer::getBytesFromHex(std::string_view hex) { return codec::FromHex(hex); }
