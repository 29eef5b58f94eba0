#pragma once
// The lantern tab of the lantern festival: a grid of up to sixteen lanterns,
// each closed until the server opens it and then turned over to show a word
// or an item; a tap on a closed one asks for its price. While none is open
// the lanterns pulse one after another. Opening one unrolls a poem scroll
// above the grid.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "active/module_active.pb.h"
#include "engine/behaviour.h"
#include "engine/transform.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class ActionPlayer;

class YXWordList : public engine::Behaviour {
 public:
  static constexpr float lStartPos = -120, lEndPos = -302;
  static constexpr float rStartPos = 120, rEndPos = 302;
  static constexpr float cStartPos = 280, cEndPos = 640;
  static constexpr const char* mTilte = "Festival_PoetyID_Num";

  YXWordList() { RegisterMethod("OnClick", &YXWordList::OnClick); }
  YXWordList(const YXWordList&) = default;

  engine::Ref<uikit::UIPanel> mPanel;
  engine::Ref<uikit::UILabel> mLabelUp;
  engine::Ref<uikit::UILabel> mLabelDown;
  engine::Ref<engine::Transform> mLeftRoot;
  engine::Ref<engine::Transform> mRightRoot;
  float mChangeTime = 0.4f;
  float mCloseTime = 0.3f;

  void ShowPoety(int poetyId);
  void OnClick();
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Unroll(int poetyId);
};

class DengLongItem : public engine::Behaviour {
 public:
  static constexpr const char* mTitleName = "icon_word_yx";

  DengLongItem() = default;
  DengLongItem(const DengLongItem&) = default;

  engine::Ref<engine::GameObject> mGoLantern;
  engine::Ref<engine::GameObject> mGoLamp;
  engine::Ref<engine::GameObject> mGoCard;
  engine::Ref<engine::GameObject> mGoCount;
  engine::Ref<engine::GameObject> mGoWordItem;
  engine::Ref<engine::GameObject> mGoBoxCollider;
  engine::Ref<uikit::UISprite> mSpriteWord;
  engine::Ref<uikit::UILabel> mLabelCount;

  bool IsOpen() const { return mIsOpen; }
  void set_IsOpen(bool open) { mIsOpen = open; }
  int Index() const { return mIndex; }
  void set_Index(int index) { mIndex = index; }
  engine::GameObject* GoLamp() const { return mGoLantern.get(); }
  void InitLantern() {}
  void onClickBox();
  void onShowItem(int wordId, const std::vector<module_props::PBPropsInfo>* items);
  void onOpenLantern(int wordId, const std::vector<module_props::PBPropsInfo>* items, int poetryId);
  engine::GameObject* InitItem(const module_props::PBPropsInfo& info);
  // The card built for the lantern's item (null for none).
  engine::GameObject* card() const { return mCard.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void setTapEnabled(bool enabled);

  bool mIsOpen = false;
  int mIndex = -1;
  engine::Ref<engine::GameObject> mCard;
};

class YuanXiaoActivePartlamp : public engine::Behaviour {
 public:
  static constexpr size_t kMaxLanterns = 16;
  static constexpr const char* kPulse =
      "Repeat(10000,Sequence(Delay(rand*16+1),ScaleTo(0.8,0.8,0.8,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
      "ScaleTo(1,1,1,0.5,easeOutElastic))))";

  YuanXiaoActivePartlamp() = default;
  YuanXiaoActivePartlamp(const YuanXiaoActivePartlamp& o)
      : engine::Behaviour(o), mItemDL(o.mItemDL), poePanel(o.poePanel) {}

  engine::Ref<DengLongItem> mItemDL;
  engine::Ref<YXWordList> poePanel;
  bool mIfAnimation = false;

  void InitInfo(const module_active::PBLantern& lantern, int index, int poetryId);
  bool IfAnimation() const { return mIfAnimation; }
  void set_IfAnimation(bool on);
  void onControlAnimation();
  static engine::Vector3 getPositionbyIndex(int index);
  DengLongItem* lantern(int index) const;
  // The players the idle pulse was started on.
  std::vector<ActionPlayer*> pulsing() const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDisable() override;

 private:
  std::map<int, engine::Ref<DengLongItem>> mDicItems;
  std::array<engine::Ref<ActionPlayer>, kMaxLanterns> players;
};
