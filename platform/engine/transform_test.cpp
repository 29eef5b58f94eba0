#include "engine/transform.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/recorder_test_util.h"

namespace engine {
namespace {

class TransformTest : public test_util::PlayerTest {};

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
  GameObject* root = GameObject::Create("root");
  root->transform()->set_localPosition({-100, 100, 0});
  root->transform()->set_localScale({2, 2, 2});
  GameObject* mid = GameObject::Create("mid", root->transform());
  mid->transform()->set_localPosition({10, 0, 0});
  mid->transform()->set_localEulerAngles({0, 0, 90});
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  leaf->transform()->set_localPosition({5, 0, 0});

  Transform* t = leaf->transform();
  // mid sits at (-100 + 2*10, 100); leaf is 5 along mid's x, turned 90 degrees and doubled: +10 in y.
  EXPECT_TRUE(mid->transform()->position() == Vector3(-80, 100, 0)) << ToString(mid->transform()->position());
  EXPECT_TRUE(t->position() == Vector3(-80, 110, 0)) << ToString(t->position());
  EXPECT_TRUE(t->lossyScale() == Vector3(2, 2, 2));
  EXPECT_TRUE(mid->transform()->InverseTransformPoint(t->position()) == Vector3(5, 0, 0));
  EXPECT_TRUE(root->transform()->TransformPoint({1, 1, 0}) == Vector3(-98, 102, 0));
  EXPECT_TRUE(t->TransformDirection(Vector3::right()) == Vector3::up());

  t->set_position({0, 0, 0});
  EXPECT_TRUE(t->position() == Vector3::zero()) << ToString(t->position());
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessTold) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->set_localPosition({10, 0, 0});
  parent->transform()->set_localScale({2, 2, 2});
  GameObject* a = GameObject::Create("a");
  a->transform()->set_localPosition({4, 4, 0});
  a->transform()->SetParent(parent->transform());
  EXPECT_TRUE(a->transform()->position() == Vector3(4, 4, 0));
  EXPECT_TRUE(a->transform()->localPosition() == Vector3(-3, 2, 0)) << ToString(a->transform()->localPosition());
  EXPECT_TRUE(a->transform()->lossyScale() == Vector3(1, 1, 1));
  GameObject* b = GameObject::Create("b");
  b->transform()->set_localPosition({4, 4, 0});
  b->transform()->SetParent(parent->transform(), false);
  EXPECT_TRUE(b->transform()->localPosition() == Vector3(4, 4, 0));
  EXPECT_TRUE(b->transform()->position() == Vector3(18, 8, 0));
}

TEST_F(TransformTest, RotateAroundAPoint) {
  GameObject* go = GameObject::Create("g");
  go->transform()->set_position({10, 0, 0});
  go->transform()->RotateAround({0, 0, 0}, Vector3::up(), 90);
  EXPECT_TRUE(go->transform()->position() == Vector3(0, 0, -10)) << ToString(go->transform()->position());
  EXPECT_TRUE(go->transform()->forward() == Vector3(1, 0, 0)) << ToString(go->transform()->forward());
  go->transform()->LookAt({0, 0, 10});
  EXPECT_TRUE(go->transform()->forward() == Vector3(0, 0, 1)) << ToString(go->transform()->forward());
  EXPECT_TRUE(go->transform()->up() == Vector3(0, 1, 0)) << ToString(go->transform()->up());
}

}  // namespace
}  // namespace engine
