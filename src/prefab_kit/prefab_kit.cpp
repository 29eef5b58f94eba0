/*
 * Assembles interface objects in layers. Child makes the named and placed object, the widget
 * helpers add one component to it and set its size and depth, and the tappable pieces put a
 * collider of the same size on that object. Captions and typed text are labels on a further child,
 * so they carry a depth of their own. The helpers return what they built, which lets one wrap
 * another.
 */
#include "prefab_kit/prefab_kit.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/transform.h"
#include "uikit/ui_widget.h"

namespace prefab_kit {

namespace {

constexpr int kInputHeight = 56;
constexpr int kMaskSize = 2000;

}  // namespace

engine::GameObject* Child(std::string_view name, engine::GameObject* parent, engine::Vector3 pos) {
  // A null parent must not be dereferenced, so it becomes a null transform, and the new object is
  // then a root.
  engine::GameObject* go = engine::GameObject::Create(std::string(name), parent ? parent->transform() : nullptr);
  go->transform()->set_localPosition(pos);
  return go;
}

uikit::UISprite* Sprite(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                        std::string_view sprite, int depth) {
  auto* s = Child(name, parent, pos)->AddComponent<uikit::UISprite>();
  s->SetDimensions(w, h);
  s->set_spriteName(std::string(sprite));
  s->set_depth(depth);
  return s;
}

uikit::UITexture* Texture(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                          int depth) {
  auto* t = Child(name, parent, pos)->AddComponent<uikit::UITexture>();
  t->SetDimensions(w, h);
  t->set_depth(depth);
  return t;
}

uikit::UILabel* Label(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, const LabelStyle& style,
                      std::string_view text) {
  auto* label = Child(name, parent, pos)->AddComponent<uikit::UILabel>();
  label->set_overflowMethod(style.overflow);
  // For a 0 the label's present size is read back and set again, before font and text are known.
  // Under ResizeHeight the text still settles the height afterwards: a style of 50 x 40 with one
  // line at 20 points ends 20 high.
  label->SetDimensions(style.width > 0 ? style.width : label->width(),
                       style.height > 0 ? style.height : label->height());
  label->set_fontSize(style.fontSize);
  label->set_depth(style.depth);
  label->set_text(std::string(text));
  return Ringed(label, style.ring);
}

uikit::UILabel* Ringed(uikit::UILabel* label, Ring ring) {
  label->effectStyle = ring == Ring::None ? uikit::UILabel::Effect::None : uikit::UILabel::Effect::Outline;
  // Ring::None also stores the dark colour here, but its effect style keeps it from being drawn.
  label->effectColor = ring == Ring::Light ? kLightRing : kDarkRing;
  // A dark ring turns light round a text the game colours dark (a quality's green or purple):
  // a dark ring sinks into the screens' dark grounds where such a text does too.
  label->effectFollowsText = ring == Ring::Dark;
  // This is set for each ring, yet matters only while effectFollowsText is on, that is for the
  // dark one.
  label->effectColorOnDark = kLightRing;
  return label;
}

engine::GameObject* Tappable(engine::GameObject* go, float w, float h) {
  // The size is in the object's local units and flat in z.
  go->AddComponent<engine::BoxCollider>()->size = {w, h, 0};
  return go;
}

engine::GameObject* Button(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                           std::string_view sprite, int depth) {
  return Tappable(Sprite(name, parent, pos, w, h, sprite, depth)->gameObject(), static_cast<float>(w),
                  static_cast<float>(h));
}

engine::GameObject* Button(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                           std::string_view sprite, int depth, std::string_view caption,
                           const LabelStyle& captionStyle) {
  engine::GameObject* go = Button(name, parent, pos, w, h, sprite, depth);
  // The caption's depth comes from its style, not from the button. Give it a greater one than the
  // sprite's, such as 6 over 5, to keep it in front.
  Label("Label", go, {}, captionStyle, caption);
  return go;
}

uikit::UIInput* Input(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int depth,
                      const LabelStyle& textStyle) {
  // Building on Button puts the frame sprite, the collider and the input component on one object.
  engine::GameObject* go = Button(name, parent, pos, w, kInputHeight, "input_frame", depth);
  auto* input = go->AddComponent<uikit::UIInput>();
  input->label = Label("Text", go, {}, textStyle);
  return input;
}

engine::GameObject* Mask(std::string_view name, engine::GameObject* parent, int depth) {
  engine::GameObject* go = Child(name, parent);
  // A bare widget has no picture to set; it is here to give the collider a size and a depth among
  // the other widgets.
  auto* w = go->AddComponent<uikit::UIWidget>();
  w->SetDimensions(kMaskSize, kMaskSize);
  w->set_depth(depth);
  return Tappable(go, kMaskSize, kMaskSize);
}

}  // namespace prefab_kit
