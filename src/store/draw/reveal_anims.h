#pragma once
// The reveals of the card draw, one per draw type, as timelines of units on
// the draw scene: the chest or crystal, the card's fly-in, camera shakes,
// sounds, the names and slots of a ten-draw's cards, and at the end the bus
// event on which the result screen shows itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "ui/items/common_item.h"
#include "uikit/ui_texture.h"
#include "world/shading/scene_item_3d.h"
#include "store/draw/anim_queue.h"
#include "tween/tweener/tweener_base.h"

class ISceneAnimation {
 public:
  virtual ~ISceneAnimation() = default;
  virtual void PlayAnim() = 0;
  virtual void StopAnim() = 0;
};

// Where a reveal puts its card, worked out from the scene camera.
namespace reveal_geometry {
// The 3D card's size under its root, against the root's pixel scale.
inline constexpr float kCardArtScale = 5.8f;
// The world size of one pixel of a 960-pixel-high view, `depth` before a camera of vertical `fov` degrees.
float PixelScale(float depth, float fov);
// How far before the scene camera a card of local scale `cardScale` shows at the size of its UI slot.
float SlotDepth(float cardScale, float fov);
// `reach` before the camera, in `parent`'s space (the world without one), at local height `height`.
engine::Vector3 FlyTarget(const engine::Transform& camera, const engine::Transform* parent, float reach, float height);
// Under the UI camera's screen point of `uiWorld`, at the slot depth, in `parent`'s space.
engine::Vector3 SlotTarget(const engine::Camera& uiCamera, const engine::Camera& sceneCamera,
                           const engine::Transform* parent, engine::Vector3 uiWorld, float cardScale);
}  // namespace reveal_geometry

// How a card flies in before the camera.
struct CardFlight {
  float reach;
  float height;
  float time;
  TweenerBase::Ease ease;
};

// What every reveal holds: the card, its effect, the chest and the scene camera.
class DrawRevealBase : public AnimQueue, public ISceneAnimation {
 public:
  static constexpr float kSlotMoveTime = 0.3f;

  DrawRevealBase() = default;
  DrawRevealBase(const DrawRevealBase& o);

  void PlayAnim() override { Play(); }
  void StopAnim() override { Stop(); }

  engine::Ref<engine::GameObject> _cardNodeRoot;
  engine::Ref<SceneItem3D> _sceneItem;
  engine::Ref<engine::GameObject> _effectShowCard;
  // The chest: it drops, then opens (the normal and ten draws).
  engine::Ref<engine::Animation> boxAnimation;
  std::string dropAnimName = "drop";
  std::string openAnimName = "open";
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
  engine::Camera* sceneCamera() const;
  // The world size of a pixel at the card's depth before the scene camera.
  float CardPixelScale() const;
  // Small, turned to the camera, at height 1 and hidden: where every card starts.
  void ApplyStartPose();
  void Sound(const std::string& path);
  void ShakeCamera();
  void PlayChest();
  // The card from its start pose to its place before the camera.
  void FlyIn(const CardFlight& flight);
  // The card to the scene point under a slot of the UI (in the UI camera's world).
  void MoveToSlot(const engine::Vector3& uiWorld);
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
  static constexpr CardFlight kFlight{1.6f, 1.6f, 0.5f, TweenerBase::Ease::CircIn};

  DrawDiamondOneAnim() = default;
  DrawDiamondOneAnim(const DrawDiamondOneAnim&) = default;
  // The crystal with its appear and shake clips, and the camera's move.
  engine::Ref<engine::Animation> _animShuijing;
  engine::Ref<engine::AnimationClip> _sjShowAnim;
  engine::Ref<engine::AnimationClip> _sjShakeAnim;
  engine::Ref<engine::AnimationClip> _cameraAnim;
  void VisitRefs(engine::RefVisitor& v) override {
    DrawSingleAnim::VisitRefs(v);
    v.Visit(_animShuijing);
    v.Visit(_sjShowAnim);
    v.Visit(_sjShakeAnim);
    v.Visit(_cameraAnim);
  }

 protected:
  void Start() override;
};

// The normal single draw: the chest drops and opens, the card flies out.
class DrawGoldOneAnim : public DrawSingleAnim {
 public:
  static constexpr CardFlight kFlight{1.6f, 1.6f, 0.6f, TweenerBase::Ease::CircIn};

  static constexpr const char* kGlowPicture = "UI/fight_res/battle_win_glow.png";

  DrawGoldOneAnim() = default;
  DrawGoldOneAnim(const DrawGoldOneAnim& o);
  void set_chengKa(bool orange) { _chengKa = orange; }
  // A 400 x 400 glow under the card's item root, turning once about z every 8 s.
  void createGlow();
  uikit::UITexture* glow() const { return _texGlowEffect.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _chengKa = false;
  engine::Ref<uikit::UITexture> _texGlowEffect;
  engine::Ref<engine::Texture2D> _texGlow;
};

// The ten-times draw: the chest, then each card in turn, hero cards held longer.
class DrawGoldTenAnim : public DrawRevealBase {
 public:
  static constexpr float kChestWait = 0.8f;
  static constexpr float kHeroCardTime = 1.6f;
  static constexpr float kItemCardTime = 1.0f;
  static constexpr CardFlight kHeroFlight{1.4f, 1.35f, 0.6f, TweenerBase::Ease::CircIn};
  static constexpr CardFlight kItemFlight{1.4f, 1.0f, 0.5f, TweenerBase::Ease::SineIn};

  DrawGoldTenAnim() = default;
  DrawGoldTenAnim(const DrawGoldTenAnim& o);

  void setHerosId(const std::vector<std::shared_ptr<CommonItem>>& itemArray, const std::vector<engine::Vector3>& itemPositions);
  void setCardId(int32_t index, const CommonItem& item, engine::Vector3 endPos);
  bool finished() const { return _finished; }
  // The sound of the index-th item card.
  static const char* ItemSound(int32_t index);

 protected:
  void Update() override;
  void OnInit() override;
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
  // The card's start pose, worked out once.
  bool _cached = false;
  float _cardScale = 0;
  engine::Vector3 _cachePosition;
  engine::Vector3 _cacheScale;
  engine::Vector3 _cacheAngle;
  void RestoreStartPose();
};
