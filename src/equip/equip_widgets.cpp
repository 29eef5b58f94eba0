/*
 * Null-tolerant helpers that the equipment screens call to place cards, fill labels and drive the
 * tutorial. Each acts at once on the objects passed in and keeps no state of its own; names and
 * colours come from the item table, phrases from the language table. A missing widget is skipped,
 * so callers can hand over optional references without testing them first.
 */
#include "equip/equip_widgets.h"

#include "config/proto_manager.h"
#include "core/language_util.h"
#include "equip/equip_base.h"
#include "config/tables/item.h"
#include "engine/debug.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace equip_ui {

// The parent is tested before the card is made, so a call without one leaves no stray card in the
// scene.
ItemCard* PlaceItemCard(ItemCard::CardSize size, engine::Transform* parent, int depth, float scale) {
  if (!parent) return nullptr;
  ItemCard* card = ItemCard::createItemCard(size);
  if (!card) {
    engine::Debug::LogError("equipment: no item card prefab");
    return nullptr;
  }
  engine::Transform* t = card->transform();
  t->SetParent(parent, false);
  t->set_localPosition(engine::Vector3::zero());
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale({scale, scale, scale});
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), depth);
  return card;
}

void Show(engine::GameObject* go, bool visible) {
  if (go) go->SetActive(visible);
}

// The active flag is not touched here, so an object hidden this way by a caller must also be shown
// again this way.
void ShowByScale(engine::GameObject* go, bool visible) {
  if (go) go->transform()->set_localScale(visible ? engine::Vector3::one() : engine::Vector3::zero());
}

void SetText(uikit::UILabel* label, const std::string& text) {
  if (label) label->set_text(text);
}

// The result tells whether the item row exists, not whether text was written: a known id with a
// null label still returns true.
bool ShowItemName(uikit::UILabel* label, int itemId) {
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(itemId) : nullptr;
  if (!row) return false;
  if (label) {
    label->set_text(row->ItemName);
    label->set_color(ConstDefine::GetColor(row->ItemColor));
  }
  return true;
}

std::string NumOfNum(int a, int b) {
  return LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(a), std::to_string(b)});
}

// Missing entries are written as empty text, which wipes what an earlier equipment left in the
// same labels.
void ShowInfoLines(const InfoData& d, uikit::UILabel* n1, uikit::UILabel* v1, uikit::UILabel* n2, uikit::UILabel* v2) {
  SetText(n1, d.mPropety1.value_or(""));
  SetText(v1, d.mValue1.value_or(""));
  SetText(n2, d.mPropety2.value_or(""));
  SetText(v2, d.mValue2.value_or(""));
}

}  // namespace equip_ui

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "ui/overlay/toasts.h"

namespace equip_ui {

void GuideNext() {
  GuideManager* guide = GuideManager::Instance();
  if (guide && guide->IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

void GuideKey(engine::GameObject* go, const std::string& key) {
  if (go) ButtonBase::Creat(go, key);
}


}  // namespace equip_ui
