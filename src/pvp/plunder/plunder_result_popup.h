/*
 * Declares two popups and the card component that the second one keeps a list of.
 * PlunderResultPopup holds the ids, the fight report and the list of item rows;
 * PlunderTurnCardPopup stores a bundle in initialize, listens for messages and tracks which card
 * was picked. A card carries its own index, tap callback and item data. All three classes have
 * hand-written copy constructors that take over the prefab's wiring but none of the state a
 * running instance has built up, so a field added to a prefab must be added there too.
 */
#pragma once
// After a won raid: both sides, the victory grade by stars, whether the
// fragment was taken and the items won; closing it leads to three face-down
// cards, one of which the player turns for a bonus the server chooses (the
// others then show what they held). Closing the cards ends the fight.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/box_collider.h"
#include "engine/object.h"
#include "fight/module_fight.pb.h"
#include "inventory/pack_item_base.h"
#include "plunder/module_plunder.pb.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"
#include "pvp/arena/arena_result_popup.h"
#include "widgets/cards/card_base.h"

class ActionPlayer;

using onCardClick = std::function<void(int index)>;
using onRotateOther = std::function<void()>;

class PlunderResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PlunderResultPopup";
  PlunderResultPopup() = default;
  // Takes over the prefab's references only. Members left out of the list fall back to their own
  // initialisers, so a copy starts with no drops, mClosing false and an empty fight report.
  PlunderResultPopup(const PlunderResultPopup& o)
      : PanelBase(o), RoleInfo1(o.RoleInfo1), RoleInfo2(o.RoleInfo2), WinTitle(o.WinTitle), _title(o._title),
        _mask(o._mask), _dropRoot(o._dropRoot), _getGo(o._getGo), _noGetGo(o._noGetGo),
        _getFragmentLabel(o._getFragmentLabel), _dropItem(o._dropItem) {}
  static void RegisterPrefab();

  engine::Ref<PlunderResultRoleInfo> RoleInfo1, RoleInfo2;
  engine::Ref<engine::GameObject> WinTitle, _title, _mask;
  engine::Ref<engine::Transform> _dropRoot;
  engine::Ref<engine::GameObject> _getGo, _noGetGo;
  engine::Ref<uikit::UILabel> _getFragmentLabel;
  engine::Ref<PackItemBase> _dropItem;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderResultPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  static int getId(bool isRole, int faceId);
  void onClose();
  void onReplay();
  static void CheckReplay();
  void onRePlunder();
  // Hands out the live member by reference, so a caller that needs the list to outlast the popup
  // or a later change must copy it.
  const std::vector<engine::Ref<PackItemBase>>& drops() const { return mDrops; }

 protected:
  void Start() override;

 private:
  int mFragId = 0;
  int mRoleId = 0;
  module_plunder::ePlunderTargetType mRoleType = module_plunder::EM_ROLE;
  bool mIsWin = false;
  bool mClosing = false;
  module_fight::PBFightEndReport mFightEndReport;
  std::vector<engine::Ref<PackItemBase>> mDrops;
};

class PlunderResultRotateItem : public engine::Behaviour {
 public:
  static constexpr int kEffect = 5000004;
  // One round waits a partly random time, shrinks to 0.8, overshoots to 1.1 and settles at 1 with
  // an elastic ease. It ends at full size, so the next round starts from a clean scale, and the
  // random part of the delay can keep neighbouring cards from pulsing in step.
  static constexpr const char* kIdle =
      "Repeat(10000,Sequence(Delay(rand*1+0.5),ScaleTo(0.8,0.8,0.8,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
      "ScaleTo(1,1,1,0.5,easeOutElastic)))";

  PlunderResultRotateItem() = default;
  // OnCardClick, Index and PropsType are not copied: a callback set on the template does not reach
  // its copies, so they have to be set on the new card.
  PlunderResultRotateItem(const PlunderResultRotateItem& o)
      : engine::Behaviour(o), RotateRoot(o.RotateRoot), _cardRoot(o._cardRoot), ItemName(o.ItemName),
        ItemNum(o.ItemNum), Duration(o.Duration), Background(o.Background), forward(o.forward) {}

  engine::Ref<engine::Transform> RotateRoot, _cardRoot;
  engine::Ref<uikit::UILabel> ItemName, ItemNum;
  float Duration = 0.6f;
  engine::Ref<uikit::UITexture> Background;
  engine::Ref<uikit::UIWidget> forward;
  // Empty by default; calling an empty std::function throws, so it needs a value or a check before
  // use.
  onCardClick OnCardClick;
  int Index = 0;
  int PropsType = 0;

  void setAnim();
  void setTexture(engine::Texture2D* tex);
  void createCard(int id, int infoId, int type);
  int ItemCount() const { return mItemCount; }
  void set_ItemCount(int amount);
  void playEffect();
  void RotateCard(onRotateOther callback);
  void OnClick();
  bool isOver() const { return mIsOver; }
  const std::string& itemName() const { return mItemName; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> mEffect;
  engine::Ref<CardBase> mCard;
  bool mIsOver = false;
  std::string mItemName;
  int mColor = 0;
  int mItemCount = 0;
};

class PlunderTurnCardPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PlunderTurnCardPopup";
  static constexpr const char* kCardBack = "textures/pvp/plunder_trun_bg.png";

  PlunderTurnCardPopup() = default;
  // The picked index, the bundle and the card list are left out, so a copy starts with -1, a null
  // bundle and no cards.
  PlunderTurnCardPopup(const PlunderTurnCardPopup& o)
      : PanelBase(o), IMsgHandler(o), _rotateCradRoot(o._rotateCradRoot), _rotateCardItem(o._rotateCardItem),
        _btnTitle(o._btnTitle), _mask(o._mask), _zhuli(o._zhuli), _drop(o._drop) {}
  ~PlunderTurnCardPopup() override;
  static void RegisterPrefab();

  std::vector<engine::Ref<engine::Transform>> _rotateCradRoot;
  engine::Ref<PlunderResultRotateItem> _rotateCardItem;
  engine::Ref<uikit::UILabel> _btnTitle;
  engine::Ref<engine::GameObject> _mask;
  engine::Ref<uikit::UITexture> _zhuli;
  engine::Ref<uikit::UILabel> _drop;

  // Only keeps the bundle and touches no widget. mBundle is null until this has run, and stays
  // null if a null bundle is passed.
  void initialize(const BundlePtr& bundle) override { mBundle = bundle; }
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  // Returns true without calling onClose, unlike the target popup, whose back key closes it first.
  // The back key alone does not leave the cards.
  bool onBackKey() override { return true; }
  std::string panelClassName() const override { return "PlunderTurnCardPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void onCardClick(int index);
  void resultCard(const BundlePtr& bundle);
  static void setId(PlunderResultRotateItem* item, const module_props::PBPropsInfo& info);
  void setButtonEnable(bool on);
  void onClose();
  const std::vector<engine::Ref<PlunderResultRotateItem>>& cards() const { return mRotateItems; }
  bool closeEnabled() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLoaded(engine::Texture2D* tex);
  void setRotateCard();
  bool allTurned() const;

  std::vector<engine::Ref<PlunderResultRotateItem>> mRotateItems;
  // Vector positions start at 0, so -1 can mean that nothing has been picked.
  int mSelectCardIndex = -1;
  bool mBtnStatus = true;
  BundlePtr mBundle;
  engine::Ref<engine::Texture2D> mBackgroundTex;
  engine::Ref<engine::BoxCollider> mBoxCollider;
  bool mDestroy = false;
  bool mClosing = false;
};
