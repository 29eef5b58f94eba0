#include "battle_view/battle_card_prefab.h"

#include <map>
#include <string>
#include <vector>

#include "battle_view/battle_art.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/sprite_3d.h"

namespace battle_card_prefab {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kHalfW = 0.95f;
constexpr float kHalfH = 1.3f;
// The shadow lies on a plane behind the card.
constexpr float kShadowZ = 0.5f;

engine::GameObject* Child(const char* name, engine::Transform* parent, Vector3 pos, Vector3 scale = Vector3::one()) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->set_localPosition(pos);
  go->transform()->set_localScale(scale);
  return go;
}

void AddQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, float x0, float y0, float x1, float y1, float z) {
  v.insert(v.end(), {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
  uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

std::vector<int> QuadTriangles(int first) { return {first, first + 1, first + 2, first, first + 2, first + 3}; }

// Sub-mesh 0 is the frame, sub-mesh 1 the picture inside it.
engine::Mesh* CardMesh() {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  AddQuad(v, uv, -kHalfW, -kHalfH, kHalfW, kHalfH, 0);
  AddQuad(v, uv, -0.85f, -1.05f, 0.85f, 1.2f, -0.001f);
  engine::Mesh* mesh = engine::Mesh::Create("battle_card");
  mesh->set_vertices(std::move(v));
  mesh->set_uv(std::move(uv));
  mesh->set_subMeshCount(2);
  mesh->SetTriangles(QuadTriangles(0), 0);
  mesh->SetTriangles(QuadTriangles(4), 1);
  return mesh;
}

engine::Mesh* ShadowMesh() {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  AddQuad(v, uv, -kHalfW, -kHalfH, kHalfW, kHalfH, 0);
  engine::Mesh* mesh = engine::Mesh::Create("battle_card_shadow");
  mesh->set_vertices(std::move(v));
  mesh->set_uv(std::move(uv));
  mesh->set_triangles(QuadTriangles(0));
  return mesh;
}

// One frame texture a colour, shared by its cards.
engine::Texture2D* FrameTexture(int colorLevel) {
  static std::map<int, engine::Ref<engine::Texture2D>> frames;
  engine::Ref<engine::Texture2D>& frame = frames[colorLevel];
  if (!frame) {
    frame = engine::Texture2D::Create(128, 176);
    frame->set_name("card_frame_" + BattleArt::Instance().ColourName(colorLevel));
  }
  return frame.get();
}

Sprite3D* MakeSprite(const char* name, engine::Transform* parent, Vector3 pos, Vector3 scale, const char* sprite,
                     engine::Color color) {
  auto* s = Child(name, parent, pos, scale)->AddComponent<Sprite3D>();
  s->mSpriteName = sprite;
  s->mColor = color;
  s->set_atlas(PartsAtlas());
  return s;
}

ProgressBar* MakeBar(const char* name, engine::Transform* parent, float y, const char* fill, engine::Color color) {
  engine::GameObject* go = Child(name, parent, {0, y, -0.002f});
  auto* bar = go->AddComponent<ProgressBar>();
  const Vector3 size{1.7f, 0.12f, 1};
  bar->bg = MakeSprite("bg", go->transform(), {0, 0, 0}, size, "battle_bar_bg", engine::Color::white());
  Sprite3D* front = MakeSprite("bar", go->transform(), {0, 0, -0.0005f}, size, fill, color);
  front->mAnchor = {0.5f, 0.5f};
  front->set_type(Sprite3D::Type::Filled);
  bar->bar = front;
  return bar;
}

}  // namespace

uikit::UIAtlas* PartsAtlas() {
  static engine::Ref<uikit::UIAtlas> atlas;
  if (atlas) return atlas.get();
  engine::GameObject* go = engine::GameObject::Create("BattleCardParts");
  engine::Object::DontDestroyOnLoad(go);
  atlas = go->AddComponent<uikit::UIAtlas>();
  auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Saturation"));
  mat->set_name("battle_card_parts");
  engine::Texture2D* tex = engine::Texture2D::Create(256, 128);
  tex->set_name("battle_card_parts");
  mat->set_mainTexture(tex);
  atlas->set_spriteMaterial(mat);
  atlas->AddSprite(uikit::UISpriteData("battle_bar_bg", 0, 0, 128, 8));
  atlas->AddSprite(uikit::UISpriteData("battle_bar_blood", 0, 8, 128, 8));
  atlas->AddSprite(uikit::UISpriteData("battle_bar_moral", 0, 16, 128, 8));
  atlas->AddSprite(uikit::UISpriteData("hero_type_circle", 0, 32, 48, 48));
  return atlas.get();
}

void Build(engine::GameObject* go, BattleCardModel* card, int colorLevel) {
  engine::Transform* root = go->transform();
  engine::GameObject* face = Child("card", root, Vector3::zero());
  card->cardMesh = face->AddComponent<engine::MeshFilter>();
  card->cardMesh->set_mesh(CardMesh());
  auto* renderer = face->AddComponent<engine::MeshRenderer>();
  auto* frame = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
  frame->set_name("card_frame");
  frame->set_mainTexture(FrameTexture(colorLevel));
  renderer->set_sharedMaterial(frame);
  card->cardRenderer = renderer;

  engine::GameObject* shadow = Child("shadow", root, {0, 0, kShadowZ});
  engine::GameObject* shadowFace = Child("shadow_mesh", shadow->transform(), Vector3::zero());
  shadowFace->AddComponent<engine::MeshFilter>()->set_mesh(ShadowMesh());
  auto* shade = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  shade->set_name("card_shadow");
  shade->set_mainTexture(FrameTexture(colorLevel));
  shade->set_color(engine::Color(0, 0, 0, 0.45f));
  shadowFace->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(shade);
  card->shadow = shadow->transform();

  // The parts stand straight under the card until the picture is in; then they move under the renderer.
  card->Bar1 = MakeBar("Bar1", root, -1.45f, "battle_bar_blood", engine::Color(0.85f, 0.15f, 0.1f, 1));
  card->Bar2 = MakeBar("Bar2", root, -1.6f, "battle_bar_moral", engine::Color(0.95f, 0.75f, 0.1f, 1));
  card->Hero_Type_Circle = MakeSprite("Hero_Type_Circle", root, {-0.72f, 1.07f, -0.003f}, {0.46f, 0.46f, 1},
                                      "hero_type_circle", engine::Color::white());
  card->Hero_Type =
      MakeSprite("Hero_Type", root, {-0.72f, 1.07f, -0.004f}, {0.34f, 0.34f, 1}, "", engine::Color::white());
  auto* name = Child("_heroName", root, {0, 1.5f, -0.002f}, {1.8f, 0.3f, 1})->AddComponent<Image3D>();
  name->resetMesh();
  card->_heroName = name;
}

}  // namespace battle_card_prefab
