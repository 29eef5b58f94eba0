/*
 * Builds widgets in layers: Node makes and places the object, the widget builders add one
 * component to it, and Button combines a sprite with a collider. Sizes, depths and positions come
 * from the caller or from defaults chosen to stack text above buttons.
 */
#pragma once
// Small builders for the screens' prefabs: named children with their widgets.
#include <string>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace prefab_parts {

// The position is relative to the parent. A null parent is allowed and creates the object without
// one.
inline engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vector3 pos = {}) {
  engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  go->transform()->set_localPosition(pos);
  return go;
}

inline uikit::UISprite* Sprite(const std::string& name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                               const std::string& sprite, int depth) {
  auto* s = Node(name, parent, pos)->AddComponent<uikit::UISprite>();
  s->SetDimensions(w, h);
  s->set_spriteName(sprite);
  s->set_depth(depth);
  return s;
}

inline uikit::UITexture* Texture(const std::string& name, engine::GameObject* parent, engine::Vector3 pos, int w,
                                 int h, int depth) {
  auto* t = Node(name, parent, pos)->AddComponent<uikit::UITexture>();
  t->SetDimensions(w, h);
  t->set_depth(depth);
  return t;
}

// The width is fixed and the height grows with the text, so a long text wraps downwards. The
// default depth 6 lies above a button's 4, which keeps captions visible.
inline uikit::UILabel* Text(const std::string& name, engine::GameObject* parent, engine::Vector3 pos, int width,
                            int fontSize = 20, int depth = 6) {
  auto* label = Node(name, parent, pos)->AddComponent<uikit::UILabel>();
  label->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
  label->set_width(width);
  label->set_fontSize(fontSize);
  label->set_depth(depth);
  return label;
}

// A collider of w x h on the object, so that taps reach it.
inline engine::GameObject* Tap(engine::GameObject* go, int w, int h) {
  // Adds a new collider on each call, so call it once for an object.
  go->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(w), static_cast<float>(h), 0};
  return go;
}

// Picture and tap area share one size: 160 x 60 gives a 160 x 60 collider.
inline engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vector3 pos, int w,
                                  int h, const std::string& sprite = "btn_common") {
  return Tap(Sprite(name, parent, pos, w, h, sprite, 4)->gameObject(), w, h);
}

}  // namespace prefab_parts
