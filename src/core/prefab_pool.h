#pragma once
// PrefabPool preloads a few popup prefabs, one per frame once start-up has
// settled (the config tables read, then a few frames), and answers prefab
// lookups by path. PoolManager keeps finished scene objects
// (played effects) under a hidden root, by id, for reuse first in, first out.
#include <map>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/singleton.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"

class PrefabPool : public MonoBase {
 public:
  static PrefabPool* Instance() { return s_instance.get(); }

  // The preloaded prefab, else a fresh load from the built-in resources
  // (not added to the pool); null when there is no such prefab.
  engine::GameObject* GetProto(const std::string& key) const;

  void Awake() override;
  void Start() override;

  int loadedCount() const { return static_cast<int>(mDict.size()); }

  // Frames waited after the config tables are ready before the first preload;
  // at most this many frames waited for tables that do not come.
  static constexpr int kSettleFrames = 3;
  static constexpr int kMaxStartupWait = 120;

 private:
  static engine::Coroutine Preload(PrefabPool* self);

  static inline engine::Ref<PrefabPool> s_instance;
  std::map<std::string, engine::Ref<engine::GameObject>> mDict;
  std::vector<std::string> mList;
  int mIndex = 0;
  int mTotal = 0;
};

class ICachableObject {
 public:
  virtual ~ICachableObject() = default;
  virtual engine::GameObject* cachedGameObject() = 0;
  virtual engine::Transform* cachedTransform() = 0;
  // Negative: no valid id.
  virtual int Id() const = 0;
  virtual void SetId(int id) = 0;
  virtual void ResetStatus() = 0;
};

class PoolManager : public Singleton<PoolManager> {
 public:
  // The hidden root: "PoolManager", kept across scene loads, inactive.
  engine::Transform* Root();
  // Logs "Please check the CachableObject id." for a negative id.
  void PushInPool(ICachableObject* obj);
  // A new object of the id was made, to come back here later: its place is made now, so that
  // giving it back (in a frame that makes nothing) allocates nothing.
  void RoomForOneMore(int id);
  // The oldest object of the id, reset; null when there is none.
  ICachableObject* GetFromPool(int id);
  // Forgets every object and destroys the root with everything under it.
  void ClearPool();

  int PooledCount(int id) const;

 private:
  struct Entry {
    ICachableObject* obj;
    engine::Ref<engine::GameObject> go;  // pooled objects destroyed elsewhere are skipped
  };
  std::map<int, std::vector<Entry>> mPool;
  engine::Ref<engine::GameObject> mRoot;
  // Objects made to come back here, and the children the root has room for.
  int mMade = 0;
  int mRootRoom = 0;
};
