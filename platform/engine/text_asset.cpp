/*
 * Hands out an asset's text as a view into its own bytes, which must outlive the view.
 */
#include "engine/text_asset.h"

namespace engine {

TextAsset* TextAsset::Create(std::string name, std::string bytes) {
  return Assets::Create<TextAsset>(std::move(name), std::move(bytes));
}

std::string_view TextAsset::text() const {
  std::string_view t = bytes_;
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  return t;
}

}  // namespace engine
