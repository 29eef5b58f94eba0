/*
 * Drives a lantern through drags, steps, flicks and chapter slides, with time advanced by hand
 * through player.StepFrame. The fixture wires a small object tree and records what the two
 * delegates report; tests fill the lantern, act, step frames where a tween or a colour has to
 * move, then compare index, shown angle and records. The last test needs no scene and uses a bare
 * MapLantern.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/map_lantern.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"

namespace {

using engine::GameObject;

// Each test gets its own fixture, so both record vectors start empty and no angle carries over.
class MapLanternTest : public ::testing::Test {
 protected:
  MapLanternTest() {
    // The height matters: the flick test expects pixels turned into degrees by 180 / 960.
    engine::Screen::SetResolution(640, 960);
    root = GameObject::Create("Controller");
    GameObject* lanternGo = GameObject::Create("Lantern", root->transform());
    lantern = lanternGo->AddComponent<MapLantern>();
    GameObject* body = GameObject::Create("Body", lanternGo->transform());
    lantern->_target = body->transform();
    GameObject* face = GameObject::Create("Face", body->transform());
    auto* surface = face->AddComponent<LanternSurface>();
    surface->_background = GameObject::Create("Background", face->transform())->AddComponent<uikit::UITexture>();
    surface->_textName = GameObject::Create("Name", face->transform())->AddComponent<uikit::UILabel>();
    surface->_nameBackground = GameObject::Create("NameBg", face->transform())->AddComponent<uikit::UIWidget>();
    surface->_lock = GameObject::Create("Lock", face->transform());
    lantern->_surfacePrefab = surface;
    // Well away from the default white of _colorLight, so one colour channel is enough to tell
    // dark from light.
    lantern->_colorDark = engine::Color(0.25f, 0.25f, 0.25f, 1);
    lantern->onIndexChange = [this](int i) { changes.push_back(i); };
    lantern->onRotationCorrect = [this](int d) { corrections.push_back(d); };
  }
  ~MapLanternTest() override {
    // Destroyed at once because no further frame will run. The delegates capture this fixture, so
    // the lantern has to go before the vectors do.
    engine::Object::DestroyImmediate(root);
    engine::Screen::Reset();
  }
  // Empty resource paths leave the hero pictures out. Selecting face 0 at the end records no
  // change, which the stepping test relies on.
  void Fill(int amount) {
    lantern->set_amount(amount);
    for (int i = 0; i < amount; ++i)
      lantern->setStage(i, {0, 0, 1, 1}, "", {}, "Stage " + std::to_string(i), false, nullptr);
    lantern->set_currentIndex(0);
  }
  // Euler angles come back as 0 to 360, so 350 is read as -10 and a stretch before face 0 shows as
  // negative.
  float ShownAngle() const {
    float y = lantern->_target->localEulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
  // Ten frames at the default step make half a second, long enough for a snap to finish.
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) player.StepFrame(dt);
  }

  engine::Player player;
  GameObject* root = nullptr;
  MapLantern* lantern = nullptr;
  std::vector<int> changes;
  std::vector<int> corrections;
};

TEST_F(MapLanternTest, DraggingPastTheFirstFaceStretchesAtMostThirtyDegrees) {
  Fill(3);
  // Turning right of face 0 (a positive drag turns the logical angle down).
  EXPECT_TRUE(lantern->rotate(10));
  const float first = ShownAngle();
  EXPECT_LT(first, 0);
  EXPECT_GT(first, -10);  // slower than the finger
  EXPECT_TRUE(lantern->rotate(1000));
  // Both bounds are strict: a much longer pull still moves the face a little further, yet never
  // reaches the limit.
  EXPECT_GT(ShownAngle(), -30.0f);
  EXPECT_LT(ShownAngle(), first);
  EXPECT_EQ(lantern->currentIndex(), 0);
  // The release snaps back to face 0 and reports the snap's end.
  lantern->tweenBack();
  Frames(10);
  EXPECT_NEAR(ShownAngle(), 0, 0.01);
  // Asserted, because back() on an empty vector is undefined.
  ASSERT_FALSE(corrections.empty());
  EXPECT_EQ(corrections.back(), 0);
  EXPECT_TRUE(lantern->rotationCorrect());
}

TEST_F(MapLanternTest, TurningPicksTheNearestFaceAndReportsTheFirstDirection) {
  Fill(4);
  corrections.clear();
  EXPECT_FALSE(lantern->rotate(-40));  // logical 40: nearer face 1 (60 degrees a face)
  EXPECT_EQ(lantern->currentIndex(), 1);
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_EQ(corrections, std::vector<int>{-1});
  // The logical angle goes from 40 to 50, still nearest to face 1 at 60.
  EXPECT_FALSE(lantern->rotate(-10));
  EXPECT_EQ(corrections.size(), 1u);  // once until the next snap
  // Faces beyond the neighbours are hidden.
  EXPECT_TRUE(lantern->surface(0)->gameObject()->activeSelf());
  EXPECT_TRUE(lantern->surface(2)->gameObject()->activeSelf());
  lantern->set_currentIndex(3);
  EXPECT_FALSE(lantern->surface(0)->gameObject()->activeSelf());
  EXPECT_FALSE(lantern->surface(1)->gameObject()->activeSelf());
}

// With one face the first and the last end coincide, so a turn either way is past an end.
TEST_F(MapLanternTest, ASingleFaceLanternAlwaysRunsPastAnEnd) {
  Fill(1);
  EXPECT_TRUE(lantern->rotate(5));
  EXPECT_TRUE(lantern->rotate(-20));
  EXPECT_EQ(lantern->currentIndex(), 0);
}

TEST_F(MapLanternTest, SteppingStaysInsideTheStages) {
  Fill(3);
  lantern->toStage(3);
  lantern->toStage(-1);
  EXPECT_EQ(lantern->currentIndex(), 0);
  EXPECT_TRUE(changes.empty());
  lantern->next();
  lantern->next();
  // The third step would reach index 3 and is refused, leaving 2.
  lantern->next();
  EXPECT_EQ(lantern->currentIndex(), 2);
  lantern->previous();
  EXPECT_EQ(lantern->currentIndex(), 1);
  Frames(10);
  EXPECT_NEAR(ShownAngle(), 60, 0.01);
}

TEST_F(MapLanternTest, ALockedNeighbourStaysDarkInFront) {
  Fill(3);
  lantern->set_lockedIndices({1});
  lantern->set_currentIndex(1);
  // The colours are applied during a frame, so one has to pass before they are read.
  Frames(1);
  auto colour = [this](int i) {
    return lantern->surface(i)->GetComponentsInChildren<uikit::UIWidget>(true).front()->color().r;
  };
  EXPECT_NEAR(colour(1), 0.25f, 1e-4);  // in front but locked
  lantern->set_lockedIndices({});
  Frames(1);
  EXPECT_NEAR(colour(1), 1.0f, 1e-4);
  EXPECT_NEAR(colour(0), 0.25f, 1e-4);  // one step away
}

TEST_F(MapLanternTest, ReplacingAFaceKeepsItShown) {
  Fill(2);
  ASSERT_TRUE(lantern->surface(0)->gameObject()->activeSelf());
  // Kept for the comparison only; it must not be dereferenced once setStage has replaced the face.
  LanternSurface* old = lantern->surface(0);
  lantern->setStage(0, {0, 0, 1, 1}, "", {}, "", true, nullptr);
  LanternSurface* fresh = lantern->surface(0);
  EXPECT_NE(fresh, old);
  EXPECT_TRUE(fresh->gameObject()->activeSelf());
  EXPECT_TRUE(fresh->_lock->activeSelf());
  EXPECT_FALSE(fresh->_textName->gameObject()->activeSelf());  // an empty name hides the name
}

TEST_F(MapLanternTest, AFlickPastAnEndStopsAndSnaps) {
  Fill(3);
  auto* controller = root->AddComponent<MapLanternController>();
  controller->_lantern = lantern;
  MapLantern* working = controller->currentLantern();
  ASSERT_NE(working, nullptr);
  ASSERT_NE(working, lantern);
  // The working lantern is a separate object from the one filled above, so its amount and index
  // are set directly.
  working->set_amount(3);
  working->set_currentIndex(0);
  controller->OnPress(true);
  controller->OnFlick({2000, 0});  // towards before the first face
  EXPECT_TRUE(controller->flicking());
  // 2000 pixels a second become 375 degrees a second, or 18.75 degrees in this frame, which is
  // past face 0 and ends the flick.
  Frames(1);
  EXPECT_FALSE(controller->flicking());
  Frames(10);
  EXPECT_EQ(working->currentIndex(), 0);

  // A flick inside the stages slows down and ends by itself.
  controller->OnFlick({-300, 0});
  ASSERT_TRUE(controller->flicking());
  EXPECT_NEAR(controller->speed(), -300 * 180.0f / 960, 0.01);
  Frames(20);
  EXPECT_FALSE(controller->flicking());
}

TEST_F(MapLanternTest, AChapterSwitchSlidesOutAndBackIn) {
  Fill(2);
  auto* controller = root->AddComponent<MapLanternController>();
  controller->_lantern = lantern;
  MapLantern* working = controller->currentLantern();
  int ready = 0, done = 0;
  controller->switchLantern(true, [&ready] { ++ready; }, [&done] { ++done; });
  controller->switchLantern(true, [&ready] { ++ready; }, [&done] { ++done; });  // ignored while running
  EXPECT_TRUE(controller->tweening());
  // A quarter of a second falls after the slide out and before the slide in has ended.
  Frames(5);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(done, 0);
  Frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(controller->tweening());
  EXPECT_NEAR(working->transform()->localPosition().x, lantern->transform()->localPosition().x, 0.01);
}

// Default _max of 6 is all that getTextureIndex needs here.
TEST(MapLanternStatics, TextureIndexAndAngleClamp) {
  MapLantern l;
  EXPECT_EQ(l.getTextureIndex(-1), 5);
  EXPECT_EQ(l.getTextureIndex(7), 1);
  EXPECT_EQ(MapLantern::clampAngle(-30, 0), 330);
  EXPECT_EQ(MapLantern::clampAngle(730, 0), 10);
}

}  // namespace
