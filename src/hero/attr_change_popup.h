/*
 * Splits the popup into a plain record of one changed value, the component that draws such a
 * record as a row, and the panel that holds the records together with the rows made from them. A
 * record's direction follows from its change when it is stored through set_change, and a row keeps
 * its own direction flag, which picks colour and sign. The panel exposes the records through
 * rows() at once, while row() gives null for a record whose row has not appeared yet.
 */
#pragma once
// The floating list of what a level-up changed: one row per changed value,
// rising one after another from the bottom and fading by themselves, the
// power row counted up in digit sprites. It closes itself half a second
// after its last row appeared and takes no input.
#include <memory>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

namespace module_hero {
class PBHeroAttrChange;
}
namespace module_active {
class PBQinganAttr;
}

enum class PopSize { Small = 0, Middle = 1, Large = 2 };

class PopBase {
 public:
  PopBase(PopSize size, int type) : mSize(size), mType(type) {}

  PopSize mSize;
  bool mStrong = false;
  bool mPercent = false;
  int mType;
  std::string mTitle;
  int mChange = 0;

  bool _strong() const { return mStrong; }
  bool _percent() const { return mPercent; }
  int _type() const { return mType; }
  const std::string& _tilte() const { return mTitle; }
  int _change() const { return mChange; }
  // Stores the signed change and derives the direction from it: 150 gives strong, -4 does not, and
  // neither does 0. Writing mChange directly leaves mStrong as it was.
  void set_change(int change) {
    mChange = change;
    mStrong = change > 0;
  }
};

class PopChangeprefab : public MonoBase {
 public:
  static constexpr const char* colGreen = "[00ff0c]";
  static constexpr const char* colRed = "[ff0000]";
  static constexpr float _time = 0.4f;

  PopChangeprefab() = default;
  PopChangeprefab(const PopChangeprefab&) = default;

  engine::Ref<uikit::UISprite> mBg;
  engine::Ref<uikit::UILabel> mLabe;
  engine::Ref<UISprites> mBattle;
  // Chooses the green or the red set and the sign in front of the power digits; the digits
  // themselves come from the number.
  bool _strong = true;

  void setPrefabs(const PopBase& pop, bool Power);
  void setPrefabs(int change, bool Power);
  void setSprite();
  void setPowerSprite(int power);
  std::vector<std::string> getSpritesNamebyPower(int power) const;
  void hidePower();
  void HideSprite();
  void HideFinished();
  void set_text(const std::string& text);
  void set_power(int power);
  // The row's text without its colour tag: a loss reads "Defence-4" here while the label holds
  // "[ff0000]Defence-4".
  const std::string& text() const { return mText; }
  int power() const { return mPower; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mBg);
    v.Visit(mLabe);
    v.Visit(mBattle);
  }

 private:
  void ApplySize(PopSize size);
  std::string mText;
  int mPower = 0;
};

class AttrChangePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/AttrChangePopup";
  static constexpr float nextTime = 0.2f;
  static constexpr float changeTime = 0.3f;

  AttrChangePopup() = default;
  // Takes over the prefab and the parent for rows, nothing else: a copy starts with no records, no
  // rows, a zero count and the default delay, whatever the source was showing.
  AttrChangePopup(const AttrChangePopup& o) : PanelBase(o), IMsgHandler(o), mPrefab(o.mPrefab), mRoots(o.mRoots) {}

  engine::Ref<PopChangeprefab> mPrefab;
  engine::Ref<engine::Transform> mRoots;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int, const BundlePtr&) override {}
  void InspectPopTime();
  void ShowPopBase(const PopBase& pop, int index, bool last);
  void CountChangebyTime();
  void closetIt();

  const std::vector<PopBase>& rows() const { return popList; }
  PopChangeprefab* row(int index) const;
  int pending() const { return count; }
  std::string panelClassName() const override { return "AttrChangePopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Update() override;

 private:
  std::vector<PopBase> popList;
  std::vector<engine::Ref<engine::GameObject>> mParents;
  std::vector<engine::Ref<PopChangeprefab>> mPopScripts;
  std::vector<float> mTimes;
  float DelayTime = 0.5f;
  int count = 0;
  bool isQingAn = false;
  bool closing_ = false;
};
