/*
 * Runs two tables of byte strings, built by the media fixtures, through ReadImageSize and
 * ReadAudioInfo and compares each result with its row. Inputs that must be refused share the table
 * with readable ones, and their turn ends once the null result is checked. Each check prints the
 * row's name, which tells a failing row from the others.
 */
#include "engine/asset_headers.h"

#include <gtest/gtest.h>

#include "engine/media_fixtures_test_support.h"

namespace engine {
namespace {

using namespace media_fixtures;

TEST(AssetHeadersTest, ImageSizesFromHeaders) {
  struct Row {
    const char* name;
    std::string bytes;
    int width;  // 0: not an image
    int height;
  } rows[] = {
      {"png", Png(640, 960), 640, 960},
      {"png 1x1", Png(1, 1), 1, 1},
      {"jpeg baseline", Jpeg(300, 200), 300, 200},
      {"jpeg progressive", Jpeg(1024, 768, 0xC2), 1024, 768},
      {"jpeg with fill bytes", Jpeg(17, 33, 0xC0, true), 17, 33},
      {"jpeg huffman table is no frame", Jpeg(10, 10, 0xC4), 0, 0},
      {"png truncated", Png(640, 960).substr(0, 20), 0, 0},
      {"png zero width", Png(0, 5), 0, 0},
      {"jpeg truncated", Jpeg(300, 200).substr(0, 12), 0, 0},
      {"text", "hello, world", 0, 0},
      {"empty", "", 0, 0},
  };
  for (const auto& row : rows) {
    auto size = ReadImageSize(row.bytes);
    if (row.width == 0) {
      EXPECT_FALSE(size.has_value()) << row.name;
      continue;
    }
    ASSERT_TRUE(size.has_value()) << row.name;
    EXPECT_EQ(size->width, row.width) << row.name;
    EXPECT_EQ(size->height, row.height) << row.name;
    // The expected kind comes from the first three letters of the row's name, so a readable row
    // must be named "png..." exactly when its bytes are a PNG.
    EXPECT_EQ(size->kind, std::string_view(row.name).substr(0, 3) == "png" ? ImageKind::Png : ImageKind::Jpeg)
        << row.name;
  }
}

// In the WAV row cut short, 8000 samples of 2 bytes make 16000 bytes. The cut leaves 8000 of them
// after the 44 header bytes, so 4000 samples at 8000 per second last 0.5 s.
TEST(AssetHeadersTest, SoundLengthsFromHeaders) {
  struct Row {
    const char* name;
    std::string bytes;
    bool readable;
    int channels;
    int frequency;
    int64_t samples;
    float length;
  } rows[] = {
      {"wav stereo 16 bit", Wav(2, 44100, 16, 44100), true, 2, 44100, 44100, 1.0f},
      {"wav mono 8 bit, half a second", Wav(1, 8000, 8, 4000), true, 1, 8000, 4000, 0.5f},
      {"wav with a padded chunk first", Wav(1, 22050, 16, 11025, true), true, 1, 22050, 11025, 0.5f},
      {"wav cut short counts what is there", Wav(1, 8000, 16, 8000).substr(0, 44 + 8000), true, 1, 8000, 4000,
       0.5f},
      {"ogg vorbis", OggVorbis(2, 44100, 88200), true, 2, 44100, 88200, 2.0f},
      {"ogg vorbis, last page cut", OggVorbis(1, 48000, 96000).substr(0, OggVorbis(1, 48000, 96000).size() - 4),
       true, 1, 48000, 48000, 1.0f},
      {"riff but not wave", "RIFF\x04\0\0\0AVI ", false, 0, 0, 0, 0},
      {"ogg without vorbis", OggPage(10, "\x01theora..........................."), false, 0, 0, 0, 0},
      {"mp3 frame", "\xFF\xFB\x90\x64", false, 0, 0, 0, 0},
  };
  for (const auto& row : rows) {
    auto info = ReadAudioInfo(row.bytes);
    // A mismatch here ends the whole test, later rows included, while the EXPECT checks below let
    // the loop go on.
    ASSERT_EQ(info.has_value(), row.readable) << row.name;
    if (!info) continue;
    EXPECT_EQ(info->channels, row.channels) << row.name;
    EXPECT_EQ(info->frequency, row.frequency) << row.name;
    EXPECT_EQ(info->samples, row.samples) << row.name;
    EXPECT_FLOAT_EQ(info->length(), row.length) << row.name;
  }
}

}  // namespace
}  // namespace engine
