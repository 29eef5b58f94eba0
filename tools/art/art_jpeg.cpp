// The art scripts' JPEG step (tools/art/picture_art.py): a binary PPM (P6)
// the script drew, packed as a JPEG, or compared with a JPEG already there.
//   art-jpeg pack PICTURE.ppm OUT.jpg     writes OUT.jpg (through a temporary file)
//   art-jpeg same PICTURE.ppm FILE.jpg    exit 0 when FILE.jpg shows those pixels
// JPEG is lossy: the drawing is packed as `pack` would and both are read back;
// another libjpeg may round otherwise, so "the same" is the same size and a
// mean difference per channel below one.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "codec/jpeg.h"

namespace {

constexpr int kQuality = 85;
constexpr double kMostMeanDifference = 1.0;

std::optional<std::string> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<codec::RgbImage> ReadPpm(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = Read(path);
  if (!bytes) return std::nullopt;
  std::istringstream in(*bytes);
  std::string magic;
  int width = 0, height = 0, most = 0;
  if (!(in >> magic >> width >> height >> most) || magic != "P6" || most != 255 || width <= 0 || height <= 0)
    return std::nullopt;
  in.get();  // the one white space before the pixels
  codec::RgbImage image{width, height, {}};
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  const size_t at = static_cast<size_t>(in.tellg());
  if (bytes->size() < at + size) return std::nullopt;
  image.pixels.assign(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                      bytes->begin() + static_cast<std::ptrdiff_t>(at + size));
  return image;
}

int Pack(const std::filesystem::path& ppm, const std::filesystem::path& out) {
  const std::optional<codec::RgbImage> image = ReadPpm(ppm);
  if (!image) {
    std::cerr << "art-jpeg: " << ppm << " is not a binary PPM of 8-bit channels\n";
    return 1;
  }
  const std::optional<std::string> jpeg = codec::EncodeJpeg(*image, kQuality);
  if (!jpeg) {
    std::cerr << "art-jpeg: " << ppm << " could not be packed\n";
    return 1;
  }
  std::filesystem::path tmp = out;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(jpeg->data(), static_cast<std::streamsize>(jpeg->size()));
    if (!f) {
      std::cerr << "art-jpeg: cannot write " << tmp << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::cerr << "art-jpeg: cannot replace " << out << ": " << ec.message() << "\n";
    std::filesystem::remove(tmp, ec);
    return 1;
  }
  return 0;
}

int Same(const std::filesystem::path& ppm, const std::filesystem::path& jpeg) {
  const std::optional<codec::RgbImage> pixels = ReadPpm(ppm);
  const std::optional<std::string> packed = pixels ? codec::EncodeJpeg(*pixels, kQuality) : std::nullopt;
  const std::optional<codec::RgbImage> drawn = packed ? codec::DecodeJpeg(*packed) : std::nullopt;
  const std::optional<std::string> bytes = Read(jpeg);
  const std::optional<codec::RgbImage> shipped = bytes ? codec::DecodeJpeg(*bytes) : std::nullopt;
  if (!drawn || !shipped) {
    std::cerr << "art-jpeg: cannot read " << (drawn ? jpeg : ppm) << "\n";
    return 1;
  }
  if (drawn->width != shipped->width || drawn->height != shipped->height) {
    std::cerr << jpeg << " is " << shipped->width << " x " << shipped->height << ", the script draws " << drawn->width
              << " x " << drawn->height << "\n";
    return 1;
  }
  double sum = 0;
  for (size_t i = 0; i < drawn->pixels.size(); ++i) sum += std::abs(int(drawn->pixels[i]) - int(shipped->pixels[i]));
  const double mean = sum / static_cast<double>(drawn->pixels.size());
  if (mean > kMostMeanDifference) {
    std::cerr << jpeg << " differs from what the script draws by " << mean << " a channel on average\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc == 4 ? argv[1] : "";
  if (verb == "pack") return Pack(argv[2], argv[3]);
  if (verb == "same") return Same(argv[2], argv[3]);
  std::cerr << "usage: art-jpeg pack PICTURE.ppm OUT.jpg | art-jpeg same PICTURE.ppm FILE.jpg\n";
  return 2;
}
