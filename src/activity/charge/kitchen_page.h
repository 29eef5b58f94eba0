#pragma once
// The kitchen: energy at the day's meal times. The page asks for the day's
// windows on opening, after a meal and whenever the kitchen's activity
// changes, marks the window the clock is in and lets the player eat while
// that window's meal is still to be taken. It does not follow the clock
// between answers.
#include <string>
#include <vector>

#include "active/module_active.pb.h"
#include "activity/hall/award_template_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

// One meal window's line: its times, green with the "now" mark while the clock is in it.
class AwardTemplateKitchenDetail : public engine::Behaviour {
 public:
  AwardTemplateKitchenDetail() = default;
  AwardTemplateKitchenDetail(const AwardTemplateKitchenDetail& o)
      : engine::Behaviour(o), _detail(o._detail), _toggle(o._toggle) {}

  engine::Ref<uikit::UILabel> _detail;
  engine::Ref<engine::GameObject> _toggle;

  // Whether `now` (seconds after local midnight) lies strictly inside the window.
  bool setData(const module_active::PBEmperorKitchenTimeSpace& timeSpace, int now, const std::string& title);
  // "h:mm" of seconds after midnight.
  static std::string calcTime(int seconds);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_detail);
    v.Visit(_toggle);
  }
};

class AwardTemplateKitchen : public AwardTemplateBase {
 public:
  enum class KitchenType { Lunch = 0, Supper = 1, Night = 2 };
  static constexpr int kEffect = 4000000;
  static constexpr int kEatAudio = 3006;
  static constexpr const char* kMealSound = "audio/sound/zb_jinjie";
  static constexpr const char* kDishes[3] = {"textures/award/icon_zhou.png", "textures/award/icon_kitchen.png",
                                             "textures/award/icon_yuebing.png"};

  AwardTemplateKitchen() = default;
  AwardTemplateKitchen(const AwardTemplateKitchen& o)
      : AwardTemplateBase(o), _btnOk(o._btnOk), _btnChicken(o._btnChicken), _effectRoot(o._effectRoot),
        _kitchenTexs(o._kitchenTexs), _talkText(o._talkText), _energy(o._energy), _timeDetails(o._timeDetails) {}

  engine::Ref<engine::GameObject> _btnOk;
  engine::Ref<engine::GameObject> _btnChicken;
  engine::Ref<engine::Transform> _effectRoot;
  std::vector<engine::Ref<uikit::UITexture>> _kitchenTexs;
  engine::Ref<uikit::UILabel> _talkText;
  engine::Ref<uikit::UILabel> _energy;
  std::vector<engine::Ref<AwardTemplateKitchenDetail>> _timeDetails;

  void setData(const AwardClass& info) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void OnEat();
  void setPage(const module_active::PBEmperorKitchenInfo& info);

  bool btnStatus() const { return mBtnStatus; }
  bool eatable() const { return mEatable; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void setBtnActive(bool active);
  void creatEffect();

  bool mBtnStatus = true;
  bool mEatable = false;
  engine::Ref<engine::GameObject> mEffectObj;
};
