#pragma once
// A reference-counted grid of 11 x 11 sprite cells of 90 x 90 pixels on a
// 1024 x 1024 texture that the dynamic-atlas library makes and fills from
// image files. Cells go free -> used (counted) -> used with no count -> free
// again when space is needed. Rectangles are in pixels, origin bottom left.
#include <string>
#include <vector>

#include "core/cs_dictionary.h"
#include "core/singleton.h"
#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/math.h"
#include "widgets/atlas/dynamic_atlas_library.h"

class CRefSprite {
 public:
  std::string m_Name;  // empty while free
  int m_RefCount = 0;
  engine::Rect m_UV;
};

class DynamicAtlas : public Singleton<DynamicAtlas> {
 public:
  static constexpr int m_Width = 1024;
  static constexpr int m_Height = 1024;
  static constexpr int m_SpriteWidth = 90;
  static constexpr int m_SpriteHeight = 90;
  static constexpr int m_ColCount = 11;
  static constexpr int m_RowCount = 11;
  static constexpr int m_SpritCount = 121;

  DynamicAtlas();
  ~DynamicAtlas();

  engine::Material* GetNormalMaterial() const { return m_NormalMaterial.get(); }
  engine::Material* GetGrayMaterial() const { return m_GrayMaterial.get(); }
  bool IncreaseRef(const std::string& spriteName, engine::Rect& uv);
  bool DecreaseRef(const std::string& spriteName);
  // `uvs` gets one rectangle per name, or is emptied when the names do not fit.
  bool BatchIncreaseRef(std::vector<engine::Rect>& uvs, const std::vector<std::string>& sprites);
  void ClearUnRefSprites();

  const std::string& dataPath() const { return m_DataPath; }
  DynamicAtlasLibrary::TextureId textureId() const { return m_TextureId; }
  const CRefSprite* cell(int row, int column) const { return &m_RefSprite[static_cast<size_t>(row * m_ColCount + column)]; }
  int usedCount() const { return static_cast<int>(m_UsedSprites.Count()); }
  int freeCount() const { return static_cast<int>(m_FreeRefSprites.size()); }

 private:
  void init();
  // The native library's rectangle of a cell area: origin top left.
  static engine::Rect NativeRect(float xMin, float yMin, float xMax, float yMax);

  std::string m_DataPath;
  engine::Ref<engine::Material> m_NormalMaterial;
  engine::Ref<engine::Material> m_GrayMaterial;
  DynamicAtlasLibrary::TextureId m_TextureId = 0;
  std::vector<CRefSprite> m_RefSprite;           // by row, then column
  std::vector<CRefSprite*> m_FreeRefSprites;     // in order
  CsDictionary<std::string, CRefSprite*> m_UsedSprites;
};

// A developer component: "k" adds one sprite, "l" a batch of twelve.
class DynamicAtlasTester : public engine::Behaviour {
 protected:
  void Update() override;
};
