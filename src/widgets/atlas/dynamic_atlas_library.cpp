/*
 * Holds the one installed library that callers reach through Get, and implements the default that
 * Get creates when the slot is empty. The default maps each id to a texture and the folder its
 * images come from. Single and batch requests both look up the id and end in Draw, which checks
 * the rectangle, reads the file, scales the image and writes the pixels. Files are read anew at
 * each draw, so nothing is cached between calls.
 */
#include "widgets/atlas/dynamic_atlas_library.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/graphics.h"
#include "engine/object.h"

namespace {

// Textures held in memory; images are PNG files of the texture's folder,
// stretched into their rectangles.
class FileDynamicAtlasLibrary final : public DynamicAtlasLibrary {
 public:
  ~FileDynamicAtlasLibrary() override {
    for (auto& [id, atlas] : atlases_)
      if (engine::Texture2D* t = atlas.texture.get()) engine::Object::DestroyImmediate(t);
  }

  TextureId CreateTexture(int width, int height, const std::string& fileName) override {
    if (width <= 0 || height <= 0) return 0;
    auto* tex = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false);
    tex->set_name("dynamic atlas");
    // Ids start at 1 and are not reused, which keeps 0 free to mean failure.
    const TextureId id = next_++;
    // The folder is only stored; a wrong one shows up later, when a draw returns kMissingImage.
    atlases_[id] = {engine::Ref<engine::Texture2D>(tex), fileName};
    return id;
  }

  int AddSprite(TextureId texId, engine::Rect rect, const std::string& spriteName) override {
    Atlas* a = Find(texId);
    if (!a) return kUnknownTexture;
    return Draw(*a, rect, spriteName);
  }

  int BatchAddSprite(TextureId texId, engine::Rect rect, int width, int height,
                     const std::vector<std::string>& spriteNames) override {
    Atlas* a = Find(texId);
    if (!a) return kUnknownTexture;
    if (width <= 0 || height <= 0) return kBadRectangle;
    // Only the rectangle's width shapes the grid; the number of rows follows from the names. A
    // width of 990 with cells of 90 gives 11 columns, so name 11 starts the second row.
    const int columns = static_cast<int>(rect.width) / width;
    if (columns <= 0) return kBadRectangle;
    for (size_t i = 0; i < spriteNames.size(); ++i) {
      // Skipped names still advance the index, so later images keep their places.
      if (spriteNames[i].empty()) continue;
      const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
      const engine::Rect cell(rect.x + static_cast<float>(column * width), rect.y + static_cast<float>(row * height),
                              static_cast<float>(width), static_cast<float>(height));
      // Stops at the first failure; cells drawn before it keep their new pixels.
      if (int code = Draw(*a, cell, spriteNames[i]); code != 0) return code;
    }
    return 0;
  }

  engine::Texture2D* Texture(TextureId texId) override {
    Atlas* a = Find(texId);
    return a ? a->texture.get() : nullptr;
  }

 private:
  struct Atlas {
    engine::Ref<engine::Texture2D> texture;
    std::string folder;
  };

  Atlas* Find(TextureId id) {
    auto it = atlases_.find(id);
    // An entry whose texture reference is empty is treated like an unknown id.
    return it == atlases_.end() || !it->second.texture ? nullptr : &it->second;
  }

  // The image stretched over `rect` (origin top left), nearest pixel.
  static int Draw(Atlas& a, engine::Rect rect, const std::string& name) {
    engine::Texture2D& target = *a.texture.get();
    const int x = static_cast<int>(rect.x), w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    // Turns the top-left origin into the texture's bottom-left one: in a height of 1024, y 934
    // with height 90 becomes 0.
    const int y = target.height() - static_cast<int>(rect.y) - h;
    // Checked before the file is opened. A rectangle that ends exactly on the texture's edge is
    // accepted.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > target.width() || y + h > target.height()) return kBadRectangle;
    std::ifstream in(std::filesystem::path(a.folder) / name, std::ios::binary);
    if (!in) return kMissingImage;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Texture2D image(1, 1);
    // A file that does not decode gives the same code as an absent one, and the target is still
    // untouched at this point.
    if (!image.LoadImage(bytes)) return kMissingImage;
    std::vector<engine::Color> block(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int i = 0; i < h; ++i)
      for (int j = 0; j < w; ++j)
        block[static_cast<size_t>(i * w + j)] = image.SurfacePixel(j * image.width() / w, i * image.height() / h);
    target.SetPixels(x, y, w, h, block);
    target.Apply(false, false);
    return 0;
  }

  std::map<TextureId, Atlas> atlases_;
  TextureId next_ = 1;
};

std::shared_ptr<DynamicAtlasLibrary>& Installed() {
  // Built on first use, so the slot is ready whenever Get or Set is first called.
  static std::shared_ptr<DynamicAtlasLibrary> library;
  return library;
}

}  // namespace

std::shared_ptr<DynamicAtlasLibrary> DynamicAtlasLibrary::MakeDefault() {
  return std::make_shared<FileDynamicAtlasLibrary>();
}

DynamicAtlasLibrary& DynamicAtlasLibrary::Get() {
  auto& library = Installed();
  // Also reached after Set(nullptr): the new default starts with no textures, so ids from the
  // previous library mean nothing to it.
  if (!library) library = MakeDefault();
  return *library;
}

void DynamicAtlasLibrary::Set(std::shared_ptr<DynamicAtlasLibrary> library) { Installed() = std::move(library); }
