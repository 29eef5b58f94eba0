#pragma once
// The online gift: awards that ripen after time spent online. The entry icon
// counts down to the next one (the online-gift activity's first parameter);
// the popup lists the awards, claimable ones first, and refreshes itself when
// its countdown ends.
#include <vector>

#include "active/module_active.pb.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class ScrollFrame;

namespace online_gift {
// Seconds until the next award (negative: one can be claimed now; 0 without the activity).
int getCDTime();
// Claimable first, then not yet reached, then claimed; by id within each.
void SortDataByObtained(std::vector<module_active::PBOnlineAward>& list);
}  // namespace online_gift

class OnLineGiftIcon : public engine::Behaviour, public IMsgHandler {
 public:
  OnLineGiftIcon() = default;
  OnLineGiftIcon(const OnLineGiftIcon& o) : engine::Behaviour(o), IMsgHandler(o), _notify(o._notify), _labelTime(o._labelTime) {}
  ~OnLineGiftIcon() override;

  engine::Ref<engine::GameObject> _notify;
  engine::Ref<uikit::UILabel> _labelTime;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_notify);
    v.Visit(_labelTime);
  }

 protected:
  void Start() override;

 private:
  void showTime();
};

class OnLineGiftItem : public engine::Behaviour {
 public:
  OnLineGiftItem() = default;
  OnLineGiftItem(const OnLineGiftItem& o)
      : engine::Behaviour(o), _btGet(o._btGet), _spriteHaveGet(o._spriteHaveGet), _labelTime(o._labelTime),
        _prefabItem(o._prefabItem), _ItemRoot(o._ItemRoot) {}

  engine::Ref<engine::GameObject> _btGet;
  engine::Ref<engine::GameObject> _spriteHaveGet;
  engine::Ref<uikit::UILabel> _labelTime;
  engine::Ref<engine::GameObject> _prefabItem;
  engine::Ref<engine::Transform> _ItemRoot;

  int Index() const { return _itemIndex; }
  void set_Index(int minutes);
  int ItemId() const { return _itemId; }
  void set_ItemId(int id) { _itemId = id; }
  int status() const { return _status; }
  void set_status(int value);
  void CreatDropItem(const module_drop::PBDropList& drop);
  void OnGetClick();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int _status = 0;
  int _itemIndex = 0;
  int _itemId = 0;
};

class OnLineGiftPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/OnLineGiftPanel";
  static constexpr float kRowPitch = 140;
  // The frame holds the title, the wait and three gifts.
  static constexpr int kFrameHeight = 560;

  OnLineGiftPopup() = default;
  OnLineGiftPopup(const OnLineGiftPopup& o)
      : PanelBase(o), IMsgHandler(o), _labelTime(o._labelTime), mOnlineItem(o.mOnlineItem), mTransform(o.mTransform) {}
  ~OnLineGiftPopup() override;

  engine::Ref<uikit::UILabel> _labelTime;
  engine::Ref<engine::GameObject> mOnlineItem;
  engine::Ref<engine::Transform> mTransform;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void OnClosePanel();
  bool onBackKey() override;
  void CreatItemList(std::vector<module_active::PBOnlineAward> list);

  const std::vector<engine::Ref<OnLineGiftItem>>& rows() const { return mOnlineGiftItemList; }
  std::string panelClassName() const override { return "OnLineGiftPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void showTime();
  void ClearItemList();

  std::shared_ptr<module_active::PBMsgOnlineAwardInfoRes> mRes;
  engine::Ref<ScrollFrame> mScrollFrame;
  std::vector<engine::Ref<OnLineGiftItem>> mOnlineGiftItemList;
};
