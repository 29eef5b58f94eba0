#pragma once
// The small popup of one item: its icon and description, closed by either
// button or the back key.
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "ui/items/item_ctrl_base.h"

class CheckDetailPopup : public PanelBase {
 public:
  static constexpr const char* kPath = ItemCtrlBase::kCheckDetailPopup;

  CheckDetailPopup() = default;
  CheckDetailPopup(const CheckDetailPopup&) = default;

  // Set in the prefab: the template icon marks where the real one goes.
  engine::Ref<ItemCtrlBase> _item;
  engine::Ref<uikit::UILabel> _labelDetail;
  engine::Ref<engine::GameObject> _buttonOK;
  engine::Ref<engine::GameObject> _buttonCancel;

  // Reads "itemId", "type" and "number".
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void onClickBack(engine::GameObject* obj);
  // The icon made for the item, or none.
  ItemCtrlBase* shownItem() const { return mShown.get(); }
  std::string panelClassName() const override { return "CheckDetailPopup"; }

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_item);
    v.Visit(_labelDetail);
    v.Visit(_buttonOK);
    v.Visit(_buttonCancel);
    v.Visit(mShown);
  }

 protected:
  void Start() override;

 private:
  engine::Ref<ItemCtrlBase> mShown;
};
