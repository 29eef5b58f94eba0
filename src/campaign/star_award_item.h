#pragma once
// A star-award chest on the gate map's star bar: closed until the stage has
// enough stars, glowing and bouncing while it can be claimed, opened once
// claimed (with a short animation when that happens on screen).
#include <functional>

#include "battle/module_battle.pb.h"
#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class StageStarAwardItem;
using StageStarAwardItemDelegate = std::function<void(StageStarAwardItem* item)>;

class StageStarAwardItem : public engine::Behaviour {
 public:
  enum class eStatus : int { None = 0, Unavaliable = 1, Avaliable = 2, Gotton = 3 };
  // The chests by the award's place on the bar; an opened chest adds "_open".
  static constexpr const char* kBoxSprites[] = {"icon_baoxiang_copper", "icon_baoxiang_silve",
                                                "icon_baoxiang_goldGreen"};
  static constexpr const char* kBounceScript =
      "Sequence(Repeat(10000,Sequence(Delay(rand*1+1),ScaleTo(0.9,0.9,0.9,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
      "ScaleTo(1,1,1,0.5,easeOutElastic))))";

  StageStarAwardItem();
  StageStarAwardItem(const StageStarAwardItem& o);

  engine::NotCopied<StageStarAwardItemDelegate> onClick;
  engine::Ref<uikit::UISprite> _box;
  engine::Ref<engine::GameObject> _receivedTag;
  engine::Ref<engine::GameObject> _receivingEffect;
  engine::Ref<uikit::UILabel> _textStars;
  engine::Ref<uikit::UILabel> _textAmount;
  engine::Ref<engine::GameObject> _avaliableEff;
  engine::Ref<engine::GameObject> _openEff;
  module_battle::PBStarAward data;
  int index = 0;

  void OnClick();
  eStatus status() const { return mStatus; }
  void set_status(eStatus v);
  int stars() const { return mStars; }
  void set_stars(int v);
  void set_amount(int amount);
  int level() const { return mLevel; }
  void set_level(int v) { mLevel = (v >= 0 && v <= 2) ? v : 2; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_box);
    v.Visit(_receivedTag);
    v.Visit(_receivingEffect);
    v.Visit(_textStars);
    v.Visit(_textAmount);
    v.Visit(_avaliableEff);
    v.Visit(_openEff);
  }

 private:
  int mStars = 0;
  int mLevel = 0;
  eStatus mStatus = eStatus::None;
};
