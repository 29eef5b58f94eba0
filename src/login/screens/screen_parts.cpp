#include "login/screens/screen_parts.h"

#include <utility>

#include "core/media/texture_loader.h"
#include "engine/box_collider.h"
#include "engine/transform.h"
#include "uikit/ui_event_listener.h"

namespace login_screens {

void OnClick(const engine::Ref<engine::GameObject>& button, std::function<void()> fn) {
  if (!button) return;
  uikit::UIEventListener::Get(button.get())->onClick = [fn = std::move(fn)](engine::GameObject*) { fn(); };
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void ShowLoadedTexture(engine::Texture2D* tex, uikit::UITexture* uitex, bool destroyed) {
  if (!tex) return;
  if (destroyed || !uitex) {
    TextureLoader::Unload(tex);
    return;
  }
  uitex->set_mainTexture(tex);
  uitex->SetDimensions(tex->width(), tex->height());
}

void LoadTexture(const std::string& path, engine::Ref<engine::Behaviour> owner, engine::Ref<uikit::UITexture> target) {
  if (path.empty()) return;
  TextureLoader::Load<int>(
      path, [owner, target](engine::Texture2D* tex, int) { ShowLoadedTexture(tex, target.get(), !owner); }, 0);
}

void ReleaseShown(const engine::Ref<uikit::UITexture>& uitex) {
  if (!uitex) return;
  if (auto* tex = dynamic_cast<engine::Texture2D*>(uitex->mainTexture())) {
    uitex->set_mainTexture(nullptr);
    TextureLoader::Unload(tex);
  }
}

engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector3 pos) {
  engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
  go->transform()->set_localPosition(pos);
  return go;
}

uikit::UILabel* Label(const char* name, engine::GameObject* parent, engine::Vector3 pos, const std::string& text,
                      int depth, int width, int size) {
  auto* label = Child(name, parent, pos)->AddComponent<uikit::UILabel>();
  label->SetDimensions(width, size + 6);
  label->set_fontSize(size);
  label->set_depth(depth);
  label->set_text(text);
  return label;
}

uikit::UISprite* Sprite(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth,
                        const char* sprite) {
  auto* s = Child(name, parent, pos)->AddComponent<uikit::UISprite>();
  s->SetDimensions(w, h);
  s->set_depth(depth);
  s->set_spriteName(sprite);
  return s;
}

uikit::UITexture* Texture(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  auto* t = Child(name, parent, pos)->AddComponent<uikit::UITexture>();
  t->SetDimensions(w, h);
  t->set_depth(depth);
  return t;
}

engine::GameObject* Button(const char* name, engine::GameObject* parent, engine::Vector3 pos, const char* caption,
                           int w, int h, int depth) {
  engine::GameObject* go = Sprite(name, parent, pos, w, h, depth, "btn_common")->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(w), static_cast<float>(h), 0};
  if (caption) Label("Label", go, {}, caption, depth + 1, w - 20);
  return go;
}

uikit::UIInput* Input(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int depth) {
  engine::GameObject* go = Sprite(name, parent, pos, w, 56, depth, "input_frame")->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(w), 56, 0};
  auto* input = go->AddComponent<uikit::UIInput>();
  input->label = Label("Text", go, {}, "", depth + 1, w - 30);
  return input;
}

engine::GameObject* Mask(const char* name, engine::GameObject* parent, int depth) {
  engine::GameObject* go = Child(name, parent);
  auto* w = go->AddComponent<uikit::UIWidget>();
  w->SetDimensions(2000, 2000);
  w->set_depth(depth);
  go->AddComponent<engine::BoxCollider>()->size = {2000, 2000, 0};
  return go;
}

}  // namespace login_screens
