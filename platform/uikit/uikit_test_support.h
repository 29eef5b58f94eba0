#pragma once
// A UI scene for the kit's tests: a 640 x 960 screen, a root of design height
// 960 (one UI unit per pixel, screen centre at the origin), its camera and a
// panel to put widgets under.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"

namespace uikit {

class UIScene : public ::testing::Test {
 protected:
  UIScene() {
    engine::Screen::SetResolution(640, 960);
    UICamera::Reset();
    root = engine::GameObject::Create("UI Root");
    root->AddComponent<UIRoot>()->manualHeight = 960;
    camera = engine::GameObject::Create("Camera", root->transform())->AddComponent<UICamera>();
    panelObject = engine::GameObject::Create("Panel", root->transform());
    panel = panelObject->AddComponent<UIPanel>();
  }
  ~UIScene() override {
    UICamera::Reset();
    engine::Screen::Reset();
  }

  engine::GameObject* Child(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(name, (parent ? parent : panelObject)->transform());
  }
  // Screen point of a UI position (one unit per pixel, origin at the centre).
  static Vector2 Screen(float x, float y) { return {x + 320, y + 480}; }

  engine::Player player;
  engine::GameObject* root = nullptr;
  UICamera* camera = nullptr;
  engine::GameObject* panelObject = nullptr;
  UIPanel* panel = nullptr;
};

}  // namespace uikit
