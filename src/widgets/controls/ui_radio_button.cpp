#include "widgets/controls/ui_radio_button.h"

#include <algorithm>

#include "engine/box_collider.h"
#include "engine/collider.h"

UIRadioButton::UIRadioButton() { RegisterMethod("OnClick", &UIRadioButton::OnClick); }

std::map<std::string, std::vector<engine::Ref<UIRadioButton>>>& UIRadioButton::checkButtons() {
  static std::map<std::string, std::vector<engine::Ref<UIRadioButton>>> buttons;
  return buttons;
}

void UIRadioButton::Awake() {
  if (!GetComponent<engine::Collider>()) gameObject()->AddComponent<engine::BoxCollider>();
}

void UIRadioButton::set_isChecked(bool checked) {
  _isChecked = checked;
  if (backgroundOn) backgroundOn->SetActive(checked);
  if (backgroundOff) backgroundOff->SetActive(!checked);
}

void UIRadioButton::Start() {
  checkButtons()[group].emplace_back(this);
  set_isChecked(_isChecked);
}

void UIRadioButton::OnClick() {
  auto it = checkButtons().find(group);
  if (it == checkButtons().end()) return;
  // A copy: a member's activity change may start or destroy buttons.
  std::vector<engine::Ref<UIRadioButton>> members = it->second;
  for (auto& m : members)
    if (m) m->set_isChecked(m.get() == this);
}

void UIRadioButton::OnDestroy() {
  auto it = checkButtons().find(group);
  if (it == checkButtons().end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const engine::Ref<UIRadioButton>& b) {
    return !b || b.get() == this;
  }), list.end());
}
