#pragma once
// The atlas sprite of a widget that draws it into geometry of its own: the
// atlas, the sprite's name and the record last found. Two families share it:
// the shaped sprites keep the record they found until the widget changes
// (kTracksSprite), the circle and the ring look it up at every fill.
#include <optional>
#include <string>

#include "uikit/ui_atlas.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

template <class Base, bool kTracksSprite>
class AtlasSpriteWidget : public Base {
 public:
  AtlasSpriteWidget() = default;
  AtlasSpriteWidget(const AtlasSpriteWidget&) = default;

  uikit::UIAtlas* atlas() const { return mAtlas.get(); }
  void set_atlas(uikit::UIAtlas* a) {
    if (mAtlas.get() == a) return;
    mSpriteSet = false;
    if constexpr (kTracksSprite) mSprite.reset();
    mAtlas = a;
    // The material changed with the atlas: the panel batches the widget anew.
    if (uikit::UIPanel* p = this->panel()) p->SortWidgets(this);
    if (mSpriteName.empty() && a && !a->spriteList.empty()) {
      SetAtlasSprite(&a->spriteList.front());
      mSpriteName = mSprite ? mSprite->name : std::string();
    }
    if (!mSpriteName.empty()) {
      std::string name = mSpriteName;
      mSpriteName.clear();
      set_spriteName(name);
      this->MarkAsChanged();
    }
  }

  const std::string& spriteName() const { return mSpriteName; }
  void set_spriteName(const std::string& name) {
    if (name.empty()) {
      if (mSpriteName.empty()) return;
      mSpriteName.clear();
    } else {
      if (mSpriteName == name) return;
      mSpriteName = name;
    }
    mSprite.reset();
    this->MarkAsChanged();
    mSpriteSet = false;
  }

  engine::Material* material() const override { return mAtlas ? mAtlas->spriteMaterial() : nullptr; }
  engine::Texture* mainTexture() const override { return mAtlas ? mAtlas->texture() : nullptr; }

  void VisitRefs(engine::RefVisitor& v) override {
    Base::VisitRefs(v);
    v.Visit(mAtlas);
  }

 protected:
  void SetAtlasSprite(const uikit::UISpriteData* sprite) const {
    const_cast<AtlasSpriteWidget*>(this)->MarkAsChanged();
    if (sprite) {
      mSprite = *sprite;
      mSpriteName = sprite->name;
      if constexpr (kTracksSprite) mSpriteSet = true;
    } else {
      mSpriteName = mSprite ? mSprite->name : std::string();
      mSprite.reset();
    }
  }

  // The record by name, looked up again whenever it may be stale.
  const uikit::UISpriteData* LookUpSprite() const {
    if (!mSprite || !mSpriteSet) {
      mSprite.reset();
      if (const uikit::UISpriteData* s = mAtlas ? mAtlas->GetSprite(mSpriteName) : nullptr) mSprite = *s;
    }
    return mSprite ? &*mSprite : nullptr;
  }

  engine::Ref<uikit::UIAtlas> mAtlas;
  // A copy, so that later additions to the atlas cannot leave it dangling.
  mutable std::string mSpriteName;
  mutable std::optional<uikit::UISpriteData> mSprite;
  mutable bool mSpriteSet = false;
};
