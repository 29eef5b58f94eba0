#pragma once
// Render targets as records: size, depth, format, whether the surface exists,
// and the draws made into it (a camera's render, a blit). Camera renders draw
// no pixels; blits copy them (a shader with a pixel program of its own draws
// through it), so what was blitted into a target can be read back. A lost,
// released or discarded surface reads clear again. Pixels are a byte a
// channel, kept in square tiles made at their first written pixel, so a large
// target costs only the parts drawn into.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/color32.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// The engine's numbering (the game stores 0 and 5).
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Shadowmap = 3, RGB565 = 4, ARGB4444 = 5, ARGB1555 = 6, Default = 7 };

// The pixels a deferred write may reach: [x0, x1) x [y0, y1), rows from the bottom; all of them
// when not told.
struct PixelBox {
  int x0 = INT_MIN, y0 = INT_MIN, x1 = INT_MAX, y1 = INT_MAX;
  bool Meets(int x, int y, int w, int h) const {
    return x < x1 && int64_t{x} + w > x0 && y < y1 && int64_t{y} + h > y0;
  }
};

class RenderTexture final : public Texture {
 public:
  struct Draw {
    std::string what;  // "camera <name>", "blit <source> <material>", "clear"
    int frame = 0;
  };

  // A new render texture owned by the asset store; its surface is made by
  // Create() or by the first draw into it.
  static RenderTexture* Create(int width, int height, int depth = 0,
                               RenderTextureFormat format = RenderTextureFormat::Default);
  // A pooled texture of that description: a released one is handed out again.
  static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default);
  static void ReleaseTemporary(RenderTexture* texture);

  RenderTexture(int width, int height, int depth, RenderTextureFormat format);
  RenderTexture(const RenderTexture&) = default;

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  int antiAliasing = 1;
  bool useMipMap = false;
  // Some devices keep a target upside down; image effects see it by a negative texel height.
  bool storedUpsideDown = false;
  Vector2 texelSize() const {
    return {1.0f / static_cast<float>(width()), (storedUpsideDown ? -1.0f : 1.0f) / static_cast<float>(height())};
  }

  // The surface: made, lost (a device reset), released.
  bool Create();
  bool IsCreated() const { return created_; }
  void Release();
  // Contents are not needed any more: the draws recorded so far are dropped.
  void DiscardContents();
  void MarkRestoreExpected() { ++restore_expected_; }
  int restoreExpectedCount() const { return restore_expected_; }
  // Tests: the surface is lost as on a device reset; IsCreated reads false.
  void SimulateLoss();

  // The target of the draws that name no target, and of ReadPixels.
  static RenderTexture* active();
  static void set_active(RenderTexture* texture);

  // Appends a draw (creating the surface when missing).
  void RecordDraw(std::string what);

  // Surface pixels, rows from the bottom; clear outside and where nothing
  // was written. Writing creates the surface when missing.
  Color SurfacePixel(int x, int y) const;
  void WriteSurfacePixel(int x, int y, Color color);
  void WriteSurfacePixel(int x, int y, Color32 bytes);
  // The pixels from (x, y) rightwards, as WriteSurfacePixel would write them one by one.
  void WriteSurfaceRow(int x, int y, std::span<const Color32> row);
  // Moves whenever the surface's pixels may change (a write, a deferred write, a clear or a
  // loss): while it reads the same, what was read of the surface holds.
  uint64_t surfaceVersion() const { return surface_version_; }
  // The same for the block of w x h pixels from (x, y) (rows from the bottom): it moves when what
  // ReadBlock gives of the block may change (the stored pixels change, or a write that may reach
  // the block is handed in), not for a waiting write elsewhere.
  uint64_t BlockVersion(int x, int y, int w, int h) const;
  // The pixels the waiting writes that may reach the block may reach in all (their boxes'
  // bounds; the block itself when none waits): a reader of one block of a cell drawn at once
  // reads the cell for the price of the block.
  PixelBox WaitingReach(int x, int y, int w, int h) const;
  bool surfaceStored() const {
    WriteDeferred();
    return stored_tiles_ > 0;
  }
  // Bytes of pixels held now (tests and memory reports).
  size_t surfaceBytes() const {
    WriteDeferred();
    return stored_tiles_ * kTileSide * kTileSide * sizeof(Color32);
  }

  // A program's pixels made when the surface is next read or written, in the order given:
  // most targets are only shown, never read, and the pass over a source is a blit's cost.
  // `held` is what the write keeps meanwhile (its copy of the source); past kDeferredBytes
  // held, or kDeferredWrites waiting, every waiting write is done at once. A surface
  // lost, released or discarded drops them with its pixels.
  using DeferredWrite = std::function<void(RenderTexture&)>;
  // A waiting write writes through the surface's write calls, reads nothing of its target and
  // keeps nothing of what it made: ReadBlock may do it over one block after another.
  void DeferWrite(DeferredWrite write, size_t held, PixelBox reaches = {});
  size_t deferredWrites() const { return deferred_.size(); }
  // The block of w x h pixels from (x, y) (rows from the bottom) as SurfacePixel would read it,
  // into `out` a row after another: the waiting writes that may reach the block are done over it
  // alone into `out` and stay waiting, nothing is stored, and the surface's version stays. A
  // reader of a few blocks of a surface that is only shown makes none of its pixels.
  void ReadBlock(int x, int y, int w, int h, std::vector<Color32>& out) const;
  // The pixels held now, the waiting writes left waiting: what a reader's own read added.
  size_t storedBytesNow() const { return stored_tiles_ * kTileSide * kTileSide * sizeof(Color32); }
  // Moves each time the waiting writes are done: one who did them tells whether anyone has since.
  uint64_t deferredRuns() const { return deferred_runs_; }
  static constexpr size_t kDeferredBytes = size_t{4} << 20;
  static constexpr size_t kDeferredWrites = 512;
  static constexpr int kTileSide = 64;
  const std::vector<Draw>& draws() const { return draws_; }
  int createCount() const { return create_count_; }

 private:
  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
  bool temporary_free_ = false;
  int create_count_ = 0;
  int restore_expected_ = 0;
  std::vector<Draw> draws_;
  void ClearSurface();
  // Does the waiting writes, oldest first (they write through the surface calls, which find none waiting).
  void WriteDeferred() const {
    if (!deferred_.empty() && !window_) RunDeferred();
  }
  void RunDeferred() const;
  void SurfaceChanged();
  struct Waiting {
    DeferredWrite write;
    PixelBox reaches;
    uint64_t version = 0;  // the surface's version it was handed in at
  };
  mutable std::vector<Waiting> deferred_;
  // While ReadBlock does the waiting writes, they write into its block and nowhere else.
  struct Window {
    int x = 0, y = 0, width = 0, height = 0;
    Color32* pixels = nullptr;
    bool Holds(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    Color32& At(int px, int py) const {
      return pixels[static_cast<size_t>(py - y) * static_cast<size_t>(width) + static_cast<size_t>(px - x)];
    }
  };
  mutable const Window* window_ = nullptr;
  // The deferred writes running: they were counted as changes when they were handed in.
  mutable bool running_deferred_ = false;
  mutable uint64_t deferred_runs_ = 0;
  uint64_t surface_version_ = 1;
  // The version the stored pixels last changed at (the waiting writes' own not counted until done).
  mutable uint64_t stored_version_ = 1;
  size_t deferred_bytes_ = 0;
  // Tiles row by row from the bottom; an empty tile reads clear.
  std::vector<std::vector<Color32>> tiles_;
  size_t stored_tiles_ = 0;
};

}  // namespace engine
