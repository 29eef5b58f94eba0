#pragma once
// A sprite atlas: one material (whose main texture is the atlas texture) and
// the named pixel rectangles of the sprites in it, with borders for slicing
// and paddings for trimmed sprites.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"

namespace uikit {

struct UISpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, from the texture's top left
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

  UISpriteData() = default;
  UISpriteData(std::string n, int x_, int y_, int w, int h) : name(std::move(n)), x(x_), y(y_), width(w), height(h) {}
  bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
  bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
  void SetBorder(int left, int bottom, int right, int top) {
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
  }
  void SetPadding(int left, int bottom, int right, int top) {
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
    paddingTop = top;
  }
};

class UIAtlas : public engine::Component {
 public:
  UIAtlas() = default;
  UIAtlas(const UIAtlas&) = default;

  engine::Material* spriteMaterial() const { return material_.get(); }
  void set_spriteMaterial(engine::Material* m);
  engine::Texture* texture() const { return material_ ? material_->mainTexture() : nullptr; }
  float pixelSize = 1;
  bool premultipliedAlpha = false;

  std::vector<UISpriteData> spriteList;
  // The sprite of that name, or null.
  const UISpriteData* GetSprite(std::string_view name) const;
  UISpriteData& AddSprite(UISpriteData data);
  std::vector<std::string> GetListOfSprites() const;

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // Where each name first sits in a sprite list.
  using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
  // Takes `index`, made (on any thread) for the list now in spriteList, so that
  // the first lookup does not index a big list in its frame.
  void AdoptIndex(NameIndex index);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(material_); }

 private:
  engine::Ref<engine::Material> material_;
  // Where each name first sits in spriteList, for the list as it was when made: a list
  // that moved or changed length is indexed again, and a found entry is checked by name.
  mutable NameIndex index_;
  mutable const UISpriteData* indexed_data_ = nullptr;
  mutable size_t indexed_size_ = 0;
};

}  // namespace uikit
