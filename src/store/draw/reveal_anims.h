#pragma once
// The reveals of the card draw, one per draw type, as timelines of units on
// the draw scene: the chest or crystal, the card's fly-in, camera shakes,
// sounds, the names and slots of a ten-draw's cards, and at the end the bus
// event on which the result screen shows itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "ui/items/common_item.h"
#include "world/shading/scene_item_3d.h"
#include "store/draw/anim_queue.h"

class ISceneAnimation {
 public:
  virtual ~ISceneAnimation() = default;
  virtual void PlayAnim() = 0;
  virtual void StopAnim() = 0;
};

// What every reveal holds: the card, its effect, the chest and the scene camera.
class DrawRevealBase : public AnimQueue, public ISceneAnimation {
 public:
  DrawRevealBase() = default;
  DrawRevealBase(const DrawRevealBase& o);

  void PlayAnim() override { Play(); }
  void StopAnim() override { Stop(); }

  engine::Ref<engine::GameObject> _cardNodeRoot;
  engine::Ref<SceneItem3D> _sceneItem;
  engine::Ref<engine::GameObject> _effectShowCard;
  engine::Ref<engine::GameObject> _boxAnimation;
  engine::Ref<engine::GameObject> _chengkaEffect;

  void VisitRefs(engine::RefVisitor& v) override;

  // Sounds played, in order (the audio manager plays them when there is one).
  std::vector<std::string> sounds;
  int32_t shakes = 0;

 protected:
  // The 3D card under the card root, made on first need.
  SceneItem3D* Card();
  void ShowCard(int32_t id, int32_t type, int32_t number);
  bool _heroCard = false;
  engine::GameObject* camera() const;
  void Sound(const std::string& path);
  void ShakeCamera();
  // The card from its start pose to its place before the camera.
  void FlyIn(float height, float flyTime);
  void MoveTo(const engine::Vector3& pos, float time);
  void ShowUi();
};

class DrawSingleAnim : public DrawRevealBase {
 public:
  DrawSingleAnim() = default;
  DrawSingleAnim(const DrawSingleAnim&) = default;
  void setCardId(int32_t heroId, int32_t type, int32_t number, bool changeAnim, engine::Vector3 uiPos);

 protected:
  bool _changeAnim = false;
  engine::Vector3 _uiPos;
};

// The diamond single draw: the crystal, two shakes and the card.
class DrawDiamondOneAnim : public DrawSingleAnim {
 public:
  DrawDiamondOneAnim() = default;
  DrawDiamondOneAnim(const DrawDiamondOneAnim&) = default;
  engine::Ref<engine::GameObject> _crystal;
  void VisitRefs(engine::RefVisitor& v) override {
    DrawSingleAnim::VisitRefs(v);
    v.Visit(_crystal);
  }

 protected:
  void Start() override;
};

// The normal single draw: the chest drops and opens, the card flies out.
class DrawGoldOneAnim : public DrawSingleAnim {
 public:
  DrawGoldOneAnim() = default;
  DrawGoldOneAnim(const DrawGoldOneAnim&) = default;
  void set_chengKa(bool orange) { _chengKa = orange; }

 protected:
  void Start() override;

 private:
  bool _chengKa = false;
};

// The ten-times draw: the chest, then each card in turn, hero cards held longer.
class DrawGoldTenAnim : public DrawRevealBase {
 public:
  static constexpr float kChestWait = 0.8f;
  static constexpr float kHeroCardTime = 1.6f;
  static constexpr float kItemCardTime = 1.0f;

  DrawGoldTenAnim() = default;
  DrawGoldTenAnim(const DrawGoldTenAnim& o);

  void setHerosId(const std::vector<std::shared_ptr<CommonItem>>& itemArray, const std::vector<engine::Vector3>& itemPositions);
  void setCardId(int32_t index, const CommonItem& item, engine::Vector3 endPos);
  bool finished() const { return _finished; }
  // The sound of the index-th item card.
  static const char* ItemSound(int32_t index);

 protected:
  void Update() override;
  void OnReset() override;

 private:
  int32_t _maxDrawTimes = 10;
  std::vector<std::shared_ptr<CommonItem>> _itemCommonArray;
  std::vector<engine::Vector3> _endPosArray;
  int32_t _curDrawTimes = 0;
  bool _finished = true;
  bool _chestWaited = false;
  bool _currentHero = false;
  int32_t _index = 0;
  engine::Vector3 _endPos;
};
