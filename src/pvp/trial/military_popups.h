/*
 * Declares four popups that share one pattern: a static kPath to show them by, public references
 * to their parts, and private state that initialize fills from a bundle. The parts are public
 * because the builder functions, which are not members, assign them. The copy constructors take
 * over those parts only, so a popup copied from a prefab starts with fresh state and depends on
 * initialize for its data. Button handlers such as onSure, OnBuy and OnClose are public as well
 * and can be called directly.
 */
#pragma once
// The trial's popups: the victory popup after a won trial battle, the
// purchase popup of cures and cure times, the gift popup after a number of
// battles (with the change of scene after battles 5 and 10), and the general
// gift popup with its confirm button in one of three states.
#include <functional>
#include <memory>

#include "engine/object.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"

class RewardCtrl;

class MilitaryFightResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/MilitaryResultPopup";
  MilitaryFightResultPopup() = default;
  // Copies the references listed in its definition. The cards, the record, the star and the win
  // flag are left at their defaults in a copy, and a new part has to be added to the list by hand.
  MilitaryFightResultPopup(const MilitaryFightResultPopup& o);
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> _leftCardRoot, _rightCardRoot, _titleWin, _titleLost, _giftWnd, _buttonOk;
  engine::Ref<uikit::UILabel> _leftName, _leftLevel, _leftPower, _rightName, _rightLevel, _rightPower, _labelGift;
  engine::Ref<RewardCtrl> _rewardCtrl;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "MilitaryFightResultPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void onSure();
  // Static because the card helper outside the class uses it as well; it needs nothing but the
  // role record.
  static int getHeroId(const module_kungfuexam::PBKungfuRoleInfo& player);
  // Null until initialize has run with a record, since the cards are made only then.
  HeroCard* leftCard() const { return cardLeft.get(); }
  HeroCard* rightCard() const { return cardRight.get(); }

 protected:
  void Start() override;

 private:
  void showGift(const module_kungfuexam::PBKungfuInfo& info, bool show);
  void createAllHero(const module_kungfuexam::PBKungfuInfo& info);
  void setWin(bool isWin);
  engine::Ref<HeroCard> cardLeft, cardRight;
  bool _isWin = false;
  int _star = 0;
  // Shared with the sender of the bundle; holding it here keeps the drop list alive for the reward
  // strip.
  std::shared_ptr<module_kungfuexam::PBKungfuInfo> _kungfuInfo;
};

// Offers a cure or a cure time for a price and sends the matching request on confirmation. What is
// bought is decided by the type alone, which is kept between initialize and OnBuy.
class MilitaryBuyPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/MilitaryBuyPopup";
  MilitaryBuyPopup() = default;
  MilitaryBuyPopup(const MilitaryBuyPopup& o)
      : PanelBase(o), _buttonBuy(o._buttonBuy), _buttonCancel(o._buttonCancel), _labelLeftTimes(o._labelLeftTimes),
        _labelCost(o._labelCost) {}
  static void RegisterPrefab();
  // Opens the popup with the numbers it displays. The hero index is sent only when one hero is
  // cured; for the whole team -1 goes out in its place.
  static void showMilitaryBuyCure(int usedTimes, int canBuyTimes, int cost, int type, int heroIndex, int heroId);

  engine::Ref<engine::GameObject> _buttonBuy, _buttonCancel;
  engine::Ref<uikit::UILabel> _labelLeftTimes, _labelCost;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "MilitaryBuyPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void OnBuy();

 protected:
  void Start() override;

 private:
  // Stays 0 if no bundle arrives; OnBuy treats every value other than the two cure types as the
  // purchase of a cure time.
  int _type = 0;
  int _heroIndex = 0;
};

// Presents a gift in one step, or in two when the scene changes as well. The message to re-enter
// the trial goes out only on the step that really closes it.
class MilitaryGiftPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/MilitaryGiftPopup";
  // Id of the row in the hero table whose name heads the popup; if the row is missing the name
  // label stays as built.
  static constexpr int kGiftHero = 347181;
  MilitaryGiftPopup() = default;
  MilitaryGiftPopup(const MilitaryGiftPopup& o)
      : PanelBase(o), _buttonClose(o._buttonClose), _labelGiftText(o._labelGiftText),
        _labelChangeSceneText(o._labelChangeSceneText), _labelName(o._labelName), _itemListRoot(o._itemListRoot),
        _item(o._item) {}
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> _buttonClose;
  engine::Ref<uikit::UILabel> _labelGiftText, _labelChangeSceneText, _labelName;
  engine::Ref<engine::GameObject> _itemListRoot, _item;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "MilitaryGiftPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void OnClose();
  // True while the scene text is up and the gift is still waiting behind it.
  bool changingScene() const { return _isChangeScene; }

 protected:
  void Start() override;

 private:
  void showIconGift(const std::vector<module_props::PBPropsInfo>& items, int times);
  bool _isChangeScene = false;
};

// A gift popup that knows nothing of the trial: title, talk, caption, items, state and the action
// on confirming all come from the bundle, and each of them may be left out.
class CheckGiftPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/CheckGiftPopup";
  CheckGiftPopup() = default;
  CheckGiftPopup(const CheckGiftPopup& o)
      : PanelBase(o), _closeBtn(o._closeBtn), _OkBtn(o._OkBtn), _maskBtn(o._maskBtn), _topLabel(o._topLabel),
        _titleLabel(o._titleLabel), _spriteTaked(o._spriteTaked), _item(o._item) {}
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> _closeBtn, _OkBtn, _maskBtn;
  engine::Ref<uikit::UILabel> _topLabel, _titleLabel;
  engine::Ref<engine::GameObject> _spriteTaked, _item;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "CheckGiftPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void onClickOK();

 protected:
  void Start() override;

 private:
  // May be empty. It is run by the confirm button only, never when the popup is closed in another
  // way.
  std::function<void()> mCallback;
};

// An item row centred on x 0, 130 apart: the x of item i of n.
float GiftItemX(int i, int n);
