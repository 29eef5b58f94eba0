#pragma once
// Many small images (hero portraits, card art, textures handed in) and short
// one-line texts (hero names in battle) gathered into one large render
// texture, so that battle cards and other 3D objects draw from one texture
// and two materials. Each gets a fixed slot, drawn once by a private camera
// that renders only on demand; callers receive the material and the slot's
// texture coordinates. Slots live in a layout space of mWidth x mHeight
// (1536 square), origin bottom left: normal 256-pixel slots in columns of two
// from the top right leftwards, band by band downwards; large 512-pixel slots
// in rows from the bottom left upwards; texts in 256-pixel blocks of lines
// (normal slots). A slot is never given back; one that would run into
// another or off the layout is refused, so a full atlas refuses the image.
// When the device throws the texture away, every image and text is drawn
// again at its old place.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "uikit/ui_label.h"
#include "widgets/atlas/atlas_slots.h"
#include "widgets/atlas/atlas_waiting.h"
#include "widgets/render/image_3d.h"

class RenderTextureAtlas : public engine::Behaviour {
 public:
  static constexpr int min_texture_size = 16;
  static constexpr int max_texture_size = 20000;
  static constexpr int default_mask = 30;
  static constexpr float canvas_z = 10;
  static constexpr int atlas_calc_size = 1536;
  static constexpr int texture_normal_size = 256;
  static constexpr int texture_max_size = 512;
  static constexpr int texture_label_size = 256;
  static constexpr float texture_label_border = 0.001f;
  static constexpr const char* kLabelPrefab = "UILabelPrefab";
  static constexpr const char* kLabelBlockKey = "labelTexture";

  using LoadedHandler = AtlasLoadedHandler;

  struct TextureData {
    std::string path;
    engine::Ref<engine::Texture> texture;
    engine::Rect uv;
    int width = -1;
    int height = -1;
    // Labels: what was drawn, kept apart from the key.
    std::string text;
    int color = 0;
  };
  using LoadTextureParam = AtlasLoadParam;
  struct RenderingLabel {
    engine::Rect uv;
    std::string key;
    engine::Ref<engine::GameObject> label;
  };

  RenderTextureAtlas() = default;
  RenderTextureAtlas(const RenderTextureAtlas&) = default;

  // The atlas on its own object "RenderTextureAtlas", kept across scene loads.
  static RenderTextureAtlas* Instance();
  static void ClearInstance();
  // 1024 on screens at most 480 pixels wide, else 1536.
  static int getAtlasSize();
  // 16 bits per pixel on devices of at most 512 MB in all, else 32.
  static engine::RenderTextureFormat getAtlasFormat();
  // The colour of a colour number (the quality colours); white until the
  // colour table is installed.
  static void SetLabelColorSource(std::function<engine::Color(int)> source);

  // Builds the atlas once; throws std::invalid_argument("invalid size or mask")
  // for a layout size outside 16..20000.
  RenderTextureAtlas* init(int width, int height, int calcW, int calcH, engine::RenderTextureFormat format, int layer);
  // A file image for the "Unlit/Transparent" material, drawn at width x height
  // when both are above 0, else at its own size.
  void getTexture(const std::string& path, TextureLoadedHandler onLoaded, int width = -1, int height = -1);
  // The same for the "Unlit/Transparent Colored" material.
  void getUITexture(const std::string& path, TextureLoadedHandler onLoaded, int width = -1, int height = -1);
  // Where a file image asked for at width x height already is, when it is in the atlas and not
  // being loaded again: what getTexture would answer at once, with no callback built. False when
  // it must be asked for.
  bool findTexture(const std::string& path, int width, int height, engine::Rect& uv);
  // A texture in memory, drawn at once under "name_WxH"; an existing key
  // answers its rectangle without drawing.
  engine::Rect addTexture(engine::Texture* tex);
  engine::Rect addTexture(engine::Texture* tex, int width, int height);
  // A one-line text in colour number `color`, drawn with the texts placed in
  // the same frame one frame later.
  void getLabelTexture(const std::string& label, int color, TextureLoadedHandler onLoaded);
  void clear();

  bool inited() const { return mInited; }
  int layoutWidth() const { return mWidth; }
  int layoutHeight() const { return mHeight; }
  engine::RenderTexture* renderTexture() const { return mRenderTexture.get(); }
  engine::Camera* atlasCamera() const { return mCamera.get(); }
  engine::Material* material1() const { return mMaterial1.get(); }
  engine::Material* material2() const { return mMaterial2.get(); }
  int labelLinesPerBlock() const { return mLabelTextureMaxH; }
  const TextureData* image(const std::string& key) const;
  const TextureData* label(const std::string& key) const;
  // Every image (label blocks included) and every text, by key.
  const std::map<std::string, TextureData>& images() const { return mHashTexture; }
  const std::map<std::string, TextureData>& labels() const { return mLabelTexture; }
  // The colour a text of colour number `color` is drawn in.
  static engine::Color LabelColorOf(int color);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnApplicationPause(bool paused) override;
  void Update() override;
  void OnDestroy() override;

 private:
  void gettexture(const std::string& path, TextureLoadedHandler onLoaded, int width, int height, bool reload,
                  eShaderType type);
  void onTexture2DLoaded(engine::Texture2D* tex, const LoadTextureParam& param);
  engine::Rect add_texture(engine::Texture* tex, const std::string& path, const std::string& key, int w, int h,
                           bool resized);
  bool checkTexture(int width, int height, int& x, int& y);
  engine::Rect add_label_texture(const std::string& label, int color, const std::string& key);
  bool getLabelTexturePos(int& x, int& y);
  bool setLabelTexture(const std::string& key);
  void renderLabel();
  void recover();
  void EnsureBuilt();
  void ClearSurface();
  void RenderOnce();

  bool mInited = false;
  int mWidth = -1;
  int mHeight = -1;
  bool mDownward = false;
  engine::Ref<engine::Transform> mCanvas;
  engine::Ref<engine::Camera> mCamera;
  engine::Ref<engine::RenderTexture> mRenderTexture;
  int mLayer = default_mask;
  engine::Ref<Image3D> mImage3D;
  engine::Ref<uikit::UILabel> mUILabel;
  int mHalfWidth = 0;
  int mHalfHight = 0;
  int mLabelTextureMaxH = 0;
  bool mMarkChange = false;
  bool mMarkWaitFrame = false;
  int mLabelTextureIndex = 1;
  std::vector<RenderingLabel> mMarkDatas;
  int mNormalPosition[2] = {0, 0};
  int mMaxPosition[2] = {0, 0};
  float mUdivisor = 1;
  float mVdivisor = 1;
  AtlasWaiting mHandlers;
  // The key of the picture asked for, built in kept room (main thread only).
  std::string mKey;
  std::map<std::string, TextureData> mHashTexture;
  std::map<std::string, TextureData> mLabelTexture;
  engine::Ref<engine::Material> mMaterial1;
  engine::Ref<engine::Material> mMaterial2;
  AtlasSlots mSlots{0, 0};

  static inline engine::Ref<RenderTextureAtlas> mInstance;
};
