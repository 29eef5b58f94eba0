#include "ui/overlay/game_masks.h"

#include <gtest/gtest.h>

#include "engine/debug.h"
#include "engine/shader.h"
#include "widgets/render/render_queue_fixer.h"
#include "ui/ui_test_fixture.h"

namespace {

class GameMasksTest : public uitest::UIFramework {
 protected:
  bool MaskShown() { return masks->widgetColor->gameObject()->activeSelf(); }
  bool LoadingShown() { return masks->widgetLoading->activeSelf(); }
};

TEST_F(GameMasksTest, TheScreenOpensOnlyWhenTheLastKeyIsReleased) {
  int first = 0, second = 0, last = 0;
  GameMasks::CloseScreen("A", {0, 0, 0, 1}, 0.1f, [&first] { ++first; }, 0);
  Frames(2);
  EXPECT_EQ(first, 1);
  GameMasks::CloseScreen("B", {0, 0, 0, 1}, 0.1f);
  GameMasks::OpenScreen("A", 0.1f, [&second] { ++second; }, 0);
  Frames(3);
  EXPECT_TRUE(masks->closed());
  EXPECT_TRUE(MaskShown());
  EXPECT_EQ(second, 0);
  GameMasks::OpenScreen("B", 0.1f, [&last] { ++last; }, 0);
  Frames(3);
  EXPECT_FALSE(masks->closed());
  EXPECT_FALSE(MaskShown());
  EXPECT_EQ(last, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(GameMasksTest, ClosingAnAlreadyClosedScreenAnswersItsCallerAtOnce) {
  GameMasks::CloseScreen("A", {0, 0, 0, 1}, 0.0f);
  int called = 0;
  GameMasks::CloseScreen("B", {0, 0, 0, 1}, 0.5f, [&called] { ++called; }, 0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(masks->closeKeys(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(GameMasksTest, KeysNeverTakenAndRepeatedKeysChangeNothing) {
  int called = 0;
  GameMasks::OpenScreen("never", 0.0f, [&called] { ++called; }, 0);
  EXPECT_EQ(called, 0);
  GameMasks::ShowLoading("L");
  GameMasks::ShowLoading("L");
  EXPECT_TRUE(LoadingShown());
  GameMasks::EndLoading("L");
  EXPECT_FALSE(masks->loading());
  EXPECT_FALSE(LoadingShown());
}

TEST_F(GameMasksTest, AnInstantCloseTurnsTheMaskBlackWithinTheCall) {
  int called = 0;
  GameMasks::CloseScreen("A", {0, 0, 0, 1}, 0.0f, [&called] { ++called; }, 0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(masks->widgetColor->color(), engine::Color(0, 0, 0, 1));
}

TEST_F(GameMasksTest, AClosedScreenSwallowsTheBackKey) {
  EXPECT_FALSE(BackKeyManager::Instance().onBackKey());
  GameMasks::CloseScreen("A", {0, 0, 0, 1}, 0.0f);
  EXPECT_EQ(BackKeyManager::Instance().top(), masks);
  EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
  GameMasks::OpenScreen("A", 0.0f);
  EXPECT_FALSE(BackKeyManager::Instance().Contains(masks));
}

TEST_F(GameMasksTest, ClosingAgainDuringAnOpeningKeepsTheMask) {
  GameMasks::CloseScreen("A", {0, 0, 0, 1}, 0.0f);
  int opened = 0;
  GameMasks::OpenScreen("A", 0.4f, [&opened] { ++opened; }, 0);
  Frame();
  GameMasks::CloseScreen("B", {0, 0, 0, 1}, 0.1f);
  Frames(8);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(MaskShown());
}

TEST_F(GameMasksTest, EmptyKeysAreRefusedWithALogLine) {
  engine::LogCapture logs;
  GameMasks::CloseScreen("", {0, 0, 0, 1}, 0.0f);
  GameMasks::OpenScreen("", 0.0f);
  GameMasks::ShowLoading("");
  GameMasks::EndLoading("");
  EXPECT_FALSE(masks->closed());
  EXPECT_EQ(logs.entries().size(), 4u);
}

TEST_F(GameMasksTest, TheLoadingOverlayShowsAHint) {
  UIHooks::Get().loadingTip = [] { return std::optional<std::string>("Rest well"); };
  GameMasks::ShowLoading("L", 0.2f, 0);
  EXPECT_EQ(masks->loadingTips->text(), "Rest well");
  GameMasks::EndLoading("L", 0.2f, 0);
  EXPECT_TRUE(LoadingShown()) << "fading out";
  Frames(4);
  EXPECT_FALSE(LoadingShown());
}

TEST_F(GameMasksTest, TheNetworkSignAndTheFullScreenEffect) {
  GameMasks::LoadingNet(true);
  EXPECT_TRUE(masks->loadingNet->activeSelf());
  GameMasks::LoadingNet(false);
  EXPECT_FALSE(masks->loadingNet->activeSelf());
  auto* effect = engine::GameObject::Create("effect");
  auto* fixer = effect->AddComponent<RenderQueueFixerInUIForParticle>();
  auto* ps = engine::GameObject::Create("spark", effect->transform())->AddComponent<engine::ParticleSystem>();
  ps->renderer()->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Particles/Additive")));
  effect->SetActive(false);
  GameMasks::PlayFullScreenEffect(effect, 0.5f);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_FALSE(fixer->enabled()) << "the fixer rests while the effect plays";
  EXPECT_EQ(ps->renderer()->sharedMaterial()->renderQueue(),
            masks->GetComponent<uikit::UIPanel>()->startingRenderQueue + 1);
  Frames(2);
  EXPECT_NEAR(masks->EffectObj->alpha(), 0.6f, 1e-4);
  Frames(8);
  EXPECT_NEAR(masks->EffectObj->alpha(), 0.0f, 1e-4);
  EXPECT_TRUE(fixer->enabled());
  GameMasks::PlayFullScreenEffect(effect, 0.0f);
  Frames(3);
  EXPECT_NEAR(masks->EffectObj->alpha(), 0.0f, 1e-4) << "no wait: the dim goes at once";
}

}  // namespace
