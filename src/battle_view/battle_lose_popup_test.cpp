/*
 * Opens the defeat popup through the panel manager and checks what the player sees and what the
 * fight is told. The fixture puts recorders in place of the sound, guide and effect services and
 * collects each FIGHT_END bundle, so a test reads the outcome from rec, effects and endBundles.
 * Some tests call the handlers directly, others tap through the UI driver to prove the wiring and
 * colliders too. Stars, player level and tables are global state: they are set before the step
 * that reads them and reset afterwards.
 */
#include "battle_view/battle_lose_popup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/config_test_support.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/item.h"
#include "config/tables/module_unlock.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/reddot/advice_checker.h"
#include "player/reddot/red_dot_manager.h"
#include "core/language_util.h"

#include "battle_view/battle_result_host.h"
#include "battle_view/test_support/view_fixture.h"
#include "engine/box_collider.h"
#include "core/msg_id.h"
#include "battle_view/test_support/player_level.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_test_driver.h"

namespace {

// The scene effects asked for, by id and the name of what holds them.
class LoseEffectHost : public IBattleResultHost {
 public:
  engine::GameObject* ShowSceneEffect(int effectId, engine::Transform* parent) override {
    shown.emplace_back(effectId, parent ? parent->gameObject()->name() : "");
    engine::GameObject* go = engine::GameObject::Create("effect_" + std::to_string(effectId), parent);
    // Deliberately not one, so that a test can tell whether the popup resets the scale.
    go->transform()->set_localScale({2, 2, 2});
    return go;
  }
  // Kept in call order, which the drawing test compares as well.
  std::vector<std::pair<int, std::string>> shown;
};

// The text table the client ships, for what the player reads.
void LosePopupTexts() {
  // A file that can't be opened gives an empty table and fails the assertion below, rather than
  // leaving the tests to compare missing texts.
  std::ifstream in(ShippedConfigSources().parent_path() / "Resources" / "language.txt", std::ios::binary);
  std::ostringstream table;
  table << in.rdbuf();
  ASSERT_FALSE(table.str().empty());
  LanguageUtil::clearInstance();
  LanguageUtil::Instance().Init(table.str());
}

// A widget's height in the popup, in the popup's pixels.
float YInLosePopup(engine::Transform* t, engine::Transform* popup) {
  // Adds up local y from the widget to the popup, the popup itself excluded: a title at 0 in a
  // Root at 0 in a TittleGo at 200 gives 200. Scale and rotation are ignored, so it holds only
  // while the parents have neither.
  float y = 0;
  for (; t && t != popup; t = t->parent()) y += t->localPosition().y;
  return y;
}

class LosePopup : public uitest::UIFramework {
 public:
  void SetUp() override {
    BattleLosePopup::RegisterPrefab();
    // The recorder serves both interfaces; the cast picks which overload of Set, and so which
    // service, it is installed for.
    BattleServices::Set(static_cast<IBattleSound*>(&rec));
    BattleServices::Set(static_cast<IBattleGuide*>(&rec));
    // Null bundles are stored too, since an end without a bundle is one of the outcomes tested.
    ends = std::make_unique<FuncMsgHandler>([this](int, const BundlePtr& b) { endBundles.push_back(b); });
    MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, ends.get());
    FightData::ResetInstance();
    BattleResultHost::Set(&effects);
  }
  void TearDown() override {
    // The services and the message manager hold plain pointers to members of this fixture, so they
    // are let go before those members are destroyed.
    BattleResultHost::Set(nullptr);
    LanguageUtil::clearInstance();
    BattleServices::Set(static_cast<IBattleSound*>(nullptr));
    BattleServices::Set(static_cast<IBattleGuide*>(nullptr));
    MsgManager::Instance().RemoveMsgHandler(ends.get());
    battle_view_test::ResetPlayer();
    FightData::ResetInstance();
  }
  // The stars go in first because initialize reads them while the popup opens. Returns the first
  // defeat popup found, or null if none opened, so a test that opens several closes the earlier
  // one before the next.
  BattleLosePopup* Open(int stars, BundlePtr bundle = nullptr) {
    FightData::Instance().Star = stars;
    pm().ShowPopup(BattleLosePopup::kPath, bundle);
    Frames(3);
    for (const auto& d : pm().panelDatas())
      if (auto* p = dynamic_cast<BattleLosePopup*>(d->panelBase())) return p;
    return nullptr;
  }
  std::string Title(BattleLosePopup* p) {
    return p->transform()->Find("Offset/TittleGo/Root/Title")->gameObject()->GetComponent<uikit::UISprite>()->spriteName();
  }
  battle_view_test::Recorder rec;
  LoseEffectHost effects;
  std::unique_ptr<FuncMsgHandler> ends;
  std::vector<BundlePtr> endBundles;
};

// Rows 0 and 4 lie just outside the known stars and check the fallback: the default word and no
// hint.
TEST_F(LosePopup, TheTitleAndHintFollowTheStars) {
  const std::tuple<int, const char*, const char*> rows[] = {
      {3, "txt_wanbai", "BattleLoseStar3"}, {2, "txt_shibai", "BattleLoseStar2"}, {1, "txt_xibai", "BattleLoseStar1"},
      {0, "txt_shibai", ""},                {4, "txt_shibai", ""}};
  for (auto [stars, sprite, hint] : rows) {
    BattleLosePopup* p = Open(stars);
    ASSERT_NE(p, nullptr) << stars;
    EXPECT_EQ(Title(p), sprite) << stars;
    EXPECT_EQ(p->hintKey(), hint) << stars;
    // Without closing it here, the next Open could return this popup with the previous title.
    pm().CloseAllPopups();
    Frames(3);
  }
  EXPECT_TRUE(rec.Has("sound audio/sound/zd_lose"));
}

// The bundle's AudioId chooses the voice line, and the common sound must then stay silent: one or
// the other, not both.
TEST_F(LosePopup, AVoiceLineReplacesTheDefeatSound) {
  auto b = std::make_shared<Bundle>();
  b->setValue("AudioId", 812);
  ASSERT_NE(Open(2, b), nullptr);
  EXPECT_TRUE(rec.Has("talk 812"));
  EXPECT_FALSE(rec.Has("sound audio/sound/zd_lose"));
}

// Checks both level gates from just below, 3 against 4 and 12 against 13, then passes the second
// one at exactly 13. The refused taps must leave the popup usable and send nothing.
TEST_F(LosePopup, TheCardDrawAdviceWaitsForLevelFour) {
  BattleLosePopup* p = Open(2);
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->shownButtons().empty());
  // A single button is centred; with two, the first stands half a step of 140 to the left.
  EXPECT_FLOAT_EQ(p->shownButtons()[0]->transform()->localPosition().x,
                  p->shownButtons().size() == 1 ? 0.0f : -70.0f);
  battle_view_test::SetPlayerLevel(3);
  p->onChouKa(nullptr);
  Frames(2);
  EXPECT_TRUE(endBundles.empty());
  battle_view_test::SetPlayerLevel(12);
  p->onEquip(nullptr);
  Frames(2);
  EXPECT_TRUE(endBundles.empty());
  battle_view_test::SetPlayerLevel(13);
  p->onEquip(nullptr);
  p->onBack(nullptr);  // a second tap while it closes
  p->onChouKa(nullptr);
  Frames(5);
  // Three calls give one end, and the popup's own destruction adds no second. The jump is that of
  // the first accepted tap, Equip with value 3, not of the later ones.
  ASSERT_EQ(endBundles.size(), 1u);
  ASSERT_NE(endBundles[0], nullptr);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 3);
  EXPECT_FALSE(endBundles[0]->getValue<bool>("win"));
}

// onEnhance asks for Army, yet the bundle carries 6, the Military jump, because the fight type is
// looked at when the end is sent.
TEST_F(LosePopup, AMilitaryLossAlwaysReturnsToTheTrial) {
  FightData::Instance().fightType = FightData::BattleType::Military;
  BattleLosePopup* p = Open(1);
  ASSERT_NE(p, nullptr);
  p->onEnhance(nullptr);
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 6);
}

// No handler runs here, so the one end comes from OnDestroy and carries a null bundle.
TEST_F(LosePopup, ClosedWithoutATapItStillEndsTheFightOnce) {
  ASSERT_NE(Open(2), nullptr);
  pm().CloseAllPopups();
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_EQ(endBundles[0], nullptr);
}

TEST_F(LosePopup, TheBackKeyEndsWithoutJump) {
  BattleLosePopup* p = Open(2);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->onBackKey());
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  // 0 is the None jump, the same result as a tap on the mask.
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 0);
}

// As a player sees it: the defeat word over its two effects, the hint under the word, each
// advice button a picture with its caption, and a mask that takes a tap anywhere else.
TEST_F(LosePopup, ItIsDrawnWithItsWordsButtonsAndMask) {
  // Loaded before Open, because the captions and the hint are looked up while the popup is built
  // and filled.
  LosePopupTexts();
  battle_view_test::SetPlayerLevel(12);
  BattleLosePopup* p = Open(2);
  ASSERT_NE(p, nullptr);
  // Gloom first, then ash, both under the same holder.
  const std::vector<std::pair<int, std::string>> faces = {{3000006, "face_hf_2"}, {3000007, "face_hf_2"}};
  EXPECT_EQ(effects.shown, faces);
  engine::Transform* face = p->transform()->Find("Offset/face_hf_2");
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->childCount(), 2);
  for (int i = 0; i < face->childCount(); ++i)
    EXPECT_EQ(face->GetChild(i)->localScale(), engine::Vector3::one());

  auto* title = p->transform()->Find("Offset/TittleGo/Root/Title")->gameObject()->GetComponent<uikit::UISprite>();
  auto* tips = p->transform()->Find("Offset/LoseTips")->gameObject()->GetComponent<uikit::UILabel>();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->text(), LanguageUtil::Get("BattleLoseStar2"));
  engine::Transform* top = p->transform();
  // Edges are worked out from the centre and half the height. The title's height is read from the
  // widget because the popup resizes it to its picture.
  const float titleBottom = YInLosePopup(title->transform(), top) - title->height() / 2.0f;
  const float tipsTop = YInLosePopup(tips->transform(), top) + tips->height() / 2.0f;
  const float tipsBottom = YInLosePopup(tips->transform(), top) - tips->height() / 2.0f;
  EXPECT_GT(titleBottom, tipsTop) << "the hint is printed under the word, not on it";

  ASSERT_FALSE(p->shownButtons().empty());
  for (engine::GameObject* b : p->shownButtons()) {
    SCOPED_TRACE(b->name());
    auto* plate = b->GetComponent<uikit::UISprite>();
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->spriteName().empty());
    auto* collider = b->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // Lower limits for a comfortable tap, a little under the 130 by 60 the buttons are built with.
    EXPECT_GE(collider->size.x, 100);
    EXPECT_GE(collider->size.y, 50);
    engine::Transform* caption = b->transform()->Find("Label");
    ASSERT_NE(caption, nullptr);
    const std::string text = caption->gameObject()->GetComponent<uikit::UILabel>()->text();
    EXPECT_FALSE(text.empty());
    // A caption that still shows its key would contain this prefix.
    EXPECT_EQ(text.find("BattleLoseAdvice"), std::string::npos) << "a caption read from the text table";
    EXPECT_LT(YInLosePopup(b->transform(), top) + collider->size.y / 2, tipsBottom) << "the buttons stand under the hint";
  }

  // Far from the word and the buttons the tap lands on the mask: the fight ends without a jump.
  const uikit::Vector2 middle = uikit::UITestDriver::ScreenPointOf(p->gameObject());
  uikit::UITestDriver::TapAt({middle.x + 250, middle.y + 380});
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  ASSERT_NE(endBundles[0], nullptr);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 0);
}

// A role with room in its team and a gem to inlay on its one hero: the card draw and the gem
// inlay are advised, side by side, centred under the hint and a button's step apart.
TEST_F(LosePopup, TwoAdviceButtonsStandSideBySide) {
  engine::ScopedAppFolders folders;
  // Starts from empty tables, so that only the rows below decide which advice applies; the same
  // call at the end keeps them from later tests.
  ConfigTestFolders::ResetConfigState();
  struct Tables : ConfigTestTables {
    void Read() {
      // The item row and the gem row share id 901, which the prop put in the bag below carries as
      // well.
      AddRows(ConfigFile::item_config, "row { ItemId: 901 ItemType: 14 }");
      AddRows(ConfigFile::gem_config, "row { GemID: 901 GemType: 1 }");
      // Two team places open, one taken.
      AddRows(ConfigFile::module_unlock_config,
              "row { ModuleKey: \"TeamPos_Pos2\" OpenLevel: 1 } row { ModuleKey: \"TeamPos_Pos3\" OpenLevel: 50 }");
      ReadTables({WRAPPER_ENTRY(ItemConfig), WRAPPER_ENTRY(GemConfig), WRAPPER_ENTRY(ModuleUnlockConfig)});
    }
  } tables;
  tables.Read();
  // A fatal assertion inside Read only leaves Read, so the test has to stop here itself.
  ASSERT_FALSE(HasFatalFailure());
  module_hero::PBHeroTeamList team;
  module_hero::PBHeroTeam* entry = team.add_hero_team();
  entry->set_team_pos(0);
  entry->set_pack_pos(1);
  entry->set_square_pos(0);
  PlayerData::Instance().heroTeam = std::make_unique<HeroTeam>(&team);
  google::protobuf::RepeatedPtrField<module_props::PBPropsGrid2> bag;
  module_props::PBPropsGrid2* gem = bag.Add();
  gem->set_pos(1);
  gem->mutable_props()->mutable_props_info()->set_props_id(901);
  gem->mutable_props()->mutable_props_info()->set_props_info_id(901);
  gem->mutable_props()->mutable_props_info()->set_props_num(1);
  PackData::Instance().InitPackData(bag);
  // At level 12 the place that opens at 1 is free and the one that opens at 50 is still shut; the
  // card draw, open from 4, can be entered too. The level, team and bag are all set before Open,
  // since the advice is asked for while the popup fills itself.
  battle_view_test::SetPlayerLevel(12);

  BattleLosePopup* p = Open(1);
  ASSERT_NE(p, nullptr);
  const std::vector<engine::GameObject*>& shown = p->shownButtons();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->name(), "buttonAdviceToChouka");
  EXPECT_EQ(shown[1]->name(), "buttonAdviceToGemInlay");
  const engine::Vector3 left = shown[0]->transform()->localPosition(), right = shown[1]->transform()->localPosition();
  // With two buttons the places are -70 and 70: a difference of 140 and a sum of 0.
  EXPECT_FLOAT_EQ(right.x - left.x, 140.0f) << "a button's step apart";
  EXPECT_FLOAT_EQ(left.x + right.x, 0.0f) << "centred";
  EXPECT_FLOAT_EQ(left.y, right.y);
  const float width = shown[0]->GetComponent<engine::BoxCollider>()->size.x;
  // Buttons built 130 wide on a step of 140 leave a gap of 10.
  EXPECT_LE(width, right.x - left.x) << "the two taps do not overlap";
  // Each takes its own tap.
  EXPECT_TRUE(uikit::UITestDriver::Tap(shown[1]));
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  ASSERT_NE(endBundles[0], nullptr);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), static_cast<int>(BattleFinishJumpTo::GemInlay));

  // These singletons were filled or consulted for this role; clearing them keeps its gem and
  // advice out of the next test.
  PackData::clearInstance();
  RedDotManager::clearInstance();
  AdviceChecker::clearInstance();
  ConfigTestFolders::ResetConfigState();
}

// Goes through the driver instead of calling onChouKa, so it also covers the collider and the
// handler wired in Start. Level 12 is past the card draw's 4, so the tap jumps instead of raising
// a toast.
TEST_F(LosePopup, AnAdviceButtonTakesItsTap) {
  battle_view_test::SetPlayerLevel(12);
  BattleLosePopup* p = Open(1);
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->shownButtons().empty());
  engine::GameObject* first = p->shownButtons()[0];
  ASSERT_EQ(first->name(), "buttonAdviceToChouka") << "nothing else applies to a role without heroes";
  EXPECT_TRUE(uikit::UITestDriver::Tap(first));
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  ASSERT_NE(endBundles[0], nullptr);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), static_cast<int>(BattleFinishJumpTo::ChouKa));
}

}  // namespace
