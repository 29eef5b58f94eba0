/*
 * Builds the battle scene's object tree, fits its layers to the screen and maps design pixels to
 * the card layer and back. init turns the screen size and the field of view into two distances,
 * currentZ and standardZ, and the conversions scale by their ratio; NaN in either means no layout
 * yet, and EnsureLayout then runs init. Update lays out again when the field of view changes.
 * Awake settles which root is the live one; that root hooks its mask methods into ActionPlayer in
 * Start and unhooks them in OnDestroy.
 */
#include "battle_view/battle3d_root.h"

#include <cmath>

#include "battle_view/f_move_control.h"
#include "config/proto_manager.h"
#include "config/tables/stage_battle.h"
#include "engine/bound_call.h"
#include "engine/animation.h"
#include "engine/debug.h"
#include "engine/screen.h"
#include "engine/skybox.h"
#include "tween/action/action_player.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/tween3d/tween_3d.h"
#include "ui/panel_manager.h"
#include "widgets/render/image_3d.h"

namespace {
constexpr const char* kFightUI = "panels/FightUIPopup";
constexpr float kPi = 3.14159265358979323846f;
// The battle camera's vertical field of view. One unit of the card layer shows as
// 480 / (baseCanvas1Z x tan(fov / 2)) design pixels: at 78 degrees a card with its
// bars and its name (about 3.3 units high) fits the 200-pixel rows of the slots, so
// both sides' full rows stand apart on a 640 x 960 screen.
constexpr float kBattleFieldOfView = 78.0f;
// Backgrounds named without a folder are the battle scene's own pictures.
constexpr const char* kBattlePictures = "textures/battle/";

using prefab_kit::Child;
}  // namespace

void Battle3DRoot::BuildScene(Battle3DRoot* root) {
  if (root == nullptr) return;
  // The rig walks through the scenery; the layers move with it, the camera backs away inside it.
  engine::GameObject* rig = Child("CameraRig", root->gameObject());
  engine::GameObject* cameraRoot = Child("CameraRoot", rig);
  engine::GameObject* camera = Child("BattleCamera", cameraRoot);
  root->battleCamera = camera->AddComponent<engine::Camera>();
  root->battleCamera->fieldOfView = kBattleFieldOfView;
  camera->AddComponent<engine::Skybox>()->set_enabled(false);
  root->_canvas1 = Child("Canvas1", rig)->transform();
  root->_canvas2 = Child("Canvas2", rig)->transform();
  engine::GameObject* back = Child("Canvas3", rig);
  root->_canvas3 = back->transform();
  engine::GameObject* image = Child("Background", back);
  root->_imageBackground = image->AddComponent<Image3DSpecifier>();
  root->_cardRoot = Child("CardRoot", root->_canvas1->gameObject());
  // The mask hangs under the camera, so showMask's z is a depth measured from it. It starts
  // inactive because showMask ignores a mask that is already active.
  engine::GameObject* mask = Child("BattleMask", camera);
  root->_battleMask = mask->AddComponent<Image3D>();
  mask->SetActive(false);
  engine::GameObject* scenery = Child("Scenery", rig);
  root->_3DObjects.push_back(scenery);
  root->mMoveControl = FMoveControl::Build(rig, cameraRoot->transform(), camera);
  root->mMoveControl->onWalkBattleChange = engine::Bind(root, &Battle3DRoot::onWalkBattleChange);
  // NaN is what EnsureLayout tests for; the -1 below differs from any real field of view, so the
  // first Update lays out too.
  root->currentZ = root->standardZ = std::numeric_limits<float>::quiet_NaN();
  root->mLastCameraField = -1;
}

// Names each Ref member of the object, the elements of _3DObjects included; a Ref member added to
// the class belongs here too.
void Battle3DRoot::VisitRefs(engine::RefVisitor& v) {
  v.Visit(battleCamera);
  v.Visit(_canvas1);
  v.Visit(_canvas2);
  v.Visit(_canvas3);
  v.Visit(_battleMask);
  v.Visit(mMoveControl);
  v.Visit(_cardRoot);
  v.VisitAll(_3DObjects);
  v.Visit(_imageBackground);
  v.Visit(mControl);
  v.Visit(mDropRoot);
}

void Battle3DRoot::Awake() {
  // A second root removes itself before mOwner is set, so its Start and OnDestroy return early and
  // the first root keeps instance_ and the mask hooks.
  if (instance_ && instance_.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  instance_ = this;
  mOwner = true;
  if (mMoveControl) mMoveControl->onWalkBattleChange = engine::Bind(this, &Battle3DRoot::onWalkBattleChange);
}

void Battle3DRoot::Start() {
  if (!mOwner) return;
  if (_battleMask) _battleMask->gameObject()->SetActive(false);
  ActionPlayer::show_mask = engine::Bind(this, &Battle3DRoot::showMask);
  ActionPlayer::close_mask = engine::Bind(this, &Battle3DRoot::closeMask);
  init();
}

void Battle3DRoot::Update() {
  if (!battleCamera) return;
  if (battleCamera->fieldOfView != mLastCameraField) {
    mLastCameraField = battleCamera->fieldOfView;
    init();
  }
}

void Battle3DRoot::OnDestroy() {
  if (!mOwner) return;
  ActionPlayer::show_mask = nullptr;
  ActionPlayer::close_mask = nullptr;
  if (instance_.get() == this) instance_ = nullptr;
}

void Battle3DRoot::init() {
  const float W = canvasWidth, H = canvasHeight;
  const float fov = battleCamera ? battleCamera->fieldOfView : 60.0f;
  // Half the vertical angle in radians, hence 360 and not 180: 78 degrees gives tan(39 degrees),
  // about 0.81.
  const float t = std::tan(fov * kPi / 360.0f);
  float sw = static_cast<float>(engine::Screen::width());
  float sh = static_cast<float>(engine::Screen::height());
  if (sw <= 0 || sh <= 0) {
    // No screen yet: lay out for the design canvas itself.
    sw = W;
    sh = H;
  }
  float left = 0, width = 1, f = H;
  // Screen wider than the canvas: the full height is used and the view is narrowed and centred. A
  // 960 x 960 screen gives width 0.667 and left 0.167.
  if (sw * H / sh > W) {
    width = W / (sw * H / sh);
    left = (1 - width) * 0.5f;
    currentZ = baseCanvas1Z;
    f = H;
  } else {
    // Screen as narrow as the canvas or narrower: the width fits and more height shows. 640 x 1280
    // gives f = 1280 and currentZ = 13.33, against 10 for the design canvas.
    f = sh * W / sw;
    currentZ = f * baseCanvas1Z / H;
  }
  // The distance at which f design pixels, taken as units, fill the view's height: 480 / 0.81,
  // about 593, for the design canvas at 78 degrees.
  standardZ = f * 0.5f / t;
  if (battleCamera) battleCamera->rect = engine::Rect(left, 0, width, 1);
  if (_canvas1) _canvas1->set_localPosition({0, 0, baseCanvas1Z});
  // Zero or negative: how far the camera root must back away for the card layer at baseCanvas1Z to
  // lie currentZ in front of it, -3.33 on a 640 x 1280 screen.
  const float d = baseCanvas1Z - currentZ;
  if (mMoveControl) mMoveControl->cameraRootZ = d;
  if (_canvas2) {
    // Shifting by half the canvas puts the overlay's origin at the lower-left corner. Scale and
    // distance shrink by the same canvas2Scale, so one local unit still shows as one design pixel.
    _canvas2->set_localPosition({-W / 2 * canvas2Scale, -H / 2 * canvas2Scale, standardZ * canvas2Scale + d});
    _canvas2->set_localScale({canvas2Scale, canvas2Scale, canvas2Scale});
  }
  if (_canvas3) {
    _canvas3->set_localPosition({0, 0, _canvas3Z});
    // The view's height at the background's distance from the moved camera, divided by f, so one
    // local unit of the background layer also covers one design pixel.
    const float s = t * 2 * (_canvas3Z - d) / f;
    _canvas3->set_localScale({s, s, s});
  }
}

void Battle3DRoot::EnsureLayout() {
  if (std::isnan(currentZ) || std::isnan(standardZ)) init();
}

FMoveControl* Battle3DRoot::moveControl() const { return mMoveControl.get(); }
Image3DSpecifier* Battle3DRoot::getBackground() const { return _imageBackground.get(); }

bool Battle3DRoot::cameraEnabled() const { return battleCamera && battleCamera->gameObject()->activeSelf(); }

void Battle3DRoot::EnableCamera() {
  if (battleCamera) battleCamera->gameObject()->SetActive(true);
}

void Battle3DRoot::DisableCamera() {
  if (battleCamera) battleCamera->gameObject()->SetActive(false);
}

void Battle3DRoot::setBackground(const std::string& img) {
  if (!_imageBackground) return;
  engine::Transform* tr = _imageBackground->transform();
  engine::Vector3 p = tr->localPosition();
  tr->set_localScale({644, 1400, 0});
  tr->set_localPosition({p.x, p.y + 132, p.z});
  _imageBackground->load(img);
}

std::string Battle3DRoot::BattlePicturePath(const std::string& name) {
  // "field" becomes "textures/battle/field" and "maps/field" stays as it is; an empty name stays
  // empty, so it does not turn into a bare folder.
  if (name.empty() || name.find('/') != std::string::npos) return name;
  return kBattlePictures + name;
}

std::string Battle3DRoot::BattleBackground(int battleId, int mapId) {
  if (const auto* battles = ProtoManager::Instance().getProto<BattleConfig>())
    if (const BattleConfigData* row = battles->getBattleConfigData(battleId); row && !row->backGround.empty())
      return BattlePicturePath(row->backGround);
  if (auto* scenes = ProtoManager::Instance().getProto<BattleSceneConfig>())
    if (const BattleSceneConfigData* row = scenes->getBattleSceneData(static_cast<BattleMapIdType>(mapId)))
      return BattlePicturePath(row->background);
  return {};
}

void Battle3DRoot::StartBlur() {
  blurred = true;
  for (auto& o : _3DObjects)
    if (o) o->SetActive(false);
  if (_cardRoot) _cardRoot->SetActive(false);
  if (PanelManager::isInstance()) PanelManager::Instance().PopupVisible(kFightUI, false);
}

void Battle3DRoot::showMask(float duration, float z, float alpha) {
  // A mask still fading out is active as well, so a call during that fade is ignored.
  if (!_battleMask || _battleMask->gameObject()->activeSelf()) return;
  engine::GameObject* go = _battleMask->gameObject();
  go->transform()->set_localPosition({0, 0, z});
  _battleMask->set_color(engine::Color(0, 0, 0, 0));
  go->SetActive(true);
  if (TweenAlpha3D* tw = TweenAlpha3D::Begin(go, duration, alpha)) {
    // A handler left from an earlier closeMask would switch the mask off at the end of this
    // fade-in.
    tw->onFinished.clear();
    tw->ignoreTimeScale = false;
  }
}

void Battle3DRoot::closeMask(float duration) {
  if (!_battleMask || !_battleMask->gameObject()->activeSelf()) return;
  engine::GameObject* go = _battleMask->gameObject();
  TweenAlpha3D* tw = TweenAlpha3D::Begin(go, duration, 0);
  // Without a running fade no finish event would come to hide the mask, so it is switched off
  // here.
  if (tw == nullptr || duration <= 0) {
    go->SetActive(false);
    return;
  }
  tw->ignoreTimeScale = false;
  // Cleared before the new handler is added, since the other order would drop it and leave the
  // mask active at alpha 0.
  tw->onFinished.clear();
  uikit::EventDelegate::Add(tw->onFinished, engine::Bind(go, [](engine::GameObject* g) { g->SetActive(false); }), true);
}

// A walk hides the flat background layer; the end of a walk destroys the scenery, not just hides
// it, and shows the background again.
void Battle3DRoot::onWalkBattleChange(bool walk) {
  if (!walk)
    for (auto& o : _3DObjects)
      if (o) engine::Object::Destroy(o.get());
  if (_canvas3) _canvas3->gameObject()->SetActive(!walk);
}

engine::Transform* Battle3DRoot::dropRoot() {
  if (mDropRoot) return mDropRoot.get();
  // Under the card root the rewards are hidden together with the cards by StartBlur; the root's
  // own transform serves when there is no card root.
  engine::Transform* parent = _cardRoot ? _cardRoot->transform() : transform();
  engine::GameObject* go = engine::GameObject::Create("DropRoot", parent);
  go->transform()->set_localScale({0.02f, 0.02f, 0.02f});
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localPosition(engine::Vector3::zero());
  mDropRoot = go->transform();
  return mDropRoot.get();
}

// Scales the pixel about the canvas centre, then follows the line from the camera through that
// point to depth z, so it looks unmoved on screen. At 78 degrees with the camera offset zero and
// currentZ 10, (480, 480, 5) gives px = 160 x 0.01687 = 2.70, l = 0.5 and x = 4.05. forceZero
// leaves the camera's own offset out.
engine::Vector3 Battle3DRoot::getPositionInCanvas1(float x, float y, float z, bool forceZero) {
  EnsureLayout();
  engine::Vector3 cam = forceZero || !battleCamera ? engine::Vector3::zero() : battleCamera->transform()->localPosition();
  const float e = currentZ / standardZ;
  const float px = e * (x - canvasWidth / 2), py = e * (y - canvasHeight / 2);
  const float l = z / (currentZ - cam.z);
  return {px + l * (px - cam.x), py + l * (py - cam.y), z};
}

engine::Vector3 Battle3DRoot::getStandardPositionInCanvas1(float x, float y, float z, bool forceZero) {
  EnsureLayout();
  engine::Vector3 cam = forceZero || !battleCamera ? engine::Vector3::zero() : battleCamera->transform()->localPosition();
  const float o = z / (currentZ - cam.z);
  float a = 0, b = 0;
  // Solves the forward formula for px and py: x = 4.05 with o = 0.5 gives 2.70, which is pixel 480
  // again. At o = -1 the point lies in the camera's plane and has no inverse, so the canvas centre
  // is returned.
  if (o != -1) {
    a = (x + cam.x * o) / (o + 1);
    b = (y + cam.y * o) / (o + 1);
  }
  return {canvasWidth / 2 + a * standardZ / currentZ, canvasHeight / 2 + b * standardZ / currentZ, z};
}

// Matches getPositionInCanvas1 at z = 0, where the perspective term vanishes; here z is passed
// through and never moves x or y.
engine::Vector3 Battle3DRoot::getCameraPositionInCanvas1(engine::Vector3 p) {
  EnsureLayout();
  return {(p.x - canvasWidth / 2) * currentZ / standardZ, (p.y - canvasHeight / 2) * currentZ / standardZ, p.z};
}

engine::Vector3 Battle3DRoot::getCameraStandardPositionInCanvas1(engine::Vector3 p) {
  EnsureLayout();
  return {canvasWidth / 2 + p.x * standardZ / currentZ, canvasHeight / 2 + p.y * standardZ / currentZ, p.z};
}
