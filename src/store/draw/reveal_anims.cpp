/*
 * Plays the card reveals of single and ten-times draws in the 3D draw scene. One card node starts
 * small and hidden, flies in front of the scene camera, and can then be moved to the depth and
 * point where it covers its UI slot at UI size. The single draws queue their whole timeline in
 * Start, using what setCardId stored before. The ten draw is armed by setHerosId, after which
 * Update queues one card after another on the same node and reports progress to the UI through
 * messages.
 */
#include "store/draw/reveal_anims.h"

#include <cmath>

#include "battle_view/f_shake.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/animation.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "store/draw/draw_card_scene.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/tweens.h"
#include "uikit/ui_camera.h"

namespace {

void Post(int id, const BundlePtr& bundle = nullptr) { MsgManager::Instance().SendMsg(id, bundle); }

// Plays `name` at once, stopping every other clip of `anim`.
void PlayNow(engine::Animation* anim, const std::string& name) {
  if (anim) anim->PlayQueued(name, engine::QueueMode::PlayNow, engine::PlayMode::StopAll);
}

// The same for a clip the component may not hold yet.
void PlayNow(engine::Animation* anim, engine::AnimationClip* clip) {
  if (!anim || !clip) return;
  // Playback goes by name, so the clip is registered under its own name first.
  if (!anim->GetClip(clip->name())) anim->AddClip(clip, clip->name());
  PlayNow(anim, clip->name());
}

// Degrees times PI / 360 is half the angle in radians: a field of view of 60 gives tan(30
// degrees), about 0.577.
float HalfFovTan(float fov) { return std::tan(fov * engine::Mathf::PI / 360.0f); }

}  // namespace

// ---- Geometry

float reveal_geometry::PixelScale(float depth, float fov) { return 2.0f * depth * HalfFovTan(fov) / 960.0f; }

// The inverse of PixelScale: at this depth one of 960 pixels of screen height spans cardScale *
// kCardArtScale world units. With the 0.3 of ApplyStartPose, the slot lies at 0.3 * kCardArtScale
// times the depth the scale was measured at.
float reveal_geometry::SlotDepth(float cardScale, float fov) {
  return cardScale * kCardArtScale * 960.0f * 0.5f / HalfFovTan(fov);
}

engine::Vector3 reveal_geometry::FlyTarget(const engine::Transform& camera, const engine::Transform* parent,
                                           float reach, float height) {
  const engine::Vector3 world = camera.position() + camera.forward().normalized() * reach;
  engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  // The height is set after the conversion, in the parent's space, so the camera's tilt changes
  // only how far out the point lies.
  local.y = height;
  return local;
}

engine::Vector3 reveal_geometry::SlotTarget(const engine::Camera& uiCamera, const engine::Camera& sceneCamera,
                                            const engine::Transform* parent, engine::Vector3 uiWorld,
                                            float cardScale) {
  // Only the screen x and y carry over; the depth is worked out anew for the scene camera from the
  // card's scale.
  const engine::Vector3 screen = uiCamera.WorldToScreenPoint(uiWorld);
  const engine::Vector3 world =
      sceneCamera.ScreenToWorldPoint({screen.x, screen.y, SlotDepth(cardScale, sceneCamera.fieldOfView)});
  return parent ? parent->InverseTransformPoint(world) : world;
}

// ---- DrawRevealBase

DrawRevealBase::DrawRevealBase(const DrawRevealBase& o)
    : AnimQueue(o),
      _cardNodeRoot(o._cardNodeRoot),
      _sceneItem(o._sceneItem),
      _effectShowCard(o._effectShowCard),
      boxAnimation(o.boxAnimation),
      dropAnimName(o.dropAnimName),
      openAnimName(o.openAnimName),
      _chengkaEffect(o._chengkaEffect) {}

// The same five object references the copy constructor takes over; the two clip names are plain
// strings.
void DrawRevealBase::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_cardNodeRoot);
  v.Visit(_sceneItem);
  v.Visit(_effectShowCard);
  v.Visit(boxAnimation);
  v.Visit(_chengkaEffect);
}

// Creates the card on first use and keeps it. Returns null without a root or when creation fails,
// and a later call then tries again.
SceneItem3D* DrawRevealBase::Card() {
  if (_sceneItem || !_cardNodeRoot) return _sceneItem.get();
  _sceneItem = SceneItem3D::createItem(_cardNodeRoot->transform());
  // The card is laid out in UI pixels: at this size it shows at its UI size at the slot depth.
  if (_sceneItem) _sceneItem->SetScale(engine::Vector3::one() * reveal_geometry::kCardArtScale);
  return _sceneItem.get();
}

void DrawRevealBase::ShowCard(int32_t id, int32_t type, int32_t number) {
  // Set even when there is no card to fill; DrawGoldOneAnim picks its fly-in sound by it.
  _heroCard = type == 4;
  if (SceneItem3D* card = Card()) card->setCardInfo(id, type, number);
}

engine::GameObject* DrawRevealBase::camera() const {
  DrawCardScene* scene = DrawCardScene::Instance();
  return scene ? scene->cameraObject() : nullptr;
}

engine::Camera* DrawRevealBase::sceneCamera() const {
  DrawCardScene* scene = DrawCardScene::Instance();
  return scene ? scene->_sceneCamera.get() : nullptr;
}

float DrawRevealBase::CardPixelScale() const {
  engine::Camera* cam = sceneCamera();
  if (!cam || !_cardNodeRoot) return 0;
  // The z in the camera's own space is the distance along its view axis, which is what the field
  // of view formula needs, not the straight distance.
  const float depth = cam->transform()->InverseTransformPoint(_cardNodeRoot->transform()->position()).z;
  return reveal_geometry::PixelScale(depth, cam->fieldOfView);
}

void DrawRevealBase::ApplyStartPose() {
  if (!_cardNodeRoot) return;
  engine::Transform* card = _cardNodeRoot->transform();
  // Measured before the height changes below. At depth 10 and a field of view of 60 the pixel
  // scale is about 0.012, so the card starts at about 0.0036.
  const float s = CardPixelScale() * 0.3f;
  card->set_localScale({s, s, s});
  const engine::Vector3 own = card->localEulerAngles();
  // Only the heading is taken from the camera; the card keeps its own x and z angles.
  const float facing = camera() ? camera()->transform()->localEulerAngles().y : own.y;
  card->set_localEulerAngles({own.x, facing, own.z});
  const engine::Vector3 at = card->localPosition();
  card->set_localPosition({at.x, 1.0f, at.z});
  _cardNodeRoot->SetActive(false);
}

void DrawRevealBase::Sound(const std::string& path) {
  // Recorded before the manager is looked up, so the list holds each requested sound even when
  // nothing can play it.
  sounds.push_back(path);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(path);
}

void DrawRevealBase::ShakeCamera() {
  ++shakes;
  if (engine::GameObject* cam = camera()) FShake::Shake(cam, {0.2f, 0.2f, 0.2f}, 0.2f);
}

void DrawRevealBase::PlayChest() {
  if (!boxAnimation) return;
  boxAnimation->gameObject()->SetActive(true);
  PlayNow(boxAnimation.get(), dropAnimName);
  // The opening clip waits for the drop to complete, while the drop itself cuts off whatever was
  // playing.
  boxAnimation->PlayQueued(openAnimName, engine::QueueMode::CompleteOthers);
}

void DrawRevealBase::FlyIn(const CardFlight& flight) {
  engine::GameObject* cam = camera();
  if (!_cardNodeRoot || !cam) return;
  engine::Transform* card = _cardNodeRoot->transform();
  // ApplyStartPose left the node inactive. Showing it after the check above keeps it hidden when
  // there is no camera to fly to.
  _cardNodeRoot->SetActive(true);
  const engine::Vector3 target = reveal_geometry::FlyTarget(*cam->transform(), card->parent(), flight.reach, flight.height);
  if (auto* move = uikit::TweenPosition::Begin(_cardNodeRoot.get(), flight.time, target))
    move->method = uikit::UITweener::Method::EaseIn;
  // A full turn ends at the angle it began with, so the card's facing needs no correction
  // afterwards.
  if (TweenerRotationY* turn = TweenerRotationY::By(_cardNodeRoot.get(), flight.time, 360.0f)) turn->set_ease(flight.ease);
}

// The card isn't rescaled on the way: reaching the slot depth is what brings it to UI size, so its
// scale must still be that of the start pose. Without a camera or node the card stays where it is.
void DrawRevealBase::MoveToSlot(const engine::Vector3& uiWorld) {
  uikit::UICamera* ui = uikit::UICamera::mainCamera();
  engine::Camera* uiCamera = ui ? ui->cachedCamera() : nullptr;
  engine::Camera* cam = sceneCamera();
  if (!_cardNodeRoot || !uiCamera || !cam) {
    engine::Debug::LogWarning("the drawn card has no camera to reach its slot by");
    return;
  }
  const engine::Vector3 target = reveal_geometry::SlotTarget(*uiCamera, *cam, _cardNodeRoot->transform()->parent(),
                                                             uiWorld, _cardNodeRoot->transform()->localScale().x);
  if (auto* move = uikit::TweenPosition::Begin(_cardNodeRoot.get(), kSlotMoveTime, target))
    move->method = uikit::UITweener::Method::Linear;
}

void DrawRevealBase::ShowUi() { Post(MsgID::SHOW_DRAW_CARD_UI); }

// ---- Single draws

void DrawSingleAnim::setCardId(int32_t heroId, int32_t type, int32_t number, bool changeAnim, engine::Vector3 uiPos) {
  _uiPos = uiPos;
  // Start tests this while queueing, so it must be set by then for the slot move to be added;
  // _uiPos is read only when that step runs.
  _changeAnim = changeAnim;
  if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
  ShowCard(heroId, type, number);
}

void DrawDiamondOneAnim::Start() {
  Card();
  ApplyStartPose();
  AddAnim(AnimAt(0, [this](BaseAnimUint&) {
    engine::GameObject* cam = camera();
    PlayNow(cam ? cam->GetComponent<engine::Animation>() : nullptr, _cameraAnim.get());
  }));
  AddAnim(AnimAt(0.4f, [this](BaseAnimUint&) {
    if (_effectShowCard) _effectShowCard->SetActive(true);
  }));
  AddAnim(AnimAt(1.4f, [this](BaseAnimUint&) { Sound("audio/sound/ck_zuanshi1"); }));
  AddAnim(AnimAt(0, [this](BaseAnimUint&) { PlayNow(_animShuijing.get(), _sjShowAnim.get()); }));
  AddAnim(AnimAt(2.0f, [this](BaseAnimUint&) { PlayNow(_animShuijing.get(), _sjShakeAnim.get()); }));
  // Falls 0.2 s after the take-off queued below at 3.5 s, so _animShuijing is still visible as the
  // card starts to fly. The steps aren't added in time order.
  AddAnim(AnimAt(3.7f, [this](BaseAnimUint&) {
    if (_animShuijing) _animShuijing->gameObject()->SetActive(false);
  }));
  AddAnim(AnimAt(3.5f, [this](BaseAnimUint&) { FlyIn(kFlight); }, 0.5f));
  AddAnim(AnimAt(2.6f, [this](BaseAnimUint&) { ShakeCamera(); }));
  AddAnim(AnimAt(3.0f, [this](BaseAnimUint&) { ShakeCamera(); }));
  if (_changeAnim) AddAnim(AnimAt(4.2f, [this](BaseAnimUint&) { MoveToSlot(_uiPos); }));
  // The slot move begins at 4.2 s, so the UI is held back to 4.5 s for it; without that move it
  // comes at 4.0 s.
  AddAnim(AnimAt(_changeAnim ? 4.5f : 4.0f, [this](BaseAnimUint&) { ShowUi(); }));
}

void DrawGoldOneAnim::Start() {
  Card();
  ApplyStartPose();
  AddAnim(AnimAt(0, [this](BaseAnimUint&) {
    if (_effectShowCard) _effectShowCard->SetActive(true);
    if (DrawCardScene* scene = DrawCardScene::Instance()) scene->PlayGroundEffect();
    PlayChest();
    Sound("audio/sound/ck_putong1");
  }));
  AddAnim(AnimAt(
      1.2f,
      [this](BaseAnimUint&) {
        FlyIn(kFlight);
        if (_chengKa && _chengkaEffect) _chengkaEffect->SetActive(true);
        // _heroCard is read when the step runs, so the latest ShowCard decides the sound.
        Sound(_heroCard ? "audio/sound/ck_putong4" : "audio/sound/ck_putong2");
      },
      0.6f));
  AddAnim(AnimAt(0.5f, [this](BaseAnimUint&) { ShakeCamera(); }));
  if (_changeAnim) AddAnim(AnimAt(2.0f, [this](BaseAnimUint&) { MoveToSlot(_uiPos); }, 0.4f));
  AddAnim(AnimAt(_changeAnim ? 2.4f : 1.8f, [this](BaseAnimUint&) { ShowUi(); }));
}

// The glow widget and its picture aren't copied: OnDestroy unloads the picture, so a shared one
// would be unloaded by both objects.
DrawGoldOneAnim::DrawGoldOneAnim(const DrawGoldOneAnim& o) : DrawSingleAnim(o), _chengKa(o._chengKa) {}

void DrawGoldOneAnim::VisitRefs(engine::RefVisitor& v) {
  DrawSingleAnim::VisitRefs(v);
  v.Visit(_texGlowEffect);
  v.Visit(_texGlow);
}

// A second call does nothing once the widget exists. The widget is there at once and gets its
// picture when the load ends; if the load yields none, it stays without one.
void DrawGoldOneAnim::createGlow() {
  SceneItem3D* card = Card();
  if (!card || !card->itemRoot() || _texGlowEffect) return;
  engine::GameObject* go = engine::GameObject::Create("Glow");
  go->transform()->SetParent(card->itemRoot(), false);
  auto* tex = go->AddComponent<uikit::UITexture>();
  tex->set_width(400);
  tex->set_height(400);
  _texGlowEffect = tex;
  // The picture may arrive after this component is destroyed, so the callback holds a Ref it can
  // test instead of a bare this.
  engine::Ref<DrawGoldOneAnim> self(this);
  TextureLoader::Load<int>(
      kGlowPicture,
      [self](engine::Texture2D* picture, int) {
        if (!picture) return;
        // A reveal gone meanwhile leaves nothing behind.
        if (!self || !self->_texGlowEffect) {
          TextureLoader::Unload(picture);
          return;
        }
        self->_texGlow = picture;
        self->_texGlowEffect->set_mainTexture(picture);
      },
      0);
  if (uikit::TweenRotation* turn = uikit::TweenRotation::Begin(go, 8.0f, engine::Quaternion::identity())) {
    // Given as angles because, as rotations, 0 and -360 degrees are the same and nothing would
    // turn. One loop takes 8 s, or 45 degrees a second.
    turn->from = {0, 0, 0};
    turn->to = {0, 0, -360};
    turn->style = uikit::UITweener::Style::Loop;
  }
}

void DrawGoldOneAnim::OnDestroy() {
  // Pairs with the load in createGlow; a picture that arrives after destruction is unloaded by the
  // callback there.
  if (_texGlow) TextureLoader::Unload(_texGlow.get());
  _texGlow = nullptr;
  DrawSingleAnim::OnDestroy();
}

// ---- Ten draw

DrawGoldTenAnim::DrawGoldTenAnim(const DrawGoldTenAnim& o) : DrawRevealBase(o) {}

const char* DrawGoldTenAnim::ItemSound(int32_t index) {
  static const char* const kSounds[] = {"audio/sound/ck_putong3", "audio/sound/ck_putong5", "audio/sound/ck_putong6",
                                        "audio/sound/ck_putong7", "audio/sound/ck_putong8"};
  // Neighbouring cards share a sound and the last one serves all higher indexes: 5 / 2 is 2 and
  // gives ck_putong6, while 8, 9 and 20 give ck_putong8.
  const int32_t slot = index < 0 ? 0 : (index / 2 > 4 ? 4 : index / 2);
  return kSounds[slot];
}

void DrawGoldTenAnim::setHerosId(const std::vector<std::shared_ptr<CommonItem>>& itemArray,
                                 const std::vector<engine::Vector3>& itemPositions) {
  // Nothing has been changed yet, so an empty list leaves an earlier sequence as it was.
  if (itemArray.empty() || itemPositions.empty()) return;
  _maxDrawTimes = static_cast<int32_t>(itemArray.size());
  _itemCommonArray.clear();
  // The items are copied, so the caller's own objects aren't tied to the reveal. Null ones are
  // dropped and later ones move up: ten items with one null give nine cards on the first nine
  // positions.
  for (const auto& item : itemArray)
    if (item) _itemCommonArray.push_back(std::make_shared<CommonItem>(*item));
  _maxDrawTimes = static_cast<int32_t>(_itemCommonArray.size());
  _endPosArray = itemPositions;
  // Update indexes both arrays with one counter, so their sizes must match. Surplus positions are
  // cut and missing ones filled with default vectors.
  _endPosArray.resize(_itemCommonArray.size());
  _curDrawTimes = 0;
  _chestWaited = false;
  _currentHero = false;
  _passTime = 0;
  PlayChest();
  Sound("audio/sound/ck_putong1");
  if (_effectShowCard) _effectShowCard->SetActive(true);
  _finished = false;
}

void DrawGoldTenAnim::OnInit() {
  Card();
  if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
  // Without a scene camera CardPixelScale gives 0, and a cached scale of 0 would make every card
  // vanish.
  if (!_cardNodeRoot || !sceneCamera()) return;
  _cardScale = CardPixelScale();
  ApplyStartPose();
  engine::Transform* card = _cardNodeRoot->transform();
  // Taken after ApplyStartPose, so the cache holds the small start pose and not the node's pose in
  // the scene.
  _cachePosition = card->localPosition();
  _cacheScale = card->localScale();
  _cacheAngle = card->localEulerAngles();
  _cached = true;
}

// All cards share one node, and the previous one left it at its slot. The scale matters too, since
// MoveToSlot derives the depth from it.
void DrawGoldTenAnim::RestoreStartPose() {
  if (!_cached || !_cardNodeRoot) return;
  engine::Transform* card = _cardNodeRoot->transform();
  card->set_localPosition(_cachePosition);
  card->set_localScale(_cacheScale);
  card->set_localEulerAngles(_cacheAngle);
}

void DrawGoldTenAnim::OnReset() {
  // Otherwise steps of the previous card would stay queued beside those setCardId adds.
  ClearAnim();
  if (_cardNodeRoot) _cardNodeRoot->SetActive(false);
}

void DrawGoldTenAnim::setCardId(int32_t index, const CommonItem& item, engine::Vector3 endPos) {
  _endPos = endPos;
  _index = index;
  ShowCard(item.itemId, item.itemType, item.itemNum);
  _currentHero = item.isHeroCard();
  // The callbacks run after this method has returned, so they take copies of the values and not
  // the item reference.
  const int32_t itemId = item.itemId;
  const bool hero = item.isHeroCard();
  auto name = [itemId, hero](bool show) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("item_id", itemId);
    bundle->setValue("is_hero", hero);
    bundle->setValue("show", show);
    Post(MsgID::DRAW_CARD_SHOW_ONE_CARD, bundle);
  };
  // Ends the slot move: the 3D card is hidden and the UI is told to show the list entry at the
  // same index. Items also ask for the list itself; heroes don't.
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
  // A hero holds the view longer: its slot move starts at 1.0 s against 0.6 s for an item, and its
  // name shows at 0.4 s against 0.1 s.
  if (hero) {
    AddAnim(AnimAt(0, [this](BaseAnimUint&) {
      RestoreStartPose();
      FlyIn(kHeroFlight);
      if (_effectShowCard) _effectShowCard->SetActive(true);
      Sound("audio/sound/ck_putong4");
    }));
    AddAnim(AnimAt(0.4f, [name](BaseAnimUint&) { name(true); }, 1.1f, [name](BaseAnimUint&) { name(false); }));
    AddAnim(AnimAt(1.0f, [this](BaseAnimUint&) { MoveToSlot(_endPos); }, 0.5f,
                   [slotReached](BaseAnimUint&) { slotReached(false); }));
  } else {
    AddAnim(AnimAt(0, [this, index](BaseAnimUint&) {
      RestoreStartPose();
      FlyIn(kItemFlight);
      if (_effectShowCard) _effectShowCard->SetActive(true);
      Sound(ItemSound(index));
    }));
    AddAnim(AnimAt(0.6f, [this](BaseAnimUint&) { MoveToSlot(_endPos); }, 0.3f,
                   [slotReached](BaseAnimUint&) { slotReached(true); }));
    AddAnim(AnimAt(0.1f, [name](BaseAnimUint&) { name(true); }, 0.5f, [name](BaseAnimUint&) { name(false); }));
  }
  engine::Debug::Log("Create Item:" + std::to_string(item.itemId));
}

void DrawGoldTenAnim::Update() {
  if (_finished) return;
  if (!_chestWaited) {
    // Only the clock moves during the chest wait; the queue isn't ticked.
    if (_passTime <= kChestWait) {
      _passTime += engine::Time::deltaTime();
      return;
    }
    _passTime = 0;
    _chestWaited = true;
  }
  // _currentHero describes the card already on show, at _curDrawTimes - 1, so a hero lengthens the
  // wait after itself. Before the first card the item time applies, on top of the chest wait.
  const float cardTime = _curDrawTimes > 0 && _currentHero ? kHeroCardTime : kItemCardTime;
  if (_passTime <= cardTime) {
    Tick();
    return;
  }
  if (_curDrawTimes < _maxDrawTimes) {
    // Reset has to come before setCardId, as OnReset clears the queue. The counter moves on only
    // after serving as the index: the last of ten cards has index 9 and leaves it at 10.
    Reset();
    const size_t i = static_cast<size_t>(_curDrawTimes);
    setCardId(_curDrawTimes, *_itemCommonArray[i], _endPosArray[i]);
    Play();
    ++_curDrawTimes;
    Tick();
    return;
  }
  // Reached when the last card's time has run out. The flag stops later frames, so the UI message
  // goes out once per setHerosId.
  _finished = true;
  ShowUi();
}
