/*
 * Turns press and drag messages, registered by name, into movement of the target. OnDrag shifts it
 * and feeds the shared momentum, which Update spends after release while Restrict pulls the target
 * back towards its panel's clip area.
 */
#include "uikit/ui_drag_object.h"

#include "engine/time.h"
#include "uikit/spring_position.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_math.h"
#include "uikit/ui_panel.h"

namespace uikit {

UIDragObject::UIDragObject() {
  RegisterMethod("OnPress", &UIDragObject::OnPress);
  RegisterMethod("OnDrag", &UIDragObject::OnDrag);
}

void UIDragObject::OnPress(bool pressed) {
  if (!isActiveAndEnabled() || !target) return;
  pressed_ = pressed;
  if (pressed) {
    // A new press stops the glide and any running spring, which would otherwise keep moving the
    // target under the finger.
    momentum_ = Vector3::zero();
    if (auto* sp = target->gameObject()->GetComponent<SpringPosition>()) sp->set_enabled(false);
    return;
  }
  if (dragEffect == DragEffect::None) momentum_ = Vector3::zero();
  if (restrictWithinPanel) Restrict(dragEffect != DragEffect::MomentumAndSpring);
}

void UIDragObject::OnDrag(Vector2 delta) {
  engine::Transform* t = target.get();
  if (!isActiveAndEnabled() || !t) return;
  Vector3 world = Vector3(delta.x, delta.y) * UICamera::WorldUnitsPerPixel();
  engine::Transform* parent = t->parent();
  // localPosition is in the parent's space, so the world-space step is converted before the axes
  // are scaled.
  Vector3 local = parent ? parent->InverseTransformVector(world) : world;
  local = Vector3::Scale(local, dragMovement);
  t->set_localPosition(t->localPosition() + local);
  if (dragEffect != DragEffect::None) {
    // Each drag adds 0.67 of the scaled step: with momentumAmount 35, a local step of 10 adds 10 *
    // 0.35 * 0.67 = 2.345.
    momentum_ = Vector3::Lerp(momentum_, momentum_ + local * (0.01f * momentumAmount), 0.67f);
  }
  if (restrictWithinPanel && dragEffect == DragEffect::None) Restrict(true);
}

void UIDragObject::Restrict(bool instant) {
  engine::Transform* t = target.get();
  UIPanel* panel = t ? UIPanel::Find(t->parent() ? t->parent() : t) : nullptr;
  if (!panel || !panel->hasClipping()) return;
  Bounds b = UIMath::CalculateRelativeWidgetBounds(panel->transform(), t);
  if (panel->ConstrainTargetToBounds(t, b.min(), b.max(), instant)) momentum_ = Vector3::zero();
}

void UIDragObject::Update() {
  engine::Transform* t = target.get();
  // Speeds under 0.0001 count as rest.
  if (pressed_ || !t || momentum_.sqrMagnitude() < 1e-8f) return;
  Vector3 off = UIMath::SpringDampen(momentum_, 9, engine::Time::unscaledDeltaTime());
  t->set_localPosition(t->localPosition() + off);
  if (restrictWithinPanel) Restrict(dragEffect != DragEffect::MomentumAndSpring);
}

}  // namespace uikit
