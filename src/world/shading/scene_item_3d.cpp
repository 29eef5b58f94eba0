/*
 * Builds the stand's prefab in code, copies it into scenes and switches a copy between its hero
 * picture and an item card. RegisterPrefab has to run before createItem, which loads the prefab by
 * name. setCardInfo first drops the old card, then lets the record decide which root is active,
 * and either loads the picture or makes a card from the inactive template. The stand owns that
 * card and destroys it on the next setCardInfo or when it goes itself.
 */
#include "world/shading/scene_item_3d.h"

#include <string>
#include <utility>

#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "ui/items/item_prefabs.h"
#include "prefab_kit/prefab_kit.h"

namespace {

using prefab_kit::Child;

engine::GameObject* BuildPrefab() {
  engine::GameObject* root = engine::GameObject::Create("SceneItem");
  auto* item = root->AddComponent<SceneItem3D>();
  engine::GameObject* hero = Child("HeroRoot", root);
  item->_heroRoot = hero;
  item->_texHero = Child("Hero", hero)->AddComponent<UITextureSpecify>();
  item->_texPivot = Child("Pivot", hero)->AddComponent<UITextureFreePivot>();
  engine::GameObject* items = Child("ItemRoot", root);
  item->_itemRoot = items;
  // Without the slot prefab the stand is still built; setCardInfo then warns and shows no card for
  // items.
  if (engine::GameObject* slot = ItemPrefabs::Create(ItemPrefabs::kItemSlot, items->transform())) {
    slot->set_name("Item");
    slot->SetActive(false);
    item->_itemPerfab = slot->GetComponent<ItemCtrlBase>();
  }
  return root;
}

// Hero pictures need nothing done when they have loaded.
const UITextureSpecify::OnFinish& NoFinish() {
  static const UITextureSpecify::OnFinish none = [](UITextureSpecify*) {};
  return none;
}

}  // namespace

void SceneItem3D::RegisterPrefab() { engine::Resources::RegisterPrefab(kPrefab, BuildPrefab); }

SceneItem3D* SceneItem3D::createItem(engine::Transform* parentObj) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (prefab == nullptr) {
    engine::Debug::LogError(std::string("no prefab ") + kPrefab);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, parentObj);
  go->transform()->set_localEulerAngles({0, 0, 0});
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition(engine::Vector3::zero());
  return go->GetComponent<SceneItem3D>();
}

void SceneItem3D::setCardInfo(int heroId, int type, int number) {
  auto record = std::make_shared<CommonItem>(heroId, type);
  record->itemNum = number;
  setCardInfo(std::move(record));
}

void SceneItem3D::setCardInfo(std::shared_ptr<CommonItem> itemUtil) {
  // Done before the record is looked at, so the old card also goes when the new record is a hero
  // or null.
  destroy();
  _itemUtil = std::move(itemUtil);
  CommonItem* record = _itemUtil.get().get();
  const bool hero = record != nullptr && record->isHeroCard();
  if (_heroRoot) _heroRoot->SetActive(hero);
  if (_itemRoot) _itemRoot->SetActive(record != nullptr && !hero);
  if (record == nullptr) return;
  if (hero) {
    if (UITextureSpecify* tex = _texHero.get()) {
      // Set before the load starts, so the callback is in place whenever the picture arrives.
      tex->onFinish = NoFinish();
      tex->loadImage(record->itemImage);
    }
    return;
  }
  ItemCtrlBase* prefab = _itemPerfab.get();
  if (prefab == nullptr) {
    engine::Debug::LogWarning("scene item without an item template: item " + std::to_string(record->itemId));
    return;
  }
  // The template's parent is the item root, so the card becomes a sibling of the template and is
  // hidden together with that root.
  ItemCtrlBase* card = record->CreateComonItem(prefab->transform()->parent(), prefab, engine::Vector3::zero(), false);
  _itemCard = card;
  if (card) card->gameObject()->SetActive(true);
  prefab->gameObject()->SetActive(false);
}

uikit::UITexture* SceneItem3D::cardTexture() const {
  return _texHero ? _texHero->gameObject()->GetComponent<uikit::UITexture>() : nullptr;
}

void SceneItem3D::SetScale(engine::Vector3 scale) { transform()->set_localScale(scale); }

void SceneItem3D::destroy() {
  // Takes the whole object, not just the component. The reference is empty or dead on a repeated
  // call, which then destroys nothing.
  if (ItemCtrlBase* card = _itemCard.get().get()) engine::Object::DestroyImmediate(card->gameObject());
  _itemCard = engine::Ref<ItemCtrlBase>();
}
