/*
 * Plays the reveal of ten cards: a camera move, crystals that rise in a ring, and their fall, each
 * of which deals one card. Update starts the three steps by its own clock, and inside a step
 * FTimer delays stagger the crystals. Each fall ends in Landed, which calls FlyCard for the next
 * hero id and, for the last crystal, sends the message that brings up the draw UI. The hero ids
 * have to be set before the first crystal lands, and one card object is reused for all of them.
 */
#include "store/draw/diamond_ten_anim.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle_view/f_shake.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/animation.h"
#include "engine/bound_call.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "store/draw/draw_card_scene.h"
#include "store/draw/reveal_anims.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"

namespace {

// A position tween on game time that eases in.
uikit::TweenPosition* MoveOnGameTime(engine::GameObject* go, float time, engine::Vector3 to) {
  uikit::TweenPosition* move = uikit::TweenPosition::Begin(go, time, to);
  if (!move) return nullptr;
  move->method = uikit::UITweener::Method::EaseIn;
  // Keeps the move in step with the scaled frame time that Update adds up; on real time the two
  // would drift apart whenever the game is slowed.
  move->ignoreTimeScale = false;
  return move;
}

// Switches the effect off first, because activating an object that is already active changes
// nothing and the effect would not start over.
void Restart(engine::GameObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

}  // namespace

// Copies settings and references but no running state: the crystals, the scene item, the hero ids,
// the step flags and the card counter are left out, and the copy's own Start builds its crystals.
// A new setting has to be added to this list or copies will lose it.
DrawDiamondTenAnim::DrawDiamondTenAnim(const DrawDiamondTenAnim& o)
    : MutualMovie(o),
      _radio(o._radio),
      _crystalMoveUpTime(o._crystalMoveUpTime),
      _crystalMoveUpInterval(o._crystalMoveUpInterval),
      _crystalMoveDownTime(o._crystalMoveDownTime),
      _crystalMoveDownInterval(o._crystalMoveDownInterval),
      _crystalShakeTime(o._crystalShakeTime),
      _cardFlyTime(o._cardFlyTime),
      _stepCameraAnimTime(o._stepCameraAnimTime),
      _stepCrystalMoveUpTime(o._stepCrystalMoveUpTime),
      _stepCrystalMoveDownTime(o._stepCrystalMoveDownTime),
      _cardInitScale(o._cardInitScale),
      _cardDisCamera(o._cardDisCamera),
      _cardEndHight(o._cardEndHight),
      _crystalNum(o._crystalNum),
      _card(o._card),
      _crystalTemplate(o._crystalTemplate),
      _particleSys(o._particleSys),
      _showEffect(o._showEffect),
      _crystalAnims(o._crystalAnims),
      _cameraAnim(o._cameraAnim),
      _crystalEndPos(o._crystalEndPos),
      _crystalDispearPos(o._crystalDispearPos) {}

// A new reference field has to be visited here too; lists are visited element by element.
void DrawDiamondTenAnim::VisitRefs(engine::RefVisitor& v) {
  MutualMovie::VisitRefs(v);
  v.Visit(_card);
  v.Visit(_crystalTemplate);
  v.Visit(_particleSys);
  v.Visit(_showEffect);
  for (auto& clip : _crystalAnims) v.Visit(clip);
  v.Visit(_cameraAnim);
  for (auto& crystal : _crystals) v.Visit(crystal);
  v.Visit(_sceneItem);
}

void DrawDiamondTenAnim::setHerosId(const std::vector<int32_t>& ids) {
  _heroIds = ids;
  if (static_cast<int32_t>(_heroIds.size()) > _crystalNum) {
    engine::Debug::LogError("card number is beyound ten~!!!!");
    // Keeps the first ids and drops the rest: 12 ids with a limit of 10 lose the last two. The max
    // stops a negative limit from becoming a huge size in the cast.
    _heroIds.resize(static_cast<size_t>(std::max(0, _crystalNum)));
  }
}

// Puts the last crystal in the centre and spreads the others around it, starting at +z and turning
// towards +x. With 10 crystals the step is 360 / 9 = 40 degrees, so index 1 lies at 40, index 8 at
// 320 and index 9 in the middle. The early return also keeps the division away from a count of 1.
engine::Vector3 DrawDiamondTenAnim::CrystalPosition(int32_t i, int32_t count, engine::Vector3 centre, float radius) {
  if (i == count - 1 || count < 2) return centre;
  const float degrees = static_cast<float>(i * (360 / (count - 1)));
  const float a = degrees * engine::Mathf::Deg2Rad;
  return centre + engine::Vector3{std::sin(a), 0, std::cos(a)} * radius;
}

engine::GameObject* DrawDiamondTenAnim::camera() const {
  DrawCardScene* scene = DrawCardScene::Instance();
  return scene ? scene->cameraObject() : nullptr;
}

void DrawDiamondTenAnim::Sound(const std::string& path) {
  // Recorded even when there is no audio manager to play it.
  sounds.push_back(path);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(path);
}

void DrawDiamondTenAnim::Start() {
  // The item is created once and the card then hidden; FlyCard shows it again when a crystal
  // lands.
  if (_card && !_sceneItem) {
    _sceneItem = SceneItem3D::createItem(_card->transform());
    if (_sceneItem) _sceneItem->SetScale(engine::Vector3::one() * reveal_geometry::kCardArtScale);
  }
  if (_card) _card->SetActive(false);
  _crystalNum = 10;
  _crystals.clear();
  if (!_crystalTemplate) return;
  engine::Transform* tpl = _crystalTemplate->transform();
  _crystalBeginPos = tpl->localPosition();
  // The template itself serves as crystal 0, so only nine copies are made. They join its parent
  // and take its local pose, and so start in the same place.
  _crystals.emplace_back(_crystalTemplate.get());
  for (int32_t i = 1; i < _crystalNum; ++i) {
    engine::GameObject* copy = engine::Instantiate(_crystalTemplate.get());
    engine::Transform* t = copy->transform();
    t->SetParent(tpl->parent(), false);
    t->set_localPosition(tpl->localPosition());
    t->set_localRotation(tpl->localRotation());
    t->set_localScale(tpl->localScale());
    _crystals.emplace_back(copy);
  }
  // Ids may have been set before Start, when the limit could still have another value, so they are
  // cut again to the crystals that exist.
  if (_heroIds.size() > _crystals.size()) setHerosId(_heroIds);
}

// The flags let each step start once. The checks are independent, so a single long frame can start
// several steps, in the order camera, rise, fall.
void DrawDiamondTenAnim::Update() {
  _passTime += engine::Time::deltaTime();
  if (!_cameraDone && _passTime > _stepCameraAnimTime) {
    _cameraDone = true;
    PlayCamera();
  }
  if (!_riseDone && _passTime > _stepCrystalMoveUpTime) {
    _riseDone = true;
    Rise();
  }
  if (!_fallDone && _passTime > _stepCrystalMoveDownTime) {
    _fallDone = true;
    Fall();
  }
}

void DrawDiamondTenAnim::PlayCamera() {
  engine::GameObject* cam = camera();
  if (!cam || !_cameraAnim) return;
  auto* anim = cam->GetComponent<engine::Animation>();
  if (!anim) anim = cam->AddComponent<engine::Animation>();
  // The clip is added only if the camera's animation does not have it yet, since Play finds it by
  // name.
  if (!anim->GetClip(_cameraAnim->name())) anim->AddClip(_cameraAnim.get(), _cameraAnim->name());
  anim->Play(_cameraAnim->name());
}

void DrawDiamondTenAnim::Rise() {
  const int32_t count = static_cast<int32_t>(_crystals.size());
  for (int32_t i = 0; i < count; ++i) {
    engine::Ref<engine::GameObject> crystal = _crystals[static_cast<size_t>(i)];
    if (!crystal) continue;
    // All crystals take their places on the ring at once; only their flights are staggered. With
    // an interval of 0.1, crystal 3 sets off at 0.3.
    crystal->transform()->set_localPosition(CrystalPosition(i, count, _crystalBeginPos, _radio));
    const engine::Vector3 to = CrystalPosition(i, count, _crystalEndPos, _radio);
    FTimer::addTimer(
        static_cast<float>(i) * _crystalMoveUpInterval, engine::Bind(this, [crystal, to](DrawDiamondTenAnim* self) {
          // Checked again because the crystal may have been destroyed while the timer ran.
          if (!crystal) return;
          self->Sound("audio/sound/ck_zuanshi10_fly");
          Restart(self->_showEffect.get());
          MoveOnGameTime(crystal.get(), self->_crystalMoveUpTime, to);
          auto* anim = crystal->GetComponent<engine::Animation>();
          engine::AnimationClip* loop = self->_crystalAnims.empty() ? nullptr : self->_crystalAnims[0].get();
          if (!anim || !loop) return;
          if (!anim->GetClip(loop->name())) anim->AddClip(loop, loop->name());
          if (engine::AnimationState* state = anim->GetState(loop->name())) state->set_wrapMode(engine::WrapMode::Loop);
          anim->Play(loop->name());
        }));
  }
}

// Each crystal shakes at its index times the interval and drops _crystalShakeTime later. With an
// interval of 0.2 and a shake of 0.5, crystal 3 shakes at 0.6 and drops at 1.1.
void DrawDiamondTenAnim::Fall() {
  for (size_t i = 0; i < _crystals.size(); ++i) {
    engine::Ref<engine::GameObject> crystal = _crystals[i];
    if (!crystal) continue;
    const float at = static_cast<float>(i) * _crystalMoveDownInterval;
    const bool last = i + 1 == _crystals.size();
    FTimer::addTimer(at, engine::Bind(this, [crystal](DrawDiamondTenAnim* self) {
                       // A missing shake clip skips only the shake; the drop has its own timer and
                       // still comes.
                       if (!crystal || self->_crystalAnims.size() < 2 || !self->_crystalAnims[1]) return;
                       auto* anim = crystal->GetComponent<engine::Animation>();
                       engine::AnimationClip* shake = self->_crystalAnims[1].get();
                       if (!anim) return;
                       if (!anim->GetClip(shake->name())) anim->AddClip(shake, shake->name());
                       anim->Play(shake->name());
                     }));
    FTimer::addTimer(at + _crystalShakeTime, engine::Bind(this, [crystal, last](DrawDiamondTenAnim* self) {
                       if (!crystal) return;
                       uikit::TweenPosition* move =
                           MoveOnGameTime(crystal.get(), self->_crystalMoveDownTime, self->_crystalDispearPos);
                       if (!move) return;
                       // The landing hangs on the end of the move, so the card appears when the
                       // crystal arrives, whatever the move time is set to.
                       uikit::EventDelegate::Add(move->onFinished,
                                                 engine::Bind(self, [crystal, last](DrawDiamondTenAnim* owner) {
                                                   owner->Landed(crystal, last);
                                                 }));
                     }));
  }
}

void DrawDiamondTenAnim::Landed(const engine::Ref<engine::GameObject>& crystal, bool last) {
  // Counts landings, with or without a camera to shake.
  ++shakes;
  if (engine::GameObject* cam = camera()) FShake::Shake(cam, {0.2f, 0.2f, 0.2f}, 0.2f);
  Restart(_particleSys.get());
  Sound("audio/sound/ck_zuanshi10_hit");
  FlyCard();
  // This timer captures the crystal alone and uses nothing of the movie.
  FTimer::addTimer(0.7f, [crystal] {
    if (!crystal) return;
    crystal->SetActive(false);
    engine::Object::Destroy(crystal.get());
  });
  if (!last) return;
  FTimer::addTimer(2.0f, engine::Bind(this, [](DrawDiamondTenAnim* self) {
                     if (self->_card) self->_card->SetActive(false);
                     MsgManager::Instance().SendMsg(MsgID::SHOW_DRAW_CARD_UI);
                   }));
}

void DrawDiamondTenAnim::ShowName(int32_t id, bool show) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("item_id", id);
  bundle->setValue("show", show);
  MsgManager::Instance().SendMsg(MsgID::DRAW_CARD_SHOW_ONE_CARD, bundle);
}

void DrawDiamondTenAnim::FlyCard() {
  engine::GameObject* cam = camera();
  if (!_card || !cam) return;
  // The counter is the index of the next id. With three ids the fourth landing logs a warning and
  // deals no card.
  if (static_cast<size_t>(_curDrawTimes) >= _heroIds.size()) {
    engine::Debug::LogWarning("the crystal reveal has no hero for its card " + std::to_string(_curDrawTimes));
    return;
  }
  engine::Transform* card = _card->transform();
  engine::Transform* eye = cam->transform();
  // Done for the first card only, while the card still rests in its scene pose; afterwards the
  // tweens have moved it. The depth for the pixel scale is measured from that pose too.
  if (!_cardCached) {
    if (auto* lens = cam->GetComponent<engine::Camera>()) {
      // Only ever lowers the near plane, so that a card flying close to the camera is not clipped.
      lens->nearClipPlane = std::min(lens->nearClipPlane, 0.3f);
      _pixelScale = reveal_geometry::PixelScale(eye->InverseTransformPoint(card->position()).z, lens->fieldOfView);
    }
    _cardPos = card->localPosition();
    _cardAngles = card->localEulerAngles();
    _cardCached = true;
  }
  const int32_t id = _heroIds[static_cast<size_t>(_curDrawTimes)];
  ++_curDrawTimes;
  if (_sceneItem) _sceneItem->setCardInfo(id, 4, 1);
  // The previous flight left the card moved and turned, so its pose is set anew for each one.
  card->set_localPosition(_cardPos);
  card->set_rotation(eye->rotation());
  card->set_localScale(engine::Vector3::one() * (_cardInitScale * _pixelScale));
  _card->SetActive(true);
  // Aims at the point _cardDisCamera away from the camera on the line to the card's resting place,
  // then replaces its height. With the camera at the origin, the card at (0, 0, 10) and a distance
  // of 2 this gives (0, 0, 2) before the height is set. Both are local positions, so camera and
  // card need the same parent space.
  engine::Vector3 to = eye->localPosition() + (_cardPos - eye->localPosition()).normalized() * _cardDisCamera;
  to.y = _cardEndHight;
  MoveOnGameTime(_card.get(), _cardFlyTime, to);
  // The full turn brings the card back to its starting angle; the tilt of 20 degrees takes the
  // first half of the flight and is undone in the second.
  TweenerRotationY::By(_card.get(), _cardFlyTime, 360.0f);
  TweenerRotationX::By(_card.get(), _cardFlyTime * 0.5f, 20.0f);
  engine::Ref<engine::GameObject> flying = _card;
  FTimer::addTimer(_cardFlyTime * 0.5f, engine::Bind(this, [flying, id](DrawDiamondTenAnim* self) {
                     if (!flying) return;
                     if (TweenerRotationX* back = TweenerRotationX::By(flying.get(), self->_cardFlyTime * 0.5f, -20.0f))
                       back->set_ease(TweenerBase::Ease::CircIn);
                     // Half the flight has passed, so another half brings the name up just as the
                     // card arrives. With a flight of 1 second the tilt turns back at 0.5, the
                     // name shows at 1.0 and card and name go at 1.5.
                     FTimer::addTimer(self->_cardFlyTime * 0.5f, engine::Bind(self, [id](DrawDiamondTenAnim* owner) {
                                        owner->ShowName(id, true);
                                      }));
                   }));
  FTimer::addTimer(_cardFlyTime + 0.5f, engine::Bind(this, [flying, id](DrawDiamondTenAnim* self) {
                     if (flying) flying->SetActive(false);
                     self->ShowName(id, false);
                   }));
}
