#include "ui/overlay/broadcast_manager.h"

#include <gtest/gtest.h>

#include "engine/player_prefs.h"
#include "ui/ui_test_fixture.h"
#include "uikit/ui_event_listener.h"

namespace {

class BroadcastTest : public uitest::UIFramework {
 protected:
  BroadcastTest() { engine::PlayerPrefs::DeleteAll(); }
  ~BroadcastTest() override { engine::PlayerPrefs::DeleteAll(); }

  static std::vector<float> Slots(const BroadcastManagerBase& m) {
    std::vector<float> ys;
    for (const auto& bar : m.currents()) ys.push_back(bar ? bar->transform()->localPosition().y : 999.0f);
    return ys;
  }
  static std::vector<std::string> Texts(const BroadcastManagerBase& m) {
    std::vector<std::string> texts;
    for (const auto& bar : m.currents()) texts.push_back(bar && bar->textContent ? bar->textContent->text() : "?");
    return texts;
  }
  // Ten characters: 100 units at the banner's font size, so a scroll takes more than 6 s.
  static std::string Long(char c) { return std::string(10, c); }
};

TEST_F(BroadcastTest, ThreeNormalTextsTwoOnScreenThenTheOldestIsPushedOut) {
  BroadcastManager& m = BroadcastManager::Instance();
  pm().ShowBroadcast(Long('a'));
  pm().ShowBroadcast(Long('b'));
  pm().ShowBroadcast(Long('c'));
  Frames(3);
  ASSERT_EQ(m.currents().size(), 2u);
  EXPECT_EQ(m.queued(), 1u);
  EXPECT_EQ(Slots(m), (std::vector<float>{-50, -100}));
  EXPECT_EQ(m.currents()[0]->gameObject()->GetComponent<uikit::UIPanel>()->depth(), 1010);
  EXPECT_FALSE(m.currents()[0]->handleBackKey) << "a bar never takes the back key";

  // Until the first bar has lived 5 s the third text waits; then it pushes the first out.
  Frames(45);
  EXPECT_EQ(m.queued(), 1u);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{Long('a'), Long('b')}));
  Frames(4);
  ASSERT_EQ(m.currents().size(), 2u);
  EXPECT_EQ(m.queued(), 0u);
  Frames(3);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{Long('b'), Long('c')}));
  EXPECT_EQ(Slots(m), (std::vector<float>{-50, -100}));

  // Nothing waits now: the bars run to their own end and the screen empties.
  Frames(100);
  EXPECT_TRUE(m.currents().empty());
}

TEST_F(BroadcastTest, TheFightKeyHoldsNewTextsUntilItIsReleased) {
  BroadcastManager& m = BroadcastManager::Instance();
  pm().setBroadcastDisable("fight");
  pm().setBroadcastDisable("fight");
  pm().ShowBroadcast("after the fight");
  Frame();
  EXPECT_TRUE(m.currents().empty());
  EXPECT_EQ(m.disableKeys().size(), 1u) << "each key counts once";
  pm().setBroadcastEnable("fight");
  ASSERT_EQ(m.currents().size(), 1u);
  Frames(2);
  EXPECT_EQ(Texts(m), std::vector<std::string>{"after the fight"});
  // Releasing a key never taken changes nothing.
  pm().setBroadcastEnable("never");
  EXPECT_TRUE(m.EnableBroadcast());
}

TEST_F(BroadcastTest, HornMessageLingersUntilANewOneArrives) {
  LoudSpeakerBroadcastManager& m = LoudSpeakerBroadcastManager::Instance();
  pm().ShowLoudSpeakerBroadcast("Wu: hello");
  // Slide in 0.2 s, to the centre 0.5 s, pause 1 s: then it lingers.
  Frames(20);
  ASSERT_EQ(m.currents().size(), 1u);
  BroadcastBase* first = m.currents()[0].get();
  EXPECT_EQ(first->textContent->text(), "[ffff00]Wu: hello[-]");
  EXPECT_TRUE(first->deleteState);
  EXPECT_NEAR(first->textContent->transform()->localPosition().x, 0, 1e-3);
  EXPECT_NEAR(first->transform()->localPosition().y, 8, 1e-3);

  Frames(50);
  ASSERT_EQ(m.currents().size(), 1u) << "still lingering after five more seconds";
  pm().ShowLoudSpeakerBroadcast("Li: hi");
  ASSERT_EQ(m.currents().size(), 1u);
  EXPECT_NE(m.currents()[0].get(), first) << "the lingering bar is ended at once";
  Frames(2);
  EXPECT_EQ(m.currents()[0]->textContent->text(), "[ffff00]Li: hi[-]");
}

TEST_F(BroadcastTest, HornMessageWithAnotherWaitingLeavesAfterThePause) {
  LoudSpeakerBroadcastManager& m = LoudSpeakerBroadcastManager::Instance();
  pm().ShowLoudSpeakerBroadcast("one");
  pm().ShowLoudSpeakerBroadcast("two");
  Frames(20);
  ASSERT_EQ(m.currents().size(), 1u);
  EXPECT_FALSE(m.currents()[0]->deleteState) << "a waiting text: no lingering";
  // Out 0.5 s and the slide out 0.2 s: then the second starts.
  Frames(10);
  ASSERT_EQ(m.currents().size(), 1u);
  EXPECT_EQ(m.queued(), 0u);
  Frames(2);
  EXPECT_EQ(m.currents()[0]->textContent->text(), "[ffff00]two[-]");
}

TEST_F(BroadcastTest, StoryScenesPauseAndResumeTheBanners) {
  BroadcastManager& m = BroadcastManager::Instance();
  std::vector<std::string> chat;
  BroadcastOnOff::SetChatMiniHook([&chat](const std::string& key, bool show) { chat.push_back(key + (show ? "+" : "-")); });
  pm().ShowBroadcast(Long('a'));
  Frames(10);
  ASSERT_EQ(m.currents().size(), 1u);
  BroadcastBase* bar = m.currents()[0].get();
  const float x = bar->textContent->transform()->localPosition().x;
  BroadcastOnOff::Disable(BroadcastOnOff::QinPu, ModifyType::ModifyAll);
  Frames(30);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar->textContent->transform()->localPosition().x, x) << "hidden bars stand still";
  EXPECT_NEAR(bar->lifeTimeLeft(), 4.0f, 1e-4) << "and so does their timer";
  BroadcastOnOff::Enable(BroadcastOnOff::QinPu, ModifyType::ModifyAll);
  Frames(2);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_LT(bar->textContent->transform()->localPosition().x, x);
  EXPECT_EQ(chat, (std::vector<std::string>{"QinPu-", "QinPu+"}));
  BroadcastOnOff::SetChatMiniHook(nullptr);
}

TEST_F(BroadcastTest, TextRunsAtItsSpeedAndTheDraggedHeightPersists) {
  BroadcastManager& m = BroadcastManager::Instance();
  pm().ShowBroadcast(Long('a'));
  Frame();
  ASSERT_EQ(m.currents().size(), 1u);
  BroadcastBase* bar = m.currents()[0].get();
  // The strip is 560 wide with a softness of 4: the text starts at 284.
  EXPECT_FLOAT_EQ(bar->textContent->transform()->localPosition().x, 280 + bar->clippingPanel->clipSoftness().x);
  const float y0 = bar->offset->localPosition().y;
  // Dragging far up stops at the top height.
  uikit::UIEventListener::Get(bar->dragCollider->gameObject())->onDrag.get()(nullptr, {0, 5000});
  EXPECT_FLOAT_EQ(bar->offset->localPosition().y, y0);
  uikit::UIEventListener::Get(bar->dragCollider->gameObject())->onDrag.get()(nullptr, {0, -100});
  const float dragged = bar->offset->localPosition().y;
  EXPECT_LT(dragged, y0);
  // 0.2 s in, (284 + 284 + 100) / 100 = 6.68 s of scroll, 0.2 s out.
  Frames(68);
  EXPECT_EQ(m.currents().size(), 1u);
  Frames(4);
  EXPECT_TRUE(m.currents().empty());
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(BroadcastBase::kOffsetKey, 0), dragged);
  pm().ShowSystemBroadcast("system");
  Frame();
  ASSERT_EQ(GMBroadcastManager::Instance().currents().size(), 1u);
  EXPECT_FLOAT_EQ(GMBroadcastManager::Instance().currents()[0]->offset->localPosition().y, dragged);
}

}  // namespace
