#pragma once
// The town scene's side: tappable items (the team's hero cards), their
// registry with the ray-cast tap, and the scene camera input that pans from
// hero to hero.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "world/shading/scene_item_3d.h"

class BaseSceneItemInfo {
 public:
  enum class Type { Default = 0, Building = 1, Hero = 2 };
  virtual ~BaseSceneItemInfo() = default;
  Type type = Type::Default;
  int indexFlag = 0;
};

class ScenePickUpItem : public engine::Behaviour {
 public:
  ScenePickUpItem() = default;
  ScenePickUpItem(const ScenePickUpItem&) = default;

  int _index = 0;
  engine::Ref<engine::BoxCollider> _collider;
  std::shared_ptr<BaseSceneItemInfo> _useData;

  BaseSceneItemInfo* GetUseData() const { return _useData.get(); }
  void SetUseData(std::shared_ptr<BaseSceneItemInfo> data) { _useData = std::move(data); }
  template <class T>
  T* GetUseData() const {
    return static_cast<T*>(_useData.get());
  }
  int index() const { return _index; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_collider); }
};

// A hero of the team standing as a 3D card that shows the hero's picture.
class SceneHeroItem : public ScenePickUpItem {
 public:
  static constexpr const char* kLayer = "TransparentFX";
  static constexpr float kBreathSeconds = 2.0f;
  static constexpr int kHeroCardType = 4;

  SceneHeroItem() = default;
  SceneHeroItem(const SceneHeroItem&) = default;

  engine::Ref<SceneItem3D> _item3D;
  engine::Vector3 _scale{0.02f, 0.02f, 1};

  int heroId() const { return _item3D ? mHeroId : 0; }
  void set_heroId(int heroId);

  void VisitRefs(engine::RefVisitor& v) override {
    ScenePickUpItem::VisitRefs(v);
    v.Visit(_item3D);
  }

 protected:
  void Awake() override;

 private:
  int mHeroId = 0;
};

class MainSceneManager : public engine::Behaviour {
 public:
  using ClickCall = std::function<void(ScenePickUpItem*)>;

  MainSceneManager() = default;
  MainSceneManager(const MainSceneManager&) = default;

  // Instantiates the scene-items prefab; null when it is missing or has no manager.
  static MainSceneManager* Create(const std::string& prefabPath);
  // The first camera that is not the main one; the main one when there is no other.
  static engine::Camera* GetCamera();
  // The same, but null when every camera is the main one.
  static engine::Camera* GetSceneCamera();

  void Init();
  ScenePickUpItem* GetItem(int index) const;
  template <class T>
  T* GetItem(int index) const {
    return dynamic_cast<T*>(GetItem(index));
  }
  // The tap on the scene: the item under the pointer, when there is one.
  void Click(engine::GameObject* go);

  ClickCall& OnClick() { return _clickCall; }
  void set_OnClick(ClickCall call) { _clickCall = std::move(call); }
  ScenePickUpItem* currentItem() const { return _currentItem.get(); }
  size_t itemCount() const { return _itemLst.size(); }

  void VisitRefs(engine::RefVisitor& v) override {
    for (auto& [index, item] : _itemLst) v.Visit(item);
    v.Visit(_currentItem);
  }

 protected:
  void Start() override { Init(); }

 private:
  std::map<int, engine::Ref<ScenePickUpItem>> _itemLst;
  engine::Ref<ScenePickUpItem> _currentItem;
  ClickCall _clickCall;
  bool _init = false;
};

struct TransformInfo {
  engine::Vector3 _targetPos;
  engine::Vector3 _targetRot;
  engine::Vector3 _originPos;
  engine::Vector3 _originRot;
};

struct TransformData {
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity();
  engine::Vector3 scale = engine::Vector3::one();

  void Set(const engine::Transform* t);
  void Set(engine::Vector3 pos, engine::Vector3 euler);
  void Set(const TransformData& other) { *this = other; }
};

class SceneInput : public engine::Behaviour {
 public:
  static constexpr const char* kCameraName = "ZhuyeCamera";
  static constexpr float kRightLimit = 300;

  SceneInput();
  SceneInput(const SceneInput& o);

  std::vector<TransformInfo> _transInfo;
  float _cameraToHeroDis = 10;
  float _ChangeHeroPeixlWidth = 40;
  float _time = 0.2f;

  void Init();
  void set_MaxDragIndex(int n) { _maxIndex = n; }
  int maxIndex() const { return _maxIndex; }
  int showIndex() const { return _showIndex; }
  float moveDistance() const { return _moveDistance; }
  engine::Camera* currentCamera() const { return _currentCamera.get(); }
  engine::Vector3 clipDownSize() const { return _clipDownSize; }

  // Messages of the UI kit on this object, and the town's drag strip.
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool isPress);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_dragRoot);
    v.Visit(_currentCamera);
  }

 private:
  void ResetDragRoot();
  void MoveDown(float dx);
  void MoveTarget(float step);
  void Change(int index);

  engine::Ref<engine::Transform> _dragRoot;
  engine::Ref<engine::Camera> _currentCamera;
  int _showIndex = 0;
  int _maxIndex = 6;
  float _moveDistance = 0;
  engine::Vector3 _clipDownSize;
  engine::Vector3 _moveDir{1, 0, 0};
  engine::Vector3 _cachePos;
};

// Moves its object to the place meant for tall screens.
class SceneObjectPosition : public engine::Behaviour {
 public:
  SceneObjectPosition() = default;
  SceneObjectPosition(const SceneObjectPosition&) = default;
  engine::Vector3 _PositonOf1136;

 protected:
  void Start() override;
};
