/*
 * Keeps a static table from group name to started buttons, which is what makes a click exclusive.
 * Start enters a button under the group it has at that moment, OnClick looks up the group and sets
 * each member's state, and OnDestroy takes the button out again. The group must therefore be set
 * before Start runs.
 */
#include "widgets/controls/ui_radio_button.h"

#include <algorithm>

#include "engine/box_collider.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "uikit/ui_sprite.h"

UIRadioButton::UIRadioButton() { RegisterMethod("OnClick", &UIRadioButton::OnClick); }

// The table is created at the first call, so it does not depend on the order in which static
// objects are initialised.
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
    // Entries whose button is already gone are dropped along with this one.
    return !b || b.get() == this;
  }), list.end());
}

UIRadioButton* ChosenTab(engine::GameObject* tab, int w, int h, int depth) {
  auto* radio = tab->AddComponent<UIRadioButton>();
  engine::GameObject* on = engine::GameObject::Create("On", tab->transform());
  auto* lit = on->AddComponent<uikit::UISprite>();
  lit->set_spriteName("tab_select");
  lit->SetDimensions(w, h);
  lit->set_depth(depth);
  // Hidden until Start applies _isChecked through the setter.
  on->SetActive(false);
  radio->backgroundOn = on;
  return radio;
}
