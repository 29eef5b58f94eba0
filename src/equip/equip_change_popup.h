#pragma once
// One equipment part of one team position as a slot (card, level, refine
// stars, advance mark, lock), and the change list that offers the bag's
// candidates for a part and sends the wear request for the one picked. The
// server applies the change; the screens below redraw on its event.
#include <functional>
#include <string>
#include <vector>

#include "config/tables/equip.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"
#include "widgets/render/ui_sprites.h"

enum class HeroBagType : int { Equip = 1, Token = 2 };

class EquiPLevelShow : public engine::Behaviour {
 public:
  static constexpr const char* mKeyUnlock = "EQUIP_UNLOCK";

  EquiPLevelShow();
  EquiPLevelShow(const EquiPLevelShow& o);

  engine::Ref<uikit::UISprite> spriteBg;
  engine::Ref<UISprites> mSpriteStar;
  engine::Ref<uikit::UISprite> canEvo;
  engine::Ref<uikit::UILabel> labelLevel;
  engine::Ref<uikit::UILabel> mLabelName;
  engine::Ref<engine::GameObject> mLock, mGoHave, mGoNone;

  void onInitEquip(int teamPos, int index);
  void onRefresh();
  void OnClick();

  bool stateNull() const { return mStateNull; }
  ItemCard* card() const { return mItemCard.get(); }
  // Whether the bag holds a piece of part `part` that nobody wears.
  static bool HasFreePiece(int part);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int mTeamPos = -1;
  int mIndex = -1;
  bool mStateNull = true;
  int limitLevel = -1;
  engine::Ref<ItemCard> mItemCard;
};

class EquipListGrids;
using EquipChangeClickDelegate = std::function<void(EquipListGrids*)>;
using EquipCompareDeletate = std::function<void(EquipListGrids*)>;

class EquipListGrids : public engine::Behaviour {
 public:
  EquipListGrids() = default;
  EquipListGrids(const EquipListGrids&) = default;

  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<uikit::UILabel> EquipName, EquipUser, eLevel, mLabelPropety1, mLabelPropety2, mLabelBtn;
  engine::Ref<engine::GameObject> buttonEquip;
  EquipChangeClickDelegate EquipChangeClick;
  EquipCompareDeletate EquipCompare;

  void InitInfo(int index, int teamPos, const module_props::PBPropsGrid2& prop, HeroBagType type);
  void onSetPropety(const std::vector<AttrPair>& attrs);
  void OnWearTap();

  int mPackPos = 0;
  int mEquipTeamPos = -1;
  int mEquipHeroPos = 1;
  ItemCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<ItemCard> mCard;
};

class EquipChangePopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/EquipChangePopup";
  static constexpr int NumPerColumn = 1000;
  // Frames after the list starts before the detail screen's template is built, clear of the
  // frames that make the list.
  static constexpr int kDetailAheadFrames = 4;
  // The frame's height; the first entry's middle (an entry is 150 high) below its title bar.
  static constexpr int kFrameWidth = 580;
  static constexpr int kFrameHeight = 600;
  static constexpr float kFirstRowY = 160.0f;
  static constexpr float kRowStep = 160.0f;

  EquipChangePopup() = default;
  EquipChangePopup(const EquipChangePopup&) = default;

  engine::Ref<engine::GameObject> mGoEquipGrids;
  engine::Ref<engine::Transform> mTransRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "EquipChangePopup"; }

  // The list order: free pieces first, then higher colour, higher level, higher id.
  static bool Before(const module_props::PBPropsGrid2& a, const module_props::PBPropsGrid2& b, HeroBagType type);
  const std::vector<module_props::PBPropsGrid2>& candidates() const { return mSelEquips; }
  const std::vector<engine::Ref<EquipListGrids>>& rows() const { return mRows; }
  void onEquipClick(EquipListGrids* entry);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void SelectEquip();
  void CreateGrids(int page, int isRight, float havedelay);
  void Close();
  static engine::Coroutine PrepareDetailAhead();

  int mCurrentPage = 1;
  HeroBagType mItemType = HeroBagType::Equip;
  std::vector<module_props::PBPropsGrid2> mSelEquips;
  std::vector<engine::Ref<EquipListGrids>> mRows;
  int mUserTeamPos = -1;
  int mEquipIndex = 1;
};
