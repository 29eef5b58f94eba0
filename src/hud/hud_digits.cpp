/*
 * Children are matched to names by index: existing ones are reused, missing ones created and
 * surplus ones hidden.
 */
#include "hud/hud_digits.h"

#include "engine/game_object.h"
#include "engine/transform.h"

void HudDigits::SetSpriteNames(const std::vector<std::string>& names) {
  mNames = names;
  engine::Transform* row = transform();
  for (size_t i = 0; i < names.size(); ++i) {
    engine::GameObject* digit = nullptr;
    if (i < static_cast<size_t>(row->childCount())) {
      digit = row->GetChild(static_cast<int>(i))->gameObject();
    } else {
      digit = engine::GameObject::Create("Digit" + std::to_string(i), row);
      auto* sprite = digit->AddComponent<uikit::UISprite>();
      sprite->SetDimensions(digitWidth, digitHeight);
      sprite->set_depth(depth);
    }
    // Placed anew on every call, so a changed digitWidth takes effect; at 20 the third digit lies
    // at x 40.
    digit->transform()->set_localPosition({static_cast<float>(digitWidth) * static_cast<float>(i), 0, 0});
    if (auto* sprite = digit->GetComponent<uikit::UISprite>()) sprite->set_spriteName(names[i]);
    digit->SetActive(true);
  }
  // Going from three names to one hides children 1 and 2, ready for a longer row.
  for (int i = static_cast<int>(names.size()); i < row->childCount(); ++i) row->GetChild(i)->gameObject()->SetActive(false);
}
