/*
 * Runs the pet panels in a test scene, with config rows, player data and sent requests all held in
 * memory. The fixture fills the tables and three pets; a test then opens a panel, calls its click
 * handlers or sends a message, steps some frames and checks labels, positions or requests.
 * Changing the player data alone refreshes nothing on screen: a PET_CHANGE_NOTIFY has to follow
 * it.
 */
#include "hero/pet_popups.h"

#include <gtest/gtest.h>

#include "hero/hero_test_support.h"
#include "pet/module_pet.pb.h"
#include "player/model/pets.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/render/ui_sprites.h"

namespace {

class PetTest : public herotest::Scene {
 protected:
  PetTest() {
    AddRows(ConfigFile::pet_config,
            "row { petId: 1 PetName: \"Cat\" PetColor: 3 skillId: 11001 BattleImg: \"cat\" backImg: \"cat_bg\" }\n");
    // The rows end at NextLevel 4, which makes 4 the last level; the level test depends on that.
    AddRows(ConfigFile::pet_exp_config, "row { NextLevel: 2 Exp: 50 }\nrow { NextLevel: 3 Exp: 120 }\nrow { NextLevel: 4 Exp: 220 }\n");
    AddRows(ConfigFile::skill_desc_config, "row { SeriesId: 11001 SkillType: 1 Name: \"Scratch\" Desc: \"One foe.\" }\n");
    // Dog has the higher color, and the list order is checked against it.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 1 HeroName: \"Cat\" Color: 3 }\nrow { HeroId: 2 HeroName: \"Dog\" Color: 4 }\n"
            "row { HeroId: 3 HeroName: \"Crane\" Color: 3 }\n");
    OpenWith({"PetConfig", "PetExpConfig", "SkillDescConfig"});
    uitest::RegisterPanel("panels/ItemCollectPopup");
    // The chosen pet is the one at pack position 1, and a feeding costs 20, the very amount the
    // role owns on the next line.
    Pets({{1, 1, 2, 30}, {2, 2, 5, 0}, {3, 3, 7, 0}}, 1, 20);
    player().xinjiExp = 20;
  }
  struct PetRow {
    int pos, id, level, exp;
  };
  // Replaces the role's pets as a whole, so anything still pointing into the old object is left
  // dangling. The chosen value is a pack position, not a pet id.
  void Pets(const std::vector<PetRow>& rows, int chosen, int cost) {
    module_pet::PBRolePetInfo info;
    info.set_choose_pet_pos(chosen);
    for (const PetRow& r : rows) {
      module_pet::PBPet* pet = info.add_pet_list();
      *pet->mutable_hero() = playertest::Hero(r.pos, r.id, r.level, 100 * r.level);
      // Set after the hero message is assigned, because that assignment would overwrite it.
      pet->mutable_hero()->mutable_base_info()->set_hero_exp(r.exp);
      // The same for each pet, which is why the experience labels below end in /70 whatever the
      // level.
      pet->set_upgrade_exp(70);
    }
    info.mutable_consume()->add_props_list()->set_props_num(cost);
    player().pet = std::make_unique<::Pets>(&info);
  }
  PetDetailPopup* OpenDetail() {
    pm().ShowPopup(PetDetailPopup::kPath, nullptr);
    Frames(3);
    return Open<PetDetailPopup>(PetDetailPopup::kPath);
  }
  // The change list, opened from the detail's change button.
  PetChangePopup* OpenChange() {
    PetDetailPopup* p = OpenDetail();
    // Hands the null on, so the caller's ASSERT_NE stops the test instead of a crash here.
    if (!p) return nullptr;
    p->onClickChange(nullptr);
    Frames(3);
    return Open<PetChangePopup>(PetChangePopup::kPath);
  }
};

TEST_F(PetTest, TheChosenPetIsShownWithItsFeedingCost) {
  PetDetailPopup* p = OpenDetail();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->eatXinji(), 20);
  EXPECT_EQ(p->mLabelName->text(), "Cat(Lv.2)");
  EXPECT_EQ(p->mLabelLevel->text(), "Level 2");
  // 30 comes from the pet's row, 70 from the upgrade experience set in Pets().
  EXPECT_EQ(p->mLabelExp->text(), "30/70");
  EXPECT_EQ(p->mLabelSkillTitle->text(), "[Normal]Scratch");
  // Exactly the cost is enough.
  EXPECT_EQ(p->mLabelEatXinji->text(), "[007a0c]20/20");
}

// The pet's name is printed on the paper above its picture, not across the picture's top edge.
TEST_F(PetTest, TheNameStandsAboveThePicture) {
  PetDetailPopup* p = OpenDetail();
  ASSERT_NE(p, nullptr);
  const engine::Bounds name = prefab_kit::layout::PrintedArea(p->mLabelName.get());
  const engine::Bounds picture = prefab_kit::layout::Area(p->mTexback->transform());
  EXPECT_FALSE(prefab_kit::layout::Overlap(name, picture));
  // Overlap alone would also pass with the name below the picture; this pins it above, y growing
  // upward.
  EXPECT_GE(name.min().y, picture.max().y);
}

TEST_F(PetTest, FeedingSendsOrOpensTheSourcesOfItem33) {
  PetDetailPopup* p = OpenDetail();
  ASSERT_NE(p, nullptr);
  ForgetSent();
  p->onClickFade(nullptr);
  p->onClickFade(nullptr);  // no lock: each tap asks
  EXPECT_EQ(SentOf<module_pet::PBMsgPetEatReq>(module_pet::ID_C2S_PET_EAT_REQ).size(), 2u);
  // One short of the cost of 20, the nearest value that must fail.
  player().xinjiExp = 19;
  MsgManager::Instance().SendMsg(MsgID::PET_CHANGE_NOTIFY);
  Frames(1);
  EXPECT_EQ(p->mLabelEatXinji->text(), "[ff0000]19/20");
  p->onClickFade(nullptr);
  Frames(2);
  // The two requests counted above are not reported again, so an empty result means this tap sent
  // nothing.
  EXPECT_TRUE(SentOf<module_pet::PBMsgPetEatReq>(module_pet::ID_C2S_PET_EAT_REQ).empty());
  BundlePtr b = BundleOf("panels/ItemCollectPopup");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("item_id"), 33);
  EXPECT_TRUE(IsOpen(PetDetailPopup::kPath));
}

TEST_F(PetTest, EachGainFloatsOnACloneOfItsOwn) {
  PetDetailPopup* p = OpenDetail();
  ASSERT_NE(p, nullptr);
  auto gain = [](int exp, int parm) {
    auto b = std::make_shared<Bundle>();
    b->setValue("exp", exp);
    b->setValue("parm", parm);
    MsgManager::Instance().SendMsg(MsgID::PET_ADDEXP_NOTIFY, b);
  };
  gain(15, 1);
  gain(0, 0);
  Frames(3);  // past the 0.2 s delay
  // Inactive objects are left out here, so the hidden template does not count; the later search
  // includes them and finds just that template.
  std::vector<UISprites*> shown;
  for (auto* d : p->gameObject()->GetComponentsInChildren<UISprites>(false))
    if (d->gameObject()->name() == "Digits") shown.push_back(d);
  ASSERT_EQ(shown.size(), 2u);
  // One sprite per decimal digit, so 15 gives two names, and a gain of 0 still shows a single
  // digit.
  EXPECT_EQ(shown[0]->spriteNames(), (std::vector<std::string>{"bao_1", "bao_5"}));
  EXPECT_EQ(shown[1]->spriteNames(), (std::vector<std::string>{"bao_0"}));
  Frames(10);  // 0.8 s later both are gone
  int left = 0;
  for (auto* d : p->gameObject()->GetComponentsInChildren<UISprites>(true)) left += d->gameObject()->name() == "Digits";
  EXPECT_EQ(left, 1);  // the template only
}

TEST_F(PetTest, ALevelGainedPlaysTheBarOnTheRefresh) {
  PetDetailPopup* p = OpenDetail();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->lastLevel(), 2);
  // One level up with less experience than before: 10 after 30, as when a level is filled and the
  // count starts over.
  Pets({{1, 1, 3, 10}, {2, 2, 5, 0}}, 1, 20);
  MsgManager::Instance().SendMsg(MsgID::PET_CHANGE_NOTIFY);
  Frames(1);
  EXPECT_EQ(p->lastLevel(), 3);
  EXPECT_EQ(p->mLabelExp->text(), "10/70");
  // Level 4 is the last: the bar full of its own experience, the level shown left alone.
  Pets({{1, 1, 4, 300}, {2, 2, 5, 0}}, 1, 20);
  MsgManager::Instance().SendMsg(MsgID::PET_CHANGE_NOTIFY);
  Frames(1);
  EXPECT_EQ(p->lastLevel(), 3);
  // At the last level the pet's own experience serves as both numbers, so the 70 from Pets() does
  // not appear.
  EXPECT_EQ(p->mLabelExp->text(), "300/300");
}

TEST_F(PetTest, ChangingNeedsTwoPetsAndListsTheOthersBestFirst) {
  PetDetailPopup* p = OpenDetail();
  ASSERT_NE(p, nullptr);
  p->onClickChange(nullptr);
  Frames(3);
  auto* change = Open<PetChangePopup>(PetChangePopup::kPath);
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->items().size(), 2u);
  EXPECT_EQ(change->items()[0]->heroPos(), 2);  // the dog: a better quality
  // Crane is level 7 against the dog's 5, yet comes second, so quality outranks level.
  EXPECT_EQ(change->items()[1]->heroPos(), 3);
  EXPECT_FLOAT_EQ(change->items()[1]->transform()->localPosition().y, -150);
  ForgetSent();
  change->OnClickItem(change->items()[1].get());
  const auto sent = SentOf<module_pet::PBMsgPetChooseReq>(module_pet::ID_C2S_CHOOSE_PET_REQ);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].choose_pet_pos(), 3);
  // Any pet push closes it.
  MsgManager::Instance().SendMsg(MsgID::PET_CHANGE_NOTIFY);
  Frames(5);
  EXPECT_FALSE(IsOpen(PetChangePopup::kPath));
  // No notice is sent after this, so the refusal shows that the click itself reads the current
  // pets.
  Pets({{1, 1, 2, 30}}, 1, 20);
  p->onClickChange(nullptr);
  Frames(3);
  EXPECT_FALSE(IsOpen(PetChangePopup::kPath));
  EXPECT_EQ(LastToast(), "You need two pets");
}

// The list shows its rows on the frame's ground below the title bar, three of them whole.
TEST_F(PetTest, TheChangeListLiesInsideItsFrameBelowTheTitleBar) {
  // The pets at positions 2 and 4 share an id, so rows must be told apart by position. Four pets
  // less the chosen one give three rows.
  Pets({{1, 1, 2, 30}, {2, 2, 5, 0}, {3, 3, 7, 0}, {4, 2, 9, 0}}, 1, 20);
  PetChangePopup* change = OpenChange();
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->items().size(), 3u);
  engine::Transform* frame = change->transform()->Find("Frame/RectFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  const auto* list = change->transform()->Find("List")->GetComponent<uikit::UIPanel>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->clipping(), uikit::UIPanel::Clipping::SoftClip);
  const engine::Bounds shown = prefab_kit::layout::ClipArea(list);
  // An empty string means nothing sticks out: the clip area lies within the background, and
  // further down each row within the clip area.
  EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(frame->Find("bg")), shown), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::Area(frame->Find("top/title_bar")), shown));
  for (const auto& item : change->items()) {
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, item->transform()), "") << item->heroPos();
    EXPECT_EQ(prefab_kit::layout::Overhang(shown, prefab_kit::layout::Area(item->transform())), "") << item->heroPos();
  }
}

// More rows than the frame holds: a drag on a row scrolls the list.
TEST_F(PetTest, ADragOnARowScrollsTheChangeList) {
  // Five pets give four rows, one more than the frame holds, so there is something to scroll.
  Pets({{1, 1, 2, 30}, {2, 2, 5, 0}, {3, 3, 7, 0}, {4, 2, 9, 0}, {5, 3, 4, 0}}, 1, 20);
  PetChangePopup* change = OpenChange();
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->items().size(), 4u);
  engine::Transform* list = change->transform()->Find("List");
  const float top = list->localPosition().y;
  PetChangeItem* row = change->items()[1].get();
  // Press, drags over several frames and release are sent in the order a finger would cause them.
  row->OnPress(true);
  for (int i = 0; i < 4; ++i) {
    row->OnDrag({0, 20});
    Frames(1);
  }
  row->OnPress(false);
  Frames(30);
  // The drags add up to 80; asking for just over 20 leaves room for the list to settle during the
  // 30 frames.
  EXPECT_GT(list->localPosition().y, top + 20);
  // A press or drag passed on to an object without a handler would be logged with these words.
  EXPECT_EQ(errorsLogged("has no receiver"), 0);
}

TEST_F(PetTest, AReleasedPetSpringsBackInsideItsRectangle) {
  engine::GameObject* go = engine::GameObject::Create("Stage");
  auto* drag = go->AddComponent<PetDragManager>();
  drag->mGoPet = prefab_kit::Child("Pet", go);
  drag->_LeftEdge = 0, drag->_RightEdge = 100, drag->_BottomEdge = 0, drag->_TopEdge = 100;
  // Inside on both axes, so the first release must not move it; the second position is outside on
  // both.
  drag->mGoPet->transform()->set_localPosition({50, 50, 3});
  drag->onPetPress(nullptr, false);
  Frames(3);
  EXPECT_FLOAT_EQ(drag->mGoPet->transform()->localPosition().x, 50);
  drag->mGoPet->transform()->set_localPosition({140, 130, 3});
  drag->onPetPress(nullptr, false);
  Frames(3);
  const engine::Vector3 p = drag->mGoPet->transform()->localPosition();
  EXPECT_NEAR(p.x, 100, 0.01);
  EXPECT_NEAR(p.y, 100, 0.01);
  EXPECT_FLOAT_EQ(p.z, 3);
}

}  // namespace
