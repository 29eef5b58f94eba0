/*
 * Declares the page, its reward popup and the two behaviours used in the popup's tiers. The page
 * is given its activity through setData and redraws on bus messages; the popup knows the activity
 * only by the id in its bundle. Widget refs are public members, while the state worked out at run
 * time is private. Copying the page or the popup takes over the widgets and leaves that state at
 * its defaults.
 */
#pragma once
// The page of the cool platform (rewards by rounds survived) and of the
// challenge (rewards by damage dealt): the activity's text, the attempts
// left, the player's power, the rewards, the opening times, a role picture and
// a fight button that opens the stage popup on the activity's one battle. A
// second button opens the reward tiers; nothing here grants them.
#include <string>

#include "activity/battle/active_template_base.h"
#include "ui/overlay/item_tips.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class ActiveCoolPlatform : public ActiveTemplateBase {
 public:
  // Stands for "no battle found"; OnPromiseBtnClick does nothing while mBattleId holds it.
  static constexpr int kNoBattle = -9999;

  ActiveCoolPlatform() = default;
  // Activity, attempts and mRoleTex are left out on purpose of ownership: two pages holding one
  // loaded texture would both unload it. A new widget ref has to be added to this list by hand.
  ActiveCoolPlatform(const ActiveCoolPlatform& o)
      : ActiveTemplateBase(o), _talk(o._talk), _num(o._num), _zhanli(o._zhanli), _chanchu(o._chanchu),
        _awardDescription(o._awardDescription), _content(o._content), _promiseBtn(o._promiseBtn),
        _promisebtnText(o._promisebtnText), _topTips(o._topTips), _openStateTex(o._openStateTex), roleTex(o.roleTex),
        _roleShadow(o._roleShadow), _awardDesLabel(o._awardDesLabel) {}

  engine::Ref<uikit::UILabel> _talk, _num, _zhanli, _chanchu;
  engine::Ref<engine::GameObject> _awardDescription;
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::GameObject> _promiseBtn;
  engine::Ref<uikit::UILabel> _promisebtnText, _topTips, _openStateTex;
  // The widget that shows the picture; the texture itself is held in mRoleTex.
  engine::Ref<uikit::UITexture> roleTex;
  engine::Ref<uikit::UISprite> _roleShadow;
  engine::Ref<uikit::UILabel> _awardDesLabel;

  void setData(const ActiveClass& info) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  // Reads mActiveId and mBaseNum, so setData has to set them first.
  void setNum();
  void setItemValue();
  void OnAwardBtnClick();
  void OnPromiseBtnClick();
  int battleId() const { return mBattleId; }
  int attemptsLeft() const { return mNum; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Static, with the page as an argument, so it can run after the page is gone.
  static void onLoaded(engine::Texture2D* tex, engine::Ref<ActiveCoolPlatform> page);

  int mActiveId = 0;
  // Attempts left, renewed by setNum; 0 blocks the fight button.
  int mNum = 0;
  int mBaseNum = 0;
  int mBattleId = kNoBattle;
  // The picture last asked for, which may still be loading.
  int mRoleResId = 0;
  // Owned by the page: unloaded on replacement and in OnDestroy.
  engine::Ref<engine::Texture2D> mRoleTex;
};

// Press and hold: the tip of the reward under it.
class ActiveQltAwardTip : public engine::Behaviour {
 public:
  ActiveQltAwardTip() = default;
  ActiveQltAwardTip(const ActiveQltAwardTip&) = default;
  void setIdAndType(int itemId, TipType type);
  int getItemId() const { return mItemId; }
  TipType tipType() const { return mType; }

 private:
  int mItemId = 0;
  TipType mType = TipType::Item;
};

// One reward tier: its rounds or damage and up to two rewards.
class ActiveCoolPlatformAwardItem : public engine::Behaviour {
 public:
  ActiveCoolPlatformAwardItem() = default;
  // Takes over every widget ref; the row has no other state, since SetData writes straight into
  // the widgets.
  ActiveCoolPlatformAwardItem(const ActiveCoolPlatformAwardItem& o)
      : engine::Behaviour(o), _round(o._round), _awardLabel(o._awardLabel), _award1NameCount(o._award1NameCount),
        _award2NameCount(o._award2NameCount), _award1IconRoot(o._award1IconRoot), _award2IconRoot(o._award2IconRoot),
        _award1IconSprite(o._award1IconSprite), _award2IconSprite(o._award2IconSprite) {}

  engine::Ref<uikit::UILabel> _round, _awardLabel, _award1NameCount, _award2NameCount;
  engine::Ref<engine::Transform> _award1IconRoot, _award2IconRoot;
  engine::Ref<uikit::UISprite> _award1IconSprite, _award2IconSprite;

  void SetData(const std::string& round, int award1, int award1Type, int award1Count, int award2, int award2Type,
               int award2Count, int activeBattleId);
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  // Static because both reward slots share it and pass in their own widgets.
  static void SetAward(int award, int type, int count, uikit::UILabel* nameCount, engine::Transform* root,
                       uikit::UISprite* placeholder);
};

// Lists the reward tiers of one activity. The list is built once, in Start, and does not follow
// later messages.
class AwardDescriptionPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/AwardDescriptionPopup";

  AwardDescriptionPopup() = default;
  AwardDescriptionPopup(const AwardDescriptionPopup& o)
      : PanelBase(o), _closeBtn(o._closeBtn), _awardItem(o._awardItem), _rootObject(o._rootObject) {}

  engine::Ref<engine::GameObject> _closeBtn;
  // The template row that addTier clones under _rootObject.
  engine::Ref<engine::GameObject> _awardItem;
  engine::Ref<engine::Transform> _rootObject;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnCloseHandle();
  int tierCount() const { return mTiers; }
  std::string panelClassName() const override { return "AwardDescriptionPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::GameObject* addTier(int i);

  // Stays 0 without a bundle, which matches neither activity and so lists no tiers.
  int mActiveBattleId = 0;
  engine::Vector3 mItemSize;
  // The index of the next tier while Start builds the list, then the value of tierCount().
  int mTiers = 0;
};
