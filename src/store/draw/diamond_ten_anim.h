#pragma once
// The crystal ten-draw reveal: ten crystals rise into a ring before the scene
// camera, then fall one after the other; each landing shakes the camera and
// flies the next hero card up to it. No draw type plays it yet: its prefab is
// registered beside the other reveals for the draw that will.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/math.h"
#include "engine/object.h"
#include "tween/tweener/mutual_movie.h"
#include "world/shading/scene_item_3d.h"

class DrawDiamondTenAnim : public MutualMovie {
 public:
  static constexpr const char* kPrefab = "card/DrawCardDiamondTen";

  DrawDiamondTenAnim() = default;
  DrawDiamondTenAnim(const DrawDiamondTenAnim& o);

  // Tuning (set in the prefab).
  float _radio = 3.0f;
  float _crystalMoveUpTime = 1.0f;
  float _crystalMoveUpInterval = 0.3f;
  float _crystalMoveDownTime = 0.6f;
  float _crystalMoveDownInterval = 3.0f;
  float _crystalShakeTime = 0.4f;
  float _cardFlyTime = 0.5f;
  float _stepCameraAnimTime = 0;
  float _stepCrystalMoveUpTime = 2.0f;
  float _stepCrystalMoveDownTime = 6.0f;
  float _cardInitScale = 0.2f;
  float _cardDisCamera = 1.3f;
  float _cardEndHight = 2.0f;
  int32_t _crystalNum = 10;

  engine::Ref<engine::GameObject> _card;
  engine::Ref<engine::GameObject> _crystalTemplate;
  // The collision effect of a landing and the effect of a rising crystal.
  engine::Ref<engine::GameObject> _particleSys;
  engine::Ref<engine::GameObject> _showEffect;
  // By step: 0 loops from the rise, 1 plays once before the fall.
  std::vector<engine::Ref<engine::AnimationClip>> _crystalAnims;
  engine::Ref<engine::AnimationClip> _cameraAnim;
  engine::Vector3 _crystalEndPos;
  engine::Vector3 _crystalDispearPos;

  // One hero a crystal, given before the crystals fall; more than the crystals are cut off.
  void setHerosId(const std::vector<int32_t>& ids);
  // Crystal `i` of `count` about `centre`: the last in the middle, the others on a ring of
  // `radius`, a whole number of degrees apart about the up axis from the forward one.
  static engine::Vector3 CrystalPosition(int32_t i, int32_t count, engine::Vector3 centre, float radius);

  const std::vector<int32_t>& heroIds() const { return _heroIds; }
  const std::vector<engine::Ref<engine::GameObject>>& crystals() const { return _crystals; }
  int32_t cardsFlown() const { return _curDrawTimes; }
  SceneItem3D* sceneItem() const { return _sceneItem.get(); }
  // Sounds played, in order.
  std::vector<std::string> sounds;
  int32_t shakes = 0;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::GameObject* camera() const;
  void Sound(const std::string& path);
  void PlayCamera();
  void Rise();
  void Fall();
  void Landed(const engine::Ref<engine::GameObject>& crystal, bool last);
  void FlyCard();
  void ShowName(int32_t id, bool show);

  bool _cameraDone = false;
  bool _riseDone = false;
  bool _fallDone = false;
  engine::Vector3 _crystalBeginPos;
  std::vector<int32_t> _heroIds;
  std::vector<engine::Ref<engine::GameObject>> _crystals;
  int32_t _curDrawTimes = 0;
  engine::Ref<SceneItem3D> _sceneItem;
  bool _cardCached = false;
  float _pixelScale = 0;
  engine::Vector3 _cardPos;
  engine::Vector3 _cardAngles;
};
