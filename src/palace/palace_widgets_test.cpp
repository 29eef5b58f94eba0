// The palace's small widgets: the 3D view's turns and the greeting gift boxes.
#include <gtest/gtest.h>

#include "engine/screen.h"
#include "palace/greeting_gift_boxes.h"
#include "palace/palace_3d.h"
#include "palace/palace_test_support.h"
#include "uikit/tweens.h"

namespace {

using palacetest::Scene;

// Builds the 3D view from bare objects instead of a prefab, so the tests below can drive its
// handlers and read its state directly.
class PalaceWidgets : public Scene {
 protected:
  // The scene, camera and version are assigned before the single frame runs, so whatever the
  // component does in its first frame already finds them.
  Palace3D* View(Palace3D::Version version) {
    engine::GameObject* go = engine::GameObject::Create("Palace3D");
    auto* view = go->AddComponent<Palace3D>();
    view->_scene = engine::GameObject::Create("Scene", go->transform());
    view->_camera = engine::GameObject::Create("Camera", go->transform());
    view->_version = version;
    Frames(1);
    return view;
  }
};

TEST_F(PalaceWidgets, TheHalfViewStretchesBeyondItsLimitsAndEasesBack) {
  Palace3D* view = View(Palace3D::Version::Half);
  EXPECT_FLOAT_EQ(view->dragFactor(), 90.0f / 960.0f);
  // A request past the range returns false yet still turns the view: 150 is held at 110, 20
  // degrees beyond the resting limit of 90.
  EXPECT_FALSE(view->setRotation(150));
  EXPECT_FLOAT_EQ(view->shownAngle(), 110.0f);
  EXPECT_FALSE(view->setRotation(-150));
  EXPECT_FLOAT_EQ(view->shownAngle(), -110.0f);
  EXPECT_TRUE(view->setRotation(40));
  EXPECT_FLOAT_EQ(view->shownAngle(), 40.0f);
  // A drag past the limit, then the release: a half-second eased turn back to 90.
  view->onColliderDrag({0, -1200});
  // At 90/960 degrees per unit, 1200 units make 112.5 degrees; starting from 40 that passes 90, so
  // the view reports overflow until it is let go.
  EXPECT_TRUE(view->overflow());
  view->onColliderPress(false);
  auto* tween = view->_scene->GetComponent<uikit::TweenRotation>();
  ASSERT_NE(tween, nullptr);
  EXPECT_FLOAT_EQ(tween->duration, 0.5f);
  EXPECT_EQ(tween->method, uikit::UITweener::Method::EaseOut);
  // Inside the limits a slide keeps turning and slows down until it stops.
  view->setRotation(0);
  view->onColliderDrag({0, 0});
  EXPECT_FALSE(view->overflow());
  view->onColliderSlide({0, -50});
  EXPECT_GT(view->speed(), 0);
  // The speed is compared with exactly zero, so the slowdown has to end within these 60 frames and
  // not merely approach zero.
  Frames(60);
  EXPECT_EQ(view->speed(), 0);
}

TEST_F(PalaceWidgets, TheLoopViewSwingsAfterASlideUntilAPressStopsIt) {
  // The resolution is set before the view is built, because the drag factor depends on the screen
  // height: a drag of 1136 units is then a turn of 90 degrees.
  engine::Screen::SetResolution(640, 1136);
  Palace3D* view = View(Palace3D::Version::Loop);
  EXPECT_FLOAT_EQ(view->dragFactor(), 90.0f / 1136.0f);
  view->onDrag({0, -1136});
  EXPECT_FLOAT_EQ(view->shownAngle(), 90.0f);
  view->onSlide({0, 3000});
  EXPECT_TRUE(view->swinging());
  Frames(1);
  view->onPress(true);
  EXPECT_FALSE(view->swinging());
}

TEST_F(PalaceWidgets, TheGiftBoxPutsTheTargetsOwnGiftsFirstAndReusesItsItems) {
  engine::GameObject* root = engine::GameObject::Create("Box", uiRoot->transform());
  auto* box = root->AddComponent<QingAnSpecialBox>();
  engine::GameObject* row = engine::GameObject::Create("Row", root->transform());
  box->_specialGiftRoot = engine::GameObject::Create("Gifts", row->transform());
  engine::GameObject* proto = engine::GameObject::Create("Gift", root->transform());
  auto* item = proto->AddComponent<QingAnSpecialGiftItem>();
  engine::GameObject* badge = engine::GameObject::Create("Badge", proto->transform());
  item->_giftNum = badge->AddComponent<uikit::UILabel>();
  item->_select = engine::GameObject::Create("Select", proto->transform());
  // The prototype is switched off because it only serves as the template for the box's items.
  proto->SetActive(false);
  box->_giftSpecialItem = proto;
  auto grid = [](int item, int num) {
    module_props::PBPropsGrid2 g;
    g.mutable_props()->mutable_props_info()->set_props_info_id(item);
    g.mutable_props()->mutable_props_info()->set_props_num(num);
    return g;
  };
  // The held gifts start in id order, so finding 21002 in front after the call for target 2 proves
  // that the data itself was reordered.
  box->mSpecialGiftData = {grid(21001, 1), grid(21002, 2), grid(21003, 1)};
  EXPECT_TRUE(box->showDot());
  box->setSpecialGiftData(2);
  ASSERT_EQ(box->items().size(), 3u);
  EXPECT_EQ(box->mSpecialGiftData[0].props().props_info().props_info_id(), 21002) << "the target's own gift first";
  EXPECT_TRUE(box->items()[0]->IsSelect());
  EXPECT_FALSE(box->items()[1]->IsSelect());
  EXPECT_TRUE(box->items()[0]->_giftNum->transform()->parent()->gameObject()->activeSelf()) << "held twice";
  EXPECT_FALSE(box->items()[1]->_giftNum->transform()->parent()->gameObject()->activeSelf()) << "held once";
  EXPECT_FLOAT_EQ(box->items()[1]->transform()->localPosition().x, -123.0f);
  // Another target: the same items, reordered, the marks moved.
  box->setSpecialGiftData(3);
  // Still three items after the second call: the existing ones were refilled, not added to.
  ASSERT_EQ(box->items().size(), 3u);
  EXPECT_EQ(box->items()[0]->ItemId(), 21003);
  EXPECT_TRUE(box->items()[0]->IsSelect());
}

}  // namespace
