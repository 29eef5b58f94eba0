/*
 * Keeps a render target's pixels in memory as square tiles made on first use, beside a pool of
 * temporary targets and one active target. Drawing can hand in writes that wait in order until a
 * pixel is read or written directly, or until too many or too large ones have gathered. ReadBlock
 * instead plays the waiting writes into the caller's buffer through a window and leaves them
 * waiting. Version numbers rise with changes, so a caller can tell whether a block may differ from
 * what it last read.
 */
#include "engine/render_texture.h"

#include <algorithm>
#include <cstdint>

#include "engine/drawn_changes.h"
#include "engine/time.h"

namespace engine {
namespace {

Ref<RenderTexture>& Active() {
  static Ref<RenderTexture> active;
  return active;
}

std::vector<Ref<RenderTexture>>& Pool() {
  static std::vector<Ref<RenderTexture>> pool;
  return pool;
}

}  // namespace

RenderTexture* RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format) {
  return Assets::Create<RenderTexture>(width, height, depth, format);
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(std::string(), std::max(width, 0), std::max(height, 0)), depth_(depth), format_(format) {}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  auto& pool = Pool();
  // Entries whose texture is gone are dropped first, since the loop below uses each one without a
  // null check.
  std::erase_if(pool, [](const Ref<RenderTexture>& r) { return !r; });
  for (auto& r : pool) {
    RenderTexture* t = r.get();
    if (t->temporary_free_ && t->width() == width && t->height() == height && t->depth_ == depth &&
        t->format_ == format) {
      // A reused texture comes back with the pixels and draws it last held; nothing here clears
      // them.
      t->temporary_free_ = false;
      return t;
    }
  }
  RenderTexture* t = Create(width, height, depth, format);
  t->set_name("TempBuffer " + std::to_string(pool.size() + 1));
  pool.emplace_back(t);
  return t;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (!texture) return;
  // Only marks the texture free for the next matching request; one that isn't in the pool is left
  // as it was.
  for (auto& r : Pool())
    if (r.get() == texture) texture->temporary_free_ = true;
}

bool RenderTexture::Create() {
  // Counts only the step from not created to created, so repeated calls add nothing until Release
  // or SimulateLoss.
  if (!created_) {
    created_ = true;
    ++create_count_;
  }
  return true;
}

void RenderTexture::Release() {
  created_ = false;
  draws_.clear();
  ClearSurface();
  // A released target doesn't stay the active one, whereas SimulateLoss leaves it active.
  if (Active().get() == this) Active() = nullptr;
}

void RenderTexture::DiscardContents() {
  draws_.clear();
  ClearSurface();
}

void RenderTexture::SimulateLoss() {
  created_ = false;
  draws_.clear();
  ClearSurface();
}

void RenderTexture::SurfaceChanged() {
  // Queued writes got their version in DeferWrite, so counting them again as they run would make
  // an unchanged picture look new.
  if (running_deferred_) return;
  stored_version_ = ++surface_version_;
  NoteDrawnChange();
}

void RenderTexture::ClearSurface() {
  SurfaceChanged();
  // Waiting writes are dropped without running, as the clear would wipe out what they draw.
  deferred_.clear();
  deferred_bytes_ = 0;
  tiles_.clear();
  tiles_.shrink_to_fit();
  stored_tiles_ = 0;
}

namespace {

constexpr int kSide = RenderTexture::kTileSide;
int TilesAcross(int pixels) { return (pixels + kSide - 1) / kSide; }
size_t TileIndex(int x, int y, int width) {
  return static_cast<size_t>(y / kSide) * static_cast<size_t>(TilesAcross(width)) + static_cast<size_t>(x / kSide);
}
size_t InTile(int x, int y) { return static_cast<size_t>(y % kSide) * kSide + static_cast<size_t>(x % kSide); }

}  // namespace

// `reaches` has to cover every pixel the write changes: ReadBlock and BlockVersion pass over a
// waiting write whose box misses their block.
void RenderTexture::DeferWrite(DeferredWrite write, size_t held, PixelBox reaches) {
  if (!write) return;
  deferred_bytes_ += held;
  if (!running_deferred_) {
    ++surface_version_;
    NoteDrawnChange();
  }
  deferred_.push_back({std::move(write), reaches, surface_version_});
  if (deferred_.size() >= kDeferredWrites || deferred_bytes_ >= kDeferredBytes) WriteDeferred();
}

void RenderTexture::RunDeferred() const {
  // Taken first: each write reaches the surface through calls that look for waiting ones.
  std::vector<Waiting> writes = std::move(deferred_);
  // A moved-from vector has no promised contents, so it is emptied before writes handed in during
  // the run can join it.
  deferred_.clear();
  // Only the surface's pixels change, which every const read reads through this call.
  auto* self = const_cast<RenderTexture*>(this);
  self->deferred_bytes_ = 0;
  ++deferred_runs_;
  running_deferred_ = true;
  for (Waiting& w : writes) {
    w.write(*self);
    // What it wrote is stored now.
    stored_version_ = std::max(stored_version_, w.version);
  }
  running_deferred_ = false;
}

// With stored version 4 and one waiting write of version 5, a block the write reaches gives 5 and
// one it misses still gives 4.
uint64_t RenderTexture::BlockVersion(int x, int y, int w, int h) const {
  uint64_t version = stored_version_;
  for (const Waiting& waiting : deferred_)
    if (waiting.reaches.Meets(x, y, w, h)) version = std::max(version, waiting.version);
  return version;
}

// Grows the block over the waiting writes that meet it: 0,0 to 10,10 with one reaching 5,5 to
// 20,20 gives 0,0 to 20,20. Writes that meet only the grown part are not followed.
PixelBox RenderTexture::WaitingReach(int x, int y, int w, int h) const {
  PixelBox all{x, y, x + w, y + h};
  for (const Waiting& waiting : deferred_)
    if (waiting.reaches.Meets(x, y, w, h)) {
      all.x0 = std::min(all.x0, waiting.reaches.x0);
      all.y0 = std::min(all.y0, waiting.reaches.y0);
      all.x1 = std::max(all.x1, waiting.reaches.x1);
      all.y1 = std::max(all.y1, waiting.reaches.y1);
    }
  return all;
}

void RenderTexture::ReadBlock(int x, int y, int w, int h, std::vector<Color32>& out) const {
  out.assign(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)), Color32{});
  if (w <= 0 || h <= 0 || window_) return;
  // What is stored first, clear outside the surface and where no tile was made.
  if (stored_tiles_ > 0) {
    for (int py = std::max(y, 0); py < std::min(y + h, height()); ++py)
      for (int px = std::max(x, 0); px < std::min(x + w, width()); ++px) {
        const std::vector<Color32>& tile = tiles_[TileIndex(px, py, width())];
        if (!tile.empty())
          out[static_cast<size_t>(py - y) * static_cast<size_t>(w) + static_cast<size_t>(px - x)] = tile[InTile(px, py)];
      }
  }
  if (deferred_.empty()) return;
  const Window window{x, y, w, h, out.data()};
  // While this is set, surface writes land in `out` or are dropped, so they change neither the
  // tiles nor the versions.
  window_ = &window;
  auto* self = const_cast<RenderTexture*>(this);
  // A write handed in meanwhile (none should be) would wait after these.
  for (const Waiting& waiting : deferred_)
    if (waiting.reaches.Meets(x, y, w, h)) waiting.write(*self);
  window_ = nullptr;
}

Color RenderTexture::SurfacePixel(int x, int y) const {
  // Lets a write that blends see what the ones before it put in the block.
  if (window_ && window_->Holds(x, y)) return window_->At(x, y).ToColor();
  WriteDeferred();
  if (stored_tiles_ == 0 || x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear();
  const std::vector<Color32>& tile = tiles_[TileIndex(x, y, width())];
  return tile.empty() ? Color::clear() : tile[InTile(x, y)].ToColor();
}

void RenderTexture::WriteSurfacePixel(int x, int y, Color color) { WriteSurfacePixel(x, y, Color32::FromColor(color)); }

void RenderTexture::WriteSurfacePixel(int x, int y, Color32 bytes) {
  if (window_) {
    if (window_->Holds(x, y) && x >= 0 && y >= 0 && x < width() && y < height()) window_->At(x, y) = bytes;
    return;
  }
  // Older writes go first, or they would later run over this pixel.
  WriteDeferred();
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  SurfaceChanged();
  Create();
  if (tiles_.empty()) {
    // Missing tiles already read as clear, so a clear pixel needs no memory.
    if (bytes == Color32{}) return;
    tiles_.resize(static_cast<size_t>(TilesAcross(width())) * static_cast<size_t>(TilesAcross(height())));
  }
  std::vector<Color32>& tile = tiles_[TileIndex(x, y, width())];
  if (tile.empty()) {
    if (bytes == Color32{}) return;  // clear onto clear
    tile.assign(static_cast<size_t>(kSide) * kSide, Color32{});
    ++stored_tiles_;
  }
  tile[InTile(x, y)] = bytes;
}

void RenderTexture::WriteSurfaceRow(int x, int y, std::span<const Color32> row) {
  if (window_) {
    // Only what lies on the target, as below.
    if (y < std::max(window_->y, 0) || y >= std::min(window_->y + window_->height, height())) return;
    const int64_t from = std::max<int64_t>({window_->x, x, 0});
    const int64_t end = std::min<int64_t>({int64_t{window_->x} + window_->width, int64_t{x} + static_cast<int64_t>(row.size()),
                                           int64_t{width()}});
    for (int64_t px = from; px < end; ++px)
      window_->At(static_cast<int>(px), y) = row[static_cast<size_t>(px - x)];
    return;
  }
  WriteDeferred();
  if (y < 0 || y >= height()) return;
  SurfaceChanged();
  // Only what lies on the target: a start to the left skips as many pixels.
  size_t from = x < 0 ? std::min(row.size(), static_cast<size_t>(-static_cast<int64_t>(x))) : 0;
  // A row of 10 at x = -3 on a width of 5 has from 3 and end 8, so entries 3 to 7 land on pixels 0
  // to 4.
  const size_t end = std::min(row.size(), from + static_cast<size_t>(std::max(0, width() - std::max(x, 0))));
  if (from >= end) return;
  Create();
  auto clear = [](std::span<const Color32> part) {
    return std::all_of(part.begin(), part.end(), [](Color32 c) { return c == Color32{}; });
  };
  if (tiles_.empty()) {
    if (clear(row.subspan(from, end - from))) return;
    tiles_.resize(static_cast<size_t>(TilesAcross(width())) * static_cast<size_t>(TilesAcross(height())));
  }
  // Tile by tile: each stretch of the row within one tile is one copy.
  while (from < end) {
    const int at = x + static_cast<int>(from);
    const size_t part = std::min(end - from, static_cast<size_t>(kSide - at % kSide));
    const std::span<const Color32> pixels = row.subspan(from, part);
    std::vector<Color32>& tile = tiles_[TileIndex(at, y, width())];
    // A clear stretch makes no new tile, but over an existing one it is still copied, since it
    // erases what was there.
    if (tile.empty() && !clear(pixels)) {
      tile.assign(static_cast<size_t>(kSide) * kSide, Color32{});
      ++stored_tiles_;
    }
    if (!tile.empty())
      std::copy(pixels.begin(), pixels.end(), tile.begin() + static_cast<std::ptrdiff_t>(InTile(at, y)));
    from += part;
  }
}

RenderTexture* RenderTexture::active() { return Active().get(); }
void RenderTexture::set_active(RenderTexture* texture) { Active() = texture; }

void RenderTexture::RecordDraw(std::string what) {
  // Drawing brings a released target back. The list then grows until Release, DiscardContents or
  // SimulateLoss empties it.
  Create();
  draws_.push_back({std::move(what), Time::frameCount()});
}

}  // namespace engine
