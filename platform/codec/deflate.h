#pragma once
// Bytes packed with zlib (its deflate stream) and unpacked again into room of the size they had:
// for what is kept a long while and read a part at a time (a look's thumbs of pictures).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace codec {

// Packs runs of bytes in turn, each a stream of its own (each unpacks alone), on one state of
// zlib's made for them all and let go with the packer: a thumb's dozens of small bands do not
// each take and clear a state of their own.
class Packer {
 public:
  // `level` from 1, the fastest, to 9.
  explicit Packer(int level = 1);
  ~Packer();
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;

  // The bytes packed; empty for no bytes, or when zlib fails.
  std::string Pack(std::span<const uint8_t> bytes);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The bytes packed at `level` (1, the fastest, to 9); empty for no bytes, or when zlib fails.
std::string Deflate(std::span<const uint8_t> bytes, int level = 1);
// Unpacks `packed` into `out`, which it fills exactly: false when `packed` is not a stream of
// zlib's or does not unpack to exactly out.size() bytes (what `out` holds then is not to be read).
bool Inflate(std::string_view packed, std::span<uint8_t> out);

}  // namespace codec
