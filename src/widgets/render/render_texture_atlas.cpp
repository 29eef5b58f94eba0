/*
 * Packs images and short texts into one render texture by drawing each with a private camera, and
 * answers with the rectangle it got. A file or text request first checks whether its key is still
 * being waited for, then the maps of placed items; only a miss takes a slot. File images come back
 * from the loader in onTexture2DLoaded, handed-in textures are drawn inside the call, and texts
 * sit on the canvas until Update renders them together. The first drawing builds the atlas,
 * clear() undoes that, and a lost texture is refilled from the same maps.
 */
#include "widgets/render/render_texture_atlas.h"

#include <cmath>
#include <stdexcept>

#include "core/media/color_buffer_tools.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/instantiate.h"
#include "engine/rounding.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/shader.h"
#include "engine/system_info.h"
#include "engine/transform.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_panel.h"

namespace {

// A function-local static is constructed on first use, so a source can be installed during static
// initialisation of another file, whatever the order.
std::function<engine::Color(int)>& LabelColors() {
  static std::function<engine::Color(int)> source;
  return source;
}

// The source is asked when a text is placed, so a source installed later changes a placed text
// only when recover() draws it again.
engine::Color LabelColor(int color) {
  const auto& source = LabelColors();
  return source ? source(color) : engine::Color::white();
}

}  // namespace

// Creating the object does not build the atlas; EnsureBuilt does that when something is first
// drawn. OnDestroy empties mInstance, so a call after that makes a new object.
RenderTextureAtlas* RenderTextureAtlas::Instance() {
  if (!mInstance) {
    auto* go = engine::GameObject::Create("RenderTextureAtlas");
    engine::Object::DontDestroyOnLoad(go);
    mInstance = go->AddComponent<RenderTextureAtlas>();
  }
  return mInstance.get();
}

// Reads mInstance directly instead of calling Instance(), so clearing never creates an atlas just
// to empty it.
void RenderTextureAtlas::ClearInstance() {
  if (RenderTextureAtlas* atlas = mInstance.get()) atlas->clear();
}

// This sets the pixels of the render texture, not the layout, which EnsureBuilt keeps at 1536. At
// 1024 a 256-unit slot covers about 171 pixels, but its coordinates stay the same because they are
// fractions of the layout.
int RenderTextureAtlas::getAtlasSize() { return engine::Screen::width() <= 480 ? 1024 : 1536; }

// Both memory sizes are added and the limit is inclusive: 384 + 128 = 512 still gives ARGB4444.
engine::RenderTextureFormat RenderTextureAtlas::getAtlasFormat() {
  return engine::SystemInfo::systemMemorySize() + engine::SystemInfo::graphicsMemorySize() <= 512
             ? engine::RenderTextureFormat::ARGB4444
             : engine::RenderTextureFormat::ARGB32;
}

void RenderTextureAtlas::SetLabelColorSource(std::function<engine::Color(int)> source) {
  LabelColors() = std::move(source);
}

// On a built atlas this returns without looking at its arguments, so a new size takes effect only
// after clear(). The size check comes before the first change, so a refused call leaves the object
// unbuilt. The scene objects (camera, canvas, image, label) are created only when absent and are
// reused after clear(); the render texture and the materials are made anew.
RenderTextureAtlas* RenderTextureAtlas::init(int width, int height, int calcW, int calcH,
                                             engine::RenderTextureFormat format, int layer) {
  if (mInited) return this;
  if (calcW < min_texture_size || calcW > max_texture_size || calcH < min_texture_size || calcH > max_texture_size)
    throw std::invalid_argument("invalid size or mask");
  mWidth = calcW;
  mHeight = calcH;
  mLayer = layer;

  auto* rt = engine::RenderTexture::Create(width, height, 0, format);
  rt->set_name("render texture atlas");
  mRenderTexture = rt;
  ClearSurface();

  const float fov = 60;
  if (!mCamera) {
    mCamera = gameObject()->AddComponent<engine::Camera>();
    // The kit's camera for the texts drawn here; it takes no touches.
    gameObject()->GetOrAddComponent<uikit::UICamera>()->set_enabled(false);
  }
  engine::Camera* cam = mCamera.get();
  cam->set_enabled(false);
  cam->fieldOfView = fov;
  // Only depth is cleared, so the colours of slots drawn earlier survive each new render. Clearing
  // colour here would wipe the whole atlas with every added image.
  cam->clearFlags = engine::CameraClearFlags::Depth;
  // The layer is an index, not a mask: 30 becomes bit 30. The canvas, the image and the label are
  // put on the same layer below, or the camera would not see them.
  cam->cullingMask = 1 << mLayer;
  // The far plane stays behind the canvas for every accepted size: the smallest layout, 16 x 16,
  // gives 0.5 * sqrt(912), about 15.1, against canvas_z of 10.
  cam->farClipPlane = 0.5f * std::sqrt(static_cast<float>(calcW) * calcW + static_cast<float>(calcH) * calcH + 400);

  // One canvas unit is one layout pixel; the canvas origin is the view's bottom-left corner.
  const float t = canvas_z * std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
  if (!mCanvas) {
    auto* canvas = engine::GameObject::Create("Canvas", transform());
    canvas->AddComponent<uikit::UIPanel>();
    mCanvas = canvas->transform();
  }
  engine::Transform* canvas = mCanvas.get();
  canvas->gameObject()->set_layer(mLayer);
  canvas->set_localRotation(engine::Quaternion::identity());
  // At the canvas distance the view reaches t above and below its centre, here 10 * tan(30°),
  // about 5.77. Moving by -t vertically and by -t times the layout's aspect horizontally puts the
  // origin in the corner. This holds only when the render texture has the same proportions as the
  // layout.
  canvas->set_localPosition({-t * static_cast<float>(calcW) / static_cast<float>(calcH), -t, canvas_z});
  // The full view height 2t is shared among calcH units: for 1536 that is about 11.55 / 1536 =
  // 0.0075 per unit.
  const float s = 2 * t / static_cast<float>(calcH);
  canvas->set_localScale({s, s, s});

  if (!mImage3D) {
    auto* go = engine::GameObject::Create("Image", canvas);
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    mImage3D = go->AddComponent<Image3D>();
  }
  Image3D* img = mImage3D.get();
  img->transform()->set_localRotation(engine::Quaternion::identity());
  img->transform()->set_localScale({1, 1, 1});
  img->gameObject()->set_layer(mLayer);
  img->mAnchor = {0, 0};
  img->resetMesh();
  img->gameObject()->SetActive(false);

  // This label is a template: it stays inactive on the canvas and is copied for each text, so its
  // size fixes the size of every text slot.
  if (!mUILabel) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kLabelPrefab);
    uikit::UILabel* label = nullptr;
    if (prefab) {
      if (engine::GameObject* copy = engine::Instantiate(prefab, canvas)) label = copy->GetComponent<uikit::UILabel>();
    }
    if (!label) {
      // Texts still get places, at the size of a plain label.
      engine::Debug::LogError(std::string("render texture atlas: no label in the prefab ") + kLabelPrefab);
      label = engine::GameObject::Create("UILabel", canvas)->AddComponent<uikit::UILabel>();
    }
    mUILabel = label;
  }
  uikit::UILabel* label = mUILabel.get();
  mMarkChange = mMarkWaitFrame = false;
  mMarkDatas.clear();
  // Half the template's size, in whole pixels, is added to a slot's corner when a copy is placed:
  // a 200 x 30 label is moved by 100 and 15.
  mHalfHight = label->height() / 2;
  mHalfWidth = label->width() / 2;
  mLabelTextureIndex = 1;
  // Whole lines that fit in one block: 256 / 30 = 8, with the 16 pixels left over unused. A label
  // without height gets one line per block, which also avoids dividing by zero.
  mLabelTextureMaxH = label->height() > 0 ? texture_label_size / label->height() : 1;
  mDownward = false;
  label->transform()->SetParent(canvas, false);
  label->transform()->set_localRotation(engine::Quaternion::identity());
  label->transform()->set_localScale({1, 1, 1});
  label->gameObject()->SetLayerRecursively(mLayer);
  label->set_text("");
  label->gameObject()->SetActive(false);

  // The normal slots start one past the right edge, because checkTexture steps left before it uses
  // the position: 1536 - 256 = 1280 is the first x. The y is already the lower edge of the top
  // row, 1280.
  mNormalPosition[0] = calcW;
  mNormalPosition[1] = calcH - texture_normal_size;
  mMaxPosition[0] = mMaxPosition[1] = 0;
  mSlots = AtlasSlots(calcW, calcH);
  // These turn layout pixels into texture coordinates: 1280 becomes 1280 / 1536, about 0.833.
  mUdivisor = 1.0f / static_cast<float>(mWidth);
  mVdivisor = 1.0f / static_cast<float>(mHeight);
  mMaterial1 = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
  mMaterial1->set_mainTexture(rt);
  mMaterial2 = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  mMaterial2->set_mainTexture(rt);
  mInited = true;
  engine::Debug::LogWarning("render texture atlas inited");
  return this;
}

void RenderTextureAtlas::EnsureBuilt() {
  if (!mInited) init(getAtlasSize(), getAtlasSize(), atlas_calc_size, atlas_calc_size, getAtlasFormat(), default_mask);
}

// The camera never clears colour, so this is where old pixels are wiped. Create() comes first
// because recover() calls this on a texture that has lost its surface, and it makes IsCreated()
// true again, so that Update does not start another recovery in the next frame.
void RenderTextureAtlas::ClearSurface() {
  engine::RenderTexture* rt = mRenderTexture.get();
  rt->Create();
  rt->DiscardContents();
  engine::Texture2D* cleared = color_buffer::CreateClearedTexture2D(32);
  engine::Graphics::Blit(cleared, rt);
  engine::Object::DestroyImmediate(cleared);
}

// The camera holds the target only during this call and is disabled afterwards, so the normal
// frame loop does not draw with it. Whatever is active on the atlas layer in its view is drawn.
void RenderTextureAtlas::RenderOnce() {
  engine::Camera* cam = mCamera.get();
  cam->targetTexture = mRenderTexture.get();
  cam->set_enabled(true);
  cam->Render();
  cam->set_enabled(false);
  cam->targetTexture = nullptr;
}

// Picks a slot by size class and gives its lower-left corner in layout pixels. A normal image
// takes a whole 256 slot however small it is, and one side above 256 is enough for a 512 slot. On
// a refused normal slot neither the position nor mDownward changes, so the next normal request
// tries the same place again.
bool RenderTextureAtlas::checkTexture(int w, int h, int& x, int& y) {
  if (w > texture_max_size || h > texture_max_size) return false;
  if (w > texture_normal_size || h > texture_normal_size) return mSlots.TakeInRows(mMaxPosition, texture_max_size, x, y);
  const int cx = mNormalPosition[0], cy = mNormalPosition[1];
  x = mDownward ? cx : cx - texture_normal_size;
  y = mDownward ? cy - texture_normal_size : cy;
  if (!mSlots.Fits(x, y, texture_normal_size, texture_normal_size)) return false;
  mSlots.Take(x, y, texture_normal_size, texture_normal_size);
  // The upper slot of a column moves the position; the lower one is derived from it and leaves it
  // alone. From (1536, 1280) the order is (1280, 1280), (1280, 1024), (1024, 1280), and so on.
  if (!mDownward) {
    mNormalPosition[0] = x;
    mNormalPosition[1] = y;
  } else if (x < texture_normal_size) {
    // The band is full: the next column starts at the right, one band lower.
    mNormalPosition[0] = mWidth;
    // After (0, 1024) the position becomes (1536, 1280 - 512 = 768), so the next slot is (1280,
    // 768).
    mNormalPosition[1] = cy - 2 * texture_normal_size;
  }
  mDownward = !mDownward;
  return true;
}

// Draws a texture into the slot of its key, taking a slot if the key is new, and returns the
// rectangle in texture coordinates. A side above the layout size throws; one that only exceeds
// 512, or finds no room, gives the empty rectangle and stores nothing.
engine::Rect RenderTextureAtlas::add_texture(engine::Texture* tex, const std::string& path, const std::string& key,
                                             int w, int h, bool resized) {
  EnsureBuilt();
  if (w > mWidth || h > mHeight) throw std::length_error("image too large");
  int x = 0, y = 0;
  auto found = mHashTexture.find(key);
  // A known key is drawn over its old slot, so rectangles already handed out stay valid. Rounding
  // undoes the small float error of turning 1280 into a fraction and back.
  if (found != mHashTexture.end()) {
    x = engine::RoundHalfAwayFromZeroToInt(found->second.uv.x * static_cast<float>(mWidth));
    y = engine::RoundHalfAwayFromZeroToInt(found->second.uv.y * static_cast<float>(mHeight));
  } else if (!checkTexture(w, h, x, y)) {
    engine::Debug::LogWarning("image size out of range");
    return {0, 0, 0, 0};
  }
  const engine::Rect rect(static_cast<float>(x) * mUdivisor, static_cast<float>(y) * mVdivisor,
                          static_cast<float>(w) * mUdivisor, static_cast<float>(h) * mVdivisor);

  Image3D* img = mImage3D.get();
  img->transform()->set_localPosition({static_cast<float>(x), static_cast<float>(y), 0});
  img->transform()->set_localScale({static_cast<float>(w), static_cast<float>(h), 1});
  img->mTexture = tex;
  img->mMaterial = nullptr;
  img->renderImage();
  img->gameObject()->SetActive(true);
  img->refresh();
  RenderOnce();
  // Hidden again at once, or the next render would draw this picture a second time.
  img->gameObject()->SetActive(false);
  // The shared image lets go of the texture, so a loaded file is not referenced from here after
  // its drawing.
  img->mTexture = nullptr;
  img->mMaterial = nullptr;
  img->renderImage();

  if (found == mHashTexture.end()) {
    TextureData d;
    d.path = path;
    // A handed-in texture is kept, so that it can be drawn again.
    if (path.empty()) d.texture = tex;
    d.uv = rect;
    // A size of -1 records that the image was drawn at its own size. recover() passes it back to
    // gettexture, which then forms the same key and finds the same slot.
    d.width = resized ? w : -1;
    d.height = resized ? h : -1;
    mHashTexture.emplace(key, std::move(d));
  }
  return rect;
}

engine::Color RenderTextureAtlas::LabelColorOf(int color) { return LabelColor(color); }

void RenderTextureAtlas::getTexture(const std::string& path, TextureLoadedHandler onLoaded, int width, int height) {
  gettexture(path, std::move(onLoaded), width, height, false, eShaderType::Transparent);
}

void RenderTextureAtlas::getUITexture(const std::string& path, TextureLoadedHandler onLoaded, int width, int height) {
  gettexture(path, std::move(onLoaded), width, height, false, eShaderType::TransparentColored);
}

// A key that is waited for counts as not found even when it has a slot, since after a loss the
// slot is empty until the reload is drawn. On false, uv is left untouched.
bool RenderTextureAtlas::findTexture(const std::string& path, int width, int height, engine::Rect& uv) {
  LoadTextureParam::KeyOf(path, width, height, mKey);
  if (mHandlers.waiting(mKey)) return false;
  auto it = mHashTexture.find(mKey);
  if (it == mHashTexture.end()) return false;
  uv = it->second.uv;
  return true;
}

// Joins a running load, answers at once from the map, or starts a load. With reload set the map is
// skipped, which is how recover() fetches a file whose slot is already known.
void RenderTextureAtlas::gettexture(const std::string& path, TextureLoadedHandler onLoaded, int width, int height,
                                    bool reload, eShaderType type) {
  // A picture in the atlas is found by a key in kept room; only a load copies it.
  LoadTextureParam::KeyOf(path, width, height, mKey);
  LoadedHandler h{std::move(onLoaded), type};
  // Checked before the map: during a reload the entry exists but its pixels do not, so callers
  // have to wait for the drawing.
  if (mHandlers.waiting(mKey)) {
    mHandlers.Join(mKey, std::move(h));
    return;
  }
  if (!reload) {
    if (auto it = mHashTexture.find(mKey); it != mHashTexture.end()) {
      if (h.handler) AtlasWaiting::Call(h, mMaterial2.get(), mMaterial1.get(), it->second.uv);
      return;
    }
  }
  const LoadTextureParam param{path, width, height};
  mHandlers.Start(mKey, std::move(h));
  // The load can outlast the atlas object. The callback therefore holds a Ref and, when that is
  // empty, unloads the texture itself, as nobody else would take it.
  engine::Ref<RenderTextureAtlas> self(this);
  TextureLoader::LoadQueue<LoadTextureParam>(
      path,
      [self](engine::Texture2D* tex, LoadTextureParam p) {
        if (RenderTextureAtlas* atlas = self.get()) {
          atlas->onTexture2DLoaded(tex, p);
        } else {
          TextureLoader::Unload(tex);
        }
      },
      param, false, true);
}

// A request with a size is drawn at that size and stored with it, others at the texture's own
// size. The materials are passed as Refs, because the add_texture call inside may be what first
// builds them.
void RenderTextureAtlas::onTexture2DLoaded(engine::Texture2D* tex, const LoadTextureParam& param) {
  mHandlers.Complete(
      tex, param,
      [this, &param](engine::Texture2D& t) {
        return param.resize() ? add_texture(&t, param.path, param.key(), param.width, param.height, true)
                              : add_texture(&t, param.path, param.key(), t.width(), t.height(), false);
      },
      mMaterial2, mMaterial1);
}

engine::Rect RenderTextureAtlas::addTexture(engine::Texture* tex) {
  return tex ? addTexture(tex, tex->width(), tex->height()) : engine::Rect(0, 0, 0, 0);
}

// The key rests on the texture's name and the size, for example "card_64x64", so textures that
// share both also share one slot. Names have to tell them apart.
engine::Rect RenderTextureAtlas::addTexture(engine::Texture* tex, int width, int height) {
  if (!tex) return {0, 0, 0, 0};
  // Built in a buffer kept between calls (main thread only): a card's parts are looked up at every merge.
  static std::string lookup;
  lookup.assign(tex->name());
  lookup += '_';
  lookup += std::to_string(width);
  lookup += 'x';
  lookup += std::to_string(height);
  if (auto it = mHashTexture.find(lookup); it != mHashTexture.end()) return it->second.uv;
  // Copied only on a miss, and before drawing, since the static buffer is overwritten by the next
  // call.
  const std::string key = lookup;
  return add_texture(tex, "", key, width, height, true);
}

void RenderTextureAtlas::getLabelTexture(const std::string& text, int color, TextureLoadedHandler onLoaded) {
  const std::string key = text + "_" + std::to_string(color);
  LoadedHandler h{std::move(onLoaded), eShaderType::Transparent};
  // A placed text is already in mLabelTexture before it is drawn, so the waiting list has to be
  // asked first; otherwise a second caller would be answered before the pixels exist.
  if (mHandlers.waiting(key)) {
    mHandlers.Join(key, std::move(h));
    return;
  }
  if (auto it = mLabelTexture.find(key); it != mLabelTexture.end()) {
    if (h.handler) AtlasWaiting::Call(h, mMaterial2.get(), mMaterial1.get(), it->second.uv);
    return;
  }
  // Registered before placing, because add_label_texture answers through mHandlers at once when no
  // block is left.
  mHandlers.Start(key, std::move(h));
  add_label_texture(text, color, key);
}

bool RenderTextureAtlas::setLabelTexture(const std::string& key) {
  int x = 0, y = 0;
  if (!checkTexture(texture_label_size, texture_label_size, x, y)) return false;
  TextureData d;
  d.path = key;
  // A block's rectangle is kept in layout pixels, unlike the fractions of every other entry.
  // getLabelTexturePos reads it without multiplying.
  d.uv = {static_cast<float>(x), static_cast<float>(y), texture_label_size, texture_label_size};
  d.width = d.height = texture_label_size;
  mHashTexture[key] = std::move(d);
  return true;
}

bool RenderTextureAtlas::getLabelTexturePos(int& x, int& y) {
  const int n = static_cast<int>(mLabelTexture.size());
  std::string block = kLabelBlockKey + std::to_string(mLabelTextureIndex);
  auto it = mHashTexture.find(block);
  if (it == mHashTexture.end()) {
    if (!setLabelTexture(block)) return false;
    it = mHashTexture.find(block);
  } else if (n < mLabelTextureMaxH * mLabelTextureIndex) {
    x = engine::RoundHalfAwayFromZeroToInt(it->second.uv.x);
    y = engine::RoundHalfAwayFromZeroToInt(
        it->second.uv.y + static_cast<float>((n - mLabelTextureMaxH * (mLabelTextureIndex - 1)) * mUILabel->height()));
    return true;
  } else {
    block = kLabelBlockKey + std::to_string(mLabelTextureIndex + 1);
    if (!setLabelTexture(block)) return false;
    ++mLabelTextureIndex;
    it = mHashTexture.find(block);
  }
  x = engine::RoundHalfAwayFromZeroToInt(it->second.uv.x);
  y = engine::RoundHalfAwayFromZeroToInt(it->second.uv.y);
  return true;
}

// Puts a copy of the template on the canvas and marks it for the next label render; the pixels
// appear later, in renderLabel. A known key is put back at its stored place and keeps its
// rectangle.
engine::Rect RenderTextureAtlas::add_label_texture(const std::string& text, int color, const std::string& key) {
  EnsureBuilt();
  int x = 0, y = 0;
  auto found = mLabelTexture.find(key);
  if (found != mLabelTexture.end()) {
    // For texts, width and height hold the slot's x and y in layout pixels, not a size.
    x = found->second.width;
    y = found->second.height;
  } else if (!getLabelTexturePos(x, y)) {
    // No block left: the callers get the empty rectangle, as a refused image.
    engine::Debug::LogWarning("image size out of range");
    mHandlers.Answer(key, mMaterial2.get(), mMaterial1.get(), {0, 0, 0, 0});
    return {0, 0, 0, 0};
  }
  uikit::UILabel* tpl = mUILabel.get();
  engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), mCanvas.get());
  copy->transform()->set_localPosition(
      {static_cast<float>(mHalfWidth + x), static_cast<float>(mHalfHight + y), 0});
  copy->transform()->set_localScale({1, 1, 1});
  auto* label = copy->GetComponent<uikit::UILabel>();
  label->set_text(text);
  label->set_color(LabelColor(color));
  copy->SetActive(true);
  mMarkChange = true;

  engine::Rect rect;
  if (found == mLabelTexture.end()) {
    rect = {static_cast<float>(x) * mUdivisor,
            (static_cast<float>(y) + texture_label_border * static_cast<float>(getAtlasSize())) * mVdivisor,
            static_cast<float>(tpl->width()) * mUdivisor, static_cast<float>(tpl->height()) * mVdivisor};
    TextureData d;
    d.path = key;
    d.uv = rect;
    d.width = x;
    d.height = y;
    d.text = text;
    d.color = color;
    mLabelTexture.emplace(key, std::move(d));
  } else {
    rect = found->second.uv;
  }
  mMarkDatas.push_back({rect, key, copy});
  return rect;
}

// One render draws all texts placed so far. The callers are answered after it, when the pixels are
// there, and the copies are then destroyed so that later renders do not draw them again.
void RenderTextureAtlas::renderLabel() {
  RenderOnce();
  std::vector<RenderingLabel> drawn = std::move(mMarkDatas);
  mMarkDatas.clear();
  for (RenderingLabel& r : drawn) {
    mHandlers.Answer(r.key, mMaterial2.get(), mMaterial1.get(), r.uv);
    if (engine::GameObject* go = r.label.get()) engine::Object::Destroy(go);
  }
  mMarkChange = mMarkWaitFrame = false;
}

void RenderTextureAtlas::Update() {
  // Recovery comes before the label steps, so texts it puts back are already marked when those
  // steps run in this same update.
  if (mInited && mRenderTexture && !mRenderTexture->IsCreated()) recover();
  if (!mMarkChange) return;
  if (!mMarkWaitFrame) {
    // The new texts stay one frame on the canvas before they are drawn.
    mMarkWaitFrame = true;
    return;
  }
  renderLabel();
}

// Refills the wiped texture without taking new slots, as every key is still in its map. Handed-in
// textures are drawn immediately, files are loaded again without a callback, and texts wait for
// the label render. A handed-in texture that no longer exists has nothing to draw from and is
// passed over.
void RenderTextureAtlas::recover() {
  ClearSurface();
  std::vector<std::pair<std::string, TextureData>> images;
  // The entries are copied, so the calls below do not run while the map itself is being walked.
  // Label blocks are left out, being reserved space without a picture.
  for (const auto& [key, d] : mHashTexture)
    if (key.rfind(kLabelBlockKey, 0) != 0) images.emplace_back(key, d);
  for (const auto& [key, d] : images) {
    if (engine::Texture* t = d.texture.get()) {
      add_texture(t, "", key, d.width, d.height, true);
    } else if (!d.path.empty()) {
      gettexture(d.path, nullptr, d.width, d.height, true, eShaderType::TransparentColored);
    }
  }
  std::vector<TextureData> labels;
  for (const auto& [key, d] : mLabelTexture) labels.push_back(d);
  // For a text, path holds its key. Text and colour are stored separately because a text may
  // itself contain "_", which makes splitting the key unreliable.
  for (const TextureData& d : labels) add_label_texture(d.text, d.color, d.path);
}

void RenderTextureAtlas::OnApplicationPause(bool paused) {
  // The device may have dropped the texture meanwhile; the next update draws it all again.
  if (!paused && mInited && mRenderTexture) mRenderTexture->Release();
}

// Returns the atlas to its unbuilt state: waiting callers are dropped unanswered and rectangles
// handed out before lose their texture. The camera lets go of the target before that is destroyed.
// Camera, canvas, image and template stay for the next init, which also resets the slot positions.
void RenderTextureAtlas::clear() {
  if (!mInited) return;
  mHandlers.Clear();
  mHashTexture.clear();
  mLabelTexture.clear();
  if (engine::Camera* cam = mCamera.get()) {
    cam->set_enabled(false);
    cam->targetTexture = nullptr;
  }
  mDownward = false;
  if (mRenderTexture) engine::Object::DestroyImmediate(mRenderTexture.get());
  if (mMaterial1) engine::Object::DestroyImmediate(mMaterial1.get());
  if (mMaterial2) engine::Object::DestroyImmediate(mMaterial2.get());
  mInited = false;
  mLabelTextureIndex = 1;
  mHalfHight = mHalfWidth = mLabelTextureMaxH = 0;
  mMarkChange = mMarkWaitFrame = false;
  // Texts placed and not drawn would otherwise show in the next drawing.
  for (RenderingLabel& r : mMarkDatas)
    if (engine::GameObject* go = r.label.get()) engine::Object::Destroy(go);
  mMarkDatas.clear();
  mSlots.Clear();
  engine::Debug::LogWarning("render texture atlas cleared");
}

void RenderTextureAtlas::OnDestroy() {
  clear();
  // Another atlas object may exist beside the shared one; its destruction must not empty
  // mInstance.
  if (mInstance.get() == this) mInstance = nullptr;
}

// The pointer leads into the map and stays valid while other entries are added, but not past
// clear().
const RenderTextureAtlas::TextureData* RenderTextureAtlas::image(const std::string& key) const {
  auto it = mHashTexture.find(key);
  return it == mHashTexture.end() ? nullptr : &it->second;
}

const RenderTextureAtlas::TextureData* RenderTextureAtlas::label(const std::string& key) const {
  auto it = mLabelTexture.find(key);
  return it == mLabelTexture.end() ? nullptr : &it->second;
}

void RenderTextureAtlas::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mCanvas);
  v.Visit(mCamera);
  v.Visit(mRenderTexture);
  v.Visit(mImage3D);
  v.Visit(mUILabel);
  v.Visit(mMaterial1);
  v.Visit(mMaterial2);
}
