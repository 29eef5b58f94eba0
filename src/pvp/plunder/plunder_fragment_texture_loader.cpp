/*
 * Keeps two tables by path: callbacks waiting for a texture, and finished materials with their
 * holder counts. The first request for a path starts the load and later ones join its waiting
 * list; onFragmentLoaded then moves the path from the first table to the second and answers them
 * all. Each non-null material handed out adds one to the count, and unloadMaterial takes one off.
 */
#include "pvp/plunder/plunder_fragment_texture_loader.h"

#include <map>
#include <utility>
#include <vector>

#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/shader.h"

namespace {

struct Tables {
  std::map<std::string, std::shared_ptr<RefMaterial>> dicMaterial;
  std::map<std::string, std::vector<PlunderFragmentTextureLoader::LoadedCallback>> mDicCallback;
};

Tables& tables() {
  static Tables t;
  return t;
}

}  // namespace

// With two holders the first call brings the count to 1 and returns false; the second brings it to
// 0, frees everything and returns true, which tells unloadMaterial to erase the entry.
bool RefMaterial::unload() {
  if (--refCount > 0) return false;
  if (mat) {
    // The texture is reached through the material, so it has to be unloaded before the material is
    // destroyed.
    if (auto* tex = dynamic_cast<engine::Texture2D*>(mat->mainTexture())) TextureLoader::Unload(tex);
    engine::Object::DestroyImmediate(mat.get());
  }
  mat = nullptr;
  return true;
}

void PlunderFragmentTextureLoader::loadMaterial(const std::string& path, LoadedCallback callback) {
  if (!callback) return;
  Tables& t = tables();
  if (auto pending = t.mDicCallback.find(path); pending != t.mDicCallback.end()) {
    pending->second.push_back(std::move(callback));
    return;
  }
  if (auto cached = t.dicMaterial.find(path); cached != t.dicMaterial.end()) {
    // The count goes up before the callback runs, so a callback may release the material straight
    // away.
    callback(cached->second->load()->mat.get());
    return;
  }
  // Registered before the load starts, so that a load that finishes at once still finds its
  // waiter.
  t.mDicCallback[path].push_back(std::move(callback));
  auto ref = std::make_shared<RefMaterial>();
  ref->path = path;
  TextureLoader::Load<std::shared_ptr<RefMaterial>>(path, onFragmentLoaded, ref);
}

void PlunderFragmentTextureLoader::onFragmentLoaded(engine::Texture2D* tex, const std::shared_ptr<RefMaterial>& ref) {
  if (!ref) return;
  Tables& t = tables();
  std::vector<LoadedCallback> waiting;
  if (auto pending = t.mDicCallback.find(ref->path); pending != t.mDicCallback.end()) {
    // Taken out of the table before any callback runs; a callback that asks for the path again
    // cannot disturb this list.
    waiting = std::move(pending->second);
    t.mDicCallback.erase(pending);
  }
  if (tex == nullptr) {
    // The path leaves the pending table, so a later request loads it again;
    // the waiters hear of the failure and hold nothing.
    engine::Debug::LogWarning("fragment picture not loaded: " + ref->path);
    for (auto& callback : waiting) callback(nullptr);
    return;
  }
  auto cached = t.dicMaterial.find(ref->path);
  if (cached == t.dicMaterial.end()) {
    engine::Material* mat = engine::Material::Create(engine::Shader::Find(kShader));
    mat->set_mainTexture(tex);
    ref->mat = mat;
    cached = t.dicMaterial.emplace(ref->path, ref).first;
  } else {
    // The path already has a material with its own texture, so this extra load is given back.
    TextureLoader::Unload(tex);
  }
  // Every waiter holds its reference before any is told, so one that
  // releases at once (its widget is gone) cannot destroy the others' material.
  std::shared_ptr<RefMaterial> entry = cached->second;
  engine::Material* mat = entry->mat.get();
  for (size_t i = 0; i < waiting.size(); ++i) entry->load();
  for (auto& callback : waiting) callback(mat);
}

void PlunderFragmentTextureLoader::unloadMaterial(const std::string& path) {
  Tables& t = tables();
  auto cached = t.dicMaterial.find(path);
  if (cached == t.dicMaterial.end()) return;
  if (cached->second->unload()) t.dicMaterial.erase(cached);
}

int PlunderFragmentTextureLoader::getDicNum() { return static_cast<int>(tables().dicMaterial.size()); }

int PlunderFragmentTextureLoader::refCount(const std::string& path) {
  auto cached = tables().dicMaterial.find(path);
  return cached == tables().dicMaterial.end() ? 0 : cached->second->refCount;
}

bool PlunderFragmentTextureLoader::isPending(const std::string& path) { return tables().mDicCallback.count(path) > 0; }

void PlunderFragmentTextureLoader::ResetForTests() {
  tables().dicMaterial.clear();
  tables().mDicCallback.clear();
}
