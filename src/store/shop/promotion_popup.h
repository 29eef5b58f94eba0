/*
 * Splits the work between a page, which holds its promotion id and reports button presses through
 * two callbacks, and a popup, which keeps the listed pages by index and decides which one to show.
 * The popup assigns the callbacks when it is initialized, so a page cannot turn to another before
 * that.
 */
#pragma once
// The current promotions as pages leafed through one by one: the pages are
// in the prefab, each for a promotion id; those the server lists show, in
// its order.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/object.h"
#include "ui/panel_base.h"

enum class JumpTarget : int32_t { None = 0, Shop = 1 };

class PromotionItem;
using OnClickCallback = std::function<void(PromotionItem*)>;

class PromotionItem : public engine::Behaviour {
 public:
  PromotionItem() = default;
  // Carries over the button refs, jump target and promotion id; in the copy the callbacks start
  // empty and mIndex starts at 0.
  PromotionItem(const PromotionItem& o);

  void onBtnNext();
  void onBtnForward();
  void onBtnJump();
  int32_t Index() const { return mIndex; }
  void set_Index(int32_t i) { mIndex = i; }

  engine::Ref<engine::GameObject> _btnNext;
  engine::Ref<engine::GameObject> _btnForward;
  engine::Ref<engine::GameObject> _btnJump;
  JumpTarget _jumpTarget = JumpTarget::None;
  int32_t _promotionId = 0;
  OnClickCallback onNext;
  // Leads to the page before this one, as step -1 in Turn; while it is empty the button does
  // nothing.
  OnClickCallback onForward;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int32_t mIndex = 0;
};

class PromotionPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PromotionPopup";
  PromotionPopup() = default;
  PromotionPopup(const PromotionPopup& o);

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PromotionPopup"; }
  void onNext(PromotionItem* item);
  void onForward(PromotionItem* item);
  const std::map<int32_t, engine::Ref<PromotionItem>>& pages() const { return mItems; }
  bool ready() const { return mStatus; }

  engine::Ref<engine::GameObject> _itemRoot;
  float mDuration = 0.5f;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Turn(PromotionItem* item, int step);
  void onMove(engine::GameObject* go, float to, std::function<void()> callback);
  void Close();
  std::map<int32_t, engine::Ref<PromotionItem>> mItems;
  bool mStatus = true;
};
