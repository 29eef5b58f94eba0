/*
 * Stores which pixels of a picture are solid at a given alpha as a 32-byte header and run lengths,
 * row by row, and reads them back. The header ties the record to the alpha, the pixel size and the
 * picture's bytes. The reader checks all of that and the rows' checksum before it decodes, and its
 * refusals tell a damaged record from one made for another alpha or picture.
 */
#include "engine/opacity_file.h"

#include <algorithm>
#include <optional>

#include <zlib.h>

namespace engine {

uint32_t Crc32Of(std::string_view bytes) {
  // zlib takes at most a uInt at a time.
  uLong crc = crc32(0L, Z_NULL, 0);
  while (!bytes.empty()) {
    const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
    bytes.remove_prefix(n);
  }
  return static_cast<uint32_t>(crc);
}

void PutLittle(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Does not check the range: the caller must know that `at + bytes` lies within `in`. The cast to
// uint8_t keeps bytes from 0x80 up from being sign-extended over the higher ones.
uint64_t GetLittle(std::string_view in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint64_t{static_cast<uint8_t>(in[at + static_cast<size_t>(i)])} << (8 * i);
  return value;
}

namespace {

constexpr std::string_view kMagic = "OPAQ";
constexpr uint8_t kVersion = 1;
constexpr size_t kHeaderBytes = 32;

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC 0x02.
void PutRun(std::string& out, uint32_t run) {
  while (run >= 0x80) {
    out.push_back(static_cast<char>((run & 0x7f) | 0x80));
    run >>= 7;
  }
  out.push_back(static_cast<char>(run));
}

// A run length from `in` at `at` (moved past it); none when the bytes end first or it
// is longer than a row can be.
std::optional<uint32_t> GetRun(std::string_view in, size_t& at) {
  uint32_t run = 0;
  for (int shift = 0; shift < 32 && at < in.size(); shift += 7) {
    const auto byte = static_cast<uint8_t>(in[at++]);
    run |= static_cast<uint32_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return run;
  }
  return std::nullopt;
}

}  // namespace

std::string WriteOpacityFile(const AlphaMask& mask, uint8_t alpha, std::string_view picture) {
  std::string rows;
  for (int y = 0; y < mask.height(); ++y) {
    // Runs alternate, starting with one that is not solid, so no flag is stored. A row of five
    // with the first two solid gives 0, 2, 3; a row of no pixels gives a single 0.
    bool solid = false;
    uint32_t run = 0;
    for (int x = 0; x < mask.width(); ++x) {
      if (mask.Get(x, y) != solid) {
        PutRun(rows, run);
        solid = !solid;
        run = 0;
      }
      ++run;
    }
    PutRun(rows, run);
  }
  // The reader uses fixed offsets: version at 4, alpha at 5, width at 8, height at 12, picture
  // size at 16, then the checksums at 24 and 28. A change of order or width here must be made
  // there too.
  std::string out(kMagic);
  out.push_back(static_cast<char>(kVersion));
  out.push_back(static_cast<char>(alpha));
  PutLittle(out, 0, 2);
  PutLittle(out, static_cast<uint32_t>(mask.width()), 4);
  PutLittle(out, static_cast<uint32_t>(mask.height()), 4);
  PutLittle(out, picture.size(), 8);
  PutLittle(out, Crc32Of(picture), 4);
  PutLittle(out, Crc32Of(rows), 4);
  return out + rows;
}

OpacityFile ReadOpacityFile(std::string_view file, std::string_view picture, uint8_t alpha, int width, int height) {
  if (file.size() < kHeaderBytes || file.substr(0, kMagic.size()) != kMagic)
    return OpacityFile::Refused(RecordRead::Damaged, "not an opacity file");
  if (static_cast<uint8_t>(file[4]) != kVersion)
    return OpacityFile::Refused(RecordRead::Damaged, "version " + std::to_string(static_cast<uint8_t>(file[4])));
  const auto w = GetLittle(file, 8, 4), h = GetLittle(file, 12, 4);
  if (static_cast<uint8_t>(file[5]) != alpha)
    return OpacityFile::Refused(RecordRead::OtherQuestion, "recorded at alpha " + std::to_string(static_cast<uint8_t>(file[5])));
  if (w != static_cast<uint64_t>(std::max(width, 0)) || h != static_cast<uint64_t>(std::max(height, 0)))
    return OpacityFile::Refused(RecordRead::OtherPicture, "recorded of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
  if (GetLittle(file, 16, 8) != picture.size() || GetLittle(file, 24, 4) != Crc32Of(picture))
    return OpacityFile::Refused(RecordRead::OtherPicture, "recorded of other picture bytes");
  const std::string_view rows = file.substr(kHeaderBytes);
  if (GetLittle(file, 28, 4) != Crc32Of(rows)) return OpacityFile::Refused(RecordRead::Damaged, "its rows are damaged");
  OpacityFile read;
  read.value = AlphaMask(width, height);
  size_t at = 0;
  for (int y = 0; y < height; ++y) {
    bool solid = false;
    // 64 bits wide, so adding any 32-bit run cannot overflow before it is compared with the width.
    int64_t x = 0;
    // Only a row's first run may be of none (a row that starts solid, or one of no pixels).
    for (bool first = true; first || x < width; first = false) {
      const std::optional<uint32_t> run = GetRun(rows, at);
      // A run of 0 later in a row would flip `solid` without moving on, so it is refused; every
      // later run must advance `x`, which bounds the loop by the width.
      if (!run || x + *run > width || (*run == 0 && !first))
        return OpacityFile::Refused(RecordRead::Damaged, "its rows do not add up");
      if (solid) read.value.SetRun(static_cast<int>(x), y, static_cast<int>(*run));
      x += *run;
      solid = !solid;
    }
  }
  if (at != rows.size()) return OpacityFile::Refused(RecordRead::Damaged, "bytes past its last row");
  read.read = RecordRead::Read;
  return read;
}

}  // namespace engine
