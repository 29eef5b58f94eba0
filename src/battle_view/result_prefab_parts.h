#pragma once
// Building blocks of the result screens' prefabs: named children with a
// sprite, a label or a tap area at a local position.
#include "battle_view/battle_win_items.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

namespace result_prefab {

inline engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector3 pos = {0, 0, 0}) {
  engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  go->transform()->set_localPosition(pos);
  return go;
}

inline uikit::UISprite* Sprite(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                               const char* sprite, int depth) {
  auto* s = Child(name, parent, pos)->AddComponent<uikit::UISprite>();
  s->SetDimensions(w, h);
  s->set_spriteName(sprite);
  s->set_depth(depth);
  return s;
}

inline uikit::UILabel* Label(const char* name, engine::GameObject* parent, engine::Vector3 pos, int width,
                             int fontSize = 20, int depth = 8) {
  auto* label = Child(name, parent, pos)->AddComponent<uikit::UILabel>();
  label->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
  label->set_width(width);
  label->set_fontSize(fontSize);
  label->set_depth(depth);
  return label;
}

inline engine::GameObject* Tappable(engine::GameObject* go, float w, float h) {
  go->AddComponent<engine::BoxCollider>()->size = {w, h, 0};
  return go;
}

// A bar of `width` whose fill sprite is sized by the value; a hero slot with its
// level, experience, bar, level-up tag and the marks of the empty kinds.
ExperienceBar* Bar(engine::GameObject* parent, engine::Vector3 pos, int width, const char* name);
BattleWinHeroItem* HeroSlot(engine::GameObject* parent, engine::Vector3 pos);

}  // namespace result_prefab
