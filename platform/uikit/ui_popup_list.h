#pragma once
// A drop-down choice of texts; the chosen one shows on its text label.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_label.h"

namespace uikit {

// A drop-down choice of texts.
class UIPopupList : public engine::Behaviour {
 public:
  UIPopupList();
  UIPopupList(const UIPopupList&) = default;

  static inline UIPopupList* current = nullptr;

  std::vector<std::string> items;
  engine::Ref<UILabel> textLabel;
  EventDelegate::List onChange;

  const std::string& value() const { return value_; }
  void set_value(const std::string& v) { Set(v, true); }
  // Selects `v`; onChange runs when it changes and `notify` holds.
  void Set(const std::string& v, bool notify = true);
  int selectedIndex() const;
  // Chooses an item by index, as a tap on that row of the open list does; closes the list.
  bool Select(int index);
  void AddItem(std::string item) { items.push_back(std::move(item)); }
  void RemoveItem(const std::string& item);
  void Clear() { items.clear(); }
  bool isOpen() const { return open_; }
  void Show();
  void Close() { open_ = false; }
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(textLabel);
    onChange.VisitRefs(v);
  }

 private:
  std::string value_;
  bool open_ = false;
};

}  // namespace uikit
