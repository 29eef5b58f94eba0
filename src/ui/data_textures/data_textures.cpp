/*
 * Fills texture widgets with pictures chosen by hero art id, path or background id. Two of the
 * behaviours load through TextureLoader, whose answer may come after the behaviour has gone or
 * asked for something else; a request number and a reference to the behaviour decide whether the
 * picture is shown or unloaded. They remember the picture they hold and unload it when it is
 * replaced or released. The third takes built-in resources directly and holds nothing.
 */
#include "ui/data_textures/data_textures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "config/proto_manager.h"
#include "config/tables/game_values.h"
#include "config/tables/hero.h"
#include "core/media/texture_loader.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "ui/ui_config.h"
#include "uikit/ui_tools.h"

namespace {

// Empty when the table is unavailable, which callers take as nothing to load.
std::string BackgroundPath(int id) {
  BackgroundTexConfig* table = ProtoManager::Instance().getProto<BackgroundTexConfig>();
  return table ? table->GetTexPath(id) : std::string();
}

}  // namespace

void FitTextureToScreenHeight(uikit::UITexture* widget, const engine::Texture* tex) {
  if (!widget || !tex) return;
  UIConfig* config = uikit::UITools::FindInParents<UIConfig>(widget->gameObject());
  if (!config) return;
  const int w = config->CanvasWidth;
  const int h = static_cast<int>(std::ceil(config->FixedScreenHeight()));
  widget->SetDimensions(w, h);
  const float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
  if (W <= 0 || h <= 0) return;
  // r is the share of the picture's width that is shown. A 1000 x 1000 picture on a 640 x 1136
  // widget gives r = 0.563, so u starts at about 0.218. A picture narrower in proportion than the
  // widget is capped at 1 and stretched instead of cropped.
  const float r = std::min(1.0f, (H * static_cast<float>(w)) / (static_cast<float>(h) * W));
  widget->set_uvRect({(1 - r) / 2, 0, r, 1});
}

uikit::UITexture* HeroTextureSpecify::Tex() {
  // Looked up on demand, so a picture can be set before Start has run.
  if (!mTex) mTex = GetComponent<uikit::UITexture>();
  return mTex.get();
}

void HeroTextureSpecify::Start() {
  if (!Tex()) return;
  // A positive id takes precedence over a remembered path.
  if (m_HeroResId > 0) {
    SetHeroResId(m_HeroResId);
  } else if (!mPath.empty() && !mOwned.get()) {
    SetHeroResPath(mPath);  // a copy: a picture of its own for the one it shows
  }
}

// Without a row for the id, the error is logged and the current picture stays. The id is not
// stored in m_HeroResId.
void HeroTextureSpecify::SetHeroResId(int heroResId) {
  HeroResConfig* table = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* row = table ? table->getHeroResConfigData(heroResId) : nullptr;
  if (!row) {
    engine::Debug::LogError("Cannot find the hero res : " + std::to_string(heroResId));
    return;
  }
  if (m_TextureType == HeroTextureType::Body) {
    SetHeroResPath(row->imageName);
  } else if (m_TextureType == HeroTextureType::Battle) {
    SetHeroResPath(row->battleImage);
  } else {
    engine::Debug::LogError("Hello, there is something wrong.");
  }
}

void HeroTextureSpecify::SetHeroResPath(const std::string& path) {
  engine::Ref<HeroTextureSpecify> self(this);
  // If two loads are asked for in a row, mRequest is 2 by the time the first answers with 1, so
  // that picture is unloaded even if it arrives last.
  const unsigned request = ++mRequest;
  TextureLoader::Load<std::string>(
      path,
      [self, request](engine::Texture2D* tex, std::string p) {
        if (HeroTextureSpecify* s = self.get(); s && s->mRequest == request) {
          s->OnLoaded(tex, p);
        } else {
          TextureLoader::Unload(tex);
        }
      },
      path);
}

// A null `tex` also drops the held picture and blanks the widget.
void HeroTextureSpecify::OnLoaded(engine::Texture2D* tex, const std::string& path) {
  uikit::UITexture* w = Tex();
  if (!w) {
    TextureLoader::Unload(tex);
    return;
  }
  // The picture shown before goes back, unless it is the one arriving.
  if (engine::Texture2D* held = mOwned.get().get(); held && held != tex) DestroyTexture();
  // Has to follow DestroyTexture, which clears mPath.
  mPath = path;
  mOwned = engine::Ref<engine::Texture2D>(tex);
  w->set_mainTexture(tex);
}

void HeroTextureSpecify::DestroyTexture() {
  engine::Texture2D* t = mOwned.get().get();
  if (!t) return;
  // The widget is blanked only if it still shows this picture; one set by other code stays.
  if (uikit::UITexture* w = Tex(); w && w->mainTexture() == t) w->set_mainTexture(nullptr);
  TextureLoader::Unload(t);
  mOwned = engine::Ref<engine::Texture2D>();
  mPath.clear();
}

void HeroTextureSpecify::OnDestroy() {
  if (m_AutoDestroy) DestroyTexture();
}

void UITextureSpecify::OnEnable() {
  if (!mUITexture) mUITexture = GetComponent<uikit::UITexture>();
  // An enable during a load does not start a second one.
  if (!image.empty() && !mTexture.get() && !mLoading) {
    // "12" is taken as a background id. loadImage then replaces `image` with the path found, so
    // later enables load by path.
    if (std::optional<int32_t> id = textutil::TryParseInt32(image)) {
      loadImageById(*id);
    } else {
      loadImage(image, encrypt);
    }
  } else if (mFirstTime && onFinish) {
    // The first enable reports a finish even when it starts no load; later ones do not.
    onFinish.get()(this);
  }
  mFirstTime = false;
}

void UITextureSpecify::loadImageById(int backgroundId) {
  std::string path = BackgroundPath(backgroundId);
  if (!path.empty()) loadImage(path, false);
}

void UITextureSpecify::loadImage(const std::string& img, bool encrypted) {
  image = textutil::ReplaceAll(img, "\\", "/");
  encrypt = encrypted;
  // Set before Load, so that OnLoaded can clear it even if the answer comes during the call.
  mLoading = true;
  engine::Ref<UITextureSpecify> self(this);
  const unsigned request = ++mRequest;
  TextureLoader::Load<std::string>(
      image,
      [self, request](engine::Texture2D* tex, std::string) {
        UITextureSpecify* s = self.get();
        if (!s || s->mDestroyed || s->mRequest != request) {
          TextureLoader::Unload(tex);
          return;
        }
        s->OnLoaded(tex);
      },
      image, encrypt, !encrypted);
}

// A null `tex` keeps the old picture, but loading still ends and onFinish is still called.
void UITextureSpecify::OnLoaded(engine::Texture2D* tex) {
  if (tex) {
    // Asked for before the first enable (a card still hidden): the widget is not known yet.
    if (!mUITexture) mUITexture = GetComponent<uikit::UITexture>();
    if (uikit::UITexture* w = mUITexture.get()) {
      w->set_mainTexture(tex);
      if (heightFix) FitTextureToScreenHeight(w, tex);
    }
    // The old picture is unloaded only after the widget has been given the new one, and not at all
    // if both are the same.
    if (engine::Texture2D* old = mTexture.get().get(); old && old != tex) TextureLoader::Unload(old);
    mTexture = engine::Ref<engine::Texture2D>(tex);
  }
  // Cleared before the callback, which may start another load and set it again.
  mLoading = false;
  if (onFinish) {
    OnFinish finished = onFinish;  // a callback may set another
    finished(this);
  }
}

// Leaves `image` alone, so the next enable can load the picture again.
void UITextureSpecify::Release() {
  if (engine::Texture2D* t = mTexture.get().get()) {
    if (uikit::UITexture* w = mUITexture.get(); w && w->mainTexture() == t) w->set_mainTexture(nullptr);
    TextureLoader::Unload(t);
  }
  mTexture = engine::Ref<engine::Texture2D>();
}

void UITextureSpecify::OnDisable() {
  if (clearOnDisable) Release();
}

void UITextureSpecify::OnDestroy() {
  Release();
  onFinish = OnFinish();
  // A load still in flight sees this flag and unloads its picture instead of showing it.
  mDestroyed = true;
}

void ResourceTexSpecify::OnEnable() {
  if (!mUITexture) mUITexture = GetComponent<uikit::UITexture>();
  if (!image.empty()) Load(image);
}

void ResourceTexSpecify::Load(const std::string& path) {
  auto* tex = engine::Resources::Load<engine::Texture2D>(path);
  // A missing resource leaves the widget as it was and does not call onFinish, unlike a null
  // picture in UITextureSpecify.
  if (!tex) return;
  if (uikit::UITexture* w = mUITexture.get()) {
    w->set_mainTexture(tex);
    if (heightFix) FitTextureToScreenHeight(w, tex);
  }
  if (onFinish) onFinish.get()(this);
}

void ResourceTexSpecify::loadImageById(int backgroundId) {
  std::string path = BackgroundPath(backgroundId);
  if (!path.empty()) Load(path);
}

// Null as long as the widget has not been looked up, which happens in OnEnable.
engine::Texture* ResourceTexSpecify::getTex() const { return mUITexture ? mUITexture->mainTexture() : nullptr; }
