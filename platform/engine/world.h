#pragma once
// The scene's registry and the one place of the life cycle: root objects,
// behaviours in creation order, pending Starts, deferred destruction, and the
// schedulers of coroutines and delayed calls. The player drives it frame by
// frame; game code reaches it only through GameObject, Behaviour and Object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine_scheduler.h"
#include "engine/game_object.h"
#include "engine/invoke_scheduler.h"

namespace engine {

enum class FramePhase {
  Idle, SceneLoad, NativeMessages, Application, FixedUpdate, Start, Update, Coroutines, Invokes, Animation,
  LateUpdate, EndOfFrame, Destroy
};

class World {
 public:
  static World& Instance();
  World();
  ~World();

  // Destroys every object (with their OnDisable and OnDestroy) and clears the schedulers.
  // Memory::Keep leaves the dead objects' memory to the next reset (or FreeAllDead): the
  // player's quit, which no frame follows, frees nothing in its last frame.
  enum class Memory { Free, Keep };
  void Reset(Memory memory = Memory::Free);

  FramePhase phase() const { return phase_; }
  void set_phase(FramePhase p) { phase_ = p; }
  // Increments as each frame's Update phase begins; waits compare against it.
  int update_tick() const { return update_tick_; }

  // Frame phases, in the order the player calls them.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunDestroys();  // deferred and timed destruction, then freeing of the dead
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

  CoroutineScheduler& coroutines() { return coroutines_; }
  InvokeScheduler& invokes() { return invokes_; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Roots created while a prefab is built become assets of that prefab.
  void BeginAssetBuild() { asset_marks_.push_back(asset_roots_.size()); }
  // Returns the asset roots created since the matching BeginAssetBuild.
  std::vector<std::unique_ptr<GameObject>> EndAssetBuild();
  bool building_asset() const { return !asset_marks_.empty(); }
  // Copies a subtree with its components; references into it are pointed at the copies.
  GameObject* Instantiate(const GameObject* original, Transform* parent, bool world_position_stays);

  // Scene-level operations used by GameObject, Object and the scene loader.
  GameObject* AddRoot(std::unique_ptr<GameObject> go);
  // `invalidate`: the subtree's world positions are marked stale (not needed for a dead one).
  std::unique_ptr<GameObject> TakeFromParent(GameObject* go, bool invalidate = true);
  // The owning list an object sits in: its parent's children, or the roots.
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* go);
  // After SetActive, a parent change or attaching a subtree: wakes, enables and
  // disables what changed.
  void RefreshActive(GameObject* go);
  void Register(Behaviour* b);
  // A behaviour added to a scene object: registered, and woken when the object is active.
  void AttachBehaviour(Behaviour* b);
  void ScheduleDestroy(Object* o, float delay);
  // Destroyed without a delay (or with one that has run out) and gone at this
  // frame's end, before anything is drawn.
  bool DueForDestroy(const Object* o) const;
  // How many of the queued destroys are due now: it moves as a delayed one runs out.
  size_t DestroysDue() const;
  // Of them, those given a delay that has run out.
  size_t TimedDestroysDue() const;
  // A loaded prefab's objects belong to it: destroying them is refused (logged),
  // except while the prefab is being built.
  bool RefusesDestroy(const GameObject* go) const;
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  void EnableChanged(Behaviour* b);
  // Destroys every root that is not kept on load (a non-additive scene load).
  void DestroySceneRoots();
  // Frees dead objects; lists of behaviours drop them first. A large dead tree is
  // freed a budget of objects a frame (it reads dead from its destruction on).
  void FreeDead();
  // Frees every dead object still waiting, whatever the budget.
  void FreeAllDead();
  // Takes a tree that is in no list of the world (a dropped template): it reads dead at
  // once and is freed with the other dead trees, by the budget.
  void Bury(std::unique_ptr<GameObject> tree);
  // Game objects and components freed at most a frame (at least one object a frame; 0 holds
  // every dead tree back until the budget changes or the world is reset).
  void set_free_budget(int objects) { free_budget_ = objects; }
  // Dead game objects whose memory is not freed yet.
  int waiting_to_free() const;
  // Run after a frame went on freeing a tree that died in an earlier one. By default it has the
  // allocator fold the blocks freed so far: left alone, they are folded by the next large
  // allocation, often in a frame that builds a screen. Null runs nothing.
  void set_after_freeing_behind(std::function<void()> run) { after_freeing_behind_ = std::move(run); }
  const std::function<void()>& after_freeing_behind() const { return after_freeing_behind_; }

  // Runs `b` after every other behaviour from the next walk on, as if it had
  // just been added (its earlier place is left empty until the next clean-up).
  void RequeueLast(Behaviour* b);

  int behaviour_count() const;
  // A behaviour rested or woke (RestUpdate): the Update walk is listed again before the next one.
  void PhasesChanged() { phase_lists_stale_[1] = true; }

 private:
  struct PendingDestroy {
    RefBase target;
    double due;
    bool timed;
  };
  // A behaviour of a tree being destroyed: its object's place in the tree's list, its own in the object's.
  struct DyingBehaviour {
    Behaviour* behaviour;
    uint32_t object;
    uint32_t component;
  };

  // Frees the graveyard's trees, oldest first, each child before its parent and
  // siblings in order: `budget` objects (game objects and components), or all when negative.
  void FreeGraveyard(int budget);
  void Wake(Behaviour* b);
  void WakeAndEnable(Behaviour* b);
  // Walks the behaviours that override the phase's call, in the order of behaviours_.
  void RunEach(int phase, const char* what, void (Behaviour::*call)());
  static bool Runs(const Behaviour* b);
  std::vector<Behaviour*>& PhaseList(int phase);
  void Enable(Behaviour* b);
  void Disable(Behaviour* b);
  void Collect(GameObject* go, std::vector<GameObject*>& out);
  void CollectDying(GameObject* go, std::vector<GameObject*>& objects, std::vector<DyingBehaviour>& behaviours);
  void CollectAhead(GameObject* go, std::vector<GameObject*>& out);
  class CopyTable;
  struct Copying;
  std::unique_ptr<GameObject> CopyTree(const GameObject* original, Copying& copying);
  template <class Fn>
  void Guard(Behaviour* b, const char* what, Fn&& fn);

  // First, so that it goes last: an object's destructor may still destroy others.
  struct KeptLists;
  std::unique_ptr<KeptLists> kept_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> asset_roots_;
  std::vector<Behaviour*> behaviours_;  // null: a place left by RequeueLast
  bool behaviour_holes_ = false;
  // Behaviour::order_ of the next one registered, and the lowest of those that died since the
  // lists were last cleaned (none: the largest value).
  uint32_t next_order_ = 1;
  uint32_t first_dead_order_ = UINT32_MAX;
  void NoteDead(const Behaviour* b) {
    if (b->order_ != 0 && b->order_ < first_dead_order_) first_dead_order_ = b->order_;
  }
  void Renumber();
  // Per phase (fixed, update, late): the behaviours of behaviours_ that need it, in its order;
  // null: a place left by RequeueLast. A new behaviour joins the lists' ends and the dead leave
  // them; a list is made again from behaviours_ before its next walk once it is stale.
  std::vector<Behaviour*> phase_lists_[3];
  void StalePhaseLists() { phase_lists_stale_[0] = phase_lists_stale_[1] = phase_lists_stale_[2] = true; }
  bool phase_lists_stale_[3] = {true, true, true};
  int walking_ = -1;  // the phase whose list a walk is going through
  std::vector<Behaviour*> pending_start_;
  std::vector<PendingDestroy> destroy_queue_;
  std::vector<std::unique_ptr<GameObject>> dead_objects_;
  std::vector<std::unique_ptr<Component>> dead_components_;
  // Dead trees not yet freed, oldest first from graveyard_head_; the tree being taken
  // apart is graveyard_[graveyard_head_], its path down to the next one to free in freeing_.
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  size_t graveyard_head_ = 0;
  std::vector<GameObject*> freeing_;
  int free_budget_ = 400;
  bool freeing_now_ = false;
  std::function<void()> after_freeing_behind_;
  CoroutineScheduler coroutines_;
  InvokeScheduler invokes_;
  FramePhase phase_ = FramePhase::Idle;
  int update_tick_ = 0;
  std::vector<size_t> asset_marks_;
  double fixed_accumulator_ = 0;
};

}  // namespace engine
