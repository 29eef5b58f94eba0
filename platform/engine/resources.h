#pragma once
// The built-in resources: prefabs registered by path (factories that build the
// object tree in code), assets registered by path, and files under the
// resources folder (Application::dataPath() + "/Resources" unless set). A
// resource path has no extension: "panels/AlertCommon", "audio/music/town".
// Loading the same path again gives the same object. Media files are not
// decoded: a texture's size comes from its PNG or JPEG header, a sound's length
// from its WAV or Ogg Vorbis header; a sidecar "<file>.meta" (JSON) may give
// {"width": w, "height": h} or {"length": seconds} for other formats.
//
// A prefab loads as a template: an object tree outside the scene (no life
// cycle, not found by GameObject::Find), built once by its factory and kept
// until the cache is cleared or the prefab is unloaded. Instantiate makes the
// scene copies; a copy keeps nothing of its template.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets.h"
#include "engine/audio_clip.h"
#include "engine/game_object.h"
#include "engine/text_asset.h"
#include "engine/texture.h"

namespace engine {

class Resources {
 public:
  // Builds the prefab's objects (GameObject::Create) and returns its root.
  using PrefabFactory = std::function<GameObject*()>;
  // Makes an asset kept in code rather than in a file (a material, a clip).
  using AssetFactory = std::function<std::unique_ptr<Asset>()>;

  // A later registration under the same path replaces the earlier one.
  static void RegisterPrefab(std::string_view path, PrefabFactory factory);
  static void UnregisterPrefab(std::string_view path);
  static bool HasPrefab(std::string_view path);
  // The paths registered under `prefix` ("panels/": every screen the game can build), in path order.
  static std::vector<std::string> PrefabPathsUnder(std::string_view prefix);
  // Drops the template built for a registered prefab; the registration stays, so
  // the next Load builds it again. Copies already made are untouched; pointers
  // to the old template's objects read as gone. Returns whether one was built.
  static bool UnloadPrefab(std::string_view path);
  static bool IsPrefabLoaded(std::string_view path);
  // Whether the template built for `path` holds objects beside its root's tree (made while
  // its factory ran, such as an atlas made on first need): copies point at them, so letting
  // the template go would take them from the copies. False when none is built.
  static bool PrefabSharesObjects(std::string_view path);
  static size_t LoadedPrefabCount();
  static void RegisterAsset(std::string path, AssetFactory factory);

  static std::string root();
  static void SetRoot(std::string folder);  // "" goes back to the default

  // Files are found by trying the known extensions in a fixed order (text,
  // then images, then sounds); the asset's kind follows from the extension.
  enum class Kind { Any, Prefab, Text, Texture, Audio };
  static Kind KindOfExtension(std::string_view extension);

  // A prefab template or an asset; null when nothing of that type is at the path.
  static Object* Load(std::string_view path) { return LoadKind(path, Kind::Any); }
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadKind(path, KindFor<T>()));
  }

  // Reads the file of an asset of `kind` at `path` on the background worker, for a
  // Load expected a few frames later: the first Load of it after the bytes are handed
  // back builds the asset from them instead of reading the file in its frame. A Load
  // before that reads the file as ever; bytes handed back for an asset then loaded are
  // dropped. Prefabs and registered assets are not files: nothing is read for them.
  static void ReadAhead(std::string_view path, Kind kind);
  // Bytes read ahead and not yet used by a Load (tests).
  static size_t ReadAheadCount();

  // Destroys a loaded asset now; the next Load reads it again. Game objects
  // cannot be unloaded this way (an error is logged).
  static void UnloadAsset(Object* asset);
  // Destroys loaded assets that no Ref points to and frees destroyed assets;
  // returns how many were unloaded. Prefab templates stay.
  static int UnloadUnusedAssets() { return Assets::UnloadUnused(); }

  // A new player: destroys every template and every asset; registrations stay.
  static void Reset();
  // Forgets every registration (and what it built).
  static void ClearRegistry();

 private:
  template <class T>
  static constexpr Kind KindFor() {
    if constexpr (std::is_base_of_v<GameObject, T>) return Kind::Prefab;
    else if constexpr (std::is_base_of_v<TextAsset, T>) return Kind::Text;
    else if constexpr (std::is_base_of_v<Texture, T>) return Kind::Texture;
    else if constexpr (std::is_base_of_v<AudioClip, T>) return Kind::Audio;
    else return Kind::Any;
  }
  static Object* LoadKind(std::string_view path, Kind kind);
};

}  // namespace engine
