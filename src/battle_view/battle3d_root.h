#pragma once
// The battle scene's root object: one per loaded battle scene, reached through
// `Instance` (none outside a battle). It carries the fight flow (`Fight`), the
// battle camera with its rig, the card layer, the design-pixel overlay, the
// background layer and the dimming mask. Battle positions are design pixels of
// a 640 x 960 canvas with its origin at the lower-left corner; the root fits
// that canvas into the screen and converts positions into the card layer and back.
#include <limits>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

class FMoveControl;
class Image3D;
class MilitaryControlMove;
class Image3DSpecifier;

class Battle3DRoot : public engine::Behaviour {
 public:
  static Battle3DRoot* Instance() { return instance_.get(); }
  // Creates the root object with its fight flow and its scene (camera rig, layers, mask, background).
  static Battle3DRoot* Create();
  // The scene a battle scene's prefab holds, built under `root`'s object.
  static void BuildScene(Battle3DRoot* root);

  float canvasWidth = 640;
  float canvasHeight = 960;
  engine::Ref<engine::Camera> battleCamera;
  float baseCanvas1Z = 10;
  engine::Ref<engine::Transform> _canvas1;
  float canvas2Scale = 0.02f;
  engine::Ref<engine::Transform> _canvas2;
  float _canvas3Z = 15;
  engine::Ref<engine::Transform> _canvas3;
  engine::Ref<Image3D> _battleMask;
  engine::Ref<FMoveControl> mMoveControl;
  engine::Ref<engine::GameObject> _cardRoot;
  std::vector<engine::Ref<engine::GameObject>> _3DObjects;
  engine::Ref<Image3DSpecifier> _imageBackground;
  float currentZ = std::numeric_limits<float>::quiet_NaN();
  float standardZ = std::numeric_limits<float>::quiet_NaN();
  float mLastCameraField = -1;
  bool IsQuitFight = false;
  // The trial map's walk, held for the trial screens; the battle scenes have none.
  engine::Ref<engine::Behaviour> mControl;

  engine::Camera* cameraBattle() const { return battleCamera.get(); }
  FMoveControl* moveControl() const;
  // The trial screens name the walk's class; the battle layer knows it only by name.
  template <class T = MilitaryControlMove>
  T* militaryControl() const {
    return dynamic_cast<T*>(mControl.get());
  }
  engine::Transform* canvas1() const { return _canvas1.get(); }
  engine::Transform* canvas2() const { return _canvas2.get(); }
  Image3DSpecifier* getBackground() const;
  // The parent of reward items, made on first use.
  engine::Transform* dropRoot();

  // Fits the layers to the current screen and the camera's field of view.
  void init();
  void EnableCamera();
  void DisableCamera();
  void setBackground(const std::string& img);
  // The battle's own background, else that of the battle scene of its map; empty when neither has one.
  static std::string BattleBackground(int battleId, int mapId);
  // A picture the tables name without a folder is under the battle pictures' folder.
  static std::string BattlePicturePath(const std::string& name);
  // Blanks the scene behind the result screens.
  void StartBlur();
  void showMask(float duration, float z, float alpha);
  void closeMask(float duration);
  void onWalkBattleChange(bool walk);

  // Design pixels to the card layer (z an offset in depth) and back.
  engine::Vector3 getPositionInCanvas1(float x, float y, float z, bool forceZero);
  engine::Vector3 getPositionInCanvas1(engine::Vector3 p) { return getPositionInCanvas1(p.x, p.y, p.z, false); }
  engine::Vector3 getPositionInCanvas1(float x, float y) { return getPositionInCanvas1(x, y, 0, false); }
  engine::Vector3 getPositionInCanvas1(engine::Vector3 p, bool forceZero) {
    return getPositionInCanvas1(p.x, p.y, p.z, forceZero);
  }
  engine::Vector3 getPositionInCanvas1(float x, float y, bool forceZero) { return getPositionInCanvas1(x, y, 0, forceZero); }
  engine::Vector3 getPositionInCanvas1(float x, float y, float z) { return getPositionInCanvas1(x, y, z, false); }
  engine::Vector3 getStandardPositionInCanvas1(float x, float y, float z, bool forceZero);
  engine::Vector3 getStandardPositionInCanvas1(engine::Vector3 p) {
    return getStandardPositionInCanvas1(p.x, p.y, p.z, false);
  }
  engine::Vector3 getStandardPositionInCanvas1(float x, float y) { return getStandardPositionInCanvas1(x, y, 0, false); }
  engine::Vector3 getStandardPositionInCanvas1(engine::Vector3 p, bool forceZero) {
    return getStandardPositionInCanvas1(p.x, p.y, p.z, forceZero);
  }
  engine::Vector3 getStandardPositionInCanvas1(float x, float y, bool forceZero) {
    return getStandardPositionInCanvas1(x, y, 0, forceZero);
  }
  engine::Vector3 getStandardPositionInCanvas1(float x, float y, float z) {
    return getStandardPositionInCanvas1(x, y, z, false);
  }
  // The same pair without the camera offset and the perspective correction.
  engine::Vector3 getCameraPositionInCanvas1(engine::Vector3 p);
  engine::Vector3 getCameraStandardPositionInCanvas1(engine::Vector3 p);

  // What the layout set, for the screens that read it back.
  bool blurred = false;
  bool cameraEnabled() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void EnsureLayout();
  bool mOwner = false;
  engine::Ref<engine::Transform> mDropRoot;
  static inline engine::Ref<Battle3DRoot> instance_;
};
