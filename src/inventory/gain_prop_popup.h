/*
 * Declares the path from a gained item to something on screen: a props message is wrapped in
 * ItemToastData, and an ItemToast displays it. The popup owns a short column of such lines, while
 * the manager works through a GainPropsList, popping one entry for each toast and taking the next
 * list when the current one is finished. Both use the same toast prefab by default, so a change to
 * ItemToast affects both. The copy constructors here carry over set-up values and leave running
 * state at its defaults.
 */
#pragma once
// Lists gained items briefly: the gain popup (up to five lines, closing
// itself after 1.5 s), the item line `ItemToast`, the floating toast stream
// `GainPropManager` with its queued lists, and the one-item widgets
// `ItemIcon` and `DropItemIcon` that other screens place.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "player/model/gain_props_request.h"
#include "props/module_props.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

using FCallBack = std::function<void()>;

// A non-empty title makes the toast ignore textPre and propsInfo.
struct ItemToastData {
  std::string title;
  std::string textPre;
  module_props::PBPropsInfo propsInfo;
  float lifeTime = 2.0f;
};

class ItemToast : public MonoBase {
 public:
  using LifeEnd = std::function<void(ItemToast*)>;

  ItemToast() = default;
  // The timer flag and the end callback are not copied, so a copy of a running toast starts with
  // its timer stopped.
  ItemToast(const ItemToast& o);

  engine::Ref<uikit::UISprite> m_iconSmall;
  engine::Ref<engine::Transform> m_iconCardParent;
  engine::Ref<engine::GameObject> m_itemInfo;
  engine::Ref<uikit::UILabel> m_content;
  engine::Ref<uikit::UILabel> m_textFirst;
  engine::Ref<uikit::UILabel> m_textTitle;

  void SetItemToastData(const ItemToastData& data);
  void SetPropsInfo(const module_props::PBPropsInfo* prop);
  void SetPreText(const std::string& str);
  void SetTitleText(const std::string& str);
  // The callback has to remove the toast, since the timer does not stop itself after calling it.
  void StartTimer(LifeEnd onlifeTimeEnd);
  float lifeTime() const { return mLifeTime; }

  // A Ref field added to the class must be added here as well, or the visitor will not see it.
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_iconSmall);
    v.Visit(m_iconCardParent);
    v.Visit(m_itemInfo);
    v.Visit(m_content);
    v.Visit(m_textFirst);
    v.Visit(m_textTitle);
  }

 protected:
  void Update() override;

 private:
  bool mStartTimer = false;
  float mLifeTime = 2.0f;
  engine::NotCopied<LifeEnd> mLifeTimeEnd;
};

struct GainPropsList {
  GainPropsList() = default;
  // Drops every entry of `propsList` whose props_id is 14 (the caller's list changes).
  GainPropsList(std::vector<module_props::PBPropsInfo>* propsList, const std::string& title,
                const std::string& subTitle, engine::Vector3 spos);
  // False for a list built from null or empty input, and again once the last toast has been
  // popped.
  bool ValidToShow() const { return !itemToastDatas.empty(); }

  std::string title;
  std::string subTitle;
  engine::Vector3 startPos;
  // The constructor sets this 180 above the position it is given.
  engine::Vector3 endPos;
  // Used up from the front as toasts are shown, so a list can be played only once.
  std::deque<ItemToastData> itemToastDatas;
};

class GainPropManager : public MonoBase {
 public:
  static constexpr const char* kToastPrefab = "tips/ItemToast";

  GainPropManager() = default;
  // Copies the three durations only; the queue, the toasts on screen and the loaded prefab start
  // empty.
  GainPropManager(const GainPropManager& o)
      : MonoBase(o), m_FadeInDuration(o.m_FadeInDuration), m_FadeOutDuration(o.m_FadeOutDuration),
        m_MoveDutation(o.m_MoveDutation) {}

  float m_FadeInDuration = 0.6f;
  float m_FadeOutDuration = 0.3f;
  // Covers the whole flight, fades included, so it should be no less than the two fade times
  // together: 0.6 + 0.3 = 0.9 by default.
  float m_MoveDutation = 1.8f;

  // Null until an Awake has run, so callers have to check it.
  static GainPropManager* Instance() { return s_instance.get(); }

  void ShowDrops(const GainPropsList& gains);
  void ShowDrops(std::vector<module_props::PBPropsInfo> propsList);
  void ShowDrops(std::vector<module_props::PBPropsInfo> propsList, engine::Vector3 stdPos);
  void ShowDrops(std::vector<module_props::PBPropsInfo> propsList, const std::string& title,
                 const std::string& subTitle, engine::Vector3 startPos);
  // Returns null when the toast cannot be created. Start and end positions come from the current
  // list, not from the data.
  ItemToast* ShowToast(const ItemToastData& data);
  ItemToast* CreateItemToast();
  void ShowCurGainItem();
  void DieToastCurrent(ItemToast* toast);
  void MoveToNextGains();

  const std::vector<engine::Ref<ItemToast>>& currentShow() const { return mCurrentShow; }
  // Counts waiting lists, not items, and leaves out the list now being shown.
  size_t queued() const { return mPropsQueue.size(); }

 protected:
  void Awake() override;

 private:
  engine::NotCopied<engine::Ref<engine::GameObject>> mItemProto;
  std::vector<engine::Ref<ItemToast>> mCurrentShow;
  std::deque<GainPropsList> mPropsQueue;
  // Stays set after its last toast has been popped, so having a value does not mean that anything
  // is left; ValidToShow tells that.
  std::optional<GainPropsList> mCurGain;
  static inline engine::Ref<GainPropManager> s_instance;
};

class GainPropPopup : public PanelBase {
 public:
  static constexpr const char* kPath = GainPropsRequest::kPath;
  using AdapterType = GainPropsRequest::Adapter;
  static constexpr int kMaxLines = 5;

  GainPropPopup() = default;
  // The callback, type, lines and destroyed flag are left out, so a copy starts as an unopened
  // popup.
  GainPropPopup(const GainPropPopup& o)
      : PanelBase(o), _itemParent(o._itemParent), m_ItemDistance(o.m_ItemDistance), m_ItemProto(o.m_ItemProto) {}

  engine::Ref<engine::Transform> _itemParent;
  // Negative, so each further line goes below the one before.
  float m_ItemDistance = -52;
  engine::Ref<engine::GameObject> m_ItemProto;

  void initialize(const BundlePtr& bundle) override;
  AdapterType Type() const { return mType; }
  void set_Type(AdapterType value);
  ItemToast* CreateItemToast();
  void PreDestroy() override;
  // Plain pointers to objects parented under the popup; they must not be kept after it closes.
  const std::vector<ItemToast*>& lines() const { return mLines; }
  std::string panelClassName() const override { return "GainPropPopup"; }

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_itemParent);
    v.Visit(m_ItemProto);
  }

 protected:
  void Start() override;

 private:
  FCallBack mCallback;
  AdapterType mType = AdapterType::Top;
  std::vector<ItemToast*> mLines;
  // Lets PreDestroy do its work once, however often it is called.
  bool mDestroyed = false;
};

// Card, name and amount of one item.
class ItemIcon : public engine::Behaviour {
 public:
  ItemIcon() = default;
  ItemIcon(const ItemIcon&) = default;
  engine::Ref<uikit::UILabel> _label;
  engine::Ref<uikit::UILabel> _labelNum;
  void SetPropsInfo(const module_props::PBPropsInfo& prop);
  // The amount in ten-thousands above 9999.
  static std::string AmountText(int64_t num);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_label);
    v.Visit(_labelNum);
  }
};

// Card and "x amount" of one drop.
class DropItemIcon : public engine::Behaviour {
 public:
  DropItemIcon() = default;
  DropItemIcon(const DropItemIcon&) = default;
  engine::Ref<engine::GameObject> num;
  engine::Ref<uikit::UILabel> _label;
  // `items`: 1 for a numerical drop, else the amount; `silvers`: the silver amount.
  void SetPropsInfo(const module_props::PBPropsInfo& prop, int32_t& items, int32_t& silvers);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(num);
    v.Visit(_label);
  }
};
