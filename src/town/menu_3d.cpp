/*
 * Turns a ring of 3D town items under the player's finger and fades an item by how squarely it
 * faces the camera. Press, drag and slide gestures, the rotate message and the fling in
 * Menu3D::Update share one logical angle, mCurrentRotation. Drags and flings go through
 * setRotation, which turns the ring and pans the backdrop together. A release past the range hands
 * over to a tween that springs back to the clamped target. Items need no call from the menu, since
 * they measure their own facing every frame.
 */
#include "town/menu_3d.h"

#include <algorithm>
#include <cmath>

#include "core/msg_id.h"
#include "engine/application.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "guide/tutorial/guide_manager.h"
#include "player/model/player_data.h"
#include "town/town_services.h"
#include "uikit/tweens.h"
#include "uikit/ui_widget.h"
#include "widgets/controls/ui_gesture.h"
#include "widgets/render/camera_3d_config.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/sprite_3d.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kSpringSeconds = 0.5f;
}  // namespace

// With the default fields of 60 and 160, a g of 110 gives (160 - 110) / (160 - 60) = 0.5. As g is
// twice the real angle, an item shows in full up to 30 degrees off the camera and is gone from 80.
// The division is reached only when g lies above one field and not above the other, so the gap is
// never zero.
float Menu3DItem::Visibility(float g, float perfectField, float enableField) {
  if (g > enableField) return 0;
  if (g > perfectField) return (enableField - g) / (enableField - perfectField);
  return 1;
}

// Without a camera, or unless 0 < mPerfectField < mEnableField, the item is left alone and keeps
// its last alpha and collider state.
void Menu3DItem::Update() {
  if (!(0 < mPerfectField && mPerfectField < mEnableField) || !mCurrentCamera) return;
  const uint64_t camera_stamp = mCurrentCamera->transform()->worldStamp();
  const uint64_t own_stamp = transform()->worldStamp();
  const bool faced_again = camera_stamp != mFacedCameraStamp || own_stamp != mFacedStamp;
  if (faced_again) {
    // The camera's backward direction is compared with the item's forward on the ground plane, so
    // height and camera tilt don't count. The angle is 0 when the item looks straight back at the
    // camera.
    const engine::Vector3 a = mCurrentCamera->transform()->TransformDirection(engine::Vector3::back());
    const engine::Vector3 b = transform()->forward();
    mFacingAngle = 2 * engine::Vector2::Angle({a.x, a.z}, {b.x, b.z});
    mFacingYaw = std::atan2(a.x, a.z) * 180 / kPi;
    mFacedCameraStamp = camera_stamp;
    mFacedStamp = own_stamp;
  }
  const float v = Visibility(mFacingAngle, mPerfectField, mEnableField);
  if (mNameRoot) {
    // Turned again after anything moved it; the same turn written again would change nothing.
    if (faced_again || mNameRoot.get() != mTurnedRoot || mNameRoot->worldStamp() != mTurnedStamp) {
      mNameRoot->set_eulerAngles({0, mFacingYaw, 0});
      mTurnedRoot = mNameRoot.get();
      mTurnedStamp = mNameRoot->worldStamp();
      // Turning the root may have moved the item or the camera (one under the other).
      mFacedCameraStamp = mCurrentCamera->transform()->worldStamp();
      mFacedStamp = transform()->worldStamp();
      // The angle used in this frame was taken before the turn. Storing zero, the value the field
      // starts with, makes the next frame measure again.
      if (mFacedCameraStamp != camera_stamp || mFacedStamp != own_stamp) mFacedCameraStamp = 0;
    }
    gatherNameSprites();
    // A name still partly in view keeps at least 0.2: a v of 0.5 gives 0.6, a v just above 0 gives
    // about 0.2, and at 0 the name vanishes outright.
    const float alpha = v > 0 ? engine::Mathf::Lerp(0.2f, 1, v) : 0;
    for (auto& sprite : mNameSprites) sprite->set_alpha(alpha);
    for (auto& widget : mNameWidgets) widget->set_alpha(alpha);
  }
  if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->enabled = v > 0;
}

void Menu3DItem::gatherNameSprites() {
  auto gone = [](const auto& r) { return !r; };
  // A sprite added later under the same root joins the fade only when one of these conditions next
  // holds. A root with no sprites at all is not searched again each frame.
  const bool stale = mSpritesRoot.get() != mNameRoot.get() || std::any_of(mNameSprites.begin(), mNameSprites.end(), gone) ||
                     std::any_of(mNameWidgets.begin(), mNameWidgets.end(), gone);
  if (!stale) return;
  mSpritesRoot = mNameRoot;
  mNameSprites.clear();
  mNameWidgets.clear();
  for (Sprite3D* sprite : mNameRoot->gameObject()->GetComponentsInChildren<Sprite3D>(true))
    mNameSprites.emplace_back(sprite);
  for (uikit::UIWidget* widget : mNameRoot->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true))
    mNameWidgets.emplace_back(widget);
}

Menu3D::~Menu3D() { MsgManager::Instance().RemoveMsgHandler(this); }

void Menu3D::VisitRefs(engine::RefVisitor& v) {
  v.Visit(uiCamera);
  v.Visit(rotateObject);
  v.Visit(background);
  for (auto& item : menu3dItems) v.Visit(item);
  v.Visit(mailTag);
  v.Visit(mallTag);
  v.Visit(mCollider);
}

// The newest menu wins. The older component is destroyed before mInstance is replaced, so its own
// clean-up cannot clear the pointer to the new one.
void Menu3D::Awake() {
  if (mInstance && mInstance.get() != this) engine::Object::DestroyImmediate(mInstance.get());
  mInstance = this;
}

void Menu3D::OnDestroy() {
  if (mInstance.get() == this) mInstance = nullptr;
  MsgManager::Instance().RemoveMsgHandler(this);
}

// The order matters: initBackground works out the pan limits that setRotation reads, and
// UpdateMailTag comes after setRotation because unread mail turns the ring away from
// startRotation.
void Menu3D::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::MENU_SCENE_ROTATE, this);
  initBackground();
  if (!engine::Application::isPlaying()) return;
  buildInputSurface();
  setRotation(startRotation);
  UpdateMailTag();
  UpdateShopTag();
}

void Menu3D::initBackground() {
  if (!background || !uiCamera) return;
  background->set_anchor({0.5f, 0.5f});
  engine::Transform* bg = background->transform();
  // Visible height at the backdrop's depth: pi / 360 halves the field of view and converts it to
  // radians in one step. The local z is taken as the distance from the camera.
  const float h = 2 * bg->localPosition().z * std::tan(uiCamera->fieldOfView * kPi / 360);
  float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  if (auto* config = uiCamera->gameObject()->GetComponent<Camera3DConfig>())
    aspect = std::min(aspect, config->CanvasWidth / config->CanvasHeight);
  const int ph = background->PerfectHeight();
  const engine::Vector3 scale{ph > 0 ? h * static_cast<float>(background->PerfectWidth()) / static_cast<float>(ph) : h, h,
                              1};
  if (bg->localScale() != scale) bg->set_localScale(scale);
  // Half the difference between the view's width and the picture's. With a view 15 wide and a
  // picture 20 wide, d is -2.5, so the backdrop moves from 2.5 at minRotation to -2.5 at
  // maxRotation and its edges never come inside the view.
  const float d = (h * aspect - scale.x) / 2;
  mBGX1 = d;
  mBGX0 = -d;
}

// Items get the drag handlers as well, so a drag that begins on an item still turns the ring.
void Menu3D::bindGestures(UIGesture* gesture, bool item) {
  gesture->onPress = engine::Bind(this, &Menu3D::onColliderPress);
  gesture->onDrag = engine::Bind(this, &Menu3D::onColliderDrag);
  gesture->onSlide = engine::Bind(this, [](Menu3D* self, engine::GameObject* go, UIGesture::Directions,
                                           engine::Vector2 speed) { self->onColliderSlide(go, speed); });
  if (item) gesture->onClick = engine::Bind(this, &Menu3D::onItemClick);
}

void Menu3D::buildInputSurface() {
  if (uiCamera) {
    const float fov = uiCamera->fieldOfView;
    const float far = uiCamera->farClipPlane;
    const float e = 2 * far * std::tan(fov * kPi / 360);
    // A screen-filling surface behind the items: drags anywhere turn the ring.
    engine::GameObject* go = engine::GameObject::Create("Collider", uiCamera->transform());
    // The corners of a square with side e lie sqrt(e * e / 2) from its centre, so this depth puts
    // them exactly at the far distance from the camera. For fields of view above about 70 degrees
    // the difference turns negative, and max keeps the root valid.
    go->transform()->set_localPosition({0, 0, std::sqrt(std::max(0.0f, far * far - e * e / 2))});
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localRotation(engine::Quaternion::identity());
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = {0, 0, 0};
    box->size = {e, e, 1};
    go->set_layer(uiCamera->gameObject()->layer());
    mCollider = go;
    bindGestures(UIGesture::Get(go), false);
  }
  for (auto& item : menu3dItems)
    if (item) bindGestures(UIGesture::Get(item->gameObject()), true);
}

// With a limit of 90 and an overflow of 30, a logical 120 shows as 90 + 30 - 900 / 60 = 105 and
// 180 shows as 112.5. At exactly 90 the formula gives 90, so the ring doesn't jump as it crosses
// the limit.
float Menu3D::ShownAngle(float rot) const {
  const float o = overflowAngle;
  if (rot > maxRotation) return maxRotation + o - o * o / (rot - maxRotation + o);
  if (rot < minRotation) return minRotation - o + o * o / (minRotation - rot + o);
  return rot;
}

// Keeps the angle unclamped, so that a drag back from beyond the end retraces the same stretch.
// The clamped copy is where the spring returns to, and it also drives the backdrop, which
// therefore stops at the end of the range.
bool Menu3D::setRotation(float rot) {
  mCurrentRotation = rot;
  const bool inside = rot <= maxRotation && rot >= minRotation;
  mCurTargetRotation = rot > maxRotation ? maxRotation : rot < minRotation ? minRotation : rot;
  if (rotateObject) rotateObject->set_localEulerAngles({0, ShownAngle(rot), 0});
  if (background && maxRotation != minRotation) {
    const float t = (mCurTargetRotation - minRotation) / (maxRotation - minRotation);
    engine::Transform* bg = background->transform();
    engine::Vector3 p = bg->localPosition();
    p.x = engine::Mathf::Lerp(mBGX0, mBGX1, t);
    bg->set_localPosition(p);
  }
  return inside;
}

void Menu3D::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::MENU_SCENE_ROTATE || !bundle) return;
  const float rotation = bundle->getValue<float>("rotation");
  const float duration = bundle->getValue<float>("duration");
  if (rotateObject) {
    if (auto* tween = uikit::TweenRotation::Begin(rotateObject->gameObject(), duration,
                                                  engine::Quaternion::Euler({0, rotation, 0})))
      tween->method = uikit::UITweener::Method::EaseOut;
  }
  // The logical angle takes its final value at once while the ring eases towards it, so a later
  // drag counts from the end of the turn.
  mCurrentRotation = rotation;
}

void Menu3D::UpdateMailTag() {
  const bool unread = PlayerData::Instance().mUnreadMail != 0;
  if (!mailTag) {
    engine::Debug::LogError("mailTag is null, please check prefab!!!");
  } else {
    mailTag->gameObject()->SetActive(unread);
  }
  // Unread mail turns the ring to 20 degrees with no easing, by calling the handler directly
  // instead of going through the bus.
  if (unread) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("rotation", 20.0f);
    bundle->setValue("duration", 0.0f);
    HandleMessage(MsgID::MENU_SCENE_ROTATE, bundle);
  }
}

void Menu3D::UpdateShopTag() {
  if (!mallTag) {
    engine::Debug::LogError("mall is null, please check sceneassert!!!");
    return;
  }
  mallTag->gameObject()->SetActive(TownServices::HasFreeDraw());
}

bool Menu3D::Guiding() {
  GuideManager* guide = GuideManager::Instance();
  return guide != nullptr && guide->IsGuiding();
}

// A press halts the fling and any running tween, which would otherwise keep turning the ring
// against the finger. The factor makes a drag as long as the screen is high worth 180 degrees: at
// a height of 720 it is 0.25, so a delta of 100 turns 25 degrees.
void Menu3D::onColliderPress(engine::GameObject*, bool isPress) {
  if (isPress) {
    mSpeed = 0;
    mFactor = 180.0f / static_cast<float>(engine::Screen::height());
    if (rotateObject)
      if (auto* tween = rotateObject->gameObject()->GetComponent<uikit::TweenRotation>(); tween && tween->enabled())
        tween->set_enabled(false);
    return;
  }
  checkRotation();
}

void Menu3D::onColliderDrag(engine::GameObject*, engine::Vector2 delta) {
  if (Guiding()) return;
  mOverflow = !setRotation(mCurrentRotation + delta.x * mFactor);
}

void Menu3D::onColliderSlide(engine::GameObject*, engine::Vector2 speed) {
  if (Guiding()) return;
  // Past the range there is no fling, as the release springs the ring back instead.
  if (!mOverflow) mSpeed = speed.x * mFactor;
}

void Menu3D::onItemClick(engine::GameObject* go, bool isClick) {
  engine::Debug::Log("on click : " + std::string(go ? go->name() : "null") + "    is click : " + (isClick ? "True" : "False"));
  if (!isClick || go == nullptr || !onItemSelected) return;
  if (auto* item = go->GetComponent<Menu3DItem>()) onItemSelected(item->type());
}

void Menu3D::Update() {
  if (mSpeed == 0) return;
  const float dt = engine::Time::deltaTime();
  // A fling that leaves the range ends there and springs back, just as a released drag does.
  if (!setRotation(mCurrentRotation + mSpeed * dt)) {
    mSpeed = 0;
    mOverflow = true;
    checkRotation();
    return;
  }
  const float s = mSpeed > 0 ? mSpeed - acceleration * dt : mSpeed + acceleration * dt;
  // A change of sign means friction has used up the speed. At speed 0.1, acceleration 10 and a
  // frame of 0.02 s, s is -0.1 and becomes 0; otherwise the ring would creep back and forth.
  mSpeed = (s > 0) != (mSpeed > 0) ? 0 : s;
}

// mOverflow stays set after the spring begins, so a press that stops the tween halfway is followed
// by a new spring on release.
void Menu3D::checkRotation() {
  if (!mOverflow) return;
  if (rotateObject) {
    if (auto* tween = uikit::TweenRotation::Begin(rotateObject->gameObject(), kSpringSeconds,
                                                  engine::Quaternion::Euler({0, mCurTargetRotation, 0})))
      tween->method = uikit::UITweener::Method::EaseOut;
  }
  mCurrentRotation = mCurTargetRotation;
}

void Menu3D::Hide() {
  if (Menu3D* menu = Instance()) menu->gameObject()->SetActive(false);
}
