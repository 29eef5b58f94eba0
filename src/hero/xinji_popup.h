/*
 * Declares a popup over a hero's xinji slots, the button that stands for one slot and the two
 * panels that show the chosen one. A click passes the button itself to a callback that
 * XinjiPopup::onItemClick can serve, and that method moves the selection. The panels know nothing
 * of the hero: they take plain ids, levels and a slot index through their setData. Bus messages
 * come in through HandleMessage and both refresh the view and free the lock kept in mBtnStatus.
 */
#pragma once
// A hero's xinji: up to four slots opened by the hero's level, each holding a
// xinji at a level; the upgrade panel previews the next level and its cost in
// the role's xinji experience, the re-roll panel offers another xinji for the
// slot (with the stones held) and replaces it. While a request of the popup
// is out its buttons wait for the reply, a role refresh or a server error.
#include <functional>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/card_base.h"

class XinjiLevelData;
class ActionPlayer;
class ToastData;
namespace module_xinji {
class PBClientXinji;
}

namespace xinji {
// The numbers matter: a bundle carries the tab as an int under "TabIndex". None is also the state
// left behind when opening on Change is turned down.
enum class TabIndex { None = 0, Upgrade = 1, Change = 2 };
}  // namespace xinji

class XinjiNavigationItem : public MonoBase {
 public:
  using OnXinjiItemClick = std::function<void(XinjiNavigationItem*)>;

  XinjiNavigationItem();
  XinjiNavigationItem(const XinjiNavigationItem& o);

  engine::Ref<uikit::UITexture> _img;
  engine::Ref<engine::GameObject> _lock, _select;

  void setStatus(int xinjiId, bool unlock, int index, OnXinjiItemClick click);
  void setSelect(bool selected);
  void OnClick();
  void OnPress(bool) {}
  xinji::TabIndex TabIndex() const { return _tab; }
  void set_TabIndex(xinji::TabIndex t) { _tab = t; }
  int XinjiIndex() const { return mXinjiIndex; }
  int XinjiId() const { return mXinjiId; }
  bool IsOpen() const { return mIsOpen; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  std::string mPath;
  xinji::TabIndex _tab = xinji::TabIndex::None;
  engine::NotCopied<OnXinjiItemClick> onXinjiClick;
  // Slots count from 1, so 0 means that no slot has been assigned.
  int mXinjiIndex = 0;
  // Starts at -1; an open slot that holds no xinji reads 0 instead.
  int mXinjiId = -1;
  bool mIsOpen = false;
};

class XinjiUpgradePanel : public MonoBase {
 public:
  // Key of a row in the UI effect table, whose effectUrl names the prefab to play.
  static constexpr int kLevelUpEffect = 9000000;

  XinjiUpgradePanel() = default;
  XinjiUpgradePanel(const XinjiUpgradePanel& o);

  engine::Ref<uikit::UITexture> _xinjiTex;
  engine::Ref<uikit::UILabel> _xinjiName, _levelCurrent, _levelNext, _description, _descriptionCurrent,
      _descriptionNext, _consume, _consumeName;
  engine::Ref<engine::Transform> _consumeIconRoot, _effectRoot;

  // When the xinji has no row for the following level, Consume() becomes 0 and the cost reads "-".
  void setData(int xinjiId, int currentLevel, int index);
  // Repeated calls leave a single effect under _effectRoot, while effectsPlayed() counts each
  // call.
  void PlayEffect();
  // Shows an open slot that holds no xinji: no icon, no levels, no cost.
  void showEmpty(int index);
  // Percent values are hundredths of a percent without trailing zeros: 1234 gives "12.34%", 1500
  // gives "15%", 5 gives "0.05%". Other values are printed as they are.
  static std::string calcValue(bool isPercent, int value);
  // 0 means there is nothing to raise, not that the upgrade is free.
  int Consume() const { return mConsume; }
  int effectsPlayed() const { return mEffectsPlayed; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  int mXinjiId = 0, mXinjiLvl = 0, mXinjiIndex = 0;
  engine::Ref<CardBase> mConsumeCard;
  std::string mXinjiTexPath;
  int mConsume = 0;
  int mEffectsPlayed = 0;
  engine::Ref<engine::GameObject> mEffectObj;
};

class XinjiChangePanel : public MonoBase {
 public:
  // Bag item whose count goes to _XjStoneCount; three held reads "3/1".
  static constexpr int mXinjiStoneID = 21707;
  static constexpr int mSXinjiStoneID = 21708;

  XinjiChangePanel() = default;
  XinjiChangePanel(const XinjiChangePanel& o);

  engine::Ref<uikit::UITexture> _currentXinjiTex2, _targetXinjiTex;
  // Exactly one of the two is meant to show: _hasTarget while a re-roll result is waiting,
  // _noTarget once it has been replaced.
  engine::Ref<engine::GameObject> _hasTarget, _noTarget;
  engine::Ref<uikit::UILabel> _currentDescription2, _targetDescription, _currentName2, _targetName, _XjStoneCount,
      _SXjStoneCount;

  void setData(int xinjiId, int level, int targetId, int index = 0);
  void setCalXinjiStone();
  static std::string getDescription(const XinjiLevelData& data);
  // Depends on the current level as well as on exp: for the same 400 experience a xinji at level 3
  // may be offered level 4, and one at level 5 level 3. Null when targetId has no rows.
  static const XinjiLevelData* getTargetLevel(int exp, int level, int targetId);
  static std::string calcValue(bool isPercent, int value);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  int mXinjiId = -1, mXinjiLevel = -1, mTargetId = -1;
  std::string mXinjiTexPath, mTargetTexPath;
};

class XinjiPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/XinjiPopup";
  static constexpr int kBackground = 101;
  // Item id given to the item collect popup when the role is short of xinji experience.
  static constexpr int kXinjiExpItem = 33;

  XinjiPopup() = default;
  XinjiPopup(const XinjiPopup& o);
  ~XinjiPopup() override;

  engine::Ref<engine::GameObject> _tabUpgrade, _tabChange, _leftArrow, _rightArrow, _btnUpgrade, _btnReplace,
      _btnChange, _btnHardChange;
  engine::Ref<uikit::UITexture> _backgroundTex;
  engine::Ref<engine::Transform> _moneyBarParent, _frameRoot;
  engine::Ref<XinjiUpgradePanel> _upgradePanel;
  engine::Ref<XinjiChangePanel> _changePanel;
  std::vector<engine::Ref<XinjiNavigationItem>> _items;
  engine::Ref<engine::GameObject> _XilainSelectIcon;

  // Reads "HeroPos" and the 1-based "XinjiIndex"; "TabIndex" may be left out.
  void initialize(const BundlePtr& bundle) override;
  void SetIndex(xinji::TabIndex index);
  void setNavigation();
  // A locked slot leaves the selection where it was and shows a toast.
  void onItemClick(XinjiNavigationItem* item);
  void setData(bool isChangeTab);
  void checkXinjiIndex();
  void onIndexChange(int step);
  // Sends nothing for an empty slot or an unaffordable level; in the second case the item collect
  // popup takes this popup's place.
  void onUpgrade(engine::GameObject* go);
  void onReplace(engine::GameObject* go);
  // Type 2 asks for the high-grade re-roll.
  void onChange(int type);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "XinjiPopup"; }
  bool onBackKey() override;
  void onLoaded(engine::Texture2D* tex, int param);
  // Hops the marker around the four slots with the lock held: six hops end on slot 2.
  void onPlayMoveAnimation(int dice);
  void onMoveComplete();
  void onAnimationFinish(ActionPlayer* player);

  bool requestPending() const { return !mBtnStatus; }
  int xinjiIndex() const { return mXinjiIndex; }
  // Follows from the hero's level alone, however many slots have records.
  int unlockNum() const { return mUnlockNum; }
  xinji::TabIndex tab() const { return mIndex; }
  int markerIndex() const { return mXilianIndex; }
  std::string panelClassName() const override { return "XinjiPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The hero's record of slot `index` (1-based); null for a slot with no record.
  const module_xinji::PBClientXinji* Slot(int index) const;
  bool TakeLock();

  xinji::TabIndex mIndex = xinji::TabIndex::None;
  int mHeroPos = 0;
  // One-based, so the matching button is _items[mXinjiIndex - 1].
  int mXinjiIndex = 1;
  int mXilianIndex = 0;
  int mUnlockNum = 0;
  int mXlIndex = 1;
  int mTargetId = 0;
  // True while the buttons may act; requestPending() is its inverse.
  bool mBtnStatus = true;
  bool mDestroy = false;
  std::shared_ptr<ToastData> mLockToastData;
  engine::Ref<ActionPlayer> player;
};
