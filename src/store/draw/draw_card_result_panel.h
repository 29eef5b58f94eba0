/*
 * Declares the shared base of the draw result screens and the two screens built on it, plus the
 * small name line they can show. The base holds the reveal's state (its object, its queue, whether
 * it is playing and which scene was left for it) and offers hooks that a screen overrides to
 * react. Each screen takes its start data through initialize and later events through
 * HandleMessage. While the reveal plays the widgets stay hidden, and when it ends the same screen
 * shows the cards, the price and the buttons.
 */
#pragma once
// The result screens of a draw: a reveal in the draw scene with the screen's
// own widgets hidden, then the drawn card (single) or the grid of up to ten
// (ten-times), the cost of drawing again, draw again and the way back to the
// shop's draw tab.
#include <memory>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/box_collider.h"
#include "engine/object.h"
#include "store/draw/reveal_anims.h"
#include "ui/items/common_item.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"

namespace module_props {
class PBPropsInfo;
}
namespace module_shop {
class PBMsgShopBuyCardRes;
}

// The name line of a drawn card.
class DrawCardNameShow : public engine::Behaviour {
 public:
  DrawCardNameShow() = default;
  DrawCardNameShow(const DrawCardNameShow&) = default;
  void show(const CommonItem* item);
  // "txt_+" and one "txt_<digit>" per digit of the evolution.
  static std::vector<std::string> EvolutionSprites(int32_t evolution);

  engine::Ref<uikit::UISprite> _duty;
  engine::Ref<uikit::UILabel> _name;
  // The count of the drawn item, put through the multiply text: ten stones with the format x{0}
  // read x10.
  engine::Ref<uikit::UILabel> _number;
  engine::Ref<uikit::UILabel> _evolution;
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_duty);
    v.Visit(_name);
    v.Visit(_number);
    v.Visit(_evolution);
  }
};

class DrawCardResultPanel : public PanelBase, public IMsgHandler {
 public:
  DrawCardResultPanel() = default;
  // Written by hand here and in both derived screens, so a new field is copied only if these
  // constructors are extended too.
  DrawCardResultPanel(const DrawCardResultPanel& o);
  ~DrawCardResultPanel() override;

  // One flag for all result screens, and it outlives the screen that sets it: going back from a
  // result leaves it true until some other code clears it.
  static inline bool isDrawcardBack = false;

  void PlayDrawAnim();
  void StopDrawAnim();
  std::string getAnimPrefabName() const;
  void setHeroId(int32_t id, int32_t type, int32_t number, bool changeAnim, engine::Vector3 uiPos);
  void setHerosId(const std::vector<std::shared_ptr<CommonItem>>& itemArray);
  bool isInvalidShowItem(const module_props::PBPropsInfo& prop) const;
  void set_chengKa(bool orange);
  // True only while a reveal runs. It is still false while the change to the main scene is under
  // way, and false again once the result shows or the reveal is skipped.
  bool isPlayAnim() const { return _isPlayAnim; }
  engine::GameObject* revealPrefab() const { return _cardPrefabNode.get(); }
  // Can be null, so test it before reading the reveal's clock.
  AnimQueue* reveal() const;
  int32_t panelType() const { return _panelType; }
  // The scene that was current when the screen switched to the town's "main".
  const std::string& lastSceneId() const { return _lastSceneId; }

  engine::Ref<engine::BoxCollider> _buttonCollider;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  // These three hooks do nothing by default, so a screen overrides just what it needs: both
  // override ShowWindow, and the ten-card screen also overrides OnBeginDrawAnim.
  virtual void OnBeginDrawAnim() {}
  virtual void OnEndDrawAnim() {}
  virtual void ShowWindow(bool) {}
  // Leaves for the shop's draw tab of this draw.
  void BackToShop(bool hard);
  // The hero-pack check before a draw again.
  bool checkDrawCard(int32_t nNum) const;

  int32_t _panelType = 0;
  // A plain pointer, unlike the Refs beside it: nothing resets it when the object it points at is
  // destroyed.
  ISceneAnimation* _sceneAnim = nullptr;
  engine::Ref<AnimQueue> _sceneQueue;
  engine::Ref<engine::GameObject> _cardPrefabNode;
  bool _isPlayAnim = false;
  bool mHudAside = false;
  // Empty when the screen opened in the main scene already, since no switch took place.
  std::string _lastSceneId;
};

class DrawCardOnePanel : public DrawCardResultPanel {
 public:
  static constexpr const char* kPath = "panels/DrawCardOnePanel";
  DrawCardOnePanel() = default;
  // The unique_ptr members rule out a generated copy constructor, so this one has to exist for the
  // screen to be copied at all.
  DrawCardOnePanel(const DrawCardOnePanel& o);

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "DrawCardOnePanel"; }
  bool onBackKey() override;
  // The server's reply carries both lists. When stones themselves were drawn, both hold the same
  // entry and the soul notice stays hidden.
  void setData(int32_t cardType, const std::vector<module_props::PBPropsInfo>& drop,
               const std::vector<module_props::PBPropsInfo>& realDrop);
  bool cardChangeToSoul() const;
  void onReturn();
  void onDrawAgain(engine::GameObject* button);
  std::string panelClassName() const override { return "DrawCardOnePanel"; }
  const CommonItem* itemForAnim() const { return _itemForAnim.get(); }
  const CommonItem* itemForUIShow() const { return _itemForUIShow.get(); }
  // Presents a hero obtained elsewhere; the return button only runs `call`.
  static void showObtainCardAnim(int32_t heroId, std::function<void()> call);

  engine::Ref<engine::GameObject> _buttonReturn;
  engine::Ref<engine::GameObject> _buttonDetial;
  engine::Ref<engine::GameObject> _buttonAgain;
  engine::Ref<uikit::UILabel> _labelSoulNotify;
  engine::Ref<uikit::UILabel> _labelDrawNotify;
  engine::Ref<uikit::UISprite> _spriteCostIcon;
  // The price of another draw of the same kind, for example 280 for a gold single draw where the
  // shop asks 280 diamonds.
  engine::Ref<uikit::UILabel> _laberCost;
  engine::Ref<engine::GameObject> _costWnd;
  engine::Ref<engine::GameObject> _buttom;
  // Inactive during the reveal and active again with the result.
  engine::Ref<engine::GameObject> _backGroundWnd;
  engine::Ref<DrawCardNameShow> _cardName;
  engine::Ref<ItemCtrlBase> _itemSoul;
  engine::Ref<engine::GameObject> _chengkaEffect;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void ShowWindow(bool show) override;

 private:
  bool _cardChangeToSoul = false;
  // The screen owns both items; itemForAnim and itemForUIShow lend plain pointers that must not be
  // kept beyond the screen or a new result.
  std::unique_ptr<CommonItem> _itemForAnim;
  std::unique_ptr<CommonItem> _itemForUIShow;
  std::function<void()> _callBack;
  engine::Vector3 _buttomRest;
  bool _started = false;
};

class DrawCardTenPanel : public DrawCardResultPanel {
 public:
  static constexpr const char* kPath = "panels/DrawCardTenPanel";
  DrawCardTenPanel() = default;
  DrawCardTenPanel(const DrawCardTenPanel& o);

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "DrawCardTenPanel"; }
  bool onBackKey() override;
  void DrawCardRes(const module_shop::PBMsgShopBuyCardRes& res);
  void ShowItemCard(int32_t index);
  void ShowHeroName(int32_t itemId, bool show);
  // Ends a running reveal at once: its object goes away, isPlayAnim turns false and all item cards
  // become visible.
  void onDuoubleWindow();
  void onReturn();
  void onDrawCard(engine::GameObject* button);
  void DestroyAllItemCard();
  const std::vector<std::shared_ptr<CommonItem>>& items() const { return _itemCommonArray; }
  std::string panelClassName() const override { return "DrawCardTenPanel"; }

  engine::Ref<engine::GameObject> wndItemRoot;
  engine::Ref<engine::GameObject> buttonDrawCard;
  engine::Ref<engine::GameObject> buttonReturn;
  engine::Ref<uikit::UILabel> laberCost;
  engine::Ref<uikit::UISprite> spriteConstIcon;
  engine::Ref<engine::GameObject> buttomWnd;
  engine::Ref<engine::GameObject> costWnd;
  engine::Ref<engine::GameObject> cardNameWnd;
  engine::Ref<uikit::UILabel> labelCardName;
  std::vector<engine::Ref<engine::GameObject>> wndHidenArray;
  engine::Ref<engine::GameObject> buttonWndArea;
  engine::Ref<ItemCtrlBase> _itemPrefab;
  engine::Ref<uikit::UIWidget> _backGroundWnd;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void ShowWindow(bool show) override;
  void OnBeginDrawAnim() override;
  void OnDestroy() override;

 private:
  void CreateItem();
  CommonItem* findItem(int32_t id) const;

  // One element per card, not per reply entry: an entry of three heroes fills three places, a
  // stack of two scrolls fills one.
  std::vector<std::shared_ptr<CommonItem>> _itemCommonArray;
  engine::Vector3 _cacheButtomPosition;
  engine::Vector3 _cacheItemRoot;
  bool _started = false;
};
