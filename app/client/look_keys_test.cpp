/*
 * Checks that the sprites key and the models key move when something their looks read has changed,
 * and stay still otherwise. Each test builds a small scene and hands ExpectEachSeen a list of
 * changes with a function that takes the key; a LookGate then says after each change whether a new
 * look would be due. The changes are made in order on the same live scene and are never undone, so
 * a later one relies on the state the earlier ones left.
 */
#include "look_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "uikit/fixture_screen_test_support.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_label.h"
#include "uikit/uikit_test_support.h"
#include "widgets/render/ui_sprites.h"

namespace client {
namespace {

// One step of a test: make is run once, and what names the step when an expectation fails.
struct Change {
  const char* what;
  std::function<void()> make;
  bool seen;  // whether the key must read differently after it
};

// The base scene supplies root, panelObject and Child, which the tests hang their objects on.
class LookKeysTest : public uikit::UIScene {
 protected:
  // The fallback atlas is set in the kit rather than in this fixture, and the sprites test sets
  // one that returns an atlas of its own; without the reset it would stay in force after the test.
  ~LookKeysTest() override { uikit::SetFallbackAtlas(nullptr); }

  // Each change in turn: a gate fed the key before it has let that key through, and
  // lets the key after it through exactly when the change is one the look reads.
  template <class TakeKey>
  void ExpectEachSeen(const std::vector<Change>& changes, TakeKey take) {
    // The gate and the key live through the whole list, so each step is compared with the state
    // just before it and not with the start.
    LookGate gate;
    LookKey key;
    take(key);
    ASSERT_TRUE(gate.Due(key)) << "the first look is always taken";
    // The key must be taken afresh before each question: when a look is due, the gate swaps its
    // older key into this one. Both key functions clear it before filling.
    take(key);
    EXPECT_FALSE(gate.Due(key)) << "nothing changed";
    for (const Change& change : changes) {
      change.make();
      take(key);
      // When a step moves the key unexpectedly, the gate has already let the new key through, so
      // the failure stays with this step and the following ones are judged from the new state.
      EXPECT_EQ(gate.Due(key), change.seen) << change.what;
      take(key);
      // A second key with nothing done in between must read the same; a value that moved by itself
      // would make a look due each time and the gate useless.
      EXPECT_FALSE(gate.Due(key)) << change.what << ", then nothing";
    }
  }
};

// The object Ok is handed to Destroy only after the last step that uses its sprite, and the step
// that sets the name it already has must be unseen: the key has to follow real changes, not calls
// to the setter.
TEST_F(LookKeysTest, TheSpritesKeyReadsDifferentlyAfterEachChangeOfWhatTheScreensShow) {
  uikit::UIAtlas* atlas = uikit::fixture::MakeAtlas("Common");
  uikit::UIAtlas* other = uikit::fixture::MakeAtlas("Other");
  uikit::UISprite* ok = uikit::fixture::AddSprite(panelObject, "Ok", atlas, "btn_ok", {0, 0, 0}, 100, 40,
                                                  uikit::Color::white(), 1, true);
  uikit::UISprite* hidden = uikit::fixture::AddSprite(panelObject, "Hidden", atlas, "none", {0, 100, 0}, 100, 40,
                                                      uikit::Color::white(), 1, false);
  // Starts switched off, so that the step switching it on is a real change and the one after it
  // can switch it off again.
  hidden->gameObject()->SetActive(false);
  auto* row = Child("Digits")->AddComponent<UISprites>();
  row->set_atlas(atlas);
  auto* label = Child("Title")->AddComponent<uikit::UILabel>();
  label->set_text("Waiting");
  const std::vector<engine::GameObject*> roots{root};
  ExpectEachSeen(
      {
          {"a sprite swapped", [&] { ok->set_spriteName("btn_cancel"); }, true},
          {"a sprite given another atlas", [&] { ok->set_atlas(other); }, true},
          {"an object switched on", [&] { hidden->gameObject()->SetActive(true); }, true},
          {"an object switched off", [&] { hidden->gameObject()->SetActive(false); }, true},
          {"a sprite row's names", [&] { row->set_spriteNames({"1", "2"}); }, true},
          {"a sprite row's atlas", [&] { row->set_atlas(other); }, true},
          {"a sprite added", [&] { Child("New")->AddComponent<uikit::UISprite>(); }, true},
          // What the look does not read: what widgets show besides their sprites.
          {"a label's text", [&] { label->set_text("Ready"); }, false},
          {"a sprite's colour and size", [&] {
             // Colour and size are changed in one step that must stay unseen, so if either of them
             // moved the key the step would fail.
             ok->set_color(uikit::Color(1, 0, 0, 0.5f));
             ok->set_width(60);
           }, false},
          {"a sprite given the name it has", [&] { ok->set_spriteName(ok->spriteName()); }, false},
          {"an object handed to Destroy", [&] { engine::Object::Destroy(ok->gameObject()); }, true},
          {"the kit's fallback atlas", [&] { uikit::SetFallbackAtlas([atlas] { return atlas; }); }, true},
          // What the look does not read: where things are.
          {"an object moved", [&] { row->transform()->set_localPosition({10, 20, 0}); }, false},
      },
      [&](LookKey& key) { SpritesLookKey(roots, key); });
}

// The order of the steps matters here. Spare is switched on before an object and a component are
// added to it, since the walk does not go below an object that is off; Model is switched off
// before its layer changes, which is why that change must go unseen.
TEST_F(LookKeysTest, TheModelsKeyReadsDifferentlyAfterEachChangeOfATappableSceneObject) {
  engine::GameObject* stage = uikit::fixture::BuildStage();
  engine::Camera* eye = stage->transform()->Find("StageCamera")->gameObject()->GetComponent<engine::Camera>();
  // Stops the test here if the stage has no such camera, since the camera steps further down use
  // the pointer.
  ASSERT_NE(eye, nullptr);
  engine::GameObject* lantern = stage->transform()->Find("Lantern")->gameObject();
  engine::Mesh* lanternMesh = lantern->GetComponent<engine::MeshFilter>()->sharedMesh.get();
  auto* post = engine::GameObject::Create("Post", stage->transform());
  // A box collider and no widget make Post a tappable object, so the key describes it and all that
  // is live below it.
  auto* box = post->AddComponent<engine::BoxCollider>();
  auto* model = engine::GameObject::Create("Model", post->transform());
  auto* filter = model->AddComponent<engine::MeshFilter>();
  // Shares the lantern's mesh, so the model has something to draw until a later step takes the
  // mesh away.
  filter->set_mesh(lanternMesh);
  auto* renderer = model->AddComponent<engine::MeshRenderer>();
  auto* spare = engine::GameObject::Create("Spare", post->transform());
  // While it is off, the key holds only its address and the fact that it is not live.
  spare->SetActive(false);
  // Only the stage is walked, so the UI changes at the end of the list, made under the fixture's
  // own panel, must leave the key as it was.
  const std::vector<engine::GameObject*> scenes{stage};
  ExpectEachSeen(
      {
          {"the tappable object moved", [&] { post->transform()->set_localPosition({1, 1, 0}); }, true},
          {"its scene moved", [&] { stage->transform()->set_localPosition({0, 1, 0}); }, true},
          {"the model below it moved", [&] { model->transform()->set_localScale({2, 2, 2}); }, true},
          {"its collider resized", [&] { box->size = {2, 2, 0}; }, true},
          {"its collider moved", [&] { box->center = {0, 1, 0}; }, true},
          {"its collider disabled", [&] { box->enabled = false; }, true},
          {"the model's renderer off", [&] { renderer->set_enabled(false); }, true},
          {"the model's mesh taken", [&] { filter->set_mesh(nullptr); }, true},
          {"the model switched off", [&] { model->SetActive(false); }, true},
          {"an object below it switched on", [&] { spare->SetActive(true); }, true},
          {"an object added below it", [&] { engine::GameObject::Create("Extra", spare->transform()); }, true},
          {"a component added below it", [&] { spare->AddComponent<engine::MeshFilter>(); }, true},
          {"the tappable object renamed", [&] { post->set_name("Gate"); }, true},
          {"the tappable object's layer", [&] { post->set_layer(5); }, true},
          {"the layer of an object switched off below it", [&] { model->set_layer(5); }, false},
          {"a new tappable object", [&] { lantern->AddComponent<engine::BoxCollider>(); }, true},
          {"the camera moved", [&] { eye->transform()->set_localPosition({0, 0, -12}); }, true},
          {"the camera's view widened", [&] { eye->fieldOfView = 80; }, true},
          {"the camera's layers", [&] { eye->cullingMask = 1; }, true},
          // What the look does not read: the UI screens.
          {"a UI object moved", [&] { panelObject->transform()->set_localPosition({5, 0, 0}); }, false},
          {"a UI object added", [&] { Child("Button"); }, false},
      },
      [&](LookKey& key) { ModelsLookKey(scenes, key); });
}

}  // namespace
}  // namespace client
