#include "battle_view/battle_card_prefab.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle_view/battle_art.h"
#include "core/resource_path.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/color32.h"
#include "engine/debug.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "prefab_kit/prefab_kit.h"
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
  engine::GameObject* go = prefab_kit::Child(name, parent->gameObject(), pos);
  go->transform()->set_localScale(scale);
  return go;
}

void AddQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, float x0, float y0, float x1, float y1, float z) {
  v.insert(v.end(), {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
  uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

std::vector<int> QuadTriangles(int first) { return {first, first + 1, first + 2, first, first + 2, first + 3}; }

// Sub-mesh 0 is the frame, sub-mesh 1 the picture inside it, `pictureZ` in front of it.
engine::Mesh* NewCardMesh(float pictureZ) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  AddQuad(v, uv, -kHalfW, -kHalfH, kHalfW, kHalfH, 0);
  AddQuad(v, uv, -0.85f, -1.05f, 0.85f, 1.2f, pictureZ);
  engine::Mesh* mesh = engine::Mesh::Create("battle_card");
  mesh->set_vertices(std::move(v));
  mesh->set_uv(std::move(uv));
  mesh->set_subMeshCount(2);
  mesh->SetTriangles(QuadTriangles(0), 0);
  mesh->SetTriangles(QuadTriangles(4), 1);
  return mesh;
}

// The standing card's and the falling card's meshes, one of each for every card: a card
// only reads it (it merges from a copy of its own), so none is made per card.
engine::Ref<engine::Mesh>& KeptCardMesh(bool falling) {
  static engine::Ref<engine::Mesh> kept[2];
  return kept[falling ? 1 : 0];
}

engine::Mesh* CardMesh(bool falling = false) {
  engine::Ref<engine::Mesh>& kept = KeptCardMesh(falling);
  // Tipped over, the picture must still lie clearly in front of its frame.
  if (!kept) kept = NewCardMesh(falling ? -0.05f : -0.001f);
  return kept.get();
}

engine::Mesh* ShadowMesh() {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  AddQuad(v, uv, -kHalfW, -kHalfH, kHalfW, kHalfH, 0);
  engine::Mesh* mesh = engine::Mesh::Create("battle_card_shadow");
  const size_t points = v.size();
  mesh->set_vertices(std::move(v));
  mesh->set_uv(std::move(uv));
  // Dark whatever it is drawn from: the frame's picture only gives its outline.
  mesh->set_colors(std::vector<engine::Color>(points, engine::Color(0, 0, 0, 0.45f)));
  mesh->set_triangles(QuadTriangles(0));
  return mesh;
}

// Pixels written by rows from the top, as the kit's sprite rectangles count them.
// Held as the texture keeps them: each fill converts its colour once, and the
// texture takes the bytes as they are.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
  void Set(int x, int y, engine::Color c) { Put(x, y, engine::Color32::FromColor(c)); }
  void Fill(int x0, int y0, int w, int h, engine::Color c) {
    const int x1 = std::min(x0 + w, w_), y1 = std::min(y0 + h, h_);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    if (x0 >= x1) return;
    if (y0 >= y1) return;
    const engine::Color32 bytes = engine::Color32::FromColor(c);
    // The first row by doubling what is written, the others copied from it: block copies
    // instead of a store a pixel.
    const size_t n = static_cast<size_t>(x1 - x0);
    engine::Color32* first = px_.data() + Index(x0, y0);
    first[0] = bytes;
    for (size_t done = 1; done < n;) {
      const size_t k = std::min(done, n - done);
      std::memcpy(first + done, first, k * sizeof(engine::Color32));
      done += k;
    }
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(px_.data() + Index(x0, y), first, n * sizeof(engine::Color32));
  }
  std::vector<engine::Color32> TakePixels() { return std::move(px_); }
  engine::Texture2D* Texture(const std::string& name) const {
    engine::Texture2D* tex = engine::Texture2D::Create(w_, h_);
    tex->set_name(name);
    tex->SetPixels32(px_);
    tex->Apply();
    engine::Object::DontDestroyOnLoad(tex);
    return tex;
  }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_) + static_cast<size_t>(x);
  }
  void Put(int x, int y, engine::Color32 c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[Index(x, y)] = c;
  }

  int w_, h_;
  std::vector<engine::Color32> px_;
};

engine::Color Shade(engine::Color c, float k) { return engine::Color(c.r * k, c.g * k, c.b * k, c.a); }

constexpr int kFrameW = 128;
constexpr int kFrameH = 176;

// A frame's pixels: a band in the colour with a dark rim and a light inner edge around the
// dark ground the picture covers. Touches nothing shared: the worker runs it too.
std::vector<engine::Color32> FramePixels(engine::Color colour) {
  Canvas cv(kFrameW, kFrameH);
  for (int y = 0; y < kFrameH; ++y)
    cv.Fill(0, y, kFrameW, 1, Shade(colour, 1.0f - 0.25f * static_cast<float>(y) / kFrameH));
  // The picture's place: (-0.85, -1.05)..(0.85, 1.2) of the card's (-0.95, -1.3)..(0.95, 1.3).
  const int left = static_cast<int>((kHalfW - 0.85f) / (2 * kHalfW) * kFrameW);
  const int top = static_cast<int>((kHalfH - 1.2f) / (2 * kHalfH) * kFrameH);
  const int bottom = static_cast<int>((kHalfH - 1.05f) / (2 * kHalfH) * kFrameH);
  const engine::Color rim = Shade(colour, 0.35f);
  cv.Fill(0, 0, kFrameW, 1, rim);
  cv.Fill(0, kFrameH - 1, kFrameW, 1, rim);
  cv.Fill(0, 0, 1, kFrameH, rim);
  cv.Fill(kFrameW - 1, 0, 1, kFrameH, rim);
  const engine::Color edge(std::min(1.0f, colour.r * 0.5f + 0.5f), std::min(1.0f, colour.g * 0.5f + 0.5f),
                           std::min(1.0f, colour.b * 0.5f + 0.5f), 1);
  cv.Fill(left - 1, top - 1, kFrameW - 2 * left + 2, kFrameH - top - bottom + 2, edge);
  cv.Fill(left, top, kFrameW - 2 * left, kFrameH - top - bottom, engine::Color(0.1f, 0.08f, 0.07f, 1));
  return cv.TakePixels();
}

struct DrawnFrame {
  engine::Color colour;
  std::vector<engine::Color32> pixels;
};

// The frames being drawn on the worker, by colour level.
std::map<int, std::future<std::optional<DrawnFrame>>>& FramesAhead() {
  static std::map<int, std::future<std::optional<DrawnFrame>>> ahead;
  return ahead;
}

std::map<int, engine::Ref<engine::Texture2D>>& FrameTextures() {
  static std::map<int, engine::Ref<engine::Texture2D>> frames;
  return frames;
}

// One frame texture a colour, shared by its cards. A drawing ahead that is done, in the colour
// the art gives now, is taken; otherwise it is drawn here.
engine::Texture2D* FrameTexture(int colorLevel) {
  engine::Ref<engine::Texture2D>& frame = FrameTextures()[colorLevel];
  if (frame) return frame.get();
  const BattleArt& art = BattleArt::Instance();
  const engine::Color colour = art.FrameColour(colorLevel);
  std::optional<std::vector<engine::Color32>> pixels;
  auto& ahead = FramesAhead();
  if (const auto found = ahead.find(colorLevel); found != ahead.end()) {
    if (found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      std::optional<DrawnFrame> drawn = found->second.get();
      const engine::Color& c = drawn ? drawn->colour : colour;
      if (drawn && c.r == colour.r && c.g == colour.g && c.b == colour.b && c.a == colour.a) pixels = std::move(drawn->pixels);
    }
    ahead.erase(found);
  }
  if (!pixels) pixels = FramePixels(colour);
  engine::Texture2D* tex = engine::Texture2D::Create(kFrameW, kFrameH);
  tex->set_name("card_frame_" + art.ColourName(colorLevel));
  tex->SetPixels32(*pixels);
  tex->Apply();
  engine::Object::DontDestroyOnLoad(tex);
  frame = tex;
  return tex;
}

// One frame material and one shadow material a colour, shared by its cards and its
// fallen cards: a card's picture brings the atlas's material, so these are only read.
engine::Material* SharedMaterial(std::map<int, engine::Ref<engine::Material>>& kept, int colorLevel,
                                 const char* shader, const char* name, const engine::Color* tint) {
  engine::Ref<engine::Material>& mat = kept[colorLevel];
  if (mat) return mat.get();
  engine::Material* made = engine::Material::Create(engine::Shader::Find(shader));
  made->set_name(name);
  made->set_mainTexture(FrameTexture(colorLevel));
  if (tint != nullptr) made->set_color(*tint);
  engine::Object::DontDestroyOnLoad(made);
  mat = made;
  return made;
}

engine::Material* FrameMaterial(int colorLevel) {
  static std::map<int, engine::Ref<engine::Material>> frames;
  return SharedMaterial(frames, colorLevel, "Unlit/Transparent", "card_frame", nullptr);
}

engine::Material* ShadowMaterial(int colorLevel) {
  static std::map<int, engine::Ref<engine::Material>> shadows;
  static const engine::Color kShade(0, 0, 0, 0.45f);
  return SharedMaterial(shadows, colorLevel, "Unlit/Transparent Colored", "card_shadow", &kShade);
}

// Every field is in place before the atlas comes, so the mesh is built once.
Sprite3D* MakeSprite(const char* name, engine::Transform* parent, Vector3 pos, Vector3 scale, const char* sprite,
                     engine::Color color, Sprite3D::Type type = Sprite3D::Type::Sliced) {
  auto* s = Child(name, parent, pos, scale)->AddComponent<Sprite3D>();
  s->mSpriteName = sprite;
  s->mColor = color;
  s->mType = type;
  s->set_atlas(PartsAtlas());
  return s;
}

ProgressBar* MakeBar(const char* name, engine::Transform* parent, float y, const char* fill, engine::Color color) {
  engine::GameObject* go = Child(name, parent, {0, y, -0.002f});
  auto* bar = go->AddComponent<ProgressBar>();
  const Vector3 size{1.7f, 0.12f, 1};
  bar->bg = MakeSprite("bg", go->transform(), {0, 0, 0}, size, "battle_bar_bg", engine::Color::white());
  Sprite3D* front =
      MakeSprite("bar", go->transform(), {0, 0, -0.0005f}, size, fill, color, Sprite3D::Type::Filled);
  bar->bar = front;
  return bar;
}

}  // namespace

namespace {

constexpr int kPartsW = 256;
constexpr int kPartsH = 128;
constexpr int kIconSize = 48;
// The class icons' cells: the circle's row right of it, then the row below.
constexpr int kIconCells = 4 + 5;

// The circle behind the class icon: a dark disc in a golden ring.
void DrawCircle(Canvas& cv, int x0, int y0, int size) {
  const float c = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > c - 0.5f) continue;
      cv.Set(x0 + x, y0 + y, d > c - 4 ? engine::Color(0.85f, 0.68f, 0.25f, 1) : engine::Color(0.3f, 0.1f, 0.1f, 1));
    }
}

std::vector<std::string>& IconCells() {
  static std::vector<std::string> cells;
  return cells;
}

using IconBlock = std::optional<std::vector<engine::Color32>>;

// The picture of `file` nearest-sampled to the cell's size, as a read of it with clamp wrapping
// finds it; none when it cannot be read. Touches nothing shared: the worker runs it too.
IconBlock ReadIconBlock(const std::string& file) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const std::optional<std::string> bytes = engine::ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  // As a texture loaded from the bytes reads them: its size is the header's, and pixels of
  // another size, or none, are not a picture.
  const engine::DecodedImage read = engine::DecodeImage(*bytes);
  if (!read.header) return std::nullopt;
  const int w = read.header->width, h = read.header->height;
  if (read.pixels.empty() || read.pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
    return std::nullopt;
  const std::span<const engine::Color32> from = read.pixels;
  std::vector<engine::Color32> block(static_cast<size_t>(kIconSize) * kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    const int sy = std::clamp(y * h / kIconSize, 0, h - 1);
    for (int x = 0; x < kIconSize; ++x) {
      const int sx = std::clamp(x * w / kIconSize, 0, w - 1);
      block[static_cast<size_t>(y) * kIconSize + static_cast<size_t>(x)] =
          from[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
    }
  }
  return block;
}

std::string IconFile(const std::string& icon) { return GetResourcePath("textures/battle_card/" + icon + ".png"); }

// The class icons being read on the worker, by file.
std::map<std::string, std::shared_future<IconBlock>>& IconsAhead() {
  static std::map<std::string, std::shared_future<IconBlock>> ahead;
  return ahead;
}

// The icon's picture into its cell; false when it cannot be read. A read ahead that is done is
// taken; one still running is left, and the file is read here as it would be without it.
bool LoadIcon(engine::Texture2D& parts, const std::string& icon, int x0, int yTop) {
  const std::string file = IconFile(icon);
  IconBlock block;
  auto& ahead = IconsAhead();
  const auto found = ahead.find(file);
  if (found != ahead.end() && found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    block = found->second.get();
  else
    block = ReadIconBlock(file);
  if (found != ahead.end()) ahead.erase(found);
  if (!block) return false;
  if (!parts.SetPixels32(x0, kPartsH - yTop - kIconSize, kIconSize, kIconSize, *block)) return false;
  parts.Apply();
  return true;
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
  // The bars' fills are white: the bar's colour tints them.
  Canvas cv(kPartsW, kPartsH);
  cv.Fill(0, 0, 128, 8, engine::Color(0.12f, 0.08f, 0.08f, 0.85f));
  cv.Fill(1, 9, 126, 6, engine::Color::white());
  cv.Fill(1, 17, 126, 6, engine::Color::white());
  DrawCircle(cv, 0, 32, kIconSize);
  mat->set_mainTexture(cv.Texture("battle_card_parts"));
  atlas->set_spriteMaterial(mat);
  atlas->AddSprite(uikit::UISpriteData("battle_bar_bg", 0, 0, 128, 8));
  atlas->AddSprite(uikit::UISpriteData("battle_bar_blood", 0, 8, 128, 8));
  atlas->AddSprite(uikit::UISpriteData("battle_bar_moral", 0, 16, 128, 8));
  atlas->AddSprite(uikit::UISpriteData("hero_type_circle", 0, 32, kIconSize, kIconSize));
  IconCells().clear();
  return atlas.get();
}

void AddClassIcon(uikit::UIAtlas* atlas, const std::string& icon) {
  if (atlas == nullptr || icon.empty() || atlas->GetSprite(icon) != nullptr) return;
  std::vector<std::string>& cells = IconCells();
  // Past the last cell the icons share it: the last one read shows.
  const int n = std::min(static_cast<int>(cells.size()), kIconCells - 1);
  if (n == static_cast<int>(cells.size())) cells.push_back(icon);
  const int x = n < 4 ? kIconSize * (n + 1) : kIconSize * (n - 4);
  const int y = n < 4 ? 32 : 32 + kIconSize;
  auto* parts = dynamic_cast<engine::Texture2D*>(atlas->texture());
  if (parts == nullptr || !LoadIcon(*parts, icon, x, y))
    engine::Debug::LogWarning("battle card: no picture for the class icon " + icon);
  atlas->AddSprite(uikit::UISpriteData(icon, x, y, kIconSize, kIconSize));
}

void ReadClassIconAhead(const std::string& icon) {
  if (icon.empty()) return;
  const std::vector<std::string>& cells = IconCells();
  if (std::find(cells.begin(), cells.end(), icon) != cells.end()) return;
  const std::string file = IconFile(icon);
  if (file.empty() || IconsAhead().contains(file)) return;
  auto promise = std::make_shared<std::promise<IconBlock>>();
  IconsAhead().emplace(file, promise->get_future().share());
  engine::BackgroundJobs::Run([promise, file]() -> engine::BackgroundJobs::Result {
    promise->set_value(ReadIconBlock(file));
    return {};
  });
}

bool IsSharedCardMesh(const engine::Mesh* mesh) {
  return mesh != nullptr && (mesh == KeptCardMesh(false).get() || mesh == KeptCardMesh(true).get());
}

void DrawFramesAhead(const std::vector<int>& colorLevels) {
  std::vector<int> levels;
  for (const int level : colorLevels)
    if (!FrameTextures()[level] && !FramesAhead().contains(level)) levels.push_back(level);
  if (levels.empty()) return;
  std::shared_future<BattleArt> art = BattleArt::ForWorker();
  for (const int level : levels) {
    auto promise = std::make_shared<std::promise<std::optional<DrawnFrame>>>();
    FramesAhead().emplace(level, promise->get_future());
    engine::BackgroundJobs::Run([promise, art, level]() -> engine::BackgroundJobs::Result {
      // The art's read was given to the worker first; a read that failed to end draws nothing.
      std::optional<DrawnFrame> drawn;
      if (art.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const engine::Color colour = art.get().FrameColour(level);
        drawn = DrawnFrame{colour, FramePixels(colour)};
      }
      promise->set_value(std::move(drawn));
      return {};
    });
  }
}

void PrepareFrame(int colorLevel) {
  FrameMaterial(colorLevel);
  ShadowMaterial(colorLevel);
}

void Build(engine::GameObject* go, BattleCardModel* card, int colorLevel) {
  engine::Transform* root = go->transform();
  engine::GameObject* face = Child("card", root, Vector3::zero());
  card->cardMesh = face->AddComponent<engine::MeshFilter>();
  card->cardMesh->set_mesh(CardMesh());
  auto* renderer = face->AddComponent<engine::MeshRenderer>();
  renderer->set_sharedMaterial(FrameMaterial(colorLevel));
  card->cardRenderer = renderer;

  engine::GameObject* shadow = Child("shadow", root, {0, 0, kShadowZ});
  engine::GameObject* shadowFace = Child("shadow_mesh", shadow->transform(), Vector3::zero());
  shadowFace->AddComponent<engine::MeshFilter>()->set_mesh(ShadowMesh());
  shadowFace->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(ShadowMaterial(colorLevel));
  card->shadow = shadow->transform();

  // The parts hang under the renderer from the start, where a loaded card keeps them (it scales
  // them with the card): built there, none is moved when the picture comes. The renderer keeps
  // the unit scale until then, so they stand where they would straight under the card.
  engine::Transform* parts = face->transform();
  card->Bar1 = MakeBar("Bar1", parts, -1.45f, "battle_bar_blood", engine::Color(0.85f, 0.15f, 0.1f, 1));
  card->Bar2 = MakeBar("Bar2", parts, -1.6f, "battle_bar_moral", engine::Color(0.95f, 0.75f, 0.1f, 1));
  card->Hero_Type_Circle = MakeSprite("Hero_Type_Circle", parts, {-0.72f, 1.07f, -0.003f}, {0.46f, 0.46f, 1},
                                      "hero_type_circle", engine::Color::white());
  card->Hero_Type =
      MakeSprite("Hero_Type", parts, {-0.72f, 1.07f, -0.004f}, {0.34f, 0.34f, 1}, "", engine::Color::white());
  auto* name = Child("_heroName", parts, {0, 1.5f, -0.002f}, {1.8f, 0.3f, 1})->AddComponent<Image3D>();
  name->resetMesh();
  card->_heroName = name;
}

void BuildDead(engine::GameObject* go, BattleCardDead* dead, int colorLevel) {
  const BattleArt& art = BattleArt::Instance();
  engine::GameObject* bone = Child("cardroot", go->transform(), Vector3::zero());
  auto* skinned = bone->AddComponent<engine::SkinnedMeshRenderer>();
  skinned->sharedMesh = CardMesh(true);
  skinned->rootBone = bone->transform();
  skinned->bones = {bone->transform()};
  skinned->set_sharedMaterial(FrameMaterial(colorLevel));
  dead->skinnedMeshRenderer = skinned;

  auto* animation = go->AddComponent<engine::Animation>();
  animation->set_playAutomatically(false);
  animation->AddClip(engine::AnimationClip::Create(art.dead_clip, art.dead_clip_length), art.dead_clip);
  dead->_animation = animation;
  dead->anim_dead = art.dead_clip;

  // The fall speeds up as the card tips over.
  auto* curves = go->AddComponent<BattleCardDeadCurve>();
  const engine::AnimationCurve fall({{0, 0, 0, 0}, {1, 1, 2, 2}});
  curves->_curveNormal = fall;
  curves->_durationNormal = art.death_normal;
  curves->_curveBoss = fall;
  curves->_durationBoss = art.death_boss;
  curves->_curveFinal = fall;
  curves->_durationFinal = art.death_final;
  dead->curves = curves;
}

}  // namespace battle_card_prefab
