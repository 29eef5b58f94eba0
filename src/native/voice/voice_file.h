#pragma once
// Voice message files: Speex narrowband in Ogg (a header packet, a comment
// packet, then one packet per 20 ms frame). The writer takes captured PCM
// (8000 Hz, 16-bit, mono), cuts it into 320-byte frames and encodes them on
// its own thread, which writes the file whole (temporary file, then rename)
// once input ends, so a reader never finds a part of one; the reader
// decodes a file chunk by chunk on its own thread into the playback queue.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace native {

inline constexpr size_t kPcmChunk = 320;  // one frame of 160 samples

// The 80-byte header packet and the comment packet as the writer puts them.
std::string SpeexHeaderPacket();
std::string SpeexCommentPacket(const std::string& vendor);

class Encapsulator {
 public:
  explicit Encapsulator(std::string path);
  ~Encapsulator();
  Encapsulator(const Encapsulator&) = delete;
  Encapsulator& operator=(const Encapsulator&) = delete;

  // Reuse for the next recording: the previous one's encoding ends first.
  void resetWithFileName(std::string path);
  // Makes the two header pages at once and starts the encoding thread.
  void prepareForEncapsulating();
  // From the capture thread; ignored unless input is expected.
  void inputPCMDataFromBuffer(const uint8_t* bytes, size_t size);
  // Input has ended; with `cancel` the file is abandoned (no last page, no completion).
  void stopEncapsulating(bool cancel);
  // Told on the encoding thread once the whole file is in place (not when cancelled or not written).
  void SetOnOver(std::function<void()> onOver);
  // Waits for the encoding thread.
  void Join();

  const std::string& fileName() const { return path_; }
  uint64_t packets() const { return packets_.load(); }
  uint64_t lastGranule() const { return granule_.load(); }

 private:
  void Encode(std::string path, int serial);

  std::string path_;
  std::mutex mutex_;  // guards the input store
  std::condition_variable more_;
  std::string temp_;
  std::deque<std::string> chunks_;
  bool moreInput_ = false;
  bool cancelled_ = false;
  std::function<void()> onOver_;
  std::thread thread_;
  void* stream_ = nullptr;  // the Ogg stream of the recording in progress
  std::string bytes_;       // the file so far: the caller's until the thread starts, then the thread's
  std::atomic<uint64_t> packets_{0};
  std::atomic<uint64_t> granule_{0};
};

// The playback queue fed while the file is still being decoded: four
// buffers of at most 1000 bytes; playback starts once 1000 bytes are in.
class RawAudioDataPlayer {
 public:
  static constexpr size_t kBufferBytes = 1000;
  static constexpr int kBuffers = 4;

  explicit RawAudioDataPlayer(std::function<void()> playingOver) : playingOver_(std::move(playingOver)) {}
  void startPlay();
  void stopPlay();
  void inputNewDataFromBuffer(const uint8_t* bytes, size_t size);
  void setIsDataInputOver(bool over);

 private:
  void readPCMAndPlay(int index);
  void PostOver();
  std::mutex synlock_;
  std::vector<uint8_t> pcm_;
  size_t readed_ = 0;
  std::vector<int> empty_;
  bool inputOver_ = false;
  bool overPosted_ = false;
  bool stopped_ = false;
  std::function<void()> playingOver_;
};

class Decapsulator {
 public:
  // `over` is told once when the file has been played to its end (from the thread that sees it).
  Decapsulator(std::string path, std::function<void()> over);
  ~Decapsulator();
  void play();
  void stopPlaying();

  // Decodes a whole file into PCM as the reader does (tests and tools).
  static std::vector<int16_t> DecodeAll(const std::string& bytes);

 private:
  void Read(std::string bytes);
  std::string path_;
  std::function<void()> over_;
  std::unique_ptr<RawAudioDataPlayer> player_;
  std::atomic<bool> playing_{false};
  std::thread thread_;
};

}  // namespace native
