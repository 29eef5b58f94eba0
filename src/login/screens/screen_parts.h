#pragma once
// What the login road's screens share: showing and hiding optional objects,
// and a texture that may arrive after its screen is gone.
#include <string>

#include "engine/game_object.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "uikit/ui_texture.h"

namespace login_screens {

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

// Reports a step of the start to the platform, when its bridge is there.
void Statistic(int step, const char* desc);

}  // namespace login_screens
