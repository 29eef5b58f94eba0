#include "uikit/ui_atlas.h"

#include <utility>

#include "uikit/widget_changes.h"

namespace uikit {

void UIAtlas::set_spriteMaterial(engine::Material* m) {
  if (material_.get() == m) return;
  material_ = m;
  // Its sprites are not told: their panels look at every widget's material.
  NoteMaterialChange();
}

const UISpriteData* UIAtlas::GetSprite(std::string_view name) const {
  if (name.empty()) return nullptr;
  // Widgets look their sprite up at every fill; a large atlas holds thousands.
  if (indexed_data_ != spriteList.data() || indexed_size_ != spriteList.size()) {
    index_.clear();
    for (size_t i = 0; i < spriteList.size(); ++i) index_.try_emplace(spriteList[i].name, i);
    indexed_data_ = spriteList.data();
    indexed_size_ = spriteList.size();
  }
  if (auto it = index_.find(name); it != index_.end() && spriteList[it->second].name == name)
    return &spriteList[it->second];
  // Not indexed under that name: a name changed in place since is still found.
  for (const auto& s : spriteList)
    if (s.name == name) return &s;
  return nullptr;
}

void UIAtlas::AdoptIndex(NameIndex index) {
  index_ = std::move(index);
  indexed_data_ = spriteList.data();
  indexed_size_ = spriteList.size();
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
