/*
 * A click toggles the open flag, while choosing a row closes the list and goes through Set, which
 * stores the text and refreshes the label before the callbacks run.
 */
#include "uikit/ui_popup_list.h"

#include <algorithm>

namespace uikit {

UIPopupList::UIPopupList() { RegisterMethod("OnClick", &UIPopupList::OnClick); }

void UIPopupList::Set(const std::string& v, bool notify) {
  if (v == value_) return;
  value_ = v;
  if (UILabel* l = textLabel.get()) l->set_text(v);
  if (!notify) return;
  // Restored afterwards, so a callback that sets another list does not leave current pointing at
  // that one.
  UIPopupList* prev = current;
  current = this;
  EventDelegate::Execute(onChange);
  current = prev;
}

int UIPopupList::selectedIndex() const {
  auto it = std::find(items.begin(), items.end(), value_);
  // Set takes texts outside items, which give -1.
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

bool UIPopupList::Select(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  open_ = false;
  Set(items[static_cast<size_t>(index)], true);
  return true;
}

void UIPopupList::RemoveItem(const std::string& item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

void UIPopupList::Show() {
  if (isActiveAndEnabled() && !items.empty()) open_ = true;
}

void UIPopupList::OnClick() {
  if (open_) Close(); else Show();
}

}  // namespace uikit
