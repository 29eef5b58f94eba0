/*
 * Declares a calendar page and its cell. The page owns the array of cells and the one effect
 * object they share, and it gives each cell its data and a click callback; the cell turns a
 * numeric flag into its look and reports taps back through that callback. Building is spread over
 * frames by a coroutine, so code using the page should expect cells that are not there yet.
 */
#pragma once
// The sign-in page: the month's calendar, one cell a day with its award, its
// state and the VIP level that earns a multiple of it. Tapping today's cell
// signs in, tapping a signed day whose VIP extra is open claims the extra.
// The cells are made by a routine of the page: three rows at once, then one
// row a frame.
#include <functional>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "engine/coroutine.h"
#include "player/activity/gift_info.h"
#include "ui/items/item_ctrl_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class SignInGiftItem : public ItemCtrlBase {
 public:
  SignInGiftItem() = default;
  // Leaves out the callback, the index, the effect and the flag, so a copied cell starts with flag
  // 1 and has to be set up by the page.
  SignInGiftItem(const SignInGiftItem& o)
      : ItemCtrlBase(o), _take(o._take), _wndVip(o._wndVip), _labelVip(o._labelVip), _spriteMask(o._spriteMask),
        _spriteBackground(o._spriteBackground) {}

  engine::Ref<engine::GameObject> _take;
  engine::Ref<engine::GameObject> _wndVip;
  engine::Ref<uikit::UILabel> _labelVip;
  engine::Ref<uikit::UISprite> _spriteMask;
  engine::Ref<uikit::UISprite> _spriteBackground;
  // Receives the cell's own game object, from which the page finds the cell again.
  std::function<void(engine::GameObject*)> ClickCallback;

  uint32_t takeType() const { return _takeType; }
  void set_takeType(uint32_t f);
  void set_effectCanTake(engine::GameObject* effect);
  int index = 0;
  bool isCanTake() const { return _takeType == 2 || _takeType == 4; }
  void playEffect(bool play);
  void setVipPower(uint32_t vip, uint32_t bei);
  void OnClick();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The page's shared effect, not one of the cell's own; its parent may at times be another cell.
  engine::Ref<engine::GameObject> _effectCanTake;
  uint32_t _takeType = 1;
};

class SignInGiftPopup : public AwardTemplateBase {
 public:
  static constexpr const char* kEmbellish = "textures/award/icon_kflb.png";
  static constexpr const char* kEffect = "effects/UI/UI_xuankuang_fang";
  // Counts cells, not rows: 12 cells are three rows of four.
  static constexpr int kFirstRows = 12;

  SignInGiftPopup() = default;
  // The built cells, the effect and both build flags are left out, so a copied page builds its own
  // grid.
  SignInGiftPopup(const SignInGiftPopup& o)
      : AwardTemplateBase(o), _perfabItem(o._perfabItem), _itemParent(o._itemParent), _listOject(o._listOject),
        _labelTitle(o._labelTitle), _contentPanel(o._contentPanel), _uiPanel(o._uiPanel), _embellish(o._embellish) {}

  engine::Ref<engine::GameObject> _perfabItem;
  engine::Ref<engine::Transform> _itemParent;
  engine::Ref<engine::GameObject> _listOject;
  engine::Ref<uikit::UILabel> _labelTitle;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UIPanel> _uiPanel;
  engine::Ref<uikit::UITexture> _embellish;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void OnItemClick(engine::GameObject* obj);
  void showPickup(int curIndex);
  void SetSignInTime(int times);

  // Entries may be null while the cells are being made, or where an instance had no cell
  // component.
  const std::vector<engine::Ref<SignInGiftItem>>& cells() const { return _comItemArray; }
  bool isInit() const { return _isInit; }
  engine::GameObject* effect() const { return _effectCanTake.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Coroutine CreateItemList();
  void RefleshSignInData(const SignInList& data);
  void fillCell(SignInGiftItem* cell, const module_active::PBMsgSigninAward& day);

  engine::Ref<engine::GameObject> _effectCanTake;
  std::vector<engine::Ref<SignInGiftItem>> _comItemArray;
  bool _isInit = false;
  // True from the start of the routine until its last cell, which keeps a second setData from
  // starting a second build.
  bool mCreating = false;
};
