/*
 * Builds small scenes in code and checks what Physics makes of them. Queries are called directly
 * on colliders the Box helper places, while trigger tests move a card over a slot, run frames of
 * the fixture's player and compare the messages recorded. Both objects of a trigger test log into
 * one shared vector, so the order between receivers is checked along with the text. Expected
 * numbers follow from box half sizes, sphere radii and positions, so changing a size or place in a
 * fixture changes what its tests expect.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/mesh_collider.h"
#include "engine/mesh_filter.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

// Records the trigger messages its object receives, as "enter:other".
class TriggerLog : public Behaviour {
 public:
  // Simulate sends its messages by string, so the names registered here must match the ones it
  // sends letter for letter; otherwise the log stays empty.
  explicit TriggerLog(std::vector<std::string>* out) : out_(out) {
    RegisterMethod("OnTriggerEnter", &TriggerLog::OnTriggerEnter);
    RegisterMethod("OnTriggerStay", &TriggerLog::OnTriggerStay);
    RegisterMethod("OnTriggerExit", &TriggerLog::OnTriggerExit);
  }
  // A copy gets the same pointer, so it writes to the same vector as the behaviour it was copied
  // from.
  TriggerLog(const TriggerLog&) = default;
  void OnTriggerEnter(Collider* other) { Add("enter", other); }
  void OnTriggerStay(Collider* other) { Add("stay", other); }
  void OnTriggerExit(Collider* other) { Add("exit", other); }

 private:
  // The receiver's name comes first: "hand enter:slot" means hand was told about slot. That tells
  // a body's object apart from the collider's own when both are sent one message.
  void Add(const char* what, Collider* other) {
    out_->push_back(name() + " " + what + ":" + (other ? other->name() : std::string("none")));
  }
  // Borrowed, not owned: the vector has to outlive any message sent to this behaviour.
  std::vector<std::string>* out_;
};

// Gives a test a player of its own and a quick way to put boxes in its world.
class PhysicsTest : public ::testing::Test {
 protected:
  // The size is the full extent about the position: the default box at z = 5 reaches from 4.5 to
  // 5.5. Colliders are searched in the order made, so the order of calls to Box matters where hits
  // tie or messages are compared.
  GameObject* Box(const char* name, Vector3 pos, Vector3 size = Vector3::one(), int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(pos);
    go->set_layer(layer);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
  }

  // As a base class member it is built before TriggerTest's constructor makes its objects.
  Player player_;
};

TEST_F(PhysicsTest, RaycastTakesTheNearestHitOnTheMaskedLayers) {
  Box("near", {0, 0, 5});
  Box("middle", {0, 0, 10}, Vector3::one(), 8);
  GameObject* far = GameObject::Create("far");
  far->transform()->set_position({0, 0, 15});
  far->set_layer(9);
  far->AddComponent<SphereCollider>()->radius = 1;
  // The closest box, on layer 2, the one bit kDefaultRaycastLayers leaves out. The default row
  // therefore answers "near" only if the mask is applied.
  Box("ignored", {0, 0, 2}, Vector3::one(), 2);  // "Ignore Raycast"

  struct Row {
    const char* name;
    float maxDistance;
    int mask;
    const char* hit;  // null: nothing
    float distance;
  };
  // Distances run to the near surface: 5 - 0.5 = 4.5 for a unit box, 15 - 1 = 14 for the sphere. A
  // limit of 4 ends before the first box the default mask admits.
  const Row rows[] = {
      {"default layers", Mathf::Infinity, Physics::kDefaultRaycastLayers, "near", 4.5f},
      {"every layer, the ignore layer too", Mathf::Infinity, Physics::kAllLayers, "ignored", 1.5f},
      {"one layer", Mathf::Infinity, 1 << 8, "middle", 9.5f},
      {"sphere layer", Mathf::Infinity, 1 << 9, "far", 14},
      {"two layers: the nearer", Mathf::Infinity, (1 << 9) | (1 << 8), "middle", 9.5f},
      {"too short", 4, Physics::kDefaultRaycastLayers, nullptr, 0},
      {"no layer", Mathf::Infinity, 1 << 20, nullptr, 0},
  };
  Ray ray({0, 0, 0}, Vector3::forward());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RaycastHit hit;
    bool got = Physics::Raycast(ray, hit, r.maxDistance, r.mask);
    EXPECT_EQ(got, r.hit != nullptr);
    // Raycast writes to hit only when it finds something, so after a miss there is nothing to
    // compare.
    if (!got || !r.hit) continue;
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->name(), r.hit);
    EXPECT_NEAR(hit.distance, r.distance, 1e-4f);
    // The ray starts at the origin and runs along z, so the point's z equals the distance.
    EXPECT_NEAR(hit.point.z, r.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  }
}

// Takes the boxes out from front to back, each in another way, so the next one behind has to
// answer.
TEST_F(PhysicsTest, OnlyLiveCollidersAreHit) {
  GameObject* a = Box("a", {0, 0, 5});
  GameObject* b = Box("b", {0, 0, 10});
  Box("c", {0, 0, 15})->GetComponent<engine::BoxCollider>()->isTrigger = true;
  Ray ray({}, Vector3::forward());
  RaycastHit hit;
  a->GetComponent<engine::BoxCollider>()->enabled = false;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->name(), "b");
  b->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->name(), "c") << "triggers are hit by default";
  Physics::queriesHitTriggers = false;
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  // Must be on again before the last query, whose expected hit is the trigger c.
  Physics::queriesHitTriggers = true;
  // With b active again, only the loss of its collider can let the ray through to c.
  b->SetActive(true);
  Object::DestroyImmediate(b->GetComponent<engine::BoxCollider>());
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->name(), "c");
}

TEST_F(PhysicsTest, EveryColliderOfAnObjectCounts) {
  // A card: a thin box for its face and a ball for its badge sticking out to the right.
  GameObject* card = Box("card", {0, 0, 10}, {2, 3, 0.1f});
  auto* badge = card->AddComponent<SphereCollider>();
  badge->center = {2, 0, 0};
  badge->radius = 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider.get(), card->GetComponent<engine::BoxCollider>());
  // The box is 0.1 deep, so its face lies at 10 - 0.05. It spans x from -1 to 1 and the badge from
  // 1.5 to 2.5, so the next ray, at x = 2, can meet only the badge.
  EXPECT_NEAR(hit.distance, 9.95f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Ray({2, 0, 0}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider.get(), badge);
  EXPECT_EQ(hit.transform(), card->transform());
  // From x = -5 the box begins after 4 and the badge after 6.5.
  std::vector<RaycastHit> all = Physics::RaycastAll(Ray({-5, 0, 10}, Vector3::right()));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider.get(), card->GetComponent<engine::BoxCollider>()) << "nearest first";
  EXPECT_EQ(all[1].collider.get(), badge);
}

TEST_F(PhysicsTest, BoxesFollowTheirTransform) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_localScale({2, 2, 2});
  GameObject* box = GameObject::Create("box", parent->transform());
  box->transform()->set_localPosition({0, 0, 5});
  box->transform()->set_localEulerAngles({0, 45, 0});
  box->AddComponent<engine::BoxCollider>();
  RaycastHit hit;
  // World centre (0, 0, 10); a cube of side 2 turned 45 degrees: its edge points at the origin.
  ASSERT_TRUE(Physics::Raycast(Ray({}, Vector3::forward()), hit));
  // Half the diagonal of a side of 2 is 1.414, so the edge stands at about z = 8.586. The same
  // 1.414 is why the ray at x = 1.5 below passes by.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
  // The ray meets the edge between two faces and either may be reported, so only the size of the
  // normal's x is checked.
  EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Ray({1.5f, 0, 0}, Vector3::forward()), hit));
  // Queries ask for worldShape() anew, so a change to a parent's scale counts at the next ray.
  parent->transform()->set_localScale(Vector3::zero());
  EXPECT_FALSE(Physics::Raycast(Ray({}, Vector3::forward()), hit)) << "hidden by scale zero";
}

// A box of no depth has front and back in one plane, so the normal has to follow the side the ray
// comes from.
TEST_F(PhysicsTest, FlatBoxesAreHitFromEitherSideAndRaysStartingInsideMissTheirBox) {
  Box("flat", {0, 0, 5}, {1, 1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 5, 1e-5f);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 9}, Vector3::back()), hit));
  EXPECT_NEAR(hit.normal.z, 1, 1e-5f);
  // Spans -2 to 2 and holds the ray's origin. If its far side at z = 2 counted as a hit, it would
  // win over "flat" at 5.
  Box("around", {0, 0, 0}, {4, 4, 4});
  ASSERT_TRUE(Physics::Raycast(Ray({}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider->name(), "flat");
}

TEST_F(PhysicsTest, MeshColliderIsItsMeshBounds) {
  Mesh* mesh = Mesh::Create("rock");
  mesh->set_vertices({{-1, 0, 0}, {3, 0, 0}, {0, 2, 1}});
  mesh->set_triangles({0, 1, 2});
  GameObject* rock = GameObject::Create("rock");
  rock->transform()->set_position({0, 0, 10});
  rock->AddComponent<MeshFilter>()->sharedMesh = mesh;
  auto* mc = rock->AddComponent<MeshCollider>();
  EXPECT_EQ(mc->mesh(), mesh) << "taken from the filter";
  RaycastHit hit;
  // At y = 1 the triangle ends at x = 1.5, so this ray misses the triangle itself but passes
  // through the bounds, which reach x = 3.
  ASSERT_TRUE(Physics::Raycast(Ray({2.5f, 1, 0}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Ray({3.5f, 1, 0}, Vector3::forward()), hit));
  Bounds b = mc->bounds();
  // The vertices span (-1, 0, 0) to (3, 2, 1), with centre (1, 1, 0.5); the object adds 10 to z.
  EXPECT_EQ(b.center, Vector3(1, 1, 10.5f));
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingColliders) {
  Box("a", {0, 0, 0});
  Box("b", {3, 0, 0});
  // The ball covers x from 0.2 to 2.2: it reaches a, which ends at 0.5, but not b, which begins at
  // 2.5. The second ball covers 0.4 to 2.6 and touches both.
  std::vector<Collider*> found = Physics::OverlapSphere({1.2f, 0, 0}, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name(), "a");
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 1.1f).size(), 2u);
}

// Colliders freed between others, many at once and one by one, leave the rest
// in the order they were made; one made after takes the last place.
TEST_F(PhysicsTest, FreedCollidersLeaveTheOthersInTheirOrder) {
  std::vector<GameObject*> boxes;
  // All in one place, so nothing but the order made can decide the order of the results.
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) boxes.push_back(Box(name, {0, 0, 0}));
  // OverlapSphere keeps the order of the collider list and does not sort by distance, so the
  // joined names show that list.
  auto names = [] {
    std::string out;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1)) out += c->name();
    return out;
  };
  EXPECT_EQ(names(), "abcdef");
  Object::DestroyImmediate(boxes[1]);
  Object::DestroyImmediate(boxes[3]);
  World::Instance().FreeDead();
  EXPECT_EQ(names(), "acef");
  // The walk in names() has closed the gaps, leaving a, c, e, f at places 0 to 3, so g takes place
  // 4. Freeing a afterwards must empty place 0 by the new numbering.
  Box("g", {0, 0, 0});
  Object::DestroyImmediate(boxes[0]);
  World::Instance().FreeDead();
  EXPECT_EQ(names(), "cefg");
  RaycastHit hit;
  // The boxes left share a front face at distance 4.5. Raycast replaces a hit only by a strictly
  // nearer one, so the first stays.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit, 100));
  ASSERT_TRUE(hit.collider);
  EXPECT_EQ(hit.collider->name(), "c") << "equal hits: the first made";
}

TEST_F(PhysicsTest, APrefabsCollidersWaitForItsCopies) {
  Resources::RegisterPrefab("card/SceneItem", [] {
    GameObject* go = GameObject::Create("SceneItem");
    go->transform()->set_position({0, 0, 10});
    go->AddComponent<engine::BoxCollider>()->size = {2, 2, 0};
    go->AddComponent<Rigidbody>()->isKinematic = true;
    return go;
  });
  auto* prefab = Resources::Load<GameObject>("card/SceneItem");
  ASSERT_NE(prefab, nullptr);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({}, Vector3::forward()), hit)) << "the template is not in the scene";
  GameObject* copy = Instantiate(prefab);
  ASSERT_TRUE(Physics::Raycast(Ray({}, Vector3::forward()), hit));
  EXPECT_EQ(hit.collider->gameObject(), copy);
  EXPECT_EQ(hit.rigidbody(), copy->GetComponent<Rigidbody>());
  // Registered by name through a static call, so the test takes the name back itself.
  Resources::UnregisterPrefab("card/SceneItem");
}

// Adds a movable card and a fixed slot, both logging, to the physics fixture. The card carries the
// trigger and the body, so the pair can report although the slot has neither.
class TriggerTest : public PhysicsTest {
 protected:
  // A card moved by code (kinematic body, trigger box) and a drop slot.
  TriggerTest() {
    // Covers x from -3.5 to -2.5, clear of the slot's -1 to 1, so a test starts with no overlap.
    // Made before the slot, its collider comes first in the pair and the card's messages go out
    // first.
    card = Box("card", {-3, 0, 0}, {1, 1, 0});
    card->GetComponent<engine::BoxCollider>()->isTrigger = true;
    card->AddComponent<Rigidbody>()->isKinematic = true;
    card->AddComponent<TriggerLog>(&events);
    slot = Box("slot", {0, 0, 0}, {2, 2, 0});
    slot->AddComponent<TriggerLog>(&events);
  }
  // One frame of one physics step.
  void Step() { player_.StepFrame(Time::fixedDeltaTime()); }

  std::vector<std::string> events;
  GameObject* card = nullptr;
  GameObject* slot = nullptr;
};

TEST_F(TriggerTest, DragOverADropTargetEntersStaysAndExitsInOrder) {
  // Half widths of 0.5 and 1 make the two overlap while x is within 1.5 of the slot: apart at -2
  // and 2, touching at -1, 0 and 1.
  const float xs[] = {-2, -1, 0, 1, 2};
  std::vector<std::vector<std::string>> per_step;
  for (float x : xs) {
    card->transform()->set_position({x, 0, 0});
    events.clear();
    Step();
    per_step.push_back(events);
  }
  const std::vector<std::vector<std::string>> expected = {
      {},
      {"card enter:slot", "slot enter:card"},
      {"card stay:slot", "slot stay:card"},
      {"card stay:slot", "slot stay:card"},
      {"card exit:slot", "slot exit:card"},
  };
  EXPECT_EQ(per_step, expected);
  EXPECT_EQ(Physics::contactCount(), 0);
}

TEST_F(TriggerTest, StepsFollowTheFixedClock) {
  card->transform()->set_position({0, 0, 0});
  // One frame three fixed steps long runs three steps: an enter, then two stays. The step in which
  // a pair enters sends it no stay.
  player_.StepFrame(Time::fixedDeltaTime() * 3);
  EXPECT_EQ(events, (std::vector<std::string>{"card enter:slot", "slot enter:card", "card stay:slot",
                                              "slot stay:card", "card stay:slot", "slot stay:card"}));
}

TEST_F(TriggerTest, PairsNeedATriggerAndABody) {
  struct Row {
    const char* name;
    bool trigger;
    bool body;
    bool reports;
  };
  // The row without a body comes last because it destroys the card's Rigidbody, which is not put
  // back.
  for (const Row& r : {Row{"trigger with body", true, true, true}, Row{"solid with body", false, true, false},
                       Row{"trigger without body", true, false, false}}) {
    SCOPED_TRACE(r.name);
    card->GetComponent<engine::BoxCollider>()->isTrigger = r.trigger;
    if (!r.body) Object::DestroyImmediate(card->GetComponent<Rigidbody>());
    card->transform()->set_position({0, 0, 0});
    events.clear();
    Step();
    EXPECT_EQ(!events.empty(), r.reports);
    // Ends the overlap before the next row, which would otherwise see a stay or a leftover exit.
    // The exit sent here is dropped by the clear above the next step.
    card->transform()->set_position({-5, 0, 0});
    Step();
  }
}

TEST_F(TriggerTest, LayersSetApartDoNotReport) {
  slot->set_layer(9);
  // Set as (0, 9) and read as (9, 0): the setting is kept for both layers, so the order of the
  // pair does not matter.
  Physics::IgnoreLayerCollision(0, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
  card->transform()->set_position({0, 0, 0});
  Step();
  EXPECT_TRUE(events.empty());
  Physics::IgnoreLayerCollision(0, 9, false);
  // The card has not moved. An ignored pair is never recorded as a contact, so lifting the setting
  // brings a fresh enter, one message for either side.
  Step();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TriggerTest, ABodyOnAParentHearsItsChildsTriggers) {
  Object::DestroyImmediate(card->GetComponent<Rigidbody>());
  GameObject* hand = GameObject::Create("hand");
  hand->AddComponent<Rigidbody>()->isKinematic = true;
  hand->AddComponent<TriggerLog>(&events);
  card->transform()->SetParent(hand->transform());
  card->transform()->set_position({0, 0, 0});
  Step();
  // Three messages from one pair: the card's own object is told first, then the object of the body
  // it belongs to, then the slot.
  EXPECT_EQ(events, (std::vector<std::string>{"card enter:slot", "hand enter:slot", "slot enter:card"}));
}

TEST_F(TriggerTest, CollidersOfOneBodyDoNotTriggerEachOther) {
  GameObject* part = GameObject::Create("part", card->transform());
  part->AddComponent<engine::BoxCollider>()->isTrigger = true;
  // Far from the slot, so only the card and its part could report. Both are triggers with a body;
  // it is the shared body that makes Simulate pass over them.
  card->transform()->set_position({-10, 0, 0});
  Step();
  EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, AColliderThatGoesAwaySendsNoExit) {
  card->transform()->set_position({0, 0, 0});
  Step();
  ASSERT_EQ(Physics::contactCount(), 1);
  struct Row {
    const char* name;
    void (*leave)(GameObject* card);
    void (*back)(GameObject* card);
  };
  const Row rows[] = {
      {"disabled", [](GameObject* c) { c->GetComponent<engine::BoxCollider>()->enabled = false; },
       [](GameObject* c) { c->GetComponent<engine::BoxCollider>()->enabled = true; }},
      {"deactivated", [](GameObject* c) { c->SetActive(false); }, [](GameObject* c) { c->SetActive(true); }},
  };
  // Each row ends with the card touching again, which is where the next row, and the destroying
  // below, starts.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    events.clear();
    r.leave(card);
    Step();
    EXPECT_TRUE(events.empty());
    // A pair with a collider no longer live is dropped without a message, so coming back counts as
    // an enter and not a stay.
    EXPECT_EQ(Physics::contactCount(), 0);
    r.back(card);
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"card enter:slot", "slot enter:card"})) << "a fresh overlap";
  }
  // Destroyed: still there until the end of its frame, then gone without an exit.
  Object::Destroy(card);
  // The card still takes part in this step, so what it logs is cleared before the step that
  // matters.
  Step();
  events.clear();
  Step();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Physics::contactCount(), 0);
}

TEST_F(TriggerTest, SpheresAndRotatedBoxesOverlapByTheirShapes) {
  Object::DestroyImmediate(slot->GetComponent<engine::BoxCollider>());
  slot->AddComponent<SphereCollider>()->radius = 1;
  // The card's corner reaches 0.707 from its centre: touching at 1.7, apart at 1.8.
  card->transform()->set_eulerAngles({0, 0, 45});
  card->transform()->set_position({1.8f, 0, 0});
  Step();
  EXPECT_TRUE(events.empty());
  card->transform()->set_position({1.65f, 0, 0});
  Step();
  EXPECT_EQ(events.size(), 2u);
  // A box turned so its edge reaches the slot box.
  events.clear();
  // Steps once out of reach so that the sphere's contact ends before the slot's collider is
  // swapped.
  card->transform()->set_position({-5, 0, 0});
  Step();
  Object::DestroyImmediate(slot->GetComponent<SphereCollider>());
  slot->AddComponent<engine::BoxCollider>()->size = {2, 2, 0};
  // The turned corner reaches 1.65 - 0.707 = 0.943, inside the slot's edge at 1.
  card->transform()->set_position({1.65f, 0, 0});
  events.clear();
  Step();
  EXPECT_EQ(events.size(), 2u) << "the turned corner crosses x = 1";
  // Only the turn is undone; the position stays. The card's left side is now at 1.65 - 0.5 = 1.15,
  // beyond the slot's edge, so the pair exits.
  card->transform()->set_eulerAngles({});
  card->transform()->set_position({1.65f, 0, 0});
  events.clear();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"card exit:slot", "slot exit:card"}));
}

}  // namespace
}  // namespace engine
