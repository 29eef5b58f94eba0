#pragma once
// The 3D stand of one reward or hero card in a scene ("card/SceneItem"): a
// hero picture for hero cards, else an item slot made from the prefab's
// inactive template. The town's scene heroes and the card-draw animations
// create and fill it.
#include <memory>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "uikit/ui_texture.h"
#include "ui/data_textures/data_textures.h"
#include "ui/items/common_item.h"
#include "ui/items/item_ctrl_base.h"
#include "widgets/shapes/ui_texture_free_pivot.h"

class SceneItem3D : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "card/SceneItem";
  // The prefab built in code: "HeroRoot" with the picture "Hero" and its free-pivot
  // frame, "ItemRoot" with an inactive item slot template (the item widgets'
  // prefabs are registered first).
  static void RegisterPrefab();
  // A copy of the prefab under `parentObj` at the parent's origin, unrotated and
  // unscaled; null (logged) without the prefab.
  static SceneItem3D* createItem(engine::Transform* parentObj);

  SceneItem3D() = default;
  SceneItem3D(const SceneItem3D&) = default;

  // Set in the prefab.
  engine::Ref<engine::GameObject> _heroRoot;
  engine::Ref<engine::GameObject> _itemRoot;
  engine::Ref<UITextureSpecify> _texHero;
  engine::Ref<UITextureFreePivot> _texPivot;
  engine::Ref<ItemCtrlBase> _itemPerfab;

  // A new record of the thing with its count, shown.
  void setCardInfo(int heroId, int type, int number);
  // Shows `itemUtil`; none hides both roots.
  void setCardInfo(std::shared_ptr<CommonItem> itemUtil);

  CommonItem* ItemUtil() const { return _itemUtil.get().get(); }
  ItemCtrlBase* itemCard() const { return _itemCard.get().get(); }
  engine::Transform* heroRoot() const { return _heroRoot ? _heroRoot->transform() : nullptr; }
  engine::Transform* itemRoot() const { return _itemRoot ? _itemRoot->transform() : nullptr; }
  // The hero picture's texture, none without a picture in the prefab.
  uikit::UITexture* cardTexture() const;
  void SetScale(engine::Vector3 scale);
  // The item card goes at once.
  void destroy();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_heroRoot);
    v.Visit(_itemRoot);
    v.Visit(_texHero);
    v.Visit(_texPivot);
    v.Visit(_itemPerfab);
    v.Visit(_itemCard.get());
  }

 protected:
  void OnDestroy() override { destroy(); }

 private:
  // A copy of the stand starts without the original's record or card.
  engine::NotCopied<std::shared_ptr<CommonItem>> _itemUtil;
  engine::NotCopied<engine::Ref<ItemCtrlBase>> _itemCard;
};
