#pragma once
// Small pieces the campaign's code-built prefabs share, and the tutorial check
// its screens make before they post a tutorial step.
#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_manager.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

namespace campaign_parts {

inline bool Guiding() {
  GuideManager* guide = GuideManager::Instance();
  return guide != nullptr && guide->IsGuiding();
}

inline engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector3 pos = {0, 0, 0}) {
  engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
  go->transform()->set_localPosition(pos);
  return go;
}

inline uikit::UISprite* Sprite(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                               const char* sprite) {
  auto* s = Child(name, parent, pos)->AddComponent<uikit::UISprite>();
  s->SetDimensions(w, h);
  s->set_spriteName(sprite);
  s->set_depth(3);
  return s;
}

inline uikit::UILabel* Label(const char* name, engine::GameObject* parent, engine::Vector3 pos, int width, int size) {
  auto* l = Child(name, parent, pos)->AddComponent<uikit::UILabel>();
  l->set_width(width);
  l->set_fontSize(size);
  l->set_depth(6);
  return l;
}

}  // namespace campaign_parts
