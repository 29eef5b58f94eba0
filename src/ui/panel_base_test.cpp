/*
 * Checks the life cycle of a panel on a stepped engine player: the two-step start, depth shifting,
 * registration with the back-key and message managers, hiding by scale and ownership of the
 * background texture. Stepping a frame is what runs Start and carries out pending destruction, so
 * the tests look at state before and after a step.
 */
#include "ui/panel_base.h"

#include <gtest/gtest.h>

#include "core/msg_manager.h"
#include "engine/player.h"
#include "ui/ui_test_support.h"

namespace {

using uitest::RecordingPanel;

// A panel that is a message handler as well, which is the case PreDestroy detects with its cast.
class BusPanel : public RecordingPanel, public IMsgHandler {
 public:
  void HandleMessage(int, const BundlePtr&) override {}
};

// Supplies the background widget that the base class leaves null, so OnResLoaded and PreDestroy
// have something to work on.
class BackgroundPanel : public RecordingPanel {
 public:
  uikit::UITexture* backgroundTexture() const override { return bg.get(); }
  engine::Ref<uikit::UITexture> bg;
};

class PanelBaseTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so both managers drop their panel pointers
  // while the player still exists.
  ~PanelBaseTest() override {
    BackKeyManager::clearInstance();
    MsgManager::clearInstance();
  }
  engine::Player player;
};

TEST_F(PanelBaseTest, AddingPanelBaseAddsAKitPanel) {
  auto* go = engine::GameObject::Create("p");
  go->AddComponent<RecordingPanel>();
  EXPECT_NE(go->GetComponent<uikit::UIPanel>(), nullptr);
}

// Both orders must give the same result: nothing after the first arrival, then one initialize and
// one notification after the second.
TEST_F(PanelBaseTest, InitializeRunsOnceWhenBundleAndStartHaveBothCome) {
  struct Case {
    const char* name;
    bool bundleFirst;
  };
  for (const Case& c : {Case{"bundle then start", true}, Case{"start then bundle", false}}) {
    SCOPED_TRACE(c.name);
    auto* p = engine::GameObject::Create("p")->AddComponent<RecordingPanel>();
    auto bundle = std::make_shared<Bundle>();
    int started = 0;
    p->onStarted = [&started](PanelBase*) { ++started; };
    if (c.bundleFirst) p->setBundle(bundle);
    EXPECT_EQ(p->initializeCount, 0);
    // The first frame runs Start, which releases one of the two init counts.
    player.StepFrame(0.1f);
    if (!c.bundleFirst) {
      EXPECT_EQ(p->initializeCount, 0);
      p->setBundle(bundle);
    }
    EXPECT_EQ(p->initializeCount, 1);
    EXPECT_EQ(p->initializedBundle, bundle);
    EXPECT_EQ(started, 1);
    // The count is already zero, so a further release reports false and does not initialize again.
    EXPECT_FALSE(p->decreaseInitCount());
    EXPECT_EQ(p->initializeCount, 1);
  }
}

TEST_F(PanelBaseTest, AnExtraInitStepDelaysInitializeToItsOwnRelease) {
  auto* p = engine::GameObject::Create("p")->AddComponent<RecordingPanel>();
  // The count goes from 2 to 3; the bundle and Start bring it to 1, and the explicit release below
  // brings it to 0.
  p->increaseInitCount();
  p->setBundle(nullptr);
  player.StepFrame(0.1f);
  EXPECT_EQ(p->initializeCount, 0);
  EXPECT_TRUE(p->decreaseInitCount());
  EXPECT_EQ(p->initializeCount, 1);
  p->increaseInitCount();  // after initialisation: no effect
  EXPECT_EQ(p->initCount(), 0);
}

// The first bundle is null on purpose: it still uses up the single allowed call.
TEST_F(PanelBaseTest, ASecondBundleIsAnError) {
  auto* p = engine::GameObject::Create("p")->AddComponent<RecordingPanel>();
  p->setBundle(nullptr);
  try {
    p->setBundle(nullptr);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "bundle has already been initialized");
  }
}

// The shift is 30 - 2 = 28, so the child goes from 5 to 33 and stays three above the root.
TEST_F(PanelBaseTest, SetDepthShiftsEveryPanelKeepingTheirOrder) {
  auto* root = engine::GameObject::Create("p");
  auto* p = root->AddComponent<RecordingPanel>();
  root->GetComponent<uikit::UIPanel>()->set_depth(2);
  auto* child = engine::GameObject::Create("c", root->transform());
  auto* childPanel = child->AddComponent<uikit::UIPanel>();
  childPanel->set_depth(5);
  // An inactive child must be shifted as well, or it would come back at a stale depth when shown.
  child->SetActive(false);
  p->SetDepth(30);
  EXPECT_EQ(root->GetComponent<uikit::UIPanel>()->depth(), 30);
  EXPECT_EQ(childPanel->depth(), 33);
}

TEST_F(PanelBaseTest, StartRegistersWithTheBackKeyChainAndPreDestroyLeavesIt) {
  auto* p = engine::GameObject::Create("p")->AddComponent<RecordingPanel>();
  auto* quiet = engine::GameObject::Create("q")->AddComponent<RecordingPanel>();
  // Set before the first frame, because Start reads the flag once, when it registers.
  quiet->handleBackKey = false;
  player.StepFrame(0.1f);
  EXPECT_TRUE(BackKeyManager::Instance().Contains(p));
  EXPECT_FALSE(BackKeyManager::Instance().Contains(quiet));
  p->PreDestroy();
  EXPECT_FALSE(BackKeyManager::Instance().Contains(p));
}

// One PreDestroy call must clear the handler under both ids, without the panel naming them.
TEST_F(PanelBaseTest, PreDestroyRemovesABusHandlerFromEveryId) {
  auto* p = engine::GameObject::Create("p")->AddComponent<BusPanel>();
  MsgManager::Instance().AddMsgHandler(100, p);
  MsgManager::Instance().AddMsgHandler(200, p);
  p->PreDestroy();
  EXPECT_EQ(MsgManager::Instance().HandlerCount(100), 0);
  EXPECT_EQ(MsgManager::Instance().HandlerCount(200), 0);
}

// Scale hides the panel while its object stays active, unlike SetActive(false).
TEST_F(PanelBaseTest, HidingByScaleKeepsThePanelActive) {
  auto* p = engine::GameObject::Create("p")->AddComponent<RecordingPanel>();
  p->SetPanelVisiableByScale(false);
  EXPECT_EQ(p->transform()->localScale(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(p->gameObject()->activeSelf());
  p->SetPanelVisiableByScale(true);
  EXPECT_EQ(p->transform()->localScale(), engine::Vector3(1, 1, 1));
}

// Three states are covered: no widget, an active one, and one that is present but switched off.
TEST_F(PanelBaseTest, BlurBackgroundNeedsAnActiveBlurWidget) {
  auto* p = engine::GameObject::Create("p")->AddComponent<RecordingPanel>();
  EXPECT_FALSE(p->blurBackground());
  auto* blur = engine::GameObject::Create("b", p->transform());
  p->_blurImage = blur->AddComponent<uikit::UITexture>();
  EXPECT_TRUE(p->blurBackground());
  blur->SetActive(false);
  EXPECT_FALSE(p->blurBackground());
}

TEST_F(PanelBaseTest, AnArrivingBackgroundReplacesTheOldOneAndShowsTheWidget) {
  auto* p = engine::GameObject::Create("p")->AddComponent<BackgroundPanel>();
  p->bg = engine::GameObject::Create("bg", p->transform())->AddComponent<uikit::UITexture>();
  p->bg->transform()->set_localScale({0, 0, 0});
  // A Ref turns false once its object is destroyed, which lets the test observe the destruction
  // later.
  engine::Ref<engine::Texture2D> old(engine::Texture2D::Create(4, 4));
  p->bg->set_mainTexture(old.get());
  p->OnResLoaded(nullptr, 1);
  EXPECT_EQ(p->bg->mainTexture(), old.get()) << "nothing arrived: nothing changes";
  engine::Texture2D* tex = engine::Texture2D::Create(8, 8);
  p->OnResLoaded(tex, 1);
  EXPECT_EQ(p->bg->mainTexture(), tex);
  EXPECT_EQ(p->bg->transform()->localScale(), engine::Vector3(1, 1, 1));
  // Destruction takes effect with the frame step, so the old texture is checked after it.
  player.StepFrame(0.1f);
  EXPECT_FALSE(old) << "the texture shown before is destroyed";
  p->PreDestroy();
  player.StepFrame(0.1f);
  EXPECT_EQ(p->bg->mainTexture(), nullptr) << "and the loaded one goes with the panel";
}

}  // namespace
