#pragma once
// The own-account login popup's drop-down of saved account names: one item
// per name under a clipping scroll panel whose window, collider and
// background follow the list's height up to a maximum.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_widget.h"

class WP8UserNameItem : public engine::Behaviour {
 public:
  WP8UserNameItem();
  WP8UserNameItem(const WP8UserNameItem& other);

  engine::Ref<engine::GameObject> _SeperaterTop;
  engine::Ref<uikit::UILabel> _UserName;
  engine::Ref<engine::GameObject> _IsCurrent;
  float _Height = 40;
  std::function<void(const std::string&)> onSelected;

  // The name, the current mark, and the separator above unless first.
  void Set(const std::string& userName, bool isCurrent, bool isFirst);
  void OnClick();
  float get_height() const { return _Height; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_SeperaterTop);
    v.Visit(_UserName);
    v.Visit(_IsCurrent);
  }
};

class WP8UserNameSelector : public engine::Behaviour {
 public:
  engine::Ref<WP8UserNameItem> _UserNameItem;
  engine::Ref<uikit::UIWidget> _Background;
  engine::Ref<uikit::UIPanel> _ScrollPanel;
  engine::Ref<uikit::UIScrollView> _ScrollView;
  engine::Ref<engine::BoxCollider> _ScrollCollider;
  float _MaxHeight = 150;
  std::function<void(const std::string&)> onSelected;

  void SetUserNames(const std::vector<std::string>& names, const std::string& current);
  void Clear();
  const std::vector<engine::Ref<WP8UserNameItem>>& items() const { return mCurItems; }
  // Every collider below without a drag-to-scroll part gets one bound to the scroll view.
  void BindDragScroll();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_UserNameItem);
    v.Visit(_Background);
    v.Visit(_ScrollPanel);
    v.Visit(_ScrollView);
    v.Visit(_ScrollCollider);
    v.VisitAll(mCurItems);
  }

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<WP8UserNameItem>> mCurItems;
};
