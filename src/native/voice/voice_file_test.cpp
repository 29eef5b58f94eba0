// The voice file format: what the writer puts in the file (checked by the
// speex tools' decoder), and what the reader makes of files, its own and the
// tools' encoder's.
#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/atomic_file.h"
#include "native/voice/voice_file.h"

namespace native {
namespace {

namespace fs = std::filesystem;

std::string Pcm(size_t bytes) {
  std::string out;
  for (size_t i = 0; i * 2 + 1 < bytes; ++i) {
    const auto v = static_cast<int16_t>(6000 * std::sin(2 * 3.14159265 * 300 * i / 8000.0) + 2000 * std::sin(i * 0.37));
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  out.resize(bytes, '\0');
  return out;
}

struct Page {
  std::string body;
  int64_t granule;
  bool bos, eos;
};

std::vector<Page> Pages(const std::string& file) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
  std::copy(file.begin(), file.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(file.size()));
  std::vector<Page> pages;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1)
    pages.push_back({std::string(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len)),
                     ogg_page_granulepos(&page), ogg_page_bos(&page) != 0, ogg_page_eos(&page) != 0});
  ogg_sync_clear(&sync);
  return pages;
}

class VoiceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("native_voice_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    engine::FlushFileWrites();  // a log write still on its way would make the folder again
    fs::remove_all(dir_);
  }
  // Writes `pcm` fed in pieces of `piece` bytes; returns the file and whether the completion came.
  std::string Write(const std::string& pcm, size_t piece, bool cancel, int* completions, uint64_t* packets = nullptr) {
    const std::string path = (dir_ / "voice").string();
    Encapsulator writer(path);
    writer.SetOnOver([completions] { ++*completions; });
    writer.prepareForEncapsulating();
    for (size_t at = 0; at < pcm.size(); at += piece)
      writer.inputPCMDataFromBuffer(reinterpret_cast<const uint8_t*>(pcm.data()) + at, std::min(piece, pcm.size() - at));
    writer.stopEncapsulating(false);
    if (cancel) writer.stopEncapsulating(true);
    writer.Join();
    if (packets) *packets = writer.packets();
    return engine::ReadWholeFile(path).value_or("");
  }
  fs::path dir_;
};

TEST_F(VoiceFileTest, TheWritersFileDecodesWithTheSpeexToolsWithinOneFrame) {
  const size_t bytes = 3 * 16000 + 100;  // three seconds and a remainder under a frame
  int completions = 0;
  uint64_t packets = 0;
  const std::string file = Write(Pcm(bytes), 777, false, &completions, &packets);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(packets, bytes / 320);
  const std::vector<Page> pages = Pages(file);
  ASSERT_GE(pages.size(), 3u);
  // The header page: the library's version text masked, every other byte as written.
  ASSERT_EQ(pages[0].body.size(), 80u);
  EXPECT_TRUE(pages[0].bos);
  EXPECT_EQ(pages[0].granule, 0);
  std::string header = pages[0].body;
  EXPECT_EQ(header.substr(0, 8), "Speex   ");
  header.replace(8, 20, 20, '*');
  const int32_t fields[] = {1, 80, 8000, 0, 4, 1, -1, 160, 1, 1, 0, 0, 0};
  std::string expected = std::string("Speex   ") + std::string(20, '*');
  for (int32_t v : fields)
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  EXPECT_EQ(header, expected);
  // The comment page: length, vendor, no comments.
  const std::string& comment = pages[1].body;
  ASSERT_GE(comment.size(), 8u);
  const uint32_t length = static_cast<uint8_t>(comment[0]) | static_cast<uint8_t>(comment[1]) << 8;
  EXPECT_EQ(comment.size(), length + 8u);
  EXPECT_EQ(pages[1].granule, 0);
  // Granules count 160 per packet; no page ends the stream.
  int64_t last = 0;
  for (size_t i = 2; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].granule % 160, 0);
    EXPECT_GT(pages[i].granule, last);
    EXPECT_FALSE(pages[i].eos);
    last = pages[i].granule;
  }
  EXPECT_EQ(last, static_cast<int64_t>(160 * packets));

  const fs::path spx = dir_ / "voice.spx", wav = dir_ / "voice.wav";
  fs::copy_file(dir_ / "voice", spx);
  ASSERT_EQ(std::system(("speexdec " + spx.string() + " " + wav.string() + " >/dev/null 2>&1").c_str()), 0);
  const auto decodedSamples = static_cast<int64_t>((fs::file_size(wav) - 44) / 2);
  EXPECT_LE(std::llabs(decodedSamples - static_cast<int64_t>(bytes / 2)), 160) << "within one frame of the input";
  // Our reader reads it whole.
  EXPECT_EQ(Decapsulator::DecodeAll(file).size(), packets * 160);
}

TEST_F(VoiceFileTest, ShortInputAndCancelledRecordings) {
  int completions = 0;
  const std::string tiny = Write(Pcm(319), 319, false, &completions);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Pages(tiny).size(), 2u) << "the two header pages only";
  EXPECT_TRUE(Decapsulator::DecodeAll(tiny).empty());
  completions = 0;
  uint64_t packets = 0;
  const std::string cancelled = Write(Pcm(16000 * 4), 8000, true, &completions, &packets);
  EXPECT_EQ(completions, 0) << "no completion for an abandoned file";
  // Chunks queued before the cancel are encoded, but the last page never goes out.
  const std::vector<Page> pages = Pages(cancelled);
  int64_t last = 0;
  for (const Page& p : pages) last = std::max(last, p.granule);
  EXPECT_LT(last, static_cast<int64_t>(160 * packets));
}

// No part of a recording is ever on the disk: an older file of the name goes when the recording
// starts, and the new one is there whole when its end is told, read from the very callback.
TEST_F(VoiceFileTest, ARecordingIsOnTheDiskWholeWhenItsEndIsTold) {
  const fs::path path = dir_ / "voice";
  std::ofstream(path) << "an older recording";
  const std::string pcm = Pcm(16000);
  std::string atTheEnd;
  Encapsulator writer(path.string());
  writer.SetOnOver([&atTheEnd, &path] { atTheEnd = engine::ReadWholeFile(path).value_or(""); });
  writer.prepareForEncapsulating();
  writer.inputPCMDataFromBuffer(reinterpret_cast<const uint8_t*>(pcm.data()), pcm.size() / 2);
  for (int i = 0; i < 500 && fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(fs::exists(path)) << "the older file went, and nothing of this one is there yet";
  writer.inputPCMDataFromBuffer(reinterpret_cast<const uint8_t*>(pcm.data()) + pcm.size() / 2, pcm.size() / 2);
  writer.stopEncapsulating(false);
  writer.Join();
  ASSERT_FALSE(atTheEnd.empty());
  EXPECT_EQ(Decapsulator::DecodeAll(atTheEnd).size(), writer.packets() * 160) << "every packet, when the end is told";
  EXPECT_EQ(engine::ReadWholeFile(path), atTheEnd);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"voice"}) << "no temporary file stays beside it";
}

// A file that cannot be written is logged and its end is not told: there is nothing to send.
TEST_F(VoiceFileTest, ARecordingThatCannotBeWrittenIsNotToldAsEnded) {
  std::ofstream(dir_ / "taken") << "a file where the folder would be";
  int completions = 0;
  Encapsulator writer((dir_ / "taken" / "voice").string());
  writer.SetOnOver([&completions] { ++completions; });
  writer.prepareForEncapsulating();
  const std::string pcm = Pcm(3200);
  writer.inputPCMDataFromBuffer(reinterpret_cast<const uint8_t*>(pcm.data()), pcm.size());
  writer.stopEncapsulating(false);
  writer.Join();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(fs::exists(dir_ / "taken" / "voice"));
}

// The file with the first byte of the second packet of its first audio page set to `mode`
// (the page's checksum made anew, so that the page itself still reads).
std::string WithSecondPacketMode(std::string file, unsigned char mode) {
  size_t at = 0;
  for (int page = 0; at + 27 <= file.size(); ++page) {
    auto* header = reinterpret_cast<unsigned char*>(file.data() + at);
    const int segments = header[26];
    long headerLen = 27 + segments, bodyLen = 0;
    for (int i = 0; i < segments; ++i) bodyLen += header[27 + i];
    if (page == 2 && segments > 1) {
      header[headerLen + header[27]] = mode;  // the first packet is one lacing value long
      ogg_page og{header, headerLen, header + headerLen, bodyLen};
      ogg_page_checksum_set(&og);
      return file;
    }
    at += static_cast<size_t>(headerLen + bodyLen);
  }
  return file;
}

TEST_F(VoiceFileTest, APacketTheDecoderRefusesIsLeftOut) {
  int completions = 0;
  uint64_t packets = 0;
  const std::string file = Write(Pcm(16000), 8000, false, &completions, &packets);
  ASSERT_GT(packets, 2u);
  const std::vector<int16_t> good = Decapsulator::DecodeAll(file);
  ASSERT_EQ(good.size(), packets * 160);
  // A mode byte of 0x60 names no narrowband mode; the decoder refuses the packet.
  const std::vector<int16_t> damaged = Decapsulator::DecodeAll(WithSecondPacketMode(file, 0x60));
  ASSERT_EQ(damaged.size(), (packets - 1) * 160) << "only the refused packet is missing";
  EXPECT_TRUE(std::equal(good.begin(), good.begin() + 160, damaged.begin())) << "the packet before it plays as it was";
}

TEST_F(VoiceFileTest, TheReaderSkipsToTheHeaderReadsToTheEndAndReadsTheToolsFiles) {
  int completions = 0;
  uint64_t packets = 0;
  const std::string file = Write(Pcm(16000), 8000, false, &completions, &packets);
  const size_t frames = packets * 160;
  // A page before the header (the comment page's copy) is skipped.
  const size_t firstPage = 28 + 80;
  const size_t secondEnd = file.find("OggS", firstPage);
  ASSERT_NE(secondEnd, std::string::npos);
  const std::string commentPage = file.substr(firstPage, file.find("OggS", firstPage + 4) - firstPage);
  EXPECT_EQ(Decapsulator::DecodeAll(commentPage + file).size(), frames);
  // A file of exactly 4096 * k bytes is read to its end.
  std::string padded = file + std::string((4096 - file.size() % 4096) % 4096, '\0');
  ASSERT_EQ(padded.size() % 4096, 0u);
  EXPECT_EQ(Decapsulator::DecodeAll(padded).size(), frames);
  // Not a voice file: nothing.
  EXPECT_TRUE(Decapsulator::DecodeAll("<html>404</html>").empty());
  // The speex tools' encoder.
  const fs::path raw = dir_ / "in.raw", spx = dir_ / "tools.spx";
  std::ofstream(raw, std::ios::binary) << Pcm(16000);
  ASSERT_EQ(std::system(("speexenc -n --rate 8000 --16bit --le " + raw.string() + " " + spx.string() + " >/dev/null 2>&1").c_str()), 0);
  const std::vector<int16_t> decoded = Decapsulator::DecodeAll(engine::ReadWholeFile(spx).value_or(""));
  EXPECT_LE(std::llabs(static_cast<int64_t>(decoded.size()) - 8000), 2 * 160);
}

}  // namespace
}  // namespace native
