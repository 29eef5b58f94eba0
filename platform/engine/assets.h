#pragma once
// Assets (textures, materials, clips, text) are records owned by one store.
// Code holds them through Ref<T>, so a destroyed asset reads as null. Destroy
// and DestroyImmediate mark an asset dead at once (or at the end of the frame);
// its memory is freed by the next UnloadUnusedAssets, when nothing can still
// be using it. Live counts (created minus destroyed) let tests find leaks.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/object.h"

namespace engine {

class Asset : public Object {
 public:
  // The resource path it was loaded from; empty for assets made at run time.
  const std::string& resourcePath() const { return resource_path_; }
  bool loadedFromResources() const { return !resource_path_.empty(); }

 protected:
  Asset() = default;
  explicit Asset(std::string name) : Object(std::move(name)) {}
  Asset(const Asset& other) : Object(other) {}  // a copy is a new run-time asset

  void DestroyNow() override;

 private:
  friend class Assets;
  std::string resource_path_;
};

class Assets {
 public:
  // Takes ownership of a new asset and returns it.
  template <class T>
  static T* Adopt(std::unique_ptr<T> asset) {
    static_assert(std::is_base_of_v<Asset, T>);
    T* raw = asset.get();
    AdoptAsset(std::move(asset));
    return raw;
  }
  template <class T, class... Args>
  static T* Create(Args&&... args) {
    return Adopt(std::make_unique<T>(std::forward<Args>(args)...));
  }

  // Assets of type T (or derived) that are alive.
  template <class T>
  static int LiveCount() {
    return CountLive([](const Asset& a) {
      if constexpr (std::is_same_v<T, Asset>) {
        return true;
      } else {
        return dynamic_cast<const T*>(&a) != nullptr;
      }
    });
  }

  // Assets the store still holds memory for, alive or dead (tests of freeing).
  static int HeldCount();

  // The loaded asset cached under a resource key, or null.
  static Asset* FindLoaded(const std::string& key);
  // Takes ownership of an asset loaded from `path`, cached under `key` until destroyed or unloaded.
  static Asset* AdoptLoaded(const std::string& key, const std::string& path, std::unique_ptr<Asset> asset);

  // Destroys every loaded asset that no Ref points to, then frees the memory of
  // every dead asset. Assets made at run time stay until destroyed.
  static int UnloadUnused();
  // Destroys and frees everything (a new process; tests).
  static void Reset();

 private:
  friend class Asset;
  static void AdoptAsset(std::unique_ptr<Asset> asset);
  static void Forget(Asset* asset);  // drops the cache entry of a dying asset
  template <class Fn>
  static int CountLive(Fn&& match) {
    int n = 0;
    ForEachLive([&](const Asset& a) {
      if (match(a)) ++n;
    });
    return n;
  }
  static void ForEachLive(const std::function<void(const Asset&)>& fn);
};

}  // namespace engine
