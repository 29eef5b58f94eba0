/*
 * Checks the fitting arithmetic and the components that use it, by building the UI root prefab at
 * a chosen resolution and stepping the engine's player. Root() sets the screen before it
 * instantiates, because UIConfig computes its factors in Awake. Components are then added and
 * configured, and a stepped frame runs their Start and Update before positions are compared. Tests
 * that go through several resolutions reset the singletons and destroy the old root on each turn.
 */
#include "ui/ui_config.h"

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "ui/clip_rect_adapter.h"
#include "ui/framework_services.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_anchor.h"

namespace {

class FittingTest : public ::testing::Test {
 protected:
  FittingTest() {
    uitest::UIFramework::ResetSingletons();
    FrameworkPrefabs::Register();
    FrameworkServices::Install();
  }
  // The screen size and the singletons are shared by the whole process, so both are put back for
  // the tests that follow.
  ~FittingTest() override {
    uitest::UIFramework::ResetSingletons();
    engine::Screen::Reset();
  }
  UIConfig* Root(int w, int h) {
    engine::Screen::SetResolution(w, h);
    auto* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kUIRoot));
    return go->GetComponent<UIConfig>();
  }
  // As a member it is built before the constructor body runs and outlives the destructor body.
  engine::Player player;
};

TEST_F(FittingTest, WidgetsReadTheFittingThroughItsInterface) {
  UIConfig* config = Root(640, 1136);
  // Created below a layer root, so the lookup has to climb past that layer to reach the UIConfig.
  auto* child = engine::GameObject::Create("list", config->contentCanvas.get());
  IUIFitting* fit = child->GetComponentInParent<IUIFitting>(true);
  ASSERT_EQ(fit, static_cast<IUIFitting*>(config));
  EXPECT_FLOAT_EQ(fit->FixedScreenHeight(), 1136);
  EXPECT_FLOAT_EQ(fit->PaddingV(), 88);
  EXPECT_EQ(fit->uiCam(), config->uiCam());
}

TEST_F(FittingTest, TheDesignCanvasFitsByWidthOrByHeight) {
  struct Case {
    const char* name;
    int w, h;
    float fixedW, fixedH, padV, padH;
  };
  // The expected values follow from the fixed size: 1136 leaves (1136 - 960) / 2 = 88 above and
  // below, and 720 leaves (720 - 640) / 2 = 40 at each side.
  const Case cases[] = {
      {"tall phone 640x1136", 640, 1136, 640, 1136, 88, 0},
      {"tablet 768x1024", 768, 1024, 720, 960, 0, 40},
      {"exactly 2:3", 640, 960, 640, 960, 0, 0},
      {"2:3 at double size", 1280, 1920, 640, 960, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the new root would count as a second one and destroy itself, as
    // ASecondUIRootDestroysItself shows.
    uitest::UIFramework::ResetSingletons();
    UIConfig* config = Root(c.w, c.h);
    EXPECT_FLOAT_EQ(config->FixedScreenWidth(), c.fixedW);
    EXPECT_FLOAT_EQ(config->FixedScreenHeight(), c.fixedH);
    EXPECT_FLOAT_EQ(config->PaddingV(), c.padV);
    EXPECT_FLOAT_EQ(config->PaddingH(), c.padH);
    // The scale also depends on the active height of the UIRoot, so only its sign is checked here.
    EXPECT_GT(config->Scale(), 0);
    engine::Object::Destroy(config->gameObject());
    player.StepFrame(0.1f);
  }
}

TEST_F(FittingTest, TheFactorsAreWorkedOutOncePerEngineTime) {
  UIConfig* config = Root(640, 1136);
  // Awake has already computed the factors inside Root(), so the getters below find them ready
  // until the frame moves time on.
  const int before = config->factorComputations();
  config->PaddingV();
  config->PaddingV();
  config->FixedScreenWidth();
  EXPECT_EQ(config->factorComputations() - before, 0) << "already worked out at this engine time";
  player.StepFrame(0.1f);
  config->PaddingV();
  config->PaddingH();
  // PaddingV computes after the time step and PaddingH reuses the result, hence one more and not
  // two.
  EXPECT_EQ(config->factorComputations() - before, 1);
}

TEST_F(FittingTest, ASecondUIRootDestroysItself) {
  UIConfig* first = Root(640, 960);
  // Held through a Ref, which tests false once its object has been destroyed.
  engine::Ref<UIConfig> second(Root(640, 960));
  player.StepFrame(0.1f);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first->gameObject()->alive());
  EXPECT_TRUE(PanelManager::Instance().inited());
}

TEST_F(FittingTest, ActiveAnchorsTakeTheCanvasScaleAndKeepTheirDepth) {
  auto* anchored = engine::GameObject::Create("anchored");
  anchored->AddComponent<uikit::UIAnchor>();
  anchored->transform()->set_localScale({1, 1, 3});
  auto* asleep = engine::GameObject::Create("asleep");
  asleep->AddComponent<uikit::UIAnchor>();
  asleep->SetActive(false);
  // The root comes after the anchors because setScales runs in its Awake and handles the anchors
  // that exist at that moment.
  UIConfig* config = Root(640, 1136);
  const float s = config->Scale();
  // At scale 1 the untouched and the scaled anchor would look alike, and the checks below would
  // prove nothing.
  ASSERT_NE(s, 1.0f) << "a screen that scales the canvas";
  EXPECT_EQ(anchored->transform()->localScale(), engine::Vector3(s, s, 3));
  EXPECT_EQ(asleep->transform()->localScale(), engine::Vector3(1, 1, 1)) << "inactive anchors are left alone";
}

TEST_F(FittingTest, ContentCanvasScalesAndFollowsResizes) {
  UIConfig* config = Root(640, 960);
  auto* canvas = engine::GameObject::Create("canvas", config->transform())->AddComponent<UIContentCanvas>();
  // Set before the first frame: Start places the canvas with it, and later frames refresh only
  // when the screen size changes.
  canvas->PositionZ = -5;
  player.StepFrame(0.1f);
  EXPECT_EQ(canvas->transform()->localPosition(), engine::Vector3(-320 * config->Scale(), -480 * config->Scale(), -5));
  EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, config->Scale());
  // Update notices the new size on the next frame; that frame also moves engine time on, so the
  // factors are computed afresh.
  engine::Screen::SetResolution(768, 1024);
  player.StepFrame(0.1f);
  EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, config->Scale());
  EXPECT_FLOAT_EQ(canvas->transform()->localPosition().x, -320 * config->Scale());
}

TEST_F(FittingTest, CornerAndPanelAdaptersPlaceTheirChildrenByThePaddings) {
  UIConfig* config = Root(640, 1136);
  auto* corner = engine::GameObject::Create("corner", config->transform());
  auto* adaptor = corner->AddComponent<UIContentCornerAdaptor>();
  adaptor->MarginTop = 10;
  adaptor->MarginBottom = 20;
  // Both anchors must exist before the frame, since CornerStep skips a missing one and still marks
  // the corners as done.
  auto* top = engine::GameObject::Create("AnchorTop", corner->transform());
  auto* bottom = engine::GameObject::Create("AnchorBottom", corner->transform());
  auto* panel = engine::GameObject::Create("panel", config->transform());
  for (const char* n : {"Top", "Center", "Bottom"}) engine::GameObject::Create(n, panel->transform());
  panel->AddComponent<WQPanelAdapter>();
  player.StepFrame(0.1f);
  EXPECT_TRUE(adaptor->cornerInited());
  EXPECT_EQ(top->transform()->localPosition(), engine::Vector3(0, 88 + 960 - 10, 0));
  EXPECT_EQ(bottom->transform()->localPosition(), engine::Vector3(0, 20 - 88, 0));
  // At height 1136 t is 1, so both paddings are 40: Top lands at 1008 and Bottom at -48. Equal
  // paddings leave Center at 480.
  EXPECT_FLOAT_EQ(panel->transform()->Find("Top")->localPosition().y, 88 + 960 - 40);
  EXPECT_FLOAT_EQ(panel->transform()->Find("Center")->localPosition().y, 480);
  EXPECT_FLOAT_EQ(panel->transform()->Find("Bottom")->localPosition().y, 40 - 88);
}

TEST_F(FittingTest, StandardCoordinatesHaveTheirOriginAtTheLowerLeft) {
  UIConfig* config = Root(640, 960);
  auto* go = engine::GameObject::Create("x", config->transform());
  go->transform()->set_localPosition({0, 0, 0});
  engine::Vector3 p = UITransformUtil::GetPositionInStandardCoordinate(go->transform());
  // The centre of the root is the middle of the 640 x 960 canvas.
  EXPECT_NEAR(p.x, 320, 1e-3);
  EXPECT_NEAR(p.y, 480, 1e-3);
}

TEST_F(FittingTest, ClipRectAdapterGrowsTheListByTheExtraHeight) {
  struct Case {
    const char* name;
    int w, h;
    float pivot;
    engine::Vector4 clip;
    int bkg;
  };
  // The extra height is 1136 - 960 = 176, so the clip grows from 800 to 976 and the background
  // from 400 to 576. The clip centre is half the height away from the pivot edge: -488 for pivot
  // 1, 488 for pivot 0.
  const Case cases[] = {
      {"pivot 1 keeps the top edge", 640, 1136, 1.0f, {0, -488, 600, 976}, 576},
      {"pivot 0 keeps the bottom edge", 640, 1136, 0.0f, {0, 488, 600, 976}, 576},
      {"no extra height", 768, 1024, 1.0f, {0, -400, 600, 800}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uitest::UIFramework::ResetSingletons();
    ClipRectAdapter::ResetSharedConfig();
    UIConfig* config = Root(c.w, c.h);
    auto* go = engine::GameObject::Create("list", config->transform());
    auto* adapter = go->AddComponent<ClipRectAdapter>();
    adapter->verticalPivot = c.pivot;
    adapter->m_panel = go->AddComponent<uikit::UIPanel>();
    adapter->m_panelSize = {600, 800};
    adapter->m_boxCollider = go->AddComponent<engine::BoxCollider>();
    adapter->m_colliderParam = {1, 2};
    adapter->m_clipPanelBkg = engine::GameObject::Create("bkg", go->transform())->AddComponent<uikit::UISprite>();
    player.StepFrame(0.1f);
    EXPECT_EQ(adapter->uiPanel()->baseClipRegion(), c.clip);
    // The collider follows the clip in x and y, while its depth 1 and centre z 2 come from
    // m_colliderParam.
    EXPECT_EQ(adapter->m_boxCollider->size, engine::Vector3(600, c.clip.w, 1));
    EXPECT_EQ(adapter->m_boxCollider->center, engine::Vector3(0, c.clip.y, 2));
    EXPECT_EQ(adapter->m_clipPanelBkg->height(), c.bkg);
    engine::Object::Destroy(config->gameObject());
    player.StepFrame(0.1f);
  }
}

TEST_F(FittingTest, TheExtraHeightIsCountedInWholeUnits) {
  clip_fit::Design d{{0, 0, 100, 100}, {}, {}, 10};
  auto* go = engine::GameObject::Create("p");
  auto* panel = go->AddComponent<uikit::UIPanel>();
  clip_fit::Fit(1000.6f, 0.5f, d, panel, nullptr, nullptr);
  // 1000.6 - 960 is 40.6, of which 40 counts, so the height is 100 + 40. Pivot 0.5 keeps the
  // centre at 0.
  EXPECT_EQ(panel->baseClipRegion(), engine::Vector4(0, 0, 100, 140));
}

TEST_F(FittingTest, ClipRectAdapterNewRecordsTheDesignFromItsObjects) {
  UIConfig* config = Root(640, 1136);
  auto* go = engine::GameObject::Create("list", config->transform());
  auto* adapter = go->AddComponent<ClipRectAdapterNew>();
  ClipRectAdapterNew::ResetSharedConfig();
  auto* panel = go->AddComponent<uikit::UIPanel>();
  // No design size is set on the adapter; it takes this region as the design. The top edge stays
  // at -400 + 400 = 0, which puts the grown centre at -488.
  panel->set_baseClipRegion({0, -400, 600, 800});
  adapter->m_panel = panel;
  player.StepFrame(0.1f);
  EXPECT_EQ(panel->baseClipRegion(), engine::Vector4(0, -488, 600, 976));
}

}  // namespace
