#pragma once
// The item widgets' prefabs, built in code as the art lays them out: the
// item slot ("widgets/ItemSlot": a 110 x 110 touch area, the card
// placeholder "Item", the name under it, the hidden count badge "Number"
// and soul mark "Soul"), the shared description bubble
// ("panels/ItemTipsNode"), the reward strip ("widgets/RewardCtrl": a
// clipped row with its template slot, bubble and shift buttons) and the
// talk bubble ("widgets/TalkPop"). The HUD's prefab registration registers
// them.
#include "engine/transform.h"
#include "ui/items/item_ctrl_base.h"

namespace ItemPrefabs {

inline constexpr const char* kItemSlot = "widgets/ItemSlot";
inline constexpr const char* kRewardCtrl = "widgets/RewardCtrl";
inline constexpr const char* kTalkPop = "widgets/TalkPop";

void Register();
// A copy of a registered prefab under `parent` (null, logged, when missing).
engine::GameObject* Create(const char* path, engine::Transform* parent);

}  // namespace ItemPrefabs
