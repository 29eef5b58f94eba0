// Pictures arrive in later frames, in any order relative to later setters: a
// card shows the picture of its latest request, shows nothing of a cell it no
// longer holds, and a copy holds its own reference to every icon it shows.
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/assets.h"
#include "engine/instantiate.h"
#include "engine/www.h"
#include "widgets/cards/cards_test_support.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"

namespace {

using engine::Color;

// Runs the cards against the real atlas and loader, with tables that lead, for example, hero 101
// to picture 501 and item 2001 to the tea icon. Step advances frames, and Late makes one picture
// arrive after another that was requested later.
class CardPicturesTest : public cardtest::CardWorld {
 protected:
  void SetUp() override { ReadCardTables(); }
  // Faults are registered statically, so a delay left behind would reach into the next test.
  ~CardPicturesTest() override { engine::WWW::ClearFaults(); }

  // Gives 0 for a path the atlas does not hold, so a released icon and one never requested look
  // the same.
  static int Refs(const std::string& path) {
    const IconData* d = IconAtlas::Instance().current(path);
    return d ? d->refCount() : 0;
  }
  static std::string AvatarOf(int resId) { return IconAtlas::AvatarPath(resId); }
  // The picture of `path` arrives `frames` frames later than it would.
  static void Late(const std::string& path, int frames) {
    engine::WWW::AddFault("file://" + engine::Application::dataPath() + "/Raw/" + path,
                          engine::WWW::Fault::Delay(frames));
  }
  // The test pictures differ in width, so the width tells which one is shown; -1 stands for no
  // picture.
  static int ShownWidth(CardBase* card) {
    engine::Texture* t = card->ItemImg->mainTexture();
    return t ? t->width() : -1;
  }
  // The picture widget shows an atlas cell.
  static bool ShowsAtlas(CardBase* card) {
    // Both parts count, since clearPicture takes the material away and also hides the object.
    return card->ItemImg->gameObject()->activeSelf() && card->ItemImg->material() != nullptr;
  }
};

TEST_F(CardPicturesTest, ALargeCardShowsThePictureOfItsLatestRequest) {
  ShipPicture("textures/heros/a501.png", 200, 100, Color::red());
  ShipPicture("textures/heros/a502.png", 64, 64, Color::blue());
  IconAtlas::Instance().clearTexture();  // made once, for the frame icons that do not load
  // Taken after the atlas texture exists, so that a later difference comes from the cards' big
  // pictures alone.
  const int textures = engine::Assets::LiveCount<engine::Texture2D>();
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Large);
  ASSERT_NE(card, nullptr);
  // Hero 101's picture is held back, so the one for 102, though requested second, arrives first.
  Late("textures/heros/a501.png", 4);
  card->set_heroId(101);
  card->set_heroId(102);
  // Enough frames for the undelayed picture; the eight further ones below cover the delayed one.
  Step(2);
  ASSERT_TRUE(card->loaded());
  EXPECT_EQ(ShownWidth(card), 64);
  Step(8);
  EXPECT_EQ(ShownWidth(card), 64) << "the earlier picture, arriving last, is not shown";
  // One texture above the start is the picture on show; two would mean the outdated one was kept.
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures + 1) << "and it was given back";
  engine::Object::DestroyImmediate(card->gameObject());
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures);
}

TEST_F(CardPicturesTest, ALargeItemCardShowsThePictureOfItsLatestRequest) {
  ShipPicture("textures/item/sword.png", 32, 32, Color::white());
  ShipPicture("textures/item/shield.png", 48, 48, Color::white());
  IconAtlas::Instance().clearTexture();
  const int textures = engine::Assets::LiveCount<engine::Texture2D>();
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Large);
  ASSERT_NE(card, nullptr);
  Late("textures/item/sword.png", 4);
  card->set_ItemId(3001);
  // Guards the premise: with an atlas icon there would be no delayed big picture to overtake.
  ASSERT_TRUE(card->loadsBigPicture());
  card->set_resId("textures/item/shield.png");
  Step(10);
  // 48 is the shield; the sword would give 32.
  EXPECT_EQ(ShownWidth(card), 48);
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures + 1);

  // An icon asked for after a big picture: the big one arriving later does not cover it.
  Late("textures/item/sword.png", 4);
  card->set_resId("textures/item/sword.png");
  // The size changes before the id, so item 2001 is shown as an atlas icon while the sword is
  // still on its way.
  card->set_Size(ItemCard::CardSize::Small);
  card->set_ItemId(2001);
  Step(10);
  EXPECT_EQ(card->itemPath(), "textures/icons/item/tea.png");
  EXPECT_EQ(card->ItemImg->mainTexture(), IconAtlas::Instance().renderTexture()) << "the atlas, not the big picture";
  EXPECT_TRUE(ShowsAtlas(card));
  engine::Object::DestroyImmediate(card->gameObject());
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures);
}

TEST_F(CardPicturesTest, AnAvatarOrIconRefusedShowsNoCellTheCardReleased) {
  // Two cards of each kind share their icons; the rest of the atlas is taken.
  HeroCard* hero = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  // The twin's reference keeps the shared cell occupied when the first card lets go. Without it
  // the release would free a cell and the next request would be granted instead of refused.
  HeroCard* heroTwin = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  ItemCard* item = ItemCard::createItemCard(ItemCard::CardSize::Small);
  ItemCard* itemTwin = ItemCard::createItemCard(ItemCard::CardSize::Small);
  ASSERT_TRUE(hero && heroTwin && item && itemTwin);
  hero->set_heroId(101);
  heroTwin->set_heroId(101);
  item->set_ItemId(2001);
  itemTwin->set_ItemId(2001);
  ASSERT_TRUE(ShowsAtlas(hero));
  ASSERT_TRUE(ShowsAtlas(item));
  engine::Material* mat = nullptr;
  engine::Rect uv;
  std::vector<std::string> fillers;
  // Takes cells until the atlas refuses one. The refused path is not listed, so the releases
  // further down match the grants exactly.
  for (int i = 0; IconAtlas::Instance().getItem("filler/" + std::to_string(i), mat, uv); ++i)
    fillers.push_back("filler/" + std::to_string(i));
  ASSERT_FALSE(fillers.empty());

  engine::LogCapture log;
  // The old avatar is released although the new one is then refused, so the card ends up holding
  // none and must show none.
  hero->set_resId(502);
  EXPECT_EQ(Refs(AvatarOf(501)), 1) << "the twin's reference only";
  EXPECT_EQ(hero->avatarResId(), -1);
  EXPECT_FALSE(hero->loaded());
  EXPECT_FALSE(ShowsAtlas(hero)) << "the released cell is not shown";
  item->set_resId("textures/icons/item/fan.png");
  EXPECT_EQ(Refs("textures/icons/item/tea.png"), 1);
  EXPECT_EQ(item->itemPath(), "");
  EXPECT_FALSE(ShowsAtlas(item));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "icon atlas no free space..."));

  // With the fillers gone there is room, and the same two requests that were refused now succeed.
  for (const std::string& f : fillers) IconAtlas::Instance().releaseItem(f);
  hero->set_resId(502);
  item->set_resId("textures/icons/item/fan.png");
  EXPECT_TRUE(ShowsAtlas(hero)) << "a later grant shows again";
  EXPECT_TRUE(ShowsAtlas(item));
}

TEST_F(CardPicturesTest, ACardCopyHoldsItsOwnReferenceToEveryIconItShows) {
  HeroCard* hero = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  ItemCard* item = ItemCard::createItemCard(ItemCard::CardSize::Small);
  ASSERT_TRUE(hero && item);
  hero->set_heroId(101);
  item->set_ItemId(2001);
  const std::string frame = "textures/icons/item/frame/card_frame_orange_s.png";
  ASSERT_EQ(Refs(AvatarOf(501)), 1);
  ASSERT_EQ(Refs("textures/icons/item/tea.png"), 1);
  // Counted, not assumed, because the hero and item cards may share this frame; copying both must
  // double whatever the number is.
  const int frames = Refs(frame);

  // Instantiating the component copies its whole game object, and the copy has to count its own
  // references to the icons it took over.
  auto* heroCopy = engine::Instantiate(hero);
  auto* itemCopy = engine::Instantiate(item);
  ASSERT_TRUE(heroCopy && itemCopy);
  EXPECT_EQ(Refs(AvatarOf(501)), 2);
  EXPECT_EQ(Refs("textures/icons/item/tea.png"), 2);
  EXPECT_EQ(Refs(frame), 2 * frames);
  EXPECT_EQ(heroCopy->avatarResId(), 501);
  EXPECT_EQ(itemCopy->itemPath(), "textures/icons/item/tea.png");

  // The originals go first: if the copies merely shared their references, the counts would fall to
  // 0 here while the copies still show the cells.
  engine::Object::DestroyImmediate(hero->gameObject());
  engine::Object::DestroyImmediate(item->gameObject());
  EXPECT_EQ(Refs(AvatarOf(501)), 1) << "the copy still holds what it shows";
  EXPECT_EQ(Refs("textures/icons/item/tea.png"), 1);
  engine::Object::DestroyImmediate(heroCopy->gameObject());
  engine::Object::DestroyImmediate(itemCopy->gameObject());
  // Nothing may remain, frames and backgrounds included; a reference counted for a copy but not
  // released with it would keep its icon in the atlas.
  EXPECT_EQ(IconAtlas::Instance().currentCount(), 0);
}

}  // namespace
