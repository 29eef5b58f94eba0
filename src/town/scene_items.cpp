/*
 * Places hero cards in the town scene, finds the item under a tap and pans the camera between
 * heroes. MainSceneManager registers the pick-up items by index, and a tap casts a ray from the
 * scene camera and hands the item it hits to the click callback. SceneInput needs Init before any
 * drag: drags then shift the camera and add up in _moveDistance, and the release turns that sum
 * into a hero index and glides there.
 */
#include "town/scene_items.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/layer_mask.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/ui_config.h"
#include "uikit/ui_camera.h"

namespace {

// The first camera but `skip` on an active object under `go` (itself first, then depth
// first) whose object is named or tagged `name`: the order a search of every camera keeps,
// without gathering every component of the scene to find it.
engine::Camera* FindCameraOn(const engine::GameObject& go, std::string_view name, const engine::Camera* skip) {
  // An inactive object rules out its whole subtree.
  if (!go.activeInHierarchy()) return nullptr;
  if (go.tag() == name || go.name() == name) {
    for (const auto& c : go.components()) {
      if (!c->alive()) continue;
      if (auto* cam = c->As<engine::Camera>(); cam && cam != skip) return cam;
    }
  }
  for (const auto& child : go.children())
    if (engine::Camera* cam = FindCameraOn(*child, name, skip)) return cam;
  return nullptr;
}

}  // namespace

// ---- SceneHeroItem

void SceneHeroItem::Awake() {
  // A copy of the item already holds the copy of its card.
  if (!_item3D) _item3D = SceneItem3D::createItem(transform());
  SceneItem3D* card = _item3D.get();
  if (card == nullptr) return;
  card->SetScale(_scale);
  const int layer = engine::LayerMask::NameToLayer(kLayer);
  // An unknown layer name gives a negative number, and the object then keeps its layer. The call
  // comes after the card is created so that the card's objects are covered too.
  if (layer >= 0) gameObject()->SetLayerRecursively(layer);
  // The picture stands on its foot and breathes forever.
  if (uikit::UITexture* tex = card->cardTexture()) {
    // With the pivot at the bottom the scaling grows the picture upwards and its foot stays put.
    tex->set_pivot(uikit::Pivot::Bottom);
    if (auto* breath = TweenerScale::By(tex->gameObject(), kBreathSeconds, {1.03f, 1.03f, 1})) {
      breath->loop = TweenerBase::LoopStyle::PingPong;
      breath->set_ease(TweenerBase::Ease::Linear);
    }
  }
}

void SceneHeroItem::set_heroId(int heroId) {
  // Without a card the id is dropped, not stored for later, so this has to follow Awake.
  if (!_item3D) return;
  mHeroId = heroId;
  _item3D->set_name("Card3D_" + std::to_string(heroId));
  _item3D->setCardInfo(heroId, kHeroCardType, 1);
}

// ---- MainSceneManager

MainSceneManager* MainSceneManager::Create(const std::string& prefabPath) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(prefabPath);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab);
  go->transform()->set_localPosition({0, 0, 0});
  go->transform()->set_localEulerAngles({0, 0, 0});
  go->transform()->set_localScale(engine::Vector3::one());
  auto* manager = go->GetComponent<MainSceneManager>();
  // Registers the items now instead of at Start, so the caller can use GetItem on the returned
  // manager straight away. The later Init from Start returns early.
  if (manager) manager->Init();
  return manager;
}

void MainSceneManager::Init() {
  if (_init) return;
  _init = true;
  // Items are gathered once, so one added afterwards is not found by GetItem. If two share an
  // _index, the later one replaces the earlier.
  for (ScenePickUpItem* item : gameObject()->GetComponentsInChildren<ScenePickUpItem>(false))
    _itemLst[item->_index] = item;
}

ScenePickUpItem* MainSceneManager::GetItem(int index) const {
  // Uses find because operator[] would insert an empty entry for an unknown index.
  auto it = _itemLst.find(index);
  return it == _itemLst.end() ? nullptr : it->second.get();
}

engine::Camera* MainSceneManager::GetSceneCamera() {
  engine::Camera* main = engine::Camera::main();
  // The UI kit's camera renders the screens, never the scene.
  uikit::UICamera* ui = uikit::UICamera::mainCamera();
  const engine::Camera* uiCam = ui ? ui->gameObject()->GetComponent<engine::Camera>() : nullptr;
  for (engine::Camera* cam : engine::Camera::allCameras())
    if (cam != main && cam != uiCam) return cam;
  return nullptr;
}

engine::Camera* MainSceneManager::GetCamera() {
  engine::Camera* cam = GetSceneCamera();
  return cam ? cam : engine::Camera::main();
}

void MainSceneManager::Click(engine::GameObject*) {
  engine::Camera* camera = GetCamera();
  if (camera == nullptr) return;
  // The point of the tap being handled (the pointer's position for the touch).
  const engine::Vector2 point = uikit::UICamera::lastTouchPosition;
  const engine::Ray ray = camera->ScreenPointToRay({point.x, point.y, 0});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit)) return;
  if (hit.collider == nullptr) return;
  // Hitting a collider without a ScenePickUpItem clears the current item, while a ray that hits
  // nothing leaves the previous one in place.
  _currentItem = hit.collider->gameObject()->GetComponent<ScenePickUpItem>();
  if (!_currentItem) return;
  if (_clickCall) _clickCall(_currentItem.get());
}

// ---- TransformData

void TransformData::Set(const engine::Transform* t) {
  // Takes world values, not local ones, so the parents' transforms are included.
  position = t->position();
  rotation = t->rotation();
  scale = t->lossyScale();
}

void TransformData::Set(engine::Vector3 pos, engine::Vector3 euler) {
  position = pos;
  rotation = engine::Quaternion::Euler(euler);
  scale = engine::Vector3::one();
}

// ---- SceneInput

SceneInput::SceneInput() {
  RegisterMethod("OnPress", &SceneInput::OnPress);
  RegisterMethod("OnDrag", &SceneInput::OnDrag);
}

// The drag in progress and the measured view size are not copied; a copy needs its own Init to
// measure the view.
SceneInput::SceneInput(const SceneInput& o)
    : engine::Behaviour(o),
      _transInfo(o._transInfo),
      _cameraToHeroDis(o._cameraToHeroDis),
      _ChangeHeroPeixlWidth(o._ChangeHeroPeixlWidth),
      _time(o._time),
      _dragRoot(o._dragRoot),
      _currentCamera(o._currentCamera),
      _showIndex(o._showIndex),
      _maxIndex(o._maxIndex) {
  RegisterMethod("OnPress", &SceneInput::OnPress);
  RegisterMethod("OnDrag", &SceneInput::OnDrag);
}

// Picks the camera to pan: the first one named or tagged kCameraName that is not the UI camera.
// The main camera serves only when none is held by then. The drag root is the camera's own
// transform, so dragging moves the camera and not the heroes.
void SceneInput::ResetDragRoot() {
  uikit::UICamera* ui = uikit::UICamera::mainCamera();
  const engine::Camera* uiCam = ui ? ui->gameObject()->GetComponent<engine::Camera>() : nullptr;
  for (const auto& root : engine::GameObject::SceneRoots()) {
    if (engine::Camera* cam = FindCameraOn(*root, kCameraName, uiCam)) {
      _currentCamera = cam;
      break;
    }
  }
  if (!_currentCamera) _currentCamera = engine::Camera::main();
  _dragRoot = _currentCamera ? _currentCamera->transform() : nullptr;
}

void SceneInput::Init() {
  ResetDragRoot();
  // Overrides whatever value the field was given before Init.
  _ChangeHeroPeixlWidth = 40;
  // Replaces an earlier set_MaxDragIndex, so a smaller limit must be set after Init.
  _maxIndex = static_cast<int>(_transInfo.size());
  if (_currentCamera) {
    // Corner to corner extent of the view at the heroes' distance. It is taken as lower left minus
    // upper right, so components can be negative and MoveDown uses the absolute value.
    _clipDownSize = _currentCamera->ViewportToWorldPoint({0, 0, _cameraToHeroDis}) -
                    _currentCamera->ViewportToWorldPoint({1, 1, _cameraToHeroDis});
  }
}

void SceneInput::OnDrag(engine::Vector2 delta) {
  if (!_currentCamera) return;
  // Only mostly horizontal drags pan; an exact diagonal is ignored.
  if (std::fabs(delta.x) - std::fabs(delta.y) > 0) MoveDown(delta.x);
}

void SceneInput::MoveDown(float dx) {
  const float t = _moveDistance + dx;
  // At the first hero the sum may not pass kRightLimit: at 290 a move of 20 is refused and the sum
  // stays 290, while a move of 5 gives 295.
  if (t > kRightLimit && _showIndex == 0) return;
  _moveDistance = t;
  // Converts pixels to world units: with a view 20 units wide on a 1000 pixel screen, a drag of 50
  // moves 1 unit.
  const float step = std::fabs(_clipDownSize.x) * dx / static_cast<float>(engine::Screen::width());
  MoveTarget(step);
}

void SceneInput::MoveTarget(float step) {
  _cachePos = _moveDir * step;
  engine::Transform* t = _dragRoot.get();
  if (t == nullptr) return;
  if (engine::Transform* parent = t->parent()) _cachePos = parent->InverseTransformPoint(_cachePos);
  t->set_localPosition(t->localPosition() + _cachePos);
}

void SceneInput::OnPress(bool isPress) {
  // Only the release matters; the press itself changes nothing.
  if (isPress || !_currentCamera) return;
  int index = _showIndex;
  // With a threshold of 40 and hero 2 shown, a sum of 55 goes to hero 1, -55 to hero 3, and
  // exactly 40 stays on 2.
  if (_moveDistance > _ChangeHeroPeixlWidth) {
    index = _showIndex - 1;
  } else if (_moveDistance < -_ChangeHeroPeixlWidth) {
    index = _showIndex + 1;
  }
  // Called even when the index is unchanged, so that a short drag glides back to its hero.
  Change(index);
  _moveDistance = 0;
}

void SceneInput::Change(int index) {
  // The list size caps _maxIndex, which keeps the lookup below in range.
  const int last = std::min(_maxIndex, static_cast<int>(_transInfo.size())) - 1;
  // The lower bound is applied last: with an empty list last is -1, the index becomes 0 and no
  // glide starts.
  _showIndex = std::max(0, std::min(index, last));
  if (last >= 0) {
    if (auto* glide = TweenerPosition::To(_currentCamera->gameObject(), _time, _transInfo[_showIndex]._originPos))
      glide->onFinish().clear();
  }
  _moveDistance = 0;
}

// ---- SceneObjectPosition

void SceneObjectPosition::Start() {
  UIConfig* config = engine::FindObjectOfType<UIConfig>();
  // A height of exactly 960, or a scene without a UIConfig, leaves the object where it is.
  if (config && config->FixedScreenHeight() > 960) transform()->set_localPosition(_PositonOf1136);
}
