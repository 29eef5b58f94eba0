/*
 * Lists what a render texture holds, as regions with a place, a name and either a picture or a
 * text. AtlasRegions compares the given texture with the icon atlas first, then with the
 * render-texture atlas, and returns an empty list when neither draws into it. Both branches turn
 * paths into pictures through PictureFile, whose cache lasts for the whole process.
 */
#include "atlas_regions.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/resource_path.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/render/render_texture_atlas.h"

namespace {

// A picture file by its atlas path; tables name some without the extension.
const engine::Texture* PictureFile(const std::string& path) {
  static std::map<std::string, engine::Ref<engine::Texture2D>> read;
  if (auto it = read.find(path); it != read.end()) return it->second.get();
  // The empty entry goes in before any file is tried, so a path that fails is remembered as null
  // and is not searched again.
  engine::Ref<engine::Texture2D>& kept = read[path];
  std::error_code ec;
  for (const std::string& name : {path, path + ".png", path + ".jpg"}) {
    const std::string file = GetResourcePath(name);
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
    const std::optional<std::string> bytes = engine::ReadWholeFile(file);
    if (!bytes) continue;
    engine::Texture2D* tex = engine::Texture2D::Create(2, 2);
    if (!tex->LoadImage(*bytes)) {
      engine::Debug::LogWarning("snapshot: the picture " + file + " cannot be read");
      engine::Object::Destroy(tex);
      // A file that exists but does not decode ends the search; a missing or unreadable one moves
      // on to the next name.
      break;
    }
    tex->set_name(name);
    engine::Object::DontDestroyOnLoad(tex);
    kept = tex;
    break;
  }
  return kept.get();
}

// The icon atlas's cells in use, each showing its icon's picture file.
std::vector<snapshot::TextureRegion> IconRegions() {
  std::vector<snapshot::TextureRegion> regions;
  for (const auto& [path, data] : IconAtlas::Instance().currentIcons()) {
    if (data == nullptr) continue;
    snapshot::TextureRegion r;
    r.uv = data->uv();
    r.name = path;
    r.picture = data->isLocal() ? PictureFile(path) : nullptr;
    regions.push_back(std::move(r));
  }
  return regions;
}

}  // namespace

std::vector<snapshot::TextureRegion> AtlasRegions(const engine::Texture& texture) {
  if (IconAtlas::isInstance() && IconAtlas::Instance().renderTexture() == &texture) return IconRegions();
  std::vector<snapshot::TextureRegion> regions;
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  if (!atlas || !atlas->inited() || atlas->renderTexture() != &texture) return regions;
  for (const auto& [key, d] : atlas->images()) {
    // A block of text lines: its texts are regions of their own.
    if (key.rfind(RenderTextureAtlas::kLabelBlockKey, 0) == 0) continue;
    snapshot::TextureRegion r;
    r.uv = d.uv;
    r.name = d.path.empty() ? key : d.path;
    // The live texture wins; without one the file at the path is read, and an entry with neither
    // keeps a null picture but still gets its region.
    r.picture = d.texture ? d.texture.get() : d.path.empty() ? nullptr : PictureFile(d.path);
    regions.push_back(std::move(r));
  }
  // Labels come after the images and carry text and colour instead of a picture.
  for (const auto& [key, d] : atlas->labels()) {
    snapshot::TextureRegion r;
    r.uv = d.uv;
    r.name = key;
    r.text = d.text;
    r.textColor = RenderTextureAtlas::LabelColorOf(d.color);
    regions.push_back(std::move(r));
  }
  return regions;
}
