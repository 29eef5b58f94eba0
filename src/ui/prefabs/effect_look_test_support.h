#pragma once
// The effects' tests judge what a player sees of an effect: its one sprite, drawn from the
// effects' atlas with its pixels, and whether it moves from one frame to the next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_sprite.h"

namespace effect_test {

// What the screen shows of an effect's sprite: where, how strongly, turned how far, and through
// which camera (null: the UI's).
struct Look {
  engine::Rect rect;
  float alpha = 0;
  float turn = 0;
  const engine::Camera* camera = nullptr;
  bool SameOnScreen(const Look& o) const {
    return rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height &&
           alpha == o.alpha && turn == o.turn;
  }
};

// The look of the one sprite `effect` draws now; a failure names what it drew instead.
inline testing::AssertionResult LookOfItsSprite(engine::GameObject* effect, Look& out) {
  std::vector<const uikit::UIElement*> drawn;
  const auto shown = uikit::CollectUI(effect, uikit::TapTests::Skip);
  for (const uikit::UIElement& e : shown)
    if (e.drawn && e.kind == "UISprite" && e.spriteFound && e.screenRect.width > 0 && e.alpha > 0) drawn.push_back(&e);
  if (drawn.size() != 1)
    return testing::AssertionFailure() << drawn.size() << " sprites drawn\n" << uikit::DescribeUI(effect);
  const auto* sprite = dynamic_cast<const uikit::UISprite*>(drawn[0]->widget);
  if (sprite == nullptr) return testing::AssertionFailure() << "what is drawn is not a sprite";
  if (sprite->atlas() != UiEffectPrefabs::Atlas()) return testing::AssertionFailure() << "not of the effects' atlas";
  if (!engine::Graphics::ShowsPixels(sprite->atlas()->texture()))
    return testing::AssertionFailure() << "its atlas shows no pixels";
  out = {drawn[0]->screenRect, drawn[0]->alpha, sprite->transform()->localEulerAngles().z, drawn[0]->camera};
  return testing::AssertionSuccess();
}

// Each look differs on the screen from the one before it.
inline void ExpectItMoves(const std::vector<Look>& looks) {
  for (size_t i = 1; i < looks.size(); ++i) EXPECT_FALSE(looks[i].SameOnScreen(looks[i - 1])) << "still at frame " << i;
}

}  // namespace effect_test
