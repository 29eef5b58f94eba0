/*
 * Keeps small record files beside the pictures of a folder tree, each computed from its picture's
 * bytes. RecordFolder first walks the tree and gathers paths, then hands each picture to
 * RecordPicture, and last removes the records left without a picture. How a record is checked and
 * made sits in the entries built by Kinds, so RecordPicture treats them all alike, and one Summary
 * passed along counts the outcomes. RecordOf and ThumbRecordOf make a single record in memory and
 * touch no file.
 */
#include "tools/opacity-masks/opacity_masks.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <system_error>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/opacity_file.h"
#include "engine/picture_thumb.h"
#include "engine/texture.h"

namespace opacity_masks {
namespace fs = std::filesystem;

// Goes by the name alone, so "photo.JPG" counts whatever it holds; the bytes are judged later by
// LoadWaiting.
bool IsPicture(const fs::path& path) {
  std::string ext = path.extension().string();
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

namespace {

// The bytes loaded as a texture loads a picture's file; false when it keeps no file to decode.
bool LoadWaiting(engine::Texture2D& texture, std::string_view picture) {
  texture.LoadImage(engine::DecodeImageLater(std::string(picture)));
  return texture.decodePending();
}

// A kind of record beside a picture: its suffix, whether an old one is of the picture as it
// is, and the one made of it now.
struct Kind {
  std::string_view suffix;
  // Uses the texture only for its width and height; the mask or thumb is taken from it in make.
  std::function<bool(std::string_view old, std::string_view picture, const engine::Texture2D& texture)> current;
  std::function<std::string(std::string_view picture, const engine::Texture2D& texture)> make;
};

// The lambdas outlive this call, so they capture alpha and the side by value.
std::vector<Kind> Kinds(uint8_t alpha, int thumbSide) {
  std::vector<Kind> kinds;
  kinds.push_back({engine::kOpacityFileSuffix,
                   [alpha](std::string_view old, std::string_view picture, const engine::Texture2D& t) {
                     // Any result other than Read counts as out of date, so a damaged record is
                     // simply made again.
                     return engine::ReadOpacityFile(old, picture, alpha, t.width(), t.height()).read ==
                            engine::RecordRead::Read;
                   },
                   [alpha](std::string_view picture, const engine::Texture2D& t) {
                     return engine::WriteOpacityFile(t.ReadAlphaMask(alpha), alpha, picture);
                   }});
  if (thumbSide > 0)
    kinds.push_back({engine::kThumbFileSuffix,
                     [thumbSide](std::string_view old, std::string_view picture, const engine::Texture2D& t) {
                       return engine::ReadThumbFile(old, picture, thumbSide, t.width(), t.height()).read ==
                              engine::RecordRead::Read;
                     },
                     [thumbSide](std::string_view picture, const engine::Texture2D& t) {
                       return engine::WriteThumbFile(engine::MakePictureThumb(t, thumbSide), thumbSide, picture);
                     }});
  return kinds;
}

bool IsRecord(const fs::path& path) {
  const fs::path ext = path.extension();
  return ext == engine::kOpacityFileSuffix || ext == engine::kThumbFileSuffix;
}

fs::path RecordPath(const fs::path& picture, std::string_view suffix) {
  fs::path record = picture;
  // Appended, not replaced: "ui.png" gives "ui.png.opacity", which keeps it apart from the record
  // of "ui.jpg" and lets RecordFolder get the picture's name back by dropping the last extension.
  record += std::string(suffix);
  return record;
}

void Remove(const fs::path& record, Summary& summary) {
  std::error_code ec;
  // A file that was not there gives false without an error and counts as nothing, so callers need
  // not check that a record exists.
  if (fs::remove(record, ec)) {
    ++summary.removed;
  } else if (ec) {
    engine::Debug::LogError("opacity-masks: cannot remove " + record.string() + ": " + ec.message());
    ++summary.failed;
  }
}

void RecordPicture(const fs::path& path, const std::vector<Kind>& kinds, Summary& summary) {
  const std::optional<std::string> picture = engine::ReadWholeFile(path);
  if (!picture) {
    engine::Debug::LogError("opacity-masks: cannot read " + path.string());
    ++summary.failed;
    // Leaves the old records in place and counts one failure, however many kinds there are.
    return;
  }
  // A texture of these bytes keeps no file: no record can answer for it.
  engine::Texture2D texture(0, 0);
  const bool waiting = LoadWaiting(texture, *picture);
  for (const Kind& kind : kinds) {
    const fs::path record = RecordPath(path, kind.suffix);
    if (!waiting) {
      Remove(record, summary);
      continue;
    }
    // A missing record reads as no value and goes on to be written.
    if (const std::optional<std::string> old = engine::ReadWholeFile(record); old && kind.current(*old, *picture, texture)) {
      ++summary.current;
      continue;
    }
    if (engine::WriteFileAtomically(record, kind.make(*picture, texture))) {
      ++summary.written;
    } else {
      ++summary.failed;
    }
  }
}

}  // namespace

std::optional<std::string> RecordOf(std::string_view picture, uint8_t alpha) {
  engine::Texture2D texture(0, 0);
  if (!LoadWaiting(texture, picture)) return std::nullopt;
  // Has to match what the opacity kind in Kinds writes, or the record made here would differ from
  // the file in the folder.
  return engine::WriteOpacityFile(texture.ReadAlphaMask(alpha), alpha, picture);
}

std::optional<std::string> ThumbRecordOf(std::string_view picture, int side) {
  engine::Texture2D texture(0, 0);
  if (!LoadWaiting(texture, picture)) return std::nullopt;
  return engine::WriteThumbFile(engine::MakePictureThumb(texture, side), side, picture);
}

Summary RecordFolder(const fs::path& folder, uint8_t alpha, int thumbSide) {
  Summary summary;
  // Gathered before anything is written or removed, so the walk never runs over a folder this run
  // is changing.
  std::vector<fs::path> pictures, records;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (IsPicture(it->path())) pictures.push_back(it->path());
    else if (IsRecord(it->path())) records.push_back(it->path());
  }
  // A folder that cannot be opened also ends here, since the loop does not start once ec is set.
  // No record has been touched yet.
  if (ec) {
    engine::Debug::LogError("opacity-masks: cannot walk " + folder.string() + ": " + ec.message());
    ++summary.failed;
    return summary;
  }
  // Directory order is unspecified; sorting gives every run the same order of work and of log
  // lines.
  std::sort(pictures.begin(), pictures.end());
  const std::vector<Kind> kinds = Kinds(alpha, thumbSide);
  for (const fs::path& picture : pictures) RecordPicture(picture, kinds, summary);
  for (const fs::path& record : records) {
    fs::path picture = record;
    // "gone.png.opacity" becomes "gone.png", the picture to look for; "a.txt.opacity" becomes
    // "a.txt", which is no picture, so its record goes.
    picture.replace_extension();
    // Thumbs are kept only where they are asked for.
    const bool asked = record.extension() == engine::kOpacityFileSuffix || thumbSide > 0;
    if (!asked || !IsPicture(picture) || !fs::is_regular_file(picture, ec)) Remove(record, summary);
  }
  return summary;
}

}  // namespace opacity_masks
