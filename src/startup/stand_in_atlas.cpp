/*
 * Supplies one shared atlas to sprites that have none, loading it on the first request. File
 * reading can run early on a worker thread, while the atlas object itself is made inside the
 * fallback callback. The two sides meet in a future that the callback consumes once.
 */
#include "startup/stand_in_atlas.h"

#include <filesystem>
#include <future>
#include <string>

#include "core/resource_path.h"
#include "engine/debug.h"
#include "engine/object.h"
#include "engine/spare_signal_stack.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"

namespace stand_in_atlas {
namespace {

engine::Ref<uikit::UIAtlas>& Loaded() {
  static engine::Ref<uikit::UIAtlas> atlas;
  return atlas;
}

// The files read ahead, taken by the first ask when it is for the same files.
std::future<uikit::AtlasFiles>& Ahead() {
  static std::future<uikit::AtlasFiles> ahead;
  return ahead;
}

}  // namespace

void ReadAhead() {
  std::error_code ec;
  const std::string first = GetResourcePath(kPicture);
  // Starts at most one read at a time, and none once the atlas exists or when the picture is
  // absent.
  if (!Loaded() && !Ahead().valid() && !first.empty() && std::filesystem::is_regular_file(first, ec))
    Ahead() = std::async(std::launch::async, [first, list = GetResourcePath(kSpriteList)] {
      engine::EnsureSpareSignalStack();
      return uikit::ReadAtlasFiles(first, list);
    });
}

void Install() {
  uikit::SetFallbackAtlas([] {
    engine::Ref<uikit::UIAtlas>& atlas = Loaded();
    // A data folder without the art is looked at once: its sprites stay undrawn.
    static std::string lacking;
    // A destroyed atlas tests false here, so the next request loads it again.
    if (atlas) return atlas.get();
    const std::string picture = GetResourcePath(kPicture);
    if (picture == lacking) return static_cast<uikit::UIAtlas*>(nullptr);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(picture, ec)) {
      // Remembering the path limits the warning to one per missing picture; a changed data folder
      // gives another path and is tried afresh.
      lacking = picture;
      engine::Debug::LogWarning("no stand-in art at " + picture + ": the screens' sprites are not drawn");
      return static_cast<uikit::UIAtlas*>(nullptr);
    }
    const std::string list = GetResourcePath(kSpriteList);
    uikit::AtlasFiles files;
    if (Ahead().valid()) {
      // Waits if the worker is still reading, and leaves the future invalid, so a later reload
      // reads directly.
      files = Ahead().get();
      if (files.picturePath != picture || files.listPath != list) files = uikit::ReadAtlasFiles(picture, list);
    } else {
      files = uikit::ReadAtlasFiles(picture, list);
    }
    atlas = uikit::MakeAtlas("ui", std::move(files));
    engine::Object::DontDestroyOnLoad(atlas->gameObject());
    return atlas.get();
  });
}

}  // namespace stand_in_atlas
