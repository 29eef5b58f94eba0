/*
 * Draws one keepsake slot from the player's level, the team and the pack, and answers taps
 * according to what was drawn. onInitToken stores which slot this is and calls onRefresh, which
 * picks a locked, empty or worn look and records in mStateNull whether a keepsake was found.
 * OnClick reads that record to choose a popup, so a refresh has to follow a change in the team for
 * taps to match. A second behaviour hands presses and drags up to an ancestor object.
 */
#include "team/keepsake_slot.h"

#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/tables/module_unlock.h"
#include "core/language_util.h"
#include "equip/equip_change_popup.h"
#include "equip/equip_widgets.h"
#include "engine/transform.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"

namespace {

constexpr int kKeepsakeCardDepth = 7;

void ShowGo(const engine::Ref<engine::GameObject>& go, bool on) { equip_ui::Show(go.get(), on); }

template <class W>
void ShowWidget(const engine::Ref<W>& w, bool on) {
  if (w) w->gameObject()->SetActive(on);
}

}  // namespace

TpTokenShow::TpTokenShow() { RegisterMethod("OnClick", &TpTokenShow::OnClick); }

// The copy takes the prefab's parts but not the run-time state: Init is false again and there is
// no card, so a clone looks up its unlock level and makes its own card.
TpTokenShow::TpTokenShow(const TpTokenShow& o)
    : engine::Behaviour(o),
      spriteBg(o.spriteBg),
      labelLevel(o.labelLevel),
      mLabelName(o.mLabelName),
      mLabelUnlockLevel(o.mLabelUnlockLevel),
      mGoHave(o.mGoHave),
      mGoNone(o.mGoNone),
      mGoLock(o.mGoLock) {
  RegisterMethod("OnClick", &TpTokenShow::OnClick);
}

void TpTokenShow::VisitRefs(engine::RefVisitor& v) {
  v.Visit(spriteBg);
  v.Visit(labelLevel);
  v.Visit(mLabelName);
  v.Visit(mLabelUnlockLevel);
  v.Visit(mGoHave);
  v.Visit(mGoNone);
  v.Visit(mGoLock);
  v.Visit(mItemCard);
}

// May be called again to point the slot at another position: the unlock level is looked up on the
// first call only, while position and index are replaced each time. Without the unlock table,
// limitLevel keeps its default of 7.
void TpTokenShow::onInitToken(int teamPos, int index) {
  if (!Init) {
    Init = true;
    if (auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>())
      limitLevel = unlocks->GetModuleUnlock(kUnlockKey)->openlevel();
  }
  mTeamPos = teamPos;
  mIndex = index;
  onRefresh();
}

void TpTokenShow::onRefresh() {
  const PlayerData& p = PlayerData::Instance();
  const bool locked = p.level < limitLevel;
  ShowGo(mGoLock, locked);
  const int pos = p.equipTeam ? p.equipTeam->getTokenPackPosAtTeamPos(mTeamPos, mIndex) : -1;
  // A negative pos, as when there is no team, counts as an empty slot without asking the pack.
  const module_props::PBPropsGrid2* grid = pos >= 0 ? PackData::Instance().GetPropByPos(pos) : nullptr;
  mStateNull = grid == nullptr;
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), kKeepsakeCardDepth);
  // The empty and locked slots show the slot's own placeholder art.
  const int placeholder = -(mIndex + 5);
  if (locked) {
    ShowWidget(spriteBg, false);
    // Index 1 gives -(1 + 5) = -6 and index 2 gives -7.
    if (mItemCard) mItemCard->set_ItemId(placeholder);
    ShowGo(mGoHave, false);
    ShowGo(mGoNone, false);
    equip_ui::SetText(mLabelName.get(), "");
    equip_ui::SetText(mLabelUnlockLevel.get(),
                      LanguageUtil::Get("Common_Unlock", std::vector<std::string>{std::to_string(limitLevel)}));
    return;
  }
  equip_ui::SetText(mLabelUnlockLevel.get(), "");
  if (!grid) {
    ShowWidget(spriteBg, false);
    ShowWidget(labelLevel, false);
    if (mItemCard) mItemCard->set_ItemId(placeholder);
    const bool spare = checkEquipPos(PackData::Instance().getTokenpkgInfoByPos(mIndex));
    ShowGo(mGoHave, spare);
    ShowGo(mGoNone, !spare);
    equip_ui::SetText(mLabelName.get(), "");
    return;
  }
  const auto& info = grid->props().props_info();
  ShowGo(mGoHave, false);
  ShowGo(mGoNone, false);
  if (mItemCard) {
    equip_ui::ShowByScale(mItemCard->gameObject(), true);
    mItemCard->set_ItemId(info.props_info_id());
  }
  ShowWidget(spriteBg, true);
  ShowWidget(labelLevel, true);
  equip_ui::SetText(labelLevel.get(), std::to_string(info.props_param1()));
  equip_ui::ShowItemName(mLabelName.get(), info.props_info_id());
}

// Stops at the first grid that no team position wears. Null entries are skipped, an empty list
// gives false, and without a team one non-null grid is enough for true.
bool TpTokenShow::checkEquipPos(const GridRecords& list) {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  for (const ConstGridPtr& grid : list)
    if (grid && (!team || team->getTokenTeamPosAtPackPos(grid->pos()) < 0)) return true;
  return false;
}

bool TpTokenShow::onCheckPos(int index) { return checkEquipPos(PackData::Instance().getTokenpkgInfoByPos(index)); }

void TpTokenShow::OnClick() {
  if (PlayerData::Instance().level < limitLevel) return;
  auto bundle = std::make_shared<Bundle>();
  if (mStateNull) {
    // Asks the pack again instead of relying on the sign drawn by onRefresh, since its contents
    // may have changed in between.
    if (onCheckPos(mIndex)) {
      bundle->setValue("teamPos", mTeamPos);
      bundle->setValue("index", mIndex);
      bundle->setValue("type", static_cast<int>(HeroBagType::Token));
      PanelManager::Instance().ShowPopup(EquipChangePopup::kPath, bundle);
    } else {
      bundle->setValue("item_id", mIndex == 1 ? 401 : 402);
      PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
    }
    return;
  }
  bundle->setValue("TeamPos", mTeamPos);
  bundle->setValue("TokenIndex", mIndex);
  PanelManager::Instance().ShowPopup("panels/TokenPopup", bundle);
}

TokenAddItem::TokenAddItem() {
  RegisterMethod("OnPress", &TokenAddItem::OnPress);
  RegisterMethod("OnDrag", &TokenAddItem::OnDrag);
}

TokenAddItem::TokenAddItem(const TokenAddItem& o) : engine::Behaviour(o) {
  RegisterMethod("OnPress", &TokenAddItem::OnPress);
  RegisterMethod("OnDrag", &TokenAddItem::OnDrag);
}

// The result is kept, so the object must already sit in its final place in the hierarchy at the
// first press or drag. If the parents run out before four steps, nothing is kept, null is returned
// and the next call walks again.
engine::GameObject* TokenAddItem::dragRoot() {
  if (mDragRoot) return mDragRoot.get();
  engine::Transform* t = transform();
  for (int i = 0; i < kLevelsUp && t; ++i) t = t->parent();
  if (t) mDragRoot = t->gameObject();
  return mDragRoot.get();
}

void TokenAddItem::OnPress(bool isPressed) {
  if (engine::GameObject* root = dragRoot()) root->SendMessage("OnPress", isPressed);
}

void TokenAddItem::OnDrag(engine::Vector2 delta) {
  if (engine::GameObject* root = dragRoot()) root->SendMessage("OnDrag", delta);
}
