#pragma once
// The gem tab of the team screen: the gem sockets of one team position (each
// locked until its role level, empty with a sign of whether a gem could go
// in, or holding a gem with its level) beside a row per socket, and the ways
// to gem composing, the bag's gem page and the gem shop.
#include <optional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "props/module_props.pb.h"
#include "team/hero_team_base.h"
#include "team/tp_equip.h"
#include "uikit/ui_label.h"
#include "widgets/cards/item_card.h"

class TpJewelShow : public engine::Behaviour {
 public:
  static constexpr const char* mKeyUnlock = "JEWEL_UNLOCK_POS";

  TpJewelShow();
  TpJewelShow(const TpJewelShow& o);

  engine::Ref<engine::GameObject> levelGo, mLock, mGoHave, mGoNone;
  engine::Ref<uikit::UILabel> labelLevel;

  void onInitEquip(int teamPos, int index);
  void onRefresh();
  void OnClick();

  bool stateNull() const { return mStateNull; }
  int unlockLevel() const { return limitLevel; }
  ItemCard* card() const { return mItemCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int mTeamPos = -1;
  int mIndex = -1;
  bool mStateNull = true;
  int limitLevel = -1;
  int mCurLevel = -1;
  bool mUnlockRead = false;
  engine::Ref<ItemCard> mItemCard;
  std::optional<module_props::PBPropsGrid2> grid;
};

class TpJewel : public HeroTeamBase, public IMsgHandler {
 public:
  static constexpr float mFstarHeight = -31.5f;
  static constexpr float mDisHeight = -105.0f;
  static constexpr int kGemTab = 14;

  TpJewel() { mType = tpType::tPJewel; }
  TpJewel(const TpJewel& o);
  ~TpJewel() override;

  engine::Ref<engine::GameObject> mTpPanel, mTpDragPanel;
  engine::Ref<engine::GameObject> mBtnCombine, mBtnExChange, mBtnBag, mBtnShop;
  engine::Ref<engine::GameObject> mEquipProto;
  engine::Ref<engine::Transform> mTransRoot;
  std::vector<engine::Ref<TpJewelShow>> mJewels;
  std::vector<engine::Ref<engine::GameObject>> mGoRedDots;

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void onRefreshInfos() override {}
  void onRefreshStatus(const TeamPosStatus& status) override;

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "TpJewel"; }

  void onClickCombine(engine::GameObject* go = nullptr);
  void onClickExChange(engine::GameObject* go = nullptr);
  void onClickBag(engine::GameObject* go = nullptr);
  void onClickShop(engine::GameObject* go = nullptr);

  const std::vector<engine::Ref<TpEquipDragItem>>& rows() const { return mDragItems; }
  int teamPos() const { return mTeamPos; }

  // The hidden template the team screen's tab manager copies.
  static TpJewel* BuildTemplate(engine::GameObject* parent);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onInitProto();
  void onInitEquip();

  int mTeamPos = -1;
  bool isFirst = true;
  std::vector<engine::Ref<TpEquipDragItem>> mDragItems;
};
