#include "codec/deflate.h"

#include <zlib.h>

#include <climits>
#include <vector>

namespace codec {
namespace {

// One packer a thread, reset for each call: a look packs a thumb in dozens of small bands,
// and a stream made afresh for each would take and clear zlib's quarter of a megabyte each time.
struct Packer {
  z_stream z{};
  int level = -1;
  bool ready = false;
  std::vector<Bytef> room;
  ~Packer() {
    if (ready) deflateEnd(&z);
  }
  bool Start(int at) {
    if (ready && level == at) return deflateReset(&z) == Z_OK;
    if (ready) deflateEnd(&z);
    z = z_stream{};
    // A band is a few kilobytes: a table of 4096 hashes finds its runs as well as zlib's
    // 32768 would, and is cleared at each reset in an eighth of the time.
    ready = deflateInit2(&z, at, Z_DEFLATED, MAX_WBITS, 5, Z_DEFAULT_STRATEGY) == Z_OK;
    level = at;
    return ready;
  }
};

// The same for unpacking: a band read whole needs no window of zlib's, nor a new stream.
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

std::string Deflate(std::span<const uint8_t> bytes, int level) {
  if (bytes.empty() || bytes.size() > UINT_MAX / 2) return {};
  thread_local Packer packer;
  if (!packer.Start(level)) return {};
  z_stream& z = packer.z;
  packer.room.resize(deflateBound(&z, static_cast<uLong>(bytes.size())));
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = packer.room.data();
  z.avail_out = static_cast<uInt>(packer.room.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) return {};
  // Kept exactly as long as it packed to, not the room asked for.
  return std::string(reinterpret_cast<const char*>(packer.room.data()), z.total_out);
}

bool Inflate(std::string_view packed, std::span<uint8_t> out) {
  thread_local Unpacker unpacker;
  if (packed.empty() || packed.size() > UINT_MAX || out.size() > UINT_MAX || !unpacker.Start()) return false;
  z_stream& z = unpacker.z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  // A stream that fills its room before its end asks for more room: Z_BUF_ERROR, refused.
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  return result == Z_STREAM_END && z.total_out == out.size() && z.avail_in == 0;
}

}  // namespace codec
