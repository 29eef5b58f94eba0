/*
 * Checks the wave from the inside out: first the sample history, then the strip geometry built
 * from a hand-made history, and last live widgets stepped frame by frame in a test scene. The
 * scene tests depend on exact frame times, because sampling and the controller's bumps both
 * advance by the frame's delta.
 */
#include "widgets/shapes/ui_wave.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "widgets/shapes/shape_geometry_test_support.h"
#include "widgets/shapes/ui_wave_controller.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using shapetest::Buffers;
using uikit::Vector3;

TEST(FlushData, KeepsTheNewestFirstAndRefusesOtherIndices) {
  _FlushData<float> d(3);
  EXPECT_EQ(d[2], 0) << "unwritten entries read as zero";
  // Four values go into three slots, so the 1 drops out and 4, 3, 2 remain.
  for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) d.add(v);
  EXPECT_EQ(d.length(), 3);
  EXPECT_EQ(d[0], 4);
  EXPECT_EQ(d[1], 3);
  EXPECT_EQ(d[2], 2);
  // One index just past the end and one below zero; ADD_FAILURE is reached only if the access does
  // not throw.
  for (int bad : {3, -1}) {
    try {
      (void)d[bad];
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "index out of range");
    }
  }
}

TEST(WaveGeometry, EachStripFollowsItsTwoSamples) {
  _FlushData<float> offsets(5);
  for (float v : {0.0f, 0.0f, 0.0f, 10.0f}) offsets.add(v);  // newest last: 10, 0, 0, 0, 0
  Buffers b;
  // Four strips over 100 units are 25 wide, and each spans 0.5 / 4 = 0.125 of u. Only the left
  // edge of strip 0 is lifted, by 10.
  UIWave::draw(b.verts, b.uvs, b.cols, {-50, -10, 50, 10}, 100, engine::Rect(0, 0, 0.5f, 1), offsets, 4,
               uikit::Color::white());
  ASSERT_EQ(b.quads(), 4u);
  EXPECT_TRUE(b.wellFormed());
  // Strip 0: its left edge moves by the newest sample, its right by the one before.
  EXPECT_EQ(b.verts[0], Vector3(-50, 0, 0));
  EXPECT_EQ(b.verts[1], Vector3(-50, 20, 0));
  EXPECT_EQ(b.verts[2], Vector3(-25, 10, 0));
  EXPECT_FLOAT_EQ(b.uvs[2].x, 0.125f);
  EXPECT_EQ(b.verts[15], Vector3(50, -10, 0));
}

class WaveWidget : public widgettest::WidgetScene {
 protected:
  // The object stays inactive while the fields are set, so the widget has its atlas and sprite
  // before it is activated.
  UIWave* Wave() {
    auto* go = Child("wave");
    go->SetActive(false);
    auto* w = go->AddComponent<UIWave>();
    w->mAtlas = atlas;
    w->mSpriteName = "card";
    go->SetActive(true);
    return w;
  }
};

TEST_F(WaveWidget, SamplesOncePerIntervalAtMostOncePerFrame) {
  UIWave* w = Wave();
  w->currentOffset = 5;
  player.StepFrame(0.05f);  // start, then one interval of 1 s / 20 strips
  ASSERT_NE(w->offsets(), nullptr);
  EXPECT_EQ((*w->offsets())[0], 5);
  w->currentOffset = 7;
  // Four intervals' worth of time in one frame.
  player.StepFrame(0.2f);
  EXPECT_EQ((*w->offsets())[0], 7);
  EXPECT_EQ((*w->offsets())[1], 5) << "a long frame still adds one sample";
  EXPECT_EQ((*w->offsets())[2], 0);
}

TEST_F(WaveWidget, ANewSplitCountStartsFlat) {
  UIWave* w = Wave();
  player.StepFrame(0.05f);
  w->set_splits(0);
  EXPECT_EQ(w->splits(), 20) << "below 1 is ignored";
  w->set_splits(10);
  Buffers b;
  // Called directly after set_splits, with no frame between, so no new sample can disturb the flat
  // history. Ten strips of four vertices make 40.
  w->OnFill(b.verts, b.uvs, b.cols);
  EXPECT_EQ(b.verts.size(), 40u);
  for (const Vector3& v : b.verts) EXPECT_TRUE(v.y == 50 || v.y == -50) << "flat";
}

TEST_F(WaveWidget, TheControllerPlaysHalfSineBumpsInALoop) {
  auto* go = Child("bumps");
  go->SetActive(false);
  auto* c = go->AddComponent<UIWaveController>();
  c->waves = {{10, 0.5f}};
  go->SetActive(true);
  auto* w = go->GetComponent<UIWave>();
  ASSERT_NE(w, nullptr) << "the controller brings its wave";
  // Each frame writes the offset before it counts time down, so the first shows phase 0 and the
  // second the peak. The third lands on the bump's end, again 0, and wraps round with 0.25 s left,
  // which gives the peak in the fourth.
  const float expected[] = {0, 10, 0, 10};
  for (float e : expected) {
    player.StepFrame(0.25f);
    EXPECT_NEAR(w->currentOffset, e, 1e-4f);
  }

  auto* idle = Child("idle")->AddComponent<UIWaveController>();
  player.StepFrame(0.25f);
  EXPECT_FALSE(idle->running()) << "no bumps: never runs";
  EXPECT_EQ(idle->GetComponent<UIWave>()->currentOffset, 0);
}

}  // namespace
