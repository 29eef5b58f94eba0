#include "uikit/ui_atlas.h"

namespace uikit {

const UISpriteData* UIAtlas::GetSprite(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& s : spriteList)
    if (s.name == name) return &s;
  return nullptr;
}

UISpriteData& UIAtlas::AddSprite(UISpriteData data) {
  for (auto& s : spriteList) {
    if (s.name == data.name) {
      s = std::move(data);
      return s;
    }
  }
  spriteList.push_back(std::move(data));
  return spriteList.back();
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
  std::vector<std::string> names;
  names.reserve(spriteList.size());
  for (const auto& s : spriteList) names.push_back(s.name);
  return names;
}

}  // namespace uikit
