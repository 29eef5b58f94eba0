#include "engine/opacity_file.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "codec/png_files_test_support.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "engine/texture.h"

namespace engine {
namespace {

constexpr int kW = 70, kH = 12;  // two words a row, the second cut short

// A picture clear in a disc, at alphas about 200 elsewhere.
std::string Picture(uint8_t outside) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool inside = (x - 30) * (x - 30) + (y - 6) * (y - 6) < 25;
      rgba.insert(rgba.end(), {10, 20, 30, inside ? uint8_t(0) : static_cast<uint8_t>(outside + (x % 3))});
    }
  return codec::WritePng(codec::PngFile{.width = kW, .height = kH, .samples = rgba});
}

// Another mask than the picture's: what a record answers is seen to be the record's.
AlphaMask Checkers() {
  AlphaMask mask(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if ((x + y) % 2) mask.Set(x, y);
  return mask;
}

std::vector<bool> Bits(const AlphaMask& mask) {
  std::vector<bool> bits;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) bits.push_back(mask.Get(x, y));
  return bits;
}

uint32_t Crc(std::string_view bytes) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A record whose rows are replaced, their crc32 made to match, so that only their runs are wrong.
std::string WithRows(std::string record, std::string rows) {
  record.resize(32);
  const uint32_t crc = Crc(rows);
  for (int i = 0; i < 4; ++i) record[28 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
  return record + rows;
}

TEST(OpacityFileTest, ATextureOfAFileAnswersFromTheRecordBesideItOnlyWhenItIsOfItsBytes) {
  const std::string picture = Picture(200);
  ASSERT_FALSE(picture.empty());
  Texture2D plain(0, 0);
  ASSERT_TRUE(plain.LoadImage(picture));
  const std::vector<bool> decoded = Bits(plain.ReadAlphaMask(201));
  const std::string own = WriteOpacityFile(Checkers(), 201, picture);
  std::string flipped = own;
  flipped[40] ^= 0x10;
  std::string rows;
  for (int y = 0; y < kH; ++y) rows += std::string{char(kW - 1)};  // a pixel short each row
  std::string version = own;
  version[4] = 2;

  struct Row {
    const char* name;
    std::optional<std::string> record;  // none: no file beside the picture
    bool fromRecord;
    LogType logged = LogType::Log;  // Log: nothing logged
  } rows_[] = {
      {"no record", std::nullopt, false},
      {"a record of its bytes", own, true},
      {"a record at another alpha", WriteOpacityFile(Checkers(), 230, picture), false},
      {"a record of the picture as it was", WriteOpacityFile(Checkers(), 201, Picture(180)), false, LogType::Warning},
      {"a record of another size", WriteOpacityFile(AlphaMask(kW, kH + 1), 201, picture), false, LogType::Warning},
      {"a record cut in its header", own.substr(0, 20), false, LogType::Error},
      {"a record cut in its rows", own.substr(0, own.size() - 3), false, LogType::Error},
      {"a record with a byte past its rows", own + "x", false, LogType::Error},
      {"a record with a row byte changed", flipped, false, LogType::Error},
      {"a record whose rows do not add up", WithRows(own, rows), false, LogType::Error},
      {"a record of a later version", version, false, LogType::Error},
      {"not a record", std::string(64, 'q'), false, LogType::Error},
      {"an empty file", std::string(), false, LogType::Error},
  };
  for (const Row& r : rows_) {
    SCOPED_TRACE(r.name);
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "atlas.png";
    ASSERT_TRUE(WriteFileAtomically(path, picture));
    if (r.record) {
      ASSERT_TRUE(WriteFileAtomically(folder.path() / "atlas.png.opacity", *r.record));
    }
    Texture2D t(0, 0);
    ASSERT_TRUE(t.LoadImage(DecodeImageLater(*ReadWholeFile(path), path.string())));
    LogCapture log;
    for (int read = 0; read < 2; ++read) {
      const AlphaMask mask = t.ReadAlphaMask(201);
      EXPECT_EQ(Bits(mask), r.fromRecord ? Bits(Checkers()) : decoded) << "read " << read;
      EXPECT_TRUE(t.decodePending());
    }
    // Logged once, naming the record, however often the texture is asked.
    const int expected = r.logged == LogType::Log ? 0 : 1;
    EXPECT_EQ(static_cast<int>(log.entries().size()), expected);
    if (expected) {
      EXPECT_EQ(log.Count(r.logged), 1);
      EXPECT_TRUE(log.Contains(r.logged, "atlas.png.opacity"));
    }
  }
}

// Decoded pixels or pixels set are the texture's own: a record beside its file no longer answers.
TEST(OpacityFileTest, ATextureWhosePixelsAreHeldAnswersFromThem) {
  const std::string picture = Picture(200);
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "atlas.png";
  ASSERT_TRUE(WriteFileAtomically(path, picture));
  ASSERT_TRUE(WriteFileAtomically(folder.path() / "atlas.png.opacity", WriteOpacityFile(Checkers(), 1, picture)));
  Texture2D t(0, 0);
  ASSERT_TRUE(t.LoadImage(DecodeImageLater(picture, path.string())));
  EXPECT_EQ(Bits(t.ReadAlphaMask(1)), Bits(Checkers()));
  t.SetPixel(0, 0, Color::clear());
  Texture2D plain(0, 0);
  ASSERT_TRUE(plain.LoadImage(picture));
  std::vector<bool> expected = Bits(plain.ReadAlphaMask(1));
  expected[0] = false;
  EXPECT_EQ(Bits(t.ReadAlphaMask(1)), expected);
}

// Whole rows and every run length about a word's edge come back as they were written.
TEST(OpacityFileTest, RunsOfEveryLengthComeBackAsWritten) {
  for (int w : {0, 1, 63, 64, 65, 200}) {
    SCOPED_TRACE(w);
    AlphaMask mask(w, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < w; ++x)
        if ((x / (y + 1)) % 2 == (y % 2)) mask.Set(x, y);
    const std::string picture = "any bytes";
    const OpacityFile read = ReadOpacityFile(WriteOpacityFile(mask, 9, picture), picture, 9, w, 9);
    ASSERT_EQ(read.read, RecordRead::Read) << read.problem;
    EXPECT_EQ(Bits(read.value), Bits(mask));
    EXPECT_EQ(read.value.Count(0, 0, w, 9), mask.Count(0, 0, w, 9));
  }
}

}  // namespace
}  // namespace engine
