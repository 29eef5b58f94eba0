#include "codec/deflate.h"

#include <zlib.h>

#include <climits>
#include <vector>

namespace codec {

struct Packer::State {
  z_stream z{};
  bool ready = false;
  std::vector<Bytef> room;
  ~State() {
    if (ready) deflateEnd(&z);
  }
};

Packer::Packer(int level) : state_(std::make_unique<State>()) {
  // A run is a few kilobytes: a table of 4096 hashes finds its repeats as well as zlib's 32768
  // would, and is cleared for each run in an eighth of the time.
  state_->ready = deflateInit2(&state_->z, level, Z_DEFLATED, MAX_WBITS, 5, Z_DEFAULT_STRATEGY) == Z_OK;
}

Packer::~Packer() = default;

std::string Packer::Pack(std::span<const uint8_t> bytes) {
  State& s = *state_;
  if (bytes.empty() || bytes.size() > UINT_MAX / 2 || !s.ready || deflateReset(&s.z) != Z_OK) return {};
  z_stream& z = s.z;
  s.room.resize(deflateBound(&z, static_cast<uLong>(bytes.size())));
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = s.room.data();
  z.avail_out = static_cast<uInt>(s.room.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) return {};
  // Kept exactly as long as it packed to, not the room asked for.
  return std::string(reinterpret_cast<const char*>(s.room.data()), z.total_out);
}

std::string Deflate(std::span<const uint8_t> bytes, int level) {
  if (bytes.empty()) return {};
  Packer packer(level);
  return packer.Pack(bytes);
}

namespace {

// One unpacking stream a thread, reset for each call: a band read whole needs no window of
// zlib's, nor a state made afresh (a few kilobytes, kept).
struct Unpacker {
  z_stream z{};
  bool ready = false;
  ~Unpacker() {
    if (ready) inflateEnd(&z);
  }
  bool Start() {
    if (ready) return inflateReset(&z) == Z_OK;
    z = z_stream{};
    ready = inflateInit(&z) == Z_OK;
    return ready;
  }
};

}  // namespace

bool Inflate(std::string_view packed, std::span<uint8_t> out) {
  thread_local Unpacker unpacker;
  if (packed.empty() || packed.size() > UINT_MAX || out.size() > UINT_MAX || !unpacker.Start()) return false;
  z_stream& z = unpacker.z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  // A stream that fills its room before its end asks for more room (Z_BUF_ERROR): refused.
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  return result == Z_STREAM_END && z.total_out == out.size() && z.avail_in == 0;
}

}  // namespace codec
