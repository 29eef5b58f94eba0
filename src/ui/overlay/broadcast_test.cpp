/*
 * Checks the banner managers and the bars through simulated frames. The first cases send texts
 * through the panel manager and read the outcome from a manager's bars, queue and keys; the last
 * two build a growing bar directly and wait for its onDie. Frames steps 0.1 s at a time, as the
 * timer check in the story scene case shows, so its counts stand for tenths of a second. They are
 * set a little away from each event, and a change to a tween time or a lifetime in the bars has to
 * be followed here.
 */
#include "ui/overlay/broadcast_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/player_prefs.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_event_listener.h"

namespace {

class BroadcastTest : public uitest::UIFramework {
 protected:
  // Bars save their height in PlayerPrefs, so the store is cleared on both sides of a test to keep
  // one test's drag out of the next.
  BroadcastTest() { engine::PlayerPrefs::DeleteAll(); }
  ~BroadcastTest() override { engine::PlayerPrefs::DeleteAll(); }

  static std::vector<float> Slots(const BroadcastManagerBase& m) {
    std::vector<float> ys;
    // A height that no slot has, so a bar that is gone makes the comparison fail.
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

// The third text is over the limit of two and waits in the queue. At 0.3 + 4.5 = 4.8 s the first
// bar is still within its 5 s; four frames later, at 5.2 s, its timer has made it give way.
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
  // Time for two moves of 0.2 s: the second bar shifts from -100 to -50, and the new one slides in
  // before its text is set.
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
  // Queued, not dropped: the key only holds back the showing.
  pm().ShowBroadcast("after the fight");
  Frame();
  EXPECT_TRUE(m.currents().empty());
  EXPECT_EQ(m.disableKeys().size(), 1u) << "each key counts once";
  pm().setBroadcastEnable("fight");
  // No frame in between: releasing the last key starts the bar within the call.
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

  // Well inside the 60 s that a lingering text stays, so the bar must still be there.
  Frames(50);
  ASSERT_EQ(m.currents().size(), 1u) << "still lingering after five more seconds";
  pm().ShowLoudSpeakerBroadcast("Li: hi");
  // The limit for horns is one, and the new text has ended the old bar and opened its own within
  // the call.
  ASSERT_EQ(m.currents().size(), 1u);
  EXPECT_NE(m.currents()[0].get(), first) << "the lingering bar is ended at once";
  Frames(2);
  EXPECT_EQ(m.currents()[0]->textContent->text(), "[ffff00]Li: hi[-]");
}

TEST_F(BroadcastTest, HornMessageWithAnotherWaitingLeavesAfterThePause) {
  LoudSpeakerBroadcastManager& m = LoudSpeakerBroadcastManager::Instance();
  pm().ShowLoudSpeakerBroadcast("one");
  pm().ShowLoudSpeakerBroadcast("two");
  // At 2.0 s the text is on its way out: it left the centre at about 0.2 + 0.5 + 1 = 1.7 s and
  // needs until about 2.2 s.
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
  // The hook holds a reference to the local vector, so it is cleared before the test ends.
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
  // The minimum time is 5 s and ten frames ran before the bar was hidden: 5 - 1 = 4.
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
  // One frame ran earlier, so this is about 6.9 s into a course of 0.2 + 6.68 + 0.2 = 7.08 s; four
  // more frames pass its end.
  EXPECT_EQ(m.currents().size(), 1u);
  Frames(4);
  EXPECT_TRUE(m.currents().empty());
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(BroadcastBase::kOffsetKey, 0), dragged);
  // A bar of another manager starts at the same saved height, as the key is shared.
  pm().ShowSystemBroadcast("system");
  Frame();
  ASSERT_EQ(GMBroadcastManager::Instance().currents().size(), 1u);
  EXPECT_FLOAT_EQ(GMBroadcastManager::Instance().currents()[0]->offset->localPosition().y, dragged);
}


// The growing bar on its own: fade in, grow, scroll, shrink after a pause, fade out, done.
TEST_F(BroadcastTest, ABarWithoutASpeedStillPlaysOut) {
  // A speed of zero or less gives no usable run time, so scrollText takes 0.01 s instead. The
  // whole course is then about 0.5 + 0.01 + 1 = 1.5 s, far within the 500 frames of 0.02 s.
  for (float speed : {0.0f, -50.0f}) {
    SCOPED_TRACE(speed);
    auto* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kBroadcastCommon),
                                   config->alertCanvas.get());
    ASSERT_NE(go, nullptr);
    auto* bar = go->GetComponent<BroadcastCommon>();
    ASSERT_NE(bar, nullptr);
    bar->speed = speed;
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("content", std::string("abc"));
    bar->setBundle(bundle);
    int died = 0;
    bar->onDie = [&died](PanelBase*) { ++died; };
    for (int i = 0; i < 500 && died == 0; ++i) Frame(0.02f);
    EXPECT_EQ(died, 1) << "the bar leaves within ten seconds";
  }
}

TEST_F(BroadcastTest, TheCommonBarGrowsRunsItsTextAndShrinksBack) {
  auto* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kBroadcastCommon),
                                 config->alertCanvas.get());
  ASSERT_NE(go, nullptr);
  auto* bar = go->GetComponent<BroadcastCommon>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->background && bar->textContent && bar->clippingPanel);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("content", std::string("abc"));
  bar->setBundle(bundle);
  int died = 0;
  // This onDie only counts, so it does not destroy the bar, and the background can still be read
  // after the end.
  bar->onDie = [&died](PanelBase*) { ++died; };
  uikit::UIWidget* bg = bar->background.get();

  Frame(0.02f);  // started: small and transparent, fading in
  EXPECT_FALSE(bar->handleBackKey);
  EXPECT_EQ(bg->width(), 40);
  EXPECT_LT(bg->alpha(), 1.0f);
  EXPECT_EQ(bar->textContent->text(), "") << "the text waits until the bar has grown";

  // When each step of the timeline is first seen, in frames of 0.02 s.
  const engine::Vector4 clip = bar->clippingPanel->baseClipRegion();
  const float softness = bar->clippingPanel->clipSoftness().x;
  // A time of -1 means not seen yet; the first frame that shows a step fills its time once.
  float t = 0.02f, fadedIn = -1, grown = -1, textShown = -1, arrived = -1, shrinking = -1, small = -1, dead = -1;
  float startX = 0, endX = 0;
  while (t < 20 && dead < 0) {
    Frame(0.02f);
    t += 0.02f;
    if (fadedIn < 0 && bg->alpha() >= 1.0f) fadedIn = t;
    if (grown < 0 && bg->width() == 600) grown = t;
    if (textShown < 0 && bar->textContent->text() == "abc") {
      textShown = t;
      startX = bar->textContent->transform()->localPosition().x;
      endX = clip.x - clip.z / 2 - softness - bar->textContent->printedSize().x;
      EXPECT_NEAR(startX, clip.x + clip.z / 2 + softness, 1.0f) << "the text enters at the strip's right edge";
    }
    if (textShown >= 0 && arrived < 0 && std::abs(bar->textContent->transform()->localPosition().x - endX) < 0.01f) {
      arrived = t;
    }
    // The width is below 600 while growing too, so shrinking is looked for only once the full size
    // has been seen.
    if (grown >= 0 && shrinking < 0 && bg->width() < 600) shrinking = t;
    if (shrinking >= 0 && small < 0 && bg->width() == 40) small = t;
    if (died > 0) dead = t;
  }
  // Three and a half frames of 0.02 s, since each step is noticed only after a frame has run.
  const float tolerance = 0.07f;
  EXPECT_NEAR(fadedIn, 0.2f, tolerance);
  EXPECT_NEAR(grown - fadedIn, 0.3f, tolerance);
  EXPECT_NEAR(textShown, grown, tolerance);
  const float runTime = (startX - endX) / bar->speed;
  EXPECT_NEAR(arrived - textShown, runTime, tolerance) << "at a constant speed";
  EXPECT_NEAR(shrinking - arrived, 0.5f, tolerance) << "the pause before shrinking";
  EXPECT_NEAR(small - shrinking, 0.3f, tolerance);
  EXPECT_NEAR(dead - small, 0.2f, tolerance);
  EXPECT_FLOAT_EQ(bg->alpha(), 0.0f);
  EXPECT_EQ(died, 1);
}

}  // namespace
