/*
 * Places a particle effect under a soft-clipped panel and reads back the vector that UIEffect
 * writes to the material. Each test changes the panel, runs a frame and compares the edges in
 * units of half the canvas.
 */
#include "ui/motion/ui_effect.h"

#include <gtest/gtest.h>

#include "engine/debug.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/shader.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_panel.h"

namespace {

class UIEffectTest : public uitest::UIFramework {
 protected:
  UIEffectTest() {
    clipPanel = engine::GameObject::Create("List", config->contentCanvas.get())->AddComponent<uikit::UIPanel>();
    clipPanel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    clipPanel->set_baseClipRegion({0, 0, 320, 480});
    auto* fx = engine::GameObject::Create("fx", clipPanel->transform());
    // The effect's object stays inactive until its material is assigned, because UIEffect takes
    // the material when it is enabled.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    material = engine::Material::Create(engine::Shader::Find("Particles/Clipped"));
    ps->renderer()->set_sharedMaterial(material);
    effect = fx->AddComponent<UIEffect>();
    fx->SetActive(true);
  }
  engine::Vector4 Clip() const { return material->GetVector(UIEffect::kClipProperty); }

  uikit::UIPanel* clipPanel = nullptr;
  engine::Material* material = nullptr;
  UIEffect* effect = nullptr;
};

TEST_F(UIEffectTest, WritesThePanelsClipInHalfCanvasUnits) {
  Frame();
  EXPECT_EQ(effect->material(), material);
  // The panel's edges at 160 and 240 are half of the half canvas, 320 by 480.
  EXPECT_EQ(Clip(), engine::Vector4(-0.5f, -0.5f, 0.5f, 0.5f));
}

TEST_F(UIEffectTest, FollowsAPanelThatMovesOrScrolls) {
  Frame();
  clipPanel->transform()->set_localPosition({64, 0, 0});
  Frame();
  // A move of 64 is 0.2 of the half width, so both horizontal edges shift by that much.
  EXPECT_EQ(Clip(), engine::Vector4(-0.3f, -0.5f, 0.7f, 0.5f)) << "the window moved with the panel";
  // A scroll moves the panel and shifts its clip back: the window stays.
  clipPanel->transform()->set_localPosition({64, 96, 0});
  // The offset of -96 cancels the panel's move of 96, leaving the vertical edges at -0.5 and 0.5.
  clipPanel->set_clipOffset({0, -96});
  Frame();
  EXPECT_EQ(Clip(), engine::Vector4(-0.3f, -0.5f, 0.7f, 0.5f));
}

TEST_F(UIEffectTest, AClipOfNoWidthEndsAtHalfTheScreen) {
  clipPanel->set_baseClipRegion({0, 0, 0, 480});
  Frame();
  // The right edge falls at 0 and is replaced by half the screen's width, here 320, while the left
  // edge stays at 0.
  EXPECT_FLOAT_EQ(Clip().z, 320.0f / 320);
  EXPECT_FLOAT_EQ(Clip().x, 0);
}

TEST_F(UIEffectTest, APanelThatDoesNotClipEndsTheWorkAfterTheFirstUpdate) {
  clipPanel->set_clipping(uikit::UIPanel::Clipping::None);
  Frame();
  EXPECT_TRUE(effect->clipGivenUp());
  clipPanel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  Frame();
  // The property was never written: the first frame gave up before reaching the material, and
  // clipping again does not revive it.
  EXPECT_FALSE(material->HasProperty(UIEffect::kClipProperty)) << "given up for good";
}

}  // namespace
