#include "engine/physics.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "engine/rigidbody.h"

namespace engine {
namespace {

struct Contact {
  Ref<Collider> a, b;
  const Collider* key_a = nullptr;
  const Collider* key_b = nullptr;
  bool seen = false;
};

struct LiveCollider {
  Collider* collider;
  Rigidbody* body;
  WorldShape shape;
  Bounds bounds;
  int layer;
};

struct PhysicsState {
  std::vector<Collider*> colliders;  // in creation order; null: a place left by a freed one
  // Each collider's place, so that freeing many at once stays linear: the places left
  // are closed up by the next walk.
  std::unordered_map<const Collider*, size_t> places;
  size_t holes = 0;
  int bodies = 0;
  std::vector<Contact> contacts;
  uint32_t ignored[32] = {};
  // Scratch kept between steps so that a step allocates nothing once warm.
  std::vector<LiveCollider> live;
  std::vector<Contact> entered;
  std::vector<Contact> exited;
};

// Never destroyed: colliders and bodies the world frees at the process's exit still leave it.
PhysicsState& PhysicsWorld() {
  static auto* s = new PhysicsState;
  return *s;
}

bool InMask(const Collider* c, int mask) {
  int layer = c->gameObject()->layer();
  return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

bool Queryable(const Collider* c, int mask) {
  return c->isLive() && InMask(c, mask) && (Physics::queriesHitTriggers || !c->isTrigger);
}

// To the collider's object, and to its body's object when that is another one.
void Send(Collider* self, Collider* other, std::string_view message) {
  if (!self || !other || !self->alive()) return;
  GameObject* go = self->gameObject();
  // As the pointer itself, so a receiver taking any base of the collider gets it.
  const MessageArgument arg(other);
  if (go && go->activeInHierarchy()) go->SendMessage(message, arg);
  Rigidbody* body = self->attachedRigidbody();
  GameObject* body_go = body ? body->gameObject() : nullptr;
  if (body_go && body_go != go && body_go->activeInHierarchy()) body_go->SendMessage(message, arg);
}

void SendPair(const Contact& c, std::string_view message) {
  Collider* a = c.a.get();
  Collider* b = c.b.get();
  if (!a || !b) return;
  Send(a, b, message);
  if (c.a.get() && c.b.get()) Send(b, a, message);
}

// The colliders in creation order, with no places left.
const std::vector<Collider*>& Colliders() {
  PhysicsState& s = PhysicsWorld();
  if (s.holes > 0) {
    std::erase(s.colliders, nullptr);
    s.holes = 0;
    for (size_t i = 0; i < s.colliders.size(); ++i) s.places[s.colliders[i]] = i;
  }
  return s.colliders;
}

}  // namespace

void Physics::Register(Collider* c) {
  PhysicsState& s = PhysicsWorld();
  s.places[c] = s.colliders.size();
  s.colliders.push_back(c);
}

void Physics::Unregister(Collider* c) {
  PhysicsState& s = PhysicsWorld();
  auto it = s.places.find(c);
  if (it == s.places.end()) return;
  s.colliders[it->second] = nullptr;
  s.places.erase(it);
  ++s.holes;
}
void Physics::BodyAdded() { ++PhysicsWorld().bodies; }
void Physics::BodyRemoved() { --PhysicsWorld().bodies; }

const std::vector<Collider*>& Physics::colliders() { return Colliders(); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  RaycastHit h;
  for (Collider* c : Colliders()) {
    if (!Queryable(c, layerMask)) continue;
    if (!c->worldShape().Raycast(ray, maxDistance, h)) continue;
    if (!found || h.distance < hit.distance) {
      hit = h;
      hit.collider = c;
      found = true;
    }
  }
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  RaycastHit h;
  for (Collider* c : Colliders()) {
    if (!Queryable(c, layerMask)) continue;
    if (!c->worldShape().Raycast(ray, maxDistance, h)) continue;
    h.collider = c;
    hits.push_back(h);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
  WorldShape ball;
  ball.kind = WorldShape::Kind::Sphere;
  ball.center = position;
  ball.radius = radius;
  ball.valid = radius >= 0;
  std::vector<Collider*> out;
  for (Collider* c : Colliders())
    if (Queryable(c, layerMask) && WorldShape::Overlap(ball, c->worldShape())) out.push_back(c);
  return out;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return;
  uint32_t* m = PhysicsWorld().ignored;
  if (ignore) {
    m[layer1] |= 1u << layer2;
    m[layer2] |= 1u << layer1;
  } else {
    m[layer1] &= ~(1u << layer2);
    m[layer2] &= ~(1u << layer1);
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
  return (PhysicsWorld().ignored[layer1] & (1u << layer2)) != 0;
}

int Physics::contactCount() { return static_cast<int>(PhysicsWorld().contacts.size()); }

void Physics::Simulate() {
  PhysicsState& s = PhysicsWorld();
  if (s.bodies <= 0 && s.contacts.empty()) return;

  s.live.clear();
  for (Collider* c : Colliders()) {
    if (!c->isLive()) continue;
    Rigidbody* body = c->attachedRigidbody();
    if (body && !body->detectCollisions) continue;
    WorldShape shape = c->worldShape();
    if (!shape.valid) continue;
    s.live.push_back({c, body, shape, shape.bounds(), c->gameObject()->layer()});
  }

  for (Contact& c : s.contacts) c.seen = false;
  s.entered.clear();
  for (size_t i = 0; i < s.live.size(); ++i) {
    const LiveCollider& a = s.live[i];
    for (size_t j = i + 1; j < s.live.size(); ++j) {
      const LiveCollider& b = s.live[j];
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (!a.body && !b.body) continue;
      if (a.body == b.body) continue;  // parts of one body
      if (GetIgnoreLayerCollision(a.layer, b.layer)) continue;
      if (!a.bounds.Intersects(b.bounds)) continue;
      if (!WorldShape::Overlap(a.shape, b.shape)) continue;
      auto known = std::find_if(s.contacts.begin(), s.contacts.end(), [&](const Contact& c) {
        return c.key_a == a.collider && c.key_b == b.collider && c.a.get() == a.collider && c.b.get() == b.collider;
      });
      if (known != s.contacts.end()) {
        known->seen = true;
      } else {
        s.entered.push_back({a.collider, b.collider, a.collider, b.collider, true});
      }
    }
  }

  // Pairs no longer touching: an exit when both colliders are still live,
  // nothing when one of them went away.
  s.exited.clear();
  for (const Contact& c : s.contacts) {
    if (c.seen) continue;
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    if (a && b && a->isLive() && b->isLive()) s.exited.push_back(c);
  }
  std::erase_if(s.contacts, [](const Contact& c) { return !c.seen; });
  size_t staying = s.contacts.size();
  s.contacts.insert(s.contacts.end(), s.entered.begin(), s.entered.end());

  // Messages go out once the step's bookkeeping is done: handlers may move,
  // disable or destroy colliders, which the next step sees.
  for (const Contact& c : s.exited) SendPair(c, "OnTriggerExit");
  for (const Contact& c : s.entered) SendPair(c, "OnTriggerEnter");
  for (size_t i = 0; i < staying && i < s.contacts.size(); ++i) {
    Contact c = s.contacts[i];
    SendPair(c, "OnTriggerStay");
  }
}

void Physics::Reset() {
  PhysicsState& s = PhysicsWorld();
  s.contacts.clear();
  for (auto& m : s.ignored) m = 0;
  gravity = {0, -9.81f, 0};
  queriesHitTriggers = true;
}

}  // namespace engine
