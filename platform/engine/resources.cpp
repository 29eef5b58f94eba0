/*
 * Finds resources by relative path and hands out one cached object for repeated loads. LoadKind
 * asks the registered prefabs first, then the registered assets, then files under root() in the
 * order of the extension table. Built prefabs stay in templates, while other assets are handed to
 * Assets under a key that tells registered ones from files. ReadAhead fetches a file's bytes in a
 * background job and leaves them in the shared store for a later LoadKind to take. Reset drops
 * what was loaded but keeps the registrations; ClearRegistry drops the registrations and what was
 * made from them.
 */
#include "engine/resources.h"
#include "engine/registered_prefabs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/asset_headers.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = Resources::Kind;

struct Extension {
  std::string_view ext;
  Kind kind;
};

// The order decides which file wins when several share a name: with both a.txt and a.json present,
// a text load of "a" gives a.txt. LoadKind and ReadAhead both walk this table, so they agree on
// the choice.
constexpr std::array<Extension, 20> kExtensions{{
    {".txt", Kind::Text},     {".bytes", Kind::Text},   {".json", Kind::Text},   {".xml", Kind::Text},
    {".csv", Kind::Text},     {".html", Kind::Text},    {".htm", Kind::Text},    {".yaml", Kind::Text},
    {".png", Kind::Texture},  {".jpg", Kind::Texture},  {".jpeg", Kind::Texture}, {".tga", Kind::Texture},
    {".bmp", Kind::Texture},  {".psd", Kind::Texture},  {".gif", Kind::Texture},  {".wav", Kind::Audio},
    {".ogg", Kind::Audio},    {".mp3", Kind::Audio},    {".aif", Kind::Audio},    {".aiff", Kind::Audio},
}};

// root points into objects, which own the trees; LoadPrefab checks this before it stores a
// template.
struct Template {
  GameObject* root = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects;  // every root the factory made
};

// The registered prefabs, by path. A few hundred register at start-up: the
// buckets are reserved for them all. Nodes stay put on insert and erase, so a
// factory that registers or removes others while it runs is not moved.
class PrefabRegistry {
 public:
  PrefabRegistry() { map_.reserve(1024); }

  // The pointer is good until that path is erased or the map is cleared; replacing the factory
  // changes what it points at.
  const Resources::PrefabFactory* Find(std::string_view path) const {
    auto it = map_.find(path);
    return it == map_.end() ? nullptr : &it->second;
  }

  // A later registration under the same path replaces the earlier one.
  void Put(std::string_view path, Resources::PrefabFactory&& factory) {
    if (auto it = map_.find(path); it != map_.end())
      it->second = std::move(factory);
    else
      map_.emplace(std::string(path), std::move(factory));
  }

  void Erase(std::string_view path) {
    if (auto it = map_.find(path); it != map_.end()) map_.erase(it);
  }

  void Clear() { map_.clear(); }

  std::vector<std::string> SortedPaths() const {
    std::vector<std::string> paths;
    paths.reserve(map_.size());
    for (const auto& [path, factory] : map_) paths.push_back(path);
    // The hash map has no useful order, so sorting is what makes the listing the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    return paths;
  }

 private:
  // Together with std::equal_to<>, is_transparent lets find take a string_view without building a
  // std::string. Stored strings are hashed through the same view, so both forms give equal hashes.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, Resources::PrefabFactory, PathHash, std::equal_to<>> map_;
};

struct ResourceState {
  PrefabRegistry prefabs;
  std::map<std::string, Resources::AssetFactory, std::less<>> assets;
  std::map<std::string, Template, std::less<>> templates;
  // Files' bytes read on the worker, by asset key, until a Load takes them.
  std::map<std::string, std::string, std::less<>> readAhead;
  uint64_t generation = 0;  // a reset drops the reads still on the worker
  std::string root;  // empty: under the data folder
};

// Never destroyed: templates hold scene-tree objects that must not outlive the world at exit.
ResourceState& ResourceStore() {
  static auto* state = new ResourceState;
  return *state;
}

// Any is a wildcard only on the wanted side.
bool Matches(Kind wanted, Kind actual) { return wanted == Kind::Any || wanted == actual; }

// Resource paths are relative and stay inside the folder.
bool IsValidPath(std::string_view path) {
  // Whole path parts are compared, so "a/../b" is refused while "a..b" passes. An empty path is
  // refused too.
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

// An optional "<file>.meta" beside a file: {"length": s} for sounds, {"width": w, "height": h} for images.
nlohmann::json ReadSidecar(const fs::path& file) {
  fs::path meta = file;
  meta += ".meta";
  auto text = ReadWholeFile(meta);
  // Most callers have no use for an error here: a sidecar that cannot be read simply counts as an
  // empty object, without a log line.
  if (!text) return nlohmann::json::object();
  // The false turns exceptions off: broken JSON yields a discarded value, which fails the
  // is_object test below and is logged there.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    Debug::LogError("Resources: " + meta.string() + " is not a JSON object; ignored");
    return nlohmann::json::object();
  }
  return j;
}

template <class T>
std::optional<T> SidecarNumber(const nlohmann::json& meta, const char* key) {
  // A key that is absent and a value of another type look the same to the caller: "12" in quotes
  // counts as missing.
  auto it = meta.find(key);
  if (it == meta.end() || !it->is_number()) return std::nullopt;
  return it->get<T>();
}

std::unique_ptr<Asset> LoadTexture(const fs::path& file, std::string bytes) {
  auto tex = std::make_unique<Texture2D>(0, 0, TextureFormat::RGBA32, false);
  // Imported textures are not readable, as the engine's import default.
  bool known = tex->LoadImage(DecodeImageLater(std::move(bytes), file.string()), /*markNonReadable=*/true);
  auto meta = ReadSidecar(file);
  auto w = SidecarNumber<int>(meta, "width");
  auto h = SidecarNumber<int>(meta, "height");
  // Both sizes must be present and positive for the sidecar to count. It then takes precedence
  // even if the image's own size was known, and a new texture of that size replaces the first one.
  if (w && h && *w > 0 && *h > 0) {
    tex = std::make_unique<Texture2D>(*w, *h, TextureFormat::RGBA32, false);
    tex->Apply(false, true);
  } else if (!known) {
    Debug::LogWarning("Resources: the size of " + file.string() + " cannot be read; using " +
                      std::to_string(Texture2D::kPlaceholderSize) + "x" + std::to_string(Texture2D::kPlaceholderSize));
  }
  return tex;
}

std::unique_ptr<Asset> LoadAudio(const fs::path& file, const std::string& bytes) {
  constexpr int kDefaultFrequency = 44100;
  auto info = ReadAudioInfo(bytes);
  auto meta = ReadSidecar(file);
  // The sidecar's length overrides the one read from the file, but rate and channels still come
  // from the file when they are known. Adding 0.5 rounds to the nearest sample: 1.5 s at the
  // default 44100 gives 66150.
  if (auto length = SidecarNumber<double>(meta, "length"); length && *length >= 0) {
    int frequency = info ? info->frequency : kDefaultFrequency;
    int channels = info ? info->channels : 2;
    return std::make_unique<AudioClip>(std::string(), static_cast<int64_t>(*length * frequency + 0.5), channels,
                                       frequency);
  }
  if (!info) {
    Debug::LogWarning("Resources: the length of " + file.string() + " cannot be read; using 0 s");
    return std::make_unique<AudioClip>(std::string(), 0, 2, kDefaultFrequency);
  }
  return std::make_unique<AudioClip>(std::string(), info->samples, info->channels, info->frequency);
}

std::unique_ptr<Asset> MakeFromBytes(const fs::path& file, Kind kind, std::string bytes) {
  switch (kind) {
    // Names are left empty here; LoadKind sets them once the asset is made.
    case Kind::Text: return std::make_unique<TextAsset>(std::string(), std::move(bytes));
    case Kind::Texture: return LoadTexture(file, std::move(bytes));
    case Kind::Audio: return LoadAudio(file, bytes);
    // Prefab and Any have no file form, so callers pass the kind from the extension table and not
    // the one they were asked for.
    default: return nullptr;
  }
}

std::unique_ptr<Asset> LoadFile(const fs::path& file, Kind kind) {
  auto bytes = ReadWholeFile(file);
  if (!bytes) {
    Debug::LogError("Resources: cannot read " + file.string());
    return nullptr;
  }
  return MakeFromBytes(file, kind, std::move(*bytes));
}

// The prefix keeps files apart from the "registered|" keys held in the same Assets cache.
std::string FileKey(const fs::path& file) { return "file|" + file.string(); }

// Ends the prefab build even when the factory throws.
struct AssetBuild {
  AssetBuild() { World::Instance().BeginAssetBuild(); }
  ~AssetBuild() {
    // LoadPrefab catches std::exception and still calls End(); this branch serves a throw of any
    // other type, which leaves the scope before End().
    if (!done) World::Instance().EndAssetBuild();
  }
  std::vector<std::unique_ptr<GameObject>> End() {
    // Set before the build is ended, so the destructor does not end it a second time.
    done = true;
    return World::Instance().EndAssetBuild();
  }
  bool done = false;
};

GameObject* LoadPrefab(std::string_view path, const Resources::PrefabFactory& factory) {
  auto& s = ResourceStore();
  // The factory runs once per template; later loads return the same root until the template is
  // dropped.
  if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.root;
  Template t;
  {
    AssetBuild build;
    try {
      t.root = factory();
    } catch (const std::exception& e) {
      Debug::LogException(e);
      t.root = nullptr;
    }
    t.objects = build.End();
  }
  bool owned = false;
  // The returned root must be one of the objects this build made. Otherwise the template would
  // keep a pointer to something it does not own, which could go away while the template stays.
  for (const auto& o : t.objects) owned |= o.get() == t.root;
  if (!t.root || !owned) {
    Debug::LogError("Resources: prefab " + std::string(path) +
                    (t.root ? " returned an object it did not build" : " built nothing"));
    // Nothing is stored on failure, so the next load of this path runs the factory again. Whatever
    // it did build is freed with t.
    return nullptr;
  }
  // Taken before t is moved from. Moving the unique_ptrs leaves the objects where they are, so the
  // pointer stays good.
  GameObject* root = t.root;
  s.templates.emplace(std::string(path), std::move(t));
  return root;
}

Object* LoadRegisteredAsset(std::string_view path, const Resources::AssetFactory& factory, Kind kind) {
  std::string key = "registered|" + std::string(path);
  Asset* asset = Assets::FindLoaded(key);
  if (!asset) {
    std::unique_ptr<Asset> made;
    try {
      made = factory();
    } catch (const std::exception& e) {
      Debug::LogError("Resources: making asset " + std::string(path) + " failed");
      Debug::LogException(e);
    }
    if (!made) return nullptr;
    // A name the factory gave is kept; otherwise the last path part is used, so "ui/icons/star"
    // becomes "star".
    if (made->name().empty()) made->set_name(fs::path(path).filename().string());
    asset = Assets::AdoptLoaded(key, std::string(path), std::move(made));
  }
  // The asset is already made and cached at this point, whatever its kind. A mismatch returns
  // null, which sends LoadKind on to look for a file.
  bool matches = kind == Kind::Any || (kind == Kind::Text && dynamic_cast<TextAsset*>(asset)) ||
                 (kind == Kind::Texture && dynamic_cast<Texture*>(asset)) ||
                 (kind == Kind::Audio && dynamic_cast<AudioClip*>(asset));
  return matches ? asset : nullptr;
}

}  // namespace

void Resources::RegisterPrefab(std::string_view path, PrefabFactory factory) {
  auto& s = ResourceStore();
  // A template from the earlier factory must go, or loads would keep returning it and never reach
  // the new one. Erasing frees its objects at once, unlike UnloadPrefab.
  if (!s.templates.empty())
    if (auto it = s.templates.find(path); it != s.templates.end()) s.templates.erase(it);
  s.prefabs.Put(path, std::move(factory));
}

void Resources::RegisterAsset(std::string path, AssetFactory factory) {
  // The cache is asked before the factory, so an asset made by the earlier factory has to be
  // destroyed for the new one to be used. The key is built here, before path is moved from below.
  if (Asset* old = Assets::FindLoaded("registered|" + path)) Object::DestroyImmediate(old);
  ResourceStore().assets[std::move(path)] = std::move(factory);
}

void Resources::UnregisterPrefab(std::string_view path) {
  auto& s = ResourceStore();
  if (auto it = s.templates.find(path); it != s.templates.end()) s.templates.erase(it);
  s.prefabs.Erase(path);
}

bool Resources::UnloadPrefab(std::string_view path) {
  auto& s = ResourceStore();
  auto it = s.templates.find(path);
  if (it == s.templates.end()) return false;
  // Freed over the next frames, as a closed screen is: the frame that drops it stays short.
  Template dropped = std::move(it->second);
  // The factory stays registered, so the next load builds the prefab afresh.
  s.templates.erase(it);
  for (auto& tree : dropped.objects) World::Instance().Bury(std::move(tree));
  return true;
}

bool Resources::IsPrefabLoaded(std::string_view path) {
  auto& t = ResourceStore().templates;
  return t.find(path) != t.end();
}

bool Resources::PrefabSharesObjects(std::string_view path) {
  auto& t = ResourceStore().templates;
  auto it = t.find(path);
  // A factory that left just its root gives false, as does a path that is not loaded.
  return it != t.end() && it->second.objects.size() > 1;
}

size_t Resources::LoadedPrefabCount() { return ResourceStore().templates.size(); }

bool Resources::HasPrefab(std::string_view path) {
  return ResourceStore().prefabs.Find(path) != nullptr;
}

std::vector<std::string> RegisteredPrefabPaths() { return ResourceStore().prefabs.SortedPaths(); }

std::vector<std::string> Resources::PrefabPathsUnder(std::string_view prefix) {
  std::vector<std::string> paths = ResourceStore().prefabs.SortedPaths();
  // The prefix is compared as plain text, not by folder: "ui/a" also matches "ui/abc". Removing
  // entries keeps the sorted order.
  std::erase_if(paths, [prefix](const std::string& path) { return !path.starts_with(prefix); });
  return paths;
}

std::string Resources::root() {
  const auto& r = ResourceStore().root;
  return r.empty() ? Application::dataPath() + "/Resources" : r;
}

void Resources::SetRoot(std::string folder) { ResourceStore().root = std::move(folder); }

Resources::Kind Resources::KindOfExtension(std::string_view extension) {
  // The dot is part of the match and case counts: ".png" is a texture, while "png" and ".PNG" fall
  // through to Any.
  for (const auto& e : kExtensions)
    if (e.ext == extension) return e.kind;
  return Kind::Any;
}

Object* Resources::LoadKind(std::string_view path, Kind kind) {
  if (!IsValidPath(path)) return nullptr;
  auto& s = ResourceStore();
  if (Matches(kind, Kind::Prefab)) {
    // A registered prefab settles the matter: if its build fails the result is null, and neither
    // assets nor files are tried.
    if (const auto* factory = s.prefabs.Find(path)) return LoadPrefab(path, *factory);
  }
  if (kind == Kind::Prefab) return nullptr;
  if (auto it = s.assets.find(path); it != s.assets.end()) {
    if (Object* o = LoadRegisteredAsset(path, it->second, kind)) return o;
  }
  const fs::path base = fs::path(root()) / fs::path(path);
  for (const auto& e : kExtensions) {
    if (!Matches(kind, e.kind)) continue;
    fs::path file = base;
    // Appending keeps dots in the name: "v1.2" becomes "v1.2.png", where replace_extension would
    // give "v1.png".
    file += e.ext;
    std::string key = FileKey(file);
    if (Asset* cached = Assets::FindLoaded(key)) return cached;
    std::unique_ptr<Asset> asset;
    // Bytes read ahead are used without looking at the disk again. They are moved out and the
    // entry erased, so they serve one load; after that the asset itself is in the cache.
    if (auto ahead = s.readAhead.find(key); ahead != s.readAhead.end()) {
      std::string bytes = std::move(ahead->second);
      s.readAhead.erase(ahead);
      asset = MakeFromBytes(file, e.kind, std::move(bytes));
    } else {
      std::error_code ec;
      // The error_code form reports a missing or unreachable file as false instead of throwing,
      // and the search goes on with the next extension.
      if (!fs::is_regular_file(file, ec)) continue;
      asset = LoadFile(file, e.kind);
    }
    // A file that is there but cannot be read ends the search; later extensions are not tried.
    if (!asset) return nullptr;
    asset->set_name(fs::path(path).filename().string());
    return Assets::AdoptLoaded(key, std::string(path), std::move(asset));
  }
  return nullptr;
}

void Resources::ReadAhead(std::string_view path, Kind kind) {
  if (!IsValidPath(path) || kind == Kind::Prefab) return;
  auto& s = ResourceStore();
  if (Matches(kind, Kind::Prefab) && s.prefabs.Find(path)) return;
  // Registered assets come before files in LoadKind, so no file is read for such a path.
  if (s.assets.find(path) != s.assets.end()) return;
  fs::path base = fs::path(root()) / fs::path(path);
  // The folder and generation are captured now, so the job needs nothing from the store while it
  // reads. The store is changed only in the function the job returns.
  BackgroundJobs::Run([base = std::move(base), kind, generation = s.generation]() -> BackgroundJobs::Result {
    // The same file a Load would find: the first of the kind's extensions that is there.
    for (const auto& e : kExtensions) {
      if (!Matches(kind, e.kind)) continue;
      fs::path file = base;
      file += e.ext;
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) continue;
      auto bytes = ReadWholeFile(file);
      if (!bytes) return {};
      return [key = FileKey(file), bytes = std::move(*bytes), generation]() mutable {
        auto& s = ResourceStore();
        // Bytes are dropped if a Reset came in between, or if the file was loaded meanwhile:
        // LoadKind finds the cached asset first and would leave them lying in readAhead.
        if (s.generation != generation || Assets::FindLoaded(key)) return;
        s.readAhead.insert_or_assign(std::move(key), std::move(bytes));
      };
    }
    return {};
  });
}

size_t Resources::ReadAheadCount() { return ResourceStore().readAhead.size(); }

void Resources::UnloadAsset(Object* asset) {
  // Null and already destroyed objects are passed over without an error.
  if (!asset || !asset->alive()) return;
  if (dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset)) {
    Debug::LogError("UnloadAsset may only be used on individual assets and can not be used on GameObject's / Components");
    return;
  }
  Object::DestroyImmediate(asset);
}

void Resources::Reset() {
  ResourceStore().templates.clear();
  ResourceStore().readAhead.clear();
  // Reads begun before this carry the old number, so their results are thrown away instead of
  // refilling the map just cleared.
  ++ResourceStore().generation;
  Assets::Reset();
}

void Resources::ClearRegistry() {
  auto& s = ResourceStore();
  s.templates.clear();
  s.prefabs.Clear();
  // The cache keys are rebuilt from the registered paths, so the made assets must be destroyed
  // before the list is cleared. Assets loaded from files are left alone.
  for (const auto& [path, factory] : s.assets)
    if (Asset* made = Assets::FindLoaded("registered|" + path)) Object::DestroyImmediate(made);
  s.assets.clear();
}

}  // namespace engine
