#pragma once
// Ray queries against colliders, and the trigger overlaps between colliders
// that code moves. A physics step runs after each FixedUpdate step: overlaps
// that begin send "OnTriggerEnter", go on "OnTriggerStay" (each step), and
// end "OnTriggerExit", with the other collider (Collider*) as the argument,
// to the behaviours of both colliders' objects (and of their rigidbodies'
// objects when those differ). A pair reports only when one of its colliders
// is a trigger and one has a rigidbody. As in the engine, a collider that is
// disabled, deactivated or destroyed while overlapping sends no exit.
#include <vector>

#include "engine/collider.h"
#include "engine/math.h"
#include "engine/ray.h"

namespace engine {

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr int kAllLayers = ~0;

  // Kept as a setting; bodies are not integrated.
  static inline Vector3 gravity{0, -9.81f, 0};
  static inline bool queriesHitTriggers = true;

  // The nearest hit within maxDistance on a layer of the mask (ties: the collider made first).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = kDefaultRaycastLayers);
  // Every collider made and not yet freed, in the order made; some may not be
  // live (Collider::isLive): for searches of their own (the UI kit's pick).
  static const std::vector<Collider*>& colliders();
  // Live colliders touching the ball.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = kAllLayers);

  // Pairs of layers whose colliders never report overlaps.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // One physics step: finds the trigger overlaps and sends their messages.
  static void Simulate();
  // Pairs overlapping after the last step (tests).
  static int contactCount();
  // Forgets overlaps and settings (a new player).
  static void Reset();

 private:
  friend class Collider;
  friend class Rigidbody;
  static void Register(Collider* c);
  static void Unregister(Collider* c);
  static void BodyAdded();
  static void BodyRemoved();
};

}  // namespace engine
