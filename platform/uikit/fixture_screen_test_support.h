#pragma once
// A small screen for the tests of what the UI shows (the text description and
// the snapshot picture), built under a UIScene's root: a backdrop, a title
// label, an OK button, a cancel button under a half-dark shade, and a
// clipped list of three rows of which the last lies outside the clip.
// BuildStage: a small 3D scene of its own beside it (a perspective camera,
// two meshes at different depths, a label over the near one).
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "engine/box_collider.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace uikit::fixture {

inline UIAtlas* MakeAtlas(const std::string& name) {
  auto* texture = engine::Texture2D::Create(256, 256);
  auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  mat->set_mainTexture(texture);
  auto* atlas = engine::GameObject::Create(name)->AddComponent<UIAtlas>();
  atlas->set_spriteMaterial(mat);
  for (const char* sprite : {"bg", "btn_ok", "btn_cancel", "shade", "row"}) atlas->AddSprite(UISpriteData(sprite, 0, 0, 32, 32));
  return atlas;
}

inline UISprite* AddSprite(engine::GameObject* parent, const char* name, UIAtlas* atlas, const char* sprite, Vector3 pos,
                           int w, int h, Color color, int depth, bool collider) {
  auto* go = engine::GameObject::Create(name, parent->transform());
  go->transform()->set_localPosition(pos);
  auto* s = go->AddComponent<UISprite>();
  s->set_atlas(atlas);
  s->set_spriteName(sprite);
  s->SetDimensions(w, h);
  s->set_color(color);
  s->set_depth(depth);
  if (collider) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = Vector3(static_cast<float>(w), static_cast<float>(h), 0);
  }
  return s;
}

// Colours the picture test looks for.
inline Color Backdrop() { return Color(40 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1); }
inline Color OkGreen() { return Color(0.2f, 0.8f, 0.2f, 1); }
inline Color CancelRed() { return Color(0.9f, 0.2f, 0.2f, 1); }
inline Color RowYellow() { return Color(0.9f, 0.8f, 0.3f, 1); }

// `root` is the UI root, `panel` its first panel (depth 0).
inline void BuildScreen(engine::GameObject* root, engine::GameObject* panel) {
  UIAtlas* atlas = MakeAtlas("Common");
  AddSprite(panel, "Backdrop", atlas, "bg", {0, 0, 0}, 640, 960, Backdrop(), 0, false);
  auto* title = engine::GameObject::Create("Title", panel->transform());
  title->transform()->set_localPosition({0, 400, 0});
  auto* label = title->AddComponent<UILabel>();
  label->set_fontSize(32);
  label->SetDimensions(400, 40);
  label->set_depth(1);
  label->set_text("[ffcc00]宫廷[-] Palace");
  AddSprite(panel, "Ok", atlas, "btn_ok", {-150, -300, 0}, 200, 80, OkGreen(), 2, true);
  AddSprite(panel, "Cancel", atlas, "btn_cancel", {150, -300, 0}, 200, 80, CancelRed(), 2, true);
  AddSprite(panel, "Shade", atlas, "shade", {150, -300, 0}, 220, 100, Color(0, 0, 0, 0.5f), 5, true);

  auto* listObject = engine::GameObject::Create("List", root->transform());
  listObject->transform()->set_localPosition({0, 50, 0});
  auto* list = listObject->AddComponent<UIPanel>();
  list->set_depth(1);
  list->set_clipping(UIPanel::Clipping::SoftClip);
  list->set_baseClipRegion({0, 0, 400, 200});
  AddSprite(listObject, "Row1", atlas, "row", {0, 50, 0}, 380, 80, RowYellow(), 0, true);
  AddSprite(listObject, "Row2", atlas, "row", {0, -80, 0}, 380, 80, RowYellow(), 0, true);
  AddSprite(listObject, "Row3", atlas, "row", {0, -180, 0}, 380, 80, RowYellow(), 0, true);
  UIPanel::UpdateAll();
}

// A square of `size` facing the camera, with uvs over the whole picture.
inline engine::MeshRenderer* AddQuad(engine::GameObject* parent, const char* name, Vector3 pos, float size,
                                     engine::Material* material) {
  auto* go = engine::GameObject::Create(name, parent->transform());
  go->transform()->set_localPosition(pos);
  const float h = size / 2;
  engine::Mesh* mesh = engine::Mesh::Create(std::string(name) + "Quad");
  mesh->set_vertices({Vector3(-h, -h, 0), Vector3(-h, h, 0), Vector3(h, h, 0), Vector3(h, -h, 0)});
  mesh->set_uv({Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->set_sharedMaterial(material);
  return renderer;
}

inline Color StageSky() { return Color(0.1f, 0.3f, 0.2f, 1); }
inline Color WallBlue() { return Color(0.2f, 0.3f, 0.9f, 1); }
inline Color LanternRed() { return Color(0.9f, 0.1f, 0.1f, 1); }

// "Stage": its camera 10 units behind the origin looking along +z (60 degrees,
// drawn before the UI), a blue wall 20 units away, a red lantern 10 units away
// right of the middle, and the lantern's name on a panel above it.
inline engine::GameObject* BuildStage() {
  auto* stage = engine::GameObject::Create("Stage");
  auto* cameraObject = engine::GameObject::Create("StageCamera", stage->transform());
  cameraObject->transform()->set_localPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 60;
  camera->depth = -1;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = StageSky();
  auto* wall = engine::Material::Create(engine::Shader::Find("Unlit/Texture"));
  wall->set_name("Wall");
  wall->set_color(WallBlue());
  auto* wallTexture = engine::Texture2D::Create(8, 8);
  wallTexture->set_name("wall_tex");
  wallTexture->SetPixels(std::vector<Color>(64, Color::white()));
  wall->set_mainTexture(wallTexture);
  AddQuad(stage, "Wall", {0, 0, 10}, 6, wall);
  auto* paper = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  paper->set_name("LanternPaper");
  paper->set_color(LanternRed());
  engine::GameObject* lantern = AddQuad(stage, "Lantern", {1, 0, 0}, 2, paper)->gameObject();
  auto* tag = engine::GameObject::Create("Tag", lantern->transform());
  tag->transform()->set_localPosition({0, 1.5f, 0});
  tag->transform()->set_localScale({0.01f, 0.01f, 0.01f});
  tag->AddComponent<UIPanel>();
  auto* name = engine::GameObject::Create("Name", tag->transform())->AddComponent<UILabel>();
  name->set_fontSize(32);
  name->SetDimensions(200, 40);
  name->set_text("Lantern");
  UIPanel::UpdateAll();
  return stage;
}

}  // namespace uikit::fixture
