#pragma once
// The resource bar that full screens carry at their top while the main HUD is
// hidden: energy with its refill tip, silver with the lucky-cat button, gold
// with the recharge button, and a back button whose action the screen sets.
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "core/msg_handler_behaviour.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "uikit/ui_label.h"

class BaseTopPopup : public MsgHandlerBehaviour {
 public:
  static constexpr float expStart = 0.08f;
  static constexpr float expEnd = 0.92f;

  BaseTopPopup() = default;
  BaseTopPopup(const BaseTopPopup&) = default;

  void HandleMessage(int msgId, const BundlePtr& bundle) override;
  void updateRoleBaseInfo();
  void RequireRefreshTili();
  void onClickBack(engine::GameObject* go);
  void onEnterCharge(engine::GameObject* go);
  void onEnterVip(engine::GameObject* go);
  void onEnterCat(engine::GameObject* go);
  void onPressTili(engine::GameObject* go, bool state);
  static std::vector<std::string> getNames(const std::string& str);

  engine::Ref<uikit::UILabel> textPlayerTili;
  engine::Ref<engine::GameObject> buttonNextTili;
  engine::Ref<engine::GameObject> mTiliTip;
  engine::Ref<uikit::UILabel> textNextTili;
  engine::Ref<uikit::UILabel> textSilver;
  engine::Ref<engine::GameObject> buttonCat;
  engine::Ref<uikit::UILabel> textGold;
  engine::Ref<engine::GameObject> buttonCharge;
  engine::Ref<engine::GameObject> buttonBack;

  // Set by the owning screen; may stay empty.
  engine::NotCopied<FCallBack> backClickCall;

  void VisitRefs(engine::RefVisitor& v) override {
    MsgHandlerBehaviour::VisitRefs(v);
    v.Visit(textPlayerTili);
    v.Visit(buttonNextTili);
    v.Visit(mTiliTip);
    v.Visit(textNextTili);
    v.Visit(textSilver);
    v.Visit(buttonCat);
    v.Visit(textGold);
    v.Visit(buttonCharge);
    v.Visit(buttonBack);
  }

 protected:
  void Start() override;
};
