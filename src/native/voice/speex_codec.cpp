/*
 * Wraps one Speex narrowband encoder and one decoder behind a counted open and close. Encoding and
 * decoding each have a bit buffer of their own, so the two directions share no packet state. Calls
 * outside an open pair touch no Speex object.
 */
#include "native/voice/speex_codec.h"

#include <speex/speex.h>

#include <cstring>

namespace native {

SpeexCodec::~SpeexCodec() {
  // Remaining opens collapse to one, so this single close frees everything: a count of 3 becomes
  // 1, then 0.
  if (opened_times_ > 0) {
    opened_times_ = 1;
    close();
  }
}

void SpeexCodec::open(int quality) {
  if (quality < 1 || quality > 10) return;
  // A repeated open only counts, and its quality is ignored. An open refused above is not counted,
  // so no close may be paired with it.
  if (opened_times_++ > 0) return;
  auto* eb = new SpeexBits;
  auto* db = new SpeexBits;
  speex_bits_init(eb);
  speex_bits_init(db);
  encode_bits_ = eb;
  decode_bits_ = db;
  encoder_ = speex_encoder_init(&speex_nb_mode);
  decoder_ = speex_decoder_init(&speex_nb_mode);
  speex_encoder_ctl(encoder_, SPEEX_SET_QUALITY, &quality);
}

void SpeexCodec::close() {
  if (opened_times_ == 0 || --opened_times_ > 0) return;
  auto* eb = static_cast<SpeexBits*>(encode_bits_);
  auto* db = static_cast<SpeexBits*>(decode_bits_);
  speex_bits_destroy(eb);
  speex_bits_destroy(db);
  delete eb;
  delete db;
  speex_encoder_destroy(encoder_);
  speex_decoder_destroy(decoder_);
  encoder_ = decoder_ = encode_bits_ = decode_bits_ = nullptr;
}

std::optional<std::string> SpeexCodec::encode(const int16_t* samples) {
  if (!opened()) return std::nullopt;
  auto* bits = static_cast<SpeexBits*>(encode_bits_);
  speex_bits_reset(bits);
  spx_int16_t frame[kFrameSize];
  // Speex takes a non-const frame, so it works on a copy and the caller's samples stay unchanged.
  std::memcpy(frame, samples, sizeof frame);
  speex_encode_int(encoder_, frame, bits);
  char out[kFrameSize];
  const int n = speex_bits_write(bits, out, kFrameSize);
  return std::string(out, static_cast<size_t>(n > 0 ? n : 0));
}

int SpeexCodec::decode(const uint8_t* packet, int size, int16_t* output) {
  if (!opened() || size > kMaxPacket || size < 0) return 0;
  char buffer[kMaxPacket];
  std::memcpy(buffer, packet, static_cast<size_t>(size));
  auto* bits = static_cast<SpeexBits*>(decode_bits_);
  speex_bits_read_from(bits, buffer, size);
  // A refused packet (end of stream, bad mode) leaves `output` as it was: nothing to play.
  if (speex_decode_int(decoder_, bits, output) != 0) return 0;
  return kFrameSize;
}

}  // namespace native
