/*
 * Starts two guide figures when their components come alive: a finger slid by a looping tween, and
 * an assistant made from a prefab whose animation loops.
 */
#include "guide/tutorial/guide_figures.h"

#include "engine/animation.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "uikit/tweens.h"

void GuideDragFinger::OnEnable() {
  // The start is set before Begin because the tween takes the current position as its starting
  // point.
  transform()->set_localPosition(engine::Vector3{40, 0, 0});
  if (auto* tween = uikit::TweenPosition::Begin(gameObject(), 1.0f, engine::Vector3{-164, -185, 0})) {
    tween->style = uikit::UITweener::Style::Loop;
    tween->method = uikit::UITweener::Method::Linear;
  }
}

void GuideAssistant::Start() {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!prefab) return;
  engine::GameObject* figure = engine::Instantiate(prefab, transform());
  figure->transform()->set_localScale(engine::Vector3{1, 1, 1});
  figure->transform()->set_localPosition(engine::Vector3{});
  // True extends the search to inactive children, so a hidden part of the figure is found as well.
  engine::Animation* anim = figure->GetComponentInChildren<engine::Animation>(true);
  if (!anim) {
    engine::Debug::LogError("Can not find the animation @ GuideView girl3D");
    return;
  }
  anim->set_wrapMode(engine::WrapMode::Loop);
  anim->Play();
}
