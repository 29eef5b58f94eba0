#include "startup/stand_in_atlas.h"

#include <filesystem>
#include <string>

#include "core/resource_path.h"
#include "engine/debug.h"
#include "engine/object.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"

namespace stand_in_atlas {

void Install() {
  uikit::SetFallbackAtlas([] {
    static engine::Ref<uikit::UIAtlas> atlas;
    // A data folder without the art is looked at once: its sprites stay undrawn.
    static std::string lacking;
    if (atlas) return atlas.get();
    const std::string picture = GetResourcePath(kPicture);
    if (picture == lacking) return static_cast<uikit::UIAtlas*>(nullptr);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(picture, ec)) {
      lacking = picture;
      engine::Debug::LogWarning("no stand-in art at " + picture + ": the screens' sprites are not drawn");
      return static_cast<uikit::UIAtlas*>(nullptr);
    }
    atlas = uikit::LoadAtlasFiles("ui", picture, GetResourcePath(kSpriteList));
    engine::Object::DontDestroyOnLoad(atlas->gameObject());
    return atlas.get();
  });
}

}  // namespace stand_in_atlas
