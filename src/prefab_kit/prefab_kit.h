#pragma once
// The building blocks of the prefabs made in code: named children (named as
// the scripted player and the tests find them) carrying one widget each at a
// local position. Every screen's prefab is put together from these.
#include <string_view>

#include "engine/game_object.h"
#include "engine/math.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace prefab_kit {

using Overflow = uikit::UILabel::Overflow;

// A child named `name` at `pos`; a root object when `parent` is null.
engine::GameObject* Child(std::string_view name, engine::GameObject* parent, engine::Vector3 pos = {});

// A sprite of w x h showing `sprite` at `depth`.
uikit::UISprite* Sprite(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                        std::string_view sprite, int depth);

// A texture of w x h at `depth`; its picture is set when it arrives.
uikit::UITexture* Texture(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                          int depth);

// The outline a label's text is ringed with, a unit wide, so that it reads on whatever
// picture lies under it: dark round the screens' light texts (a white figure on a light
// plate), and light round a text the game colours dark at run time (a name in its quality's
// green on a dark frame) once it stands off that light ring; light round a text the game
// writes in dark ink (black, a deep red) on the dark frames.
enum class Ring { None, Dark, Light };
inline constexpr engine::Color kDarkRing = engine::Color::black();
inline constexpr engine::Color kLightRing(0.96f, 0.9f, 0.76f, 1);

// How a label is set up. The defaults are the screens' usual text: 20 points
// at depth 6, a box as tall as its text, a dark ring. A width or height of 0
// keeps the label's own.
struct LabelStyle {
  int width = 0;
  int height = 0;
  int fontSize = 20;
  int depth = 6;
  Overflow overflow = Overflow::ResizeHeight;
  Ring ring = Ring::Dark;
};

// The label ringed so; the label itself.
uikit::UILabel* Ringed(uikit::UILabel* label, Ring ring);

// A box one line of `size` points high (six more for the descenders) whose
// font shrinks when the text does not fit.
constexpr LabelStyle OneLine(int width, int depth, int size = 24) {
  return {.width = width, .height = size + 6, .fontSize = size, .depth = depth, .overflow = Overflow::ShrinkContent};
}

uikit::UILabel* Label(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, const LabelStyle& style,
                      std::string_view text = {});

// A collider of w x h on `go`, so that taps reach it.
engine::GameObject* Tappable(engine::GameObject* go, float w, float h);

// A tappable sprite of w x h; with a caption, a child "Label" of
// `captionStyle` at its centre shows it.
engine::GameObject* Button(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                           std::string_view sprite, int depth);
engine::GameObject* Button(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                           std::string_view sprite, int depth, std::string_view caption,
                           const LabelStyle& captionStyle);

// A text field: a tappable "input_frame" of w x 56 at `depth` whose typed
// text shows in its child "Text" of `textStyle`.
uikit::UIInput* Input(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int depth,
                      const LabelStyle& textStyle);

// A full-screen catcher (2000 x 2000) at `depth`: whatever lies below it gets
// no touch.
engine::GameObject* Mask(std::string_view name, engine::GameObject* parent, int depth);

}  // namespace prefab_kit
