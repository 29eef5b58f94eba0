#pragma once
// Five raids at once: the fights listed one below the other, one at a time;
// each tells whether the fragment was taken and lays out its awards with a
// slide-in. A first tap on the background shows the rest at once, a second
// closes, telling the target choice whether any raid took the fragment.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "plunder/module_plunder.pb.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/tweens.h"
#include "uikit/ui_label.h"
#include "inventory/pack_item_base.h"

class PlunderMultiResultItem;

using PlunderMultiResultItemDelegate = std::function<void(PlunderMultiResultItem* item)>;

struct PlunderMultiItemData {
  int rank = 0;
  int fragId = 0;
  module_plunder::ePlunderResult result = module_plunder::EM_FAILED;
  std::vector<module_props::PBPropsInfo> turnDrops;
  module_drop::PBDropList battleDrop;
  PlunderMultiResultItemDelegate onFinish;
  engine::Vector2 ItemSize{550, 240};
};

class PlunderMultiResultItem : public engine::Behaviour {
 public:
  PlunderMultiResultItem() = default;
  PlunderMultiResultItem(const PlunderMultiResultItem& o)
      : engine::Behaviour(o), _textSweep(o._textSweep), _noGotLabel(o._noGotLabel), _gotLabel(o._gotLabel),
        _turnAwardRoot(o._turnAwardRoot), _turnItem(o._turnItem), m_fromPosX(o.m_fromPosX),
        m_durationTime(o.m_durationTime) {}

  engine::Ref<uikit::UILabel> _textSweep, _noGotLabel, _gotLabel;
  engine::Ref<engine::Transform> _turnAwardRoot;
  engine::Ref<PackItemBase> _turnItem;
  float m_fromPosX = 400;
  float m_durationTime = 0.2f;

  void initialize(const PlunderMultiItemData& data);
  // Ends every slide now (no finish handlers) and reports the cell finished.
  void OnPlunderFinished(engine::GameObject* go);
  void OnPlunderFinished();
  const std::vector<engine::Ref<PackItemBase>>& awards() const { return mAwards; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<uikit::TweenPosition>> tweenArray;
  std::vector<engine::Ref<PackItemBase>> mAwards;
  PlunderMultiResultItemDelegate mOnGridListDraw;
};

class PlunderMultiResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PlunderMultiResultPopup";
  PlunderMultiResultPopup() = default;
  PlunderMultiResultPopup(const PlunderMultiResultPopup& o)
      : PanelBase(o), _swapListItemPrefab(o._swapListItemPrefab), _itemRoot(o._itemRoot), _btnClose(o._btnClose),
        _topHide(o._topHide), _bottomHide(o._bottomHide), _bgCollider(o._bgCollider), mVisibleHeight(o.mVisibleHeight) {}
  static void RegisterPrefab();

  engine::Ref<PlunderMultiResultItem> _swapListItemPrefab;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _btnClose, _topHide, _bottomHide, _bgCollider;
  // How much of the list shows; a cell below it scrolls the list first.
  float mVisibleHeight = 480;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderMultiResultPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void onSweepItemFinish(PlunderMultiResultItem* item);
  void OnClickBg();
  void onBack();

  const std::vector<engine::Ref<PlunderMultiResultItem>>& cells() const { return mCells; }
  int queued() const { return static_cast<int>(mPlunderMultiDatas.size()); }
  bool got() const { return mGot; }
  bool dragEnabled() const { return mDragEnabled; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void append(const PlunderMultiItemData& data);
  void draw(const PlunderMultiItemData& data);

  std::deque<PlunderMultiItemData> mPlunderMultiDatas;
  std::deque<PlunderMultiItemData> mPendingDraws;
  engine::Ref<uikit::TweenPosition> mScroll;
  std::vector<engine::Ref<PlunderMultiResultItem>> mCells;
  bool mGot = false;
  bool mDragEnabled = false;
  bool mClosing = false;
  int clickTimes = 0;
  float appendDeltaTime = 0.2f;
};
