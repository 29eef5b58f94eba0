#pragma once
// Behaviours beside a kit texture widget that fill it with a picture chosen by
// data rather than by the prefab: a hero's body or battle art by its art id,
// any picture by path or background id through the texture loader (freed
// again when no longer shown), or a picture of the built-in resources. The
// last two can stretch the widget to the full screen height and crop the
// picture's sides to keep its proportions.
#include <functional>
#include <string>
#include <tuple>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "engine/texture.h"
#include "uikit/ui_texture.h"

// Fits a texture widget to the screen height under the UI root's canvas
// fitting (nothing without a UIConfig above it): the canvas width, the fitted
// screen height, and the picture's sides cut equally to keep its proportions.
void FitTextureToScreenHeight(uikit::UITexture* widget, const engine::Texture* tex);

enum class HeroTextureType { Battle = 1, Body = 2 };

class HeroTextureSpecify : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<uikit::UITexture>;

  HeroTextureSpecify() = default;
  HeroTextureSpecify(const HeroTextureSpecify&) = default;

  HeroTextureType m_TextureType = HeroTextureType::Battle;
  int m_HeroResId = 0;
  // Free the picture when the behaviour goes.
  bool m_AutoDestroy = true;

  uikit::UITexture* Tex();
  void SetHeroResId(int heroResId);
  void SetHeroResPath(const std::string& path);
  const std::string& path() const { return mPath; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTex); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLoaded(engine::Texture2D* tex, const std::string& path);
  void DestroyTexture();

  engine::Ref<uikit::UITexture> mTex;
  std::string mPath;
  // The picture this behaviour loaded: a copy's widget shows its original's at first, which is not
  // the copy's to give back.
  engine::NotCopied<engine::Ref<engine::Texture2D>> mOwned;
  // Counts loads asked for: a picture arriving for an earlier one is given back unshown.
  unsigned mRequest = 0;
};

class UITextureSpecify : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<uikit::UITexture>;
  using OnFinish = std::function<void(UITextureSpecify* specify)>;

  UITextureSpecify() = default;
  UITextureSpecify(const UITextureSpecify&) = default;

  // A path, or a background id written as an integer.
  std::string image;
  // The file is stored in the loader's protected form.
  bool encrypt = false;
  bool heightFix = false;
  // Free the picture when the object is disabled (the next enable loads it again).
  bool clearOnDisable = true;
  engine::NotCopied<OnFinish> onFinish;

  // Keeps the current `encrypt`.
  void loadImage(const std::string& img) { loadImage(img, encrypt); }
  void loadImage(const std::string& img, bool encrypted);
  void loadImageById(int backgroundId);
  bool loading() const { return mLoading; }
  bool loaded() const { return static_cast<bool>(mTexture); }
  engine::Texture2D* getTex() const { return mTexture.get(); }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mUITexture); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnLoaded(engine::Texture2D* tex);
  void Release();

  engine::Ref<uikit::UITexture> mUITexture;
  // The original's load in flight is not the copy's: a copy loads its own when shown.
  engine::NotCopied<bool> mLoading;
  // The picture held: this behaviour's own, not its copies'.
  engine::NotCopied<engine::Ref<engine::Texture2D>> mTexture;
  bool mFirstTime = true;
  bool mDestroyed = false;
  // Counts loads asked for: a picture arriving for an earlier one is given back unshown.
  unsigned mRequest = 0;
};

class ResourceTexSpecify : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<uikit::UITexture>;
  using OnFinish = std::function<void(ResourceTexSpecify* specify)>;

  ResourceTexSpecify() = default;
  ResourceTexSpecify(const ResourceTexSpecify&) = default;

  // A path in the built-in resources.
  std::string image;
  bool heightFix = false;
  engine::NotCopied<OnFinish> onFinish;

  void loadImageById(int backgroundId);
  engine::Texture* getTex() const;

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mUITexture); }

 protected:
  void OnEnable() override;

 private:
  void Load(const std::string& path);

  engine::Ref<uikit::UITexture> mUITexture;
};
