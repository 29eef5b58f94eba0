#pragma once
// The palace shop's offer of one item: its card, price and the number held;
// the purchase asked for is sent as the player taps buy.
#include <cstdint>
#include <memory>
#include <string>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "shop/module_shop.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class PalaceBuyPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceBuyPopup";
  std::string panelClassName() const override { return "PalaceBuyPopup"; }

  engine::Ref<engine::GameObject> _btnBuy, _cardRoot, _frameRoot;
  engine::Ref<uikit::UISprite> _consumeIcon;
  engine::Ref<uikit::UILabel> _consume, _leftTimes, _itemDescription, _itemName;
  int32_t mInfoId = 0;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void VisitRefs(engine::RefVisitor& v) override;
  void setNum();
  void onBuy();
  void onClose();

 private:
  std::shared_ptr<module_shop::PBMsgPalaceGoodsInfoNotify> NotifyInfo;
};
