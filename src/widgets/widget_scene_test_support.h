#pragma once
// A UI scene for the widget tests: the kit's root, camera and one panel, and
// an atlas with a few sprites sharing one material.
#include <gtest/gtest.h>

#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace widgettest {

class WidgetScene : public uikit::UIScene {
 protected:
  WidgetScene() {
    auto* atlasObject = engine::GameObject::Create("Atlas");
    atlas = atlasObject->AddComponent<uikit::UIAtlas>();
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Saturation"));
    mat->set_mainTexture(engine::Texture2D::Create(256, 256));
    atlas->set_spriteMaterial(mat);
    atlas->AddSprite(uikit::UISpriteData("card", 0, 0, 50, 80));
  }
  uikit::UISprite* Sprite(const std::string& name, int depth, engine::GameObject* parent = nullptr) {
    auto* s = Child(name, parent)->AddComponent<uikit::UISprite>();
    s->set_atlas(atlas);
    s->set_spriteName("card");
    s->set_depth(depth);
    return s;
  }
  // A plain texture widget, drawn with its own material.
  uikit::UITexture* Pic(const char* name, int depth) {
    auto* t = Child(name)->AddComponent<uikit::UITexture>();
    t->set_mainTexture(engine::Texture2D::Create(8, 8));
    t->set_depth(depth);
    return t;
  }
  int QueueOf(uikit::UIWidget* w) { return panel->FindDrawCall(w)->renderQueue; }
  uikit::UIAtlas* atlas = nullptr;
};

}  // namespace widgettest
