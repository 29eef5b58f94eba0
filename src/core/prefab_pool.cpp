#include "core/prefab_pool.h"

#include <algorithm>

#include "core/main_state.h"
#include "engine/debug.h"
#include "engine/resources.h"

engine::GameObject* PrefabPool::GetProto(const std::string& key) const {
  auto it = mDict.find(key);
  if (it != mDict.end() && it->second) return it->second.get();
  return engine::Resources::Load<engine::GameObject>(key);
}

void PrefabPool::Awake() {
  if (s_instance && s_instance.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  s_instance = this;
}

void PrefabPool::Start() {
  mDict.clear();
  mList = {"panels/HeroTeamPopup", "panels/TaskPopup", "panels/frame_tpl/ScrollFrame"};
  mTotal = static_cast<int>(mList.size());
  StartCoroutine(Preload(this));
}

engine::Coroutine PrefabPool::Preload(PrefabPool* self) {
  // The start-up's own frames (the SDK, the UI root, the login screen, the
  // config tables) are its busiest: the popups wait until the tables are read,
  // or a while for tables that never come, and then a few frames more.
  for (int waited = 0; !MainState::g_isProtoInited && waited < kMaxStartupWait; ++waited)
    co_await engine::NextFrame();
  for (int i = 0; i < kSettleFrames; ++i) co_await engine::NextFrame();
  // One prefab per frame; a missing one is skipped.
  while (self->mIndex < self->mTotal) {
    const std::string& path = self->mList[static_cast<size_t>(self->mIndex)];
    if (engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path)) self->mDict[path] = prefab;
    ++self->mIndex;
    co_await engine::NextFrame();
  }
}

engine::Transform* PoolManager::Root() {
  if (!mRoot) {
    engine::GameObject* go = engine::GameObject::Create("PoolManager");
    engine::Object::DontDestroyOnLoad(go);
    go->SetActive(false);
    // Its inverse, which every object coming back here reads, is made now rather than in the
    // frame the first one comes back.
    static_cast<void>(go->transform()->worldToLocalMatrix());
    mRoot = go;
    mRootRoom = 0;
  }
  return mRoot->transform();
}

void PoolManager::PushInPool(ICachableObject* obj) {
  if (obj->Id() < 0) {
    engine::Debug::LogError("Please check the CachableObject id.");
    return;
  }
  mPool[obj->Id()].push_back({obj, obj->cachedGameObject()});
  obj->cachedTransform()->SetParent(Root());
}

void PoolManager::RoomForOneMore(int id) {
  if (id < 0) return;
  // Each object made adds one place: the list never holds more than were made.
  std::vector<Entry>& list = mPool[id];
  list.reserve(list.capacity() + 1);
  // And under the root, which holds the objects of every id given back: room doubled when short.
  engine::Transform* root = Root();
  ++mMade;
  if (mRootRoom < mMade) {
    mRootRoom = std::max(mMade, 2 * mRootRoom);
    root->ReserveChildren(mRootRoom);
  }
}

ICachableObject* PoolManager::GetFromPool(int id) {
  auto it = mPool.find(id);
  if (it == mPool.end()) return nullptr;
  auto& list = it->second;
  while (!list.empty()) {
    Entry e = list.front();
    list.erase(list.begin());
    if (!e.go) continue;
    e.obj->ResetStatus();
    return e.obj;
  }
  return nullptr;
}

void PoolManager::ClearPool() {
  mPool.clear();
  if (mRoot) engine::Object::Destroy(mRoot.get());
  mRoot = nullptr;
  mMade = 0;
  mRootRoom = 0;
}

int PoolManager::PooledCount(int id) const {
  auto it = mPool.find(id);
  if (it == mPool.end()) return 0;
  int n = 0;
  for (const auto& e : it->second) n += e.go ? 1 : 0;
  return n;
}
