/*
 * Tests the scrolling texts by stepping frames and replacing the random heights with a scripted
 * list. Each test gets a barrage made from the registered prefab, with a band from 0 to 400 and
 * one text per second. Tests put heights in `heights`, queue texts, step the player, and then read
 * the queue, the entering list and the active children. `asked` keeps the range of each draw, so
 * its size is also the number of tries.
 */
#include "ui/motion/barrage.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "uikit/ui_label.h"
#include "widgets/widget_scene_test_support.h"

namespace {

BarrageData Text(const std::string& content, float duration = 10) {
  BarrageData d;
  d.Content = content;
  d.Duration = duration;
  return d;
}

class BarrageTest : public widgettest::WidgetScene {
 protected:
  BarrageTest() {
    Barrage::RegisterPrefab();
    barrage = Barrage::Init(400, 0, 1.0f, 20.0f, panelObject->transform());
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_NE(barrage, nullptr);
    // Heights come from the script, then from the middle of the band.
    barrage->randomRange = [this](float lo, float hi) {
      asked.push_back({lo, hi});
      if (heights.empty()) return (lo + hi) / 2;
      const float y = heights.front();
      heights.pop_front();
      return y;
    };
  }
  // The registry outlives the test, so the prefab is taken out again.
  ~BarrageTest() override { engine::Resources::UnregisterPrefab(Barrage::kPrefabPath); }

  // The label template is a child of the barrage as well, but inactive; the activeSelf test keeps
  // it out of the result.
  std::vector<engine::GameObject*> Texts() const {
    std::vector<engine::GameObject*> out;
    engine::Transform* t = barrage->transform();
    for (int i = 0; i < static_cast<int>(t->childCount()); ++i)
      if (t->GetChild(i)->gameObject()->activeSelf()) out.push_back(t->GetChild(i)->gameObject());
    return out;
  }

  Barrage* barrage = nullptr;
  std::deque<float> heights;
  std::vector<std::pair<float, float>> asked;
};

TEST_F(BarrageTest, TheFirstTextShowsInTheFirstFrameAtTheRightEdge) {
  barrage->SetData(Text("abcd"), 1.0f, nullptr);
  heights = {100};
  player.StepFrame(0.02f);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  auto* label = texts[0]->GetComponent<uikit::UILabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "abcd");
  EXPECT_EQ(label->fontSize(), 24);
  EXPECT_EQ(texts[0]->transform()->localPosition(), engine::Vector3(320, 100, 0));
  ASSERT_EQ(barrage->entering().size(), 1u);
  const float ah = static_cast<float>(label->height()) / 2;
  EXPECT_FLOAT_EQ(barrage->entering()[0]->mTop, 100 + ah);
  EXPECT_FLOAT_EQ(barrage->entering()[0]->mBottom, 100 - ah);
  // With nothing entering yet, the first height drawn is accepted, hence one request.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FLOAT_EQ(asked[0].first, 0 + ah) << "the band less half the text";
  EXPECT_FLOAT_EQ(asked[0].second, 400 - ah);
  EXPECT_TRUE(barrage->queue().empty());
}

// Calls randomPosY directly. It adds nothing to the entering list, so each row is tested against
// the same single text at 100. Edges that only touch count as free, and so does a taller text
// whose own edges both lie outside.
TEST_F(BarrageTest, AHeightIsRefusedOnlyWhenAnEdgeFallsStrictlyInsideAnEnteringText) {
  barrage->SetData(Text("abcd"), 1.0f, nullptr);
  heights = {100};
  player.StepFrame(0.02f);
  ASSERT_EQ(barrage->entering().size(), 1u);
  const float top = barrage->entering()[0]->mTop, bottom = barrage->entering()[0]->mBottom;
  const float ah = (top - bottom) / 2;
  struct Row {
    const char* name;
    float half, y;
    bool free;
  };
  const Row rows[] = {
      {"the same height: its edges only meet the other's", ah, 100, true},
      {"a little higher", ah, 101, false},
      {"top edge inside", ah, bottom - ah + 1, false},
      {"bottom edge inside", ah, top + ah - 1, false},
      {"touching from above", ah, top + ah, true},
      {"touching from below", ah, bottom - ah, true},
      {"taller, covering it", ah * 3, 100, true},
      {"far away", ah, 300, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // With one try, a refused height gives kNoHeight on the next pass. More tries would go on to
    // draw the middle of the band, 200, and hide the refusal.
    barrage->mRandomMax = 1;
    heights = {r.y};
    const float got = barrage->randomPosY(r.half);
    EXPECT_EQ(got == Barrage::kNoHeight, !r.free);
    if (r.free) {
      EXPECT_EQ(got, r.y);
    }
  }
}

// 55 frames of 0.02 s make 1.1 s, enough for one attempt and too short for two. The first run uses
// up all ten tries at 105, where the lower edge lies inside the first text. In the second run 105
// is refused again and 300 is taken, so two requests show that the count started afresh.
TEST_F(BarrageTest, TenRefusedTriesLeaveTheTextQueuedForTheNextInterval) {
  barrage->SetData(Text("first", 100), 1.0f, nullptr);  // entering for over 8 s
  heights = {100};
  player.StepFrame(0.02f);
  barrage->SetData(Text("second"), 1.0f, nullptr);
  heights = std::deque<float>(10, 105.0f);  // every try overlaps the first text
  asked.clear();
  player.RunFrames(55, 0.02f);              // one interval
  EXPECT_EQ(asked.size(), 10u);
  ASSERT_EQ(barrage->queue().size(), 1u) << "still waiting";
  EXPECT_EQ(Texts().size(), 1u) << "the refused text's object went";
  heights = {105, 300};  // a fresh count: the second try fits
  asked.clear();
  player.RunFrames(55, 0.02f);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(barrage->queue().empty());
  EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(BarrageTest, JumpingTheQueueKeepsTheWaitingOrder) {
  // No step is needed here: the order is read straight from the queue, where the block behind the
  // jumper must still be a, b, c, d.
  barrage->mBarrageMax = 0;  // nothing flies: the queue only fills
  barrage->SetData(std::vector<BarrageData>{Text("a"), Text("b"), Text("c"), Text("d")}, 1.0f, nullptr);
  barrage->JumpQueue(Text("first"), 1.0f, nullptr);
  std::vector<std::string> order;
  for (const BarrageData& d : barrage->queue()) order.push_back(d.Content);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "a", "b", "c", "d"}));
}

TEST_F(BarrageTest, TheCallbackRefillsUntilItAddsNothing) {
  int calls = 0;
  barrage->SetData(std::vector<BarrageData>{}, 1.0f, [&](Barrage* b) {
    ++calls;
    // Replaces the stored callback while it is running, which works because Update calls a copy.
    b->SetData(Text("more"), 1.0f, nullptr);  // a refill without a callback replaces it
  });
  player.StepFrame(0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(barrage->hasCallback());

  // Drops the refill still waiting, since Update launches no text in the frame in which it runs
  // the callback.
  barrage->Clear();
  heights = {50, 150, 250, 350};
  calls = 0;
  // The lambda refers to `keep` itself to pass it on again, so `keep` must live until the last
  // frame has run. Calls 1 and 2 each add a text; call 3 adds none and is dropped.
  Barrage::OnPrintFinish keep = [&](Barrage* b) {
    if (++calls <= 2) b->SetData(Text("more"), 0.02f, keep);
  };
  barrage->SetData(std::vector<BarrageData>{}, 0.02f, keep);
  player.RunFrames(20, 0.02f);
  EXPECT_EQ(calls, 3) << "called whenever the queue ran dry, then dropped";
  EXPECT_FALSE(barrage->hasCallback());
}

TEST_F(BarrageTest, ATextEntersThenLeavesAtOneSpeedAndIsDestroyed) {
  barrage->SetData(Text("abcd", 2.0f), 1.0f, nullptr);
  player.StepFrame(0.02f);
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  engine::Ref<engine::GameObject> text(texts[0]);
  const float aw = static_cast<float>(text->GetComponent<uikit::UILabel>()->width());
  // The path is the text's width plus twice the start position, 640. A width of 40 would give 2 *
  // 40 / 680, about 0.12 s, which makes 7 frames below with the two spare ones.
  const float first = 2.0f * aw / (aw + 640);
  player.RunFrames(static_cast<int>(first / 0.02f) + 2, 0.02f);
  EXPECT_TRUE(barrage->entering().empty()) << "fully entered";
  EXPECT_LT(text->transform()->localPosition().x, 320 - aw);
  // A further 2 s covers the whole duration again, so the second leg has surely ended. The Ref
  // then tests false because its object was destroyed.
  player.RunFrames(static_cast<int>(2.0f / 0.02f), 0.02f);
  EXPECT_FALSE(text) << "gone once past the left edge";
}

TEST_F(BarrageTest, ClearDropsTheQueueButLetsTextsFinish) {
  barrage->SetData(std::vector<BarrageData>{Text("a", 1), Text("b", 1)}, 1.0f, [](Barrage*) {});
  player.StepFrame(0.02f);
  ASSERT_EQ(Texts().size(), 1u);
  barrage->Clear();
  EXPECT_TRUE(barrage->queue().empty());
  EXPECT_TRUE(barrage->entering().empty());
  EXPECT_FALSE(barrage->hasCallback());
  // Taken after Clear, so the text object itself must have survived it. The 1.2 s that follow
  // outlast its flight of 1 s.
  engine::Ref<engine::GameObject> text(Texts()[0]);
  player.RunFrames(60, 0.02f);
  EXPECT_FALSE(text) << "it finished its flight";
}

}  // namespace
