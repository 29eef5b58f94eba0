#pragma once
// The town's carousel of 3D menu items on a ring that turns about the
// vertical axis: dragged, flung, rubber-banded past its range and sprung back
// on release, with a backdrop that pans as it turns. Items fade and stop
// taking taps as they turn away from the camera.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/msg_handler_behaviour.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace uikit {
class UIWidget;
}
class Image3D;
class Sprite3D;
class UIGesture;

class Menu3DItem : public engine::Behaviour {
 public:
  enum class eType { ArmyGroup = 0, Hotel = 1, Bag = 2, Equip = 3, Mail = 4, Altar = 5, Auction = 6 };

  Menu3DItem() = default;
  Menu3DItem(const Menu3DItem&) = default;

  engine::Ref<engine::Camera> mCurrentCamera;
  engine::Ref<engine::Transform> mNameRoot;
  eType mType = eType::ArmyGroup;
  float mPerfectField = 60;
  float mEnableField = 160;

  eType type() const { return mType; }
  // How much of the item shows for a doubled facing angle g (degrees): 1 up
  // to the perfect field, falling to 0 at the enable field, 0 beyond.
  static float Visibility(float g, float perfectField, float enableField);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mCurrentCamera);
    v.Visit(mNameRoot);
    v.Visit(mSpritesRoot);
    for (auto& sprite : mNameSprites) v.Visit(sprite);
    for (auto& widget : mNameWidgets) v.Visit(widget);
  }

 protected:
  void Update() override;

 private:
  // The name sprites (and name labels, where the sprites' art is missing)
  // under mNameRoot, gathered again when the root changes or one of them is
  // gone: the fade runs every frame.
  void gatherNameSprites();
  // The facing is worked out again only when the camera or the item moved since (their world
  // stamps), and the name root turned only when it or what is above it moved since it was.
  uint64_t mFacedCameraStamp = 0;
  uint64_t mFacedStamp = 0;
  float mFacingAngle = 0;  // the doubled facing angle
  float mFacingYaw = 0;
  const engine::Transform* mTurnedRoot = nullptr;  // compared, never read through
  uint64_t mTurnedStamp = 0;
  engine::Ref<engine::Transform> mSpritesRoot;
  std::vector<engine::Ref<Sprite3D>> mNameSprites;
  std::vector<engine::Ref<uikit::UIWidget>> mNameWidgets;
};

class Menu3D : public MsgHandlerBehaviour {
 public:
  using OnMenuItemSelectDelegate = std::function<void(Menu3DItem::eType)>;

  Menu3D() = default;
  Menu3D(const Menu3D&) = default;
  ~Menu3D() override;

  static Menu3D* Instance() { return mInstance.get(); }
  // Deactivates the live menu's object (before a popup that covers the town).
  static void Hide();

  OnMenuItemSelectDelegate onItemSelected;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Transform> rotateObject;
  engine::Ref<Image3D> background;
  std::vector<engine::Ref<Menu3DItem>> menu3dItems;
  engine::Ref<Sprite3D> mailTag;
  engine::Ref<Sprite3D> mallTag;
  float acceleration = 10;
  float startRotation = 0;
  float minRotation = -90;
  float maxRotation = 90;
  float overflowAngle = 30;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void UpdateMailTag();
  void UpdateShopTag();

  // Sets the logical angle; true when it lies within the range. Past either
  // end the ring shows a stretched angle that never reaches the overflow.
  bool setRotation(float rot);
  // The angle the ring shows for a logical angle.
  float ShownAngle(float rot) const;

  void onColliderPress(engine::GameObject* go, bool isPress);
  void onColliderDrag(engine::GameObject* go, engine::Vector2 delta);
  void onColliderSlide(engine::GameObject* go, engine::Vector2 speed);
  void onItemClick(engine::GameObject* go, bool isClick);

  float speed() const { return mSpeed; }
  bool overflow() const { return mOverflow; }
  float currentRotation() const { return mCurrentRotation; }
  float currentTargetRotation() const { return mCurTargetRotation; }
  float backgroundX0() const { return mBGX0; }
  float backgroundX1() const { return mBGX1; }
  engine::GameObject* inputSurface() const { return mCollider.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void initBackground();
  void buildInputSurface();
  void bindGestures(UIGesture* gesture, bool item);
  void checkRotation();
  static bool Guiding();

  float mFactor = 0;
  float mSpeed = 0;
  float mBGX0 = 0;
  float mBGX1 = 0;
  bool mOverflow = false;
  float mCurrentRotation = 0;
  float mCurTargetRotation = 0;
  engine::Ref<engine::GameObject> mCollider;
  static inline engine::Ref<Menu3D> mInstance;
};
