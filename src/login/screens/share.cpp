/*
 * Turns the current screen into a picture, saves it and offers it to the player for sharing. A tap
 * on a fan entry hides the button and the objects the screen named, and after a short countdown a
 * renderer captures the screen, waits for the frame texture and renders both through a camera of
 * its own. The result travels back through callbacks: from the renderer to the button, from the
 * background file job to the button again, and then in a bundle to the popup. The picture has one
 * owner at a time, and whoever holds it last destroys it. From the tap until the picture is saved
 * or has failed, mBtnStatus is false and further taps on the entries are ignored.
 */
#include "login/screens/share.h"

#include <cmath>
#include <exception>
#include <utility>

#include "config/proto_manager.h"
#include "config/tables/chat.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/media/color_buffer_tools.h"
#include "core/media/texture_loader.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/graphics.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/rounding.h"
#include "engine/shader.h"
#include "engine/system_info.h"
#include "engine/transform.h"
#include "login/bridge/platform_interface.h"
#include "login/screens/screen_parts.h"
#include "tween/tweener/tweener_transform.h"
#include "tween/tweener/tweener_widget.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "ui/overlay/toasts.h"

namespace {

// Shared by the entries, their lines and the background, so that the parts of the fan start and
// finish together.
constexpr float kFanSeconds = 0.25f;
// Used twice in one share: for the button's countdown before the capture, and for the renderer's
// wait between the arrival of the frame texture and the final render.
constexpr int kCaptureFrames = 3;

// The UI configuration of the scene's UI root.
UIConfig* FindUIConfig(engine::GameObject* from) {
  // The parents of `from` are searched first, and a scene-wide search is the fallback. The result
  // can still be null, so the callers carry their own 640 x 960 default.
  if (from)
    if (auto* config = from->GetComponentInParent<UIConfig>()) return config;
  return engine::FindObjectOfType<UIConfig>();
}

bool FormatHoldsAlpha(engine::TextureFormat format) {
  using F = engine::TextureFormat;
  // The formats without alpha are listed, so any format not named here counts as holding alpha and
  // is written with it.
  return !(format == F::RGB24 || format == F::RGB565 || format == F::DXT1 || format == F::PVRTC_RGB4 ||
           format == F::ETC_RGB4);
}

}  // namespace

// ---- TextureTool ----

engine::RenderTextureFormat TextureTool::GetRenderTextureFormat() {
  // Both kinds of memory are added up before the comparison: 256 + 256 = 512 still gives the
  // 16-bit format, 513 gives the 32-bit one. For a 640 x 960 texture that is about 1.2 MB against
  // 2.4 MB.
  const int memory = engine::SystemInfo::systemMemorySize() + engine::SystemInfo::graphicsMemorySize();
  return memory <= 512 ? engine::RenderTextureFormat::ARGB4444 : engine::RenderTextureFormat::ARGB32;
}

// The caller owns the texture and has to destroy it. It has no depth buffer. Its contents are
// undefined after DiscardContents, so a small cleared texture is stretched over it; without that,
// areas no camera draws on could show leftovers.
engine::RenderTexture* TextureTool::CreateRenderTexture(int width, int height) {
  auto* rt = engine::RenderTexture::Create(width, height, 0, GetRenderTextureFormat());
  rt->Create();
  rt->DiscardContents();
  engine::Texture2D* clear = color_buffer::CreateClearedTexture2D(32);
  engine::Graphics::Blit(clear, rt);
  engine::Object::DestroyImmediate(clear);
  return rt;
}

// Renders one camera into the given texture at once, outside its normal turn. The camera's target
// and enabled state are saved first and put back afterwards, so a camera that was disabled stays
// disabled for the ordinary frame and one that draws to the display goes on doing so.
void TextureTool::CameraRender(engine::Camera* camera, engine::RenderTexture* renderTexture) {
  if (!camera) return;
  const bool enabled = camera->enabled();
  const engine::Ref<engine::RenderTexture> target = camera->targetTexture;
  camera->targetTexture = renderTexture;
  if (!enabled) camera->set_enabled(true);
  camera->Render();
  camera->set_enabled(enabled);
  camera->targetTexture = target;
}

// The cameras draw one after the other into the same texture, so the picture is built up in the
// order of allCameras. Cameras that are switched off are skipped, which is how the share renderer
// keeps its own camera out of the capture.
void TextureTool::ScreenShot(engine::RenderTexture* renderTexture) {
  for (engine::Camera* camera : engine::Camera::allCameras())
    if (camera->isActiveAndEnabled()) CameraRender(camera, renderTexture);
}

// Creates the texture as well; it belongs to the caller.
engine::RenderTexture* TextureTool::ScreenShot(int width, int height) {
  engine::RenderTexture* rt = CreateRenderTexture(width, height);
  ScreenShot(rt);
  return rt;
}

// Copies the pixels from the graphics side into a new texture that the caller owns. Since it is a
// copy, the render texture can be destroyed straight afterwards. A null input gives null.
engine::Texture2D* TextureTool::ConvertRenderTextureToTexture2D(engine::RenderTexture* renderTexture,
                                                                engine::TextureFormat format) {
  if (!renderTexture) return nullptr;
  engine::RenderTexture* previous = engine::RenderTexture::active();
  // ReadPixels reads from the active render texture, so the source is made active for the copy and
  // the previous one is put back below. Leaving it active would redirect later drawing.
  engine::RenderTexture::set_active(renderTexture);
  auto* tex = engine::Texture2D::Create(renderTexture->width(), renderTexture->height(), format, false);
  tex->ReadPixels({0, 0, static_cast<float>(renderTexture->width()), static_cast<float>(renderTexture->height())}, 0,
                  0);
  tex->Apply();
  engine::RenderTexture::set_active(previous);
  return tex;
}

// With a null or unreadable texture `done` is called with false before this method returns;
// otherwise it comes later. Callers must therefore have their state ready before the call. A null
// texture is not logged, an unreadable one is.
void TextureTool::WriteTexture2DToDisk(engine::Texture2D* tex, const std::string& path,
                                       std::function<void(bool)> done) {
  if (!tex || !tex->isReadable()) {
    if (tex) engine::Debug::LogError("cannot write the share picture " + path + ": the picture is not readable");
    if (done) done(false);
    return;
  }
  // The job gets its own copy of the pixels, plus size and format as plain values, and does not
  // touch the texture. The caller can show or destroy the texture while the file is still being
  // written.
  std::vector<engine::Color32> pixels(tex->pixels32().begin(), tex->pixels32().end());
  const int width = tex->width(), height = tex->height();
  const bool opaque = !FormatHoldsAlpha(tex->format());
  engine::BackgroundJobs::Run([pixels = std::move(pixels), width, height, opaque, path,
                               done = std::move(done)]() mutable -> engine::BackgroundJobs::Result {
    std::string failure;
    try {
      // A picture kept without alpha (the share picture is taken as RGB24) is written opaque, as
      // the engine writes one: what nothing drew is black, not see-through, and a thumbnail or a
      // viewer shows the picture and not what lies behind it. Filled as each row is written: a
      // picture that reads clear holds no pixels, and a fill made whole would be the screen's.
      const std::string png = engine::EncodePixelsToPNG(width, height, pixels, opaque);
      if (png.empty() || !engine::WriteFileAtomically(path, png)) failure = "cannot write the share picture " + path;
    } catch (const std::exception& e) {
      // An exception becomes an ordinary failure, so that the closure below is still returned and
      // `done` still called. The share button waits for that call to bring the screen back.
      failure = std::string("cannot write the share picture: ") + e.what();
    }
    // The job hands back this closure instead of calling `done` itself, because `done` touches
    // scene objects and those belong to the main thread. An empty `failure` stands for success.
    return [failure, done] {
      if (!failure.empty()) engine::Debug::LogError(failure);
      if (done) done(failure.empty());
    };
  });
}

// ---- ShareItem ----

ShareItem::ShareItem() { RegisterMethod("OnClick", &ShareItem::OnClick); }

// Written out because a copy has to register OnClick for itself, as the default constructor does.
// A field added to the class must be added to this list too, or copied entries start with its
// default value.
ShareItem::ShareItem(const ShareItem& o)
    : engine::Behaviour(o),
      _itemIcon(o._itemIcon),
      _shareItemName(o._shareItemName),
      _line(o._line),
      ShareItemType(o.ShareItemType),
      mClick(o.mClick),
      mLinePosY(o.mLinePosY) {
  RegisterMethod("OnClick", &ShareItem::OnClick);
}

void ShareItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemIcon);
  v.Visit(_shareItemName);
  v.Visit(_line);
}

// Meant to be called once for each entry. It remembers where the prefab placed the line and then
// moves the line to the origin, so a second call on a closed entry would remember 0 as the open
// position.
void ShareItem::SetData(ShareType type, const std::string& icon, const std::string& name, OnShareItemClick click) {
  ShareItemType = type;
  if (_itemIcon) _itemIcon->set_spriteName(icon);
  if (_shareItemName) _shareItemName->set_text(name);
  mClick = std::move(click);
  if (_line) {
    mLinePosY = _line->transform()->localPosition().y;
    _line->transform()->set_localPosition(engine::Vector3::zero());
  }
}

// Slides the entry to the local height `pos` and its line along with it. The caller works out
// `pos` for both directions, since only the button knows the entry's place in the fan.
void ShareItem::SetAnim(bool active, float pos) {
  // A closed fan's entries gather behind the button and are put away there, as its background is.
  if (active) gameObject()->SetActive(true);
  TweenerPositionY* move = TweenerPositionY::To(gameObject(), kFanSeconds, pos);
  // A callback left over from an earlier close would switch the entry off at the end of an opening
  // move, so the list is emptied before either direction starts.
  move->onFinish().clear();
  if (!active) {
    // The callback holds a reference it can test, because the entry may be destroyed while the
    // move is still running.
    engine::Ref<engine::GameObject> entry(gameObject());
    move->onFinish().push_back([entry](TweenerBase*) {
      if (entry) entry->SetActive(false);
    });
  }
  // The line opens to the height SetData remembered and closes to 0, where SetData first put it.
  if (_line) TweenerPositionY::To(_line.get(), kFanSeconds, active ? mLinePosY : 0.0f);
}

// Calls a local copy, so the function stays alive to its end even if the handler replaces mClick
// or destroys the entry.
void ShareItem::OnClick() {
  OnShareItemClick click = mClick;
  if (click) click(this);
}

// ---- ShareRender ----

void ShareRender::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_frameTexture);
  v.Visit(_contentTexture);
  v.Visit(_camera);
  v.Visit(_canvas);
  v.Visit(mRenderTextureScreen);
  v.Visit(mRenderTextureFinal);
  v.Visit(mMaterial);
}

// Makes a renderer for a single picture. If the prefab, the object or its component is missing,
// the callback gets null before this method returns; otherwise the answer comes some frames later.
// The receiver of a non-null picture becomes its owner.
void ShareRender::RenderShareTexture(ShareRendered onRendered) {
  const auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  engine::GameObject* go = prefab ? engine::Instantiate(prefab) : nullptr;
  ShareRender* render = go ? go->GetComponent<ShareRender>() : nullptr;
  if (!render) {
    // Whoever waits for the picture must hear that none comes.
    engine::Debug::LogError("the share renderer cannot be made");
    if (go) engine::Object::Destroy(go);
    if (onRendered) onRendered(nullptr);
    return;
  }
  render->Init(std::move(onRendered));
}

// The order of the steps matters. The textures come first, since the camera setup reads the size
// of the final one. The camera setup comes before firstRender because it disables the renderer's
// own camera, which would otherwise be drawn into the screenshot. The screen is captured within
// this call, while the button still keeps its objects hidden, and only then is the frame texture
// requested.
void ShareRender::Init(ShareRendered onRendered) {
  UIConfig* config = FindUIConfig(MainState::UIRoot ? MainState::UIRoot.get() : nullptr);
  mOnRendered = std::move(onRendered);
  const int canvasWidth = config ? config->CanvasWidth : 640;
  const int canvasHeight = config ? config->CanvasHeight : 960;
  const float fitted = config ? config->FixedScreenHeight() : static_cast<float>(canvasHeight);
  // Chooses between two capture heights by how far the fitted height is from the canvas height.
  // With a canvas of 960, a fitted height of 965 differs by 5 and is captured at 960; a fitted
  // height of 1136 differs by 176 and is captured at 1136.
  const int captureHeight = std::fabs(fitted - static_cast<float>(canvasHeight)) < 10 ? 960 : 1136;
  mRenderTextureScreen = TextureTool::CreateRenderTexture(canvasWidth, captureHeight);
  // The finished picture has the canvas size whatever the capture height is, so a tall screen
  // changes only the content inside the frame.
  mRenderTextureFinal = TextureTool::CreateRenderTexture(canvasWidth, canvasHeight);
  setCameraSize(mRenderTextureFinal->width(), mRenderTextureFinal->height());
  firstRender(canvasWidth, captureHeight);
  engine::Ref<ShareRender> self(this);
  TextureLoader::Load<int>(
      kFrame,
      [self](engine::Texture2D* tex, int param) {
        // a texture that comes after the renderer is gone is released
        if (self) self->onLoaded(tex, param);
        else if (tex) TextureLoader::Unload(tex);
      },
      0);
}

// Sets up the camera and canvas so that one canvas unit covers one pixel of a picture of the given
// height.
void ShareRender::setCameraSize(int width, int height) {
  if (_camera) {
    // The camera draws only when finalRender asks for it through CameraRender, which enables it
    // for that one render.
    _camera->set_enabled(false);
    _camera->fieldOfView = 60;
    _camera->clearFlags = engine::CameraClearFlags::SolidColor;
    _camera->backgroundColor = engine::Color(0, 0, 0, 1);
    // The camera sees its own layer and nothing else, so the live scene stays out of the picture.
    // The widgets therefore have to be on that layer, which is why the canvas and both textures
    // are moved to it below.
    _camera->cullingMask = 1 << layer;
    // Half the picture's diagonal, slightly enlarged: for 640 x 960 it is 0.5 * sqrt(409600 +
    // 921600 + 400), about 577, which is well beyond the canvas at a distance of 10.
    _camera->farClipPlane = 0.5f * std::sqrt(static_cast<float>(width) * width + static_cast<float>(height) * height + 400);
  }
  if (_canvas) {
    engine::Transform* t = _canvas->transform();
    _canvas->gameObject()->SetLayerRecursively(layer);
    t->set_localPosition({0, 0, canvas_z});
    t->set_localRotation(engine::Quaternion::identity());
    // A camera with a 60 degree field of view sees 2 * 10 * tan(30), about 11.55 units, at a
    // distance of 10. Divided by a height of 960 that gives a scale of about 0.012. The 20, the 30
    // degrees, canvas_z and fieldOfView belong together: changing one alone makes the canvas too
    // large or too small for the picture.
    const float scale = 20.0f * std::tan(30.0f * 3.14159265358979f / 180.0f) / static_cast<float>(height);
    t->set_localScale({scale, scale, scale});
  }
  // The widgets are the canvas's; one set apart goes to the layer too.
  if (_frameTexture) _frameTexture->gameObject()->set_layer(layer);
  if (_contentTexture) _contentTexture->gameObject()->set_layer(layer);
}

// Captures the screen and puts it on the content widget at 80 % of the capture size, leaving a
// margin for the frame. A capture of 640 x 960 becomes 512 x 768; one of 640 x 1136 becomes 512 x
// 909, which still fits a picture 960 high.
void ShareRender::firstRender(int width, int height) {
  mMaterial = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  mMaterial->set_mainTexture(mRenderTextureScreen.get());
  TextureTool::ScreenShot(mRenderTextureScreen.get());
  if (_contentTexture) {
    _contentTexture->set_material(mMaterial.get());
    _contentTexture->SetDimensions(engine::RoundHalfToEvenToInt(width * 0.8), engine::RoundHalfToEvenToInt(height * 0.8));
  }
}

// Ends the renderer without a picture. The callback is taken out of the field before it is called,
// so it cannot be called a second time.
void ShareRender::Fail() {
  ShareRendered rendered = mOnRendered;
  mOnRendered = nullptr;
  engine::Object::Destroy(gameObject());
  if (rendered) rendered(nullptr);
}

// Runs when the frame texture arrives, or with null when it could not be loaded. The frame keeps
// the size of its image.
void ShareRender::onLoaded(engine::Texture2D* tex, int) {
  if (!tex) {
    engine::Debug::LogError(std::string("share frame ") + kFrame + " cannot be loaded");
    Fail();
    return;
  }
  if (mDestroy) {
    TextureLoader::Unload(tex);
    engine::Object::Destroy(gameObject());
    return;
  }
  if (_frameTexture) {
    _frameTexture->set_mainTexture(tex);
    _frameTexture->SetDimensions(tex->width(), tex->height());
  }
  // The counter stays at -1 until here, which keeps Update idle, so the final render cannot start
  // before the frame is in place.
  mWaitFrame = kCaptureFrames;
}

// Counts 3, 2, 1 and renders on the update that finds 1, the third after the frame arrived. A
// negative counter means nothing is pending.
void ShareRender::Update() {
  if (mWaitFrame < 0) return;
  const int was = mWaitFrame--;
  if (was == 1) finalRender();
}

// RGB24 carries no alpha, and the file writer takes that as the sign to write an opaque PNG. The
// picture is a copy of its own, so it outlives the textures released below.
void ShareRender::finalRender() {
  TextureTool::CameraRender(_camera.get(), mRenderTextureFinal.get());
  engine::Texture2D* picture =
      TextureTool::ConvertRenderTextureToTexture2D(mRenderTextureFinal.get(), engine::TextureFormat::RGB24);
  ShareRendered rendered = mOnRendered;
  mOnRendered = nullptr;
  if (rendered) rendered(picture);
  engine::Object::Destroy(gameObject());
  // Releases the large textures now instead of leaving them to OnDestroy, which calls Clear again.
  Clear();
}

// Can run more than once: the references are reset at the end, so a later call finds nothing left
// to destroy.
void ShareRender::Clear() {
  // The screen texture is left out here because it is destroyed through its own reference below.
  if (_contentTexture)
    if (engine::Texture* t = _contentTexture->mainTexture(); t && t != mRenderTextureScreen.get())
      engine::Object::DestroyImmediate(t);
  if (_frameTexture && _frameTexture->mainTexture()) {
    engine::Object::DestroyImmediate(_frameTexture->mainTexture());
    _frameTexture->set_mainTexture(nullptr);
  }
  if (mMaterial) engine::Object::DestroyImmediate(mMaterial.get());
  if (mRenderTextureScreen) engine::Object::DestroyImmediate(mRenderTextureScreen.get());
  if (mRenderTextureFinal) engine::Object::DestroyImmediate(mRenderTextureFinal.get());
  mMaterial = {};
  mRenderTextureScreen = {};
  mRenderTextureFinal = {};
}

void ShareRender::OnDestroy() {
  mDestroy = true;
  Clear();
}

// ---- ShareButton ----

void ShareButton::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemRoot);
  v.Visit(_buttonRoot);
  v.Visit(_shareItem);
  v.Visit(_shareButton);
  v.Visit(_background);
  v.Visit(_frame);
  v.Visit(_logo);
  v.VisitAll(mItems);
  v.VisitAll(mHideObjects);
}

// Null means that no button is offered, and callers have to allow for it. The checks that need no
// prefab come first, so nothing is instantiated when sharing is off.
ShareButton* ShareButton::Create(engine::Transform* panelRoot, engine::Transform* buttonRoot,
                                 std::vector<engine::Ref<engine::GameObject>> hideObject) {
  PlatFormInterface* bridge = PlatFormInterface::Existing();
  if (!panelRoot || !buttonRoot || !bridge) return nullptr;
  // Only the exact text "0" switches the button off; any other value leaves it on.
  if (bridge->isAppStoreShielding() || bridge->get_getIsShowWXShare() == "0") return nullptr;
  const auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab, panelRoot);
  auto* button = go->GetComponent<ShareButton>();
  if (!button) {
    engine::Object::Destroy(go);
    return nullptr;
  }
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  // At the depth of the screen's panel: a panel nested in another of its depth is drawn after it.
  if (auto* own = go->GetComponent<uikit::UIPanel>())
    if (const auto* host = panelRoot->gameObject()->GetComponentInParent<uikit::UIPanel>(true)) own->set_depth(host->depth());
  // Gives the panel's origin as seen from the anchor; negated, it is the anchor as seen from the
  // panel. An anchor at (200, -300) under the panel gives p = (-200, 300), and the button goes to
  // (200, -300). This holds as long as both have the same scale and rotation.
  const engine::Vector3 p = buttonRoot->InverseTransformPoint(panelRoot->position());
  button->SetData(std::move(hideObject), {-p.x, -p.y, -p.z});
  return button;
}

void ShareButton::SetData(std::vector<engine::Ref<engine::GameObject>> hideObject, engine::Vector3 buttonPos) {
  if (_buttonRoot) _buttonRoot->transform()->set_localPosition(buttonPos);
  // Cancels the height of the entries' root, so closed entries gather at the level of the root's
  // parent. A root at 40 gives -40.
  mItemHidePosY = _itemRoot ? -_itemRoot->localPosition().y : 0;
  mHideObjects = std::move(hideObject);
  uikit::OnClick(_shareButton, this, &ShareButton::onShareClick);
  // The height of one entry is taken from the template's collider. Without it the fan cannot be
  // laid out, and the button removes itself.
  auto* collider = _shareItem ? _shareItem->GetComponent<engine::BoxCollider>() : nullptr;
  if (!collider) {
    engine::Object::Destroy(gameObject());
    return;
  }
  mItemHeight = collider->size.y;
  ShareConfig* table = ProtoManager::Instance().getProto<ShareConfig>();
  if (const auto* rows = table ? table->getAllShareConfig() : nullptr) {
    for (const auto& row : *rows) {
      engine::GameObject* copy = engine::Instantiate(_shareItem->gameObject(), _itemRoot.get());
      copy->SetActive(true);
      copy->set_name("share_" + std::to_string(row.sharetype()));
      copy->transform()->set_localPosition({0, mItemHidePosY, 0});
      copy->transform()->set_localScale(engine::Vector3::one());
      auto* item = copy->GetComponent<ShareItem>();
      // A copy without the component is dropped and not counted, so the entries after it close up
      // and the fan has no gap.
      if (!item) {
        engine::Object::Destroy(copy);
        continue;
      }
      // The number in the table is cast without a check and later handed to the platform as a
      // number again, so the table's numbering has to match what the platform call expects.
      item->SetData(static_cast<ShareType>(row.sharetype()), row.shareicon(), row.sharename(),
                    [this](ShareItem* it) { onShareItemClick(it); });
      copy->SetActive(false);  // the fan starts closed
      mItems.emplace_back(item);
    }
  }
  // The template is only the pattern for the copies and must not show up as an entry. It is
  // switched off after the loop.
  _shareItem->gameObject()->SetActive(false);
}

void ShareButton::onShareClick() {
  mShow = !mShow;
  SetAnim(mShow);
}

// Moves the entries and the background together. With a height of 70 the first entry opens to 70
// and the second to 140; on closing they all return to the common hiding height.
void ShareButton::SetAnim(bool active) {
  for (size_t i = 0; i < mItems.size(); ++i)
    if (mItems[i]) mItems[i]->SetAnim(active, active ? mItemHeight * static_cast<float>(i + 1) : mItemHidePosY);
  if (!_background) return;
  const int target =
      active ? engine::Mathf::RoundToInt(static_cast<float>(_background->height()) + mItemHeight * static_cast<float>(mItems.size()))
             : 0;
  TweenerWightHeight* grow = TweenerWightHeight::To(_background->gameObject(), kFanSeconds, target);
  // Drops the callback of an earlier close, which would otherwise switch the background off once
  // the fan has opened.
  grow->onFinish().clear();
  if (active) {
    // Switched on before it grows, but switched off only when the closing move has finished, so
    // the movement is visible both ways.
    _background->gameObject()->SetActive(true);
  } else {
    grow->onFinish().push_back(
        engine::Bind(_background.get(), [](uikit::UIWidget* background) { background->gameObject()->SetActive(false); }));
  }
}

// Ignores taps while a picture is being made. The share type is noted now because the popup that
// needs it opens many frames later.
void ShareButton::onShareItemClick(ShareItem* item) {
  if (!mBtnStatus || !item) return;
  mShareType = item->ShareItemType;
  // Hidden before the countdown starts, so that the frames in between are drawn without the button
  // and the capture does not contain it.
  showObject(false);
  mCountDown = kCaptureFrames;
}

// After a tap the updates find 3, 2 and 1, and the third one starts the renderer. The initial 0
// merely runs down to -1 on the first update, without a capture.
void ShareButton::Update() {
  if (mCountDown < 0) return;
  const int was = mCountDown--;
  if (was != 1) return;
  engine::Ref<ShareButton> self(this);
  ShareRender::RenderShareTexture([self](engine::Texture2D* tex) {
    // a picture made after the button is gone is destroyed
    if (self) self->OnRender(tex);
    else if (tex) engine::Object::Destroy(tex);
  });
}

// The file name is fixed, so each saved picture replaces the one before.
std::string ShareButton::getTextureSavePath() {
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  return bridge->getDocPath(kPicture);
}

// Takes over the picture. The screen stays hidden while the file is written, and OnSaved brings it
// back whether the write succeeds or not.
void ShareButton::OnRender(engine::Texture2D* tex) {
  if (!tex) {
    showObject(true);  // no picture: the screen is back as it was, nothing to offer
    return;
  }
  const std::string path = getTextureSavePath();
  engine::Ref<ShareButton> self(this);
  engine::Ref<engine::Texture2D> picture(tex);
  // The buttons come back once the file is in place, so a second tap cannot start over it.
  TextureTool::WriteTexture2DToDisk(tex, path, [self, picture, path](bool written) {
    // a picture saved after the button is gone is destroyed
    if (self) self->OnSaved(picture.get(), path, written);
    else if (picture) engine::Object::Destroy(picture.get());
  });
}

// The screen comes back first, for both outcomes, so a failed write cannot leave it hidden. After
// that the picture is either destroyed here or passed on to the popup.
void ShareButton::OnSaved(engine::Texture2D* tex, const std::string& path, bool written) {
  showObject(true);
  if (!written || !tex) {
    // Offering the file would share a missing or an older picture.
    ToastKey("Share_SaveFailed");
    if (tex) engine::Object::Destroy(tex);
    return;
  }
  // The thumbnail is made from the file, so this can only follow a successful write.
  PlatFormInterface::Instance()->SavaThumbImage(path);
  showShareShowPopup(path, tex);
}

// Hides or shows the named objects, the chat and the button as one. mBtnStatus doubles as the lock
// against a second capture, so every call with false needs a later call with true. The chat is
// disabled and enabled under the same reason, so that the pair matches.
void ShareButton::showObject(bool active) {
  mBtnStatus = active;
  for (const auto& go : mHideObjects)
    if (go) go->SetActive(active);
  if (active) BroadcastOnOff::Enable(kChatReason, ModifyType::ModifyChat);
  else BroadcastOnOff::Disable(kChatReason, ModifyType::ModifyChat);
  login_screens::Show(_buttonRoot, active);
}

// The keys and value types have to match what ShareShowPopup::initialize reads. From here on the
// popup owns the texture.
void ShareButton::showShareShowPopup(const std::string& path, engine::Texture2D* tex) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("Type", static_cast<int32_t>(mShareType));
  bundle->setValue("Path", path);
  bundle->setValue("Texture", engine::Ref<engine::Texture2D>(tex));
  PanelManager::Instance().ShowPopup(ShareShowPopup::kPath, bundle);
}

void ShareButton::OnDestroy() { login_screens::ReleaseShown(_logo); }

// ---- ShareShowPopup ----

void ShareShowPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_tex);
  v.Visit(_btnShare);
  v.Visit(_btnCancel);
}

void ShareShowPopup::Start() {
  uikit::OnClick(_btnShare, this, &ShareShowPopup::OnShare);
  uikit::OnClick(_btnCancel, this, &ShareShowPopup::OnCancel);
  PanelBase::Start();
}

// A missing type becomes -1, which is ShareType::None. A missing bundle or texture ends up as null
// in onLoaded, which closes the popup.
void ShareShowPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mPath = bundle->getValue<std::string>("Path");
    mType = static_cast<ShareType>(bundle->contains("Type") ? bundle->getValue<int32_t>("Type") : -1);
  }
  onLoaded(bundle ? bundle->getValue<engine::Ref<engine::Texture2D>>("Texture").get() : nullptr);
}

// Shows the picture at 80 % of the canvas, 512 x 768 for 640 x 960. With no picture there is
// nothing to offer, so the popup closes itself.
void ShareShowPopup::onLoaded(engine::Texture2D* tex) {
  if (!tex) {
    PanelManager::Instance().ClosePopup(gameObject());
    return;
  }
  if (!_tex) return;
  _tex->set_mainTexture(tex);
  UIConfig* config = FindUIConfig(gameObject());
  const int w = config ? config->CanvasWidth : 640;
  const int h = config ? config->CanvasHeight : 960;
  _tex->SetDimensions(engine::RoundHalfToEvenToInt(w * 0.8), engine::RoundHalfToEvenToInt(h * 0.8));
}

// The platform gets the path of the saved file, not the texture, so sharing does not depend on the
// popup staying open. mType and mPath are read after the close request, so the object has to
// outlive that call.
void ShareShowPopup::OnShare() {
  PanelManager::Instance().ClosePopup(gameObject());
  PlatFormInterface::Instance()->shareImage(
      std::to_string(static_cast<int>(mType)), [](const std::string&) {}, mPath);
}

void ShareShowPopup::OnShareCallback(const std::string&) {}

void ShareShowPopup::OnCancel() { PanelManager::Instance().ClosePopup(gameObject()); }

bool ShareShowPopup::onBackKey() {
  OnCancel();
  return true;
}

// The popup is the last owner of the picture, so it is destroyed here however the popup was
// closed.
void ShareShowPopup::OnDestroy() {
  if (_tex && _tex->mainTexture()) {
    engine::Object::DestroyImmediate(_tex->mainTexture());
    _tex->set_mainTexture(nullptr);
  }
}
