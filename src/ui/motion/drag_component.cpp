/*
 * Awake makes the object visible to triggers, and Start then runs its opening tweens.
 */
#include "ui/motion/drag_component.h"

#include "engine/box_collider.h"
#include "uikit/tweens.h"
#include "ui/motion/drop_physics.h"

void DragComponent::Awake() {
  // A collider already on the object keeps its own centre and size.
  if (!GetComponent<engine::BoxCollider>()) {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->center = engine::Vector3::zero();
    box->size = engine::Vector3(1, 1, 8);
  }
  DropPhysics::addKinematicBody(gameObject());
}

void DragComponent::Start() {
  // Growth starts from a tiny scale rather than zero, which would leave the transform without an
  // inverse.
  transform()->set_localScale({0.001f, 0.001f, 0.001f});
  uikit::TweenScale::Begin(gameObject(), 0.2f, engine::Vector3::one())->method = uikit::UITweener::Method::EaseOut;
  if (uikit::UIWidget* glow = highlight.get()) {
    glow->set_alpha(0);
    uikit::TweenAlpha* pulse = uikit::TweenAlpha::Begin(glow->gameObject(), 0.8f, 0.4f);
    // The 0.6 second wait lets the 0.2 second growth end before the glow begins to pulse.
    pulse->delay = 0.6f;
    pulse->style = uikit::UITweener::Style::PingPong;
  }
}
