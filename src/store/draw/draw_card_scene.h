#pragma once
// The small 3D scene behind the draw screens: its camera (cached at rest so
// that a reveal can move it and the result screen put it back), the ground
// light of the normal draw, and the hero cards of the draw page's showcase.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace engine {
class Camera;
class GameObject;
class Texture2D;
}  // namespace engine
class HeroConfigData;
class CommonItem;
class ItemCtrlBase;
namespace module_shop {
class PBMsgShopBuyCardRes;
}

class DrawCardScene : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "scenes/DrawCardScene";
  static constexpr const char* kGroundEffect = "effects/UI/UI_chouka/LightOnTheGround";

  DrawCardScene() = default;
  DrawCardScene(const DrawCardScene&) = default;

  static DrawCardScene* Instance() { return mInstance.get(); }
  // The scene, made from its prefab when none is up.
  static DrawCardScene* Ensure();

  void PlayGroundEffect();
  void StopGroundEffect();
  void ResetCamera();
  engine::GameObject* groundEffect() const { return _groundEffect.get(); }
  engine::GameObject* cameraObject() const;

  engine::Ref<engine::GameObject> _cameraParent;
  engine::Ref<engine::Camera> _sceneCamera;
  engine::Ref<engine::GameObject> _bulidingObj;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_cameraParent);
    v.Visit(_sceneCamera);
    v.Visit(_bulidingObj);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Vector3 _cacheCameraPos;
  engine::Vector3 _cacheCameraRot;
  engine::Vector3 _cacheCameraScale{1, 1, 1};
  engine::Ref<engine::GameObject> _groundEffect;
  static inline engine::Ref<DrawCardScene> mInstance;
};

// One card of the draw page's showcase: a configured hero's portrait, role
// icon and coloured name, loaded some frames after it was asked for.
class DrawCardHeroItem : public engine::Behaviour {
 public:
  DrawCardHeroItem() = default;
  DrawCardHeroItem(const DrawCardHeroItem& o);

  // The role icon of a hero's orientation.
  static std::string DutySprite(int32_t orientationId);

  void loadHeroInfo(int32_t heroId, int32_t frame);
  void setData(int32_t heroId, engine::Texture2D* texHero, const std::string& duty, const std::string& name);
  void SetData(const HeroConfigData& data);

  engine::Texture2D* texHero() const;
  std::string duty() const { return _spriteDuty ? _spriteDuty->spriteName() : std::string(); }
  std::string heroName() const { return _labelHeroName ? _labelHeroName->text() : std::string(); }
  int32_t heroId() const { return _heroId; }
  int32_t pendingFrames() const { return _frame; }

  engine::Ref<uikit::UITexture> _texhero;
  engine::Ref<uikit::UISprite> _spriteDuty;
  engine::Ref<uikit::UISprite> _spriteSlot;
  engine::Ref<uikit::UILabel> _labelHeroName;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_texhero);
    v.Visit(_spriteDuty);
    v.Visit(_spriteSlot);
    v.Visit(_labelHeroName);
  }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadPortrait();

  int32_t _frame = -1;
  int32_t _heroId = -1;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A result grid: up to ten drawn items as icon cards, four a row, flying in
// one after the other; a tap opens an item's details.
class DrawCardAnimation : public engine::Behaviour {
 public:
  static constexpr float kFlyInterval = 3.0f;
  static constexpr float kFlyDelay = 0.5f;
  static constexpr float kFlyTime = 2.0f;

  DrawCardAnimation() = default;
  DrawCardAnimation(const DrawCardAnimation& o);

  void setData(const module_shop::PBMsgShopBuyCardRes& res);
  void play();
  void ShowItemCard(int32_t index);
  void ShowHeroName(int32_t, bool) {}
  CommonItem* findItem(int32_t id) const;
  void DestroyAllItemCard();
  static engine::Vector3 SlotPosition(size_t i);
  const std::vector<std::shared_ptr<CommonItem>>& items() const { return _itemCommonArray; }

  engine::Ref<engine::GameObject> _cradsRoot;
  engine::Ref<ItemCtrlBase> _itemPrefab;
  bool _isPlayAnim = false;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override { DestroyAllItemCard(); }

 private:
  std::vector<std::shared_ptr<CommonItem>> _itemCommonArray;
};
