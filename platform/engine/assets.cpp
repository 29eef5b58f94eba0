#include "engine/assets.h"

#include <map>
#include <vector>

namespace engine {
namespace {

struct Store {
  std::vector<std::unique_ptr<Asset>> assets;  // alive and dead, in creation order
  std::map<std::string, Asset*> loaded;        // resource key -> asset
  std::map<const Asset*, std::string> keys;    // the reverse, for forgetting
  // Those an unload of the unused looks at, with room for every asset loaded: a screen that
  // unloads now and then while it plays (a fight's) allocates nothing for it.
  std::vector<Asset*> candidates;
};

// Never destroyed: objects torn down at exit may still destroy assets.
Store& TheStore() {
  static auto* store = new Store;
  return *store;
}

}  // namespace

void Asset::DestroyNow() {
  Assets::Forget(this);
  MarkDead();
}

void Assets::AdoptAsset(std::unique_ptr<Asset> asset) { TheStore().assets.push_back(std::move(asset)); }

Asset* Assets::FindLoaded(const std::string& key) {
  auto& s = TheStore();
  auto it = s.loaded.find(key);
  return it == s.loaded.end() ? nullptr : it->second;
}

Asset* Assets::AdoptLoaded(const std::string& key, const std::string& path, std::unique_ptr<Asset> asset) {
  auto& s = TheStore();
  Asset* raw = asset.get();
  raw->resource_path_ = path;
  if (Asset* old = FindLoaded(key)) s.keys.erase(old);
  s.loaded[key] = raw;
  s.keys[raw] = key;
  s.assets.push_back(std::move(asset));
  if (s.candidates.capacity() < s.loaded.size()) s.candidates.reserve(2 * s.loaded.size());
  return raw;
}

void Assets::Forget(Asset* asset) {
  auto& s = TheStore();
  auto it = s.keys.find(asset);
  if (it == s.keys.end()) return;
  s.loaded.erase(it->second);
  s.keys.erase(it);
}

int Assets::UnloadUnused() {
  auto& s = TheStore();
  int unloaded = 0;
  // Copied first: destroying edits the cache.
  std::vector<Asset*>& candidates = s.candidates;
  candidates.clear();
  for (auto& [key, asset] : s.loaded) candidates.push_back(asset);
  for (Asset* a : candidates) {
    // The asset's own handle is the only holder when no Ref points to it.
    if (a->alive() && a->holders() == 1) {
      Object::DestroyImmediate(a);
      ++unloaded;
    }
  }
  candidates.clear();
  std::erase_if(s.assets, [](const std::unique_ptr<Asset>& a) { return !a->alive(); });
  return unloaded;
}

void Assets::Reset() {
  auto& s = TheStore();
  for (auto& a : s.assets)
    if (a->alive()) Object::DestroyImmediate(a.get());
  s.assets.clear();
  s.loaded.clear();
  s.keys.clear();
}

int Assets::HeldCount() { return static_cast<int>(TheStore().assets.size()); }

void Assets::ForEachLive(const std::function<void(const Asset&)>& fn) {
  for (const auto& a : TheStore().assets)
    if (a->alive()) fn(*a);
}

}  // namespace engine
