/*
 * Implements the hierarchy operations and the cached world values of a transform. The tree itself
 * lives in the game objects; parent and child lookups go through them. World values are computed
 * lazily: a read on a stale transform first brings its parents up to date, then combines them with
 * the local values. Local setters and SetParent clear the cache downwards and tell the watchers,
 * which hang on each transform as an intrusive linked list. World-space setters convert to local
 * values through the parent, so that they share the same invalidation path.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/debug.h"
#include "engine/drawn_changes.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
  return p ? p->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0; }

void Transform::ReserveChildren(int count) {
  if (GameObject* go = gameObject(); go != nullptr && count > 0) go->children_.reserve(static_cast<size_t>(count));
}

Transform* Transform::GetChild(int index) const {
  if (!gameObject() || index < 0 || index >= childCount()) return nullptr;
  return gameObject()->children()[static_cast<size_t>(index)]->transform();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* new_parent, bool world_position_stays) {
  GameObject* go = gameObject();
  if (!go) return;
  // Also covers a root given null. Asking for the current parent leaves the sibling order as it
  // is.
  if (new_parent == parent()) return;
  // A cycle would make every walk up the parents endless. IsChildOf is true for the transform
  // itself, so self-parenting stops here as well.
  if (new_parent && new_parent->IsChildOf(this)) {
    Debug::LogError("Cannot make '" + go->name() + "' a child of itself or of its own descendant");
    return;
  }
  if (new_parent && new_parent->gameObject()->isAsset() != go->isAsset()) {
    Debug::LogError("Cannot move '" + go->name() + "' between a prefab and the scene; use Instantiate");
    return;
  }
  // Read before the object is detached, since all three depend on the old parent chain.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  World& world = World::Instance();
  std::unique_ptr<GameObject> owned = world.TakeFromParent(go);
  if (!owned) return;
  if (new_parent) {
    GameObject* p = new_parent->gameObject();
    go->parent_ = p;
    p->children_.push_back(std::move(owned));
    GameObject::NoteParentageChange();
    MarkChildrenChange(p);
  } else {
    world.AddRoot(std::move(owned));
  }
  go->NoteLineageChangeBelow();
  MarkDrawnChange(go);
  // Needed even when the local values stay as they are: the new parent alone changes the world
  // values.
  InvalidateWorld();
  // Under a parent at (10, 0, 0) with scale 2, an object at (4, 4, 0) with scale 1 gets local
  // position (-3, 2, 0) and local scale 0.5.
  if (world_position_stays) {
    set_position(pos);
    set_rotation(rot);
    Vector3 ps = new_parent ? new_parent->lossyScale() : Vector3::one();
    // A parent axis scaled to 0 cannot be divided out; the local scale becomes 0 there instead of
    // infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    set_localScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  world.RefreshActive(go);
}

namespace {
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* go) { return World::Instance().SiblingsOf(go); }
}  // namespace

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  if (!go) return 0;
  auto& list = SiblingList(go);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go) return;
  auto& list = SiblingList(go);
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto item = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // The index counts positions after the removal: moving A in A B C D to 2 gives B C A D.
  list.insert(list.begin() + to, std::move(item));
  // The records of a walk come in the children's order.
  NoteDrawnChange(go);
  MarkChildrenChange(go->parentObject());
}

// SetSiblingIndex clamps the huge index to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return const_cast<Transform*>(this);
  // Siblings may share a name: the first one on which the rest of the path exists. A name may
  // hold a slash itself (an object named by its prefab's path), so each child's whole name is
  // matched against the path's start.
  for (int i = 0; i < childCount(); ++i) {
    Transform* c = GetChild(i);
    const std::string& name = c->gameObject()->name();
    if (name.empty() || path.substr(0, name.size()) != name) continue;
    // The name must end where a path segment ends: a child "ab" does not match the path "abc".
    if (path.size() > name.size() && path[name.size()] != '/') continue;
    // A failed branch does not end the search. With children "a" and "a/b", the path "a/b" tries
    // "b" below the first, then matches the second whole.
    if (Transform* found = c->Find(path.substr(name.size()))) return found;
  }
  return nullptr;
}

void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

namespace {
// Exact: a value written again unchanged keeps what was computed from it.
template <class T>
bool BitwiseEqual(const T& a, const T& b) {
  // Unlike ==, this takes 0.0 and -0.0 as different, and a NaN with the same bits as equal.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// One counter for all transforms, raised before use, so a computed stamp is at least 1.
uint64_t g_last_world_stamp = 0;
}  // namespace

void Transform::set_localPosition(Vector3 p) {
  if (BitwiseEqual(p, local_position_)) return;
  local_position_ = p;
  NoteDrawnChange(gameObject());
  InvalidateWorld();
}

void Transform::set_localRotation(Quaternion q) {
  if (BitwiseEqual(q, local_rotation_)) return;
  local_rotation_ = q;
  NoteDrawnChange(gameObject());
  InvalidateWorld();
}

void Transform::set_localScale(Vector3 s) {
  if (BitwiseEqual(s, local_scale_)) return;
  local_scale_ = s;
  NoteDrawnChange(gameObject());
  InvalidateWorld();
}

Transform::~Transform() {
  for (TransformWatcher* w = watchers_; w;) {
    // The link is saved before it is cleared. Watchers outlive the transform with watched_ null,
    // so their later Unwatch touches no freed memory.
    TransformWatcher* next = w->next_watcher_;
    w->watched_ = nullptr;
    w->next_watcher_ = nullptr;
    w = next;
  }
}

void TransformWatcher::Watch(Transform* t) {
  if (t == watched_) return;
  // A watcher has a single next link and can be in one list at a time, so it leaves the old list
  // first.
  Unwatch();
  if (!t) return;
  watched_ = t;
  next_watcher_ = t->watchers_;
  t->watchers_ = this;
}

void TransformWatcher::Unwatch() {
  if (!watched_) return;
  // Walks the links rather than the nodes, so removing the head needs no case of its own.
  for (TransformWatcher** at = &watched_->watchers_; *at; at = &(*at)->next_watcher_) {
    if (*at == this) {
      *at = next_watcher_;
      break;
    }
  }
  watched_ = nullptr;
  next_watcher_ = nullptr;
}

void Transform::InvalidateWorld() {
  if (!world_.valid) return;
  world_.valid = false;
  world_.inverse_valid = false;
  // The next link is read after WorldChanged returns, so the walk relies on the list staying
  // unchanged during the call.
  for (TransformWatcher* w = watchers_; w; w = w->next_watcher_) w->WorldChanged();
  if (GameObject* go = gameObject()) {
    for (const auto& child : go->children()) child->transform()->InvalidateWorld();
  }
}

const Transform::WorldValues& Transform::ComputeWorld() const {
  Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  if (Transform* p = parent()) {
    // Makes the parent valid before this transform. That order is what lets InvalidateWorld stop
    // at a stale transform: nothing below it can be valid.
    const WorldValues& pw = p->world();
    world_.to_world = pw.to_world * local;
    world_.rotation = pw.rotation * local_rotation_;
    world_.scale = Vector3::Scale(pw.scale, local_scale_);
  } else {
    world_.to_world = local;
    world_.rotation = local_rotation_;
    world_.scale = local_scale_;
  }
  world_.stamp = ++g_last_world_stamp;
  world_.valid = true;
  world_.inverse_valid = false;
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  const WorldValues& w = world();
  if (!w.inverse_valid) {
    // The matrix is allocated once and overwritten by later inversions; inverse_valid tells
    // whether its content is current.
    if (!world_.to_local) world_.to_local = std::make_unique<Matrix4x4>();
    *world_.to_local = w.to_world.inverse();
    world_.inverse_valid = true;
  }
  return *world_.to_local;
}

Vector3 Transform::position() const {
  // Uses the parent's matrix alone: this transform's own world values are neither computed nor
  // marked valid by the read.
  Transform* p = parent();
  return p ? p->TransformPoint(local_position_) : local_position_;
}

void Transform::set_position(Vector3 pos) {
  Transform* p = parent();
  set_localPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::rotation() const { return world().rotation; }

void Transform::set_rotation(Quaternion q) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  set_localRotation(p ? Quaternion::Inverse(p->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const { return world().scale; }

void Transform::Translate(Vector3 d, Space space) {
  if (space == Space::World) {
    set_position(position() + d);
  } else {
    // The direction is rotated but not scaled, so the distance moved is in world units in both
    // modes.
    set_position(position() + TransformDirection(d));
  }
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the left-hand product below
    // turns about the world's.
    set_localRotation(local_rotation_ * q);
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 world_up) {
  Vector3 f = (target - position()).normalized();
  // A target at the transform's own position gives no direction, and the rotation is kept.
  if (f.sqrMagnitude() == 0) return;
  Quaternion turn = Quaternion::FromToRotation(Vector3::forward(), f);
  // Roll so that up stays as close to world_up as possible.
  Vector3 up_now = turn * Vector3::up();
  // The part of world_up at right angles to f. It vanishes when the two are parallel, and then no
  // roll is applied.
  Vector3 want = (world_up - f * Vector3::Dot(world_up, f)).normalized();
  if (want.sqrMagnitude() > 0) {
    float angle = Vector3::Angle(up_now, want);
    // Angle has no sign; the cross product tells which way round f the roll must go.
    if (Vector3::Dot(Vector3::Cross(up_now, want), f) < 0) angle = -angle;
    turn = Quaternion::AngleAxis(angle, f) * turn;
  }
  set_rotation(turn);
}

}  // namespace engine
