#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <cmath>
#include <map>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_card.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/card_position.h"
#include "battle_view/card_registry.h"
#include "battle_view/crad_move_effect.h"
#include "battle_view/first_skip_manager.h"
#include "battle_view/move_enemy_show.h"
#include "battle_view/f_walk.h"
#include "battle/test_support/stub_provider.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/hud/battle_pets.h"
#include "battle_view/hud/pet_item.h"
#include "core/msg_id.h"
#include "engine/box_collider.h"
#include "uikit/ui_event_listener.h"
#include "battle_view/f_move_control.h"
#include "battle_view/f_shake.h"
#include "battle_view/f_scene_effects.h"
#include "battle_view/test_support/view_fixture.h"
#include "engine/animation.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/skybox.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "tween/action/action_player.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"
#include "widgets/render/image_3d.h"
#include "tools/snapshot/snapshot_renderer.h"

namespace {

using battle_view_test::BattleViewFixture;

class BattleScene : public BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    engine::Screen::SetResolution(640, 960);
  }
  void TearDown() override {
    engine::Screen::SetResolution(640, 960);
    BattleViewFixture::TearDown();
  }
  Battle3DRoot* Root() {
    if (!Battle3DRoot::Instance()) StartScene();
    return Battle3DRoot::Instance();
  }
};

TEST_F(BattleScene, LayoutsOfTheSupportedScreens) {
  struct Row {
    int w, h;
    float left, width, currentZ, d, fitted;
  } rows[] = {
      {640, 960, 0, 1, 10, 0, 960},
      {768, 1024, 0.0556f, 0.8889f, 10, 0, 960},
      {640, 1136, 0, 1, 11.8333f, -1.8333f, 1136},
  };
  Battle3DRoot* root = Root();
  const float t = std::tan(root->cameraBattle()->fieldOfView * 3.14159265f / 360.0f);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    engine::Screen::SetResolution(r.w, r.h);
    root->init();
    engine::Rect v = root->cameraBattle()->rect;
    EXPECT_NEAR(v.x, r.left, 1e-4);
    EXPECT_NEAR(v.width, r.width, 1e-4);
    EXPECT_NEAR(root->currentZ, r.currentZ, 1e-4);
    EXPECT_NEAR(root->standardZ, r.fitted * 0.5f / t, 1e-2);
    ASSERT_NE(root->moveControl(), nullptr);
    EXPECT_NEAR(root->moveControl()->cameraRootZ, r.d, 1e-4);
    // One overlay unit is one design pixel at the overlay's depth; the background fills the view height.
    engine::Vector3 overlay = root->canvas2()->localPosition();
    EXPECT_NEAR(overlay.x, -320 * 0.02f, 1e-4);
    EXPECT_NEAR(overlay.z, root->standardZ * 0.02f + r.d, 1e-3);
    EXPECT_NEAR(root->_canvas3->localScale().x, t * 2 * (15 - r.d) / r.fitted, 1e-5);
    EXPECT_NEAR(root->canvas1()->localPosition().z, 10, 1e-6);
  }
}

TEST_F(BattleScene, TheLayoutFollowsTheCameraFieldOfView) {
  Battle3DRoot* root = Root();
  Run(0.1f);
  const float before = root->standardZ;
  root->cameraBattle()->fieldOfView = 40;
  Run(0.1f);
  EXPECT_FLOAT_EQ(root->mLastCameraField, 40);
  EXPECT_GT(root->standardZ, before);
}

TEST_F(BattleScene, ConversionsRoundTripAndLayOutFirst) {
  engine::Screen::SetResolution(640, 1136);
  Battle3DRoot* root = Root();
  ASSERT_TRUE(std::isnan(root->currentZ));  // no frame yet: the conversion lays out first
  engine::Vector3 centre = root->getPositionInCanvas1(320.0f, 480.0f);
  EXPECT_FALSE(std::isnan(root->currentZ));
  EXPECT_NEAR(centre.x, 0, 1e-5);
  EXPECT_NEAR(centre.y, 0, 1e-5);
  // A design pixel at the card layer's depth is currentZ / standardZ units.
  engine::Vector3 right = root->getPositionInCanvas1(321.0f, 480.0f);
  EXPECT_NEAR(right.x, root->currentZ / root->standardZ, 1e-6);
  struct Case {
    engine::Vector3 p;
    engine::Vector3 cam;
    bool forceZero;
  } cases[] = {
      {{120, 342.9f, 0}, {0, 0, 0}, false},
      {{520, 617.1f, -2}, {0, 0, 0}, false},
      {{320, 100, 3}, {0.4f, -0.3f, 0}, false},
      {{40, 900, -1.5f}, {0.4f, -0.3f, 0}, true},
  };
  for (const Case& c : cases) {
    root->cameraBattle()->transform()->set_localPosition(c.cam);
    engine::Vector3 in = root->getPositionInCanvas1(c.p, c.forceZero);
    engine::Vector3 back = root->getStandardPositionInCanvas1(in, c.forceZero);
    EXPECT_NEAR(back.x, c.p.x, 1e-2);
    EXPECT_NEAR(back.y, c.p.y, 1e-2);
    EXPECT_FLOAT_EQ(back.z, c.p.z);
    engine::Vector3 flat = root->getCameraStandardPositionInCanvas1(root->getCameraPositionInCanvas1(c.p));
    EXPECT_NEAR(flat.x, c.p.x, 1e-2);
    EXPECT_NEAR(flat.y, c.p.y, 1e-2);
  }
  // A card nearer the camera is drawn away from the camera's line, so it still shows at its design pixel.
  root->cameraBattle()->transform()->set_localPosition({0, 0, 0});
  engine::Vector3 near = root->getPositionInCanvas1(520.0f, 480.0f, -2.0f);
  EXPECT_LT(near.x, root->getPositionInCanvas1(520.0f, 480.0f, 0.0f).x);
}

TEST_F(BattleScene, SlotPositions) {
  struct Row {
    int w, h;
    bool top;
    int point, type;
    float x, y;
  } rows[] = {
      {640, 960, false, 0, 1, 120, 480 - 131},
      {640, 960, false, 4, 1, 320, 480 - 131 - 183},
      {640, 960, true, 2, 1, 520, 480 + 86},
      {640, 960, true, 3, 1, 120, 480 + 86 + 212},
      // The battle screen's bars keep their places around the middle: so do the rows, on every screen.
      {768, 1024, true, 1, 1, 320, 480 + 86},
      {640, 1136, false, 5, 1, 520, 480 - 131 - 183},
      {640, 1280, false, 0, 1, 120, 480 - 131},
      {640, 960, false, 6, 2, 595, 45},                        // own adviser, bottom right
      {640, 960, true, 6, 2, 45, 915},                         // enemy adviser, top left
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " point " + std::to_string(r.point));
    engine::Screen::SetResolution(r.w, r.h);
    engine::Vector3 p = CardPosition::getHeroPosition(r.top, r.point, r.type, false);
    EXPECT_NEAR(p.x, r.x, 1e-3);
    EXPECT_NEAR(p.y, r.y, 1e-3);
    EXPECT_EQ(p.z, 0);
    engine::Vector3 boss = CardPosition::getHeroPosition(r.top, r.point, r.type, true);
    EXPECT_EQ(boss.y, p.y);
  }
  // Without a scene a view stays where it was made; in one, it stands on the card layer.
  ResType loose;
  loose.index = 9;
  loose.heroId = 109;
  BattleCardBase* unplaced = BattleResManager::Instance().getBattleCard(loose);
  ASSERT_NE(unplaced, nullptr);
  EXPECT_EQ(unplaced->transform()->parent(), nullptr);
  Root();
  EXPECT_EQ(BattleResManager::Instance().getBattleCard(loose), unplaced);
  EXPECT_EQ(unplaced->transform()->parent(), Battle3DRoot::Instance()->canvas1());
  // The registry places the views it builds.
  engine::Screen::SetResolution(640, 960);
  AddCard(1, 1, 0, 0);
  AddCard(2, -1, 2, 0);
  BuildCards();
  ASSERT_NE(FCardRegistry::getModel(2), nullptr);
  EXPECT_NEAR(FCardRegistry::getModel(1)->position().y, 480 - 131, 1e-3);
  EXPECT_NEAR(FCardRegistry::getModel(2)->position().x, 520, 1e-3);
  // They stand at their slots in the card layer, apart from each other.
  Battle3DRoot* root = Battle3DRoot::Instance();
  BattleCardBase* own = FCardRegistry::getModel(1);
  BattleCardBase* enemy = FCardRegistry::getModel(2);
  const engine::Vector3 ownAt = root->getPositionInCanvas1({120, 480 - 131, 0}, true);
  EXPECT_NEAR(own->transform()->localPosition().x, ownAt.x, 1e-4);
  EXPECT_NEAR(own->transform()->localPosition().y, ownAt.y, 1e-4);
  EXPECT_GT(enemy->transform()->localPosition().x, own->transform()->localPosition().x);
  EXPECT_GT(enemy->transform()->localPosition().y, own->transform()->localPosition().y);
  // A card moved by a script reports where it now stands.
  own->transform()->set_localPosition(root->getPositionInCanvas1({320, 300, 0}));
  EXPECT_NEAR(own->position().x, 320, 1e-3);
  EXPECT_NEAR(own->position().y, 300, 1e-3);
}

// The screen box of a card's own mesh (its frame and picture) as the battle camera shows it.
engine::Rect CardBox(const engine::Camera& camera, BattleCardBase& card) {
  const engine::Mesh* mesh = card._mesh();
  const engine::MeshFilter* filter = card._meshFilter();
  if (mesh == nullptr || filter == nullptr || mesh->vertices().empty()) return {};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Vector3& v : mesh->vertices()) {
    const engine::Vector3 s = camera.WorldToScreenPoint(filter->transform()->TransformPoint(v));
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(BattleScene, BothFullSidesStandAtTheirSlotsApartOnTheScreen) {
  for (auto [w, h] : {std::pair{640, 960}, std::pair{640, 1136}, std::pair{768, 1024}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetResolution(w, h);
    Battle3DRoot* root = Root();
    root->init();
    // The fight's camera stands where the layout wants it (backed away on a tall screen).
    ASSERT_NE(root->moveControl(), nullptr);
    root->moveControl()->StartPlayCamera(nullptr);
    FCardRegistry::Clear();
    for (int point = 0; point < 6; ++point) {
      AddCard(1 + point, 1, point, 0);
      AddCard(11 + point, -1, point, 0);
    }
    BuildCards();
    Run(0.05f);
    const engine::Camera* camera = root->cameraBattle();
    ASSERT_NE(camera, nullptr);
    // Design pixels to this screen: the canvas's width fills the viewport, its middle line the screen's.
    const engine::Rect view = camera->pixelRect();
    const float scale = view.width / 640.0f;
    std::vector<engine::Rect> boxes;
    for (int index : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}) {
      SCOPED_TRACE("card " + std::to_string(index));
      BattleCardBase* card = FCardRegistry::getModel(index);
      ASSERT_NE(card, nullptr);
      const engine::Vector3 slot =
          CardPosition::getHeroPosition(index > 10, (index - 1) % 10, 1, false);
      const engine::Vector3 at = camera->WorldToScreenPoint(card->transform()->position());
      EXPECT_NEAR(at.x, view.x + slot.x * scale, 0.5f);
      EXPECT_NEAR(at.y, h * 0.5f + (slot.y - 480) * scale, 0.5f);
      const engine::Rect box = CardBox(*camera, *card);
      // A card is narrower than a column and, with its bars below, lower than a row of 200.
      EXPECT_GT(box.width, 90 * scale);
      EXPECT_LT(box.width, 180 * scale);
      EXPECT_LT(box.height, 200 * scale);
      EXPECT_GE(box.x, view.x);
      EXPECT_LE(box.x + box.width, view.x + view.width);
      EXPECT_GE(box.y, 0);
      EXPECT_LE(box.y + box.height, h);
      for (const engine::Rect& other : boxes) {
        const bool apart = box.x + box.width <= other.x || other.x + other.width <= box.x ||
                           box.y + box.height <= other.y || other.y + other.height <= box.y;
        EXPECT_TRUE(apart) << "overlaps another card";
      }
      boxes.push_back(box);
    }
  }
}

// Where a box of the battle lies in the design's pixels around the screen's middle (the HUD's
// own units): the battle canvas and the interface share them on every supported screen.
engine::Rect Centred(const engine::Rect& screen, const engine::Rect& view, float h) {
  const float scale = view.width / 640.0f;
  return {(screen.x - view.x) / scale - 320, (screen.y - h * 0.5f) / scale, screen.width / scale,
          screen.height / scale};
}

// The screen box of everything a card draws as one mesh: frame, picture, bars, class badge and name.
engine::Rect MergedBox(const engine::Camera& camera, BattleCardBase& card) {
  const engine::MeshFilter* filter = card._meshFilter();
  const engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
  if (mesh == nullptr || mesh->vertices().empty()) return {};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Vector3& v : mesh->vertices()) {
    const engine::Vector3 s = camera.WorldToScreenPoint(filter->transform()->TransformPoint(v));
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Apart(const engine::Rect& a, const engine::Rect& b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

std::string Box(const engine::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// One card's box in the battle screen's units around the middle, with its name shown and without.
struct FieldBox {
  int index = 0;
  engine::Rect box, nameless;
};

// Every card of both full sides with its name shown, a boss in the enemy's front row and one in
// its back row, on a screen of w x h: the boxes of all they draw.
std::vector<FieldBox> FullFieldBoxes(BattleScene& scene, int w, int h) {
  engine::Screen::SetResolution(w, h);
  Battle3DRoot* root = scene.Root();
  root->init();
  std::vector<FieldBox> out;
  if (root->moveControl() == nullptr) return out;
  root->moveControl()->StartPlayCamera(nullptr);
  FCardRegistry::Clear();
  for (int point = 0; point < 6; ++point) {
    scene.AddCard(1 + point, 1, point, 0);
    scene.AddCard(11 + point, -1, point, 0);
  }
  scene.BuildCards();
  scene.Run(0.05f);
  const std::vector<int> indexes = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};
  for (int index : indexes) {
    auto* card = dynamic_cast<BattleCardModel*>(FCardRegistry::getModel(index));
    if (card == nullptr) return {};
    card->gameObject()->SetActive(true);
    card->setHeroName("Name " + std::to_string(index), 3, false);
    // Bosses stand larger: one in the front row, one behind its neighbour.
    if (index == 12 || index == 14)
      card->scaledTransform()->set_localScale(engine::Vector3::one() * BattleCardBase::BigCardScale *
                                              BattleCardBase::FieldCardScale);
  }
  scene.Run(0.05f);
  const engine::Camera* camera = root->cameraBattle();
  if (camera == nullptr) return out;
  const engine::Rect view = camera->pixelRect();
  auto boxOf = [&](int index) {
    return Centred(MergedBox(*camera, *FCardRegistry::getModel(index)), view, static_cast<float>(h));
  };
  FCardRegistry::setAllCardName(false);
  scene.Run(0.05f);
  for (int index : indexes) out.push_back({index, {}, boxOf(index)});
  FCardRegistry::setAllCardName(true);
  scene.Run(0.05f);
  for (FieldBox& f : out) f.box = boxOf(f.index);
  return out;
}

constexpr std::pair<int, int> kSupportedScreens[] = {{640, 960}, {640, 1136}, {768, 1024}};

// Every card with its name shown, a boss in the enemy's front row and one in its back row, under
// the battle screen: no card covers another's name, bars or badge, and the screen's bars and
// buttons cover no card, on each supported screen.
TEST_F(BattleScene, NamesBossesAndTheBattleScreenCoverNothingAPlayerReads) {
  FightUIPopup::RegisterPrefab();
  engine::GameObject* hudObject = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FightUIPopup::kPath));
  ASSERT_NE(hudObject, nullptr);
  // The parts of the battle screen that stay over the field, in its units around the middle.
  std::vector<std::pair<std::string, engine::Rect>> hud;
  for (const char* path : {"battleTop/bar", "battleItems/box", "textItems", "buttonSettings", "nameSwitch",
                           "buttonAuto/close", "buttomSkip"}) {
    engine::Transform* t = hudObject->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    auto* w = t->gameObject()->GetComponent<uikit::UIWidget>();
    ASSERT_NE(w, nullptr) << path;
    const engine::Vector3 at = t->position();
    hud.emplace_back(path, engine::Rect(at.x - w->width() / 2.0f, at.y - w->height() / 2.0f,
                                        static_cast<float>(w->width()), static_cast<float>(w->height())));
  }
  engine::Object::DestroyImmediate(hudObject);
  for (auto [w, h] : kSupportedScreens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::vector<FieldBox> field = FullFieldBoxes(*this, w, h);
    ASSERT_EQ(field.size(), 12u);
    std::vector<std::pair<int, engine::Rect>> boxes;
    for (const FieldBox& f : field) {
      SCOPED_TRACE("card " + std::to_string(f.index));
      const engine::Rect& box = f.box;
      ASSERT_GT(box.height, 0);
      // The name is part of what the card draws: it reaches above the frame and the badge.
      EXPECT_GT(box.y + box.height, f.nameless.y + f.nameless.height + 5) << "its name is drawn";
      for (const auto& [name, bar] : hud) EXPECT_TRUE(Apart(box, bar)) << Box(box) << " under " << name << " " << Box(bar);
      for (const auto& [other, otherBox] : boxes)
        EXPECT_TRUE(Apart(box, otherBox)) << Box(box) << " over card " << other << " " << Box(otherBox);
      boxes.emplace_back(f.index, box);
    }
  }
}

// The HUD's pet effects as the client ships them, and a role below the pet level on demand.
class FieldPetsHost : public IBattleViewHost {
 public:
  std::string UIEffectUrl(int id) override {
    return id == PetItem::kReadyEffect ? PetItem::kReadyEffectPath
           : id == PetItem::kSegmentFlash ? PetItem::kSegmentFlashPath
                                          : "";
  }
  std::optional<int> OpenLevel(std::string_view key) override {
    return key == BattlePets::kUnlockKey ? std::optional<int>(30) : std::nullopt;
  }
  int RoleLevel() override { return roleLevel; }
  int roleLevel = 40;
};

// The box of every part of a pet, each shown at once (both rows of segments, every flash and the
// ready glow), in the battle screen's units around the middle.
std::vector<std::pair<std::string, engine::Rect>> PetPartBoxes(engine::GameObject* pet) {
  std::vector<std::pair<std::string, engine::Rect>> out;
  if (pet == nullptr) return out;
  for (engine::Transform* t : pet->GetComponentsInChildren<engine::Transform>(true)) t->gameObject()->SetActive(true);
  for (const uikit::UIWidget* widget : pet->GetComponentsInChildren<uikit::UIWidget>(true)) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& c : widget->worldCorners())
      x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    out.emplace_back(widget->gameObject()->name(), engine::Rect(x0, y0, x1 - x0, y1 - y0));
  }
  return out;
}

// Both sides' pets and the grey preview lie over no card's face, bars, badge or name, the bosses'
// included, on each supported screen; and they keep a tappable size.
TEST_F(BattleScene, NoPetLiesOverACard) {
  FieldPetsHost host;
  BattleViewServices::Set(&host);
  struct Restore {
    ~Restore() { BattleViewServices::Set(nullptr); }
  } restore;
  FightUIPopup::RegisterPrefab();
  for (auto [w, h] : kSupportedScreens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::vector<FieldBox> field = FullFieldBoxes(*this, w, h);
    ASSERT_EQ(field.size(), 12u);
    AddCard(7, 1, 6, 0, 2);
    AddCard(17, -1, 6, 0, 2);
    engine::GameObject* hudObject = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FightUIPopup::kPath));
    ASSERT_NE(hudObject, nullptr);
    auto* hud = hudObject->GetComponent<FightUIPopup>();
    ASSERT_NE(hud, nullptr);
    hud->CreatePet({7, 17});
    host.roleLevel = 10;
    std::vector<std::pair<std::string, engine::GameObject*>> pets;
    for (int index : {7, 17}) {
      PetItem* pet = hud->pets().GetPetByIndex(index);
      ASSERT_NE(pet, nullptr);
      pets.emplace_back(index == 7 ? "own pet" : "enemy pet", pet->gameObject());
    }
    // The preview stands beside them here, as it stands in the own pet's place in a fight without one.
    BattlePets preview;
    preview.CreatePet({}, hudObject->transform(), hud->petItem.get());
    host.roleLevel = 40;
    ASSERT_NE(preview.prePet(), nullptr);
    pets.emplace_back("preview", preview.prePet());
    for (const auto& [name, pet] : pets) {
      SCOPED_TRACE(name);
      auto* item = pet->GetComponent<PetItem>();
      ASSERT_NE(item, nullptr);
      const std::vector<std::pair<std::string, engine::Rect>> parts = PetPartBoxes(pet);
      ASSERT_GE(parts.size(), 8u);
      for (const auto& [part, box] : parts)
        for (const FieldBox& f : field)
          EXPECT_TRUE(Apart(box, f.box)) << part << " " << Box(box) << " over card " << f.index << " " << Box(f.box);
      // The icon a player taps, in the units the battle screen's buttons are 50 high in.
      ASSERT_TRUE(item->_aniTrans);
      const auto* sprite = item->_aniTrans->gameObject()->GetComponent<uikit::UISprite>();
      ASSERT_NE(sprite, nullptr);
      const std::array<engine::Vector3, 4> icon = sprite->worldCorners();
      EXPECT_GE(icon[2].x - icon[0].x, 45.0f);
      EXPECT_GE(icon[2].y - icon[0].y, 45.0f);
    }
    preview.Clear();
    engine::Object::DestroyImmediate(hudObject);
  }
}

// A pixel of a PNG, addressed as on the screen (from the bottom left).
std::array<int, 3> PixelAt(cairo_surface_t* png, int x, int screenY) {
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  const int height = cairo_image_surface_get_height(png);
  const auto* p = reinterpret_cast<const uint32_t*>(data + (height - 1 - screenY) * stride) + x;
  return {static_cast<int>(*p >> 16 & 255), static_cast<int>(*p >> 8 & 255), static_cast<int>(*p & 255)};
}

TEST_F(BattleScene, TheFightsPictureShowsEachCardInItsBoxAtItsSlot) {
  Battle3DRoot* root = Root();
  root->init();
  ASSERT_NE(root->moveControl(), nullptr);
  root->moveControl()->StartPlayCamera(nullptr);
  for (int point = 0; point < 6; ++point) {
    AddCard(1 + point, 1, point, 0);
    AddCard(11 + point, -1, point, 0);
  }
  BuildCards();
  for (int index : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}) {
    BattleCardBase* card = FCardRegistry::getModel(index);
    ASSERT_NE(card, nullptr);
    card->gameObject()->SetActive(true);  // as the show-ins leave them
  }
  Run(0.05f);
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "fight.png";
  ASSERT_TRUE(snapshot::RenderPng({root->gameObject()}, file));
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> png(cairo_image_surface_create_from_png(file.c_str()),
                                                                   cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(png.get()), 640);
  ASSERT_EQ(cairo_image_surface_get_height(png.get()), 960);
  const engine::Color sky = root->cameraBattle()->backgroundColor;
  const std::array<int, 3> field = {static_cast<int>(sky.r * 255 + 0.5f), static_cast<int>(sky.g * 255 + 0.5f),
                                    static_cast<int>(sky.b * 255 + 0.5f)};
  auto isField = [&](int x, int y) {
    const std::array<int, 3> p = PixelAt(png.get(), x, y);
    return std::abs(p[0] - field[0]) <= 2 && std::abs(p[1] - field[1]) <= 2 && std::abs(p[2] - field[2]) <= 2;
  };
  for (bool top : {false, true})
    for (int point = 0; point < 6; ++point) {
      SCOPED_TRACE(std::string(top ? "enemy" : "own") + " point " + std::to_string(point));
      const engine::Vector3 slot = CardPosition::getHeroPosition(top, point, 1, false);
      const int x = static_cast<int>(slot.x), y = static_cast<int>(slot.y);
      // The card covers its slot and its own box; the field shows beside it and between the rows.
      EXPECT_FALSE(isField(x, y));
      EXPECT_FALSE(isField(x - 50, y + 70));
      EXPECT_FALSE(isField(x + 50, y - 70));
      EXPECT_TRUE(isField(x + 100, y));
      EXPECT_TRUE(isField(x - 100, y));
    }
  // The field between the two sides' front rows is clear, and shows between a column's rows.
  for (int column = 0; column < 3; ++column) {
    const int x = 120 + column * 200;
    EXPECT_TRUE(isField(x, 480)) << x;
    for (bool top : {false, true}) {
      const int front = static_cast<int>(CardPosition::getHeroPosition(top, column, 1, false).y);
      const int back = static_cast<int>(CardPosition::getHeroPosition(top, column + 3, 1, false).y);
      bool apart = false;
      for (int y = std::min(front, back); y < std::max(front, back) && !apart; ++y) apart = isField(x, y);
      EXPECT_TRUE(apart) << (top ? "enemy" : "own") << " column " << column << ": the rows run into each other";
    }
  }
}

TEST_F(BattleScene, MaskBackgroundWalkAndBlur) {
  Battle3DRoot* root = Root();
  Run(0.1f);
  ASSERT_TRUE(root->_battleMask);
  engine::GameObject* mask = root->_battleMask->gameObject();
  EXPECT_FALSE(mask->activeSelf());
  ASSERT_TRUE(ActionPlayer::show_mask);  // action scripts dim the scene through the root
  root->closeMask(0.2f);                 // hidden: nothing happens
  EXPECT_FALSE(mask->activeSelf());
  ActionPlayer::show_mask(0.2f, 3, 0.6f);
  EXPECT_TRUE(mask->activeSelf());
  EXPECT_FLOAT_EQ(mask->transform()->localPosition().z, 3);
  root->showMask(0.2f, 7, 1);  // shown: nothing changes
  EXPECT_FLOAT_EQ(mask->transform()->localPosition().z, 3);
  Run(0.3f);
  EXPECT_NEAR(root->_battleMask->color().a, 0.6f, 1e-3);
  root->closeMask(0.2f);
  Run(0.1f);
  EXPECT_TRUE(mask->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(mask->activeSelf());

  engine::Transform* bg = root->getBackground()->transform();
  const float y = bg->localPosition().y;
  root->setBackground("battle_bg/a");
  root->setBackground("battle_bg/b");
  EXPECT_FLOAT_EQ(bg->localPosition().y, y + 264);
  EXPECT_FLOAT_EQ(bg->localScale().y, 1400);
  EXPECT_EQ(root->getBackground()->image, "battle_bg/b");
  EXPECT_EQ(Battle3DRoot::BattleBackground(101, 11), "");  // no battle or scene row: the fight keeps its picture
  // The tables name the battles' own pictures without a folder; a path stands as it is.
  EXPECT_EQ(Battle3DRoot::BattlePicturePath("battle_bg_1"), "textures/battle/battle_bg_1");
  EXPECT_EQ(Battle3DRoot::BattlePicturePath("textures/backgrounds/palace"), "textures/backgrounds/palace");
  EXPECT_EQ(Battle3DRoot::BattlePicturePath(""), "");

  // The walking view shows the scenery; the battle view the flat background and no scenery.
  root->onWalkBattleChange(true);
  EXPECT_FALSE(root->_canvas3->gameObject()->activeSelf());
  root->onWalkBattleChange(false);
  Run(0.05f);
  EXPECT_TRUE(root->_canvas3->gameObject()->activeSelf());
  ASSERT_EQ(root->_3DObjects.size(), 1u);
  EXPECT_FALSE(root->_3DObjects[0]);

  engine::Transform* drop = root->dropRoot();
  EXPECT_EQ(root->dropRoot(), drop);
  EXPECT_FLOAT_EQ(drop->localScale().x, 0.02f);
  root->StartBlur();
  EXPECT_TRUE(root->blurred);
  EXPECT_FALSE(root->_cardRoot->activeSelf());
  root->DisableCamera();
  EXPECT_FALSE(root->cameraEnabled());
}

TEST_F(BattleScene, ASecondRootGoesAndTheFirstStays) {
  Battle3DRoot* root = Root();
  engine::GameObject* go = engine::GameObject::Create("other root");
  go->AddComponent<Battle3DRoot>();
  EXPECT_EQ(Battle3DRoot::Instance(), root);
  Run(0.05f);
  EXPECT_EQ(Battle3DRoot::Instance(), root);
}

TEST_F(BattleScene, CameraMovesInFrameTime) {
  Battle3DRoot* root = Root();
  Run(0.05f);
  FMoveControl* rig = root->moveControl();
  ASSERT_NE(rig, nullptr);
  engine::Screen::SetResolution(640, 1136);
  root->init();
  struct Row {
    bool reverse;
    float seconds;
    float z;
  } rows[] = {{false, FMoveControl::kCameraClipLength, -1.8333f},
              {true, FMoveControl::kCameraClipLength * 0.7f, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reverse ? "back" : "in");
    bool done = false;
    rig->playCamera(r.reverse, [&done] { done = true; });
    Run(r.seconds - 2 * kFrame);
    EXPECT_FALSE(done);
    Run(3 * kFrame);
    EXPECT_TRUE(done);
    EXPECT_NEAR(rig->cameraRoot->localPosition().z, r.z, 1e-3);
    EXPECT_FALSE(rig->cameraDone());  // the animated move leaves the view state alone
  }
  rig->StartPlayCamera(nullptr);
  EXPECT_TRUE(rig->cameraDone());
  EXPECT_TRUE(root->_canvas3->gameObject()->activeSelf());
  EXPECT_NEAR(rig->cameraRoot->localPosition().z, -1.8333f, 1e-3);
  rig->StartPlayCameraReverse(nullptr);
  EXPECT_FALSE(rig->cameraDone());
  EXPECT_FALSE(root->_canvas3->gameObject()->activeSelf());
  EXPECT_EQ(rig->cameraRoot->localPosition().z, 0);
  rig->ChangePosition();
  EXPECT_FLOAT_EQ(rig->transform()->localPosition().x, 10.7f);
  auto* sky = root->cameraBattle()->gameObject()->GetComponent<engine::Skybox>();
  ASSERT_NE(sky, nullptr);
  FMoveControl::IsInvalidSkyBox(false);
  EXPECT_TRUE(sky->enabled());
  FMoveControl::IsInvalidSkyBox(true);
  EXPECT_FALSE(sky->enabled());
}

TEST_F(BattleScene, AWalkEndsAtItsClipLengthAndHandsOver) {
  Battle3DRoot* root = Root();
  Run(0.05f);
  FMoveControl* rig = root->moveControl();
  int calls = 0;
  rig->decId = 0;
  rig->StartMove(2, 5.0f, [&calls] { ++calls; });
  EXPECT_EQ(rig->clipNameWalk, "walk2");
  EXPECT_TRUE(rig->hasWalkEvent());
  Run(FMoveControl::kWalkClipLength - 2 * kFrame);
  EXPECT_EQ(calls, 0);
  Run(3 * kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(rig->startMoveCallback);  // taken out before the call
  // Each walk clip carries the one end event.
  for (const char* clip : {"walk1", "walk2", "walk3"})
    EXPECT_EQ(rig->animWalk->GetClip(clip)->events().size(), 1u) << clip;
  // Towards enemies with an id the portrait comes under the camera; without its config row
  // it goes at once and the walk goes on.
  MoveEnemyShow::RegisterPrefab();
  rig->decId = 102;
  rig->StartMove(1, 0, [&calls] { ++calls; });
  Run(FMoveControl::kWalkClipLength + kFrame);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(rig->startMoveCallback);  // the showcase leaves the field set
  Run(kFrame);
  EXPECT_EQ(engine::FindObjectOfType<MoveEnemyShow>(), nullptr);
}

// One wave reached by a walk, then the fight is complete.
class WalkingWave : public battle_test::StubProvider {
 public:
  explicit WalkingWave(int waves = 1) : waves(waves) {}
  int waves;
  int squares = 0;
  int sections = 0;
  // Each wave is won at its first step; the last completes the fight.
  Ret getSection(std::optional<FSectionList>&) override { return ++sections < waves ? Ret::Win : Ret::Complete; }
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    if (squares++ >= waves) return Ret::Empty;
    square = std::make_shared<FSquare>();
    square->bWalk = true;
    for (int side : {1, -1}) {
      auto c = std::make_shared<FCard>();
      c->hero_index = side > 0 ? 1 : 2;
      c->hero_id = 100 + c->hero_index;
      c->hero_square = side;
      square->cards.push_back(c);
    }
    return Ret::Success;
  }
};

TEST_F(BattleScene, TheFirstWaveIsReachedByTheCameraWalk) {
  rec.actions[104] = "Sequence(Delay(delay),CallFunc(in))";
  int arrivals = 0;
  FWalk::effects.arrive = [&arrivals](engine::Camera*) { ++arrivals; };
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  Root();
  auto* sky = Battle3DRoot::Instance()->cameraBattle()->gameObject()->GetComponent<engine::Skybox>();
  PlayFight(std::make_shared<WalkingWave>(), true);
  FMoveControl* rig = Battle3DRoot::Instance()->moveControl();
  EXPECT_TRUE(sky->enabled());  // the scenery's sky while walking
  EXPECT_TRUE(rec.Has("switchUI 1"));
  EXPECT_EQ(rig->clipNameWalk, "walk1");
  Run(FMoveControl::kWalkClipLength + 0.2f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(rec.Has("switchUI 0"));
  Run(0.4f);  // the arrival's 0.51 s: the camera at its final pose, then the cards
  EXPECT_TRUE(rec.Has("switchUI 0"));
  EXPECT_TRUE(rig->cameraDone());
  EXPECT_FLOAT_EQ(rig->transform()->localPosition().x, 10.7f);
  EXPECT_FALSE(sky->enabled());
  ASSERT_TRUE(RunToEnd(10));
  EXPECT_EQ(fight->logOutCount(), 1);
  FWalk::effects = {};
}

// The process may end while a timer still holds a fight that walks to its wave (a player quitting
// then): the fight lets its tweens go after the timers' own pool, made first, is gone.
TEST_F(BattleScene, TheProcessEndsCleanlyWhileATimerHoldsAWalkingFight) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        FTimer::addTimer(100, [] {});
        rec.actions[104] = "Sequence(Delay(delay),CallFunc(in))";
        FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
        Root();
        PlayFight(std::make_shared<WalkingWave>(), true);
        Run(0.2f);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BattleScene, ALaterWalkingWaveMovesTheBackgroundWhileTheOwnCardsStep) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  Root();
  auto provider = std::make_shared<WalkingWave>(2);
  PlayFight(provider, true);
  for (int i = 0; i < 600 && provider->squares < 2; ++i) Run(kFrame);
  ASSERT_EQ(provider->squares, 2);
  engine::Transform* bg = Battle3DRoot::Instance()->getBackground()->transform();
  const float y = bg->localPosition().y;
  BattleCardBase* own = FCardRegistry::getModel(1);
  ASSERT_NE(own, nullptr);
  auto* walk = own->gameObject()->GetComponent<CradMoveEffect>();
  ASSERT_NE(walk, nullptr);  // the own side walks on
  EXPECT_FLOAT_EQ(walk->delayTime, 0);
  Run(1.6f);
  EXPECT_NEAR(bg->localPosition().y, y - 264, 1e-3);
  ASSERT_TRUE(RunToEnd(10));
  EXPECT_EQ(fight->logOutCount(), 1);
}

TEST_F(BattleScene, ShakeTimelinesInFixedSteps) {
  engine::Time::setFixedDeltaTime(0.02f);
  struct Row {
    int rate;
    int moves;
  } rows[] = {{1, 13}, {2, 7}};
  for (const Row& r : rows) {
    SCOPED_TRACE("rate " + std::to_string(r.rate));
    engine::GameObject* go = engine::GameObject::Create("shaken");
    go->transform()->set_localPosition({5, 5, 0});
    FShake* s = FShake::Shake(go, {10, 10, 1}, 0.25f);
    ASSERT_NE(s, nullptr);
    s->set_shakeRate(r.rate);
    int moves = 0, steps = 0;
    int lastQuadrant = 0;
    engine::Vector3 last = go->transform()->localPosition();
    while (s->enabled() && steps < 100) {
      s->FixedUpdate();
      ++steps;
      engine::Vector3 now = go->transform()->localPosition();
      if (now.x != last.x || now.y != last.y) {
        ++moves;
        EXPECT_NE(s->mQuadrant, lastQuadrant);
        lastQuadrant = s->mQuadrant;
        EXPECT_LE(std::abs(now.x - 5), 8.5f + 1e-4);
      }
      last = now;
    }
    // 0.25 s of shaking, in moves of 0.02 s x rate: the same time whatever the rate.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(moves, r.moves);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);
    Run(kFrame);
    EXPECT_EQ(go->GetComponent<FShake>(), nullptr);
  }
}

TEST_F(BattleScene, ARestartedShakeKeepsItsRestPositionAndTheQuakeShakesTheCamera) {
  engine::GameObject* go = engine::GameObject::Create("shaken");
  go->transform()->set_localPosition({1, 2, 3});
  FShake* s = FShake::Shake(go, {10, 10, 1}, 1.0f);
  s->FixedUpdate();
  FShake* again = FShake::Shake(go, {2, 2, 0}, 0.5f);
  EXPECT_EQ(again, s);
  EXPECT_FLOAT_EQ(s->mInitPos.x, 1);
  EXPECT_FLOAT_EQ(s->duration(), 0.5f);
  EXPECT_FLOAT_EQ(s->amplitude().x, 2);
  s->destory();
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2);

  FShake::EarthQuake({1, 1, 0}, 0.2f);  // no scene: nothing
  Battle3DRoot* root = Root();
  ActionPlayer::play_shake = nullptr;
  ActionPlayer::play_earth_quake = nullptr;
  FShake::RegisterActionHooks();
  ASSERT_TRUE(ActionPlayer::play_earth_quake);
  ActionPlayer::play_earth_quake({1, 1, 0}, 0.2f);
  EXPECT_NE(root->cameraBattle()->gameObject()->GetComponent<FShake>(), nullptr);
  ActionPlayer::play_shake = nullptr;
  ActionPlayer::play_earth_quake = nullptr;
}

class RecordingEffects : public IEffectManager {
 public:
  std::vector<int> shown;
  void ShowSceneEffect(int id, engine::Transform* parent, engine::Vector3 pos, engine::Vector3) override {
    shown.push_back(id);
    engine::GameObject* go = engine::GameObject::Create("effect " + std::to_string(id), parent);
    go->transform()->set_localPosition(pos);
  }
};

TEST_F(BattleScene, FogAndTrail) {
  RecordingEffects effects;
  ActionPlayer::effect_manager = &effects;
  bool done = false;
  FFogMask::play(0.5f, [&done] { done = true; });  // no scene: nothing shows, the script goes on
  EXPECT_TRUE(done);
  EXPECT_TRUE(effects.shown.empty());
  Battle3DRoot* root = Root();
  done = false;
  FFogMask::play(0.5f, [&done] { done = true; });
  ASSERT_EQ(effects.shown, std::vector<int>{34});
  engine::Transform* fog = root->cameraBattle()->transform()->Find("effect 34");
  ASSERT_NE(fog, nullptr);
  Run(0.4f);
  EXPECT_FALSE(done);
  Run(0.2f);
  EXPECT_TRUE(done);
  EXPECT_EQ(root->cameraBattle()->transform()->Find("effect 34"), nullptr);

  effects.shown.clear();
  engine::GameObject* cardRoot = engine::GameObject::Create("CardRoot");
  engine::GameObject* bullet = engine::GameObject::Create("bullet", cardRoot->transform());
  bullet->transform()->set_localPosition({3, 4, 0});
  engine::GameObject* emitter = engine::GameObject::Create("tail", bullet->transform());
  auto* tail = emitter->AddComponent<FTailEffect>();
  tail->SetData("77");
  auto* lost = engine::GameObject::Create("lost")->AddComponent<FTailEffect>();
  lost->SetData("77");
  auto* none = engine::GameObject::Create("none", bullet->transform())->AddComponent<FTailEffect>();
  none->SetData("-1");
  Run(0.2f);
  // One copy per frame once 0.02 s have passed, all from the trail inside the card root.
  EXPECT_GE(effects.shown.size(), 5u);
  for (int id : effects.shown) EXPECT_EQ(id, 77);
  engine::Transform* copy = cardRoot->transform()->Find("effect 77");
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->localPosition().x, 3);
  ActionPlayer::effect_manager = nullptr;
}

TEST_F(BattleScene, TheEnemyPortraitSlidesInAndHandsOverAfterItsStory) {
  MoveEnemyShow::RegisterPrefab();
  Battle3DRoot* root = Root();
  struct Row {
    const char* name;
    int decId;
    bool storyStarts;
    bool portraitStays;
  } rows[] = {
      {"no story", 102, false, true},
      {"a story before the fight", 103, true, false},
      {"no enemy id", 0, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    rec.log.clear();
    rec.storiesThatStart.clear();
    if (r.storyStarts) rec.storiesThatStart.push_back(5LL * 100000000 + r.decId);
    FightData::Instance().decId = r.decId;
    MoveEnemyShow* show = MoveEnemyShow::Create(root->cameraBattle()->transform());
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->enemyShowGo);  // the copy's own parts
    EXPECT_NE(show->enemyShowGo.get(), nullptr);
    show->enemyShowGo->SetActive(true);
    show->decId = r.decId;
    int calls = 0;
    show->callback = [&calls] { ++calls; };
    engine::Ref<MoveEnemyShow> ref(show);
    show->EnemyShow();
    if (r.decId < 1) {
      EXPECT_EQ(calls, 1);  // at once
      Run(kFrame);
      continue;
    }
    EXPECT_TRUE(show->enemyAni->IsPlaying(show->clipNameEnemy));
    Run(0.2f);
    EXPECT_TRUE(rec.Has("sound audio/sound/yuguai_01"));
    EXPECT_GE(show->enemyImage->alpha(), 1);  // 100 is full at a hundredth of the fade
    Run(0.7f);
    EXPECT_EQ(calls, 0);
    Run(0.2f);
    if (!r.storyStarts) {
      EXPECT_EQ(calls, 1);
      EXPECT_FALSE(rec.Has("music 101"));
    } else {
      EXPECT_EQ(calls, 0);
      Run(kFrame);
      EXPECT_FALSE(ref);  // removed while the story plays
      auto story = rec.runningStories.find(5LL * 100000000 + r.decId);
      ASSERT_NE(story, rec.runningStories.end());
      story->second();
      EXPECT_EQ(calls, 1);
      EXPECT_TRUE(rec.Has("music 101"));
    }
    EXPECT_EQ(static_cast<bool>(ref), r.portraitStays);
    if (ref) {
      ref->showName(false);
      EXPECT_FALSE(ref->enemyNameGo->activeSelf());
      ref->changeColorAndBrighten(engine::Color(1, 0, 0, 1), 0.5f);
      EXPECT_FLOAT_EQ(ref->enemyImage->brighten, 0.5f);
      ref->EnemyShowOff();
      Run(kFrame);
      EXPECT_FALSE(ref);
    }
  }
}

TEST_F(BattleScene, TheFirstBattleSkipButton) {
  FirstSkipMnager::RegisterPrefab();
  auto* skip = engine::GameObject::Create("skip")->AddComponent<FirstSkipMnager>();
  skip->SetSkipVisible(true);  // before its start: kept for the button it makes
  Run(kFrame);
  ASSERT_EQ(FirstSkipMnager::Instance(), skip);
  ASSERT_TRUE(skip->skipGo);
  EXPECT_EQ(skip->skipGo->name(), "FirstBattleSkip");
  EXPECT_TRUE(skip->skipGo->activeSelf());
  std::vector<int> posted;
  FuncMsgHandler cut([&posted](int id, const BundlePtr&) { posted.push_back(id); });
  MsgManager::Instance().AddMsgHandler(MsgID::CUT_FIRST_BATTLE, &cut);
  // Outside a battle a tap only hides it.
  skip->ClearFirstBattle(nullptr);
  Run(kFrame);
  EXPECT_FALSE(skip->skipGo->activeSelf());
  EXPECT_EQ(fightEnds, 0);
  EXPECT_TRUE(posted.empty());
  // Inside, the tap on its collider ends the fight towards the default-hero choice, without music.
  Root();
  skip->SetSkipVisible(true);
  engine::BoxCollider* collider = skip->skipGo->GetComponentInChildren<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  auto* listener = collider->gameObject()->GetComponent<uikit::UIEventListener>();
  ASSERT_NE(listener, nullptr);
  std::function<void(engine::GameObject*)> tap = listener->onClick;
  ASSERT_TRUE(tap);
  tap(collider->gameObject());
  Run(kFrame);
  EXPECT_FALSE(skip->skipGo->activeSelf());
  ASSERT_EQ(fightEnds, 1);
  ASSERT_TRUE(lastFightEnd);
  EXPECT_EQ(lastFightEnd->getValue<int>("jump"), static_cast<int>(BattleFinishJumpTo::ChooseDefaultHero));
  EXPECT_FALSE(lastFightEnd->getValue<bool>("ani"));
  EXPECT_EQ(posted, std::vector<int>{MsgID::CUT_FIRST_BATTLE});
  EXPECT_TRUE(rec.Has("music stop"));
  MsgManager::Instance().RemoveMsgHandler(&cut);
  skip->Clear();
  Run(kFrame);
  EXPECT_EQ(FirstSkipMnager::Instance(), nullptr);
}

}  // namespace
