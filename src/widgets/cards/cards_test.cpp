/*
 * Drives hero and item cards through their public setters and reads the result back from their
 * widgets and from the reference counts in the icon atlas. Each test starts from the tables of
 * ReadCardTables and from the singletons cleared by CardWorld. Pictures that load later are first
 * shipped with ShipPicture, then given time with Step or LoadAll before the card is checked.
 * Counts that return to zero after the cards are destroyed show that no card kept an icon.
 */
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "hero/module_hero.pb.h"
#include "player/model/hero_team.h"
#include "uikit/ui_panel.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/cards_test_support.h"

namespace {

using engine::Color;
using engine::Rect;

// The tables are read in SetUp, after the CardWorld constructor has registered the prefabs and
// cleared the singletons.
class CardsTest : public cardtest::CardWorld {
 protected:
  void SetUp() override { ReadCardTables(); }

  static std::string Frame(const char* name) { return std::string("textures/icons/item/frame/") + name + ".png"; }
  // A path the atlas does not hold counts as 0, so a released icon and one never shown read alike.
  static int Refs(const std::string& path) {
    const IconData* d = IconAtlas::Instance().current(path);
    return d ? d->refCount() : 0;
  }
  // The row is used without a null check, so resId must be one of those in hero_res_config.
  static std::string AvatarOf(int resId) {
    return ProtoManager::Instance().getProto<HeroResConfig>()->getHeroResConfigData(resId)->iconName;
  }
  // The leading hero of the player's team (team index 0), or none.
  static void LeadingHero(int heroId) {
    PlayerData& me = PlayerData::Instance();
    module_hero::PBHeroTeamList list;
    auto* entry = list.add_hero_team();
    entry->set_team_pos(0);
    // Pack position 1 ties the team entry to the hero: the same 1 is set on the hero and is its
    // key in heroPackage. If they differed, the team would point at no hero.
    entry->set_pack_pos(1);
    entry->set_square_pos(0);
    me.heroTeam = std::make_unique<HeroTeam>(&list);
    auto hero = std::make_shared<module_hero::PBHero>();
    hero->set_pack_pos(1);
    hero->mutable_base_info()->set_hero_id(heroId);
    me.heroPackage.Set(1, hero);
  }
};

// Both ids are passed each time and the type decides which one counts: types 4, 8 and 17 make a
// hero card from 101, the others an item card from 2001. Only type 5 also shows the soul mark.
TEST_F(CardsTest, DropTypesChooseTheKindOfCard) {
  struct Row {
    int type;
    bool hero;
    bool soul;
  } rows[] = {{4, true, false}, {8, true, false}, {17, true, false}, {5, false, true}, {2, false, false},
              {3, false, false}, {14, false, false}};
  for (const Row& row : rows) {
    CardBase* card = CardCreater::CreateCard(101, 2001, row.type, true);
    ASSERT_NE(card, nullptr) << row.type;
    // The last argument of CreateCard, true here, must reach both saturation flags.
    EXPECT_TRUE(card->frameSaturation && card->contentSaturation) << row.type;
    if (row.hero) {
      auto* hero = dynamic_cast<HeroCard*>(card);
      ASSERT_NE(hero, nullptr) << row.type;
      EXPECT_EQ(hero->heroId(), 101);
      EXPECT_EQ(hero->CardName(), "Li");
      EXPECT_EQ(hero->CardDetail(), "defence");
    } else {
      auto* item = dynamic_cast<ItemCard*>(card);
      ASSERT_NE(item, nullptr) << row.type;
      EXPECT_EQ(item->ItemId(), 2001) << "the info id";
      EXPECT_EQ(item->IsSoul(), row.soul) << row.type;
      EXPECT_EQ(item->soul->gameObject()->activeSelf(), row.soul) << row.type;
      EXPECT_EQ(item->CardName(), "Tea");
      EXPECT_EQ(item->CardDetail(), "a cup");
    }
    // The card goes at the end of each round, so the rows do not pile up cards and icon
    // references.
    engine::Object::DestroyImmediate(card->gameObject());
  }
}

// Covers the path from a quality number to the frame and background, for texture cards and sprite
// cards, and what stays when the number or the id is unknown.
TEST_F(CardsTest, QualitiesPickFramesAndBackgroundsAndOthersChangeNothing) {
  HeroCard* hero = CardCreater::CreateHeroCard(101, false);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->CardColor(), 7);
  EXPECT_EQ(Refs(Frame("card_frame_orange_s")), 1) << "7 shows the orange frame";
  EXPECT_EQ(Refs(Frame("card_bg_orange_s")), 1);
  // The small prefab is built with texture widgets, so this cast succeeds; on a middle size the
  // frame is a sprite and the cast gives null.
  auto* frameTex = dynamic_cast<uikit::UITexture*>(hero->frame.get());
  ASSERT_NE(frameTex, nullptr);
  EXPECT_EQ(frameTex->material(), IconAtlas::Instance().material1());
  EXPECT_EQ(frameTex->uvRect(), IconAtlas::Instance().current(Frame("card_frame_orange_s"))->uv());

  // 0 and 8 lie just outside the qualities 1 to 7, and a hero card does not accept a negative one
  // either. The rejected value must leave the number and the frame's reference as they were.
  for (int odd : {0, 8, -3}) {
    hero->setCardColor(odd);
    EXPECT_EQ(hero->CardColor(), 7) << odd;
    EXPECT_EQ(Refs(Frame("card_frame_orange_s")), 1) << odd;
  }
  hero->setCardColor(3);
  EXPECT_EQ(Refs(Frame("card_frame_orange_s")), 0) << "the old frame is released";
  EXPECT_EQ(Refs(Frame("card_frame_blue_s")), 1);

  // Item cards count negative qualities by their size; the middle size uses sprites.
  ItemCard* item = ItemCard::createItemCard(ItemCard::CardSize::Center);
  ASSERT_NE(item, nullptr);
  // The row of 9001 has quality -4, which an item card turns into 4 and so into the purple frame.
  item->set_ItemId(9001);
  EXPECT_EQ(item->CardColor(), 4);
  auto* frameSprite = dynamic_cast<uikit::UISprite*>(item->frame.get());
  ASSERT_NE(frameSprite, nullptr);
  EXPECT_EQ(frameSprite->spriteName(), "card_frame_purple_em");
  EXPECT_EQ(dynamic_cast<uikit::UISprite*>(item->background0.get())->spriteName(), "card_bg_purple_em");

  // An id without a row: grey, no name, not valid.
  ItemCard* none = ItemCard::createItemCard(ItemCard::CardSize::Large);
  none->checkFragment = true;  // tried once only
  none->set_ItemId(777);
  EXPECT_FALSE(none->valid());
  EXPECT_EQ(none->CardColor(), 1);
  EXPECT_EQ(Refs(Frame("card_frame_gray_l")), 1);
  EXPECT_EQ(none->FragmentId(), -1);
  // This loads the row of item 2001, which gives the card a row and a description for the next
  // step to lose.
  none->set_FragmentId(2001);
  EXPECT_EQ(none->ItemId(), 2001);
  EXPECT_EQ(none->FragmentId(), -1) << "reads -1 whatever was set";
  // A card given an id without a row after a real item keeps none of the item's texts or row.
  ASSERT_NE(none->ConfigData(), nullptr);
  EXPECT_FALSE(none->CardDetail().empty());
  none->set_ItemId(778);
  EXPECT_FALSE(none->valid());
  EXPECT_EQ(none->ConfigData(), nullptr);
  EXPECT_EQ(none->CardDetail(), "");

  // Grey frames come from the grey material.
  ItemCard* grey = ItemCard::createItemCard(ItemCard::CardSize::Small);
  // Set before the id, because setting the id picks the frame and with it the material.
  grey->frameSaturation = true;
  grey->set_ItemId(2001);
  EXPECT_EQ(dynamic_cast<uikit::UITexture*>(grey->frame.get())->material(), IconAtlas::Instance().material2());
}

// The second id replaces the art of the first: hero 101 uses art 501, hero 102 art 502. The atlas
// must drop to 0 for the one and hold exactly 1 for the other.
TEST_F(CardsTest, ASmallHeroCardHoldsExactlyOneAvatarAndNoneWhenGone) {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  card->set_heroId(101);
  card->set_heroId(102);
  EXPECT_EQ(Refs(AvatarOf(501)), 0);
  EXPECT_EQ(Refs(AvatarOf(502)), 1);
  EXPECT_EQ(card->avatarResId(), 502);
  // No Step is needed, as a small card takes its icon from the atlas inside set_heroId.
  EXPECT_TRUE(card->loaded());
  EXPECT_TRUE(card->ItemImg->gameObject()->activeSelf());
  EXPECT_EQ(card->ItemImg->uvRect(), IconAtlas::Instance().current(AvatarOf(502))->uv());

  // Grey when asked; the picture too.
  card->set_isGray(true);
  // Saturation 0 is grey and 1 is full colour, for the picture as well as for frame and
  // background.
  EXPECT_EQ(card->ItemImg->saturation, 0);
  EXPECT_EQ(card->background0->saturation, 0);
  card->set_isGray(false);
  EXPECT_EQ(card->frame->saturation, 1);

  engine::Object::DestroyImmediate(card->gameObject());
  EXPECT_EQ(IconAtlas::Instance().currentCount(), 0) << "avatar, frame and background all released";

  // A hero without a row shows the default art at quality 1.
  HeroCard* unknown = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  // No hero row has id 999. The prefab sets showDefault, so showMissing picks art 1 and quality 1
  // while the card stays invalid.
  unknown->set_heroId(999);
  EXPECT_FALSE(unknown->valid());
  EXPECT_EQ(unknown->resId(), 1);
  EXPECT_EQ(unknown->CardColor(), 1);
  // The other sizes: only Small, Embattle, Large and Team exist.
  EXPECT_EQ(HeroCard::createHeroCard(static_cast<HeroCard::CardSize>(4)), nullptr);
}

TEST_F(CardsTest, LargeCardsCutTheirPictureAndDropOneArrivingTooLate) {
  // The sides differ, so x and y are divided by different numbers and swapped axes would change
  // the expected rectangle.
  ShipPicture("textures/heros/a501.png", 200, 100, Color::red());
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Large);
  card->set_heroId(101);
  EXPECT_FALSE(card->loaded());
  // Large pictures arrive in a callback, so the card reads as not loaded until frames have passed.
  Step(2);
  ASSERT_TRUE(card->loaded());
  // (10, 20, 100, 50) from the top left of a 200 x 100 picture.
  EXPECT_EQ(card->ItemImg->uvRect(), Rect(0.05f, 0.3f, 0.5f, 0.5f));
  ASSERT_NE(card->ItemImg->mainTexture(), nullptr);
  EXPECT_EQ(card->ItemImg->mainTexture()->width(), 200);
  EXPECT_EQ(Refs(Frame("card_frame_orange_l")), 1);

  // Counted while the first card still holds its picture, so the late load has to bring the number
  // back to exactly this.
  const int textures = engine::Assets::LiveCount<engine::Texture2D>();
  HeroCard* late = HeroCard::createHeroCard(HeroCard::CardSize::Large);
  late->set_heroId(101);
  // Destroyed before the load ends: the callback then finds no card and must unload the texture
  // itself.
  engine::Object::DestroyImmediate(late->gameObject());
  Step(2);
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures) << "the late picture was destroyed";
  engine::Object::DestroyImmediate(card->gameObject());
  // One fewer, because the first card gives back its own picture when it is destroyed.
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures - 1);
}

// NPC 7001 uses art 502, whose battle picture b502.png is shipped here. The card shows it through
// the atlas material and the uv of its slot, not through a texture of its own.
TEST_F(CardsTest, EmbattleCardsTakeASlotOfTheRenderTextureAtlas) {
  // Registered before set_npcId, which makes the first call on the render texture atlas in this
  // test.
  engine::Resources::RegisterPrefab(RenderTextureAtlas::kLabelPrefab, [] {
    auto* go = engine::GameObject::Create("Name");
    go->AddComponent<uikit::UILabel>()->SetDimensions(200, 30);
    return go;
  });
  ShipPicture("textures/heros/b502.png", 64, 64, Color::blue());
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Embattle);
  card->set_npcId(7001);
  EXPECT_EQ(card->CardName(), "Bandit");
  EXPECT_EQ(card->CardColor(), 2);
  EXPECT_EQ(dynamic_cast<uikit::UISprite*>(card->frame.get())->spriteName(), "card_frame_green_em");
  LoadAll();
  ASSERT_TRUE(card->loaded());
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  EXPECT_EQ(card->ItemImg->material(), atlas->material2());
  EXPECT_EQ(card->ItemImg->uvRect(), atlas->image("textures/heros/b502.png")->uv);
  EXPECT_TRUE(card->ItemImg->gameObject()->activeSelf());
  // The atlas is a singleton that the destructor of CardWorld does not clear, so the test clears
  // it and then removes the label prefab.
  RenderTextureAtlas::ClearInstance();
  engine::Resources::UnregisterPrefab(RenderTextureAtlas::kLabelPrefab);
}

// Item 40010 takes its picture from the leading hero: sex 1 (hero 101) gives art 30010 and sex 2
// (hero 102) gives 30020. With no leader the picture is not touched.
TEST_F(CardsTest, TheRoleSoulFollowsTheLeadingHerosGender) {
  struct Row {
    const char* name;
    int leader;  // 0: no hero at team index 0
    int avatar;
  } rows[] = {{"a man leads", 101, 30010}, {"a woman leads", 102, 30020}, {"nobody leads", 0, -1}};
  for (const Row& row : rows) {
    // Clears the leader of the row before; otherwise the last row would still find a hero leading.
    PlayerData::clearInstance();
    if (row.leader) LeadingHero(row.leader);
    ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
    // A known picture set beforehand lets the last row tell an untouched picture from a cleared
    // one.
    card->set_resId("textures/icons/item/before.png");
    card->set_ItemId(40010);
    if (row.avatar > 0) {
      EXPECT_EQ(card->resId(), std::to_string(row.avatar)) << row.name;
      EXPECT_EQ(card->avatarResId(), row.avatar) << row.name;
    } else {
      EXPECT_EQ(card->resId(), "textures/icons/item/before.png") << "the picture stays";
    }
    engine::Object::DestroyImmediate(card->gameObject());
  }
  EXPECT_EQ(IconAtlas::Instance().currentCount(), 0);
}

// The same item can use different pictures by card size: 3001 shows its ItemRes icon on a small
// card and its whole ItemResBig picture on a large one.
TEST_F(CardsTest, ItemPicturesAreIconsAvatarsOrWholePicturesForEquipment) {
  ItemCard* small = ItemCard::createItemCard(ItemCard::CardSize::Small);
  small->set_ItemId(3001);
  EXPECT_FALSE(small->loadsBigPicture());
  EXPECT_EQ(small->itemPath(), "textures/icons/item/sword.png");
  EXPECT_EQ(Refs("textures/icons/item/sword.png"), 1);

  ShipPicture("textures/item/sword.png", 32, 32, Color::white());
  ItemCard* large = ItemCard::createItemCard(ItemCard::CardSize::Large);
  large->set_ItemId(3001);
  EXPECT_TRUE(large->loadsBigPicture());
  Step(2);
  ASSERT_TRUE(large->loaded());
  // The picture is not a cell of an atlas, so the rectangle covers all of it.
  EXPECT_EQ(large->ItemImg->uvRect(), Rect(0, 0, 1, 1));
  EXPECT_EQ(large->ItemImg->mainTexture()->width(), 32);

  ItemCard* portrait = ItemCard::createItemCard(ItemCard::CardSize::Small);
  portrait->contentSaturation = true;
  // The ItemRes of 5001 is the bare number 502, which is read as a hero art id and not as the name
  // of an icon file.
  portrait->set_ItemId(5001);
  EXPECT_EQ(portrait->avatarResId(), 502);
  EXPECT_EQ(portrait->ItemImg->material(), IconAtlas::Instance().material2());
  // A new picture releases the old one.
  portrait->set_resId("textures/icons/item/tea.png");
  // The portrait card held the only reference to this avatar, so changing its picture must bring
  // the count to 0.
  EXPECT_EQ(Refs(AvatarOf(502)), 0);
  EXPECT_EQ(Refs("textures/icons/item/tea.png"), 1);

  // Keepsakes show their class mark.
  ItemCard* fan = ItemCard::createItemCard(ItemCard::CardSize::Small);
  fan->set_ItemId(13001);
  EXPECT_TRUE(fan->_token->gameObject()->activeSelf());
  EXPECT_EQ(fan->_token->spriteName(), "icon_fa_roudun");
  // The card is used again for a plain item, which must hide the mark the keepsake turned on.
  fan->set_ItemId(2001);
  EXPECT_FALSE(fan->_token->gameObject()->activeSelf());
  EXPECT_EQ(ItemCard::setTokenType(13001, 9), "");

  // Empty equipment slots.
  fan->set_Empty(ItemCard::EmptyType::Hat);
  // An empty slot is kept as a negative item id, -4 for Hat, and Empty() reads the slot back from
  // the card.
  EXPECT_EQ(fan->ItemId(), -4);
  EXPECT_EQ(fan->Empty(), ItemCard::EmptyType::Hat);
  EXPECT_FALSE(fan->valid());

  for (CardBase* c : std::initializer_list<CardBase*>{small, large, portrait, fan})
    engine::Object::DestroyImmediate(c->gameObject());
  // Covers frames and backgrounds as well as pictures, since all of them hold references in the
  // same atlas.
  EXPECT_EQ(IconAtlas::Instance().currentCount(), 0);
}

TEST_F(CardsTest, ColoursAreRecordedRestoredAndTintedOnce) {
  HeroCard* card = CardCreater::CreateHeroCard(102, false);
  // The same tint is applied twice. If the second call counted too, the channels would be 0.5 *
  // 0.5 = 0.25 and not 0.5.
  card->mixColor(Color(0.5f, 0.5f, 0.5f, 1));
  card->mixColor(Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(card->frame->color(), Color(0.5f, 0.5f, 0.5f, 1)) << "tinted once";
  // Goes back to the colours recorded before the tint, which are white here.
  card->restoreColor();
  EXPECT_EQ(card->frame->color(), Color::white());
  card->setColor(Color::red());
  EXPECT_EQ(card->ItemImg->color(), Color::red());
  card->setBrighten(0.5f);
  EXPECT_EQ(card->background0->brighten, 0.5f);
  card->setActive(false);
  EXPECT_FALSE(card->frame->gameObject()->activeSelf());
}

// Team 70 leads to NPC 7001 through its Leader field. Team 71 has no row, so its card is still
// made but keeps the npc id -1.
TEST_F(CardsTest, NpcTeamsShowTheirLeaderAndFacesFallBackToTheirHero) {
  HeroCard* leader = CardCreater::CreateNpcCard(70);
  EXPECT_EQ(leader->npcId(), 7001);
  EXPECT_EQ(leader->CardName(), "Bandit");
  HeroCard* empty = CardCreater::CreateNpcCard(71);
  EXPECT_EQ(empty->npcId(), -1);

  // A face id without a row: the hero's own picture, and an error.
  engine::LogCapture log;
  // Face version 0 has bit 0 clear, so the card shows a hero face. No hero row has id 555, so hero
  // 101 keeps its own art 501.
  HeroCard* face = CardCreater::CreateHeroFace(0, 1, 2, 101, 555);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "can not find faceId :  555"));
  EXPECT_EQ(face->resId(), 501);
  // Art comes from the face, hero 102 with art 502, while the name still comes from hero 101.
  HeroCard* other = CardCreater::CreateHeroFace(0, 1, 2, 101, 102);
  EXPECT_EQ(other->resId(), 502);
  EXPECT_EQ(other->CardName(), "Li");
}

TEST_F(CardsTest, PlayersShowingAPhotoGetItDownloaded) {
  // The file name carries server 3 and role 42, the same pair that CreateHeroFace is given below.
  ShipPicture("photos/fileId_3_42", 8, 8, Color::green());
  PlayerServices::SetPhotoBaseAddress("file://" + (folders.data() / "Raw" / "photos").string() + "/");
  PlayerData::Instance().isPhotoDataOpen = true;
  // Version 1 has bit 0 set and photos are open, so the photo path is taken. The name comes from
  // hero 102 and the face id 101 is not used.
  HeroCard* card = CardCreater::CreateHeroFace(1, 3, 42, 102, 101);
  EXPECT_EQ(card->CardName(), "Wu");
  // The photo path does not call set_resId, so the art id still reads -1.
  EXPECT_EQ(card->resId(), -1) << "no hero picture";
  Step(2);
  ASSERT_TRUE(card->loaded());
  ASSERT_NE(card->ItemImg->mainTexture(), nullptr);
  EXPECT_EQ(card->ItemImg->mainTexture()->width(), 8);
  EXPECT_EQ(card->ItemImg->uvRect(), Rect(0, 0, 1, 1));
  EXPECT_EQ(card->ItemImg->material(), nullptr);
  // A Ref reads as null once its object is destroyed, which lets the check below see the photo go
  // without touching freed memory.
  engine::Ref<engine::Texture> photo(card->ItemImg->mainTexture());
  engine::Object::DestroyImmediate(card->gameObject());
  EXPECT_FALSE(photo) << "the photo goes with the card";

  // Photos switched off: the hero face.
  PlayerData::Instance().isPhotoDataOpen = false;
  // The same arguments now give art 501, that of face hero 101 and not that of hero 102.
  HeroCard* hero = CardCreater::CreateHeroFace(1, 3, 42, 102, 101);
  EXPECT_EQ(hero->resId(), 501);
}

// Compares the two ways of placing a card widget by widget, for a plain item (2), a hero (4) and a
// soul (5). Only the moment of parenting differs, so every property compared must match once both
// cells are shown.
TEST_F(CardsTest, ACardMadeUnderAHiddenCellWakesWithItAsACardMovedThere) {
  // Two cells of one panel, each with a hidden card root: one card is made in place, the other
  // at the top and moved there, as cards were before.
  auto* root = engine::GameObject::Create("Panel");
  auto* panel = root->AddComponent<uikit::UIPanel>();
  auto cell = [root](const char* name) {
    auto* c = engine::GameObject::Create(name, root->transform());
    // Switched off before the child is made, so a card created under it is never active in the
    // hierarchy until the cell is shown.
    c->SetActive(false);
    return engine::GameObject::Create("IconRoot", c->transform())->transform();
  };
  for (int type : {2, 4, 5}) {
    engine::Transform* inPlace = cell("InPlace");
    engine::Transform* moved = cell("Moved");
    CardBase* made = CardCreater::CreateCard(101, 2001, type, false, inPlace);
    CardBase* before = CardCreater::CreateCard(101, 2001, type);
    ASSERT_TRUE(made && before) << type;
    before->transform()->SetParent(moved, false);
    EXPECT_EQ(made->transform()->parent(), inPlace) << type;
    // The argument true includes inactive objects, without which a hidden cell would give an empty
    // list.
    const auto widgets = made->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true);
    // A widget joins its panel only when it becomes active, so none may have one yet.
    for (uikit::UIWidget* w : widgets) EXPECT_EQ(w->panel(), nullptr) << type << " " << w->gameObject()->name();
    inPlace->parent()->gameObject()->SetActive(true);
    moved->parent()->gameObject()->SetActive(true);
    const auto others = before->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true);
    // The loop below pairs the two lists by index, so they must be equally long.
    ASSERT_EQ(widgets.size(), others.size()) << type;
    for (size_t i = 0; i < widgets.size(); ++i) {
      uikit::UIWidget* w = widgets[i];
      uikit::UIWidget* o = others[i];
      const std::string what = std::to_string(type) + " " + w->gameObject()->name();
      EXPECT_EQ(w->gameObject()->name(), o->gameObject()->name()) << what;
      EXPECT_EQ(w->gameObject()->activeInHierarchy(), o->gameObject()->activeInHierarchy()) << what;
      // Marks and pictures that are still switched off have no panel even now; the others must
      // have found the panel on the root.
      EXPECT_EQ(w->panel(), w->gameObject()->activeInHierarchy() ? panel : nullptr) << what;
      EXPECT_EQ(w->depth(), o->depth()) << what;
      EXPECT_EQ(w->material(), o->material()) << what;
      EXPECT_EQ(w->mainTexture(), o->mainTexture()) << what;
      EXPECT_EQ(w->transform()->localPosition(), o->transform()->localPosition()) << what;
    }
    EXPECT_EQ(made->CardName(), before->CardName()) << type;
    // Destroying the cell takes the card root and the card below it along.
    engine::Object::DestroyImmediate(inPlace->parent()->gameObject());
    engine::Object::DestroyImmediate(moved->parent()->gameObject());
  }
  engine::Object::DestroyImmediate(root);
}

// A missing prefab is reported as an error and gives null, and CreateCard passes that null on to
// its caller.
TEST_F(CardsTest, AMissingPrefabMakesNoCard) {
  engine::Resources::UnregisterPrefab("card/ItemCardS");
  engine::Resources::Reset();
  engine::LogCapture log;
  EXPECT_EQ(ItemCard::createItemCard(ItemCard::CardSize::Small), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "card prefab not found: card/ItemCardS"));
  EXPECT_EQ(CardCreater::CreateCard(1, 2001, 2), nullptr);
  // Puts the removed prefab back, as the registry is not part of the fixture and lasts beyond this
  // test.
  CardPrefabs::Register();
}

}  // namespace
