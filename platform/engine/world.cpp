#include "engine/world.h"

#include "engine/activity_version.h"
#include "engine/drawn_changes.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "engine/debug.h"
#include "engine/not_copied.h"
#include "engine/physics.h"
#include "engine/scratch_list.h"
#include "engine/time.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
uint64_t g_activity_version = 1;

void FoldFreedBlocks() {
#if defined(__GLIBC__)
  // Setting the small blocks' limit, to its default, folds the small blocks freed so far first.
  mallopt(M_MXFAST, static_cast<int>(64 * sizeof(size_t) / 4));
#endif
}
}  // namespace

uint64_t ActivityVersion() { return g_activity_version; }
void NoteActivityChange() { ++g_activity_version; }

// The copies of a subtree's objects and components, found by the original's address: an open
// table a copy fills once and then asks for every reference its components hold.
class World::CopyTable {
 public:
  void Start(size_t entries) {
    size_t size = 16;
    int bits = 4;
    for (; size < entries * 2; size *= 2) ++bits;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    shift_ = 64 - bits;
  }
  void Put(const Object* original, Object* copy) {
    size_t at = Home(original);
    while (slots_[at].original) at = (at + 1) & mask_;
    slots_[at] = Slot{original, copy};
  }
  Object* Find(const Object* original) const {
    for (size_t at = Home(original);; at = (at + 1) & mask_) {
      const Slot& s = slots_[at];
      if (s.original == original) return s.copy;
      if (!s.original) return nullptr;
    }
  }
  // A large table is not kept for the next copy.
  void clear() { ReleaseLarge(slots_); }

  template <class V>
  static void ReleaseLarge(V& list) {
    constexpr size_t kKept = 64 * 1024;  // bytes
    if (list.capacity() * sizeof(typename V::value_type) > kKept) {
      V().swap(list);
    } else {
      list.clear();
    }
  }

 private:
  struct Slot {
    const Object* original = nullptr;
    Object* copy = nullptr;
  };
  size_t Home(const Object* o) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(o) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 60;
};

// What one Instantiate gathers while it copies, in the subtree's order (each object, its
// components, then its children): lists kept from call to call.
struct World::Copying {
  std::vector<std::pair<const Object*, Object*>> pairs;  // originals and their copies
  std::vector<Component*> holders;                       // copied components other than transforms
  std::vector<Behaviour*> behaviours;
  bool asset = false;
  void clear() {
    CopyTable::ReleaseLarge(pairs);
    CopyTable::ReleaseLarge(holders);
    CopyTable::ReleaseLarge(behaviours);
  }
};

// The lists the world's walks lend themselves, kept from call to call. The world holds them, not
// the thread: an object holding a player that ends in the exit handlers, after the thread's own
// objects are gone, still takes its objects down through them.
struct World::KeptLists {
  ScratchPool<std::vector<GameObject*>> active_subtree;
  ScratchPool<std::vector<Ref<GameObject>>> active_refs;
  ScratchPool<std::vector<GameObject*>> dying_subtree;
  ScratchPool<std::vector<DyingBehaviour>> dying_behaviours;
  ScratchPool<std::vector<std::unique_ptr<Component>>> buried_components;
  ScratchPool<Copying> copying;
  ScratchPool<CopyTable> copy_table;
};

World& World::Instance() {
  static World world;
  return world;
}

World::World() : kept_(std::make_unique<KeptLists>()), after_freeing_behind_(FoldFreedBlocks) {
  // Room for what a busy frame starts and destroys, from the first frame on: a list that grows
  // in the middle of a scene (a fight's) allocates in its frame.
  constexpr size_t kRoom = 256;
  pending_start_.reserve(kRoom);
  dead_objects_.reserve(kRoom);
  graveyard_.reserve(kRoom);
}

World::~World() = default;

template <class Fn>
void World::Guard(Behaviour* b, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    std::string owner = b && b->gameObject() ? b->gameObject()->name() : std::string("?");
    Debug::LogError(std::string(what) + " of '" + owner + "' threw an unknown exception");
  }
}

namespace {
// Asks for the lines an object's walks read (its liveness record, class and the engine's
// fields) before they are needed.
void Prefetch(const Object* o) {
  const char* at = reinterpret_cast<const char*>(o) - sizeof(detail::Liveness);
  __builtin_prefetch(at);
  __builtin_prefetch(at + 64);
}
// The object's i-th component as a behaviour, or null; its transform is never one.
Behaviour* BehaviourAt(GameObject* g, size_t i) {
  Component* c = g->components()[i].get();
  return c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}
}  // namespace

// ---- life-cycle steps of one behaviour ----

void World::Wake(Behaviour* b) {
  if (b->awoken_) return;
  b->awoken_ = true;
  Guard(b, "Awake", [&] { b->Awake(); });
}

void World::Enable(Behaviour* b) {
  if (b->live_ || !b->alive()) return;
  b->live_ = true;
  Guard(b, "OnEnable", [&] { b->OnEnable(); });
  if (!b->started_ && !b->queued_for_start_) {
    b->queued_for_start_ = true;
    pending_start_.push_back(b);
  }
}

void World::Disable(Behaviour* b) {
  if (!b->live_) return;
  b->live_ = false;
  Guard(b, "OnDisable", [&] { b->OnDisable(); });
}

void World::Register(Behaviour* b) {
  if (next_order_ == UINT32_MAX) Renumber();
  b->order_ = next_order_++;
  behaviours_.push_back(b);
  // Last in behaviours_, so last in each list it joins (a walk under way stops before it).
  for (int p = 0; p < 3; ++p)
    if (!phase_lists_stale_[p] && (b->phases_ & (1 << p))) phase_lists_[p].push_back(b);
}

void World::Renumber() {
  // Once in four thousand million registrations: the order starts again from 1, as it stands.
  next_order_ = 1;
  for (Behaviour* b : behaviours_)
    if (b) b->order_ = b->alive() ? next_order_++ : 0;
  first_dead_order_ = 0;  // the dead still listed are found by a whole walk
}

void World::RequeueLast(Behaviour* b) {
  auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
  if (it == behaviours_.end() || it + 1 == behaviours_.end()) return;
  *it = nullptr;
  if (next_order_ == UINT32_MAX) Renumber();
  b->order_ = next_order_++;
  behaviours_.push_back(b);
  behaviour_holes_ = true;
  // Left out of a walk under way, as in behaviours_; found at the end from the next one.
  for (std::vector<Behaviour*>& list : phase_lists_)
    if (auto at = std::find(list.begin(), list.end(), b); at != list.end()) *at = nullptr;
  StalePhaseLists();
}

int World::behaviour_count() const {
  return static_cast<int>(std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

void World::WakeAndEnable(Behaviour* b) {
  Wake(b);
  // Awake may have destroyed, disabled or deactivated it.
  if (b->alive() && b->enabled_ && !b->pending_destroy() && b->gameObject()->active_in_hierarchy_) Enable(b);
}

void World::AttachBehaviour(Behaviour* b) {
  Register(b);
  if (b->gameObject()->active_in_hierarchy_) WakeAndEnable(b);
}

void World::EnableChanged(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (!go || go->asset_ || !go->active_in_hierarchy_ || !b->awoken_) return;
  if (b->enabled_) {
    Enable(b);
  } else {
    Disable(b);
  }
}

// ---- hierarchy ----

void World::Collect(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (auto& c : go->children_) Collect(c.get(), out);
}

void World::CollectDying(GameObject* go, std::vector<GameObject*>& objects, std::vector<DyingBehaviour>& behaviours) {
  // The objects first, then their behaviours from that list. A large tree's objects are spread
  // over memory: each step asks for the lines of those a few places ahead, so that their reads
  // overlap instead of waiting one after another.
  CollectAhead(go, objects);
  constexpr size_t kObjects = 16, kLists = 8, kComponents = 4;
  const size_t n = objects.size();
  for (size_t k = 0; k < n; ++k) {
    if (k + kObjects < n) Prefetch(objects[k + kObjects]);
    if (k + kLists < n) __builtin_prefetch(objects[k + kLists]->components_.data());
    if (k + kComponents < n)
      for (const auto& c : objects[k + kComponents]->components_) Prefetch(c.get());
    GameObject* g = objects[k];
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (auto* b = BehaviourAt(g, i))
        behaviours.push_back(DyingBehaviour{b, static_cast<uint32_t>(k), static_cast<uint32_t>(i)});
  }
}

void World::CollectAhead(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  const auto& children = go->children_;
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < children.size() && i < kAhead; ++i) Prefetch(children[i].get());
  for (size_t i = 0; i < children.size(); ++i) {
    if (i + kAhead < children.size()) Prefetch(children[i + kAhead].get());
    CollectAhead(children[i].get(), out);
  }
}

GameObject* World::AddRoot(std::unique_ptr<GameObject> go) {
  GameObject* raw = go.get();
  if (raw->parent_) {
    raw->parent_ = nullptr;
    raw->transform_->InvalidateWorld();
    GameObject::NoteParentageChange();
    if (raw->alive()) raw->NoteLineageChangeBelow();
  }
  if (raw->asset_) {
    asset_roots_.push_back(std::move(go));
  } else {
    roots_.push_back(std::move(go));
  }
  return raw;
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject* go) {
  return go->parent_ ? go->parent_->children_ : (go->asset_ ? asset_roots_ : roots_);
}

std::unique_ptr<GameObject> World::TakeFromParent(GameObject* go, bool invalidate) {
  auto& list = SiblingsOf(go);
  // From the back: what was made last is most often what goes first, and a reset
  // lays the roots out so that each one it destroys is the last.
  auto back = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == go; });
  if (back == list.rend()) return nullptr;
  auto it = std::prev(back.base());
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  if (go->parent_) {
    MarkChildrenChange(go->parent_);
    go->parent_ = nullptr;
    if (invalidate) go->transform_->InvalidateWorld();
    // A dead tree leaving its parent changes nothing a live object finds above it.
    if (go->alive()) {
      GameObject::NoteParentageChange();
    } else {
      GameObject::NoteHierarchyChange();
    }
  }
  return owned;
}

std::vector<std::unique_ptr<GameObject>> World::EndAssetBuild() {
  std::vector<std::unique_ptr<GameObject>> out;
  if (asset_marks_.empty()) return out;
  size_t mark = std::min(asset_marks_.back(), asset_roots_.size());
  asset_marks_.pop_back();
  for (size_t i = mark; i < asset_roots_.size(); ++i) out.push_back(std::move(asset_roots_[i]));
  asset_roots_.resize(mark);
  return out;
}

void World::RefreshActive(GameObject* go) {
  // Lists kept across calls: objects switched on and off every frame allocate nothing.
  Scratch lent_subtree(kept_->active_subtree);
  Scratch lent_refs(kept_->active_refs);
  std::vector<GameObject*>& subtree = lent_subtree.list();
  Collect(go, subtree);
  std::vector<Ref<GameObject>>& refs = lent_refs.list();
  refs.assign(subtree.begin(), subtree.end());
  for (auto& ref : refs) {
    GameObject* g = ref.get();
    if (!g) continue;
    bool now = g->active_self_ && (g->parent_ ? g->parent_->active_in_hierarchy_ : true);
    if (now == g->active_in_hierarchy_) continue;
    g->active_in_hierarchy_ = now;
    NoteActivityChange();
    MarkDrawnChange(g);
    if (g->asset_) continue;
    // Index walk: a callback may add components.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      if (g->active_in_hierarchy_ != now) break;  // a callback switched it back
      auto* b = BehaviourAt(g, i);
      if (!b || !b->alive()) continue;
      if (now) {
        WakeAndEnable(b);
      } else {
        Disable(b);
        coroutines_.StopAll(b);
      }
      if (!ref) break;  // the object went away in a callback
    }
  }
  // Objects that a callback made below an ancestor not yet switched (an
  // Awake that builds children) took that ancestor's old state: walk again.
  if (!refs.front()) return;
  subtree.clear();
  Collect(go, subtree);
  for (GameObject* g : subtree) {
    const bool now = g->active_self_ && (g->parent_ ? g->parent_->active_in_hierarchy_ : true);
    if (now != g->active_in_hierarchy_) {
      RefreshActive(go);
      return;
    }
  }
}

// ---- destruction ----

void World::ScheduleDestroy(Object* o, float delay) {
  NoteActivityChange();
  // What a walk keeps of it is read again; one due later, once it is due (TimedDestroysDue).
  if (auto* go = dynamic_cast<GameObject*>(o)) MarkDrawnChange(go);
  else if (auto* c = dynamic_cast<Component*>(o)) MarkDrawnChange(c->gameObject());
  destroy_queue_.push_back(PendingDestroy{RefBase(o), Time::timeAsDouble() + delay, delay > 0});
}

bool World::DueForDestroy(const Object* o) const {
  if (o == nullptr || destroy_queue_.empty()) return false;
  const double now = Time::timeAsDouble();
  for (const PendingDestroy& p : destroy_queue_)
    if (p.target.raw() == o && (!p.timed || p.due <= now)) return true;
  return false;
}

size_t World::TimedDestroysDue() const {
  if (destroy_queue_.empty()) return 0;
  const double now = Time::timeAsDouble();
  size_t due = 0;
  for (const PendingDestroy& p : destroy_queue_) due += p.timed && p.due <= now;
  return due;
}

size_t World::DestroysDue() const {
  if (destroy_queue_.empty()) return 0;
  const double now = Time::timeAsDouble();
  size_t due = 0;
  for (const PendingDestroy& p : destroy_queue_) due += !p.timed || p.due <= now;
  return due;
}

bool World::RefusesDestroy(const GameObject* go) const {
  if (!go || !go->asset_ || building_asset()) return false;
  Debug::LogError("Destroying assets is not permitted to avoid data loss ('" + go->name() + "' is part of a prefab)");
  return true;
}

void World::DestroyImmediate(GameObject* go) {
  if (!go || !go->alive() || RefusesDestroy(go)) return;
  // Nothing is freed while the tree is taken down (a callback that frees waits for the next
  // call), so its objects are read through plain pointers, without a handle each.
  struct HoldFreeing {
    bool& flag;
    const bool was = flag;
    explicit HoldFreeing(bool& f) : flag(f) { flag = true; }
    ~HoldFreeing() { flag = was; }
    HoldFreeing(const HoldFreeing&) = delete;
    HoldFreeing& operator=(const HoldFreeing&) = delete;
  } hold_freeing(freeing_now_);
  // Lists kept across calls: a frame whose floating numbers expire allocates nothing.
  Scratch lent_subtree(kept_->dying_subtree);
  Scratch lent_behaviours(kept_->dying_behaviours);
  std::vector<GameObject*>& subtree = lent_subtree.list();
  std::vector<DyingBehaviour>& dying = lent_behaviours.list();
  // One walk finds the objects and their behaviours: the passes below read the behaviours
  // from one list instead of walking a large tree, which no longer fits in the cache, again.
  CollectDying(go, subtree, dying);
  // Only a callback that moved a live object can have moved one out from under `go`: dead trees
  // leaving their parents (a callback destroying part of the tree) leave the rest where it was.
  const uint64_t shape = GameObject::parentageVersion();
  auto under = [go, shape](GameObject* g) {
    if (GameObject::parentageVersion() == shape) return true;
    for (GameObject* p = g; p; p = p->parent_)
      if (p == go) return true;
    return false;
  };
  // A callback that makes objects may have added behaviours to the tree's objects: the rest of
  // that pass walks the objects' own lists, and the next pass lists them again.
  int64_t made = Object::CreatedCount();
  // From the object the pass is at (already checked), its components from `component` on.
  auto walk_from = [&](size_t object, size_t component, auto&& fn) {
    for (size_t o = object; o < subtree.size(); ++o, component = 0) {
      GameObject* g = subtree[o];
      if (o != object && (!g->alive() || !under(g))) continue;
      for (size_t i = component; i < g->components_.size(); ++i)
        if (auto* b = BehaviourAt(g, i); b && b->alive()) fn(b);
    }
  };
  auto each_behaviour = [&](auto&& fn) {
    if (Object::CreatedCount() != made) {
      made = Object::CreatedCount();
      dying.clear();
      for (size_t o = 0; o < subtree.size(); ++o)
        for (size_t i = 0; i < subtree[o]->components_.size(); ++i)
          if (auto* b = BehaviourAt(subtree[o], i))
            dying.push_back(DyingBehaviour{b, static_cast<uint32_t>(o), static_cast<uint32_t>(i)});
    }
    size_t current = subtree.size();
    bool skip = false;
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < dying.size(); ++k) {
      const DyingBehaviour& d = dying[k];
      if (k + kAhead < dying.size()) Prefetch(dying[k + kAhead].behaviour);
      if (d.object != current) {
        current = d.object;
        skip = !subtree[current]->alive() || !under(subtree[current]);
      }
      if (skip || !d.behaviour->alive()) continue;
      fn(d.behaviour);
      if (Object::CreatedCount() == made) continue;
      const auto& list = subtree[current]->components_;
      auto at = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == d.behaviour; });
      walk_from(current, at == list.end() ? d.component + 1 : static_cast<size_t>(at - list.begin()) + 1, fn);
      return;
    }
  };
  if (!go->asset_) {
    each_behaviour([&](Behaviour* b) { Disable(b); });
    each_behaviour([&](Behaviour* b) {
      if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
    });
  }
  if (!go->alive()) return;  // a callback destroyed it already
  if (!coroutines_.empty() || !invokes_.empty())
    each_behaviour([&](Behaviour* b) {
      coroutines_.StopAll(b);
      invokes_.Cancel(b);
    });
  constexpr size_t kAhead = 8;
  for (size_t k = 0; k < subtree.size(); ++k) {
    if (k + kAhead < subtree.size()) Prefetch(subtree[k + kAhead]);
    // Half way there, that object's components are asked for.
    if (k + kAhead / 2 < subtree.size())
      for (const auto& c : subtree[k + kAhead / 2]->components_) Prefetch(c.get());
    GameObject* g = subtree[k];
    if (!g->alive() || !under(g)) continue;
    for (auto& c : g->components_) {
      if (c->isBehaviour()) NoteDead(static_cast<Behaviour*>(c.get()));
      c->MarkDead();
    }
    g->MarkDead();
  }
  GameObject::NoteHierarchyChange();
  // Nothing reads where a dead tree is: its world positions are left as they were.
  if (auto owned = TakeFromParent(go, false)) dead_objects_.push_back(std::move(owned));
}

void World::DestroyImmediate(Component* c) {
  if (!c || !c->alive()) return;
  GameObject* go = c->owner_;
  if (RefusesDestroy(go)) return;
  if (dynamic_cast<Transform*>(c)) {
    Debug::LogError("Can't destroy Transform component of '" + (go ? go->name() : std::string()) +
                    "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(c); b && go && !go->asset_) {
    Disable(b);
    if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
    coroutines_.StopAll(b);
    invokes_.Cancel(b);
  }
  if (!c->alive()) return;
  if (c->isBehaviour()) NoteDead(static_cast<Behaviour*>(c));
  c->MarkDead();
  GameObject::NoteParentageChange();
  MarkDrawnChange(go);
  if (!go) return;
  if (go->alive()) go->NoteLineageChangeBelow();
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    dead_components_.push_back(std::move(*it));
    list.erase(it);
  }
}

void World::RunDestroys() {
  // The queue is split in place and what is due goes to a buffer kept from frame
  // to frame: a frame with only timed destroys waiting (a floating number's) allocates nothing.
  static std::vector<RefBase> due_buffer;
  // Destroying may queue more (OnDestroy destroying others); those still go this frame.
  for (int guard = 0; guard < 1000; ++guard) {
    double now = Time::timeAsDouble() + 1e-6;
    std::vector<RefBase> due = std::move(due_buffer);
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < destroy_queue_.size(); ++i) {
      PendingDestroy& p = destroy_queue_[i];
      if (!p.target) continue;
      if (p.timed && p.due > now) {
        if (kept != i) destroy_queue_[kept] = std::move(p);
        ++kept;
      } else {
        due.push_back(p.target);
      }
    }
    destroy_queue_.erase(destroy_queue_.begin() + static_cast<std::ptrdiff_t>(kept), destroy_queue_.end());
    const bool none = due.empty();
    for (auto& ref : due)
      if (Object* o = ref.raw()) o->DestroyNow();
    due.clear();
    due_buffer = std::move(due);
    if (none) break;
  }
  FreeDead();
}

void World::DestroySceneRoots() {
  std::vector<Ref<GameObject>> doomed;
  for (auto& r : roots_)
    if (!r->dont_destroy_on_load_) doomed.emplace_back(r.get());
  for (auto& ref : doomed)
    if (GameObject* g = ref.get()) DestroyImmediate(g);
}

void World::FreeDead() {
  // The graveyard holds only trees of earlier frames here: this frame's are moved in as it frees.
  const bool behind = graveyard_head_ < graveyard_.size() && free_budget_ != 0 && !freeing_now_;
  // Nothing died nor moved: the lists are clean, and only a tree left from before may be freed further.
  if (dead_objects_.empty() && dead_components_.empty() && !behaviour_holes_ && first_dead_order_ == UINT32_MAX) {
    if (behind) FreeGraveyard(free_budget_);
    if (behind && after_freeing_behind_) after_freeing_behind_();
    return;
  }
  const auto gone = [](Behaviour* b) { return !b || !b->alive(); };
  // The lists are in registration order, and what died came at or after the first dead: the
  // rest of a large scene is not read (what closes is most often what opened last).
  const uint32_t first = first_dead_order_;
  const auto drop_dead = [&](std::vector<Behaviour*>& list, bool holes) {
    auto from = holes ? list.begin() : std::lower_bound(list.begin(), list.end(), first, [](Behaviour* b, uint32_t o) {
      return b->order_ < o;
    });
    list.erase(std::remove_if(from, list.end(), gone), list.end());
  };
  drop_dead(behaviours_, behaviour_holes_);
  behaviour_holes_ = false;
  first_dead_order_ = UINT32_MAX;
  // Each list stays the part of behaviours_ that needs its phase; one being walked keeps its places.
  for (int p = 0; p < 3; ++p) {
    if (walking_ == p) {
      phase_lists_stale_[p] = true;
    } else if (!phase_lists_stale_[p]) {
      drop_dead(phase_lists_[p], false);
    }
  }
  std::erase_if(pending_start_, [](Behaviour* b) { return !b->alive(); });
  FreeGraveyard(free_budget_);
  if (behind && after_freeing_behind_) after_freeing_behind_();
}

void World::Bury(std::unique_ptr<GameObject> tree) {
  if (!tree) return;
  std::vector<GameObject*> subtree;
  Collect(tree.get(), subtree);
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) c->MarkDead();
    g->MarkDead();
  }
  GameObject::NoteParentageChange();
  dead_objects_.push_back(std::move(tree));
}

void World::FreeAllDead() {
  FreeDead();
  FreeGraveyard(-1);
}

int World::waiting_to_free() const {
  auto count = [](const GameObject* go, auto&& self) -> int {
    int n = 1;
    for (const auto& c : go->children_) n += self(c.get(), self);
    return n;
  };
  int n = 0;
  for (size_t i = graveyard_head_; i < graveyard_.size(); ++i) n += count(graveyard_[i].get(), count);
  for (const auto& tree : dead_objects_) n += count(tree.get(), count);
  return n;
}

void World::FreeGraveyard(int budget) {
  // A destructor that destroys more adds to the lists, which a later call frees.
  if (freeing_now_) return;
  freeing_now_ = true;
  // Swapped out first: destructors may destroy more. Swapped with a kept list, so
  // both keep their room and burying allocates nothing once they are large enough.
  Scratch lent_components(kept_->buried_components);
  std::vector<std::unique_ptr<Component>>& components = lent_components.list();
  components.swap(dead_components_);
  components.clear();
  for (auto& tree : dead_objects_) graveyard_.push_back(std::move(tree));
  dead_objects_.clear();
  // Each object is freed once its children are: the path down to the next one is kept
  // between calls. Children lists are turned round as they are reached, so that taking
  // from the back frees them in their order, as a whole tree's destruction would.
  auto reach = [this](GameObject* go) {
    std::reverse(go->children_.begin(), go->children_.end());
    freeing_.push_back(go);
  };
  while (graveyard_head_ < graveyard_.size() && budget != 0) {
    if (freeing_.empty()) reach(graveyard_[graveyard_head_].get());
    GameObject* top = freeing_.back();
    if (!top->children_.empty()) {
      reach(top->children_.back().get());
      continue;
    }
    const int cost = 1 + static_cast<int>(top->components_.size());
    freeing_.pop_back();
    if (freeing_.empty()) {
      graveyard_[graveyard_head_++].reset();
    } else {
      freeing_.back()->children_.pop_back();
    }
    if (budget > 0) budget = std::max(0, budget - cost);
  }
  if (graveyard_head_ == graveyard_.size()) {
    graveyard_.clear();
    graveyard_head_ = 0;
  }
  freeing_now_ = false;
}

// ---- frame phases ----

void World::RunStarts() {
  // One list walked by index: what a Start queues goes after it and starts in the next round,
  // and the list keeps its room from frame to frame, so starting allocates nothing.
  size_t at = 0;
  for (int round = 0; at < pending_start_.size(); ++round) {
    if (round == 1000) {
      Debug::LogError("Start keeps creating behaviours that start; the rest waits for the next frame");
      break;
    }
    constexpr size_t kAhead = 8;  // a list's worth of new rows starts in one frame, spread over memory
    for (const size_t end = pending_start_.size(); at < end && at < pending_start_.size(); ++at) {
      if (at + kAhead < pending_start_.size()) Prefetch(pending_start_[at + kAhead]);
      Behaviour* b = pending_start_[at];
      if (!b->alive()) continue;
      b->queued_for_start_ = false;
      if (b->started_ || !b->live_ || b->pending_destroy() || b->gameObject()->pending_destroy()) continue;
      b->started_ = true;
      Guard(b, "Start", [&] { b->Start(); });
    }
  }
  pending_start_.erase(pending_start_.begin(), pending_start_.begin() + static_cast<std::ptrdiff_t>(
                                                                           std::min(at, pending_start_.size())));
}

bool World::Runs(const Behaviour* b) {
  // The behaviour's own flags first: most of those left out fail there, before their object is read.
  if (!b->started_ || !b->live_ || !b->enabled_ || b->pending_destroy()) return false;
  const GameObject* go = b->gameObject();
  return b->alive() && go && go->active_in_hierarchy_ && !go->pending_destroy();
}

void World::RunFixedUpdate() {
  float step = Time::fixedDeltaTime();
  if (step <= 0) return;
  fixed_accumulator_ += Time::deltaTime();
  for (int steps = 0; fixed_accumulator_ + 1e-6 >= step; ++steps) {
    fixed_accumulator_ -= step;
    if (steps >= 10) {  // a long stall: drop what cannot be caught up
      fixed_accumulator_ = 0;
      break;
    }
    RunEach(0, "FixedUpdate", &Behaviour::FixedUpdate);
    Physics::Simulate();
  }
}

void World::RunUpdate() {
  ++update_tick_;
  RunEach(1, "Update", &Behaviour::Update);
}

void World::RunLateUpdate() { RunEach(2, "LateUpdate", &Behaviour::LateUpdate); }

std::vector<Behaviour*>& World::PhaseList(int phase) {
  std::vector<Behaviour*>& list = phase_lists_[phase];
  if (phase_lists_stale_[phase]) {
    phase_lists_stale_[phase] = false;
    list.clear();
    for (Behaviour* b : behaviours_)
      if (b && (b->phases_ & (1 << phase))) list.push_back(b);
  }
  return list;
}

void World::RunEach(int phase, const char* what, void (Behaviour::*call)()) {
  // Behaviours created during the walk wait for the next frame; the dead stay
  // in the list (not freed) until the destroy phase.
  const std::vector<Behaviour*>& list = PhaseList(phase);
  const size_t n = list.size();
  const int outer = walking_;
  walking_ = phase;
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b && Runs(b)) Guard(b, what, [&] { (b->*call)(); });
  }
  walking_ = outer;
}

namespace {
template <class Fn>
void ForAwakeActive(const std::vector<Behaviour*>& list, Fn&& fn) {
  std::vector<Ref<Behaviour>> snapshot(list.begin(), list.end());
  for (auto& ref : snapshot) {
    Behaviour* b = ref.get();
    if (b && b->awake() && b->gameObject()->activeInHierarchy()) fn(b);
  }
}
}  // namespace

void World::BroadcastPause(bool paused) {
  ForAwakeActive(behaviours_, [&](Behaviour* b) { Guard(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); }); });
}

void World::BroadcastFocus(bool focused) {
  ForAwakeActive(behaviours_, [&](Behaviour* b) { Guard(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); }); });
}

void World::BroadcastQuit() {
  ForAwakeActive(behaviours_, [&](Behaviour* b) { Guard(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); }); });
}

// ---- copies ----

std::unique_ptr<GameObject> World::CopyTree(const GameObject* original, Copying& copying) {
  std::unique_ptr<GameObject> copy(new GameObject(*original));
  copy->asset_ = copying.asset;
  copy->children_.reserve(original->children_.size());
  copying.pairs.emplace_back(original, copy.get());
  for (const auto& c : original->components_) {
    if (!c->alive()) continue;
    if (c.get() == original->transform_) {
      const Transform* t = original->transform_;
      copy->transform_->local_position_ = t->local_position_;
      copy->transform_->local_rotation_ = t->local_rotation_;
      copy->transform_->local_scale_ = t->local_scale_;
      copying.pairs.emplace_back(t, copy->transform_);
      continue;
    }
    std::unique_ptr<Component> cc = c->clone_ ? c->clone_(*c) : nullptr;
    if (!cc) {
      const Component& uncopied = *c;
      Debug::LogError("Instantiate: a component of type " + std::string(typeid(uncopied).name()) + " on '" +
                      original->name() + "' cannot be copied");
      continue;
    }
    cc->owner_ = copy.get();
    cc->clone_ = c->clone_;
    cc->type_number_ = c->type_number_;
    cc->is_behaviour_ = c->is_behaviour_;
    copying.pairs.emplace_back(c.get(), cc.get());
    copying.holders.push_back(cc.get());
    if (cc->is_behaviour_) copying.behaviours.push_back(static_cast<Behaviour*>(cc.get()));
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& child : original->children_) {
    auto cc = CopyTree(child.get(), copying);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool world_position_stays) {
  if (!original || !original->alive()) {
    Debug::LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  Vector3 world_pos = original->transform_->position();
  Quaternion world_rot = original->transform_->rotation();
  GameObject* parent_go = parent ? parent->gameObject() : nullptr;
  // Kept from call to call; an Instantiate from inside another (a copy's Awake) gets its own.
  Scratch lent_copying(kept_->copying);
  Scratch lent_table(kept_->copy_table);
  Copying& copying = lent_copying.list();
  copying.asset = parent_go ? parent_go->asset_ : building_asset();
  std::unique_ptr<GameObject> copy;
  {
    InstantiateCopy copy_scope;  // fields set from code start empty in the copies
    copy = CopyTree(original, copying);
  }
  copy->set_name(original->name() + "(Clone)");

  // The copies' references into the original subtree go to their copies.
  CopyTable& table = lent_table.list();
  table.Start(copying.pairs.size());
  for (const auto& [from, to] : copying.pairs) table.Put(from, to);
  struct Remap : RefVisitor {
    const CopyTable* table;
    void Visit(RefBase& ref) override {
      const Object* target = ref.raw();
      if (!target) return;
      if (Object* copy = table->Find(target)) ref.Retarget(copy);
    }
  } remap;
  remap.table = &table;
  for (Component* c : copying.holders) c->VisitRefs(remap);

  GameObject* raw = copy.get();
  if (parent_go) {
    raw->parent_ = parent_go;
    parent_go->children_.push_back(std::move(copy));
    MarkChildrenChange(parent_go);
    if (world_position_stays) {
      raw->transform_->set_position(world_pos);
      raw->transform_->set_rotation(world_rot);
    }
  } else {
    AddRoot(std::move(copy));
    raw->transform_->set_localPosition(world_pos);
    raw->transform_->set_localRotation(world_rot);
  }
  if (!copying.asset)
    for (Behaviour* b : copying.behaviours) Register(b);
  // A copy starts inactive throughout: under an inactive parent (a pool's holder), or inactive
  // itself, it stays so, and there is nothing to wake.
  if (raw->active_self_ && (!parent_go || parent_go->active_in_hierarchy_)) RefreshActive(raw);
  return raw;
}

// ---- whole world ----

void World::Reset(Memory memory) {
  phase_ = FramePhase::Idle;
  // OnDestroy may create objects; those go in the next round.
  for (int round = 0; round < 10 && !roots_.empty(); ++round) {
    std::vector<Ref<GameObject>> all;
    for (auto& r : roots_) all.emplace_back(r.get());
    // Destroyed in their order, each from the back of the list, so the reset stays linear.
    std::reverse(roots_.begin(), roots_.end());
    for (auto& ref : all)
      if (GameObject* g = ref.get()) DestroyImmediate(g);
  }
  auto bury = [this](std::vector<std::unique_ptr<GameObject>>& list) {
    for (auto& r : list) Bury(std::move(r));
    list.clear();
  };
  bury(roots_);  // still there after the rounds: no more callbacks
  bury(asset_roots_);
  asset_marks_.clear();
  behaviours_.clear();
  behaviour_holes_ = false;
  first_dead_order_ = UINT32_MAX;
  StalePhaseLists();
  pending_start_.clear();
  destroy_queue_.clear();
  coroutines_.Clear();
  invokes_.Clear();
  // Destructors may destroy more: freed until nothing is left.
  const auto waiting = [this] { return !dead_objects_.empty() || !dead_components_.empty() || !graveyard_.empty(); };
  for (int round = 0; memory == Memory::Free && round < 10 && waiting(); ++round) FreeGraveyard(-1);
  update_tick_ = 0;
  fixed_accumulator_ = 0;
}

}  // namespace engine
