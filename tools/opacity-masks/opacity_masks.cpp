#include "tools/opacity-masks/opacity_masks.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/opacity_file.h"
#include "engine/texture.h"

namespace opacity_masks {
namespace fs = std::filesystem;

bool IsPicture(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

namespace {

// The bytes loaded as a texture loads a picture's file; false when it keeps no file to decode.
bool LoadWaiting(engine::Texture2D& texture, std::string_view picture) {
  texture.LoadImage(engine::DecodeImageLater(std::string(picture)));
  return texture.decodePending();
}

bool IsRecord(const fs::path& path) { return path.extension() == engine::kOpacityFileSuffix; }

fs::path RecordPath(const fs::path& picture) {
  fs::path record = picture;
  record += std::string(engine::kOpacityFileSuffix);
  return record;
}

void Remove(const fs::path& record, Summary& summary) {
  std::error_code ec;
  if (fs::remove(record, ec)) {
    ++summary.removed;
  } else if (ec) {
    engine::Debug::LogError("opacity-masks: cannot remove " + record.string() + ": " + ec.message());
    ++summary.failed;
  }
}

void RecordPicture(const fs::path& path, uint8_t alpha, Summary& summary) {
  const fs::path record = RecordPath(path);
  const std::optional<std::string> picture = engine::ReadWholeFile(path);
  if (!picture) {
    engine::Debug::LogError("opacity-masks: cannot read " + path.string());
    ++summary.failed;
    return;
  }
  // A texture of these bytes keeps no file: no record can answer for it.
  engine::Texture2D texture(0, 0);
  if (!LoadWaiting(texture, *picture)) {
    Remove(record, summary);
    return;
  }
  if (const std::optional<std::string> old = engine::ReadWholeFile(record)) {
    const engine::OpacityFile read =
        engine::ReadOpacityFile(*old, *picture, alpha, texture.width(), texture.height());
    if (read.read == engine::OpacityRead::Read) {
      ++summary.current;
      return;
    }
  }
  const std::string made = engine::WriteOpacityFile(texture.ReadAlphaMask(alpha), alpha, *picture);
  if (engine::WriteFileAtomically(record, made)) {
    ++summary.written;
  } else {
    ++summary.failed;
  }
}

}  // namespace

std::optional<std::string> RecordOf(std::string_view picture, uint8_t alpha) {
  engine::Texture2D texture(0, 0);
  if (!LoadWaiting(texture, picture)) return std::nullopt;
  return engine::WriteOpacityFile(texture.ReadAlphaMask(alpha), alpha, picture);
}

Summary RecordFolder(const fs::path& folder, uint8_t alpha) {
  Summary summary;
  std::vector<fs::path> pictures, records;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (IsPicture(it->path())) pictures.push_back(it->path());
    else if (IsRecord(it->path())) records.push_back(it->path());
  }
  if (ec) {
    engine::Debug::LogError("opacity-masks: cannot walk " + folder.string() + ": " + ec.message());
    ++summary.failed;
    return summary;
  }
  std::sort(pictures.begin(), pictures.end());
  for (const fs::path& picture : pictures) RecordPicture(picture, alpha, summary);
  for (const fs::path& record : records) {
    fs::path picture = record;
    picture.replace_extension();
    if (!IsPicture(picture) || !fs::is_regular_file(picture, ec)) Remove(record, summary);
  }
  return summary;
}

}  // namespace opacity_masks
