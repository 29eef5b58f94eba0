// opacity-masks --alpha N <folder>
// Records beside every PNG and JPEG picture under the folder the mask of its pixels
// that reach alpha N ("<picture>.opacity"), as the engine reads it, and removes the
// records of pictures that are gone. Records already current are left alone.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/opacity-masks/opacity_masks.h"

int main(int argc, char** argv) {
  int alpha = -1;
  if (argc == 4 && std::string_view(argv[1]) == "--alpha") {
    const std::string_view text = argv[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), alpha);
    if (error != std::errc() || end != text.data() + text.size() || alpha < 0 || alpha > 255) alpha = -1;
  }
  if (alpha < 0) {
    std::cerr << "usage: opacity-masks --alpha <0..255> <folder>\n";
    return 2;
  }
  const opacity_masks::Summary s = opacity_masks::RecordFolder(argv[3], static_cast<uint8_t>(alpha));
  if (s.written > 0 || s.removed > 0 || s.failed > 0)
    std::cout << "opacity-masks: " << s.written << " written, " << s.current << " current, " << s.removed
              << " removed, " << s.failed << " failed\n";
  return s.failed > 0 ? 1 : 0;
}
