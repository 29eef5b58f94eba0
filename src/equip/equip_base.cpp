/*
 * Turns attribute pairs into display text through the property table and slides the tabs' item
 * card back to rest. setEquipProperity builds its lines from PropertyName and ValueText, which
 * each look the row up themselves, so a missing table or row shows as an empty name and a plain
 * integer. The text functions keep no state.
 */
#include "equip/equip_base.h"

#include <cmath>

#include "config/proto_manager.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "player/model/equip_team.h"
#include "uikit/tweens.h"

namespace {

const ProperityConfigData* Property(int type) {
  auto* table = ProtoManager::Instance().getProto<ProperityConfig>();
  return table ? table->getProperity(type) : nullptr;
}

}  // namespace

std::string EquipBase::getProperity(float h, int value) { return EquipTeam::getProperity(h, value); }

std::string EquipBase::PropertyName(int type) {
  const ProperityConfigData* row = Property(type);
  return row ? row->properityName : std::string();
}

std::string EquipBase::ValueText(int type, int value) {
  const ProperityConfigData* row = Property(type);
  // A percentage value of 1250 is passed as 12.5 together with the raw 1250, because getProperity
  // picks the number of decimals from the raw value.
  if (row && row->properityPercentage != 0)
    return LanguageUtil::Get("EquipProps_PropsValue0",
                             std::vector<std::string>{getProperity(static_cast<float>(value) * 0.01f, value)});
  return std::to_string(value);
}

InfoData EquipBase::setEquipProperity(const std::vector<AttrPair>& l1, bool containZero) {
  InfoData data;
  bool movedUp = false;
  for (size_t i = 0; i < l1.size() && i < 2; ++i) {
    const AttrPair& pair = l1[i];
    std::string name = PropertyName(pair.type) + ":";
    std::string value = ValueText(pair.type, pair.value);
    if (i == 0) {
      if (pair.value != 0 || containZero) {
        data.mPropety1 = std::move(name);
        data.mValue1 = std::move(value);
        data.mPropety2.reset();
        data.mValue2.reset();
      } else {
        data.mPropety1.reset();
        data.mValue1.reset();
        // With containZero false, pairs worth 0 and 50 put the 50 on the first line and leave the
        // second unset.
        movedUp = true;
      }
      continue;
    }
    if (!containZero && pair.value == 0) continue;
    if (movedUp) {
      data.mPropety1 = std::move(name);
      data.mValue1 = std::move(value);
      data.mPropety2.reset();
      data.mValue2.reset();
    } else {
      data.mPropety2 = std::move(name);
      data.mValue2 = std::move(value);
    }
  }
  return data;
}

void EquipBase::RestCardHolder() {
  // Only x is tested, and an offset of up to 20 either way counts as at rest.
  if (!mTransItemCard || std::fabs(mTransItemCard->localPosition().x) <= 20) return;
  uikit::TweenPosition::Begin(mTransItemCard->gameObject(), 0.3f, {0, mFloatHeight, 0});
}
