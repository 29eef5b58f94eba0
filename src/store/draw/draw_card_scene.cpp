/*
 * Keeps a single draw scene with its camera and ground light, loads the hero cards of the
 * showcase, and lays out and flies in a grid of drawn items. The scene registers itself in Awake
 * and stores the camera's resting pose there, which ResetCamera later restores. A hero card counts
 * frames down in Update, then asks for its portrait, whose callback can arrive after the card is
 * gone. The grid needs setData before play, because play only schedules the cards that setData
 * created.
 */
#include "store/draw/draw_card_scene.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "core/media/texture_loader.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "shop/module_shop.pb.h"
#include "store/draw/drawn_cards.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/items/common_item.h"
#include "ui/items/item_ctrl_base.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"

// ---- DrawCardScene

DrawCardScene* DrawCardScene::Ensure() {
  if (mInstance) return mInstance.get();
  auto* proto = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!proto) {
    engine::Debug::LogError("the draw-card scene has no prefab: " + std::string(kPrefab));
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(proto);
  // Awake of the new object sets mInstance, so later calls return early with the same scene.
  go->SetActive(true);
  return go->GetComponent<DrawCardScene>();
}

engine::GameObject* DrawCardScene::cameraObject() const { return _sceneCamera ? _sceneCamera->gameObject() : nullptr; }

void DrawCardScene::Awake() {
  // The newest scene wins. The old one must be destroyed before the assignment below: afterwards
  // mInstance would name this object and the old one could no longer be reached.
  if (mInstance && mInstance.get() != this) engine::Object::DestroyImmediate(mInstance.get());
  mInstance = this;
  if (engine::GameObject* camera = cameraObject()) {
    // The pose is kept in local space and taken before a reveal can move the camera.
    _cacheCameraPos = camera->transform()->localPosition();
    _cacheCameraRot = camera->transform()->localEulerAngles();
    _cacheCameraScale = camera->transform()->localScale();
  }
}

void DrawCardScene::OnDestroy() {
  // A replaced scene must not clear the entry of its successor.
  if (mInstance.get() == this) mInstance = nullptr;
  // Without a building the light has no parent in this scene, so it is destroyed explicitly.
  if (_groundEffect) engine::Object::DestroyImmediate(_groundEffect.get());
}

void DrawCardScene::PlayGroundEffect() {
  // The light is created once and afterwards only switched on and off.
  if (_groundEffect) {
    _groundEffect->SetActive(true);
    return;
  }
  auto* proto = engine::Resources::Load<engine::GameObject>(kGroundEffect);
  // With no prefab an empty object stands in, so the rest of this method and StopGroundEffect work
  // unchanged.
  engine::GameObject* effect = proto ? engine::Instantiate(proto) : engine::GameObject::Create("LightOnTheGround");
  if (_bulidingObj) {
    // Read before the parent changes: the position the light was created at becomes its offset
    // from the building.
    const engine::Vector3 pos = effect->transform()->position();
    effect->transform()->SetParent(_bulidingObj->transform(), false);
    effect->transform()->set_localPosition(pos);
  }
  effect->SetActive(true);
  _groundEffect = effect;
}

void DrawCardScene::StopGroundEffect() {
  if (_groundEffect) _groundEffect->SetActive(false);
}

void DrawCardScene::ResetCamera() {
  engine::GameObject* camera = cameraObject();
  if (!camera) return;
  // The animation goes first, since a clip still playing would write its own pose over the
  // restored one.
  if (auto* anim = camera->GetComponent<engine::Animation>()) {
    anim->Stop();
    engine::Object::DestroyImmediate(anim);
  }
  camera->transform()->set_localPosition(_cacheCameraPos);
  camera->transform()->set_localEulerAngles(_cacheCameraRot);
  camera->transform()->set_localScale(_cacheCameraScale);
}

// ---- DrawCardHeroItem

DrawCardHeroItem::DrawCardHeroItem(const DrawCardHeroItem& o)
    : engine::Behaviour(o),
      _texhero(o._texhero),
      _spriteDuty(o._spriteDuty),
      _spriteSlot(o._spriteSlot),
      _labelHeroName(o._labelHeroName) {}

// Any number outside 1 to 5, zero included, gets icon_gongji; 4 gives icon_fuzhu.
std::string DrawCardHeroItem::DutySprite(int32_t orientationId) {
  switch (orientationId) {
    case 1: return "icon_fa_gongji";
    case 2: return "icon_roudun";
    case 3: return "icon_fa_roudun";
    case 4: return "icon_fuzhu";
    case 5: return "icon_fa_fuzhu";
    default: return "icon_gongji";
  }
}

// Only records the request; Update does the loading. With frame 0 the next Update loads, with
// frame 2 the third one does, which lets several cards spread their loads.
void DrawCardHeroItem::loadHeroInfo(int32_t heroId, int32_t frame) {
  _heroId = heroId;
  _frame = frame;
}

void DrawCardHeroItem::setData(int32_t heroId, engine::Texture2D* texHero, const std::string& duty,
                               const std::string& name) {
  _heroId = heroId;
  if (_texhero) _texhero->set_mainTexture(texHero);
  if (_spriteDuty) _spriteDuty->set_spriteName(duty);
  if (_labelHeroName) _labelHeroName->set_text(name);
}

void DrawCardHeroItem::SetData(const HeroConfigData& data) {
  if (!_spriteDuty) return;
  _spriteDuty->set_spriteName(DutySprite(data.orientationId));
  _spriteDuty->gameObject()->SetActive(true);
}

engine::Texture2D* DrawCardHeroItem::texHero() const {
  return _texhero ? dynamic_cast<engine::Texture2D*>(_texhero->mainTexture()) : nullptr;
}

void DrawCardHeroItem::Update() {
  // -1 means nothing is pending. A load at 0 is followed by the decrement to -1, so each request
  // loads once.
  if (_frame == -1) return;
  if (_frame == 0) LoadPortrait();
  --_frame;
}

void DrawCardHeroItem::LoadPortrait() {
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(_heroId) : nullptr;
  if (!hero) {
    engine::Debug::Log("Can't find hero!! Id :" + std::to_string(_heroId));
    return;
  }
  if (_labelHeroName) {
    _labelHeroName->set_color(GetCardColor::GetCardColorByType(static_cast<GetCardColor::ColorType>(hero->color)));
    _labelHeroName->set_text(hero->heroName);
  }
  SetData(*hero);
  HeroResConfig* res = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* row = res ? res->getHeroResConfigData(hero->resId) : nullptr;
  if (!row || !_texhero) return;
  // Hidden until the new picture is in; if the load yields no texture, it stays hidden.
  _texhero->gameObject()->SetActive(false);
  // The callback holds this weak token and a Ref instead of the card itself. The copy constructor
  // leaves _alive out, so every card has a token of its own.
  std::weak_ptr<bool> alive = _alive;
  engine::Ref<uikit::UITexture> portrait = _texhero;
  TextureLoader::Load<int>(
      row->imageName,
      [alive, portrait](engine::Texture2D* tex, int) {
        if (alive.expired()) {
          // The card went while its portrait was on the way.
          if (tex) TextureLoader::Unload(tex);
          return;
        }
        if (!tex || !portrait) return;
        // A card used again still holds its former portrait, which is given back before the new
        // one takes its place.
        if (auto* old = dynamic_cast<engine::Texture2D*>(portrait->mainTexture())) TextureLoader::Unload(old);
        portrait->set_mainTexture(tex);
        portrait->gameObject()->SetActive(true);
        // Starts fully transparent so that the tween fades the portrait in over 0.4 seconds.
        portrait->set_alpha(0);
        uikit::TweenAlpha::Begin(portrait->gameObject(), 0.4f, 1.0f);
      },
      0);
}

void DrawCardHeroItem::OnDestroy() {
  if (_texhero) {
    if (auto* tex = dynamic_cast<engine::Texture2D*>(_texhero->mainTexture())) TextureLoader::Unload(tex);
    _texhero->set_mainTexture(nullptr);
  }
  // Expires the token, so a portrait arriving later is unloaded by the callback instead of being
  // shown.
  _alive.reset();
}

// ---- DrawCardAnimation

DrawCardAnimation::DrawCardAnimation(const DrawCardAnimation& o)
    : engine::Behaviour(o), _cradsRoot(o._cradsRoot), _itemPrefab(o._itemPrefab), _isPlayAnim(o._isPlayAnim) {}

void DrawCardAnimation::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_cradsRoot);
  v.Visit(_itemPrefab);
}

// Slot 5 is column 1 of row 1: x is -20 + 120 = 100 and y is -130. Slot 9 is column 1 of row 2, at
// 100 and -260.
engine::Vector3 DrawCardAnimation::SlotPosition(size_t i) {
  return {-20.0f + static_cast<float>(i % 4) * 120.0f, -static_cast<float>(i / 4) * 130.0f, 0};
}

void DrawCardAnimation::setData(const module_shop::PBMsgShopBuyCardRes& res) {
  DestroyAllItemCard();
  _itemCommonArray = drawn_cards::Read(res, nullptr);
  // The items are already read here, so items() is filled even when no cards can be made; play
  // then skips them.
  if (!_cradsRoot || !_itemPrefab) return;
  for (size_t i = 0; i < _itemCommonArray.size(); ++i) {
    ItemCtrlBase* card =
        _itemCommonArray[i]->CreateComonItem(_cradsRoot->transform(), _itemPrefab.get(), SlotPosition(i), false);
    if (!card) continue;
    uikit::UIEventListener::Get(card->gameObject())->onClick =
        engine::Bind(this, [](DrawCardAnimation* self, engine::GameObject* go) {
          // Taps count only while _isPlayAnim is false.
          if (self->_isPlayAnim || !go) return;
          if (auto* ctrl = go->GetComponent<ItemCtrlBase>()) ctrl->showDetialPopup();
        });
    card->gameObject()->SetActive(true);
    // Active but scaled to nothing, so a card stays unseen until play brings it in.
    card->transform()->set_localScale(engine::Vector3::zero());
  }
  // The template is hidden only after the cards have been made from it.
  _itemPrefab->gameObject()->SetActive(false);
}

void DrawCardAnimation::play() {
  for (size_t i = 0; i < _itemCommonArray.size(); ++i) {
    ItemCtrlBase* card = _itemCommonArray[i]->itemCommonCtrl.get();
    if (!card) continue;
    // Card 0 starts after 0.5 seconds, card 1 after 3.5 and card 9 after 27.5.
    TweenerDelay* delay = TweenerDelay::Delay(card->gameObject(), static_cast<float>(i) * kFlyInterval + kFlyDelay);
    if (!delay) continue;
    delay->onFinish().clear();
    // The handler keeps a Ref, so a card destroyed during its wait is noticed and skipped.
    engine::Ref<engine::GameObject> go(card->gameObject());
    delay->onFinish().emplace_back([go](TweenerBase*) {
      if (!go) return;
      go->SetActive(false);
      go->transform()->set_localScale(engine::Vector3::one());
      go->SetActive(true);
      // The flight starts at zero and ends at the slot where setData put the card.
      TweenerPosition::From(go.get(), kFlyTime, engine::Vector3::zero());
    });
  }
}

void DrawCardAnimation::ShowItemCard(int32_t index) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= _itemCommonArray.size()) return;
  if (ItemCtrlBase* card = _itemCommonArray[static_cast<size_t>(index)]->itemCommonCtrl.get())
    card->gameObject()->SetActive(true);
}

// With duplicates the first match in draw order is returned; null if there is none.
CommonItem* DrawCardAnimation::findItem(int32_t id) const {
  for (const auto& item : _itemCommonArray)
    if (item && item->itemId == id) return item.get();
  return nullptr;
}

void DrawCardAnimation::DestroyAllItemCard() {
  for (const auto& item : _itemCommonArray) {
    if (item && item->itemCommonCtrl) engine::Object::DestroyImmediate(item->itemCommonCtrl->gameObject());
    // Items are shared, so one held elsewhere must not keep pointing at its destroyed card.
    if (item) item->itemCommonCtrl = nullptr;
  }
  _itemCommonArray.clear();
}
