#pragma once
// The runtime atlas of the screens' small icons (item icons, hero avatars,
// card frames and backgrounds): each picture is loaded once and drawn into a
// 92-pixel cell of one 1024 x 1024 render texture, and handed out as a
// material and a UV rectangle, so that any number of icon widgets share two
// materials. Icons are counted by path: every successful get is paired with
// one release of the same path (the grey and the normal variant share the
// cell and the count). An icon without references keeps its pixels and cell
// until the cell is needed for another icon while the texture is full. When
// the device throws the render texture away, every icon in use is drawn again.
#include <memory>
#include <string>
#include <vector>

#include "core/cs_dictionary.h"
#include "core/msg_manager.h"
#include "core/singleton.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/render_texture.h"
#include "engine/texture.h"

class IconData {
 public:
  // A record from the pool with these fields; its count is left as it was.
  static IconData* create(std::string path, bool isLocal, int x, int y, engine::Rect uv);
  // Clears the path and count and gives the record back to the pool.
  void destroy();
  IconData* retain() {
    ++mRefCount;
    return this;
  }
  // Whether references are left.
  bool release() { return --mRefCount > 0; }

  const std::string& path() const { return mPath; }
  void set_path(std::string p) { mPath = std::move(p); }
  bool isLocal() const { return mIsLocal; }
  int x() const { return mX; }
  int y() const { return mY; }
  engine::Rect uv() const { return mUV; }
  int refCount() const { return mRefCount; }
  // Changes each time the record is taken from the pool, so that a picture
  // requested for an earlier use of the record is not drawn.
  unsigned generation() const { return mGeneration; }

 private:
  std::string mPath;
  bool mIsLocal = true;
  int mX = 0;
  int mY = 0;
  engine::Rect mUV;
  int mRefCount = 0;
  unsigned mGeneration = 0;

  static std::vector<std::unique_ptr<IconData>>& all_instances();
  static std::vector<IconData*>& cached_instances();
};

using IconAtlasInitializedDelegate = std::function<void()>;

class IconAtlas : public Singleton<IconAtlas>, public IMsgHandler {
 public:
  static constexpr int ICON_SIZE = 92;
  static constexpr int RENDERTEXTURE_WIDTH = 1024;
  static constexpr int RENDERTEXTURE_HEIGHT = 1024;
  static constexpr int MARGIN = 1;

  IconAtlas();
  ~IconAtlas() override;

  // Calls back at once: the atlas is usable once it exists.
  void initialize(const IconAtlasInitializedDelegate& onFinished);

  bool getItem(const std::string& path, engine::Material*& mat, engine::Rect& uv);
  bool getItemSaturation(const std::string& path, engine::Material*& mat, engine::Rect& uv);
  // The icon of a hero art row; false (no material, the whole rectangle) when the table has no row.
  bool getHeroAvatar(int resId, engine::Material*& mat, engine::Rect& uv);
  bool getHeroAvatarSaturation(int resId, engine::Material*& mat, engine::Rect& uv);
  // A picture downloaded from an address (a player photo).
  bool getOnlinePhoto(const std::string& url, engine::Material*& mat, engine::Rect& uv, bool saturation);
  void releaseItem(const std::string& path);
  void releaseHeroAvatar(int resId);
  // One more reference to an icon in use (a copy of a widget showing it); false when it is not in use.
  bool retainItem(const std::string& path);
  // The icon path of a hero art row; empty without a row.
  static std::string AvatarPath(int resId);

  bool get_icon(const std::string& path, bool isLocal, engine::Rect rect, engine::Material*& mat, engine::Rect& uv,
                bool saturation);
  void release_icon(const std::string& path, engine::Rect rect);

  // On resume: the render-texture check.
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "IconAtlas"; }
  // Rebuilds the render texture when the device has lost it.
  void checkRenderTexture();

  engine::Texture2D* clearTexture();
  engine::RenderTexture* renderTexture() const { return mRenderTexture.get(); }
  engine::Material* material1() const { return mMaterial1.get(); }
  engine::Material* material2() const { return mMaterial2.get(); }
  const IconData* current(const std::string& path) const;
  const IconData* unused(const std::string& path) const;
  int currentCount() const { return static_cast<int>(mCurrentIcons.Count()); }
  // The icons in use by path, with their cells.
  const CsDictionary<std::string, IconData*>& currentIcons() const { return mCurrentIcons; }
  int unusedCount() const { return static_cast<int>(mUnusedIcons.Count()); }

 private:
  struct Request {
    IconData* data;
    unsigned generation;
  };
  bool getAvatar(int resId, engine::Material*& mat, engine::Rect& uv, bool saturation);
  bool getNewIconPosition(int& x, int& y);
  void requestPicture(IconData* data);
  void onImgLoaded(engine::Texture2D* tex, Request request);
  void drawInto(engine::Texture* tex, const IconData& data);
  void rebuildRenderTexture();

  engine::Ref<engine::Texture2D> mClearTexture;
  engine::Ref<engine::RenderTexture> mRenderTexture;
  engine::Ref<engine::Material> mBlitMaterial;
  int mMaterialParamId = 0;
  engine::Ref<engine::Material> mMaterial1;
  engine::Ref<engine::Material> mMaterial2;
  CsDictionary<std::string, IconData*> mCurrentIcons;
  CsDictionary<std::string, IconData*> mUnusedIcons;
  float mWidthDiv = 1.0f / RENDERTEXTURE_WIDTH;
  float mHeightDiv = 1.0f / RENDERTEXTURE_HEIGHT;
  float mSizeX = static_cast<float>(ICON_SIZE) / RENDERTEXTURE_WIDTH;
  float mSizeY = static_cast<float>(ICON_SIZE) / RENDERTEXTURE_HEIGHT;
  int mCurX = 0;
  int mCurY = 0;
  engine::Ref<engine::GameObject> mChecker;
};

// One reference to an icon of the atlas, by its path: given back by reset and
// on destruction. A copy (of a widget that shows the icon) takes its own.
class HeldIcon {
 public:
  HeldIcon() = default;
  HeldIcon(const HeldIcon& other);
  HeldIcon& operator=(const HeldIcon&) = delete;
  ~HeldIcon() { reset(); }

  // Keeps the reference the atlas has just granted for `path`, giving back the one held before.
  void adopt(std::string path);
  void reset();
  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }

 private:
  std::string path_;
};
