/*
 * Checks the stand through its life: creation under a parent, switching between item, hero and
 * nothing, and removal of its card. The fixture registers the prefabs and reads the card tables
 * first, since the records made by setCardInfo are built from an id and a type alone. Cards are
 * counted below the item root, with the template left out, to show that a replaced card is really
 * gone and not merely hidden.
 */
#include "world/shading/scene_item_3d.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "widgets/cards/cards_test_support.h"
#include "ui/items/item_prefabs.h"

namespace {

using engine::GameObject;

class SceneItem3DTest : public cardtest::CardWorld {
 protected:
  SceneItem3DTest() {
    // The item prefabs come first because the stand's prefab takes its slot template from them.
    ItemPrefabs::Register();
    SceneItem3D::RegisterPrefab();
    ReadCardTables();
    parent = GameObject::Create("HeroStand");
    // Away from the origin, so that a local position of zero and the world position (5, 6, 7) can
    // be told apart.
    parent->transform()->set_position({5, 6, 7});
  }
  ~SceneItem3DTest() override { engine::Resources::UnregisterPrefab(SceneItem3D::kPrefab); }

  // The live item cards under the item root, the inactive template aside.
  static int LiveCards(SceneItem3D* item) {
    int n = 0;
    // Inactive objects are included, so a card that was hidden instead of destroyed would still be
    // counted.
    for (ItemCtrlBase* c : item->itemRoot()->GetComponentsInChildren<ItemCtrlBase>(true))
      if (c != item->_itemPerfab.get()) ++n;
    return n;
  }

  GameObject* parent = nullptr;
};

TEST_F(SceneItem3DTest, TheStandIsMadeAtItsParentsOrigin) {
  SceneItem3D* item = SceneItem3D::createItem(parent->transform());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform()->parent(), parent->transform());
  EXPECT_EQ(item->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_EQ(item->transform()->localScale(), engine::Vector3::one());
  EXPECT_EQ(item->transform()->position(), engine::Vector3(5, 6, 7));
  ASSERT_NE(item->heroRoot(), nullptr);
  ASSERT_NE(item->itemRoot(), nullptr);
  ASSERT_NE(item->cardTexture(), nullptr);
  ASSERT_TRUE(item->_itemPerfab);
  EXPECT_FALSE(item->_itemPerfab->gameObject()->activeSelf());
  item->SetScale({2, 2, 1});
  EXPECT_EQ(item->transform()->localScale(), engine::Vector3(2, 2, 1));

  // A stand whose prefab has no picture has no card texture.
  item->_texHero = nullptr;
  EXPECT_EQ(item->cardTexture(), nullptr);

  // With the prefab gone, createItem logs an error and returns null.
  engine::Resources::UnregisterPrefab(SceneItem3D::kPrefab);
  EXPECT_EQ(SceneItem3D::createItem(parent->transform()), nullptr);
}

TEST_F(SceneItem3DTest, AnItemShowsOneCardFromTheTemplateAndAHeroItsPicture) {
  SceneItem3D* item = SceneItem3D::createItem(parent->transform());
  ASSERT_NE(item, nullptr);
  // Id 2001, type 2, count 5: not a hero card, so the item root is shown.
  item->setCardInfo(2001, 2, 5);
  ASSERT_NE(item->ItemUtil(), nullptr);
  EXPECT_EQ(item->ItemUtil()->itemNum, 5);
  EXPECT_FALSE(item->heroRoot()->gameObject()->activeSelf());
  EXPECT_TRUE(item->itemRoot()->gameObject()->activeSelf());
  ItemCtrlBase* first = item->itemCard();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // The card is made beside the template, not below it; the template itself stays inactive.
  EXPECT_EQ(first->transform()->parent(), item->_itemPerfab->transform()->parent());
  EXPECT_EQ(first->itemId(), 2001);
  EXPECT_EQ(first->itemNum(), 5);
  EXPECT_FALSE(item->_itemPerfab->gameObject()->activeSelf());

  // Twice in a row: only the newest card lives.
  item->setCardInfo(3001, 3, 1);
  ASSERT_NE(item->itemCard(), nullptr);
  EXPECT_EQ(item->itemCard()->itemId(), 3001);
  // No frame is stepped between the two calls, so the first card must have been destroyed at once.
  EXPECT_EQ(LiveCards(item), 1);

  // A hero shows its picture and drops the item card.
  item->setCardInfo(101, 4, 1);
  // Type 4 takes the hero branch, which returns before a card is made; the old one was already
  // dropped at the start of setCardInfo.
  EXPECT_TRUE(item->heroRoot()->gameObject()->activeSelf());
  EXPECT_FALSE(item->itemRoot()->gameObject()->activeSelf());
  EXPECT_EQ(item->itemCard(), nullptr);
  EXPECT_EQ(LiveCards(item), 0);
  ASSERT_TRUE(item->_texHero);
  EXPECT_EQ(item->_texHero->image, item->ItemUtil()->itemImage);
  EXPECT_FALSE(item->ItemUtil()->itemImage.empty());

  // No record: nothing shown.
  item->setCardInfo(nullptr);
  EXPECT_FALSE(item->heroRoot()->gameObject()->activeSelf());
  EXPECT_FALSE(item->itemRoot()->gameObject()->activeSelf());
}

TEST_F(SceneItem3DTest, TheCardGoesAtDestroyAndWithItsStand) {
  SceneItem3D* item = SceneItem3D::createItem(parent->transform());
  ASSERT_NE(item, nullptr);
  item->setCardInfo(2001, 2, 1);
  ASSERT_NE(item->itemCard(), nullptr);
  // A second reference of the test's own, which turns false when the object dies, whatever the
  // stand does with its own reference.
  engine::Ref<ItemCtrlBase> card(item->itemCard());
  item->destroy();
  EXPECT_FALSE(card);
  EXPECT_EQ(item->itemCard(), nullptr);
  item->destroy();  // again: nothing left to destroy

  item->setCardInfo(2001, 2, 1);
  engine::Ref<ItemCtrlBase> kept(item->itemCard());
  // The stand is destroyed without a call to destroy() first, so its card has to go along with it.
  engine::Object::DestroyImmediate(item->gameObject());
  EXPECT_FALSE(kept);
}

}  // namespace
