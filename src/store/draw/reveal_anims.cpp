#include "store/draw/reveal_anims.h"

#include "battle_view/f_shake.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/animation.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "store/draw/draw_card_scene.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_transform.h"

namespace {

// Where a card stops before the camera, in the card parent's space.
constexpr float kReach = 1.6f;

void PlayClip(engine::GameObject* go) {
  if (!go) return;
  go->SetActive(true);
  if (auto* anim = go->GetComponent<engine::Animation>()) anim->Play(engine::PlayMode::StopAll);
}

void Post(int id, const BundlePtr& bundle = nullptr) { MsgManager::Instance().SendMsg(id, bundle); }

}  // namespace

// ---- DrawRevealBase

DrawRevealBase::DrawRevealBase(const DrawRevealBase& o)
    : AnimQueue(o),
      _cardNodeRoot(o._cardNodeRoot),
      _sceneItem(o._sceneItem),
      _effectShowCard(o._effectShowCard),
      _boxAnimation(o._boxAnimation),
      _chengkaEffect(o._chengkaEffect) {}

void DrawRevealBase::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_cardNodeRoot);
  v.Visit(_sceneItem);
  v.Visit(_effectShowCard);
  v.Visit(_boxAnimation);
  v.Visit(_chengkaEffect);
}

SceneItem3D* DrawRevealBase::Card() {
  if (!_sceneItem && _cardNodeRoot) _sceneItem = SceneItem3D::createItem(_cardNodeRoot->transform());
  return _sceneItem.get();
}

void DrawRevealBase::ShowCard(int32_t id, int32_t type, int32_t number) {
  _heroCard = type == 4;
  if (SceneItem3D* card = Card()) card->setCardInfo(id, type, number);
}

engine::GameObject* DrawRevealBase::camera() const {
  DrawCardScene* scene = DrawCardScene::Instance();
  return scene ? scene->cameraObject() : nullptr;
}

void DrawRevealBase::Sound(const std::string& path) {
  sounds.push_back(path);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(path);
}

void DrawRevealBase::ShakeCamera() {
  ++shakes;
  if (engine::GameObject* cam = camera()) FShake::Shake(cam, {0.2f, 0.2f, 0.2f}, 0.2f);
}

void DrawRevealBase::FlyIn(float height, float flyTime) {
  if (!_cardNodeRoot) return;
  engine::Transform* card = _cardNodeRoot->transform();
  card->set_localScale({0.3f, 0.3f, 0.3f});
  card->set_localPosition({card->localPosition().x, 1.0f, card->localPosition().z});
  _cardNodeRoot->SetActive(true);
  TweenerPosition::To(_cardNodeRoot.get(), flyTime, {0, height, kReach});
  TweenerRotationY::By(_cardNodeRoot.get(), flyTime, 360.0f);
}

void DrawRevealBase::MoveTo(const engine::Vector3& pos, float time) {
  if (_cardNodeRoot) TweenerPosition::To(_cardNodeRoot.get(), time, pos);
}

void DrawRevealBase::ShowUi() { Post(MsgID::SHOW_DRAW_CARD_UI); }

// ---- Single draws

void DrawSingleAnim::setCardId(int32_t heroId, int32_t type, int32_t number, bool changeAnim, engine::Vector3 uiPos) {
  _uiPos = uiPos;
  _changeAnim = changeAnim;
  if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
  ShowCard(heroId, type, number);
}

void DrawDiamondOneAnim::Start() {
  if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
  AddAnim(AnimAt(0, [this](BaseAnimUint&) { PlayClip(camera()); }));
  AddAnim(AnimAt(0.4f, [this](BaseAnimUint&) {
    if (_effectShowCard) _effectShowCard->SetActive(true);
  }));
  AddAnim(AnimAt(1.4f, [this](BaseAnimUint&) { Sound("audio/sound/ck_zuanshi1"); }));
  AddAnim(AnimAt(0, [this](BaseAnimUint&) { PlayClip(_crystal.get()); }));
  AddAnim(AnimAt(2.0f, [this](BaseAnimUint&) { PlayClip(_crystal.get()); }));
  AddAnim(AnimAt(3.7f, [this](BaseAnimUint&) {
    if (_crystal) _crystal->SetActive(false);
  }));
  AddAnim(AnimAt(3.5f, [this](BaseAnimUint&) { FlyIn(kReach, 0.5f); }, 0.5f));
  AddAnim(AnimAt(2.6f, [this](BaseAnimUint&) { ShakeCamera(); }));
  AddAnim(AnimAt(3.0f, [this](BaseAnimUint&) { ShakeCamera(); }));
  if (_changeAnim) AddAnim(AnimAt(4.2f, [this](BaseAnimUint&) { MoveTo(_uiPos, 0.3f); }));
  AddAnim(AnimAt(_changeAnim ? 4.5f : 4.0f, [this](BaseAnimUint&) { ShowUi(); }));
}

void DrawGoldOneAnim::Start() {
  if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
  AddAnim(AnimAt(0, [this](BaseAnimUint&) {
    if (_effectShowCard) _effectShowCard->SetActive(true);
    if (DrawCardScene* scene = DrawCardScene::Instance()) scene->PlayGroundEffect();
    PlayClip(_boxAnimation.get());
    Sound("audio/sound/ck_putong1");
  }));
  AddAnim(AnimAt(
      1.2f,
      [this](BaseAnimUint&) {
        FlyIn(kReach, 0.6f);
        if (_chengKa && _chengkaEffect) _chengkaEffect->SetActive(true);
        Sound(_heroCard ? "audio/sound/ck_putong4" : "audio/sound/ck_putong2");
      },
      0.6f));
  AddAnim(AnimAt(0.5f, [this](BaseAnimUint&) { ShakeCamera(); }));
  if (_changeAnim) AddAnim(AnimAt(2.0f, [this](BaseAnimUint&) { MoveTo(_uiPos, 0.4f); }, 0.4f));
  AddAnim(AnimAt(_changeAnim ? 2.4f : 1.8f, [this](BaseAnimUint&) { ShowUi(); }));
}

// ---- Ten draw

DrawGoldTenAnim::DrawGoldTenAnim(const DrawGoldTenAnim& o) : DrawRevealBase(o) {}

const char* DrawGoldTenAnim::ItemSound(int32_t index) {
  static const char* const kSounds[] = {"audio/sound/ck_putong3", "audio/sound/ck_putong5", "audio/sound/ck_putong6",
                                        "audio/sound/ck_putong7", "audio/sound/ck_putong8"};
  const int32_t slot = index < 0 ? 0 : (index / 2 > 4 ? 4 : index / 2);
  return kSounds[slot];
}

void DrawGoldTenAnim::setHerosId(const std::vector<std::shared_ptr<CommonItem>>& itemArray,
                                 const std::vector<engine::Vector3>& itemPositions) {
  if (itemArray.empty() || itemPositions.empty()) return;
  _maxDrawTimes = static_cast<int32_t>(itemArray.size());
  _itemCommonArray.clear();
  for (const auto& item : itemArray)
    if (item) _itemCommonArray.push_back(std::make_shared<CommonItem>(*item));
  _maxDrawTimes = static_cast<int32_t>(_itemCommonArray.size());
  _endPosArray = itemPositions;
  _endPosArray.resize(_itemCommonArray.size());
  _curDrawTimes = 0;
  _chestWaited = false;
  _currentHero = false;
  _passTime = 0;
  PlayClip(_boxAnimation.get());
  Sound("audio/sound/ck_putong1");
  if (_effectShowCard) _effectShowCard->SetActive(true);
  _finished = false;
}

void DrawGoldTenAnim::OnReset() {
  ClearAnim();
  if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
}

void DrawGoldTenAnim::setCardId(int32_t index, const CommonItem& item, engine::Vector3 endPos) {
  _endPos = endPos;
  _index = index;
  ShowCard(item.itemId, item.itemType, item.itemNum);
  _currentHero = item.isHeroCard();
  const int32_t itemId = item.itemId;
  const bool hero = item.isHeroCard();
  auto name = [itemId, hero](bool show) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("item_id", itemId);
    bundle->setValue("is_hero", hero);
    bundle->setValue("show", show);
    Post(MsgID::DRAW_CARD_SHOW_ONE_CARD, bundle);
  };
  auto slotReached = [this, index](bool listToo) {
    if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
    if (listToo) {
      auto list = std::make_shared<Bundle>();
      list->setValue("show", true);
      Post(MsgID::DRAW_CARD_SHOW_CARD_LIST, list);
    }
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("index", index);
    bundle->setValue("show", true);
    Post(MsgID::DRAW_CARD_SHOW_CARD_LIST_ITEM, bundle);
  };
  if (hero) {
    AddAnim(AnimAt(0, [this](BaseAnimUint&) {
      FlyIn(1.35f, 0.6f);
      if (_effectShowCard) _effectShowCard->SetActive(true);
      Sound("audio/sound/ck_putong4");
    }));
    AddAnim(AnimAt(0.4f, [name](BaseAnimUint&) { name(true); }, 1.1f, [name](BaseAnimUint&) { name(false); }));
    AddAnim(AnimAt(1.0f, [this](BaseAnimUint&) { MoveTo(_endPos, 0.3f); }, 0.5f,
                   [slotReached](BaseAnimUint&) { slotReached(false); }));
  } else {
    AddAnim(AnimAt(0, [this, index](BaseAnimUint&) {
      FlyIn(1.0f, 0.5f);
      if (_effectShowCard) _effectShowCard->SetActive(true);
      Sound(ItemSound(index));
    }));
    AddAnim(AnimAt(0.6f, [this](BaseAnimUint&) { MoveTo(_endPos, 0.3f); }, 0.3f,
                   [slotReached](BaseAnimUint&) { slotReached(true); }));
    AddAnim(AnimAt(0.1f, [name](BaseAnimUint&) { name(true); }, 0.5f, [name](BaseAnimUint&) { name(false); }));
  }
  engine::Debug::Log("Create Item:" + std::to_string(item.itemId));
}

void DrawGoldTenAnim::Update() {
  if (_finished) return;
  if (!_chestWaited) {
    if (_passTime <= kChestWait) {
      _passTime += engine::Time::deltaTime();
      return;
    }
    _passTime = 0;
    _chestWaited = true;
  }
  const float cardTime = _curDrawTimes > 0 && _currentHero ? kHeroCardTime : kItemCardTime;
  if (_passTime <= cardTime) {
    Tick();
    return;
  }
  if (_curDrawTimes < _maxDrawTimes) {
    Reset();
    const size_t i = static_cast<size_t>(_curDrawTimes);
    setCardId(_curDrawTimes, *_itemCommonArray[i], _endPosArray[i]);
    Play();
    ++_curDrawTimes;
    Tick();
    return;
  }
  _finished = true;
  ShowUi();
}
