/*
 * Declares a three-level tree of UI components: a page holds rows, a row holds item icons, and a
 * small separate component toggles a marker object. The page takes a NewHandGiftList through
 * CreateItemList, and a row is given its day, status and drop list through setters. References
 * placed on the template are public fields and are copied with it, while what is built at run time
 * stays private and is not copied. Each class hands its references to VisitRefs.
 */
#pragma once
// The new-hand gift page: the days not yet claimed (at most seven rows), each
// with its award icons and a claim button. A day that offers a choice opens
// the award choice first. One claim at a time: the next waits for the list
// that answers it, or for a server error.
#include <memory>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "drop/module_drop.pb.h"
#include "player/activity/gift_info.h"
#include "ui/items/item_ctrl_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"

class NewHandGiftItem : public ItemCtrlBase {
 public:
  NewHandGiftItem() = default;
  // A field added to this class has to be added here as well, or a copied icon starts with that
  // field at its default.
  NewHandGiftItem(const NewHandGiftItem& o) : ItemCtrlBase(o), itemName(o.itemName) {}
  engine::Ref<uikit::UILabel> itemName;
  std::string SetName() const { return getItemName(); }
  void VisitRefs(engine::RefVisitor& v) override {
    ItemCtrlBase::VisitRefs(v);
    v.Visit(itemName);
  }
};

// The red dot of an entry icon that leads to the new-hand gifts.
class NewHandGiftIcon : public engine::Behaviour {
 public:
  NewHandGiftIcon() = default;
  NewHandGiftIcon(const NewHandGiftIcon& o) : engine::Behaviour(o), _notify(o._notify) {}
  engine::Ref<engine::GameObject> _notify;
  // Does nothing when the icon has no marker object, so callers need no check of their own.
  void showTakeNofify(bool show) {
    if (_notify) _notify->SetActive(show);
  }
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_notify); }
};

class NewHandGiftListItem : public engine::Behaviour {
 public:
  static constexpr const char* kChoicePopup = "panels/partner/AwardSelectPopup";

  NewHandGiftListItem() = default;
  // Copies just the four template references. A copied row therefore starts as NotTake with index
  // 0, no drop list and no icons, whatever state the source row was in.
  NewHandGiftListItem(const NewHandGiftListItem& o)
      : engine::Behaviour(o), _btGet(o._btGet), _spriteHaveGet(o._spriteHaveGet), _labelDay(o._labelDay),
        _prefabItem(o._prefabItem) {}

  engine::Ref<engine::GameObject> _btGet;
  engine::Ref<engine::GameObject> _spriteHaveGet;
  engine::Ref<uikit::UILabel> _labelDay;
  engine::Ref<engine::GameObject> _prefabItem;

  int Index() const { return _itemIndex; }
  void set_Index(int day);
  GiftStatus status() const { return _status; }
  void set_status(int value);
  NewHandGiftItem* AddItem(int index, int itemId, int itemNum, int type, ItemCtrlBaseTips* tips);
  // Stores a copy of the message, so the row does not depend on how long the caller's list lives.
  // A second call replaces the first list.
  void setDropList(const module_drop::PBMultiDropList& list) {
    mDropList = std::make_shared<module_drop::PBMultiDropList>(list);
  }
  void OnGetClick();
  void onCallBack(int index);
  const std::vector<engine::Ref<NewHandGiftItem>>& icons() const { return _itemComList; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  GiftStatus _status = GiftStatus::NotTake;
  int _itemIndex = 0;
  // Null until setDropList has been called.
  std::shared_ptr<module_drop::PBMultiDropList> mDropList;
  engine::Vector3 _scale{0.88f, 0.88f, 0.88f};
  std::vector<engine::Ref<NewHandGiftItem>> _itemComList;
};

class NewHandGiftPopup : public AwardTemplateBase {
 public:
  static constexpr const char* kTitle = "textures/chargebg/pattern_sxn1.png";
  static constexpr int kMaxRows = 7;
  static constexpr int itemHight = -200;

  NewHandGiftPopup() = default;
  // The row array is left out on purpose of the copy: a copied page begins with no rows and does
  // not share those of its source.
  NewHandGiftPopup(const NewHandGiftPopup& o)
      : AwardTemplateBase(o), _perfabItem(o._perfabItem), _btClose(o._btClose), _itemTips(o._itemTips),
        _panel(o._panel), _contentPanel(o._contentPanel), Title(o.Title) {}

  engine::Ref<engine::GameObject> _perfabItem;
  engine::Ref<engine::GameObject> _btClose;
  engine::Ref<ItemCtrlBaseTips> _itemTips;
  engine::Ref<uikit::UIPanel> _panel;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UITexture> Title;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void CreateItemList(const NewHandGiftList& info);
  void OnPress(bool isPressed);

  // Refers to the page's own array, so it changes as the page changes its rows.
  const std::vector<engine::Ref<NewHandGiftListItem>>& rows() const { return _comItemArray; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowObtainGiftItem(const NewHandGiftList& info);

  std::vector<engine::Ref<NewHandGiftListItem>> _comItemArray;
};
