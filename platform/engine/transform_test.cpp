/*
 * Exercises transforms in real game object trees: composition through parents, reparenting,
 * turning, and above all the freshness of cached world values. The cache tests share one method:
 * ExpectCurrent recomputes each value from the local values up the parent chain and compares it
 * with what the transform returns. Calling it also fills the caches, so a change made afterwards
 * must invalidate them to pass the next call. The parameterised suite runs that cycle for each
 * kind of change, while the remaining tests look at stamps, copies and destroyed objects.
 */
#include "engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/recorder_test_support.h"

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
  // Undoes mid's offset, quarter turn and the inherited scale of 2, which gives back leaf's local
  // position.
  EXPECT_TRUE(mid->transform()->InverseTransformPoint(t->position()) == Vector3(5, 0, 0));
  // Scale first, then offset: (-100 + 2 * 1, 100 + 2 * 1).
  EXPECT_TRUE(root->transform()->TransformPoint({1, 1, 0}) == Vector3(-98, 102, 0));
  EXPECT_TRUE(t->TransformDirection(Vector3::right()) == Vector3::up());

  // The setter has to solve for the local position through a parent that is moved, turned and
  // scaled.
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
  // The world offset from the parent is (-6, 4, 0), halved by its scale of 2.
  EXPECT_TRUE(a->transform()->localPosition() == Vector3(-3, 2, 0)) << ToString(a->transform()->localPosition());
  EXPECT_TRUE(a->transform()->lossyScale() == Vector3(1, 1, 1));
  GameObject* b = GameObject::Create("b");
  b->transform()->set_localPosition({4, 4, 0});
  b->transform()->SetParent(parent->transform(), false);
  EXPECT_TRUE(b->transform()->localPosition() == Vector3(4, 4, 0));
  // The local (4, 4, 0) is now read in the parent's space: 10 + 2 * 4 = 18 and 2 * 4 = 8.
  EXPECT_TRUE(b->transform()->position() == Vector3(18, 8, 0));
}

TEST_F(TransformTest, ReservedChildrenComeWithoutMovingTheList) {
  GameObject* parent = GameObject::Create("parent");
  GameObject::Create("first", parent->transform());
  parent->transform()->ReserveChildren(6);
  const auto& children = parent->children();
  ASSERT_GE(children.capacity(), 6u);
  // The address of the storage; a reallocation while the children are added would change it.
  const void* room = children.data();
  // Each child starts as a root and is moved over, so this tests SetParent's own append. Five of
  // them and "first" fill the six places.
  for (int i = 0; i < 5; ++i) GameObject::Create("child")->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(parent->transform()->childCount(), 6);
  EXPECT_EQ(static_cast<const void*>(children.data()), room);
  parent->transform()->ReserveChildren(2);  // less than it holds: nothing changes
  EXPECT_EQ(parent->transform()->childCount(), 6);
}

TEST_F(TransformTest, RotateAroundAPoint) {
  GameObject* go = GameObject::Create("g");
  go->transform()->set_position({10, 0, 0});
  go->transform()->RotateAround({0, 0, 0}, Vector3::up(), 90);
  // A quarter turn about up takes +x to -z and +z to +x, so the object swings round the origin and
  // its forward turns with it.
  EXPECT_TRUE(go->transform()->position() == Vector3(0, 0, -10)) << ToString(go->transform()->position());
  EXPECT_TRUE(go->transform()->forward() == Vector3(1, 0, 0)) << ToString(go->transform()->forward());
  // Seen from (0, 0, -10) the target lies straight along +z, so the earlier turn must be undone
  // completely.
  go->transform()->LookAt({0, 0, 10});
  EXPECT_TRUE(go->transform()->forward() == Vector3(0, 0, 1)) << ToString(go->transform()->forward());
  EXPECT_TRUE(go->transform()->up() == Vector3(0, 1, 0)) << ToString(go->transform()->up());
}

// The world matrix from the local values alone, walking up the parents.
Matrix4x4 ChainMatrix(const Transform* t) {
  // Built without the cached world values, so a stale cache cannot hide by agreeing with itself.
  Matrix4x4 m = Matrix4x4::identity();
  // The walk goes from child to parent, so each parent's matrix is multiplied on the left.
  for (; t; t = t->parent()) m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
  return m;
}

::testing::AssertionResult NearlyEqual(const Matrix4x4& a, const Matrix4x4& b) {
  // Elements are compared with an absolute tolerance of 0.001, and the first pair beyond it is
  // named in the failure.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::fabs(a.m[c][r] - b.m[c][r]) > 1e-3f)
        return ::testing::AssertionFailure() << "column " << c << " row " << r << ": " << a.m[c][r] << " against "
                                             << b.m[c][r];
  return ::testing::AssertionSuccess();
}

// Every world value of a transform agrees with what its local values and its
// parents' give now.
void ExpectCurrent(const Transform* t, const char* step) {
  SCOPED_TRACE(step);
  Matrix4x4 m = ChainMatrix(t);
  // Besides checking, these two reads leave both the world matrix and its inverse cached, ready to
  // go stale at the next change.
  EXPECT_TRUE(NearlyEqual(t->localToWorldMatrix(), m));
  EXPECT_TRUE(NearlyEqual(t->worldToLocalMatrix(), m.inverse()));
  EXPECT_TRUE(t->position() == m.MultiplyPoint3x4(Vector3::zero())) << ToString(t->position());
  Quaternion q = t->localRotation();
  Vector3 s = t->localScale();
  // Rotation and scale are composed separately, as the transform keeps them, and not taken out of
  // the matrix. Parents again go on the left.
  for (const Transform* p = t->parent(); p; p = p->parent()) {
    q = p->localRotation() * q;
    s = Vector3::Scale(p->localScale(), s);
  }
  EXPECT_TRUE(t->rotation() == q);
  EXPECT_TRUE(t->lossyScale() == s) << ToString(t->lossyScale());
}

// World values are kept between reads: each change below is made after every
// transform of the tree was read, and must reach the transforms under it.
struct Tree {
  Transform* top;    // a root
  Transform* mid;    // under top
  Transform* leaf;   // under mid, with `below` under it
  Transform* other;  // another root
};

// One case of the parameterised test: a change to the tree, and the name that appears in the
// test's name and in failure output.
struct WorldChange {
  const char* name;
  std::function<void(const Tree&)> apply;
};
// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const WorldChange& c, std::ostream* os) { *os << c.name; }

class TransformWorldCache : public TransformTest, public ::testing::WithParamInterface<WorldChange> {};

TEST_P(TransformWorldCache, ChangesAboveReachTheTransformsBelow) {
  Tree t;
  t.top = GameObject::Create("top")->transform();
  t.top->set_localPosition({5, -3, 1});
  t.mid = GameObject::Create("mid", t.top)->transform();
  t.mid->set_localPosition({10, 0, 0});
  t.mid->set_localEulerAngles({0, 0, 30});
  t.leaf = GameObject::Create("leaf", t.mid)->transform();
  t.leaf->set_localPosition({0, 4, 2});
  t.leaf->set_localScale({1, 2, 1});
  Transform* below = GameObject::Create("below", t.leaf)->transform();
  below->set_localPosition({1, 1, 0});
  t.other = GameObject::Create("other")->transform();
  t.other->set_localPosition({-50, 20, 0});
  t.other->set_localScale({3, 3, 3});
  // Without these reads the caches would still be empty, and a change that failed to invalidate
  // them would go unnoticed.
  for (Transform* each : {t.top, t.mid, t.leaf, below, t.other}) ExpectCurrent(each, "before");

  GetParam().apply(t);
  // Whatever moved, the expected values are derived again from the tree as it now stands, so no
  // case needs numbers of its own.
  ExpectCurrent(t.mid, "mid");
  ExpectCurrent(t.leaf, "leaf");
  ExpectCurrent(below, "below");
  // Read again without a change in between: the same answers.
  ExpectCurrent(below, "below again");
}

// The cases cover local setters, world-space setters and reparenting with and without keeping the
// placement. Each name becomes part of a test name, so it has to be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformWorldCache,
    ::testing::Values(
        WorldChange{"MoveTop", [](const Tree& t) { t.top->set_localPosition({7, 7, 7}); }},
        WorldChange{"TurnTop", [](const Tree& t) { t.top->set_localEulerAngles({0, 90, 0}); }},
        WorldChange{"ScaleMid", [](const Tree& t) { t.mid->set_localScale({2, 0.5f, 1}); }},
        WorldChange{"WorldPositionOfMid", [](const Tree& t) { t.mid->set_position({0, 0, 0}); }},
        WorldChange{"WorldRotationOfMid", [](const Tree& t) { t.mid->set_rotation(Quaternion::Euler({10, 20, 30})); }},
        WorldChange{"TranslateTop", [](const Tree& t) { t.top->Translate({1, 2, 3}); }},
        WorldChange{"RotateMidInPlace", [](const Tree& t) { t.mid->Rotate({0, 0, 45}); }},
        WorldChange{"RotateTopAroundAPoint", [](const Tree& t) { t.top->RotateAround({1, 0, 0}, Vector3::up(), 60); }},
        WorldChange{"MidLooksAway", [](const Tree& t) { t.mid->LookAt({0, 100, 100}); }},
        WorldChange{"MidUnderOtherKeepingPlace", [](const Tree& t) { t.mid->SetParent(t.other); }},
        WorldChange{"MidUnderOtherKeepingLocals", [](const Tree& t) { t.mid->SetParent(t.other, false); }},
        WorldChange{"MidToTheRootKeepingLocals", [](const Tree& t) { t.mid->SetParent(nullptr, false); }},
        WorldChange{"LeafUnderOtherKeepingLocals", [](const Tree& t) { t.leaf->SetParent(t.other, false); }},
        WorldChange{"TopDetachesMid", [](const Tree& t) { t.top->DetachChildren(); }},
        WorldChange{"TopUnderOtherThenOtherScaled",
                    [](const Tree& t) {
                      t.top->SetParent(t.other, false);
                      // Nothing is read between the two steps, so top is already stale when
                      // other's change walks down. The walk stops at top, and everything below
                      // must be stale from the first step.
                      t.other->set_localScale({1, 1, 5});
                    }}),
    [](const ::testing::TestParamInfo<WorldChange>& info) { return std::string(info.param.name); });

TEST_F(TransformTest, TheWorldStampHoldsUntilSomethingAboveChanges) {
  Transform* top = GameObject::Create("top")->transform();
  Transform* leaf = GameObject::Create("leaf", top)->transform();
  Transform* side = GameObject::Create("side")->transform();
  uint64_t stamp = leaf->worldStamp();
  EXPECT_EQ(leaf->worldStamp(), stamp);
  leaf->set_localPosition(leaf->localPosition());  // the same value: nothing to compute again
  // Moving an unrelated root must not cost leaf a new computation.
  side->set_localPosition({9, 9, 9});
  EXPECT_EQ(leaf->worldStamp(), stamp);
  top->set_localScale({2, 2, 2});
  EXPECT_NE(leaf->worldStamp(), stamp);
  // The new stamp is read as the baseline for the next step, which also makes the world values
  // valid again.
  stamp = leaf->worldStamp();
  // The local values stay the same, so the new stamp can come only from the change of parent.
  leaf->SetParent(side, false);
  EXPECT_NE(leaf->worldStamp(), stamp);
}

TEST_F(TransformTest, ACopyFollowsItsNewParent) {
  Transform* top = GameObject::Create("top")->transform();
  top->set_localPosition({100, 0, 0});
  Transform* leaf = GameObject::Create("leaf", top)->transform();
  leaf->set_localPosition({1, 2, 3});
  // Fills the original's caches before the copy is made, so that values carried over by copying
  // would show up below.
  ExpectCurrent(leaf, "original");
  Transform* other = GameObject::Create("other")->transform();
  other->set_localPosition({0, -40, 0});
  GameObject* copy = Instantiate(top->gameObject(), other, false);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->transform()->childCount(), 1);
  Transform* copied_leaf = copy->transform()->GetChild(0);
  ExpectCurrent(copied_leaf, "copy");
  // Sums the three levels: other (0, -40, 0), the copied top (100, 0, 0) and the copied leaf (1,
  // 2, 3).
  EXPECT_TRUE(copied_leaf->position() == Vector3(101, -38, 3)) << ToString(copied_leaf->position());
  other->set_localPosition({0, 0, 0});
  EXPECT_TRUE(copied_leaf->position() == Vector3(101, 2, 3)) << ToString(copied_leaf->position());
  // The original hangs under its own top and does not follow other.
  EXPECT_TRUE(leaf->position() == Vector3(101, 2, 3));
}

TEST_F(TransformTest, AnObjectTakenOutOfItsParentByDestroyStopsFollowingIt) {
  Transform* top = GameObject::Create("top")->transform();
  top->set_localPosition({10, 0, 0});
  Transform* leaf = GameObject::Create("leaf", top)->transform();
  // The leaf's local position is zero, so the 10 comes from top alone and must disappear once the
  // two are separated.
  EXPECT_TRUE(leaf->position() == Vector3(10, 0, 0));
  Object::DestroyImmediate(leaf->gameObject());
  // The transform stays readable until the end of the frame.
  EXPECT_TRUE(leaf->position() == Vector3(0, 0, 0)) << ToString(leaf->position());
}

}  // namespace
}  // namespace engine
