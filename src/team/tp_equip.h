#pragma once
// The equipment tab of the team screen: what the hero of one team position
// wears (four equipment slots and two keepsake slots as cards and as rows of
// a scrolling list with name, bonuses and a hint), with one-click wear,
// one-click strengthening, resonance and the fashion button. The row widget
// also shows the gem sockets of the jewel tab. The server makes every change;
// the tab sends requests and redraws from the player state.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/equip.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "hero/module_hero.pb.h"
#include "props/module_props.pb.h"
#include "team/hero_team_base.h"
#include "team/keepsake_slot.h"
#include "uikit/ui_label.h"
#include "widgets/cards/item_card.h"

class EquiPLevelShow;

class TpEquipDragItem : public engine::Behaviour {
 public:
  enum class EquipType : int { None = 0, Equip = 1, Token = 2, Jewel = 3 };

  TpEquipDragItem();
  TpEquipDragItem(const TpEquipDragItem& o);

  EquipType mType = EquipType::Equip;
  engine::Ref<engine::GameObject> mGoLock, mGoDrag, mGoUpTip, mGoCanEquip;
  engine::Ref<engine::Transform> mTranItem;
  engine::Ref<uikit::UILabel> mLabelName, mLabelProty1, mLabelValue1, mLabelProty2, mLabelValue2, mLabelTip,
      mLabelClick;

  void onInitEquip(EquipType type, int teamPos, int index);
  void onInitEquip(int teamPos, int index) { onInitEquip(EquipType::Equip, teamPos, index); }
  void onRefresh();
  void OnClick();
  void OnPress(bool isPress);
  void OnDrag(engine::Vector2 delta);

  int getLimitLevel() const;
  void onSetNullInfo(bool unLock, bool canWear);
  static bool onCheckPos(int index);
  static bool onCheckTokenPos(int index);
  // A percentage in hundredths with as few decimals as it needs, else the integer.
  static std::string calcValue(bool isPercent, int value);
  static int onGetItemIdByIndex(int index);

  int teamPos() const { return mTeamPos; }
  int index() const { return mIndex; }
  bool locked() const { return limitLevel > currentLevel; }
  const std::optional<module_props::PBPropsGrid2>& held() const { return props; }
  ItemCard* card() const { return mItemCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void ShowAttrs(const std::vector<AttrPair>& attrs);

  std::optional<module_props::PBPropsGrid2> props;
  int mTeamPos = -1;
  int mIndex = -1;
  int limitLevel = 0;
  int currentLevel = 0;
  engine::Ref<ItemCard> mItemCard;
};

class TpEquip : public HeroTeamBase, public IMsgHandler {
 public:
  static constexpr float mDisHeight = -105.0f;
  static constexpr int kRows = 6;

  TpEquip() { mType = tpType::tPequip; }
  TpEquip(const TpEquip& o);
  ~TpEquip() override;

  engine::Ref<engine::GameObject> mTpPanel, mTpDragPanel;
  engine::Ref<engine::GameObject> mBtnUpAll, mBtnResonate, mBtnFashion, mBtnEquipAll;
  engine::Ref<engine::GameObject> mEquipProto;
  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<TpTokenShow> mToken1, mToken2;
  std::vector<engine::Ref<EquiPLevelShow>> mEquips;
  std::vector<engine::Ref<engine::GameObject>> mGoRedDots;

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void onRefreshInfos() override {}
  void onRefreshStatus(const TeamPosStatus& status) override;

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "TpEquip"; }

  void onClickEquipAll(engine::GameObject* go = nullptr);
  void onClickUp(engine::GameObject* go = nullptr);
  void onClickResonate(engine::GameObject* go = nullptr);
  void onClickFashion(engine::GameObject* go = nullptr);
  void onClickJoin(engine::GameObject* go = nullptr);

  // The free piece of slot k to wear (best colour, then strengthening level), or none.
  std::optional<module_hero::PBHeroPropsPos> getPropsPos(int index) const;
  // -1 nothing worn (or a worn piece missing), 1 some piece below the role's level, else 0.
  int onCheckCanUp() const;
  static bool EquipSortbyColor(const module_props::PBPropsGrid2& p1, const module_props::PBPropsGrid2& p2);
  static bool EquipSortbyLevel(const module_props::PBPropsGrid2& p1, const module_props::PBPropsGrid2& p2);

  const std::vector<engine::Ref<TpEquipDragItem>>& rows() const { return mDragItems; }
  int teamPos() const { return mTeamPos; }
  int packPos() const { return mPackPos; }

  // The hidden template the team screen's tab manager copies.
  static TpEquip* BuildTemplate(engine::GameObject* parent);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onInitProto();
  void onInitTokens();
  void onInitEquip();

  int mPackPos = -1;
  int mTeamPos = -1;
  bool isFirst = true;
  std::vector<engine::Ref<TpEquipDragItem>> mDragItems;
};

namespace team_tabs {
// Whether the tab is the one the manager shows (the others are scaled to zero).
bool IsShown(const engine::Component* tab);
// A vertical list w x h hanging from `top` (its top centre) whose child "Content" scrolls; it
// takes the presses and drags its rows pass on.
engine::GameObject* ScrollList(const char* name, engine::GameObject* parent, engine::Vector3 top, int w, int h);
// A part of a tab put at `depth`: its widgets rebased there and, when it is a panel, the panel too
// (a tab's panels draw above the screen's own, whatever depth the screen was opened at).
void SetPartDepth(engine::GameObject* part, int depth);
// The hidden slot row template under `content`, passing its drags to `drag`.
TpEquipDragItem* RowTemplate(engine::GameObject* content, engine::GameObject* drag);
// A caption button of the tabs.
engine::GameObject* TabButton(const char* name, engine::GameObject* parent, engine::Vector3 pos, const char* key);
// Whether a position's worn pieces can be strengthened at once: -1 without
// pieces (or with a piece the bag lacks), 1 when one is below the role's
// level, 0 when all have reached it.
int CanUpAll(int teamPos);
// Sends the one-click strengthening for a position, or toasts why not.
void UpAll(int teamPos);
// The resonance screen of a position once it wears all four pieces, else a toast.
void Resonate(int teamPos);
}  // namespace team_tabs
