// A program whose world is a static one ends with its screens still alive: the world takes them
// down in the exit handlers, after the statics made later than the world are gone. Every list
// the engine's and the kit's destructors leave must still be there then.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_collider.h"
#include "engine/player.h"
#include "engine/render_texture.h"
#include "engine/rigidbody.h"
#include "engine/screen.h"
#include "engine/shader.h"
#include "engine/sphere_collider.h"
#include "uikit/fixture_screen_test_support.h"
#include "uikit/spring_position.h"
#include "uikit/tweens.h"
#include "uikit/ui_anchor.h"
#include "uikit/ui_button.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_drag_object.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_grid.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_popup_list.h"
#include "uikit/ui_progress_bar.h"
#include "uikit/ui_root.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_sprite_animation.h"
#include "uikit/ui_table.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_toggle.h"

namespace uikit {
namespace {

// Keeps a coroutine waiting and a call invoked later, so both are under way at the exit.
struct Waiting : engine::Behaviour {
  void Start() override {
    RegisterMethod("Later", &Waiting::Later);
    Invoke("Later", 100);
    StartCoroutine(Wait());
  }
  void Later() {}
  static engine::Coroutine Wait() { co_await engine::WaitForSeconds(100); }
};

// Listens to the log as the debug console does, until its object is taken down with the world.
struct Listening : engine::Behaviour {
  void Awake() override { handle = engine::Debug::AddReceiver([](const engine::LogEntry&) {}); }
  ~Listening() override {
    if (handle != 0) engine::Debug::RemoveReceiver(handle);
  }
  int handle = 0;
};

// A screen of each kind the kit and the engine keep lists of, drawn and stepped a few frames
// so that every list has grown: panels (one with batches a rebuild left over), widgets,
// cameras of both kinds, colliders and bodies, tweens, animations, sounds, render textures.
void BuildEveryKind() {
  engine::Screen::SetResolution(640, 960);
  static engine::Player* player = new engine::Player;  // the world ends in the exit handlers, not here
  engine::GameObject* root = engine::GameObject::Create("UI Root");
  root->AddComponent<UIRoot>()->manualHeight = 960;
  engine::GameObject::Create("Camera", root->transform())->AddComponent<UICamera>();
  engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
  panel->AddComponent<UIPanel>();
  fixture::BuildScreen(root, panel);

  UIAtlas* atlas = fixture::MakeAtlas("Kinds");
  UISprite* ok = fixture::AddSprite(panel, "Button", atlas, "btn_ok", {0, 0, 0}, 80, 40, fixture::OkGreen(), 3, true);
  ok->gameObject()->AddComponent<UIButton>();
  UIEventListener::Get(ok->gameObject())->onClick = [](engine::GameObject*) {};
  ok->gameObject()->AddComponent<UIDragObject>();
  TweenPosition::Begin(ok->gameObject(), 100, {10, 0, 0});
  TweenScale::Begin(ok->gameObject(), 100, {2, 2, 1});
  TweenRotation::Begin(ok->gameObject(), 100, engine::Quaternion::identity());
  TweenAlpha::Begin(ok->gameObject(), 100, 0);
  TweenColor::Begin(ok->gameObject(), 100, Color(1, 0, 0, 1));
  TweenWidth::Begin(ok, 100, 200);
  TweenHeight::Begin(ok, 100, 90);
  SpringPosition::Begin(ok->gameObject(), {0, 50, 0}, 1);
  ok->gameObject()->AddComponent<UISpriteAnimation>();
  ok->gameObject()->AddComponent<UIAnchor>();

  engine::GameObject* listObject = engine::GameObject::Create("Scroll", root->transform());
  listObject->AddComponent<UIPanel>();
  listObject->AddComponent<UIScrollView>();
  auto* grid = engine::GameObject::Create("Grid", listObject->transform())->AddComponent<UIGrid>();
  for (int i = 0; i < 4; ++i)
    fixture::AddSprite(grid->gameObject(), "Cell", atlas, "row", {}, 60, 60, fixture::RowYellow(), i, true);
  grid->Reposition();
  engine::GameObject::Create("Table", listObject->transform())->AddComponent<UITable>();

  auto* input = fixture::AddSprite(panel, "Input", atlas, "bg", {0, -100, 0}, 200, 40, fixture::Backdrop(), 4, true);
  auto* text = engine::GameObject::Create("Text", input->transform())->AddComponent<UILabel>();
  input->gameObject()->AddComponent<UIInput>()->label = text;
  fixture::AddSprite(panel, "Toggle", atlas, "btn_ok", {0, 100, 0}, 40, 40, fixture::OkGreen(), 4, true)
      ->gameObject()
      ->AddComponent<UIToggle>();
  fixture::AddSprite(panel, "Bar", atlas, "row", {0, 200, 0}, 200, 20, fixture::RowYellow(), 4, false)
      ->gameObject()
      ->AddComponent<UIProgressBar>();
  fixture::AddSprite(panel, "Popup", atlas, "row", {0, 300, 0}, 200, 40, fixture::RowYellow(), 4, true)
      ->gameObject()
      ->AddComponent<UIPopupList>();
  engine::GameObject::Create("Picture", panel->transform())->AddComponent<UITexture>()->SetDimensions(64, 64);

  // A panel whose rebuild leaves a batch over: two materials drawn, then one hidden.
  engine::GameObject* spares = engine::GameObject::Create("Spares", root->transform());
  spares->AddComponent<UIPanel>();
  engine::Material* other = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  fixture::AddSprite(spares, "Kept", atlas, "row", {}, 40, 40, fixture::RowYellow(), 0, false);
  auto* left = engine::GameObject::Create("Left", spares->transform())->AddComponent<UITexture>();
  left->set_material(other);
  left->SetDimensions(40, 40);
  player->StepFrame(0.1f);
  left->gameObject()->SetActive(false);

  fixture::BuildStage();
  engine::GameObject* actor = engine::GameObject::Create("Actor");
  actor->AddComponent<engine::Camera>();
  actor->AddComponent<engine::SphereCollider>();
  actor->AddComponent<engine::MeshCollider>();
  actor->AddComponent<engine::BoxCollider>();
  actor->AddComponent<engine::Rigidbody>();
  auto* animation = actor->AddComponent<engine::Animation>();
  animation->AddClip(engine::AnimationClip::Create("idle", 100, 30, engine::WrapMode::Loop), "idle");
  animation->Play("idle");
  auto* sound = actor->AddComponent<engine::AudioSource>();
  sound->set_clip(engine::AudioClip::Create("theme", 44100 * 100, 1, 44100));
  sound->Play();
  actor->AddComponent<Waiting>();
  actor->AddComponent<Listening>();  // the first use of the log comes after the world's
  engine::RenderTexture::GetTemporary(64, 64);
  engine::RenderTexture::ReleaseTemporary(engine::RenderTexture::GetTemporary(32, 32));
  for (int frame = 0; frame < 3; ++frame) player->StepFrame(0.1f);
}

TEST(ScreensAtExit, TheWorldTakesAScreenOfEveryKindDownCleanlyInTheExitHandlers) {
  // In a process started afresh, so the world is made before the lists its objects join.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BuildEveryKind();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace uikit
