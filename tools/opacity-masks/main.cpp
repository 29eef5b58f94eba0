// opacity-masks --alpha N [--thumb-side S] <folder>
// Records beside every PNG and JPEG picture under the folder the mask of its pixels
// that reach alpha N ("<picture>.opacity"), as the engine reads it, and with a side its
// thumb of about S x S cells ("<picture>.thumb"); removes the records of pictures that
// are gone. Records already current are left alone.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/opacity-masks/opacity_masks.h"

int main(int argc, char** argv) {
  auto number = [](std::string_view text, int least, int most) {
    int n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() && n >= least && n <= most ? n : -1;
  };
  int alpha = -1, side = 0;
  if ((argc == 4 || argc == 6) && std::string_view(argv[1]) == "--alpha") alpha = number(argv[2], 0, 255);
  if (argc == 6) side = std::string_view(argv[3]) == "--thumb-side" ? number(argv[4], 1, 4096) : -1;
  if (alpha < 0 || side < 0) {
    std::cerr << "usage: opacity-masks --alpha <0..255> [--thumb-side <1..4096>] <folder>\n";
    return 2;
  }
  const opacity_masks::Summary s = opacity_masks::RecordFolder(argv[argc - 1], static_cast<uint8_t>(alpha), side);
  if (s.written > 0 || s.removed > 0 || s.failed > 0)
    std::cout << "opacity-masks: " << s.written << " written, " << s.current << " current, " << s.removed
              << " removed, " << s.failed << " failed\n";
  return s.failed > 0 ? 1 : 0;
}
