/*
 * Declares five popup panels, each with its own kPath and each filled from a single bundle in
 * initialize. Static helpers such as GoodsBundle, TokenBundle and HeldBundle build that bundle, so
 * the screen that opens a panel need not know its keys. The two panels that sell something also
 * derive from IMsgHandler and take messages in HandleMessage. The copy constructors list the
 * references wired into the prefab and leave out run-time state, so a copied panel starts from the
 * member defaults. A new field that the prefab sets must be added to the copy constructor by hand,
 * or copies will lack it.
 */
#pragma once
// The small popups of plunder: the shield (buy one, use one), one purchase of
// plunder tokens, the keepsake's detail at a level, a held fragment's detail,
// and a two-button alert with a picture.
#include <functional>
#include <string>

#include "core/callbacks.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "shop/module_shop.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/card_base.h"

// Only a Ref to this type is held below, so the bare name is enough here; code that calls into the
// frame needs its full definition.
class ScrollFrame;

// PlunderPopup::onAvoid opens this panel with the goods kept from the enter reply. Nothing here
// points back to that screen: it learns a new truce time from the avoidTime value of the
// PLUNDER_AVOIDWAR message.
class PlunderAvoidPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PlunderAvoidPopup";
  // What the plunder screen's truce button hands it: the truce's goods as the server offers them.
  static BundlePtr GoodsBundle(const module_shop::PBShopGoodsInfo& goods);
  PlunderAvoidPopup() = default;
  // mAvoidGoodsInfo, mBtnStatus, mCard and mFormat are not copied, so a copy has no goods until
  // its own are set. Both bases have to be named in the list, because a hand-written copy
  // constructor would otherwise default-construct them.
  PlunderAvoidPopup(const PlunderAvoidPopup& o)
      : PanelBase(o), IMsgHandler(o), btnClose(o.btnClose), _btnBuy(o._btnBuy), _btnUse(o._btnUse),
        _btnUse2(o._btnUse2), _btnBuyRoot(o._btnBuyRoot), _cardRoot(o._cardRoot), _buyConsumeIcon(o._buyConsumeIcon),
        _buyConsume(o._buyConsume), _consumeLabel(o._consumeLabel), _detail(o._detail), _itemDetail(o._itemDetail),
        _itemName(o._itemName) {}
  ~PlunderAvoidPopup() override;
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> btnClose, _btnBuy, _btnUse, _btnUse2, _btnBuyRoot;
  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<uikit::UISprite> _buyConsumeIcon;
  engine::Ref<uikit::UILabel> _buyConsume, _consumeLabel, _detail, _itemDetail, _itemName;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderAvoidPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void setData(bool frist);
  void setConsumeData();
  void onAvoid();
  void onBuy();
  void onClose();
  bool buyReady() const { return mBtnStatus; }
  // Returns a reference to the member, so it is valid only while the popup lives, and what it
  // shows changes when the member is assigned again.
  const module_shop::PBShopGoodsInfo& goods() const { return mAvoidGoodsInfo; }

 protected:
  void Start() override;

 private:
  module_shop::PBShopGoodsInfo mAvoidGoodsInfo;
  // Read from outside through buyReady(). A copy starts at true even if its source held false.
  bool mBtnStatus = true;
  engine::Ref<CardBase> mCard;
  std::string mFormat;
};

// Unlike the shield popup it declares no onBackKey, so the back key gets PanelBase's own handling.
class PlunderBuyTokenPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PlunderBuyTokenPopup";
  PlunderBuyTokenPopup() = default;
  // mBtnStatus, mGoosId and mCard stay at their defaults in a copy: true, 0 and no card, whatever
  // the source held.
  PlunderBuyTokenPopup(const PlunderBuyTokenPopup& o)
      : PanelBase(o), IMsgHandler(o), _btnClose(o._btnClose), _btnBuy(o._btnBuy), _cardRoot(o._cardRoot),
        _num(o._num), _consumeIcon(o._consumeIcon), _consume(o._consume), _detail(o._detail) {}
  ~PlunderBuyTokenPopup() override;
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> _btnClose, _btnBuy;
  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<uikit::UILabel> _num;
  engine::Ref<uikit::UISprite> _consumeIcon;
  engine::Ref<uikit::UILabel> _consume, _detail;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "PlunderBuyTokenPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void onBuy();
  void onClose();

 protected:
  void Start() override;

 private:
  bool mBtnStatus = true;
  int mGoosId = 0;
  engine::Ref<CardBase> mCard;
};

class PlunderDetailPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PlunderDetailPopup";
  // What the wheel's keepsake hands it: the keepsake at that level.
  static BundlePtr TokenBundle(int tokenId, int level);
  // The scroll's height: the picture below its title, the texts below the picture.
  static constexpr int kFrameHeight = 620;
  PlunderDetailPopup() = default;
  // mFrame and mDestroy are left out, so a copy has no scroll of its own yet and is never born
  // marked as destroyed.
  PlunderDetailPopup(const PlunderDetailPopup& o)
      : PanelBase(o), _baseInfo(o._baseInfo), _description(o._description), _tokenName(o._tokenName), _tex(o._tex),
        _background(o._background), _frameRoot(o._frameRoot) {}
  static void RegisterPrefab();

  engine::Ref<uikit::UILabel> _baseInfo, _description, _tokenName;
  engine::Ref<uikit::UITexture> _tex, _background;
  engine::Ref<engine::Transform> _frameRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderDetailPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  // An attribute value as shown; a percentage is given in hundredths of a percent.
  static std::string calcValue(bool isPercent, int value);
  static std::string getExclusiveCondition(const std::vector<int>& seriesIds);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void load(const std::string& path, const engine::Ref<uikit::UITexture>& target, bool takeSize);
  engine::Ref<ScrollFrame> mFrame;
  bool mDestroy = false;
};

class PlunderFragmentDetailPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PlunderFragmentDetailPopup";
  // What the wheel's fragment hands it: the fragment and how many are held, no plunder offered.
  static BundlePtr HeldBundle(int itemId, int fragNum);
  PlunderFragmentDetailPopup() = default;
  // The item id, mPlunder and mStatus are not copied: a copy begins with id 0, no plunder offered
  // and its status true.
  PlunderFragmentDetailPopup(const PlunderFragmentDetailPopup& o)
      : PanelBase(o), ItemName(o.ItemName), ItemNum(o.ItemNum), CardRoot(o.CardRoot), btnClose(o.btnClose),
        btnYes(o.btnYes), Tip(o.Tip) {}
  static void RegisterPrefab();

  engine::Ref<uikit::UILabel> ItemName, ItemNum;
  engine::Ref<engine::Transform> CardRoot;
  engine::Ref<engine::GameObject> btnClose, btnYes, Tip;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderFragmentDetailPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void onClose();
  void onPlunder();

 protected:
  void Start() override;

 private:
  int mItemId = 0;
  bool mPlunder = false;
  bool mStatus = true;
};

class PlunderAlertPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PlunderAlertPopup";
  static constexpr const char* kPicture = "textures/notice/plunder_alert.png";
  PlunderAlertPopup() = default;
  // mCallback is left at its default, so a copied alert does not answer to the caller of the panel
  // it was copied from.
  PlunderAlertPopup(const PlunderAlertPopup& o)
      : PanelBase(o), _btnOk(o._btnOk), _btnCancel(o._btnCancel), _tex(o._tex), _content(o._content),
        _leftBtnlabel(o._leftBtnlabel), _rightBtnlabel(o._rightBtnlabel) {}
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> _btnOk, _btnCancel;
  engine::Ref<uikit::UITexture> _tex;
  engine::Ref<uikit::UILabel> _content, _leftBtnlabel, _rightBtnlabel;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderAlertPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void clickOk();
  void clickCancel();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  FCallBack mCallback;
  bool mDestroy = false;
};
