/*
 * Turns PCM into an Ogg file held in memory, and such a file back into sound. For writing,
 * prepareForEncapsulating makes the header pages, inputPCMDataFromBuffer queues frames, and Encode
 * drains them on its own thread until stopEncapsulating, then saves the bytes. For reading, play
 * starts the output and a thread on which DecodeChunks hands frames to RawAudioDataPlayer, whose
 * buffers are refilled both by new input and by the output's callback. Each side guards its queue
 * with one mutex and calls its owner back only after releasing it.
 */
#include "native/voice/voice_file.h"

#include <ogg/ogg.h>
#include <speex/speex.h>
#include <speex/speex_header.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/spare_signal_stack.h"
#include "device/audio_devices.h"
#include "native/voice/speex_codec.h"

namespace native {
namespace {

constexpr const char* kVendor = "Encoded with the palace voice writer";

// Lowest byte first, whatever the host's order: 8000 (0x1F40) becomes 40 1F 00 00. The unsigned
// cast makes -1 come out as four FF bytes.
void PutLe32(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

// Gives 0 to 8887. The generator is shared by all recordings, so the lock keeps two starting at
// once from corrupting its state.
int RandomSerial() {
  static std::mutex m;
  static std::mt19937 generator{std::random_device{}()};
  std::lock_guard<std::mutex> lock(m);
  return static_cast<int>(generator() % 8888);
}

void AddPage(std::string& bytes, const ogg_page& page) {
  bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

// 8 + 20 + 13 * 4 = 80 bytes, and DecodeChunks knows the header page by exactly that size. Only
// the two texts come from the library; the numbers are fixed here and must agree with how Encode
// works.
std::string SpeexHeaderPacket() {
  SpeexHeader header;
  speex_init_header(&header, 8000, 1, &speex_nb_mode);
  std::string out(header.speex_string, 8);
  out.append(header.speex_version, 20);
  for (int32_t v : {1, 80, 8000, 0, 4, 1, -1, 160, 1, 1, 0, 0, 0}) PutLe32(out, v);
  return out;
}

std::string SpeexCommentPacket(const std::string& vendor) {
  std::string out;
  PutLe32(out, static_cast<int32_t>(vendor.size()));
  out += vendor;
  PutLe32(out, 0);
  return out;
}

Encapsulator::Encapsulator(std::string path) : path_(std::move(path)) {}

// The thread uses this object's members, so it has to end first. A recording still encoding
// becomes a cancelled one here; call Join beforehand if its completion matters.
Encapsulator::~Encapsulator() {
  stopEncapsulating(true);
  Join();
}

void Encapsulator::SetOnOver(std::function<void()> onOver) {
  std::lock_guard<std::mutex> lock(mutex_);
  onOver_ = std::move(onOver);
}

// Not to be called from the onOver callback, which runs on the very thread being waited for.
void Encapsulator::Join() {
  if (thread_.joinable()) thread_.join();
}

// Input is switched off without cancelling, so the previous recording still encodes its queue and
// tells its end. The lock is let go before Join because Encode needs it to take chunks.
void Encapsulator::resetWithFileName(std::string path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    moreInput_ = false;
  }
  more_.notify_all();
  Join();
  std::lock_guard<std::mutex> lock(mutex_);
  path_ = std::move(path);
  temp_.clear();
  chunks_.clear();
}

// A previous recording must have been stopped already: while moreInput_ is true its thread does
// not end and Join would not return. Only after Join may the stream, bytes_ and counters be
// touched without the lock.
void Encapsulator::prepareForEncapsulating() {
  Join();
  std::string path;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    moreInput_ = true;
    cancelled_ = false;
    temp_.clear();
    chunks_.clear();
    path = path_;
  }
  packets_ = 0;
  granule_ = 0;
  auto* stream = new ogg_stream_state;
  ogg_stream_init(stream, RandomSerial());
  stream_ = stream;
  // The header pages are made at once, before capture starts; the file is written by the encoding thread.
  bytes_.clear();
  std::string header = SpeexHeaderPacket(), comment = SpeexCommentPacket(kVendor);
  int64_t packetNo = 0;
  for (std::string* packet : {&header, &comment}) {
    ogg_packet op{};
    op.packet = reinterpret_cast<unsigned char*>(packet->data());
    op.bytes = static_cast<long>(packet->size());
    op.b_o_s = packet == &header;
    op.granulepos = 0;
    op.packetno = packetNo++;
    // The stream copies the packet, so the local strings may go afterwards. Flushing after each
    // one gives both headers a page of their own, which DecodeChunks relies on when it skips whole
    // pages.
    ogg_stream_packetin(stream, &op);
    ogg_page page;
    while (ogg_stream_flush(stream, &page)) AddPage(bytes_, page);
  }
  thread_ = std::thread([this, path] {
    engine::EnsureSpareSignalStack();
    Encode(path, 0);
  });
}

void Encapsulator::inputPCMDataFromBuffer(const uint8_t* bytes, size_t size) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!moreInput_) return;
    temp_.append(reinterpret_cast<const char*>(bytes), size);
    size_t at = 0;
    // What is left under 320 bytes waits in temp_ for the next call: 777 bytes give two chunks and
    // leave 137, and another 777 make 914, two more chunks with 274 left.
    while (temp_.size() - at >= kPcmChunk) {
      chunks_.push_back(temp_.substr(at, kPcmChunk));
      at += kPcmChunk;
    }
    temp_.erase(0, at);
  }
  more_.notify_all();
}

void Encapsulator::stopEncapsulating(bool cancel) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    moreInput_ = false;
    // A cancel sticks: a later stop without it cannot turn the recording back into a finished one.
    if (!cancelled_) cancelled_ = cancel;
  }
  more_.notify_all();
}

void Encapsulator::Encode(std::string path, int) {
  // An older file of that name is not this recording's, whatever becomes of it.
  std::remove(path.c_str());
  auto* stream = static_cast<ogg_stream_state*>(stream_);
  SpeexCodec codec;
  codec.open(4);
  bool cancelled = false;
  for (;;) {
    std::string chunk;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The queue is looked at before the flags, so chunks already queued are encoded even after a
      // cancel. A remainder in temp_ is never encoded: 319 bytes in all give no audio packet.
      if (chunks_.empty()) {
        if (cancelled_ || !moreInput_) {
          cancelled = cancelled_;
          break;
        }
        more_.wait_for(lock, std::chrono::milliseconds(20));
        continue;
      }
      // Taken out under the lock but encoded outside it, so the capture thread is not held up by
      // the codec.
      chunk = std::move(chunks_.front());
      chunks_.pop_front();
    }
    int16_t samples[SpeexCodec::kFrameSize];
    std::memcpy(samples, chunk.data(), kPcmChunk);
    std::optional<std::string> bits = codec.encode(samples);
    // A frame that fails to encode moves neither counter, so both match the packets really put in
    // the stream.
    if (!bits) continue;
    ogg_packet op{};
    op.packet = reinterpret_cast<unsigned char*>(bits->data());
    op.bytes = static_cast<long>(bits->size());
    // The granule is the sample position at the packet's end: 160 for the first, 320 for the
    // second. Packet numbers start at 2 because the headers took 0 and 1.
    op.granulepos = static_cast<ogg_int64_t>(granule_ += SpeexCodec::kFrameSize);
    op.packetno = static_cast<ogg_int64_t>(2 + packets_++);
    ogg_stream_packetin(stream, &op);
    ogg_page page;
    while (ogg_stream_pageout(stream, &page)) AddPage(bytes_, page);
  }
  codec.close();
  std::function<void()> over;
  // The loop above takes out only pages that are full; the flush brings out the rest. A cancelled
  // recording loses those last packets.
  if (!cancelled) {
    ogg_page page;
    while (ogg_stream_flush(stream, &page)) AddPage(bytes_, page);
  }
  // ogg_stream_clear frees what the stream holds but not the struct itself, hence the delete.
  ogg_stream_clear(stream);
  delete stream;
  stream_ = nullptr;
  // The file is written whole once input ends, beside its place and renamed over it, so no
  // reader sees a part of it; an abandoned one keeps the pages made before it was given up.
  const bool written = engine::WriteFileAtomically(path, bytes_);
  if (!written) engine::Debug::LogWarning("voice: cannot write " + path);
  bytes_.clear();
  bytes_.shrink_to_fit();
  if (!cancelled && written) {
    std::lock_guard<std::mutex> lock(mutex_);
    over = onOver_;
  }
  // Told once the file is in place: an upload right after it finds its bytes.
  if (over) over();
}

// ---- playback ----

void RawAudioDataPlayer::startPlay() {
  {
    // Reset before the output starts, since its callback reads this state.
    std::lock_guard<std::mutex> lock(synlock_);
    inputOver_ = false;
    readed_ = 0;
    empty_.clear();
    stopped_ = false;
    overPosted_ = false;
  }
  if (!device::AudioOutput::Start([this](int index) {
        {
          std::lock_guard<std::mutex> lock(synlock_);
          // An index is listed at most once, so empty_.size() == kBuffers really means that every
          // buffer is free.
          if (std::find(empty_.begin(), empty_.end(), index) == empty_.end()) empty_.push_back(index);
        }
        readPCMAndPlay(index);
      })) {
    // With no output the end is told at once, and overPosted_ keeps it from being told again when
    // decoding finishes.
    PostOver();
    return;
  }
  for (int i = 0; i < kBuffers; ++i) readPCMAndPlay(i);
}

void RawAudioDataPlayer::stopPlay() {
  {
    std::lock_guard<std::mutex> lock(synlock_);
    // Set before the output stops, so a buffer coming back meanwhile is not refilled and PostOver
    // stays silent: a playback stopped by hand tells no end.
    stopped_ = true;
  }
  device::AudioOutput::Stop();
}

void RawAudioDataPlayer::inputNewDataFromBuffer(const uint8_t* bytes, size_t size) {
  int first = -1;
  {
    std::lock_guard<std::mutex> lock(synlock_);
    pcm_.insert(pcm_.end(), bytes, bytes + size);
    if (!empty_.empty()) first = empty_.front();
  }
  // With frames of 320 bytes, three make 960 and nothing goes out; the fourth makes 1280, so one
  // buffer takes 1000 and 280 stay.
  if (first >= 0) readPCMAndPlay(first);
}

// The buffer is parked in empty_ while data is short and more may come, or filled with up to 1000
// bytes. Once input is over a short rest goes out too: 2500 bytes leave as 1000, 1000 and 500.
void RawAudioDataPlayer::readPCMAndPlay(int index) {
  bool over = false;
  {
    std::lock_guard<std::mutex> lock(synlock_);
    if (stopped_) return;
    const size_t available = pcm_.size() - readed_;
    auto put = [&] {
      if (std::find(empty_.begin(), empty_.end(), index) == empty_.end()) empty_.push_back(index);
    };
    if (available < kBufferBytes && !inputOver_) {
      put();
      return;
    }
    if (available > 0) {
      empty_.erase(std::remove(empty_.begin(), empty_.end(), index), empty_.end());
      const size_t n = std::min(available, kBufferBytes);
      device::AudioOutput::Enqueue(index, pcm_.data() + readed_, n);
      readed_ += n;
      return;
    }
    put();
    // Queued buffers may still be sounding, so the end comes only when the last of them is back.
    over = empty_.size() == kBuffers;
  }
  if (over) PostOver();
}

void RawAudioDataPlayer::setIsDataInputOver(bool over) {
  int kick = -1;
  bool allEmpty = false;
  {
    std::lock_guard<std::mutex> lock(synlock_);
    inputOver_ = over;
    if (!over || stopped_) return;
    if (pcm_.size() > readed_ && !empty_.empty()) kick = empty_.front();
    // If all buffers came back before input was marked over, as with a file without audio, no
    // callback is left to notice the end.
    allEmpty = empty_.size() == kBuffers && pcm_.size() == readed_;
  }
  // The last bytes (under one buffer) still go out before the end.
  if (kick >= 0) {
    readPCMAndPlay(kick);
    return;
  }
  if (allEmpty) {
    device::AudioOutput::Stop();
    PostOver();
  }
}

// Once per playback, whichever thread sees the end first.
void RawAudioDataPlayer::PostOver() {
  {
    std::lock_guard<std::mutex> lock(synlock_);
    if (overPosted_ || stopped_) return;
    overPosted_ = true;
  }
  // Called without the lock, so the listener may call stopPlay, which takes it.
  if (playingOver_) playingOver_();
}

Decapsulator::Decapsulator(std::string path, std::function<void()> over) : path_(std::move(path)), over_(std::move(over)) {}

Decapsulator::~Decapsulator() {
  // Decoding looks at playing_ once per 4096-byte read, so the join waits for the current one at
  // most.
  stopPlaying();
  if (thread_.joinable()) thread_.join();
}

void Decapsulator::play() {
  playing_ = true;
  if (!player_) player_ = std::make_unique<RawAudioDataPlayer>([this] {
    if (over_) over_();
  });
  // Before the decoding thread starts, so the reset cannot wipe out its first frames.
  player_->startPlay();
  std::string bytes = engine::ReadWholeFile(path_).value_or("");
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this, bytes = std::move(bytes)]() mutable {
    engine::EnsureSpareSignalStack();
    Read(std::move(bytes));
  });
}

void Decapsulator::stopPlaying() {
  playing_ = false;
  if (player_) player_->stopPlay();
}

namespace {

// The reader's loop over a file's bytes: every decoded frame goes to `frame`.
// Every way out ends the same: the caller marks the input over.
void DecodeChunks(const std::string& bytes, const std::atomic<bool>* playing,
                  const std::function<void(const int16_t*, int)>& frame) {
  ogg_sync_state sync;
  ogg_stream_state stream;
  ogg_sync_init(&sync);
  ogg_stream_init(&stream, 0);
  int packetNo = 0;
  size_t at = 0;
  while (!playing || playing->load()) {
    const size_t n = std::min<size_t>(4096, bytes.size() - at);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
    if (!buffer || ogg_sync_wrote(&sync, static_cast<long>(n)) != 0) {
      engine::Debug::LogWarning("error:the number of bytes written overflows the internal storage of the ogg_sync_state "
                                "struct or an internal error occurred.");
      break;
    }
    // ogg_sync_wrote only counts the bytes as filled; they must be in place before
    // ogg_sync_pageout looks at them.
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    ogg_page page;
    int result;
    bool failed = false;
    while ((result = ogg_sync_pageout(&sync, &page)) != 0) {
      if (result < 0) {
        engine::Debug::Log("stream has not yet captured sync");
        continue;
      }
      if (packetNo == 0) {
        if (page.body_len == 80) {
          // The stream was opened with serial 0 and refuses pages of any other, so it takes over
          // the file's own.
          ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
          packetNo = 1;
        }
        continue;
      }
      if (packetNo == 1) {
        packetNo = 2;
        continue;
      }
      if (ogg_stream_pagein(&stream, &page) != 0) {
        engine::Debug::LogWarning("ogg_stream_pagein failure");
        failed = true;
        break;
      }
      SpeexCodec codec;
      codec.open(4);
      ogg_packet packet;
      int got;
      while ((got = ogg_stream_packetout(&stream, &packet)) != 0) {
        if (got < 0) continue;  // a gap: the header pages never went into the stream
        int16_t pcm[SpeexCodec::kFrameSize];
        if (codec.decode(packet.packet, static_cast<int>(packet.bytes), pcm) > 0)
          frame(pcm, SpeexCodec::kFrameSize);
        else
          engine::Debug::LogWarning("voice: a damaged packet is left out");
        ++packetNo;
      }
      codec.close();
    }
    // A short read is the last. A file of 8192 bytes takes a third pass with n = 0 to get here.
    if (failed || n < 4096) break;
  }
  ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
}

}  // namespace

void Decapsulator::Read(std::string bytes) {
  RawAudioDataPlayer* player = player_.get();
  DecodeChunks(bytes, &playing_, [player](const int16_t* pcm, int samples) {
    player->inputNewDataFromBuffer(reinterpret_cast<const uint8_t*>(pcm), static_cast<size_t>(samples) * 2);
  });
  // Marked over on every way out, so playback always ends.
  if (playing_) player->setIsDataInputOver(true);
}

std::vector<int16_t> Decapsulator::DecodeAll(const std::string& bytes) {
  std::vector<int16_t> out;
  DecodeChunks(bytes, nullptr, [&out](const int16_t* pcm, int samples) { out.insert(out.end(), pcm, pcm + samples); });
  return out;
}

}  // namespace native
