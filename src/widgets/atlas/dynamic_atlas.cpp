/*
 * Hands out fixed cells of one shared texture by sprite name and counts their users. A cell sits
 * either in the free list or in the name dictionary, and both hold pointers into m_RefSprite. A
 * name already in use only gains a count; a new one takes the front free cell and has the library
 * draw its file there. Dropping a count frees nothing by itself: cells at zero are collected when
 * space runs short or ClearUnRefSprites is called, so a sprite wanted again before then needs no
 * new draw.
 */
#include "widgets/atlas/dynamic_atlas.h"

#include <algorithm>
#include <set>

#include "engine/application.h"
#include "engine/debug.h"
#include "engine/input.h"
#include "engine/shader.h"

DynamicAtlas::DynamicAtlas() : m_DataPath(engine::Application::dataPath() + "/StreamingAssets/atlas_data") {
  // Sized once, before init takes the cells' addresses; a later resize could move the cells and
  // leave both lists pointing at freed memory.
  m_RefSprite.resize(static_cast<size_t>(m_SpritCount));
  init();
}

DynamicAtlas::~DynamicAtlas() {
  // Both are null when init stopped early. The texture is not destroyed here, since the library
  // holds it.
  if (m_NormalMaterial) engine::Object::DestroyImmediate(m_NormalMaterial.get());
  if (m_GrayMaterial) engine::Object::DestroyImmediate(m_GrayMaterial.get());
}

void DynamicAtlas::init() {
  DynamicAtlasLibrary& lib = DynamicAtlasLibrary::Get();
  m_TextureId = lib.CreateTexture(m_Width, m_Height, m_DataPath);
  if (m_TextureId == 0) {
    engine::Debug::LogError("Create texture failed");
    // The free list is still empty here, so later requests for new names are refused as if the
    // atlas were full.
    return;
  }
  engine::Texture2D* tex = lib.Texture(m_TextureId);
  m_NormalMaterial = engine::Material::Create(engine::Shader::Find("hehe"));
  m_GrayMaterial = engine::Material::Create(engine::Shader::Find("gray"));
  m_NormalMaterial->set_mainTexture(tex);
  m_GrayMaterial->set_mainTexture(tex);
  for (int i = 0; i < m_RowCount; ++i)
    for (int j = 0; j < m_ColCount; ++j) {
      CRefSprite& cell = m_RefSprite[static_cast<size_t>(i * m_ColCount + j)];
      // Row i counts up from the bottom: i = 3, j = 7 gives (630, 270). The grid covers 990 of the
      // 1024 pixels each way.
      cell.m_UV = {static_cast<float>(m_SpriteWidth * j), static_cast<float>(m_SpriteHeight * i),
                   static_cast<float>(m_SpriteWidth), static_cast<float>(m_SpriteHeight)};
      m_FreeRefSprites.push_back(&cell);
    }
}

engine::Rect DynamicAtlas::NativeRect(float xMin, float yMin, float xMax, float yMax) {
  // Flips the y axis by measuring from the top to the area's upper edge: the bottom row, y 0 to
  // 90, becomes y 934 with height 90.
  return {xMin, static_cast<float>(m_Height) - yMax, xMax - xMin, yMax - yMin};
}

bool DynamicAtlas::IncreaseRef(const std::string& name, engine::Rect& uv) {
  if (CRefSprite** used = m_UsedSprites.Find(name)) {
    ++(*used)->m_RefCount;
    uv = (*used)->m_UV;
    return true;
  }
  if (m_FreeRefSprites.empty()) ClearUnRefSprites();
  if (m_FreeRefSprites.empty()) {
    engine::Debug::LogWarning("dynamic atlas is full.........");
    uv = {};
    return false;
  }
  // The cell stays in the free list until the library has drawn, so a failed draw leaves it free
  // for the next request.
  CRefSprite* cell = m_FreeRefSprites.front();
  const engine::Rect& r = cell->m_UV;
  if (int code = DynamicAtlasLibrary::Get().AddSprite(m_TextureId, NativeRect(r.xMin(), r.yMin(), r.xMax(), r.yMax()),
                                                     name);
      code != 0) {
    engine::Debug::LogError("Add Sprite Fialed : " + std::to_string(code));
    uv = {};
    return false;
  }
  cell->m_Name = name;
  cell->m_RefCount = 1;
  m_FreeRefSprites.erase(m_FreeRefSprites.begin());
  m_UsedSprites.Set(name, cell);
  uv = cell->m_UV;
  return true;
}

bool DynamicAtlas::DecreaseRef(const std::string& name) {
  CRefSprite** used = m_UsedSprites.Find(name);
  if (!used) return false;
  --(*used)->m_RefCount;
  return true;
}

void DynamicAtlas::ClearUnRefSprites() {
  // Names are gathered first because removing entries would disturb the walk over the dictionary.
  std::vector<std::string> unused;
  for (const auto& [name, cell] : m_UsedSprites)
    if (cell->m_RefCount <= 0) unused.push_back(name);
  for (const std::string& name : unused) {
    CRefSprite* cell = *m_UsedSprites.Find(name);
    // The empty name matters to batches, which pass it on so that the library skips the cell.
    cell->m_Name.clear();
    cell->m_RefCount = 0;
    // Reclaimed cells go to the back, so after the first reclaim the free list no longer follows
    // grid order.
    m_FreeRefSprites.push_back(cell);
    m_UsedSprites.Remove(name);
  }
}

bool DynamicAtlas::BatchIncreaseRef(std::vector<engine::Rect>& uvs, const std::vector<std::string>& sprites) {
  // A cautious estimate that also counts repeated and already used names. Clearing comes before
  // the count of new names, because a listed name whose count was zero may lose its cell here and
  // need a new one.
  if (m_UsedSprites.Count() + sprites.size() > static_cast<size_t>(m_SpritCount)) ClearUnRefSprites();
  // A set, so a name listed twice needs one cell; in the loop below its second occurrence finds
  // the first and raises the count to 2.
  std::set<std::string> fresh;
  for (const std::string& name : sprites)
    if (!m_UsedSprites.ContainsKey(name)) fresh.insert(name);
  if (m_FreeRefSprites.size() < fresh.size()) {
    engine::Debug::LogError("Dynamic Atlas is Full!!!");
    uvs.clear();
    return false;
  }
  uvs.clear();
  // Starts inverted, so the first new cell sets all four bounds.
  float minX = static_cast<float>(m_Width), minY = static_cast<float>(m_Height), maxX = 0, maxY = 0;
  bool any = false;
  for (const std::string& name : sprites) {
    if (CRefSprite** used = m_UsedSprites.Find(name)) {
      ++(*used)->m_RefCount;
      uvs.push_back((*used)->m_UV);
      continue;
    }
    CRefSprite* cell = m_FreeRefSprites.front();
    m_FreeRefSprites.erase(m_FreeRefSprites.begin());
    cell->m_Name = name;
    cell->m_RefCount = 1;
    m_UsedSprites.Set(name, cell);
    uvs.push_back(cell->m_UV);
    minX = std::min(minX, cell->m_UV.xMin());
    minY = std::min(minY, cell->m_UV.yMin());
    maxX = std::max(maxX, cell->m_UV.xMax());
    maxY = std::max(maxY, cell->m_UV.yMax());
    any = true;
  }
  if (!any) return true;
  // Every cell of the block, the top row first (the library fills from the top left).
  const int c0 = static_cast<int>(minX) / m_SpriteWidth, c1 = static_cast<int>(maxX) / m_SpriteWidth;
  const int r0 = static_cast<int>(minY) / m_SpriteHeight, r1 = static_cast<int>(maxY) / m_SpriteHeight;
  std::vector<std::string> names;
  // The block is the bounding box of the new cells, so used cells inside it are named again too.
  // Twelve names on an empty atlas span columns 0 to 10 and rows 0 to 1: 22 names, starting with
  // the twelfth.
  for (int r = r1 - 1; r >= r0; --r)
    for (int c = c0; c < c1; ++c) names.push_back(cell(r, c)->m_Name);
  if (int code = DynamicAtlasLibrary::Get().BatchAddSprite(m_TextureId, NativeRect(minX, minY, maxX, maxY),
                                                          m_SpriteWidth, m_SpriteHeight, names);
      code != 0) {
    engine::Debug::LogError("Batch Apply Failed : " + std::to_string(code));
    return false;
  }
  return true;
}

void DynamicAtlasTester::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::K)) {
    engine::Rect uv;
    engine::Debug::LogError(DynamicAtlas::Instance().IncreaseRef("14.png", uv) ? "ao, suceess" : "ao ,failed");
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
    std::vector<std::string> names;
    // Asks for 1.png to 12.png; pressing again while they are in use only raises their counts.
    for (int i = 1; i <= 12; ++i) names.push_back(std::to_string(i) + ".png");
    std::vector<engine::Rect> uvs;
    DynamicAtlas::Instance().BatchIncreaseRef(uvs, names);
  }
}
