/*
 * Builds cells by hand from prefab_kit parts, fills them from a small invented player and config,
 * and checks what labels, marks and cards show afterwards. The fixture sets up the rows, heroes
 * and team that the tests share, so changing a value there shifts expectations in several of them.
 * Two tests fill the same cell more than once, because a list reuses its cells.
 */
#include "hero/hero_cells.h"

#include <gtest/gtest.h>

#include "hero/hero_test_support.h"
#include "prefab_kit/prefab_kit.h"

namespace {

using engine::GameObject;

// The pack holds hero 101 at position 1 (level 9), hero 102 at position 2 (level 7) and a
// protected 101 at position 3 (level 4).
class CellsTest : public herotest::Scene {
 protected:
  CellsTest() {
    // Hero 102 has evolution 10 so that two digit sprites are needed, and a seven-letter name so
    // that it is cut.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" Color: 4 }\n"
            "row { HeroId: 102 HeroName: \"Wudiyan\" Color: 3 Evolution: 10 }\n");
    AddRows(ConfigFile::soul_config, "row { soulId: 40002 heroId: 102 combineCount: 20 }\n");
    OpenWith({"HeroResConfig"});
    player().roleName = "Consort Wu";
    module_hero::PBHero guarded = playertest::Hero(3, 101, 4);
    guarded.mutable_base_info()->set_is_protect(true);
    AddHeroes({playertest::Hero(1, 101, 9), playertest::Hero(2, 102, 7), guarded});
    // Puts pack position 1 at team index 0, which makes that hero the leader and leaves the
    // protected one outside the team.
    SetTeam({playertest::TeamEntry(0, 1, 0)});
  }
};

// The cases sit on both sides of each limit: four letters pass at limit 5 and are cut at limit 4.
TEST_F(CellsTest, NamesAreCutAtTheirLimit) {
  const struct {
    const char* name;
    bool evo;
    const char* shown;
  } cases[] = {{"Abcd", false, "Abcd"}, {"Abcd", true, "Abc.."}, {"Abcde", false, "Abc.."}, {"Abc", true, "Abc"}};
  for (const auto& c : cases) EXPECT_EQ(ItemCardHero::CheckNameLength(c.name, c.evo), c.shown) << c.name << c.evo;
  EXPECT_EQ(ItemCardSoul::CheckNameLength("Abcde"), "Abc..");
  EXPECT_EQ(ItemCardSoul::CheckNameLength("Abcd"), "Abcd");
}

TEST_F(CellsTest, AHeroCellShowsLevelAndTheFirstMarkThatApplies) {
  // Arm and Protect start inactive, so finding one active proves that setData switched it on.
  auto cell = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* c = go->AddComponent<ItemCardHero>();
    c->heroLevel = prefab_kit::Label("Level", go, {}, {});
    c->mIconArm = prefab_kit::Child("Arm", go);
    c->mIconProtect = prefab_kit::Child("Protect", go);
    c->mIconNew = prefab_kit::Child("New", go);
    c->mIconArm->SetActive(false);
    c->mIconProtect->SetActive(false);
    return c;
  };
  ItemCardHero* inTeam = cell("A");
  inTeam->setData(1, false, 0);
  EXPECT_EQ(inTeam->heroLevel->text(), "9");
  EXPECT_TRUE(inTeam->mIconArm->activeSelf());
  // Position 3 is protected but in no team, so the protect branch is the one reached.
  ItemCardHero* guarded = cell("B");
  guarded->setData(3, false, 1);
  EXPECT_TRUE(guarded->mIconProtect->activeSelf());
  EXPECT_FALSE(guarded->mIconArm->activeSelf());
  ASSERT_NE(guarded->card(), nullptr);
  EXPECT_EQ(guarded->card()->heroId(), 101);
  EXPECT_EQ(guarded->ListNum(), 1);
}

// Fills with exactly the needed 20 and then with 19, to fix that the need itself is enough and
// that the ready mark goes out again on a refill.
TEST_F(CellsTest, ASoulStackIsReadyAtItsNeed) {
  GameObject* go = GameObject::Create("Soul");
  auto* cell = go->AddComponent<ItemCardSoul>();
  cell->isOk = prefab_kit::Child("Ok", go);
  cell->soulCount = prefab_kit::Label("Count", go, {}, {});
  cell->heroName = prefab_kit::Label("Name", go, {}, {});
  cell->setData(playertest::Grid(1, 40002, 20, 5), false, 0);
  EXPECT_EQ(cell->soulCount->text(), "[00fc00]20/20");
  EXPECT_TRUE(cell->isOk->activeSelf());
  // Checks cut and colour together: the tags stand round the shortened name and are not counted in
  // it.
  EXPECT_EQ(cell->heroName->text(), "[00b4ff]Wud..[-]");
  cell->setData(playertest::Grid(1, 40002, 19, 5), false, 0);
  EXPECT_EQ(cell->soulCount->text(), "19/20");
  EXPECT_FALSE(cell->isOk->activeSelf());
  // Selected: raised and enlarged over 0.3 s; the same value again starts nothing.
  cell->setSelected(true);
  // Lets the tween run to its end, so that the final pose is what gets measured.
  Frames(5);
  EXPECT_NEAR(cell->card()->transform()->localPosition().y, -45, 0.01);
  EXPECT_NEAR(cell->card()->transform()->localScale().x, 1.1, 0.01);
  cell->setSaturation(false);
  for (auto* s : cell->card()->gameObject()->GetComponentsInChildren<uikit::UISprite>(true)) EXPECT_FLOAT_EQ(s->saturation, 0);
}

// Covers the plus and digit sprites, fight winning over lock, the level text and both outcomes of
// the name's fit.
TEST_F(CellsTest, AGridCellShowsEvolutionDigitsAndTheLeadersName) {
  GameObject* go = GameObject::Create("Cell");
  auto* cell = go->AddComponent<ItemListHero>();
  cell->heroName = prefab_kit::Child("Name", go);
  // The line is made wide enough for the leader's name, as the whole-name check further down
  // depends on it.
  prefab_kit::Label("Label", cell->heroName.get(), {}, prefab_kit::OneLine(100, 8, 16));
  cell->heroLevel = prefab_kit::Child("Level", go);
  prefab_kit::Label("Label", cell->heroLevel.get(), {}, {});
  cell->evolution = prefab_kit::Child("Evo", go)->AddComponent<UISprites>();
  cell->isFight = prefab_kit::Child("Fight", go);
  cell->isLock = prefab_kit::Child("Lock", go);
  cell->isNew = prefab_kit::Child("New", go);
  ItemListHero::ItemData data;
  data.heroId = 102;
  data.heroPos = 2;
  data.heroLevel = 7;
  // Lock and fight are both set on purpose: only then does the test show which of the two marks
  // gives way.
  data.isLock = true;
  data.isFight = true;
  cell->setData(data);
  EXPECT_EQ(cell->evolution->spriteNames(), (std::vector<std::string>{"txt_+", "txt_1", "txt_0"}));
  EXPECT_TRUE(cell->isFight->activeSelf());
  EXPECT_FALSE(cell->isLock->activeSelf());
  auto* level = cell->heroLevel->transform()->Find("Label")->gameObject()->GetComponent<uikit::UILabel>();
  EXPECT_EQ(level->text(), "7");
  // The same cell now takes the leader's entry, so the role name replaces the hero's own.
  data.heroId = 101;
  data.heroPos = 1;
  cell->setData(data);
  auto* name = cell->heroName->transform()->Find("Label")->gameObject()->GetComponent<uikit::UILabel>();
  EXPECT_EQ(name->text(), "Consort Wu") << "the leader's name, whole where its line holds it";
  // A line too short for it: the name is cut as the characters' count says.
  name->SetDimensions(40, 22);
  // The narrower label takes effect only on a new fill, since the fit is measured inside setData.
  // "Consort Wu" has 10 characters, well over the limit, and so becomes "Con..".
  cell->setData(data);
  EXPECT_EQ(name->text(), "Con..");
}

}  // namespace
