/*
 * Declares the popup's widget references, which VisitRefs reports to the engine, and the price
 * that initialize stores for OnBuy to check. _buttonBuy and _buttonMidBuy stand for the same
 * action, and initialize shows one of them.
 */
#pragma once
// A purchase paid in diamonds, confirmed: buy, or go to the recharge screen
// when the diamonds are short.
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/controls/button_common.h"

class BuyAndPayMoneryPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/BuyAndPayMoneryPopup";
  BuyAndPayMoneryPopup() = default;
  BuyAndPayMoneryPopup(const BuyAndPayMoneryPopup& o);

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "BuyAndPayMoneryPopup"; }
  void OnBuy();
  void OnPayMonery();

  engine::Ref<uikit::UILabel> _labelNotify;
  engine::Ref<ButtonCommon> _buttonBuy;
  engine::Ref<ButtonCommon> _buttonPayMonery;
  engine::Ref<ButtonCommon> _buttonMidBuy;
  engine::Ref<ButtonCommon> _buttonClose;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Counted in the same unit as the player's gold; 0 when the bundle names no price.
  int32_t _consume = 0;
};
