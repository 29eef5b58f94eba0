#pragma once
// Texture records: size, format and sampling settings, and pixels only when
// code sets them or a picture gives them. Pixels are kept as the pictures are,
// a byte a channel, so colours written come back rounded to 1/255. A picture
// loaded from its file keeps the file and is decoded the first time its pixels
// are read: most pictures are only ever shown, and their file is a small part
// of their pixels.
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/alpha_mask.h"
#include "engine/picture_thumb.h"
#include "engine/asset_headers.h"
#include "engine/assets.h"
#include "engine/color32.h"
#include "engine/math.h"

namespace engine {

enum class TextureFormat { Alpha8, ARGB4444, RGB24, RGBA32, ARGB32, RGB565, DXT1, DXT5, PVRTC_RGB4, PVRTC_RGBA4, ETC_RGB4, BGRA32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filter_mode_; }
  void set_filterMode(FilterMode m) { filter_mode_ = m; }
  TextureWrapMode wrapMode() const { return wrap_mode_; }
  void set_wrapMode(TextureWrapMode m) { wrap_mode_ = m; }
  int anisoLevel() const { return aniso_level_; }
  void set_anisoLevel(int level) { aniso_level_ = level; }

 protected:
  Texture() = default;
  Texture(std::string name, int width, int height) : Asset(std::move(name)), width_(width), height_(height) {}
  Texture(const Texture&) = default;
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  FilterMode filter_mode_ = FilterMode::Bilinear;
  TextureWrapMode wrap_mode_ = TextureWrapMode::Repeat;
  int aniso_level_ = 1;
};

// Pixels (rows from the bottom, a byte a channel) as a PNG file; empty, with
// an error logged, when they cannot be written. Pixels missing at the end (none
// for a texture that reads clear) are written clear; `opaque` writes every alpha
// full, as a picture kept without alpha is written. The file is made a row at a
// time: nothing the size of the pixels is held for it. Safe on any thread.
std::string EncodePixelsToPNG(int width, int height, std::span<const Color32> pixels, bool opaque = false);

// Image bytes read as a texture takes them, apart from any texture: safe on
// any thread, so a big picture is decoded while the main thread goes on.
struct DecodedImage {
  std::optional<ImageSize> header;  // none for bytes that are not an image
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // rows from the bottom; empty when the picture reads clear
  std::string file;  // the bytes themselves, when they are left to decode at the first read
  // The file they were read from, when they were: the picture's recorded opacity
  // ("<source>.opacity", engine/opacity_file.h) is looked for beside it.
  std::string source;
};
DecodedImage DecodeImage(std::string_view bytes);
// The header alone, keeping the bytes for the texture to decode when its
// pixels are first read (a picture that may never be read costs its file only).
DecodedImage DecodeImageLater(std::string bytes, std::string source = {});

class Texture2D final : public Texture {
 public:
  // The size a texture takes when image bytes cannot be read (the engine's placeholder).
  static constexpr int kPlaceholderSize = 8;

  // A new run-time texture owned by the asset store.
  static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = true);

  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = true);
  Texture2D(const Texture2D&) = default;

  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  int mipmapCount() const;
  bool isReadable() const { return readable_; }

  // Takes the size of a PNG image (and the ARGB32 format) or a JPEG image
  // (RGB24). Other bytes give the 8x8 placeholder and false, as the engine
  // does. A complete picture also gives its pixels (decoded when first read);
  // one of which only the header can be read reads back as clear.
  bool LoadImage(std::string_view bytes, bool markNonReadable = false);
  // The same with the bytes read already (DecodeImage, DecodeImageLater), taking its pixels or file.
  bool LoadImage(DecodedImage image, bool markNonReadable = false);
  // The pixels as a PNG file (8 bits per channel with alpha); empty, with an
  // error logged, for a texture that is not readable.
  std::string EncodeToPNG() const;
  // Uploads pending changes. Without the readable copy the texture keeps what
  // was uploaded (blits and draws still show it), but the CPU can no longer
  // read or write it.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  bool Resize(int width, int height);

  // Need a readable texture (an error is logged otherwise). SetPixels takes
  // the first width x height colours, row by row from the bottom, from any
  // array (a shared scratch buffer needs no copy of its own first).
  bool SetPixels(std::span<const Color> colors);
  // The block of blockWidth x blockHeight at (x, y) from the first colours of
  // `colors`, row by row from the block's bottom; false (logged) when the
  // block leaves the texture or the colours are too few.
  bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  // The same from bytes, which need no conversion.
  bool SetPixels32(std::span<const Color32> pixels);
  // The same, taking the vector's bytes as they are when it holds exactly the texture's
  // pixels (pixels made ahead need no second buffer, nor the copy's page faults).
  bool SetPixels32(std::vector<Color32>&& pixels);
  bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
  std::vector<Color> GetPixels() const;
  // The held bytes themselves, rows from the bottom; empty when all clear.
  std::span<const Color32> pixels32() const { return Pixels(); }
  bool SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  int applyCount() const { return apply_count_; }
  // Moves whenever any texture's pixels, size or file may have changed (loaded, written, applied,
  // resized, decoded): a look that read pictures at one count reads them as they stand while it holds.
  static uint64_t ChangeCount() { return changes_.load(std::memory_order_relaxed); }
  // Whether pixels are held; a texture that reads all clear holds none. A picture whose
  // file still waits answers from one decode it lets go at once, and keeps waiting.
  bool pixelsStored() const;
  // Which pixels reach `alpha` (whatever the texture shows, readable or not). A picture
  // whose file still waits is read from the file a row at a time and keeps waiting: the
  // pixels are never all held for the answer. When the file was read from a path and the
  // mask of these very bytes at this alpha is recorded beside it, that is read instead; a
  // recorded one that is damaged or of other bytes is logged once and not used.
  AlphaMask ReadAlphaMask(uint8_t alpha) const;
  // The thumb of what the texture shows (engine/picture_thumb.h), at most about `side` cells
  // a side, read as ReadAlphaMask reads a mask: from the thumb of these very bytes at this side
  // recorded beside the waiting picture's file when there is a good one, else from its rows.
  PictureThumb ReadThumb(int side) const;
  // What the texture shows (readable or not), a row at a time: `row(y, pixels)` for each row,
  // y from the bottom, the rows in turn from one end to the other. A picture whose file still waits is read from its file
  // a row at a time and keeps waiting (an interlaced PNG file, whose rows come in passes, and a
  // JPEG file are decoded whole and let go): for a look that needs none of its pixels kept.
  // False, with no row given or with the rows given to be dropped, when it shows nothing: no
  // pixels held, or a file that cannot be read (logged as its decode logs it). A picture clear
  // all over may give its clear rows or none.
  bool ReadRows(const std::function<void(int y, std::span<const Color32> pixels)>& row) const;
  // Whether the picture's file still waits to be decoded, and its size.
  bool decodePending() const { return !file_.empty(); }
  size_t pendingFileBytes() const { return file_.size(); }
  // What the texture shows, readable or not (what a draw or a blit samples);
  // clear outside it and where nothing is held.
  Color SurfacePixel(int x, int y) const;

  // Makes this texture an atlas of `textures`, in a grid of rows from the
  // bottom left, `padding` pixels between neighbours and no side longer than
  // maximumAtlasSize (the whole layout is scaled down when it would be). The
  // atlas is ARGB32 and has mip maps only when a source has them. Returns
  // each source's place in texture coordinates; empty, with an error logged
  // and this texture unchanged, when a source is missing or unreadable. Only
  // held pixels are copied, so sources that read clear give a clear atlas
  // without writing it pixel by pixel.
  std::vector<Rect> PackTextures(std::span<Texture2D* const> textures, int padding, int maximumAtlasSize = 2048,
                                 bool makeNoLongerReadable = false);

  // Copies pixels of the active render texture (or of the screen, when none
  // is active) into the texture at (destX, destY). The screen and camera
  // renders draw nothing headless, so they read as clear; what blits wrote
  // into a render texture is copied. The request is kept for tests.
  struct PixelRead {
    Rect source;
    int destX = 0;
    int destY = 0;
  };
  bool ReadPixels(Rect source, int destX, int destY);
  const std::vector<PixelRead>& pixelReads() const { return pixel_reads_; }


 protected:
  // A destroyed texture lets go of its pixels and file at once: the store keeps the dead
  // texture itself until its next sweep (UnloadUnusedAssets), which may come screens later.
  void DestroyNow() override;

 private:
  bool CheckReadable(const char* what) const;
  void ClearPixels() {
    pixels_.clear();
    file_.clear();
    source_.clear();
    records_failed_ = 0;
  }
  // The record of the waiting picture's file kept beside it (its path and `suffix`), as
  // `read(bytes)` reads it, when there is a good one; one found wanting is logged once
  // (`failed` marks it, `otherwise` says what answers instead) and not read again.
  template <class T, class Read>
  std::optional<T> Recorded(std::string_view suffix, uint8_t failed, const char* otherwise, Read read) const;
  // The held pixels, the picture's file decoded first when it is still pending.
  std::vector<Color32>& Pixels() const;
  size_t PixelCount() const { return static_cast<size_t>(width()) * static_cast<size_t>(height()); }

  TextureFormat format_;
  bool mipmap_;
  bool readable_ = true;
  int apply_count_ = 0;
  mutable std::vector<Color32> pixels_;  // empty: all clear
  mutable std::string file_;  // a picture's file not decoded yet
  mutable std::string source_;  // where file_ was read from
  // The records beside it found wanting (logged once: the picture answers from then on).
  static constexpr uint8_t kMaskRecordFailed = 1, kThumbRecordFailed = 2;
  mutable uint8_t records_failed_ = 0;
  mutable int8_t file_decodes_ = -1;
  static void NoteChange() { changes_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<uint64_t> changes_{0};  // whether file_ decodes to the texture's size; -1 not known yet
  std::vector<PixelRead> pixel_reads_;
};

}  // namespace engine
