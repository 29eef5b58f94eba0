/*
 * Drives the masks through their static calls and checks flags, active objects, colours and render
 * queues. The fixture supplies the masks object and steps frames by hand, so a check with no frame
 * before it proves that something happens within the call, and one after several frames that a
 * fade or wait has ended. Most closing tests use a zero duration to leave the fades out of the
 * picture.
 */
#include "ui/overlay/game_masks.h"

#include <gtest/gtest.h>

#include "core/language_util.h"
#include "engine/debug.h"
#include "engine/shader.h"
#include "widgets/render/render_queue_fixer.h"
#include "ui/ui_test_support.h"

namespace {

// These read the objects' active state because it differs from closed() and loading() during a
// fade-out: the flags drop at its start, the objects go at its end.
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
  // B still holds the screen, so this release starts no fade and its callback is dropped. The last
  // check of the test confirms that it is not made up for when B opens the screen.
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
  // No frame runs before the check, so the 0.5 s duration plays no part: the second caller is
  // answered because the screen already counts as closed. Its key must be listed all the same.
  GameMasks::CloseScreen("B", {0, 0, 0, 1}, 0.5f, [&called] { ++called; }, 0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(masks->closeKeys(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(GameMasksTest, KeysNeverTakenAndRepeatedKeysChangeNothing) {
  int called = 0;
  GameMasks::OpenScreen("never", 0.0f, [&called] { ++called; }, 0);
  EXPECT_EQ(called, 0);
  GameMasks::ShowLoading("L");
  // The repeated key is stored once, which is why the single EndLoading below is enough. The short
  // overloads pass a zero duration, so no frames are needed.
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
  // The handler is registered by the close itself. After the zero-duration open below it must be
  // gone within the call, because openEnd runs at once.
  EXPECT_EQ(BackKeyManager::Instance().top(), masks);
  EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
  GameMasks::OpenScreen("A", 0.0f);
  EXPECT_FALSE(BackKeyManager::Instance().Contains(masks));
}

TEST_F(GameMasksTest, ClosingAgainDuringAnOpeningKeepsTheMask) {
  GameMasks::CloseScreen("A", {0, 0, 0, 1}, 0.0f);
  int opened = 0;
  GameMasks::OpenScreen("A", 0.4f, [&opened] { ++opened; }, 0);
  // One frame puts the 0.4 s opening partway through. The close that follows must clear its finish
  // handler; the eight frames afterwards give a leftover one time to fire, which would hide the
  // mask and count in opened.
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
  // One entry for each of the four refused calls, which leave the flags and key lists untouched.
  EXPECT_EQ(logs.entries().size(), 4u);
}

TEST_F(GameMasksTest, TheLoadingOverlayShowsAHint) {
  // The hook's tip wins over the label's present text and over the language entry.
  UIHooks::Get().loadingTip = [] { return std::optional<std::string>("Rest well"); };
  GameMasks::ShowLoading("L", 0.2f, 0);
  EXPECT_EQ(masks->loadingTips->text(), "Rest well");
  GameMasks::EndLoading("L", 0.2f, 0);
  EXPECT_TRUE(LoadingShown()) << "fading out";
  Frames(4);
  EXPECT_FALSE(LoadingShown());
}

TEST_F(GameMasksTest, TheSideDecorationIsHiddenOnTallScreens) {
  struct Case {
    int width, height;
    bool shown;
  };
  // The ratios are 1.5, 1.775 and about 1.33. The first sits exactly on the limit and proves that
  // the limit itself counts as tall.
  for (const Case& c : {Case{640, 960, false}, Case{640, 1136, false}, Case{768, 1024, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Set before Instantiate, because the ratio is read once, in Awake.
    engine::Screen::SetResolution(c.width, c.height);
    auto* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kGameMasks));
    EXPECT_EQ(go->GetComponent<GameMasks>()->sideObj->activeSelf(), c.shown);
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(GameMasksTest, WithoutAHintTheOverlayShowsTheLoadingText) {
  LanguageUtil::Instance().Init("Loading_Tip=Loading...\n");
  GameMasks::ShowLoading("L");
  EXPECT_EQ(masks->loadingTips->text(), "Loading...");
  // Releases the key first; otherwise the next ShowLoading would return early and never reach the
  // hint code.
  GameMasks::EndLoading("L");
  masks->loadingTips->set_text("kept from before");
  // An empty optional means no tip. As the label is not empty either, the language text is not
  // fetched and the old text must survive.
  UIHooks::Get().loadingTip = [] { return std::optional<std::string>(); };
  GameMasks::ShowLoading("L");
  EXPECT_EQ(masks->loadingTips->text(), "kept from before") << "no hint found: the present text stays";
  LanguageUtil::clearInstance();
}

TEST_F(GameMasksTest, TheNetworkSign) {
  GameMasks::LoadingNet(true);
  EXPECT_TRUE(masks->loadingNet->activeSelf());
  GameMasks::LoadingNet(false);
  EXPECT_FALSE(masks->loadingNet->activeSelf());
}

TEST_F(GameMasksTest, AFullScreenEffectDrawsAboveTheDimAndItsFixerTakesOverAfterwards) {
  // The effect's screen: its own queue band, so the fixer's queue differs from the mask's.
  auto* screen = engine::GameObject::Create("Screen", config->contentCanvas.get());
  auto* screenPanel = screen->AddComponent<uikit::UIPanel>();
  screenPanel->renderQueue = uikit::UIPanel::RenderQueue::StartAt;
  screenPanel->startingRenderQueue = 4000;
  // The queue PlayFullScreenEffect should arrive at: one above the dim, which here draws in the
  // first queue of the masks' panel.
  const int above = masks->GetComponent<uikit::UIPanel>()->startingRenderQueue + 1;
  struct Case {
    const char* name;
    bool withFixer;
    int queueAfter;
  };
  // The end step does not restore queues itself. With a fixer the particles go back to 4000, the
  // start of their own panel; without one they keep the queue they were given.
  for (const Case& c : {Case{"with fixer", true, 4000}, Case{"without fixer", false, above}}) {
    SCOPED_TRACE(c.name);
    auto* effect = engine::GameObject::Create("effect", screen->transform());
    RenderQueueFixerInUIForParticle* fixer = nullptr;
    if (c.withFixer) {
      fixer = effect->AddComponent<RenderQueueFixerInUIForParticle>();
      fixer->set_depth(-1);
    }
    auto* spark = engine::GameObject::Create("spark", effect->transform());
    spark->SetActive(false);  // inactive systems are moved too
    auto* ps = spark->AddComponent<engine::ParticleSystem>();
    ps->renderer()->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Particles/Additive")));
    // Gives the fixer a frame to apply its own queue, so the later change away from 4000 can be
    // seen.
    Frame();
    if (fixer) {
      EXPECT_EQ(ps->renderer()->sharedMaterial()->renderQueue(), 4000) << "the fixer's own queue";
    }
    // Switched off so that the check after the call proves the effect was activated by it.
    effect->SetActive(false);
    GameMasks::PlayFullScreenEffect(effect, 0.5f);
    EXPECT_TRUE(effect->activeSelf());
    if (fixer) {
      EXPECT_FALSE(fixer->enabled()) << "the fixer rests while the effect plays";
    }
    EXPECT_EQ(ps->renderer()->sharedMaterial()->renderQueue(), above);
    // Long enough for the 0.1 s dim fade, yet well inside the 0.5 s wait.
    Frames(2);
    EXPECT_NEAR(masks->EffectObj->alpha(), 0.6f, 1e-4);
    EXPECT_EQ(ps->renderer()->sharedMaterial()->renderQueue(), above) << "held while the effect plays";
    // Covers the rest of the wait, the fade back to zero and the fixer's return to work.
    Frames(8);
    EXPECT_NEAR(masks->EffectObj->alpha(), 0.0f, 1e-4);
    if (fixer) {
      EXPECT_TRUE(fixer->enabled());
    }
    EXPECT_EQ(ps->renderer()->sharedMaterial()->renderQueue(), c.queueAfter);
    engine::Object::Destroy(effect);
    Frame();
  }
}

TEST_F(GameMasksTest, AFullScreenEffectWithoutWaitEndsAtOnce) {
  auto* effect = engine::GameObject::Create("effect");
  auto* fixer = effect->AddComponent<RenderQueueFixerInUIForParticle>();
  GameMasks::PlayFullScreenEffect(effect, 0.0f);
  // Checked without a frame: the end step has run inside the call. The dim still needs the frames
  // below for its 0.1 s fade.
  EXPECT_TRUE(fixer->enabled());
  Frames(3);
  EXPECT_NEAR(masks->EffectObj->alpha(), 0.0f, 1e-4) << "no wait: the dim goes at once";
}

}  // namespace
