#pragma once
// A candidate card of the choice popups: a hero (name and picture) or a pile
// of its souls with their count, over a shared background; a tap hands the
// card to its owner, who moves the selection mark and the frame effect.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/shapes/ui_texture_free_pivot.h"

class HaremPopup;
using OnHaremClick = std::function<void(HaremPopup* harem)>;

class HaremPopup : public engine::Behaviour {
 public:
  // Local y of the name label in the soul form.
  static constexpr float soulHeight = -180;
  static constexpr const char* kGuideEffect = "effects/UI/hougongframe/hougongframe";

  HaremPopup() = default;
  HaremPopup(const HaremPopup& o)
      : engine::Behaviour(o), _haremName(o._haremName), _haremPict(o._haremPict), _btnHaremSelect(o._btnHaremSelect),
        _SelectedShow(o._SelectedShow), _background(o._background), mGoSoulPart(o.mGoSoulPart),
        mLabelCount(o.mLabelCount) {}
  ~HaremPopup() override;

  engine::Ref<uikit::UILabel> _haremName;
  engine::Ref<UITextureFreePivot> _haremPict;
  engine::Ref<engine::GameObject> _btnHaremSelect;
  engine::Ref<engine::GameObject> _SelectedShow;
  engine::Ref<uikit::UITexture> _background;
  engine::Ref<engine::GameObject> mGoSoulPart;
  engine::Ref<uikit::UILabel> mLabelCount;

  int mSelectIndex = 0;

  // Hero form with index 0.
  void setData(int heroId, OnHaremClick callback, engine::Texture2D* backgroundTex) {
    setData(heroId, 0, std::move(callback), backgroundTex);
  }
  void setData(int heroId, int index, OnHaremClick callback, engine::Texture2D* backgroundTex);
  // Soul form: the hero of soul `soulId`, with `num` souls.
  void setData(int soulId, int index, int num, OnHaremClick callback, engine::Texture2D* backgroundTex);

  bool EffectActive() const;
  void set_EffectActive(bool value);
  void EffectPlay(bool isPlay);
  void OnInnnerChooseClick(engine::GameObject* go);
  void onLoaded(engine::Texture2D* tex, engine::Vector2 pivot);

  int heroId() const { return m_iHaremID; }
  engine::GameObject* effect() const { return _effect.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  void FillHero(int heroId, OnHaremClick callback, engine::Texture2D* backgroundTex);
  void ReleasePicture();

  OnHaremClick m_outCBClick;
  int m_iHaremID = 0;
  bool mDestroy = false;
  engine::Ref<engine::GameObject> _effect;
  // The picture this card loaded and owns.
  engine::Ref<engine::Texture2D> mPicture;
};
