/*
 * Fills a card from the hero tables and manages the picture it loads. Both indexed setData forms
 * end in FillHero, the soul form after finding the soul's hero; FillHero binds the tap and starts
 * the load, and onLoaded takes ownership of the texture. The card unloads that texture when
 * another replaces it or when it is destroyed.
 */
#include "inventory/harem_popup.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_manager.h"
#include "uikit/ui_event_listener.h"

HaremPopup::~HaremPopup() = default;

// Hands over each Ref member of the class, so a new Ref field has to be added here as well.
void HaremPopup::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_haremName);
  v.Visit(_haremPict);
  v.Visit(_btnHaremSelect);
  v.Visit(_SelectedShow);
  v.Visit(_background);
  v.Visit(mGoSoulPart);
  v.Visit(mLabelCount);
  v.Visit(_effect);
  v.Visit(mPicture);
}

void HaremPopup::setData(int heroId, int index, OnHaremClick callback, engine::Texture2D* backgroundTex) {
  m_iHaremID = heroId;
  mSelectIndex = index;
  FillHero(heroId, std::move(callback), backgroundTex);
  GuideManager* guide = GuideManager::Instance();
  // The effect is made only while a tutorial is guiding, and only once per card, however often the
  // card is refilled. It stays hidden until set_EffectActive(true).
  if (!guide || !guide->IsGuiding() || _effect) return;
  if (auto* proto = engine::Resources::Load<engine::GameObject>(kGuideEffect)) {
    engine::GameObject* fx = engine::Instantiate(proto, transform());
    fx->transform()->set_localPosition(engine::Vector3(0, 37, 0));
    fx->transform()->set_localScale(engine::Vector3::one());
    fx->transform()->set_localRotation(engine::Quaternion::identity());
    fx->SetActive(false);
    _effect = fx;
  }
}

void HaremPopup::setData(int soulId, int index, int num, OnHaremClick callback, engine::Texture2D* backgroundTex) {
  if (mGoSoulPart) mGoSoulPart->SetActive(true);
  if (mLabelCount) mLabelCount->set_text(LanguageUtil::Get("Common_Multiply", std::vector<std::string>{std::to_string(num)}));
  if (_haremName) _haremName->transform()->set_localPosition(engine::Vector3(0, soulHeight, 0));
  auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
  const SoulConfigData* row = souls ? souls->getSoulConfigDataBySoulId(soulId) : nullptr;
  // An unknown soul leaves here with the earlier index, hero id and callback still in place.
  if (!row) {
    engine::Debug::LogError(" can not find soulId  , soulId :  " + std::to_string(soulId));
    return;
  }
  mSelectIndex = index;
  // The card keeps the hero's id, not the soul's, so heroId() means the same in both forms.
  m_iHaremID = row->HeroId;
  FillHero(row->HeroId, std::move(callback), backgroundTex);
}

void HaremPopup::FillHero(int heroId, OnHaremClick callback, engine::Texture2D* backgroundTex) {
  // An empty callback keeps the one set before.
  if (callback) m_outCBClick = std::move(callback);
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  auto* arts = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(heroId) : nullptr;
  const HeroResConfigData* art = hero && arts ? arts->getHeroResConfigData(hero->resId) : nullptr;
  // Without both rows the name and picture stay as they were, while the background, mark and tap
  // below are still set.
  if (hero && art) {
    if (_haremName) _haremName->set_text(hero->heroName);
    // The load may finish after the card is gone; the Ref then tests false, where a captured this
    // would dangle.
    engine::Ref<HaremPopup> self(this);
    TextureLoader::Load<engine::Vector2>(
        art->imageName,
        [self](engine::Texture2D* tex, engine::Vector2 pivot) {
          // a texture that comes after the popup is gone is released
          if (self) {
            self->onLoaded(tex, pivot);
          } else if (tex) {
            TextureLoader::Unload(tex);
          }
        },
        art->vector2Free);
  }
  // The background belongs to the caller and is never unloaded here.
  if (_background) _background->set_mainTexture(backgroundTex);
  if (_SelectedShow) _SelectedShow->SetActive(false);
  if (_btnHaremSelect) {
    uikit::OnClick(_btnHaremSelect.get(), this, &HaremPopup::OnInnnerChooseClick);
  }
}

void HaremPopup::onLoaded(engine::Texture2D* tex, engine::Vector2 pivot) {
  if (!tex) return;
  // No widget will show the texture, so it is released here instead of being owned.
  if (mDestroy || !_haremPict) {
    TextureLoader::Unload(tex);
    return;
  }
  // A later picture replaces the one this card loaded before.
  if (engine::Texture2D* old = mPicture.get(); old && old != tex) TextureLoader::Unload(old);
  mPicture = tex;
  _haremPict->set_mainTexture(tex);
  // A size of 0 becomes 1, which keeps the division below defined.
  const float w = tex->width() > 0 ? static_cast<float>(tex->width()) : 1.0f;
  const float h = tex->height() > 0 ? static_cast<float>(tex->height()) : 1.0f;
  // A row without a gravity centre gives none: the picture stands centred on its card, not from its corner.
  // The tables give it as the picture's share (0..1) or in its pixels.
  if (pivot.x == 0 && pivot.y == 0) {
    _haremPict->set_freePivotOffset({0.5f, 0.5f});
  } else if (pivot.x <= 1 && pivot.y <= 1) {
    _haremPict->set_freePivotOffset(pivot);
  } else {
    // Pixels become a share: (256, 768) in a 512 x 1024 picture gives (0.5, 0.75). One coordinate
    // above 1 is enough to treat both as pixels.
    _haremPict->set_freePivotOffset({pivot.x / w, pivot.y / h});
  }
}

// False also when the effect itself is on but a parent is switched off.
bool HaremPopup::EffectActive() const { return _effect && _effect->activeInHierarchy(); }

void HaremPopup::set_EffectActive(bool value) {
  if (_effect) _effect->SetActive(value);
}

void HaremPopup::EffectPlay(bool isPlay) {
  if (!_effect) return;
  engine::Transform* frame = _effect->transform()->Find("frame");
  auto* particles = frame ? frame->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!particles) return;
  if (isPlay) {
    particles->Play(true);
  } else {
    particles->Stop(true);
  }
}

void HaremPopup::OnInnnerChooseClick(engine::GameObject*) {
  if (m_outCBClick) m_outCBClick(this);
}

void HaremPopup::ReleasePicture() {
  if (engine::Texture2D* pic = mPicture.get()) TextureLoader::Unload(pic);
  // Clearing the field keeps a second call from unloading the same texture twice.
  mPicture = nullptr;
}

void HaremPopup::OnDestroy() {
  ReleasePicture();
  // From here on onLoaded releases whatever still arrives.
  mDestroy = true;
}
