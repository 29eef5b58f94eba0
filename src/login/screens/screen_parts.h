#pragma once
// What the login road's screens share: tap handlers set from code, showing
// and hiding optional objects, a texture that may arrive after its screen is
// gone, and the small builders their prefabs are made of.
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace login_screens {

// Replaces the object's tap handler.
void OnClick(const engine::Ref<engine::GameObject>& button, std::function<void()> fn);
void Show(const engine::Ref<engine::GameObject>& go, bool shown);
bool Shown(const engine::Ref<engine::GameObject>& go);

// Shows `tex` in `uitex` at the texture's size; releases it instead when the
// screen is gone (`destroyed`) or the widget is. Nothing without `tex`.
void ShowLoadedTexture(engine::Texture2D* tex, uikit::UITexture* uitex, bool destroyed);
// Loads the picture at `path` into `target` at its size; released instead
// when `owner` (the screen) is gone by the time it arrives. Nothing for an
// empty path.
void LoadTexture(const std::string& path, engine::Ref<engine::Behaviour> owner, engine::Ref<uikit::UITexture> target);
// Releases what `uitex` shows, when it shows something.
void ReleaseShown(const engine::Ref<uikit::UITexture>& uitex);

// Prefab builders: objects named as the scripted player taps them.
engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector3 pos = {});
uikit::UILabel* Label(const char* name, engine::GameObject* parent, engine::Vector3 pos, const std::string& text,
                      int depth, int width = 300, int size = 24);
uikit::UISprite* Sprite(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth,
                        const char* sprite);
uikit::UITexture* Texture(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth);
// A sprite with a collider and, when given, a caption.
engine::GameObject* Button(const char* name, engine::GameObject* parent, engine::Vector3 pos, const char* caption,
                           int w = 200, int h = 64, int depth = 5);
uikit::UIInput* Input(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int depth);
// A full-screen catcher: whatever lies below it gets no touch.
engine::GameObject* Mask(const char* name, engine::GameObject* parent, int depth);

}  // namespace login_screens
